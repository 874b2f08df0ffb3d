/*
 * Keeps the project's short code in a settings asset and offers it through a small interface, so
 * that readers need not depend on the asset type.
 */
#pragma once

#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto {

class IProjectSettings {
public:
    virtual ~IProjectSettings() = default;

    /// A few letters that name the app in campaign tokens and telemetry.
    virtual std::string GetProjectShortCode() const = 0;
};

struct ProjectSettings {
    static void Describe(Fields<ProjectSettings>& fields);

    std::string ProjectShortCode;
};

class ProjectSettingsAsset : public ModuleSettings, public IProjectSettings {
public:
    static void Describe(Fields<ProjectSettingsAsset>& fields);

    // Gives an empty string when the asset was loaded without settings.
    std::string GetProjectShortCode() const override { return m_Settings.ProjectShortCode; }

private:
    ProjectSettings m_Settings;
};

}
