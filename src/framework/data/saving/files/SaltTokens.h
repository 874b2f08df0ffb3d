#pragma once

#include "engine/platform/SettingsFile.h"

/// The fixed texts around whatever a save file's digest covers.
namespace Kelto::Saving::SaltTokens {

inline std::string GetPrefix() { return Engine::SettingsFile::GetText("salts.savePrefix"); }
inline std::string GetSuffix() { return Engine::SettingsFile::GetText("salts.saveSuffix"); }

}
