#pragma once

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Digest.h"

#include <openssl/evp.h>

#include <memory>

/// Glue for the source files that call OpenSSL.
namespace Engine::OpenSsl {

/// Throws CryptoError with the library's reason unless `succeeded`.
void Check(bool succeeded);

/// Takes ownership of an object that the library has just made; null counts as a failure.
template <class T>
auto Own(T* object, void (*release)(T*)) {
    Check(object != nullptr);
    return std::unique_ptr<T, void (*)(T*)>(object, release);
}

inline const unsigned char* Input(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}
inline unsigned char* Output(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

const EVP_MD* GetAlgorithm(DigestKind kind);

/// Makes RC2 available, which older PKCS #12 files use too.
void LoadLegacyAlgorithms();

}
