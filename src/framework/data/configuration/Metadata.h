#pragma once

#include "engine/core/Version.h"
#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/JsonValue.h"

namespace Kelto {

class DynamicConfiguration;
class ModuleMetadata;

/// The version that a configuration document states for itself.
class Metadata {
public:
    static constexpr const char* Key = "Metadata";
    static constexpr const char* VersionKey = "Version";

    /// No configuration belongs to a named module, so the queries below find nothing.
    template <std::derived_from<DynamicConfiguration> T>
    static std::string GetModuleName() {
        return {};
    }
    template <class T>
    static const ModuleMetadata* GetModuleMetadata() {
        return FindModule(GetModuleName<T>());
    }
    template <class T>
    static std::optional<Version> GetSdkVersion() {
        return SdkVersionOf(GetModuleMetadata<T>());
    }
    template <class T>
    static std::optional<Version> GetModuleVersion() {
        return VersionOf(GetModuleMetadata<T>());
    }
    /// The "Metadata" member for a new document of that configuration.
    template <class T>
    static Hashtable CreateHashtable() {
        return Describe(GetModuleMetadata<T>());
    }

    /// With the previous and the current version. The first version to arrive raises nothing.
    Event<Version, Version> VersionChanged;

    void Load(const Hashtable& content);
    Version GetVersion() const { return m_Version; }
    void SetVersion(Version version);

private:
    static const ModuleMetadata* FindModule(const std::string& name);
    static std::optional<Version> SdkVersionOf(const ModuleMetadata* module);
    static std::optional<Version> VersionOf(const ModuleMetadata* module);
    static Hashtable Describe(const ModuleMetadata* module);

    Version m_Version;
};

}
