/*
 * Stores layout wishes set by hand and asks for a layout rebuild when one changes. The setters
 * share one macro body and end in MarkDirty, as do enabling and disabling, because either adds or
 * withdraws the wishes. The rebuild is queued in LayoutRebuilder and not run on the spot.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

REGISTER_TYPE(LayoutElement, UiBehaviour);

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Optional("ignoreLayout", &LayoutElement::m_IgnoreLayout);
    fields.Optional("minWidth", &LayoutElement::m_MinWidth);
    fields.Optional("minHeight", &LayoutElement::m_MinHeight);
    fields.Optional("preferredWidth", &LayoutElement::m_PreferredWidth);
    fields.Optional("preferredHeight", &LayoutElement::m_PreferredHeight);
    fields.Optional("flexibleWidth", &LayoutElement::m_FlexibleWidth);
    fields.Optional("flexibleHeight", &LayoutElement::m_FlexibleHeight);
    fields.Optional("layoutPriority", &LayoutElement::m_LayoutPriority);
}

// Defines one setter for each field. An equal value returns early, so setting the same size
// repeatedly queues nothing.
#define LAYOUT_SETTER(Name, Type, member)                                                                              \
    void LayoutElement::Set##Name(Type value) {                                                                        \
        if ((member) == value) return;                                                                                 \
        (member) = value;                                                                                              \
        MarkDirty();                                                                                                   \
    }

LAYOUT_SETTER(IgnoringLayout, bool, m_IgnoreLayout)
LAYOUT_SETTER(MinWidth, float, m_MinWidth)
LAYOUT_SETTER(MinHeight, float, m_MinHeight)
LAYOUT_SETTER(PreferredWidth, float, m_PreferredWidth)
LAYOUT_SETTER(PreferredHeight, float, m_PreferredHeight)
LAYOUT_SETTER(FlexibleWidth, float, m_FlexibleWidth)
LAYOUT_SETTER(FlexibleHeight, float, m_FlexibleHeight)
LAYOUT_SETTER(LayoutPriority, int, m_LayoutPriority)

#undef LAYOUT_SETTER

void LayoutElement::WhenEnabled() { MarkDirty(); }

void LayoutElement::WhenDisabled() { MarkDirty(); }

// The second test matters for a component that is disabled on an active object: its wishes no
// longer count, so the layout must still be rebuilt. On an inactive object there is nothing to lay
// out.
void LayoutElement::MarkDirty() {
    if (IsActiveAndEnabled() || GetObject().IsActiveInHierarchy()) LayoutRebuilder::MarkForRebuild(*GetRectTransform());
}

}
