/*
 * Breaks children into rows by preferred width and places them according to the group's alignment.
 * SetLayout does the breaking for both measuring and placing, collects the current row in _rowList
 * and hands it to LayoutRow when it is full. The vertical measuring pass has to come before
 * placing, because it stores _layoutHeight, which middle alignment needs. It also reads the
 * rectangle's current width, so the height it finds holds only for that width.
 */
#include "framework/ui/layouts/FlowLayoutGroup.h"

namespace Kelto::UI {

REGISTER_TYPE(FlowLayoutGroup, LayoutGroup);

void FlowLayoutGroup::Describe(Fields<FlowLayoutGroup>& fields) {
    fields.Optional("spacing", &FlowLayoutGroup::_spacing);
    fields.Optional("expandHorizontalSpacing", &FlowLayoutGroup::_expandHorizontalSpacing);
    fields.Optional("childForceExpandWidth", &FlowLayoutGroup::_childForceExpandWidth);
    fields.Optional("childForceExpandHeight", &FlowLayoutGroup::_childForceExpandHeight);
}

bool FlowLayoutGroup::IsCenterAligned() const {
    return m_ChildAlignment == TextAnchor::UpperCenter || m_ChildAlignment == TextAnchor::MiddleCenter ||
           m_ChildAlignment == TextAnchor::LowerCenter;
}

bool FlowLayoutGroup::IsRightAligned() const {
    return m_ChildAlignment == TextAnchor::UpperRight || m_ChildAlignment == TextAnchor::MiddleRight ||
           m_ChildAlignment == TextAnchor::LowerRight;
}

bool FlowLayoutGroup::IsMiddleAligned() const {
    return m_ChildAlignment == TextAnchor::MiddleLeft || m_ChildAlignment == TextAnchor::MiddleCenter ||
           m_ChildAlignment == TextAnchor::MiddleRight;
}

bool FlowLayoutGroup::IsLowerAligned() const {
    return m_ChildAlignment == TextAnchor::LowerLeft || m_ChildAlignment == TextAnchor::LowerCenter ||
           m_ChildAlignment == TextAnchor::LowerRight;
}

// The widest minimum counts, not the sum, so the group may narrow to one child a row: minimums of
// 40, 70 and 55 with 20 of padding give 90.
void FlowLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    SetTotals(eAxis::HORIZONTAL, GetMaxMinChildWidth() + m_Padding.GetHorizontal(), -1, -1);
}

void FlowLayoutGroup::CalculateLayoutInputVertical() { _layoutHeight = SetLayout(eAxis::VERTICAL, true); }

void FlowLayoutGroup::SetLayoutHorizontal() { SetLayout(eAxis::HORIZONTAL, false); }

void FlowLayoutGroup::SetLayoutVertical() { SetLayout(eAxis::VERTICAL, false); }

float FlowLayoutGroup::GetMaxMinChildWidth() const {
    float widest = 0;
    for (const Ref<RectTransform>& child : m_Children)
        widest = std::max(widest, LayoutUtility::GetMinSize(*child, eAxis::HORIZONTAL));
    return widest;
}

// For lower alignment yOffset is measured from the bottom: in a group 200 high, an offset of 10
// and a row of 30 give 160 from the top. For middle alignment the whole block is centred: with a
// layout height of 120 the same offset gives 100 - 60 + 10 = 50.
float FlowLayoutGroup::CalculateRowVerticalOffset(float groupHeight, float yOffset, float rowHeight) const {
    if (IsLowerAligned()) return groupHeight - yOffset - rowHeight;
    if (IsMiddleAligned()) return groupHeight * 0.5f - _layoutHeight * 0.5f + yOffset;
    return yOffset;
}

