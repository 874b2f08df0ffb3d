#include "game/props/trays/DoughvaleTrayController.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/rendering/Outline.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/TabButtonGroup.h"

#include <cmath>

namespace Kelto::Baking {

using namespace UI::Scrollers;

REGISTER_TYPE(DoughvaleTrayController, BakingTrayController);
REGISTER_TYPE(DoughvaleScrollDataItem, DraggableScrollDataItem);
REGISTER_TYPE(DoughvaleDragSprite, Component);

void DoughvaleTrayController::Describe(Fields<DoughvaleTrayController>& fields) {
    fields.Optional("handHint", &DoughvaleTrayController::m_HandHint);
    fields.Optional("scrollToOnSelect", &DoughvaleTrayController::m_ScrollToOnSelect);
    fields.Optional("selectItemOnTrayOpen", &DoughvaleTrayController::m_SelectItemOnTrayOpen);
    fields.Optional("hideOnSelection", &DoughvaleTrayController::m_HideOnSelection);
}

void DoughvaleTrayController::WhenDestroyed() {
    if (m_UIPanel) Tween::StopAll(&m_UIPanel->GetObject());
    KillContainerTweens();
    BakingTrayController::WhenDestroyed();
    m_HandHint = nullptr;
    m_HintedContainer = nullptr;
    m_LastTappedContainer = nullptr;
}

void DoughvaleTrayController::KillContainerTweens() {
    if (const Ref<ScrollItemController> scroller = GetScroller())
        for (const Ref<SceneObject>& container : scroller->ItemContainers)
            if (container) Tween::StopAll(container);
}

void DoughvaleTrayController::OpenTray() {
    if (m_CurrentState != eState::OPENED) MarkOpened();
    m_RequestPosition = 0;
    if (CountListItems() > 0 && m_SelectItemOnTrayOpen) HighlightFirstItem();
    InitialTrayMovement();
}

void DoughvaleTrayController::MarkOpened() {
    StopGenericPulsing();
    if (m_UIPanel && m_UIPanel->IsHidden()) m_UIPanel->Show(true, true, false);
    m_CurrentState = eState::OPENED;
    UnblockTouch();
}

void DoughvaleTrayController::HighlightFirstItem() {
    if (!m_TrayDataController) return;
    if (const Ref<ScrollData> list = m_TrayDataController->GetCurrentScrollData();
        list && !list->ComponentList.empty() && list->ComponentList.front())
        m_TrayDataController->HighlightItem(list->ComponentList.front()->GetItemID());
}

void DoughvaleTrayController::BounceItems() {
    const Ref<ScrollItemController> scroller = GetScroller();
    if (!scroller) return;
    for (const Ref<SceneObject>& container : scroller->ItemContainers) {
        if (!container) continue;
        Tween::FinishAll(container);
        Tween::PunchPosition(container, {0, 25, 0}, 0.3f, 5, 1);
    }
}

void DoughvaleTrayController::InitialTrayMovement() {
    const Ref<ScrollItemController> scroller = GetScroller();
    if (!scroller || CountListItems() == 0) return;
    scroller->InitContainers(0, false);
    if (!scroller->IsScrollable()) return;
    scroller->SnapToItem(GetInitialIndex());
    scroller->ScrollTo(SCROLL_SPEED, m_RequestPosition, true, false);
}

int DoughvaleTrayController::GetInitialIndex() {
    const Ref<ScrollItemController> scroller = GetScroller();
    const int count = CountListItems();
    if (!scroller || count == 0 || scroller->GetContainerCount() == 0) return 0;
    const float itemLength = scroller->GetTotalColliderSpace() / static_cast<float>(scroller->GetContainerCount());
    const auto steps = itemLength > 0 ? static_cast<int>(std::nearbyint(SCROLL_DISTANCE / itemLength)) : 0;
    // The list is a loop, so a start before the first item is counted from the end; a list shorter than the glide
    // has no such start (the result stays negative, which no snap accepts) and opens at rest on its first item.
    // Wrapping round more than once started such a list just before its first item and ran it the long way round,
    // its first items off screen for a second and a half after the tray opened, so that a child's first tap landed
    // on nothing.
    const int index = m_RequestPosition - steps;
    return index < 0 ? index + count : index;
}

void DoughvaleTrayController::OnTrayOpened() {
    BakingTrayController::OnTrayOpened();
    // Opening leaves the tabs alone, so they come out once the tray is out; else they would never show.
    if (m_TrayButtonGroup) m_TrayButtonGroup->Show();
    PlaceHandHint();
    if (m_HandHint) m_HandHint->StartAnimation();
    const Ref<ScrollItemController> scroller = GetScroller();
    if (!scroller || scroller->IsScrollable()) return;
    // A shake still running is taken to its end first, so that the new one starts from the place at rest.
    if (m_UIPanel) {
        Tween::FinishAll(&m_UIPanel->GetObject());
        Tween::PunchPosition(&m_UIPanel->GetObject(), {0, 10, 0}, 0.3f, 5, 1);
    }
    BounceItems();
}

void DoughvaleTrayController::CloseTray() {
    BakingTrayController::CloseTray();
    StopHandHint();
}

void DoughvaleTrayController::EachFrame() {
    BakingTrayController::EachFrame();
    if (!m_HandHint || m_CurrentState != eState::OPENED) return;
    // The hand waits for the list to come to rest, so that it shows a tap and not a slide.
    const Ref<ScrollItemController> scroller = GetScroller();
    if (scroller && scroller->IsScrolling() && m_HandHint->IsArmed() && !m_HandHint->IsAnimating())
        m_HandHint->StartAnimation();
    PlaceHandHint();
}

void DoughvaleTrayController::PlaceHandHint() {
    // A hand that glides sets its own way; one that taps taps the picture of the item nearest the middle of what
    // shows, in front of the tray, and stays on it while it shows, also when the list still glides.
    const Ref<ScrollItemController> scroller = GetScroller();
    if (!m_HandHint || m_HandHint.As<DoughvaleDragHint>() || !scroller || !m_TrayDataController) return;
    if (!m_HandHint->IsAnimating() || !m_HintedContainer) {
        const float middle = scroller->GetObject().GetPosition().x;
        m_HintedContainer = nullptr;
        for (const Ref<SceneObject>& object : scroller->ItemContainers) {
            const Ref<ItemContainer> container = object ? object->GetComponent<ItemContainer>() : nullptr;
            if (!container || !m_TrayDataController->IsScrollDataVisible(container->GetScrollDataItem())) continue;
            if (!m_HintedContainer ||
                std::abs(object->GetPosition().x - middle) < std::abs(m_HintedContainer->GetPosition().x - middle))
                m_HintedContainer = object;
        }
    }
    if (!m_HintedContainer) return;
    // On the item's picture, which may stand well above its slot, as a stick does: a child taps what it sees. A little
    // above its middle, so that a hand reaching up to a tray at the foot of the screen shows more of itself there.
    Vector3 item = GetPicturePoint(*m_HintedContainer);
    if (const Ref<Renderer> picture = m_HintedContainer->GetComponentInChildren<Renderer>())
        item.y += picture->GetBounds().Size.y * HAND_RISE_ON_PICTURE;
    m_HandHint->GetObject().SetPosition({item.x, item.y, Hint::HINT_Z_DEPTH});
}

void DoughvaleTrayController::StopHandHint() {
    if (m_HandHint) m_HandHint->StopAnimation();
}

void DoughvaleTrayController::OnItemTouchBegin(Ref<ItemContainer> container) {
    BakingTrayController::OnItemTouchBegin(container);
    StopHandHint();
}

void DoughvaleTrayController::OnScrollTouchBegin(Ref<ScrollTouchController> touchController) {
    BakingTrayController::OnScrollTouchBegin(touchController);
    StopHandHint();
}

void DoughvaleTrayController::OnItemTouchTap(Ref<ItemContainer> container) {
    BakingTrayController::OnItemTouchTap(container);
    GlowContainer(container);
    if (m_ScrollToOnSelect)
        if (const auto scroller = GetScroller()) scroller->ScrollTo(SCROLL_SPEED, container->ItemID, true, false);
    if (m_HideOnSelection) BlockTouch();
    // A tap that only stopped the list leaves the tray open: the hand comes back to show what to do.
    if (m_HandHint && m_CurrentState == eState::OPENED) m_HandHint->StartAnimation();
}

void DoughvaleTrayController::GlowContainer(const Ref<ItemContainer>& container) {
    // A container shows its item's picture, which it has taken away from under the item.
    const auto itemOf = [](const Ref<ItemContainer>& each) -> Ref<ScrollDataItem> {
        if (!each) return nullptr;
        if (const Ref<ScrollDataItem> shown = each->GetScrollDataItem()) return shown;
        return each->Item ? each->Item->GetComponentInParent<ScrollDataItem>() : nullptr;
    };
    if (const auto last = itemOf(m_LastTappedContainer)) last->HighlightItem(false);
    if (const auto chosen = itemOf(container)) chosen->HighlightItem(true);
    m_LastTappedContainer = container;
}

void DoughvaleTrayController::GlowItem(const std::string& itemId) {
    const Ref<ScrollItemController> scroller = GetScroller();
    if (!scroller || itemId.empty()) return;
    for (int index = 0; index < scroller->GetContainerCount(); ++index)
        if (const Ref<ItemContainer> container = scroller->GetItemContainer(index);
            container && container->ItemID == itemId) {
            if (container != m_LastTappedContainer) GlowContainer(container);
            return;
        }
}

void DoughvaleScrollDataItem::Describe(Fields<DoughvaleScrollDataItem>& fields) {
    fields.Optional("normalScaling", &DoughvaleScrollDataItem::m_NormalScaling);
    fields.Optional("highlightScaling", &DoughvaleScrollDataItem::m_HighlightScaling);
    fields.Optional("spriteOutline", &DoughvaleScrollDataItem::m_SpriteOutline);
    fields.Optional("renderer", &DoughvaleScrollDataItem::m_Renderer);
    fields.Optional("cover", &DoughvaleScrollDataItem::m_Cover);
}

void DoughvaleScrollDataItem::HighlightItem(bool enable) {
    ItemIsHighlighted = enable;
    if (ToBeDisplayed) {
        if (enable && m_SpriteOutline) m_SpriteOutline->CreateOutline();
        const float scale = enable ? m_HighlightScaling : m_NormalScaling;
        ToBeDisplayed->SetLocalScale(Vector3(scale));
        if (const Ref<SceneObject> highlight = GetHighlightItem()) {
            highlight->SetLocalScale(Vector3(1 / scale));
            highlight->SetActive(enable);
        }
    }
    if (m_Cover && m_SpriteOutline) m_Cover->SetActive(!enable);
}

void DoughvaleScrollDataItem::Cloned(Ref<SpriteOutline> outline, Ref<Renderer> renderer, Ref<SceneObject> cover) {
    m_SpriteOutline = outline;
    m_Renderer = renderer;
    m_Cover = cover;
}

void DoughvaleDragSprite::Describe(Fields<DoughvaleDragSprite>& fields) {
    fields.Optional("shadowSprite", &DoughvaleDragSprite::m_ShadowSprite);
}

}
