#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// An absolute address in canonical form: scheme and host in lower case, no default port, no "." or ".." segments,
/// and every character that may not stand in an address escaped.
class Uri {
public:
    /// Throws FormatError unless the text is an absolute address.
    explicit Uri(std::string_view text);

    static std::optional<Uri> TryParse(std::string_view text);
    /// The "file" address of an absolute path.
    static Uri FromFilePath(std::string_view path);

    /// Percent-encodes everything but letters, digits and "-._~".
    static std::string EscapeDataString(std::string_view text);
    static std::string UnescapeDataString(std::string_view text);

    const std::string& GetScheme() const { return m_Scheme; }
    const std::string& GetHost() const { return m_Host; }
    /// The path, escaped.
    const std::string& GetAbsolutePath() const { return m_Path; }
    /// The path, unescaped. It never holds a ".." segment, however that was spelled.
    std::string GetLocalPath() const { return UnescapeDataString(m_Path); }
    /// With its leading "?", or empty.
    const std::string& GetQuery() const { return m_Query; }

    /// The whole address, escaped.
    std::string GetAbsoluteUri() const;
    /// The whole address, unescaped.
    std::string ToString() const { return UnescapeDataString(GetAbsoluteUri()); }

    bool operator==(const Uri&) const = default;

private:
    Uri() = default;
    bool ReadAuthority(std::string_view authority);

    std::string m_Scheme;
    bool m_HasAuthority = false;
    // The user, port, query and fragment keep their separators.
    std::string m_User;
    std::string m_Host;
    std::string m_Port;
    std::string m_Path;
    std::string m_Query;
    std::string m_Fragment;
};

}
