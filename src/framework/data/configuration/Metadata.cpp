#include "framework/data/configuration/Metadata.h"

#include "framework/data/project/ProjectMetadata.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto {

void Metadata::Load(const Hashtable& content) {
    const Hashtable* metadata = FindTable(content, Key);
    const std::string text = metadata ? GetValue(*metadata, VersionKey, "") : "";
    if (!text.empty()) SetVersion(Version::TryParse(text).value_or(Version(0, 0, 0)));
}

void Metadata::SetVersion(Version version) {
    const Version previous = std::exchange(m_Version, version);
    if (previous != version && previous != Version()) VersionChanged(previous, version);
}

const ModuleMetadata* Metadata::FindModule(const std::string& name) {
    if (name.empty() || !ProjectMetadata::Instance()) return nullptr;
    return ProjectMetadata::Instance()->GetModuleMetadata(name);
}

std::optional<Version> Metadata::SdkVersionOf(const ModuleMetadata* module) {
    return module ? module->GetSdkVersion().ToVersion() : std::nullopt;
}

std::optional<Version> Metadata::VersionOf(const ModuleMetadata* module) {
    return module ? module->GetVersion().ToVersion() : std::nullopt;
}

Hashtable Metadata::Describe(const ModuleMetadata* module) {
    Hashtable table;
    if (const auto sdkVersion = SdkVersionOf(module)) table["SdkVersion"] = sdkVersion->ToString();
    const auto version = VersionOf(module);
    table[VersionKey] = version ? version->ToString() : "0";
    return table;
}

}
