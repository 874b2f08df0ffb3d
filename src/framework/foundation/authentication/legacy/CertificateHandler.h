#pragma once

#include "engine/crypto/Certificate.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Authentication::Legacy {

/// Trusts the one server whose certificate carries the pinned public key.
class CertificateHandler {
public:
    /// The key is in upper-case hexadecimal.
    explicit CertificateHandler(std::string pinnedKey) : _pinnedKey(std::move(pinnedKey)) {}

    bool ValidateCertificate(std::string_view data) const {
        RequireArgument(!data.empty(), "data");
        return !_pinnedKey.empty() && Certificate::GetPublicKeyHex(data) == _pinnedKey;
    }

private:
    std::string _pinnedKey;
};

}
