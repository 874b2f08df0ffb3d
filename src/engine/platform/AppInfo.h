#pragma once

#include "engine/platform/SettingsFile.h"

/// What the app's package says about itself.
namespace Engine::AppInfo {

inline std::string GetProductName() { return SettingsFile::GetText("app.name"); }
/// The package name.
inline std::string GetIdentifier() { return SettingsFile::GetText("app.identifier"); }
inline std::string GetVersion() { return SettingsFile::GetText("app.version"); }
inline bool IsDevelopmentBuild() { return SettingsFile::GetBool("app.developmentBuild"); }

}
