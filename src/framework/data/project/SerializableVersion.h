#pragma once

#include "engine/core/Version.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class LoadContext;
struct XmlNode;
}

namespace Kelto {

/// A version, and whether it is a development build. Files give it as "1.2.3" or "1.2.3-dev".
class SerializableVersion {
public:
    static constexpr const char* DevSuffix = "-dev";

    SerializableVersion() = default;
    explicit SerializableVersion(const Version& version) : m_Value(version.ToString()) {}

    /// Of the pieces between "_" and "-", the last that is made of digits and dots counts.
    static SerializableVersion Parse(const std::string& value);
    /// 0.0 for a text that is no version.
    static Version TryParseVersion(const std::string& value) { return Version::TryParse(value).value_or(Version()); }

    const std::string& GetValue() const { return m_Value; }
    void SetValue(std::string value) { m_Value = std::move(value); }
    bool IsDev() const { return m_IsDev; }
    void SetDev(bool isDev) { m_IsDev = isDev; }

    /// Nothing for an empty value; throws `FormatError` for one that is no version.
    std::optional<Version> ToVersion() const;
    std::string ToString() const { return m_IsDev ? m_Value + DevSuffix : m_Value; }
    operator std::string() const { return ToString(); }

    void Read(const XmlNode& node, LoadContext& context);

private:
    std::string m_Value;
    bool m_IsDev = false;
};

}
