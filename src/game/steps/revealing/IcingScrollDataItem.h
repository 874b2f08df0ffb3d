/*
 * Declares the three-colour interface that the icing screen looks for on a tray item, and a
 * draggable item that implements it. The screen casts to the interface rather than to a concrete
 * class, so other kinds of scroll item can supply icing colours too.
 */
#pragma once

#include "framework/ui/components/scrollers/draggable/DraggableScrollDataItem.h"

namespace Kelto::Baking {

/// A tray item that gives an icing's three colours.
class IIcingDataItem {
public:
    virtual ~IIcingDataItem() = default;

    virtual Color GetInlineColor() const = 0;
    virtual Color GetOutlineColor() const = 0;
    virtual Color GetHighlightColor() const = 0;
};

/// An icing colour of a tray.
class IcingScrollDataItem : public UI::Scrollers::DraggableScrollDataItem, public IIcingDataItem {
public:
    static void Describe(Fields<IcingScrollDataItem>& fields);

    Color GetInlineColor() const override { return m_InlineColor; }
    Color GetOutlineColor() const override { return m_OutlineColor; }
    Color GetHighlightColor() const override { return m_HighlightColor; }

protected:
    Color m_HighlightColor = Color::White();
    Color m_InlineColor = Color::White();
    Color m_OutlineColor = Color::White();
};

}
