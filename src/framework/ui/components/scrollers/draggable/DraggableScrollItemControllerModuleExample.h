/*
 * Declares an item manager whose hooks turn touch and button events into short messages. Most
 * hooks only pass a label on to ShowItem or ShowButton.
 */
#pragma once

#include "framework/ui/components/scrollers/ItemManager.h"

namespace Engine {
class TextMesh;
}

namespace Kelto::UI::Scrollers {

/// A sample item manager: it shows what a scroller reports on two texts, or else logs it.
class DraggableScrollItemControllerModuleExample : public ItemManager {
public:
    static void Describe(Fields<DraggableScrollItemControllerModuleExample>& fields);

    // May stay null, in which case item and scroll messages go to the log.
    Ref<TextMesh> SelectedItemId;
    Ref<TextMesh> SelectedButtonId;

protected:
    void OnItemTouchBegin(Ref<ItemContainer> container) override;
    // The item and button hooks dereference their argument without a check, so it must not be
    // null.
    void OnItemTouchTap(Ref<ItemContainer> container) override { ShowItem("Tap End", "OnItemTouchTap", *container); }
    void OnItemTouchDrop(Ref<ItemContainer> container) override { ShowItem("Drop", "OnItemTouchDrop", *container); }
    void OnScrollTouchMove(Ref<ScrollTouchController> touchController) override;
    void OnButtonDown(Ref<UIButton> button) override { ShowButton("Down", *button); }
    void OnButtonUp(Ref<UIButton> button) override { ShowButton("Up", *button); }
    void OnButtonFire(Ref<UIButton> button) override { ShowButton("Tap", *button); }

private:
    void ShowItem(std::string_view label, std::string_view hook, const ItemContainer& container);
    void ShowButton(std::string_view action, const UIButton& button);

    // True from the first scroll move until the next item press.
    bool _isScrolling = false;
};

}
