/*
 * Turns what a scroller reports into calls of the hooks. OnNotify sorts each notification by the
 * type of its payload and hands it to one dispatcher, which reads the state of the sender and
 * picks the hook. The touch on the strip and the touch on a container come as separate
 * notifications, so the latest container sub state is kept in between, to tell a tap or a drag
 * from a touch that came to nothing.
 */
#include "framework/ui/components/scrollers/ItemManager.h"

#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(ItemManager, SubjectObserver);

void ItemManager::Describe(Fields<ItemManager>& fields) { fields.Optional("scrollData", &ItemManager::_scrollData); }

void ItemManager::OnNotify(Ref<ISubject> aSubject, const std::any& aArgs) {
    const Ref<BaseItemController> scroller = aSubject.As<BaseItemController>();
    // The sender has to be a scroller, whatever the payload; anything else is dropped without a
    // hook.
    if (!scroller || !aArgs.has_value()) return;
    if (const auto touch = ValueAs<Ref<ScrollTouchController>>(aArgs))
        DispatchScrollTouch(*touch);
    else if (const auto container = ValueAs<Ref<ItemContainer>>(aArgs))
        DispatchContainer(*container);
    else if (const auto button = ValueAs<Ref<UIButton>>(aArgs))
        DispatchButton(*button);
    else if (const auto state = ValueAs<ScrollItemNotifyState>(aArgs))
        DispatchScrollState(*scroller, *state);
}

void ItemManager::OnScrollTouchMove(Ref<ScrollTouchController>) {
    // The field is emptied before the call, so a notification that CancelButton sets off finds no
    // button held.
    if (const Ref<UIButton> held = std::exchange(_heldButton, nullptr)) held->CancelButton();
}

void ItemManager::DispatchScrollTouch(Ref<ScrollTouchController> touch) {
    if (!touch) return;
    const bool isScroll = touch->TouchSubState == ScrollTouchSubStates::TouchScroll;
    switch (touch->TouchState) {
    case ScrollTouchStates::TouchStart:
        // Forgets the tap or drag of the touch before, which would otherwise keep this one from
        // ending as a cancel.
        _lastSubState = ItemContainerTouchSubStates::TouchFail;
        OnScrollTouchBegin(touch);
        break;
    case ScrollTouchStates::TouchMove:
        if (isScroll) OnScrollTouchMove(touch);
        break;
    case ScrollTouchStates::TouchEnd:
        // Without a scroll, the end is a cancel only while the latest container sub state is
        // TouchFail: after a tap neither hook runs, since OnItemTouchTap covers it.
        if (isScroll)
            OnScrollTouchEnd(touch);
        else if (_lastSubState == ItemContainerTouchSubStates::TouchFail)
            OnScrollTouchCancel(touch);
        break;
    case ScrollTouchStates::TouchFail: break;
    }
}

void ItemManager::DispatchContainer(Ref<ItemContainer> container) {
    if (!container) return;
    // Stored before any hook runs and for every touch state, as the end of the strip touch reads
    // it later.
    _lastSubState = container->TouchSubState;
    const ItemContainerTouchSubStates sub = container->TouchSubState;
    switch (container->TouchState) {
    case ItemContainerTouchStates::TouchStart: OnItemTouchBegin(container); break;
    case ItemContainerTouchStates::TouchMove:
        if (sub == ItemContainerTouchSubStates::TouchDrag) OnItemTouchDrag(container);
        break;
    case ItemContainerTouchStates::TouchEnd:
        if (sub == ItemContainerTouchSubStates::TouchTap)
            OnItemTouchTap(container);
        else if (sub == ItemContainerTouchSubStates::TouchDrag)
            OnItemTouchDrop(container);
        else
            OnItemTouchCancel(container);
        break;
    case ItemContainerTouchStates::TouchFail: break;
    }
}

void ItemManager::DispatchButton(Ref<UIButton> button) {
    if (!button) return;
    switch (button->GetButtonComponentState()) {
    case ButtonComponentState::ButtonDown: OnButtonDown(button); break;
    // Release and cancel share a hook, so the held button is forgotten either way.
    case ButtonComponentState::ButtonUp:
    case ButtonComponentState::ButtonCancel: OnButtonUp(button); break;
    case ButtonComponentState::ButtonFire: OnButtonFire(button); break;
    case ButtonComponentState::ButtonIdle: break;
    }
}

void ItemManager::DispatchScrollState(BaseItemController& scroller, ScrollItemNotifyState state) {
    auto* items = dynamic_cast<ScrollItemController*>(&scroller);
    // Asked for only in the states that pass an item, as the lookup may initialize the scroller. A
    // scroller that is no ScrollItemController yields null, so the hooks must accept that.
    const auto selected = [items] { return items ? items->GetSelectedComponent() : nullptr; };
    switch (state) {
    case ScrollItemNotifyState::ItemSelected: OnScrollSelectItem(selected()); break;
    case ScrollItemNotifyState::ItemSnapped: OnItemSnap(selected()); break;
    case ScrollItemNotifyState::ScrollStarted: OnScrollStarted(selected()); break;
    case ScrollItemNotifyState::ScrollFinished: OnScrollFinished(); break;
    }
}

}
