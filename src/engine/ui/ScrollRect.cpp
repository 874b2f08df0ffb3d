/*
 * Scrolls a content rectangle inside a viewport by moving its anchored position, from drags, the
 * wheel, a normalized position or leftover speed. A drag records where pointer and content
 * started, and each move places the content relative to that start. AfterFrame does the rest once
 * the frame's input is in: it springs or coasts the content when no drag is on, measures its speed
 * while one is, and reports a changed position. Limits come from GetOverflow, which gives the
 * shift that would bring the content back to the view's edges.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/reflection/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace Engine {

namespace {

/// How far content pulled this much past the edge moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears the view's size without passing it, and keeps the sign of the pull. In a
    // view of 100, a pull of 100 moves about 35 and a pull of 200 about 52.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1 : 1);
}

/// Moves towards the target as a critically damped spring that settles in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta) {
    // Keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * delta;
    // Approximates exp(-x) and stays between 0 and 1 for any positive x, so a long frame cannot
    // make the spring blow up. A delta of 0 leaves value and velocity as they were.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * delta;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}

REGISTER_TYPE(ScrollRect, UiBehaviour);

void ScrollRect::Describe(Fields<ScrollRect>& fields) {
    fields.Optional("content", &ScrollRect::m_Content);
    fields.Optional("viewport", &ScrollRect::m_Viewport);
    fields.Optional("horizontal", &ScrollRect::m_Horizontal);
    fields.Optional("vertical", &ScrollRect::m_Vertical);
    fields.Optional("movementType", &ScrollRect::m_MovementType);
    fields.Optional("elasticity", &ScrollRect::m_Elasticity);
    fields.Optional("inertia", &ScrollRect::m_Inertia);
    fields.Optional("decelerationRate", &ScrollRect::m_DecelerationRate);
    fields.Optional("scrollSensitivity", &ScrollRect::m_ScrollSensitivity);
}

Ref<RectTransform> ScrollRect::GetViewport() const { return m_Viewport ? m_Viewport : GetRectTransform(); }

Rect ScrollRect::GetViewBounds() const { return GetViewport()->GetRect(); }

Rect ScrollRect::GetContentBounds() const {
    if (!m_Content) return {};
    const SceneObject& view = GetViewport()->GetObject();
    // Starts inside out, so the first corner replaces both limits.
    Vector2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : m_Content->GetWorldCorners()) {
        const Vector2 point = view.InverseTransformPoint(corner);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Content smaller than the view counts as filling it, from its pivot.
    const Rect viewBounds = GetViewBounds();
    // Content 60 tall with pivot 1 in a view of 100 has an excess of 40, all of it added below, so
    // it stays at the top.
    const Vector2 excess = glm::max(Vector2(0), viewBounds.GetSize() - (high - low));
    low -= excess * m_Content->GetPivot();
    high += excess * (Vector2(1) - m_Content->GetPivot());
    return Rect::FromMinMax(low, high);
}

// Returns the correction to add after moving the content by `delta`; zero means no gap at an edge.
// With a view from 0 to 100 and content from 0 to 300, a move of 20 leaves a gap on the left and
// gives -20. The bounds are at least as large as the view, so an axis has a gap on one side at
// most.
Vector2 ScrollRect::GetOverflow(Vector2 delta) const {
    Vector2 offset{0};
    if (m_MovementType == eMovementType::UNRESTRICTED || !m_Content) return offset;
    const Rect content = GetContentBounds(), view = GetViewBounds();
    const Vector2 low = content.GetMin() + delta, high = content.GetMax() + delta;
    if (m_Horizontal) {
        if (low.x > view.GetMin().x)
            offset.x = view.GetMin().x - low.x;
        else if (high.x < view.GetMax().x)
            offset.x = view.GetMax().x - high.x;
    }
    if (m_Vertical) {
        if (high.y < view.GetMax().y)
            offset.y = view.GetMax().y - high.y;
        else if (low.y > view.GetMin().y)
            offset.y = view.GetMin().y - low.y;
    }
    return offset;
}

// A locked axis keeps its present value. Unchanged positions are dropped because setting one
// refreshes the content and everything below it.
void ScrollRect::MoveContent(Vector2 position) {
    if (!m_Content) return;
    const Vector2 current = m_Content->GetAnchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position != current) m_Content->SetAnchoredPosition(position);
}

// Gives nothing without a canvas or when the canvas finds no world point; the drag handlers then
// leave the content alone.
std::optional<Vector2> ScrollRect::ToViewport(Vector2 screenPoint) const {
    const Ref<UiCanvas> canvas = GetCanvas();
    const std::optional<Vector3> world = canvas ? canvas->ScreenToWorld(screenPoint) : std::nullopt;
    if (!world) return std::nullopt;
    return Vector2(GetViewport()->GetObject().InverseTransformPoint(*world));
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    const Rect content = GetContentBounds(), view = GetViewBounds();
    Vector2 position{0};
    for (int i = 0; i < 2; ++i) {
        // The length that does not fit in the view is what the position is a fraction of. With a
        // view from 0 to 100 and content from -50 to 250, 200 is hidden and the position is 50 /
        // 200 = 0.25.
        const float hidden = content.GetSize()[i] - view.GetSize()[i];
        // With nothing to scroll a division would be by about zero, so the answer is one end or
        // the other.
        if (hidden <= 0.001f)
            position[i] = view.GetMin()[i] > content.GetMin()[i] + 0.001f ? 1 : 0;
        else
            position[i] = (view.GetMin()[i] - content.GetMin()[i]) / hidden;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!m_Content) return;
    const Rect content = GetContentBounds(), view = GetViewBounds();
    Vector2 anchored = m_Content->GetAnchoredPosition();
    for (int i = 0; i < 2; ++i) {
        const float hidden = content.GetSize()[i] - view.GetSize()[i];
        // Reverses GetNormalizedPosition: with 200 hidden, 0.5 wants the content's low edge 100
        // below the view's. Values outside 0 to 1 are not clamped here.
        const float wantedMin = view.GetMin()[i] - position[i] * hidden;
        anchored[i] += wantedMin - content.GetMin()[i];
    }
    // Shifts too small to see are skipped and keep the current speed; a real jump stops any
    // coasting.
    if (glm::distance(anchored, m_Content->GetAnchoredPosition()) > 0.01f) {
        m_Content->SetAnchoredPosition(anchored);
        m_Velocity = Vector2(0);
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition({position, GetVerticalNormalizedPosition()});
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({GetHorizontalNormalizedPosition(), position});
}

// A press catches content that is still coasting, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_Velocity = Vector2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    // From where the finger came down, so that the content keeps under it.
    const std::optional<Vector2> start = ToViewport(event.PressPosition);
    // On an early return the dragging flag stays unset, so the moves that follow are ignored.
    if (!IsActiveAndEnabled() || !m_Content || !start) return;
    m_PointerStart = *start;
    m_ContentStart = m_PreviousPosition = m_Content->GetAnchoredPosition();
    m_IsDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const std::optional<Vector2> at = ToViewport(event.Position);
    if (!m_IsDragging || !m_Content || !at) return;
    // Measured from the start of the drag, not from the last move, so rounding and rubber banding
    // do not add up.
    Vector2 position = m_ContentStart + (*at - m_PointerStart);
    // GetOverflow works from where the content is now, so it is given the step from there.
    const Vector2 offset = GetOverflow(position - m_Content->GetAnchoredPosition());
    // Puts the content at the edge first; elastic movement then gives back part of the pull.
    // Pulled 100 past the edge of a view of 100, the offset is -100 and the content ends about 35
    // past it.
    position += offset;
    if (m_MovementType == eMovementType::ELASTIC) {
        const Vector2 view = GetViewBounds().GetSize();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_IsDragging = false; }

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !m_Content) return;
    // A positive vertical turn moves the content down, hence the sign.
    Vector2 turn{event.Delta.x, -event.Delta.y};
    // When one axis scrolls, the stronger turn drives it, so a plain vertical wheel also moves a
    // horizontal list.
    if (m_Vertical && !m_Horizontal) turn = {0, std::abs(turn.x) > std::abs(turn.y) ? turn.x : turn.y};
    if (m_Horizontal && !m_Vertical) turn = {std::abs(turn.y) > std::abs(turn.x) ? turn.y : turn.x, 0};
    Vector2 position = m_Content->GetAnchoredPosition() + turn * m_ScrollSensitivity;
    // Elastic content may overshoot here and is pulled back by AfterFrame.
    if (m_MovementType == eMovementType::CLAMPED) position += GetOverflow(position - m_Content->GetAnchoredPosition());
    MoveContent(position);
}

void ScrollRect::AfterFrame() {
    if (!m_Content) return;
    const float delta = Time::UnscaledDelta();
    const Vector2 offset = GetOverflow(Vector2(0));
    // Content at rest within its limits needs no work, and a drag sets the position itself.
    if (!m_IsDragging && (offset != Vector2(0) || m_Velocity != Vector2(0))) {
        Vector2 position = m_Content->GetAnchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (m_MovementType == eMovementType::ELASTIC && offset[i] != 0) {
                // The spring works on a copy of the speed, and speeds below 1 are then dropped to
                // zero.
                float speed = m_Velocity[i];
                position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, m_Elasticity, delta);
                m_Velocity[i] = std::abs(speed) < 1 ? 0 : speed;
            } else if (m_Inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to 100.
                m_Velocity[i] *= std::pow(m_DecelerationRate, delta);
                if (std::abs(m_Velocity[i]) < 1) m_Velocity[i] = 0;
                position[i] += m_Velocity[i] * delta;
            } else {
                m_Velocity[i] = 0;
            }
        }
        // Coasting may have carried the content past an edge in this step.
        if (m_MovementType == eMovementType::CLAMPED)
            position += GetOverflow(position - m_Content->GetAnchoredPosition());
        MoveContent(position);
    }
    // Tracks the drag's speed so that the content coasts on release. Blending evens out jerky
    // moves: a frame of 0.02 seconds gives the new speed a weight of 0.2, and from 0.1 seconds on
    // it replaces the old one.
    if (m_IsDragging && m_Inertia && delta > 0) {
        const Vector2 moved = (m_Content->GetAnchoredPosition() - m_PreviousPosition) / delta;
        m_Velocity = glm::mix(m_Velocity, moved, std::min(delta * 10, 1.0f));
    }
    // Has to follow the speed measurement, which needs last frame's position.
    m_PreviousPosition = m_Content->GetAnchoredPosition();
    const Vector2 normalized = GetNormalizedPosition();
    if (normalized != m_LastReported) {
        // Stored before the call, so a handler that moves the content is compared with this value
        // next frame.
        m_LastReported = normalized;
        ValueChanged(normalized);
    }
}

}
