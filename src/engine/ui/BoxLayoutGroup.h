#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

/// Lines its children up along one axis, `spacing` apart. Where it controls their size, a child gets its preferred
/// size, more when there is room for flexible ones, and less, down to its minimum, when there is not.
class BoxLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<BoxLayoutGroup>& fields);

    float GetSpacing() const { return m_Spacing; }
    void SetSpacing(float spacing);
    bool IsControllingChildWidth() const { return m_ChildControlWidth; }
    void SetControllingChildWidth(bool isControlling);
    bool IsControllingChildHeight() const { return m_ChildControlHeight; }
    void SetControllingChildHeight(bool isControlling);
    /// Counts every child as flexible along that axis.
    bool IsForcingExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetForcingExpandWidth(bool isForcing);
    bool IsForcingExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetForcingExpandHeight(bool isForcing);
    /// Places the children from the last to the first.
    bool IsReversed() const { return m_ReverseArrangement; }
    void SetReversed(bool isReversed);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    virtual eAxis GetMainAxis() const = 0;

private:
    void CalculateAlongAxis(eAxis axis);
    void SetChildrenAlongAxis(eAxis axis);
    void GetChildSizes(const RectTransform& child, eAxis axis, bool controls, bool forcesExpand, float& min,
                       float& preferred, float& flexible) const;

    float m_Spacing = 0;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ReverseArrangement = false;
};

/// Children side by side, from the left.
class HorizontalLayoutGroup : public BoxLayoutGroup {
public:
    static void Describe(Fields<HorizontalLayoutGroup>& fields);

protected:
    eAxis GetMainAxis() const override { return eAxis::HORIZONTAL; }
};

/// Children one below the other, from the top.
class VerticalLayoutGroup : public BoxLayoutGroup {
public:
    static void Describe(Fields<VerticalLayoutGroup>& fields);

protected:
    eAxis GetMainAxis() const override { return eAxis::VERTICAL; }
};

}
