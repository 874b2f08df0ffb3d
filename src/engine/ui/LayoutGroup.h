#pragma once

#include "engine/text/TextSettings.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace Engine {

/// Distances from the edges of a rectangle, inwards.
struct RectOffset {
    static void Describe(Fields<RectOffset>& fields);

    float Left = 0, Right = 0, Top = 0, Bottom = 0;

    float GetHorizontal() const { return Left + Right; }
    float GetVertical() const { return Top + Bottom; }
};

/// The base of the groups that size and place their children. Children that are inactive, or whose layout element
/// ignores layout, are left out. A group is itself a layout element: it asks for the room its children need.
class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    const RectOffset& GetPadding() const { return m_Padding; }
    void SetPadding(const RectOffset& padding);
    /// Where the children sit when they take less room than the group has.
    TextAnchor GetChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float GetMinWidth() const override { return m_Min.x; }
    float GetPreferredWidth() const override { return m_Preferred.x; }
    float GetFlexibleWidth() const override { return m_Flexible.x; }
    float GetMinHeight() const override { return m_Min.y; }
    float GetPreferredHeight() const override { return m_Preferred.y; }
    float GetFlexibleHeight() const override { return m_Flexible.y; }

    /// The children it lays out, as of the last horizontal pass.
    const std::vector<Ref<RectTransform>>& GetChildren() const { return m_Children; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenRectSizeChanged() override;
    void WhenChildrenChanged() override;

    void SetTotals(eAxis axis, float min, float preferred, float flexible);
    /// The share of the spare room that goes before the children along the axis: 0, 0.5 or 1.
    float GetAlignmentOnAxis(eAxis axis) const;
    /// Where a child of this size starts along the axis, so that the alignment holds.
    float GetStartOffset(eAxis axis, float requiredSpace) const;
    /// Gives a child this position from the group's top or left edge and this size along the axis, by anchoring it
    /// to that corner.
    void SetChildAlongAxis(RectTransform& child, eAxis axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform& child, eAxis axis, float position) const;
    void MarkDirty();

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> m_Children;

private:
    Vector2 m_Min{0}, m_Preferred{0}, m_Flexible{0};
};

}
