#include "servers/LoopbackCertificate.h"

#include "engine/crypto/OpenSsl.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace Servers {

using namespace Engine::OpenSsl;

LoopbackCertificate::LoopbackCertificate()
    : m_Key(Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free)),
      m_Certificate(Own(X509_new(), X509_free)) {
    constexpr long DAY = 24 * 60 * 60;
    X509* certificate = m_Certificate.get();
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto hosts =
        Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"), X509_EXTENSION_free);
    Check(X509_set_version(certificate, X509_VERSION_3) && ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) &&
          X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, Input("Doughvale local servers"), -1, -1, 0) &&
          X509_set_issuer_name(certificate, name) && X509_gmtime_adj(X509_getm_notBefore(certificate), -DAY) &&
          X509_gmtime_adj(X509_getm_notAfter(certificate), 365 * DAY) && X509_set_pubkey(certificate, m_Key.get()) &&
          X509_add_ext(certificate, hosts.get(), -1) && X509_sign(certificate, m_Key.get(), EVP_sha256()));
}

std::string LoopbackCertificate::ToDer() const {
    std::string der(i2d_X509(m_Certificate.get(), nullptr), '\0');
    unsigned char* output = Output(der);
    i2d_X509(m_Certificate.get(), &output);
    return der;
}

std::string LoopbackCertificate::ToPem() const {
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free_all);
    Check(PEM_write_bio_X509(memory.get(), m_Certificate.get()));
    char* text = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &text);
    return std::string(text, length);
}

}
