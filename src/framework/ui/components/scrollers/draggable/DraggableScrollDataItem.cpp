/*
 * Registers the item type whose isDraggable field decides whether its container may leave the
 * strip.
 */
#include "framework/ui/components/scrollers/draggable/DraggableScrollDataItem.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(DraggableScrollDataItem, ScrollDataItem);

void DraggableScrollDataItem::Describe(Fields<DraggableScrollDataItem>& fields) {
    fields.Optional("isDraggable", &DraggableScrollDataItem::IsDraggable);
}

}
