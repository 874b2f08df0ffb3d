#include "engine/crypto/Rc2.h"

#include "engine/crypto/OpenSsl.h"

#include <openssl/core_names.h>

namespace Engine::Rc2 {

namespace {

constexpr std::size_t BLOCK_SIZE = 8;

std::string RunCipher(bool encrypt, std::string_view input, std::string_view key, std::string_view vector) {
    if (key.empty() || key.size() > 128 || vector.size() < BLOCK_SIZE)
        throw CryptoError("The RC2 key or vector has the wrong length.");
    OpenSsl::LoadLegacyAlgorithms();

    std::size_t keyLength = key.size(), keyBits = 8 * key.size();
    const OSSL_PARAM lengths[] = {OSSL_PARAM_construct_size_t(OSSL_CIPHER_PARAM_KEYLEN, &keyLength),
                                  OSSL_PARAM_construct_size_t(OSSL_CIPHER_PARAM_RC2_KEYBITS, &keyBits),
                                  OSSL_PARAM_construct_end()};
    const auto context = OpenSsl::Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The lengths must be known before the key is expanded, hence two steps.
    OpenSsl::Check(EVP_CipherInit_ex2(context.get(), EVP_rc2_cbc(), nullptr, nullptr, encrypt, lengths));
    OpenSsl::Check(
        EVP_CipherInit_ex2(context.get(), nullptr, OpenSsl::Input(key), OpenSsl::Input(vector), encrypt, nullptr));

    std::string output(input.size() + BLOCK_SIZE, '\0');
    int body = 0, tail = 0;
    OpenSsl::Check(
        EVP_CipherUpdate(context.get(), OpenSsl::Output(output), &body, OpenSsl::Input(input), int(input.size())));
    OpenSsl::Check(EVP_CipherFinal_ex(context.get(), OpenSsl::Output(output) + body, &tail));
    output.resize(body + tail);
    return output;
}

}

std::string Encrypt(std::string_view plain, std::string_view key, std::string_view vector) {
    return RunCipher(true, plain, key, vector);
}

std::string Decrypt(std::string_view cipher, std::string_view key, std::string_view vector) {
    return RunCipher(false, cipher, key, vector);
}

}
