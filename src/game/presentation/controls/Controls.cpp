/*
 * Gives menu controls their visible state: a selection that calls a hook when it changes, a button
 * tinted by its press state, and a vertical meter drawn by its material. The button overrides add
 * a colour to the base class's handling and still pass each event on. The meter turns a ratio into
 * a height between two marker objects and hands it to the material, after WhenStarted has set it
 * empty.
 */
#include "game/presentation/controls/Controls.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/transitions/CircleTransitionManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(SelectableButton, Component);
REGISTER_TYPE(UIButtonColor, UIButton);
REGISTER_TYPE(Meter, Component);
REGISTER_TYPE(VerticalMeter, Meter);

void SelectableButton::Describe(Fields<SelectableButton>& fields) {
    fields.Optional("isSelected", &SelectableButton::m_IsSelected);
}

void SelectableButton::SetSelected(bool isSelected) {
    // Setting the same state again calls no hook. A button whose data already says selected
    // therefore gets no OnSelected from SetSelected(true).
    if (isSelected == m_IsSelected) return;
    m_IsSelected = isSelected;
    UpdateState();
}

void SelectableButton::UpdateState() {
    if (m_IsSelected)
        OnSelected();
    else
        OnDeselected();
}

void UIButtonColor::Describe(Fields<UIButtonColor>& fields) {
    fields.Optional("upColor", &UIButtonColor::m_UpColor);
    fields.Optional("downColor", &UIButtonColor::m_DownColor);
    fields.Optional("disabledColor", &UIButtonColor::m_DisabledColor);
}

void UIButtonColor::Tint(Color color) {
    if (Sprite) Sprite->SetColor(color);
}

void UIButtonColor::SetEnabled(bool isEnabled) {
    UIButton::SetEnabled(isEnabled);
    Tint(isEnabled ? m_UpColor : m_DisabledColor);
}

bool UIButtonColor::OnButtonDown() {
    // A press that the base class refuses leaves the colour unchanged.
    if (!UIButton::OnButtonDown()) return false;
    Tint(m_DownColor);
    return true;
}

void UIButtonColor::OnButtonUp() {
    // The tint comes before the base call, so a colour set during that call, for instance by
    // SetEnabled(false), is the one that stays.
    Tint(m_UpColor);
    UIButton::OnButtonUp();
}

void UIButtonColor::OnButtonFire() {
    Tint(m_UpColor);
    ::Doughvale::Transitions::CircleTransitionManager::Instance()->ShowScreen(nullptr);
    UIButton::OnButtonFire();
}

void UIButtonColor::OnButtonCancel() {
    Tint(m_UpColor);
    UIButton::OnButtonCancel();
}

void VerticalMeter::Describe(Fields<VerticalMeter>& fields) {
    fields.Required("meterSprite", &VerticalMeter::m_MeterSprite);
    fields.Required("top", &VerticalMeter::m_Top);
    fields.Required("bottom", &VerticalMeter::m_Bottom);
}

void VerticalMeter::WhenStarted() {
    const Ref<MeshRenderer> renderer = m_MeterSprite ? m_MeterSprite->GetMeshRenderer() : nullptr;
    const std::shared_ptr<Material> material = renderer ? renderer->GetMaterial() : nullptr;
    // A missing sprite, renderer or material all end up as a null material here, and the meter is
    // left untouched.
    if (!material || !m_Bottom) return;
    // It starts empty: both ends at the bottom.
    const float bottom = m_Bottom->GetPosition().y;
    if (material->HasProperty("_PositionBottom")) material->SetFloat("_PositionBottom", bottom);
    if (material->HasProperty("_PositionTop")) material->SetFloat("_PositionTop", bottom);
}

void VerticalMeter::UpdateRatio(float ratio) {
    const Ref<MeshRenderer> renderer = m_MeterSprite ? m_MeterSprite->GetMeshRenderer() : nullptr;
    const std::shared_ptr<Material> material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material || !m_Top || !m_Bottom || !material->HasProperty("_PositionTop")) return;
    const float bottom = m_Bottom->GetPosition().y;
    // With the bottom at 2 and the top at 6, a ratio of 0.25 gives 3. The ratio is not clamped:
    // 1.5 would give 8, above the top marker. Both markers are read on each call, so the height
    // follows them if they move.
    material->SetFloat("_PositionTop", bottom + (m_Top->GetPosition().y - bottom) * ratio);
}

}
