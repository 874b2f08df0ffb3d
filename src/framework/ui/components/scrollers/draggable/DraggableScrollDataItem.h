#pragma once

#include "framework/ui/components/scrollers/ScrollDataItem.h"

namespace Kelto::UI::Scrollers {

/// An item that can be pulled out of its strip.
class DraggableScrollDataItem : public ScrollDataItem {
public:
    static void Describe(Fields<DraggableScrollDataItem>& fields);

    bool IsDraggable = true;
};

}
