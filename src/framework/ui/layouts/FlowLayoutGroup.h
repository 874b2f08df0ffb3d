#pragma once

#include "engine/ui/LayoutGroup.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI {

/// Lays its children out in rows, like words in a paragraph: a child that does not fit on the row starts the next.
class FlowLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<FlowLayoutGroup>& fields);

    bool IsCenterAligned() const;
    bool IsRightAligned() const;
    bool IsMiddleAligned() const;
    bool IsLowerAligned() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    /// Places the rows along the axis, or only measures them; answers the height that they take.
    float SetLayout(eAxis axis, bool layoutInput);
    float GetMaxMinChildWidth() const;
    float CalculateRowVerticalOffset(float groupHeight, float yOffset, float rowHeight) const;
    void LayoutRow(float rowWidth, float rowHeight, float maxWidth, float xOffset, float yOffset, eAxis axis);

private:
    Vector2 _spacing{0};
    bool _expandHorizontalSpacing = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
    std::vector<Ref<RectTransform>> _rowList;
    float _layoutHeight = 0;
};

}