float FlowLayoutGroup::SetLayout(eAxis axis, bool layoutInput) {
    const Vector2 size = GetRectTransform()->GetSize();
    const float groupHeight = size.y;
    const float workingWidth = size.x - m_Padding.GetHorizontal();
    const bool isLower = IsLowerAligned();
    float yOffset = isLower ? m_Padding.Bottom : m_Padding.Top;
    float rowWidth = 0, rowHeight = 0;
    const int count = static_cast<int>(m_Children.size());
    for (int step = 0; step < count; ++step) {
        // Lower alignment fills rows from the last child backwards, so the bottom row is built
        // first and a partly filled row ends up on top.
        const int index = isLower ? count - 1 - step : step;
        const RectTransform& child = *m_Children[index];
        // Capping the width means that the first child of a row fits, so a break never closes an
        // empty row.
        const float childWidth = std::min(LayoutUtility::GetPreferredSize(child, eAxis::HORIZONTAL), workingWidth);
        const float childHeight = LayoutUtility::GetPreferredSize(child, eAxis::VERTICAL);
        // The row's width already includes the gap after its last child, which is taken off again
        // on a break. With a width of 100, a spacing of 10 and children of 40, two children bring
        // it to 100, the third breaks, and the row closes at 90.
        if (rowWidth + childWidth > workingWidth) {
            rowWidth -= _spacing.x;
            if (!layoutInput)
                LayoutRow(rowWidth, rowHeight, workingWidth, m_Padding.Left,
                          CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight), axis);
            _rowList.clear();
            yOffset += rowHeight + _spacing.y;
            rowWidth = rowHeight = 0;
        }
        _rowList.push_back(m_Children[index]);
        rowHeight = std::max(rowHeight, childHeight);
        rowWidth += childWidth;
        if (step < count - 1) rowWidth += _spacing.x;
    }
    // The last row has no following child to close it, so it is placed after the loop.
    if (!layoutInput) {
        const float spare = _rowList.size() > 1 ? _spacing.x : 0;
        LayoutRow(rowWidth - _spacing.x, rowHeight, workingWidth - spare, m_Padding.Left,
                  CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight), axis);
    }
    _rowList.clear();
    // The padding at the far side completes the height: two rows of 30 with a spacing of 5 and 10
    // of padding at each end give 85.
    const float total = yOffset + rowHeight + (isLower ? m_Padding.Top : m_Padding.Bottom);
    if (layoutInput && axis == eAxis::VERTICAL) SetTotals(eAxis::VERTICAL, total, total, -1);
    return total;
}

void FlowLayoutGroup::LayoutRow(float rowWidth, float rowHeight, float maxWidth, float xOffset, float yOffset,
                                eAxis axis) {
    const int count = static_cast<int>(_rowList.size());
    if (count == 0) return;
    float x = xOffset;
    float extraWidth = 0, extraSpacing = 0;
    // Widening the children uses up the spare width, so alignment and extra spacing do not apply.
    // With 100 available and a row of 90, two children get 5 more each.
    if (_childForceExpandWidth) {
        extraWidth = (maxWidth - rowWidth) / static_cast<float>(count);
    } else {
        if (IsCenterAligned())
            x += (maxWidth - rowWidth) * 0.5f;
        else if (IsRightAligned())
            x += maxWidth - rowWidth;
        // Spreading the gaps also fills the row, so the alignment shift is taken back and the row
        // starts at the left. With 100 available and a centred row of 70, three children get 15
        // more per gap, and the shift of 15 is undone by 15 * 0.5 * 2. A single child has no gap
        // and keeps its alignment.
        if (_expandHorizontalSpacing && count > 1) {
            extraSpacing = (maxWidth - rowWidth) / static_cast<float>(count - 1);
            if (IsCenterAligned())
                x -= extraSpacing * 0.5f * static_cast<float>(count - 1);
            else if (IsRightAligned())
                x -= extraSpacing * static_cast<float>(count - 1);
        }
    }
    const bool isLower = IsLowerAligned();
    for (int step = 0; step < count; ++step) {
        // For lower alignment the row was collected back to front, so reading it in reverse
        // restores the children's order from left to right.
        const int index = isLower ? count - 1 - step : step;
        RectTransform& child = *_rowList[index];
        const float width = std::min(LayoutUtility::GetPreferredSize(child, eAxis::HORIZONTAL) + extraWidth, maxWidth);
        const float height =
            _childForceExpandHeight ? rowHeight : LayoutUtility::GetPreferredSize(child, eAxis::VERTICAL);
        // Places a child that is lower than its row: with a row of 30 at 50 and a child of 20,
        // lower alignment gives 60, middle 55 and upper 50.
        float childY = yOffset;
        if (isLower)
            childY = yOffset + (rowHeight - height);
        else if (IsMiddleAligned())
            childY = yOffset + (rowHeight - height) * 0.5f;
        if (_expandHorizontalSpacing && step > 0) x += extraSpacing;
        if (axis == eAxis::HORIZONTAL)
            SetChildAlongAxis(child, eAxis::HORIZONTAL, x, width);
        else
            SetChildAlongAxis(child, eAxis::VERTICAL, childY, height);
        if (step < count - 1) x += width + _spacing.x;
    }
}

}
