/*
 * Reads ids and a stored digest from a key file, computes the digest of those ids with a salt, and
 * compares the two.
 */
#include "framework/ads/services/MasterKey.h"

#include "engine/core/Strings.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto::Advertising {

std::string AdKeyEncryption::SHA1HashStringForUTF8String(const std::string& salt, const std::string& text) {
    // The text comes before the salt, the reverse of the parameters: salt "c" and text "ab" digest
    // "abc".
    return Encoding::ToLowerHex(Digest::Of(DigestKind::Sha512, text + salt));
}

MasterKey::MasterKey(const std::string& path) {
    if (!Resources::Exists(path)) return;
    const auto file = Resources::Load<TextAsset>(path);
    if (!file) return;
    m_IsRead = true;
    const JsonValue json = KeltoJson::JSONDecode(file->GetText());
    if (const Hashtable* table = json.AsTable()) {
        m_Info.m_IDs = GetArray<std::string>(*table, "ids");
        m_Info.m_Hash = GetValue(*table, "hash", "");
    }
}

void MasterKey::Load(const std::string& salt) {
    // The ids are joined without a separator, so their order changes the digest.
    m_ComputedHash = AdKeyEncryption::SHA1HashStringForUTF8String(salt, Strings::Join(m_Info.m_IDs, ""));
}

bool MasterKey::SecuritySignMatch() const {
    // Before `Load` the computed digest is empty, so it cannot equal a stored one that is not.
    return m_IsRead && !m_Info.m_Hash.empty() && m_ComputedHash == m_Info.m_Hash;
}

}
