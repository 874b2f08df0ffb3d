#pragma once

namespace Kelto {

class BuildInfo {
public:
    /// Whether the debug overlays and menus are offered. False in the game as children get it.
    static bool IsDevelopmentBuild();
};

}
