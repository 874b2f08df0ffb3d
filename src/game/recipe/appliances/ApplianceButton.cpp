/*
 * Shows one appliance as a masked icon and reports the player's choice of it. Init picks the
 * sprite by the appliance's name, shrinks it to fit and then masks it through the virtual SetMask,
 * which lets a derived button mask something else. On a press the button updates its state, tells
 * its observers and records the appliance's name as the step's choice in the telemetry event.
 */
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

#include <algorithm>

namespace Kelto::Baking {

REGISTER_TYPE(ApplianceButton, UIButton);

void ApplianceButton::Describe(Fields<ApplianceButton>& fields) {
    fields.Optional("applianceIcon", &ApplianceButton::m_ApplianceIcon);
    fields.Optional("maskTexture", &ApplianceButton::m_MaskTexture);
    fields.Optional("maskAnchor", &ApplianceButton::m_MaskAnchor);
    // The name of the shader that MaskSprite looks up, not of a texture.
    fields.Optional("maskName", &ApplianceButton::m_MaskName);
    fields.Optional("buttonDownScale", &ApplianceButton::m_ButtonDownScale);
    fields.Optional("buttonUpScale", &ApplianceButton::m_ButtonUpScale);
    fields.Optional("isScalableOnSelection", &ApplianceButton::m_isScalableOnSelection);
    // With a size of 0 or less, FitIcon leaves the icon's scale alone.
    fields.Optional("iconSize", &ApplianceButton::m_IconSize);
}

// The name is kept even without an icon. The sprite must be switched before FitIcon, which
// measures the current picture.
void ApplianceButton::Init(const std::string& applianceType) {
    m_ApplianceName = applianceType;
    if (!m_ApplianceIcon) return;
    m_ApplianceIcon->SwitchSprite(applianceType);
    FitIcon();
    SetMask();
}

void ApplianceButton::FitIcon() {
    // The tools' own pictures are drawn at the size they have in the kitchen, a whisk as tall as the bowl: on the
    // plate, a picture that its scale leaves larger than the icon's size is made smaller until it fits.
    const int id = m_ApplianceIcon->GetSpriteId();
    if (id < 0 || m_IconSize <= 0) return;
    const std::vector<Vector3>& vertices = m_ApplianceIcon->GetSpriteDataList()[static_cast<size_t>(id)].Vertices;
    if (vertices.empty()) return;
    Vector2 min(vertices.front()), max(vertices.front());
    for (const Vector3& vertex : vertices) {
        min = glm::min(min, Vector2(vertex));
        max = glm::max(max, Vector2(vertex));
    }
    // A picture 400 wide and 300 high at scale 1 exceeds a size of 160, so its scale becomes 160 /
    // 400 = 0.4. One that fits is never enlarged, and an extent of 0 returns before the division.
    const float extent = std::max(max.x - min.x, max.y - min.y);
    SceneObject& icon = m_ApplianceIcon->GetObject();
    if (extent * icon.GetLocalScale().x <= m_IconSize) return;
    const float scale = m_IconSize / extent;
    icon.SetLocalScale(Vector3(scale, scale, 1));
}

// If any part is missing, the sprite keeps the shader it has and gets no mask component.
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
    // The state is set before the observers are told, so that they find a fired button. The choice
    // is recorded after that call.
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
