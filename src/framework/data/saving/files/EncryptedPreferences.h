#pragma once

#include <optional>
#include <string>

/// Values in the preference store, enciphered for this device under hashed names. Secure keys fall back on these
/// while there is no usable signed file.
namespace Kelto::Saving::EncryptedPreferences {

void SetValue(const std::string& key, const std::string& value);
/// Nothing for an entry that is missing or damaged.
std::optional<std::string> GetValue(const std::string& key);
void RemoveKey(const std::string& key);

/// The name of a key's entry.
std::string GetHashString(const std::string& key);
std::string GetHash(const std::string& text);

/// Cipher text in Base64.
std::string Encrypt(const std::string& text);
std::string Decrypt(const std::string& text);
std::string EncryptToByteArray(const std::string& text);
std::string DecryptByteArray(const std::string& bytes);

}
