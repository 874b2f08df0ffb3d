/*
 * Lists the serialized fields of the project's module records and finds a record by its module
 * name.
 */
#include "framework/data/project/ProjectMetadata.h"

#include "engine/core/Strings.h"

namespace Kelto {

REGISTER_TYPE(ProjectMetadata, Asset);

void ModuleMetadata::Describe(Fields<ModuleMetadata>& fields) {
    fields.Required("name", &ModuleMetadata::m_Name);
    fields.Optional("sdkVersion", &ModuleMetadata::m_SdkVersion);
    fields.Optional("version", &ModuleMetadata::m_Version);
}

void ProjectMetadata::Describe(Fields<ProjectMetadata>& fields) {
    fields.Optional("modulesMetadata", &ProjectMetadata::m_ModulesMetadata);
}

// Scans the list in order, so of two entries such as "Ads" and "ads" the first one wins. An empty
// name is an error in the call and throws, while an unknown one gives null.
const ModuleMetadata* ProjectMetadata::GetModuleMetadata(const std::string& name) const {
    if (name.empty()) throw ArgumentError("Parameter \"name\" is null or empty.");
    for (const ModuleMetadata& entry : m_ModulesMetadata) {
        if (Strings::EqualsIgnoreCase(entry.GetName(), name)) return &entry;
    }
    return nullptr;
}

}
