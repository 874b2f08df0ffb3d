/*
 * Runs the tray that stickers are picked from. Opening it resets the list, or bounces it if
 * already open, then glides to the first item, and each tab change recolours the border. The
 * scroller builds its slots as sticker containers, which sound as a touch lands and, when pulled
 * out, put a copy in their place as the original. One flag, raised when a touch begins and dropped
 * after it ends, keeps the tap sound from doubling.
 */
#include "game/props/trays/DecoratingTrayController.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/TabButtonGroup.h"

namespace Kelto::Baking {

using namespace UI::Scrollers;

REGISTER_TYPE(DecoratingTrayController, DoughvaleTrayController);
REGISTER_TYPE(DecoratingScrollItemController, DraggableScrollItemController);
REGISTER_TYPE(DecoratingDraggableItemContainer, DraggableItemContainer);

void DecoratingTrayController::Describe(Fields<DecoratingTrayController>& fields) {
    fields.Optional("borderSprite", &DecoratingTrayController::m_BorderSprite);
    fields.Optional("borderColors", &DecoratingTrayController::m_BorderColors);
}

void DecoratingTrayController::OpenTray() {
    const Ref<ScrollItemController> scroller = GetScroller();
    if (m_CurrentState != eState::OPENED) {
        if (scroller) scroller->ResetScrollController();
        MarkOpened();
    } else {
        BounceItems();
    }
    // Here -1 stands for an empty list: the snap below still goes to 0, but the glide is skipped.
    // With any items the request becomes 0, so both run.
    m_RequestPosition = -1;
    if (CountListItems() > 0) {
        m_RequestPosition = 0;
        if (m_SelectItemOnTrayOpen) HighlightFirstItem();
    }
    if (!scroller) return;
    scroller->SnapToItem(std::max(m_RequestPosition, 0));
    if (m_RequestPosition >= 0) scroller->ScrollTo(SCROLL_SPEED, m_RequestPosition, true, false);
}

void DecoratingTrayController::OnTrayOpened() {
    DoughvaleTrayController::OnTrayOpened();
    if (m_TrayButtonGroup) m_TrayButtonGroup->Show();
}

void DecoratingTrayController::LoadTabButtonGroup() {
    DoughvaleTrayController::LoadTabButtonGroup();
    SetBorderRamp(m_DefaultSelectedTab);
}

void DecoratingTrayController::OnTabSelected(int tabIndex) {
    DoughvaleTrayController::OnTabSelected(tabIndex);
    SetBorderRamp(tabIndex);
    UnblockTouch();
}

void DecoratingTrayController::SetBorderRamp(int index) {
    // An index outside the list, such as -1, or 3 with three colours, leaves the border in its
    // last colour.
    if (m_BorderSprite && index >= 0 && index < static_cast<int>(m_BorderColors.size()))
        m_BorderSprite->SetColor(m_BorderColors[static_cast<size_t>(index)]);
}

void DecoratingScrollItemController::CreateItemContainer(const std::string& itemContainerName) {
    CreateDraggableItemContainer<DecoratingDraggableItemContainer>(itemContainerName);
}

bool DecoratingDraggableItemContainer::OnTouchBegan(const TouchEvent& evt) {
    if (!DraggableItemContainer::OnTouchBegan(evt)) return false;
    if (!m_IsTouchHeard) PlaySequentialSFX();
    m_IsTouchHeard = true;
    return true;
}

void DecoratingDraggableItemContainer::OnTouchEnded(const TouchEvent& evt) {
    // The handle is taken before the base handler and tested after it, so the flag is not written
    // if the container was destroyed in between. Clearing it last keeps a PlayTapSFX call made
    // during that handler silent.
    const Ref<DecoratingDraggableItemContainer> self = this;
    DraggableItemContainer::OnTouchEnded(evt);
    if (self) m_IsTouchHeard = false;
}

void DecoratingDraggableItemContainer::PlayTapSFX() {
    if (!m_IsTouchHeard) PlaySequentialSFX();
}

void DecoratingDraggableItemContainer::PlaySequentialSFX() {
    if (AudioManager::IsInstanceNull()) return;
    // The upper bound is one past the count, giving 1 to 6 at random; a 4 ends the clip name in
    // _4.
    const int number = Random::Range(1, TAP_SFX_COUNT + 1);
    AudioManager::Instance()->PlaySFX("Audio/SFX/" + fmt::format(fmt::runtime(TAP_SFX_FORMAT), number));
}

void DecoratingDraggableItemContainer::Clone(Ref<SceneObject> source) {
    if (!ItemContainersManager) return;
    const Ref<SceneObject> copy = ItemContainersManager->Clone(&GetObject());
    if (!copy) return;
    OriginalContainer = copy;
    if (source)
        if (const auto dragSprite = source->GetComponentInChildren<DoughvaleDragSprite>()) dragSprite->SetShadow(false);
    // Out of the tray, the sticker is carried in front of the band and the tabs over the tray, the selected one too.
    const Vector3 at = GetObject().GetLocalPosition();
    // Smaller z is nearer the viewer: a container at z 10 is carried at -30, keeping its x and y.
    GetObject().SetLocalPosition({at.x, at.y, at.z - CARRIED_DEPTH});
    OnContainerCloned(copy);
}

}
