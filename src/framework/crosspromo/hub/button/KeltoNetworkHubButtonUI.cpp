#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUI.h"

#include "framework/ads/AdvertisementHelper.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/presentation/touch/TouchManager.h"

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButtonUI, UI::Components::UIButton);
REGISTER_TYPE(KeltoNetworkHubButtonUIAnchorScale, Component);

void KeltoNetworkHubButtonUI::Describe(Fields<KeltoNetworkHubButtonUI>&) {}

void KeltoNetworkHubButtonUI::OnButtonFire() {
    if (Advertising::AdvertisementHelper::IsAttemptingToShowAd) return;
    UIButton::OnButtonFire();
    KeltoNetworkHubButtonManager::Instance()->OpenKeltoNetworkHub();
    // The same finger reaches nothing behind the button.
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void KeltoNetworkHubButtonUIAnchorScale::Describe(Fields<KeltoNetworkHubButtonUIAnchorScale>& fields) {
    fields.Optional("screenPosition", &KeltoNetworkHubButtonUIAnchorScale::m_ScreenPosition);
    fields.Optional("keltoNetworkHubButtonContainer",
                    &KeltoNetworkHubButtonUIAnchorScale::m_KeltoNetworkHubButtonContainer);
    fields.Optional("keltoNetworkHubButtonTransform",
                    &KeltoNetworkHubButtonUIAnchorScale::m_KeltoNetworkHubButtonTransform);
}

void KeltoNetworkHubButtonUIAnchorScale::SetAnchorPoint() {
    if (!m_KeltoNetworkHubButtonContainer || !m_KeltoNetworkHubButtonTransform) {
        Vevazez::LogError("KeltoNetworkHubButton button and/or the container have not been set. Check the prefab and "
                          "make sure they're set in the Editor.");
        return;
    }
    m_KeltoNetworkHubButtonContainer->SetLocalPosition(Vector3(0));
    const Vector3 scale = m_KeltoNetworkHubButtonTransform->GetLocalScale();
    const float hx = scale.x / 2;
    const float hy = scale.y / 2;
    const float z = m_KeltoNetworkHubButtonTransform->GetPosition().z;
    Vector3 position(0, 0, z);
    switch (m_ScreenPosition) {
    case eScreenPosition::TOP_LEFT: position = {hx, -hy, z}; break;
    case eScreenPosition::TOP_RIGHT: position = {-hx, -hy, z}; break;
    case eScreenPosition::BOTTOM_RIGHT: position = {-hx, hy, z}; break;
    case eScreenPosition::BOTTOM_LEFT: position = {hx, hy, z}; break;
    case eScreenPosition::RIGHT_EDGE: position = {-hx, 0, z}; break;
    case eScreenPosition::LEFT_EDGE: position = {hx, 0, z}; break;
    case eScreenPosition::TOP_EDGE: position = {0, -hy, z}; break;
    case eScreenPosition::BOTTOM_EDGE: position = {0, hy, z}; break;
    }
    m_KeltoNetworkHubButtonContainer->SetLocalPosition(position);
}

}
