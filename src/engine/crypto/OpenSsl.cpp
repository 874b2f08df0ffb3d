#include "engine/crypto/OpenSsl.h"

#include <openssl/err.h>
#include <openssl/provider.h>

namespace Engine::OpenSsl {

void Check(bool succeeded) {
    if (succeeded) return;
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    throw CryptoError(std::string("Cryptographic failure: ") + (reason ? reason : "unusable data") + ".");
}

const EVP_MD* GetAlgorithm(DigestKind kind) {
    switch (kind) {
    case DigestKind::Md5: return EVP_md5();
    case DigestKind::Sha1: return EVP_sha1();
    case DigestKind::Sha256: return EVP_sha256();
    case DigestKind::Sha512: return EVP_sha512();
    }
    throw ArgumentOutOfRangeError("kind");
}

void LoadLegacyAlgorithms() {
    static const std::unique_ptr<OSSL_PROVIDER, int (*)(OSSL_PROVIDER*)> provider(
        OSSL_PROVIDER_try_load(nullptr, "legacy", 1), OSSL_PROVIDER_unload);
    Check(provider != nullptr);
}

}
