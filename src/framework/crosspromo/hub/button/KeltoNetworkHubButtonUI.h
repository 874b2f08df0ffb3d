#pragma once

#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::KeltoNetwork::Hub::Button {

/// The hub button's touch: a tap opens the hub, unless an ad is on its way to the screen.
class KeltoNetworkHubButtonUI : public UI::Components::UIButton {
public:
    static void Describe(Fields<KeltoNetworkHubButtonUI>& fields);
    void OnButtonFire() override;
};

/// Keeps the hub button's container against a corner or an edge of its parent, by half the button's size inwards.
class KeltoNetworkHubButtonUIAnchorScale : public Component {
public:
    enum class eScreenPosition {
        TOP_LEFT = 0,
        TOP_RIGHT = 1,
        BOTTOM_RIGHT = 2,
        BOTTOM_LEFT = 3,
        RIGHT_EDGE = 4,
        LEFT_EDGE = 5,
        TOP_EDGE = 6,
        BOTTOM_EDGE = 7
    };

    static void Describe(Fields<KeltoNetworkHubButtonUIAnchorScale>& fields);
    void SetAnchorPoint();

protected:
    void WhenCreated() override { SetAnchorPoint(); }

private:
    eScreenPosition m_ScreenPosition = eScreenPosition::BOTTOM_LEFT;
    Ref<SceneObject> m_KeltoNetworkHubButtonContainer;
    Ref<SceneObject> m_KeltoNetworkHubButtonTransform;
};

ENUM_NAMES(KeltoNetworkHubButtonUIAnchorScale::eScreenPosition, TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT,
           RIGHT_EDGE, LEFT_EDGE, TOP_EDGE, BOTTOM_EDGE)

}
