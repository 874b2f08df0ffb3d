#pragma once

#include "framework/flow/views/View.h"

namespace Doughvale {

/// The title again, after the intro videos, on which the last one ends. It offers an update when one is due, over
/// itself, and then moves on, through the landing page when the maker's other apps can be shown, to the legal notices.
class PostSplashVideoScreen : public View {
public:
    static constexpr const char* NEXT_STEP = "GO_TO_LEGAL";
    static constexpr const char* LANDING_PAGE = "GO_TO_LANDING_PAGE";
    static constexpr const char* UPDATES = "GO_TO_UPDATES";
    /// The most that the title waits, once the update offer is over, for the drawer of the landing page to be ready.
    static constexpr float DRAWER_WAIT_SECONDS = 3;

protected:
    void EachFrame() override;

private:
    bool m_HasAskedForUpdates = false;
    bool m_HasMovedOn = false;
    float m_WaitedSeconds = 0;
};

}
