#pragma once

#include "engine/platform/AppInfo.h"

namespace Kelto::BuildInfo {

/// Whether the debug overlays and menus are offered. False in the game as children get it.
inline bool IsDevelopmentBuild() { return Engine::AppInfo::IsDevelopmentBuild(); }

}
