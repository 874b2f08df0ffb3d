/*
 * Loads the private id once, or makes and saves a new one when neither the current place nor the
 * older ones hold it, and masks it in text meant for the log.
 */
#include "framework/data/userdata/KeltoUserData.h"

#include "engine/crypto/Guid.h"
#include "framework/data/userdata/LegacyDataConverter.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Saving {

std::string KeltoUserData::Mask(const std::string& id) {
    // Enough of a long id to tell two users apart.
    constexpr std::size_t ShortestShown = 32;
    constexpr std::size_t ShownDigits = 4;
    // An id of 32 characters that starts with "1a2b" becomes "1a2b****"; one of 31 becomes "****",
    // as four characters would give away more of a short id.
    return (id.size() < ShortestShown ? "" : id.substr(0, ShownDigits)) + "****";
}

std::string KeltoUserData::HidePrivateIdIn(const std::string& text) {
    if (IsInstanceNull()) return text;
    const std::string& id = Instance()->GetPrivateId();
    return Strings::Replace(text, id, Mask(id));
}

void KeltoUserData::LoadData() {
    if (!m_PrivateId.empty()) return;
    // Must come before the load, or a user whose id is still in an older place would be given a
    // new one.
    LegacyDataConverter::ConvertOldUserIdToNewFormat();
    m_PrivateId = LoadString(PrivateIdKey);
    if (m_PrivateId.empty()) {
        m_IsNewPrivateId = true;
        m_PrivateId = Guid::New();
        UserDataManager::SaveString(PrivateIdKey, m_PrivateId);
    }
    Vevazez::Log("KeltoUserData",
                 (m_IsNewPrivateId ? "Created new Private ID: " : "Loaded Private ID: ") + Mask(m_PrivateId));
}

}
