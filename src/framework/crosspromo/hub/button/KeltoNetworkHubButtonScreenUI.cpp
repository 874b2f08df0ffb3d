#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonScreenUI.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButtonScreenUI, KeltoNetworkHubButton);
REGISTER_TYPE(KeltoNetworkHubButtonScreenUISparkle, KeltoNetworkHubButtonUISparkle);

void KeltoNetworkHubButtonScreenUI::Describe(Fields<KeltoNetworkHubButtonScreenUI>& fields) {
    fields.Optional("buttonCollider2D", &KeltoNetworkHubButtonScreenUI::_buttonCollider2D);
}

float KeltoNetworkHubButtonScreenUI::GetButtonColliderWidth() const {
    return _buttonCollider2D ? _buttonCollider2D->GetBounds().Size.x : 0.0f;
}

std::shared_ptr<Material> KeltoNetworkHubButtonScreenUI::GetButtonRendererMaterial() const {
    return _buttonImage ? _buttonImage->GetMaterial() : nullptr;
}

void KeltoNetworkHubButtonScreenUI::AssignRenderer() {
    if (!_buttonImage && m_Button) _buttonImage = m_Button->GetObject().GetComponent<Image>();
}

void KeltoNetworkHubButtonScreenUI::RefreshRenderer() {
    if (!_buttonImage) return;
    _buttonImage->SetEnabled(false);
    _buttonImage->SetEnabled(true);
}

void KeltoNetworkHubButtonScreenUISparkle::Describe(Fields<KeltoNetworkHubButtonScreenUISparkle>& fields) {
    fields.Optional("imageRenderer", &KeltoNetworkHubButtonScreenUISparkle::_imageRenderer);
}

std::shared_ptr<Material> KeltoNetworkHubButtonScreenUISparkle::GetRendererMaterial() const {
    return _imageRenderer ? _imageRenderer->GetMaterial() : nullptr;
}

void KeltoNetworkHubButtonScreenUISparkle::SetRendererMaterial(std::shared_ptr<Material> material) {
    if (_imageRenderer) _imageRenderer->SetMaterial(std::move(material));
}

}
