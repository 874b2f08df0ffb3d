/*
 * Answers nearest-point, bounds and ray queries for a box that turns and scales with its object.
 * Rays use a cached pose, which GetPose rebuilds once the object's pose version, the centre or the
 * size has changed; the other two work from the object's transform each time.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(BoxCollider, Collider);

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Optional("center", &BoxCollider::m_Center);
    fields.Optional("size", &BoxCollider::m_Size);
}

Vector3 BoxCollider::ClosestPoint(Vector3 point) const {
    const Vector3 center = GetObject().TransformPoint(m_Center);
    // The offset is turned but not unscaled, so it is clamped against extents in world units: with
    // extents of 1, an offset of (3, 0.5, 0) becomes (1, 0.5, 0).
    const Vector3 offset = GetObject().InverseTransformDirection(point - center);
    return center + GetObject().TransformDirection(glm::clamp(offset, -GetWorldExtents(), GetWorldExtents()));
}

Bounds BoxCollider::Measure() const {
    return Bounds{m_Center, glm::abs(m_Size)}.Transformed(GetObject().GetWorldMatrix());
}

// The reference points into the cache, so the next rebuild overwrites what it shows.
const BoxCollider::Pose& BoxCollider::GetPose() const {
    const unsigned version = GetObject().GetPoseVersion();
    if (!m_Pose || m_Pose->Version != version || m_Pose->LocalCenter != m_Center || m_Pose->LocalSize != m_Size)
        m_Pose = Pose{version,
                      m_Center,
                      m_Size,
                      GetObject().TransformPoint(m_Center),
                      glm::conjugate(GetObject().GetRotation()),
                      GetWorldExtents()};
    return *m_Pose;
}

std::optional<float> BoxCollider::FindEntry(const Ray& ray) const {
    // The box is scaled rather than the ray unscaled, so that a scale of zero needs no care.
    const Pose& pose = GetPose();
    const Vector3 origin = pose.Unturn * (ray.Origin - pose.Center);
    const Vector3 direction = pose.Unturn * ray.Direction;
    const Vector3 extents = pose.Extents;
    float entry = -UNLIMITED;
    float exit = UNLIMITED;
    for (int axis = 0; axis < 3; ++axis) {
        // Along this axis the ray runs level with the faces and the division would blow up; it
        // misses unless it starts between them.
        if (std::abs(direction[axis]) < 1e-7f) {
            if (std::abs(origin[axis]) > extents[axis]) return std::nullopt;
            continue;
        }
        const float toLow = (-extents[axis] - origin[axis]) / direction[axis];
        const float toHigh = (extents[axis] - origin[axis]) / direction[axis];
        entry = std::max(entry, std::min(toLow, toHigh));
        exit = std::min(exit, std::max(toLow, toHigh));
    }
    // The ray is inside once it has passed the last entry and before the first exit. From x = -5
    // along +x with extents of 1, that is 4 to 6. A start inside gives a negative entry, which
    // Raycast turns down.
    return entry <= exit ? std::optional(entry) : std::nullopt;
}

Vector3 BoxCollider::GetWorldExtents() const { return glm::abs(m_Size * GetObject().GetWorldScale()) / 2.0f; }

}
