/*
 * Gives a tray's tabs their selected and unselected looks and keeps the side bar in the selected
 * tab's colour. The strip maps button ids to tabs when created, and each activation then walks
 * that map, restyling every tab in it. A tab moves relative to the position it had on creation, so
 * that must be recorded before its first restyling. A separate component feeds a marker's height
 * to clipping materials on every frame.
 */
#include "game/props/trays/DoughvaleTabButtonGroup.h"

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIToggleButton.h"
#include "framework/ui/components/panels/UIPanel.h"

namespace Kelto::Baking {

using UI::Components::UIToggleButton;

REGISTER_TYPE(DoughvaleTabButton, SelectableButton);
REGISTER_TYPE(DoughvaleTabButtonGroup, TabButtonGroup);
REGISTER_TYPE(AdjustContentClipping, Component);

void DoughvaleTabButton::Describe(Fields<DoughvaleTabButton>& fields) {
    fields.Optional("selectedOffset", &DoughvaleTabButton::SELECTED_OFFSET);
    fields.Optional("unselectedOffset", &DoughvaleTabButton::UNSELECTED_OFFSET);
    fields.Optional("backgroundSprite", &DoughvaleTabButton::m_BackgroundSprite);
    fields.Optional("rampColor", &DoughvaleTabButton::m_RampColor);
    fields.Optional("selectedMaterial", &DoughvaleTabButton::m_SelectedMaterial);
    fields.Optional("unSelectedMaterial", &DoughvaleTabButton::m_UnSelectedMaterial);
    fields.Optional("collider", &DoughvaleTabButton::m_Collider);
}

void DoughvaleTabButton::WhenCreated() {
    // Both offsets are added to this one rest position, so repeated switching never makes the tab
    // drift. From (0, 0, 0) the default offsets give (0, 0, -5) when selected and (-5, 0, 5) when
    // not.
    m_InitialPosition = GetObject().GetLocalPosition();
    if (m_BackgroundSprite) m_BackgroundSprite->SetColor(m_RampColor);
}

void DoughvaleTabButton::OnSelected() { ShowAs(TAB_SELECTED_BACKGROUND, m_SelectedMaterial, SELECTED_OFFSET); }

void DoughvaleTabButton::OnDeselected() { ShowAs(TAB_UNSELECTED_BACKGROUND, m_UnSelectedMaterial, UNSELECTED_OFFSET); }

void DoughvaleTabButton::ShowAs(const char* sprite, const std::shared_ptr<Material>& material, Vector3 offset) {
    // Without a background sprite the tab does not move either, as the offset is applied at the
    // end.
    if (!m_BackgroundSprite) return;
    m_BackgroundSprite->SwitchSprite(sprite);
    if (material)
        if (const auto renderer = m_BackgroundSprite->GetObject().GetComponent<MeshRenderer>())
            renderer->SetSharedMaterial(material);
    m_BackgroundSprite->SetColor(m_RampColor);
    GetObject().SetLocalPosition(m_InitialPosition + offset);
}

void DoughvaleTabButtonGroup::Describe(Fields<DoughvaleTabButtonGroup>& fields) {
    fields.Required("sidebarSprite", &DoughvaleTabButtonGroup::m_SidebarSprite);
}

void DoughvaleTabButtonGroup::WhenCreated() {
    TabButtonGroup::WhenCreated();
    for (size_t i = 0; i < ToggleButtons.size(); ++i) {
        const Ref<UIToggleButton>& button = ToggleButtons[i];
        if (!button) continue;
        const auto tab = button->GetObject().GetComponentInChildren<DoughvaleTabButton>();
        if (!tab) continue;
        // The first tab keeps an id that occurs twice; a later one is not stored, so activations
        // never restyle it.
        m_ButtonByButtonId.emplace(button->UIButtonID, tab);
        if (i == 0) m_SelectedButtonId = button->UIButtonID;
    }
    if (m_UIPanel) m_UIPanel->PanelAnimationComplete = {this, &DoughvaleTabButtonGroup::Bounce};
}

void DoughvaleTabButtonGroup::WhenDestroyed() {
    // The panel holds a callback into this strip, so it is emptied before the strip goes away.
    if (m_UIPanel) m_UIPanel->PanelAnimationComplete = {};
    TabButtonGroup::WhenDestroyed();
    m_ButtonByButtonId.clear();
}

void DoughvaleTabButtonGroup::SetActiveButton(int buttonId) {
    TabButtonGroup::SetActiveButton(buttonId);
    BringCategoryToFront(buttonId);
}

void DoughvaleTabButtonGroup::OnButtonActivated(int buttonId) {
    TabButtonGroup::OnButtonActivated(buttonId);
    // An id that is not in the map deselects every tab and leaves the side bar in its previous
    // colour.
    for (const auto& [id, tab] : m_ButtonByButtonId) {
        if (!tab) continue;
        if (id == buttonId) {
            tab->OnSelected();
            if (m_SidebarSprite) m_SidebarSprite->SetColor(tab->GetRampColor());
        } else {
            tab->OnDeselected();
        }
    }
}

// The flag is ignored, so the strip gets the same sideways punch whether the panel was shown or
// hidden.
void DoughvaleTabButtonGroup::Bounce(bool /*isHidden*/) {
    if (m_UIPanel) Tween::PunchPosition(&m_UIPanel->GetObject(), {10, 0, 0}, 0.3f, 5, 1);
}

void AdjustContentClipping::Describe(Fields<AdjustContentClipping>& fields) {
    fields.Optional("updatableRenderers", &AdjustContentClipping::m_UpdatableRenderers);
    fields.Optional("mixtureTop", &AdjustContentClipping::m_MixtureTop);
}

void AdjustContentClipping::EachFrame() {
    if (!m_MixtureTop) return;
    const float top = m_MixtureTop->GetPosition().y;
    for (const Ref<Renderer>& renderer : m_UpdatableRenderers) {
        if (!renderer || !renderer->GetMaterial()) continue;
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        // A material with both properties gets only _PositionMax; one with neither is left alone.
        if (material->HasProperty("_PositionMax"))
            material->SetFloat("_PositionMax", top);
        else if (material->HasProperty("_PositionTop"))
            material->SetFloat("_PositionTop", top);
    }
}

}
