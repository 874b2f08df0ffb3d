#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace Servers {

/// A fresh self-signed certificate for 127.0.0.1. Its private key never leaves memory.
class LoopbackCertificate {
public:
    LoopbackCertificate();

    X509* GetCertificate() const { return m_Certificate.get(); }
    EVP_PKEY* GetPrivateKey() const { return m_Key.get(); }

    std::string ToDer() const;
    std::string ToPem() const;

private:
    std::shared_ptr<EVP_PKEY> m_Key;
    std::shared_ptr<X509> m_Certificate;
};

}
