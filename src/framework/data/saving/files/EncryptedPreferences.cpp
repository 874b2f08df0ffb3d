/*
 * Stores each value in the preferences under a SHA-1 name made from the key, the device identifier
 * and two salts. The entry is a length prefix, the value and the device identifier, enciphered
 * with RC2 and written as Base64. `GetValue` recomputes the same name and lengths to cut the value
 * out again, so writer and reader must change together.
 */
#include "framework/data/saving/files/EncryptedPreferences.h"

#include "engine/core/Errors.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/crypto/Rc2.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/Preferences.h"

#include <algorithm>

namespace Kelto::Saving::EncryptedPreferences {

using namespace Engine;

namespace {

constexpr std::size_t SecretLength = 10;

std::string GetCipherKey() { return DeviceFacts::GetUniqueIdentifier().substr(0, SecretLength); }

// The last ten bytes of the identifier, as the key is the first ten. `std::min` keeps the start
// from wrapping below zero when the identifier is shorter.
std::string GetCipherVector() {
    const std::string device = DeviceFacts::GetUniqueIdentifier();
    return device.substr(device.size() - std::min(SecretLength, device.size()));
}

// Counts UTF-16 units, not bytes: "é" counts 1 though it takes two bytes in UTF-8. A key of 12
// units gives the two characters "12".
std::string GetLengthPrefix(const std::string& key) {
    return std::to_string(Encoding::ToUtf16LittleEndian(key).size() / 2);
}

}

void SetValue(const std::string& key, const std::string& value) {
    Preferences::SetString(GetHashString(key),
                           Encrypt(GetLengthPrefix(key) + value + DeviceFacts::GetUniqueIdentifier()));
}

std::optional<std::string> GetValue(const std::string& key) {
    const std::string name = GetHashString(key);
    if (!Preferences::HasKey(name)) return std::nullopt;
    try {
        const std::string plain = Decrypt(Preferences::GetString(name));
        const std::size_t before = GetLengthPrefix(key).size();
        const std::size_t after = DeviceFacts::GetUniqueIdentifier().size();
        // The sizes are unsigned, so too short a text must leave before the subtraction. For key
        // "coins", value "120" and a 32-byte identifier, 36 bytes less 1 and 32 leave the 3 of the
        // value.
        if (plain.size() < before + after) return std::nullopt;
        return plain.substr(before, plain.size() - before - after);
    } catch (const Error&) {
        return std::nullopt;
    }
}

void RemoveKey(const std::string& key) { Preferences::DeleteKey(GetHashString(key)); }

std::string GetHashString(const std::string& key) {
    return Encoding::ToUpperHex(GetHash(SettingsFile::GetText("salts.preferencePrefix") +
                                        DeviceFacts::GetUniqueIdentifier() + key +
                                        SettingsFile::GetText("salts.preferenceSuffix")));
}

std::string GetHash(const std::string& text) { return Digest::Of(DigestKind::Sha1, text); }

std::string Encrypt(const std::string& text) { return Encoding::ToBase64(EncryptToByteArray(text)); }

std::string Decrypt(const std::string& text) { return DecryptByteArray(Encoding::FromBase64(text)); }

std::string EncryptToByteArray(const std::string& text) {
    return Rc2::Encrypt(text, GetCipherKey(), GetCipherVector());
}

std::string DecryptByteArray(const std::string& bytes) {
    return Rc2::Decrypt(bytes, GetCipherKey(), GetCipherVector());
}

}
