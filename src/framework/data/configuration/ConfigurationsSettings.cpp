#include "framework/data/configuration/ConfigurationsSettings.h"

#include "engine/platform/SettingsFile.h"

namespace Kelto {

REGISTER_TYPE(ConfigurationsSettings, ModuleSettings);

void ConfigurationsSettings::Describe(Fields<ConfigurationsSettings>& fields) {
    fields.Optional("brandName", &ConfigurationsSettings::m_BrandName);
    fields.Optional("appName", &ConfigurationsSettings::m_AppName);
    fields.Optional("offline", &ConfigurationsSettings::m_Offline);
}

bool ConfigurationsSettings::IsOffline() const {
    return m_Offline && !SettingsFile::GetBool("servers.fetchConfiguration");
}

}
