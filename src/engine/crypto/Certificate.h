#pragma once

#include <string>
#include <string_view>

namespace Engine::Certificate {

/// The public key of a DER-encoded X.509 certificate as upper-case hexadecimal: for RSA, the DER encoding of modulus
/// and exponent. Throws CryptoError.
std::string GetPublicKeyHex(std::string_view der);

}
