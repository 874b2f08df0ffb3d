#pragma once

#include "framework/ui/components/panels/UIPanel.h"

namespace Kelto::KeltoNetwork::Hub::Button {

class KeltoNetworkHubButton;

/// Slides the hub button in and out, and tells the button where it is in that.
class KeltoNetworkHubButtonUIPanel : public UI::Components::UIPanel {
public:
    enum class eSlideAxis { HORIZONTAL = 0, VERTICAL = 1 };

    static void Describe(Fields<KeltoNetworkHubButtonUIPanel>& fields);

    void Show(bool playSFX = true, bool canPause = true, bool useUnscaledTime = false) override;
    void Hide(bool playSFX = true, bool canPause = true, bool useUnscaledTime = false) override;
    using UIPanel::Hide;
    void HideImmediate(bool stopAnimation = true) override;

    eSlideAxis m_CustomSlideAxis = eSlideAxis::HORIZONTAL;

protected:
    void InterpolationCompleteDelegate(Ref<SceneObject> animatedObject) override;

private:
    Ref<KeltoNetworkHubButton> m_KeltoNetworkHubButton;
};

ENUM_NAMES(KeltoNetworkHubButtonUIPanel::eSlideAxis, HORIZONTAL, VERTICAL)

}
