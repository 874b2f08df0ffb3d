#pragma once

#include <string>
#include <string_view>

/// RC2 in CBC mode with PKCS #7 padding, for stored data of older releases. All of the key's bits are effective, and
/// the first 8 bytes of `vector` are used. Failures throw CryptoError.
namespace Engine::Rc2 {

std::string Encrypt(std::string_view plain, std::string_view key, std::string_view vector);
std::string Decrypt(std::string_view cipher, std::string_view key, std::string_view vector);

}
