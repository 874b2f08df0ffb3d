#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::KeltoNetwork::Hub::Button {

/// The hub button's current state, and whom to tell when it changes.
class KeltoNetworkHubButtonService {
public:
    enum class KeltoNetworkHubButtonStatus {
        UNKOWN = 0,
        DISPLAYED = 1,
        HIDDEN = 2,
        WILL_DISPLAY = 3,
        SLIDING_OUT = 4,
        SLIDING_IN = 5,
        ACTIVE = 6,
        IN_ACTIVE = 7,
        INTERNAL_ERROR = 8,
        NO_APP_ICONS_FOUND = 9,
        SWITCH_ICON = 10
    };

    /// The manager gives each new button the subscribers that it has at that moment.
    Event<KeltoNetworkHubButtonStatus> HubButtonStatusChanged;

    KeltoNetworkHubButtonStatus GetCurrentStatus() const { return m_CurrentStatus; }
    void SetCurrentStatus(KeltoNetworkHubButtonStatus status) { m_CurrentStatus = status; }

    void SetKeltoNetworkHubButtonStatus(KeltoNetworkHubButtonStatus status) {
        m_CurrentStatus = status;
        HubButtonStatusChanged(status);
    }

private:
    KeltoNetworkHubButtonStatus m_CurrentStatus = KeltoNetworkHubButtonStatus::UNKOWN;
};

ENUM_NAMES(KeltoNetworkHubButtonService::KeltoNetworkHubButtonStatus, UNKOWN, DISPLAYED, HIDDEN, WILL_DISPLAY,
           SLIDING_OUT, SLIDING_IN, ACTIVE, IN_ACTIVE, INTERNAL_ERROR, NO_APP_ICONS_FOUND, SWITCH_ICON)

}
