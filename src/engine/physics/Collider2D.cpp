/*
 * Answers point and bounds queries for outlines that derived classes give in their object's space.
 * Each query has GetWorldOutline build the corners anew, and an empty outline stands for a
 * collider that is off or has no points. Overlap and nearest point both go through FindClosest,
 * where an enclosed point is its own nearest.
 */
#include "engine/physics/Collider2D.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(Collider2D, Component);

namespace {

// An open line encloses nothing, so a point this near to it counts as on it.
constexpr float EDGE_THICKNESS = 0.001f;

std::vector<Ref<Collider2D>> s_EnabledColliders2D;

// Each edge crossed to the right of the point flips the answer. In a square from 0 to 2, the point
// (1, 1) has only the edge at x = 2 to its right: one flip, inside. The outline must not be empty.
bool Encloses(const std::vector<Vector2>& outline, Vector2 point) {
    bool isInside = false;
    Vector2 from = outline.back();
    for (const Vector2& to : outline) {
        // Level edges fail this test, so the division below it never meets a zero height, and a
        // corner shared by two edges is not counted twice.
        if ((from.y > point.y) != (to.y > point.y) &&
            point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y))
            isInside = !isInside;
        from = to;
    }
    return isInside;
}

Vector2 ClosestOnSegment(Vector2 from, Vector2 to, Vector2 point) {
    const float lengthSquared = glm::dot(to - from, to - from);
    // Two equal corners in a row make an edge of no length, which would divide by zero.
    return lengthSquared > 0 ? Math::Lerp(from, to, glm::dot(point - from, to - from) / lengthSquared) : from;
}

}

void Collider2D::Describe(Fields<Collider2D>& fields) { fields.Optional("offset", &Collider2D::m_Offset); }

const std::vector<Ref<Collider2D>>& Collider2D::GetAllEnabled() { return s_EnabledColliders2D; }

Bounds Collider2D::GetBounds() const {
    const std::vector<Vector2> outline = GetWorldOutline();
    const Vector3 position = GetObject().GetPosition();
    Bounds bounds{outline.empty() ? position : Vector3(outline[0], position.z)};
    for (const Vector2& corner : outline)
        bounds.Encapsulate(Vector3(corner, position.z));
    return bounds;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    const std::vector<Vector2> outline = GetWorldOutline();
    return !outline.empty() && glm::distance(FindClosest(outline, point), point) <= EDGE_THICKNESS;
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    const std::vector<Vector2> outline = GetWorldOutline();
    return outline.empty() ? point : FindClosest(outline, point);
}

void Collider2D::WhenEnabled() { s_EnabledColliders2D.emplace_back(this); }

void Collider2D::WhenDisabled() { std::erase(s_EnabledColliders2D, this); }

std::vector<Vector2> Collider2D::GetWorldOutline() const {
    if (!IsEnabled() || !GetObject().IsActiveInHierarchy()) return {};
    std::vector<Vector2> outline = GetOutline();
    for (Vector2& corner : outline)
        corner = GetObject().TransformPoint(Vector3(corner + m_Offset, 0));
    return outline;
}

Vector2 Collider2D::FindClosest(const std::vector<Vector2>& outline, Vector2 point) const {
    if (IsClosed() && Encloses(outline, point)) return point;
    Vector2 closest = outline.front();
    // An open line starts with an edge from its first point to itself, so nothing joins its ends.
    Vector2 from = IsClosed() ? outline.back() : outline.front();
    for (const Vector2& to : outline) {
        const Vector2 candidate = ClosestOnSegment(std::exchange(from, to), to, point);
        if (glm::distance(candidate, point) < glm::distance(closest, point)) closest = candidate;
    }
    return closest;
}

}
