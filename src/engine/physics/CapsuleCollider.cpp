/*
 * Treats a capsule as all points within a radius of a segment, so the nearest point, the bounds
 * and the ray entry each start from the world shape that GetShape works out afresh. A ray is tried
 * against the round side first, then against a ball at either end.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(CapsuleCollider, Collider);

namespace {

/// The first t at which origin + t * direction is `radius` away from zero.
std::optional<float> FindEntryToBall(Vector3 origin, Vector3 direction, float radius) {
    const float speedSquared = glm::dot(direction, direction);
    // A ray along the capsule's axis has nothing left once flattened, so the side gives no entry
    // and the end balls decide.
    if (speedSquared < 1e-12f) return std::nullopt;
    const float nearest = -glm::dot(origin, direction) / speedSquared;
    const Vector3 miss = origin + direction * nearest;
    // From (-5, 0, 0) along +x with radius 1, nearest is 5, miss is zero and the depth is 1, so
    // the entry is 5 - 1 = 4.
    const float depthSquared = radius * radius - glm::dot(miss, miss);
    if (depthSquared < 0) return std::nullopt;
    return nearest - std::sqrt(depthSquared / speedSquared);
}

}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Optional("center", &CapsuleCollider::m_Center);
    fields.Optional("radius", &CapsuleCollider::m_Radius);
    fields.Optional("height", &CapsuleCollider::m_Height);
    fields.Optional("direction", &CapsuleCollider::m_Direction);
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 point) const {
    const Shape shape = GetShape();
    const float along = Math::Clamp(glm::dot(point - shape.Center, shape.Axis), -shape.HalfLength, shape.HalfLength);
    return Math::MoveTowards(shape.Center + shape.Axis * along, point, shape.Radius);
}

Bounds CapsuleCollider::Measure() const {
    const Shape shape = GetShape();
    return {shape.Center, (glm::abs(shape.Axis) * shape.HalfLength + shape.Radius) * 2.0f};
}

std::optional<float> CapsuleCollider::FindEntry(const Ray& ray) const {
    const Shape shape = GetShape();
    const Vector3 origin = ray.Origin - shape.Center;
    const auto across = [&](Vector3 vector) { return vector - shape.Axis * glm::dot(vector, shape.Axis); };

    // Without their parts along the axis, the endless cylinder becomes a ball test, and t still
    // measures along the whole ray.
    std::optional<float> entry = FindEntryToBall(across(origin), across(ray.Direction), shape.Radius);
    if (entry && std::abs(glm::dot(origin + ray.Direction * *entry, shape.Axis)) <= shape.HalfLength) return entry;
    // An entry beyond the ends lies on no surface, and left in place it could win the minimum
    // below.
    entry.reset();
    for (const float end : {-shape.HalfLength, shape.HalfLength})
        if (const auto found = FindEntryToBall(origin - shape.Axis * end, ray.Direction, shape.Radius))
            entry = std::min(*found, entry.value_or(UNLIMITED));
    return entry;
}

CapsuleCollider::Shape CapsuleCollider::GetShape() const {
    const int axis = static_cast<int>(m_Direction);
    const Vector3 scale = glm::abs(GetObject().GetWorldScale());
    // The larger of the two cross scales counts, so the capsule stays round under uneven scaling.
    const float radius = m_Radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    Vector3 direction(0);
    direction[axis] = 1;
    // Height 3 and radius 0.5 at scale 1 leave a half length of 1; height 1 leaves 0, a ball.
    return {GetObject().TransformPoint(m_Center), GetObject().TransformDirection(direction),
            std::max(0.0f, m_Height * scale[axis] / 2 - radius), radius};
}

}
