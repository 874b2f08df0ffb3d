#pragma once

#include "framework/flow/views/View.h"

namespace Doughvale {

/// The title after start-up. Once it has been seen it hands over to the maker's intro video, which leads on to the
/// game's own, and that one to the title again (`PostSplashVideoScreen`).
class SplashScreen : public View {
public:
    static constexpr const char* INTRO_VIDEOS = "GO_TO_KELTO_SPLASH_VIDEO";
    /// Long enough to see the title, which would otherwise only flash between start-up and the videos, and short
    /// enough for the launch to feel quick. Start-up shows the same title behind its modules, so the time counts from
    /// the engine's start.
    static constexpr float TITLE_SECONDS = 0.5f;

protected:
    void EachFrame() override;

private:
    bool m_HasMovedOn = false;
};

}
