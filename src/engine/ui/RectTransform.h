#pragma once

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

#include <array>

namespace Engine {

/// 0 is the width, 1 the height.
enum class eAxis { HORIZONTAL, VERTICAL };
ENUM_NAMES(eAxis, HORIZONTAL, VERTICAL)

/// The rectangle of a screen-space element, placed inside its parent's by anchors.
///
/// Anchors are fractions of the parent's rectangle; the size is the distance between the anchors plus `sizeDelta`;
/// `anchoredPosition` moves the pivot away from its place between the anchors. It owns its object's local x and y.
class RectTransform : public Component {
public:
    static void Describe(Fields<RectTransform>& fields);

    /// After every change of its size, also one that its parent's size caused.
    Event<> SizeChanged;

    /// That of the parent object, or nothing.
    Ref<RectTransform> GetParentRect() const;

    Vector2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 delta);

    /// The corners' distances from their anchors: bottom left, and top right.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    /// Changes `sizeDelta` so that the size along the axis comes out as asked, whatever the anchors.
    void SetSizeWithCurrentAnchors(eAxis axis, float size);

    /// In its own object's space: the pivot is at the origin.
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().GetSize(); }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Around the world corners, for an element that is not turned.
    Rect GetWorldRect() const;

    /// Works out the rectangle and the object's position again, here and below, and tells of changed sizes.
    void Refresh();
    /// For the canvas, whose size comes from the screen or a camera.
    void SetDrivenSize(std::optional<Vector2> size);

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenParentChanged() override;

private:
    Rect ComputeRect() const;
    void NotifySizeChanged();

    Vector2 m_AnchorMin{0.5f};
    Vector2 m_AnchorMax{0.5f};
    Vector2 m_Pivot{0.5f};
    Vector2 m_AnchoredPosition{0};
    Vector2 m_SizeDelta{100};
    std::optional<Vector2> m_DrivenSize;
    Vector2 m_LastSize{-1};
};

}
