#include "engine/crypto/Certificate.h"

#include "engine/crypto/Encoding.h"
#include "engine/crypto/OpenSsl.h"

#include <openssl/x509.h>

namespace Engine::Certificate {

std::string GetPublicKeyHex(std::string_view der) {
    const unsigned char* input = OpenSsl::Input(der);
    const auto certificate = OpenSsl::Own(d2i_X509(nullptr, &input, long(der.size())), X509_free);
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
    OpenSsl::Check(key != nullptr);
    return Encoding::ToUpperHex({reinterpret_cast<const char*>(key->data), std::size_t(key->length)});
}

}
