#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class RectTransform;

/// `ELASTIC` lets the content be pulled past its edges and springs back; `CLAMPED` stops it at them.
enum class eMovementType { UNRESTRICTED, ELASTIC, CLAMPED };
ENUM_NAMES(eMovementType, UNRESTRICTED, ELASTIC, CLAMPED)

/// Moves a content rectangle, larger than its viewport, by dragging, with inertia. The viewport should cut with a
/// mask. Normalised positions run from 0 at the left or bottom to 1 at the right or top.
class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static void Describe(Fields<ScrollRect>& fields);

    Event<Vector2> ValueChanged;

    Ref<RectTransform> GetContent() const { return m_Content; }
    void SetContent(Ref<RectTransform> content) { m_Content = std::move(content); }
    /// Its own rectangle when not set.
    Ref<RectTransform> GetViewport() const;
    bool IsHorizontal() const { return m_Horizontal; }
    void SetHorizontal(bool isHorizontal) { m_Horizontal = isHorizontal; }
    bool IsVertical() const { return m_Vertical; }
    void SetVertical(bool isVertical) { m_Vertical = isVertical; }
    eMovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(eMovementType type) { m_MovementType = type; }
    Vector2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = Vector2(0); }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

protected:
    void AfterFrame() override;

private:
    /// The content's and the viewport's rectangles in the viewport's space.
    Rect GetContentBounds() const;
    Rect GetViewBounds() const;
    /// How far the content lies past the viewport's edges, to be undone.
    Vector2 GetOverflow(Vector2 delta) const;
    void MoveContent(Vector2 position);
    std::optional<Vector2> ToViewport(Vector2 screenPoint) const;

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    eMovementType m_MovementType = eMovementType::ELASTIC;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 20;

    Vector2 m_Velocity{0};
    bool m_IsDragging = false;
    Vector2 m_PointerStart{0};
    Vector2 m_ContentStart{0};
    Vector2 m_PreviousPosition{0};
    Vector2 m_LastReported{-1};
};

}
