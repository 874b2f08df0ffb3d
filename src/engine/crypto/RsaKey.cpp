#include "engine/crypto/RsaKey.h"

#include "engine/crypto/Encoding.h"
#include "engine/crypto/OpenSsl.h"

#include <fmt/format.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/param_build.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <pugixml.hpp>

namespace Engine {

namespace {

auto ReadKeyNumber(const pugi::xml_node& key, const char* name) {
    const auto bytes = Encoding::TryFromBase64(key.child_value(name));
    if (!bytes || bytes->empty()) throw CryptoError(fmt::format("The RSA key has no valid {}.", name));
    return OpenSsl::Own(BN_bin2bn(OpenSsl::Input(*bytes), int(bytes->size()), nullptr), BN_free);
}

std::string WriteKeyNumber(const EVP_PKEY* key, const char* name) {
    BIGNUM* found = nullptr;
    EVP_PKEY_get_bn_param(key, name, &found);
    const auto number = OpenSsl::Own(found, BN_free);
    std::string bytes(BN_num_bytes(number.get()), '\0');
    BN_bn2bin(number.get(), OpenSsl::Output(bytes));
    return Encoding::ToBase64(bytes);
}

}

RsaKey::RsaKey(EVP_PKEY* owned) : m_Key(OpenSsl::Own(owned, EVP_PKEY_free)) {}

RsaKey RsaKey::Generate(int bits) { return RsaKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t(bits))); }

RsaKey RsaKey::FromXml(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) throw CryptoError("The RSA key is not valid XML.");
    const auto modulus = ReadKeyNumber(document.child("RSAKeyValue"), "Modulus");
    const auto exponent = ReadKeyNumber(document.child("RSAKeyValue"), "Exponent");

    const auto builder = OpenSsl::Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OpenSsl::Check(OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) &&
                   OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()));
    const auto parameters = OpenSsl::Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context = OpenSsl::Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    OpenSsl::Check(EVP_PKEY_fromdata_init(context.get()) == 1 &&
                   EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get()) == 1);
    return RsaKey(key);
}

std::optional<RsaKey> RsaKey::FromPkcs12(std::string_view bytes, const std::string& password) {
    OpenSsl::LoadLegacyAlgorithms();
    const unsigned char* input = OpenSsl::Input(bytes);
    const auto file = OpenSsl::Own(d2i_PKCS12(nullptr, &input, long(bytes.size())), PKCS12_free);
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    OpenSsl::Check(PKCS12_parse(file.get(), password.c_str(), &key, &certificate, nullptr));
    if (!certificate) {
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    X509_free(certificate);
    return RsaKey(key);
}

std::string RsaKey::ToXml() const {
    return fmt::format("<RSAKeyValue><Modulus>{}</Modulus><Exponent>{}</Exponent></RSAKeyValue>",
                       WriteKeyNumber(m_Key.get(), OSSL_PKEY_PARAM_RSA_N),
                       WriteKeyNumber(m_Key.get(), OSSL_PKEY_PARAM_RSA_E));
}

std::string RsaKey::Sign(DigestKind digest, std::string_view bytes) const {
    const auto context = OpenSsl::Own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = EVP_PKEY_get_size(m_Key.get());
    std::string signature(length, '\0');
    OpenSsl::Check(
        EVP_DigestSignInit(context.get(), nullptr, OpenSsl::GetAlgorithm(digest), nullptr, m_Key.get()) == 1 &&
        EVP_DigestSign(context.get(), OpenSsl::Output(signature), &length, OpenSsl::Input(bytes), bytes.size()) == 1);
    signature.resize(length);
    return signature;
}

bool RsaKey::Verify(DigestKind digest, std::string_view bytes, std::string_view signature) const {
    const auto context = OpenSsl::Own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    OpenSsl::Check(EVP_DigestVerifyInit(context.get(), nullptr, OpenSsl::GetAlgorithm(digest), nullptr, m_Key.get()) ==
                   1);
    const int verdict = EVP_DigestVerify(context.get(), OpenSsl::Input(signature), signature.size(),
                                         OpenSsl::Input(bytes), bytes.size());
    ERR_clear_error();
    return verdict == 1;
}

}
