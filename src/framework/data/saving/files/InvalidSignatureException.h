#pragma once

#include "engine/core/Errors.h"

#include <optional>

namespace Kelto::Saving {

/// A save file was edited, damaged or copied from another device.
class InvalidSignatureException : public Engine::Error {
public:
    using Digest = std::optional<std::string>;

    InvalidSignatureException(Digest signature, Digest expected, std::string signedData);

    /// The raw digest stored with the data.
    const Digest& GetExpectedSignature() const { return m_ExpectedSignature; }
    /// The raw digest that the data has now.
    const Digest& GetSignature() const { return m_Signature; }
    const std::string& GetSignedData() const { return m_SignedData; }

    std::string ToString() const;

private:
    Digest m_ExpectedSignature;
    Digest m_Signature;
    std::string m_SignedData;
};

}
