/*
 * Registers the tray's icing item and binds its three colours to their data names, each of them
 * optional over a white default.
 */
#include "game/steps/revealing/IcingScrollDataItem.h"

namespace Kelto::Baking {

REGISTER_TYPE(IcingScrollDataItem, UI::Scrollers::DraggableScrollDataItem);

void IcingScrollDataItem::Describe(Fields<IcingScrollDataItem>& fields) {
    fields.Optional("highlightColor", &IcingScrollDataItem::m_HighlightColor);
    fields.Optional("inlineColor", &IcingScrollDataItem::m_InlineColor);
    fields.Optional("outlineColor", &IcingScrollDataItem::m_OutlineColor);
}

}
