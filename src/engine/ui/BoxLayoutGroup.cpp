/*
 * Computes the minimum, preferred and flexible size of a row or column of children, then places
 * them in the space the group was given. Each axis takes two steps: CalculateAlongAxis totals what
 * the children ask for, and SetChildrenAlongAxis reads the totals back to share out the real size,
 * so the first must run before the second. Both get a child's figures from GetChildSizes, and both
 * treat the main axis, where sizes add up, apart from the cross axis, where children overlap in
 * extent.
 */
#include "engine/ui/BoxLayoutGroup.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(BoxLayoutGroup, LayoutGroup);
REGISTER_TYPE(HorizontalLayoutGroup, BoxLayoutGroup);
REGISTER_TYPE(VerticalLayoutGroup, BoxLayoutGroup);

void BoxLayoutGroup::Describe(Fields<BoxLayoutGroup>& fields) {
    fields.Optional("spacing", &BoxLayoutGroup::m_Spacing);
    fields.Optional("childControlWidth", &BoxLayoutGroup::m_ChildControlWidth);
    fields.Optional("childControlHeight", &BoxLayoutGroup::m_ChildControlHeight);
    fields.Optional("childForceExpandWidth", &BoxLayoutGroup::m_ChildForceExpandWidth);
    fields.Optional("childForceExpandHeight", &BoxLayoutGroup::m_ChildForceExpandHeight);
    fields.Optional("reverseArrangement", &BoxLayoutGroup::m_ReverseArrangement);
}

// Adds no fields; the main axis is all that sets it apart from its base.
void HorizontalLayoutGroup::Describe(Fields<HorizontalLayoutGroup>&) {}

void VerticalLayoutGroup::Describe(Fields<VerticalLayoutGroup>&) {}

void BoxLayoutGroup::SetSpacing(float spacing) {
    m_Spacing = spacing;
    MarkDirty();
}

void BoxLayoutGroup::SetControllingChildWidth(bool isControlling) {
    m_ChildControlWidth = isControlling;
    MarkDirty();
}

void BoxLayoutGroup::SetControllingChildHeight(bool isControlling) {
    m_ChildControlHeight = isControlling;
    MarkDirty();
}

void BoxLayoutGroup::SetForcingExpandWidth(bool isForcing) {
    m_ChildForceExpandWidth = isForcing;
    MarkDirty();
}

void BoxLayoutGroup::SetForcingExpandHeight(bool isForcing) {
    m_ChildForceExpandHeight = isForcing;
    MarkDirty();
}

void BoxLayoutGroup::SetReversed(bool isReversed) {
    m_ReverseArrangement = isReversed;
    MarkDirty();
}

void BoxLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(eAxis::HORIZONTAL);
}

void BoxLayoutGroup::CalculateLayoutInputVertical() { CalculateAlongAxis(eAxis::VERTICAL); }

void BoxLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(eAxis::HORIZONTAL); }

void BoxLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(eAxis::VERTICAL); }

void BoxLayoutGroup::GetChildSizes(const RectTransform& child, eAxis axis, bool controls, bool forcesExpand, float& min,
                                   float& preferred, float& flexible) const {
    if (controls) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled counts with the size it has, so it can neither
        // shrink nor grow.
        min = preferred = child.GetSize()[static_cast<int>(axis)];
        flexible = 0;
    }
    // Raises flexible to at least 1, so the child shares in a surplus; one that asks for 3 keeps
    // 3.
    if (forcesExpand) flexible = std::max(flexible, 1.0f);
}

void BoxLayoutGroup::CalculateAlongAxis(eAxis axis) {
    const bool isHorizontal = axis == eAxis::HORIZONTAL;
    const float padding = isHorizontal ? m_Padding.GetHorizontal() : m_Padding.GetVertical();
    const bool controls = isHorizontal ? m_ChildControlWidth : m_ChildControlHeight;
    const bool forces = isHorizontal ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const bool isAcross = axis != GetMainAxis();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    for (const Ref<RectTransform>& child : m_Children) {
        if (!child) continue;
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controls, forces, min, preferred, flexible);
        if (isAcross) {
            // The largest child decides: with padding 10, children of 30 and 50 give 60.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps. Children of 30 and
    // 50 with spacing 5 and padding 10 come to 100, then 95.
    if (!isAcross && !m_Children.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void BoxLayoutGroup::SetChildrenAlongAxis(eAxis axis) {
    const int i = static_cast<int>(axis);
    const bool isHorizontal = axis == eAxis::HORIZONTAL;
    const float size = GetRectTransform()->GetSize()[i];
    const float padding = isHorizontal ? m_Padding.GetHorizontal() : m_Padding.GetVertical();
    const bool controls = isHorizontal ? m_ChildControlWidth : m_ChildControlHeight;
    const bool forces = isHorizontal ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    std::vector<Ref<RectTransform>> children = m_Children;
    if (m_ReverseArrangement) std::ranges::reverse(children);

    // An uncontrolled child keeps its size and is aligned in its space: 40 wide in 100 at
    // alignment 0.5, it starts 30 further on.
    const auto place = [&](RectTransform& child, float position, float space) {
        if (controls) {
            SetChildAlongAxis(child, axis, position, space);
        } else {
            SetChildAlongAxis(child, axis, position + (space - child.GetSize()[i]) * alignment);
        }
    };

    if (axis != GetMainAxis()) {
        const float inner = size - padding;
        for (const Ref<RectTransform>& child : children) {
            if (!child) continue;
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, controls, forces, min, preferred, flexible);
            // A flexible child fills the inner size, another stops at its preferred size, and
            // neither goes below its minimum, even if it then sticks out. The max keeps the upper
            // bound from falling below the lower, which std::clamp requires.
            const float space = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            place(*child, GetStartOffset(axis, space), space);
        }
        return;
    }

    const float totalMin = isHorizontal ? GetMinWidth() : GetMinHeight();
    const float totalPreferred = isHorizontal ? GetPreferredWidth() : GetPreferredHeight();
    const float totalFlexible = isHorizontal ? GetFlexibleWidth() : GetFlexibleHeight();
    float position = isHorizontal ? m_Padding.Left : m_Padding.Top;
    float perFlexible = 0;
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        // With no flexible child the surplus stays empty and the children move as one block;
        // otherwise it is split by flexible size. A surplus of 100 over flexible sizes 1 and 3
        // gives 25 and 75.
        if (totalFlexible == 0)
            position = GetStartOffset(axis, totalPreferred - padding);
        else
            perFlexible = surplus / totalFlexible;
    }
    // Zero gives the children their minimum, one their preferred size. With totals of 100 and 200
    // and a size of 150 it is 0.5, so a child asking for 20 to 60 gets 40. Equal totals take the
    // other branch, as they would divide by zero.
    const float towardsPreferred =
        totalMin != totalPreferred ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0;
    for (const Ref<RectTransform>& child : children) {
        if (!child) continue;
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controls, forces, min, preferred, flexible);
        const float space = min + (preferred - min) * towardsPreferred + flexible * perFlexible;
        place(*child, position, space);
        position += space + m_Spacing;
    }
}

}
