/*
 * Carries the two digests and the data of a failed signature check, and formats them as text.
 */
#include "framework/data/saving/files/InvalidSignatureException.h"

#include "engine/crypto/Encoding.h"

#include <fmt/format.h>

namespace Kelto::Saving {

// The computed digest comes first and the stored one second; both have one type, so swapped
// arguments would compile.
InvalidSignatureException::InvalidSignatureException(Digest signature, Digest expected, std::string signedData)
    : Error("The save file does not match its signature."), m_ExpectedSignature(std::move(expected)),
      m_Signature(std::move(signature)), m_SignedData(std::move(signedData)) {}

std::string InvalidSignatureException::ToString() const {
    using Engine::Encoding::ToBase64;
    return fmt::format(R"(Signature="{}", Expected="{}", SignedData="{}")", ToBase64(m_Signature.value_or("")),
                       ToBase64(m_ExpectedSignature.value_or("")), m_SignedData);
}

}
