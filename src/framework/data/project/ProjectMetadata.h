/*
 * Holds the name, version and SDK version of modules in one shared asset. Describe maps the fields
 * for loading, SetModulesMetadata replaces the whole list, and GetModuleMetadata hands out
 * pointers into it.
 */
#pragma once

#include "framework/data/project/SerializableVersion.h"
#include "framework/foundation/services/ScriptableSingleton.h"

namespace Kelto {

class ModuleMetadata {
public:
    static void Describe(Fields<ModuleMetadata>& fields);

    ModuleMetadata() = default;
    // The version comes before the SDK version here, the reverse of the members' order. Both have
    // the same type, so swapped arguments still compile.
    ModuleMetadata(std::string name, SerializableVersion version, SerializableVersion sdkVersion)
        : m_Name(std::move(name)), m_SdkVersion(std::move(sdkVersion)), m_Version(std::move(version)) {}

    const std::string& GetName() const { return m_Name; }
    const SerializableVersion& GetSdkVersion() const { return m_SdkVersion; }
    const SerializableVersion& GetVersion() const { return m_Version; }

private:
    std::string m_Name;
    SerializableVersion m_SdkVersion;
    SerializableVersion m_Version;
};

/// Metadata for all modules used by the project.
class ProjectMetadata : public ScriptableSingleton<ProjectMetadata> {
public:
    static constexpr std::string_view ResourcePath = "Metadata/ProjectMetadata";

    static void Describe(Fields<ProjectMetadata>& fields);

    /// The name's case does not matter. Null when there is no such module.
    const ModuleMetadata* GetModuleMetadata(const std::string& name) const;
    // Pointers from earlier GetModuleMetadata calls must not be used after this: they point to
    // entries of the old list.
    void SetModulesMetadata(std::vector<ModuleMetadata> modules) { m_ModulesMetadata = std::move(modules); }

private:
    std::vector<ModuleMetadata> m_ModulesMetadata;
};

}
