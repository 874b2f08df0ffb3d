#pragma once

#include "framework/flow/views/View.h"

namespace Doughvale {

/// The title after start-up. Once it has been seen it offers an update when one is due, over itself, and then moves
/// on, through the landing page when the maker's other apps can be shown, to the legal notices.
class PostSplashVideoScreen : public View {
public:
    static constexpr const char* NEXT_STEP = "GO_TO_LEGAL";
    static constexpr const char* LANDING_PAGE = "GO_TO_LANDING_PAGE";
    static constexpr const char* UPDATES = "GO_TO_UPDATES";
    /// Long enough to see the title, which would otherwise only flash between start-up and the menu, and short enough
    /// for the menu to take touches within a second of the launch. Start-up shows the same title behind its modules,
    /// so the time counts from the engine's start.
    static constexpr float TITLE_SECONDS = 0.5f;
    /// The most that the title waits, past its own time, for the drawer of the landing page to be ready.
    static constexpr float DRAWER_WAIT_SECONDS = 3;

protected:
    void EachFrame() override;

private:
    bool m_HasAskedForUpdates = false;
    bool m_HasMovedOn = false;
    float m_WaitedSeconds = 0;
};

}
