/*
 * Declares the hooks, which do nothing here except those that follow the held button, so a
 * subclass overrides just what it needs. OnNotify reaches them through the private dispatchers,
 * one for each kind of payload.
 */
#pragma once

#include "framework/ui/components/scrollers/ItemContainer.h"

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::UI::Scrollers {

class ScrollData;
class ScrollTouchController;
enum class ScrollItemNotifyState;

/// Base of whatever reacts to a scroller: turns the notifications of those in its subjects list into hooks.
class ItemManager : public SubjectObserver {
public:
    static void Describe(Fields<ItemManager>& fields);

    /// For subclasses; this class does not read it.
    Ref<ScrollData> GetScrollData() const { return _scrollData; }
    void SetScrollData(Ref<ScrollData> scrollData) { _scrollData = scrollData; }

    void OnNotify(Ref<ISubject> aSubject, const std::any& aArgs) override;

protected:
    // An override that leaves out this body gives OnScrollTouchMove nothing to cancel.
    virtual void OnButtonDown(Ref<UIButton> button) { _heldButton = button; }
    // Forgets the held button whichever button is passed.
    virtual void OnButtonUp(Ref<UIButton>) { _heldButton = nullptr; }
    virtual void OnButtonFire(Ref<UIButton>) {}
    virtual void OnItemTouchBegin(Ref<ItemContainer>) {}
    virtual void OnItemTouchTap(Ref<ItemContainer>) {}
    virtual void OnItemTouchDrop(Ref<ItemContainer>) {}
    virtual void OnItemTouchDrag(Ref<ItemContainer>) {}
    virtual void OnItemTouchCancel(Ref<ItemContainer>) {}
    virtual void OnScrollTouchBegin(Ref<ScrollTouchController>) {}
    /// Cancels the button that is held down.
    virtual void OnScrollTouchMove(Ref<ScrollTouchController> touchController);
    virtual void OnScrollTouchEnd(Ref<ScrollTouchController>) {}
    // Runs when a touch ends without a scroll and no tap or drag was the latest container report.
    virtual void OnScrollTouchCancel(Ref<ScrollTouchController>) {}
    virtual void OnScrollSelectItem(Ref<ScrollDataItem>) {}
    virtual void OnItemSnap(Ref<ScrollDataItem>) {}
    virtual void OnScrollStarted(Ref<ScrollDataItem>) {}
    virtual void OnScrollFinished() {}

private:
    void DispatchScrollTouch(Ref<ScrollTouchController> touch);
    void DispatchContainer(Ref<ItemContainer> container);
    void DispatchButton(Ref<UIButton> button);
    void DispatchScrollState(BaseItemController& scroller, ScrollItemNotifyState state);

    Ref<ScrollData> _scrollData;
    // Set from button down until button up, cancel or the first scrolling move.
    Ref<UIButton> _heldButton;
    // Outlives a single notification: containers write it, and the start of a strip touch puts it
    // back to TouchFail.
    ItemContainerTouchSubStates _lastSubState = ItemContainerTouchSubStates::TouchFail;
};

}
