#pragma once

#include "framework/data/project/ProjectSettingsAsset.h"
#include "framework/foundation/initialization/FrameworkSettings.h"

/// The project's entry among the framework settings.
namespace Kelto::KeltoProjectSettings {

/// Null when there is none.
inline std::shared_ptr<IProjectSettings> GetSettings() {
    const auto framework = FrameworkSettings::Instance();
    return framework ? framework->Get<ProjectSettingsAsset>() : nullptr;
}

inline std::string GetProjectShortCode() { return GetSettings() ? GetSettings()->GetProjectShortCode() : ""; }

}
