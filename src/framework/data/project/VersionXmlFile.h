#pragma once

#include "engine/core/XmlNode.h"
#include "framework/foundation/Kelto.h"

namespace Kelto {

/// A module's version description: `<module name="..." sdk_version="..." version="...">`. The accessors throw
/// `ArgumentError` while there is no such element.
class VersionXmlFile {
public:
    /// Nothing for a missing attribute.
    static std::optional<std::string> GetAttributeValue(const XmlNode* node, const std::string& name);
    /// Changes an attribute that exists; it never adds one.
    static void SetAttributeValue(XmlNode* node, const std::string& name, std::string value);

    /// Throws `FileNotFoundError` or `LoadError`.
    void Load(const std::string& filePath);

    std::optional<std::string> GetName() const { return GetAttributeValue(m_Module.get(), NameAttribute); }
    void SetName(std::string name) { SetAttributeValue(m_Module.get(), NameAttribute, std::move(name)); }
    std::optional<std::string> GetSdkVersion() const { return GetAttributeValue(m_Module.get(), SdkVersionAttribute); }
    void SetSdkVersion(std::string version) {
        SetAttributeValue(m_Module.get(), SdkVersionAttribute, std::move(version));
    }
    std::optional<std::string> GetVersion() const { return GetAttributeValue(m_Module.get(), VersionAttribute); }
    void SetVersion(std::string version) { SetAttributeValue(m_Module.get(), VersionAttribute, std::move(version)); }

private:
    static constexpr const char* NameAttribute = "name";
    static constexpr const char* SdkVersionAttribute = "sdk_version";
    static constexpr const char* VersionAttribute = "version";

    std::unique_ptr<XmlNode> m_Module;
};

}
