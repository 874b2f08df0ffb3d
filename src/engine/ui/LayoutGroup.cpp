/*
 * Gives layout groups their shared groundwork: collecting children, storing size totals, working
 * out the aligned start and placing a child along one axis. The horizontal input pass refreshes
 * m_Children, and the later passes rely on that list. Changes to settings, size or children mark
 * the group for a rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

REGISTER_TYPE(LayoutGroup, UiBehaviour);

void RectOffset::Describe(Fields<RectOffset>& fields) {
    fields.Optional("left", &RectOffset::Left);
    fields.Optional("right", &RectOffset::Right);
    fields.Optional("top", &RectOffset::Top);
    fields.Optional("bottom", &RectOffset::Bottom);
}

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Optional("padding", &LayoutGroup::m_Padding);
    fields.Optional("childAlignment", &LayoutGroup::m_ChildAlignment);
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    m_Padding = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_ChildAlignment = alignment;
    MarkDirty();
}

// Runs before the other passes, so the list it builds holds for the vertical one as well. A
// derived group that overrides this must still call it, or it works with old children.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_Children.clear();
    for (const Ref<SceneObject>& child : GetObject().GetChildren()) {
        if (!child->IsActiveInHierarchy()) continue;
        const Ref<RectTransform> rect = child->GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IsIgnored(*rect)) m_Children.push_back(rect);
    }
}

void LayoutGroup::SetTotals(eAxis axis, float min, float preferred, float flexible) {
    const int i = static_cast<int>(axis);
    m_Min[i] = min;
    m_Preferred[i] = preferred;
    m_Flexible[i] = flexible;
}

// Reads the anchor as a cell in rows of three: the remainder is the column, the quotient the row.
// Value 5 gives 1 across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(eAxis axis) const {
    const int anchor = static_cast<int>(m_ChildAlignment);
    return (axis == eAxis::HORIZONTAL ? anchor % 3 : anchor / 3) * 0.5f;
}

// With 100 available, 10 of padding on each side and 40 for the children, 40 is spare; centred,
// the children start at 10 + 20 = 30. If they need more than there is, the spare room is negative
// and a centred or end alignment starts them earlier.
float LayoutGroup::GetStartOffset(eAxis axis, float requiredSpace) const {
    const bool isHorizontal = axis == eAxis::HORIZONTAL;
    const float required = requiredSpace + (isHorizontal ? m_Padding.GetHorizontal() : m_Padding.GetVertical());
    const float available = GetRectTransform()->GetSize()[static_cast<int>(axis)];
    return (isHorizontal ? m_Padding.Left : m_Padding.Top) + (available - required) * GetAlignmentOnAxis(axis);
}

namespace {

/// Where a laid-out child is anchored along the axis: the left edge, or the top one.
float StartAnchor(int axis) { return axis == 0 ? 0.0f : 1.0f; }

/// Anchors the child at the start along the axis, that size along it.
void AnchorAtStart(RectTransform& child, int axis, float size) {
    Vector2 low = child.GetAnchorMin(), high = child.GetAnchorMax();
    // With both anchors at one point along the axis, the size delta set below is the child's size
    // there.
    low[axis] = high[axis] = StartAnchor(axis);
    child.SetAnchorMin(low);
    child.SetAnchorMax(high);
    Vector2 delta = child.GetSizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
}

}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, eAxis axis, float position, float size) const {
    AnchorAtStart(child, static_cast<int>(axis), size);
    SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, eAxis axis, float position) const {
    const int i = static_cast<int>(axis);
    // The current size is read before the anchors move and then set again, so anchoring anew does
    // not resize the child.
    if (child.GetAnchorMin()[i] != StartAnchor(i) || child.GetAnchorMax()[i] != StartAnchor(i))
        AnchorAtStart(child, i, child.GetSize()[i]);
    const float size = child.GetSize()[i];
    Vector2 place = child.GetAnchoredPosition();
    // Turns a distance from the edge into a pivot position. Vertical distances count downwards
    // while y points up, hence the minus signs: position 10, size 20 and pivot 0.5 give 20 across
    // or -20 down.
    place[i] = i == 0 ? position + size * child.GetPivot().x : -position - size * (1 - child.GetPivot().y);
    child.SetAnchoredPosition(place);
}

void LayoutGroup::MarkDirty() { LayoutRebuilder::MarkForRebuild(*GetRectTransform()); }

void LayoutGroup::WhenEnabled() { MarkDirty(); }

void LayoutGroup::WhenDisabled() { MarkDirty(); }

void LayoutGroup::WhenRectSizeChanged() { MarkDirty(); }

void LayoutGroup::WhenChildrenChanged() {
    if (IsActiveAndEnabled()) MarkDirty();
}

}
