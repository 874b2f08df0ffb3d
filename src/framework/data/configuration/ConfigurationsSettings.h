#pragma once

#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto {

/// How the app names itself to the configuration server, and whether it asks one at all.
class ConfigurationsSettings : public ModuleSettings {
public:
    static void Describe(Fields<ConfigurationsSettings>& fields);

    const std::string& GetBrandName() const { return m_BrandName; }
    const std::string& GetAppName() const { return m_AppName; }
    bool HasAppKeys() const { return !m_BrandName.empty() && !m_AppName.empty(); }
    /// The settings file can take an app that ships offline online.
    bool IsOffline() const;

private:
    std::string m_BrandName;
    std::string m_AppName;
    bool m_Offline = false;
};

}
