/*
 * Shows what items and buttons report on two texts, and writes to the log where a text is not set.
 * Item events pass through ShowItem and button events through ShowButton. Scroll moves are
 * reported on the item text, once after each press.
 */
#include "framework/ui/components/scrollers/draggable/DraggableScrollItemControllerModuleExample.h"

#include "engine/text/TextMesh.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(DraggableScrollItemControllerModuleExample, ItemManager);

void DraggableScrollItemControllerModuleExample::Describe(Fields<DraggableScrollItemControllerModuleExample>& fields) {
    fields.Optional("selectedItemId", &DraggableScrollItemControllerModuleExample::SelectedItemId);
    fields.Optional("selectedButtonId", &DraggableScrollItemControllerModuleExample::SelectedButtonId);
}

// Clearing the flag lets the next scroll report a cancelled tap again.
void DraggableScrollItemControllerModuleExample::OnItemTouchBegin(Ref<ItemContainer> container) {
    _isScrolling = false;
    ShowItem("Tap Begin", "OnItemTouchBegin", *container);
}

void DraggableScrollItemControllerModuleExample::OnScrollTouchMove(Ref<ScrollTouchController>) {
    // The exchange sets the flag and returns its old value: the first move after a press finds
    // false and goes on, and later ones stop here.
    if (std::exchange(_isScrolling, true)) return;
    if (SelectedItemId)
        SelectedItemId->SetText("Tap Cancelled.");
    else
        Log::Info("****** DraggableScrollItemControllerModuleExample, OnScrollTouchMove.");
}

// The text shows the label and the log shows the hook: a drop of item 7 reads "Drop: 7" on the
// text.
void DraggableScrollItemControllerModuleExample::ShowItem(std::string_view label, std::string_view hook,
                                                          const ItemContainer& container) {
    if (SelectedItemId)
        SelectedItemId->SetText(fmt::format("{}: {}", label, container.ItemID));
    else
        Log::Info("****** DraggableScrollItemControllerModuleExample, {}: {}", hook, container.ItemID);
}

void DraggableScrollItemControllerModuleExample::ShowButton(std::string_view action, const UIButton& button) {
    // A button named Play with the ID 3 reads "Button Down: Play(3)" when pressed.
    const std::string text = fmt::format("{}({})", button.GetObject().GetName(), button.UIButtonID);
    if (SelectedButtonId)
        SelectedButtonId->SetText(fmt::format("Button {}: {}", action, text));
    else
        Log::Info("****** ScrollItemControllerModuleExample, OnButton{}: {}", action == "Tap" ? "Tap" : action, text);
}

}
