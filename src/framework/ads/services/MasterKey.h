#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Advertising {

/// The digest of a service's key file.
struct AdKeyEncryption {
    /// The lower-case hexadecimal SHA-512 digest of the text's UTF-8 bytes followed by the salt. The name is kept for
    /// the callers that know it, though the digest is no longer SHA-1.
    static std::string SHA1HashStringForUTF8String(const std::string& salt, const std::string& text);
};

/// A service's key file, a built-in text resource: its ids and the digest that signs them.
class MasterKey {
public:
    struct KeyInfo {
        std::vector<std::string> m_IDs;
        std::string m_Hash;
    };

    /// Reads the resource at that path, when there is one.
    explicit MasterKey(const std::string& path);

    /// Computes the digest of the ids with this salt.
    void Load(const std::string& salt);
    bool SecuritySignMatch() const;
    const std::vector<std::string>& GetAppKeys() const { return m_Info.m_IDs; }
    bool IsSupported() const { return m_IsRead; }

private:
    KeyInfo m_Info;
    std::string m_ComputedHash;
    bool m_IsRead = false;
};

}
