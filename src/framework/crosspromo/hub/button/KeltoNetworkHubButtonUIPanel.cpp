#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUIPanel.h"

#include "framework/crosspromo/hub/button/KeltoNetworkHubButton.h"

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButtonUIPanel, UI::Components::UIPanel);

using Status = KeltoNetworkHubButton::Status;

void KeltoNetworkHubButtonUIPanel::Describe(Fields<KeltoNetworkHubButtonUIPanel>& fields) {
    fields.Optional("customSlideAxis", &KeltoNetworkHubButtonUIPanel::m_CustomSlideAxis);
    fields.Optional("keltoNetworkHubButton", &KeltoNetworkHubButtonUIPanel::m_KeltoNetworkHubButton);
}

void KeltoNetworkHubButtonUIPanel::Show(bool playSFX, bool canPause, bool useUnscaledTime) {
    UIPanel::Show(playSFX, canPause, useUnscaledTime);
    if (!m_KeltoNetworkHubButton) return;
    m_KeltoNetworkHubButton->SetCurrentStatus(Status::SLIDING_IN);
    // No touches while it moves.
    m_KeltoNetworkHubButton->SetIsVisible(false);
}

void KeltoNetworkHubButtonUIPanel::Hide(bool playSFX, bool canPause, bool useUnscaledTime) {
    UIPanel::Hide(playSFX, canPause, useUnscaledTime);
    if (m_KeltoNetworkHubButton) m_KeltoNetworkHubButton->SetCurrentStatus(Status::SLIDING_OUT);
}

void KeltoNetworkHubButtonUIPanel::HideImmediate(bool stopAnimation) {
    UIPanel::HideImmediate(stopAnimation);
    if (m_KeltoNetworkHubButton) m_KeltoNetworkHubButton->SetCurrentStatus(Status::HIDDEN);
}

void KeltoNetworkHubButtonUIPanel::InterpolationCompleteDelegate(Ref<SceneObject> animatedObject) {
    UIPanel::InterpolationCompleteDelegate(animatedObject);
    if (!m_KeltoNetworkHubButton) return;
    m_KeltoNetworkHubButton->SetCurrentStatus(IsHidden() ? Status::HIDDEN : Status::DISPLAYED);
    m_KeltoNetworkHubButton->SetIsVisible(!IsHidden());
}

}
