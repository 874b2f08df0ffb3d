#pragma once

#include "engine/crypto/Digest.h"

#include <memory>
#include <optional>

struct evp_pkey_st;

namespace Engine {

/// An RSA public key or key pair, for PKCS #1 version 1.5 signatures. Failures throw CryptoError.
class RsaKey {
public:
    static RsaKey Generate(int bits = 2048);
    /// Reads an RSAKeyValue element with Modulus and Exponent in Base64.
    static RsaKey FromXml(std::string_view xml);
    /// The key pair of the first certificate in a PKCS #12 file's bytes; nothing when it holds none.
    static std::optional<RsaKey> FromPkcs12(std::string_view bytes, const std::string& password);

    /// The public half as an RSAKeyValue element.
    std::string ToXml() const;

    std::string Sign(DigestKind digest, std::string_view bytes) const;
    bool Verify(DigestKind digest, std::string_view bytes, std::string_view signature) const;

private:
    explicit RsaKey(evp_pkey_st* owned);

    std::shared_ptr<evp_pkey_st> m_Key;
};

}
