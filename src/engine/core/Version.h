#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A dotted version of two to four numbers. A missing number reads as -1, so 1.2 comes before 1.2.0.
class Version {
public:
    constexpr Version() = default;
    constexpr Version(int major, int minor, int build = -1, int revision = -1)
        : m_Major(major), m_Minor(minor), m_Build(build), m_Revision(revision) {}

    /// A bare number such as "13" is no version.
    static std::optional<Version> TryParse(std::string_view text);
    /// Throws FormatError.
    static Version Parse(std::string_view text);

    constexpr int GetMajor() const { return m_Major; }
    constexpr int GetMinor() const { return m_Minor; }
    constexpr int GetBuild() const { return m_Build; }
    constexpr int GetRevision() const { return m_Revision; }

    std::string ToString() const;

    constexpr auto operator<=>(const Version&) const = default;

private:
    int m_Major = 0;
    int m_Minor = 0;
    int m_Build = -1;
    int m_Revision = -1;
};

}
