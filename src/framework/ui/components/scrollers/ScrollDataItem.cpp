/*
 * Describes one item of a scroller's list, switches its highlight, and gives the order by object
 * name that ScrollData sorts by.
 */
#include "framework/ui/components/scrollers/ScrollDataItem.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(ScrollDataItem, Component);

void ScrollDataItem::Describe(Fields<ScrollDataItem>& fields) {
    fields.Optional("toBeDisplayed", &ScrollDataItem::ToBeDisplayed);
    fields.Optional("itemCollider", &ScrollDataItem::ItemCollider);
    fields.Optional("sfxTouchBegin", &ScrollDataItem::SfxTouchBegin);
    fields.Optional("sfxTouchEnded", &ScrollDataItem::SfxTouchEnded);
    fields.Optional("sfxTap", &ScrollDataItem::SfxTap);
    fields.Optional("alignment", &ScrollDataItem::Alignment);
    fields.Optional("alignmentPadding", &ScrollDataItem::AlignmentPadding);
    fields.Optional("itemID", &ScrollDataItem::_itemID);
    fields.Optional("highlightItem", &ScrollDataItem::_highlightItem);
    fields.Optional("itemTappedFeedbackEnabled", &ScrollDataItem::ItemTappedFeedbackEnabled);
    fields.Optional("feedbackPositionOffset", &ScrollDataItem::FeedbackPositionOffset);
    fields.Optional("feedbackScaleOffset", &ScrollDataItem::FeedbackScaleOffset);
    fields.Optional("itemIsHighlighted", &ScrollDataItem::ItemIsHighlighted);
    fields.Optional("showInTray", &ScrollDataItem::ShowInTray);
}

void ScrollDataItem::HighlightItem(bool enable) {
    // The flag is kept even when there is no highlight object to switch.
    ItemIsHighlighted = enable;
    if (_highlightItem) _highlightItem->SetActive(enable);
}

int ScrollDataItem::CompareTo(Ref<Component> other) const {
    // Null and components of another type compare as equal, so a 0 does not prove that the names
    // match.
    if (!other) return 0;
    const Ref<ScrollDataItem> item = other.As<ScrollDataItem>();
    if (!item) {
        Log::Warning("CompareTo: Object is not an ScrollDataItem");
        return 0;
    }
    // Compares character by character, not by number: "Item10" comes before "Item2", because '1'
    // is less than '2'. Names need leading zeros to sort by number.
    const int order = GetObject().GetName().compare(item->GetObject().GetName());
    // The string comparison may return any positive or negative number, which is cut down to 1 or
    // -1 here.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}
