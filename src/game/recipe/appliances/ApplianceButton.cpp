#include "game/recipe/appliances/ApplianceButton.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/WorldSpaceMaskApplianceIcons.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"

namespace Kelto::Baking {

REGISTER_TYPE(ApplianceButton, UIButton);

void ApplianceButton::Describe(Fields<ApplianceButton>& fields) {
    fields.Optional("applianceIcon", &ApplianceButton::m_ApplianceIcon);
    fields.Optional("maskTexture", &ApplianceButton::m_MaskTexture);
    fields.Optional("maskAnchor", &ApplianceButton::m_MaskAnchor);
    fields.Optional("maskName", &ApplianceButton::m_MaskName);
    fields.Optional("buttonDownScale", &ApplianceButton::m_ButtonDownScale);
    fields.Optional("buttonUpScale", &ApplianceButton::m_ButtonUpScale);
    fields.Optional("isScalableOnSelection", &ApplianceButton::m_isScalableOnSelection);
}

void ApplianceButton::Init(const std::string& applianceType) {
    m_ApplianceName = applianceType;
    if (!m_ApplianceIcon) return;
    m_ApplianceIcon->SwitchSprite(applianceType);
    SetMask();
}

void ApplianceButton::MaskSprite(const KeltoSprite& sprite, Ref<SceneObject> anchor) const {
    const std::shared_ptr<Shader> shader = Shader::Find(m_MaskName);
    const Ref<MeshRenderer> renderer = sprite.GetObject().GetComponent<MeshRenderer>();
    if (!shader || !renderer || !renderer->GetMaterial() || !anchor) return;
    renderer->GetMaterial()->SetShader(shader);
    sprite.GetObject().GetOrAddComponent<WorldSpaceMaskApplianceIcons>()->SetMask(anchor, m_MaskTexture);
}

void ApplianceButton::SetMask() {
    if (m_ApplianceIcon) MaskSprite(*m_ApplianceIcon, m_MaskAnchor);
}

void ApplianceButton::SetSelected(bool selected) {
    if (m_isScalableOnSelection) GetObject().SetLocalScale(selected ? m_ButtonDownScale : m_ButtonUpScale);
}

void ApplianceButton::OnButtonFire() {
    // The menu only needs to hear of the choice: no fired response, no tap event, and the sound even when muted.
    SwitchSprite(ButtonUpSpriteName);
    if (ButtonCtrl) {
        ButtonCtrl->CurrentButtonState = ButtonComponentState::ButtonFire;
        State = BaseTouchableState::IsDeactive;
        NotifyObservers();
        RecipeManager::Instance()->GetBakeStepEvent().StepChoice = m_ApplianceName;
    }
    if (ButtonFireSFX && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlayUISFX(ButtonFireSFX, IsPlaySFXOneShot);
}

}
