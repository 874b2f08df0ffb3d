/*
 * Maps the project settings to their serialized names: the asset may lack "settings", but a
 * settings object must carry "projectShortCode".
 */
#include "framework/data/project/ProjectSettingsAsset.h"

namespace Kelto {

REGISTER_TYPE(ProjectSettingsAsset, ModuleSettings);

void ProjectSettings::Describe(Fields<ProjectSettings>& fields) {
    fields.Required("projectShortCode", &ProjectSettings::ProjectShortCode);
}

void ProjectSettingsAsset::Describe(Fields<ProjectSettingsAsset>& fields) {
    fields.Optional("settings", &ProjectSettingsAsset::m_Settings);
}

}
