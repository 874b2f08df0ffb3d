/*
 * Stores an object's pose relative to its parent and derives the world pose on demand. A local
 * setter marks the object and its subtree stale, and the next read of the matrix rebuilds it,
 * parents first. World setters convert into the parent's space and end in the local ones. Rotation
 * is gathered apart from the matrix, along with the signs of the scales, so that mirrored parents
 * still give a proper turn.
 */
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

bool IsCollapsed(float scale) { return std::abs(scale) < 1e-15f; }

/// Where the divisor is as good as zero, the fallback's value stands.
Vector3 DivideOr(Vector3 value, Vector3 divisor, Vector3 fallback) {
    for (int axis = 0; axis < 3; ++axis)
        if (!IsCollapsed(divisor[axis])) fallback[axis] = value[axis] / divisor[axis];
    return fallback;
}

/// In a mirror, turns go the other way.
Quaternion Mirrored(Quaternion q, Vector3 signs) {
    // Under signs (-1, 1, 1) x stays while y and z flip, so 30 degrees about z become -30. Doing
    // it twice gives q back, which lets SetRotation undo GetRotation.
    return {q.w, q.x * signs.y * signs.z, q.y * signs.x * signs.z, q.z * signs.x * signs.y};
}

}

void SceneObject::SetLocalPosition(Vector3 position) {
    m_LocalPosition = position;
    InvalidatePose();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    m_LocalRotation = glm::normalize(rotation);
    InvalidatePose();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    m_LocalScale = scale;
    InvalidatePose();
}

// The early return relies on GetWorldMatrix, which refreshes the parents before it clears an
// object's own flag, so a read leaves no fresh object below a stale one.
void SceneObject::InvalidatePose() {
    // A stale object's children are stale already.
    if (m_IsPoseStale) return;
    m_IsPoseStale = true;
    for (const auto& child : m_Children)
        child->InvalidatePose();
}

const Matrix4& SceneObject::GetWorldMatrix() const {
    if (m_IsPoseStale) {
        m_WorldMatrix = Math::Compose(m_LocalPosition, m_LocalRotation, m_LocalScale);
        if (m_Parent) m_WorldMatrix = m_Parent->GetWorldMatrix() * m_WorldMatrix;
        m_IsPoseStale = false;
        ++m_PoseVersion;
    }
    return m_WorldMatrix;
}

unsigned SceneObject::GetPoseVersion() const {
    GetWorldMatrix();
    return m_PoseVersion;
}

Vector3 SceneObject::GetPosition() const { return GetWorldMatrix()[3]; }

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Vector3 SceneObject::GetMirroring() const {
    const Vector3 own(Math::Sign(m_LocalScale.x), Math::Sign(m_LocalScale.y), Math::Sign(m_LocalScale.z));
    return m_Parent ? m_Parent->GetMirroring() * own : own;
}

Quaternion SceneObject::GetRotation() const {
    return m_Parent ? m_Parent->GetRotation() * Mirrored(m_LocalRotation, m_Parent->GetMirroring()) : m_LocalRotation;
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(m_Parent ? Mirrored(glm::conjugate(m_Parent->GetRotation()) * rotation, m_Parent->GetMirroring())
                              : rotation);
}

Vector3 SceneObject::GetWorldScale() const {
    const glm::mat3 unturned = glm::mat3_cast(glm::conjugate(GetRotation())) * glm::mat3(GetWorldMatrix());
    return {unturned[0][0], unturned[1][1], unturned[2][2]};
}

void SceneObject::SetWorldScale(Vector3 scale) {
    const Vector3 before = m_LocalScale;
    // With a local scale of 1, GetWorldScale shows what the parents contribute: to reach 6 under a
    // 2, the new local scale is 3. An axis that the parents flatten keeps its old value.
    SetLocalScale(Vector3(1));
    SetLocalScale(DivideOr(scale, GetWorldScale(), before));
}

void SceneObject::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion turn = Math::AngleAxis(angle, axis);
    SetPosition(point + turn * (GetPosition() - point));
    SetRotation(turn * GetRotation());
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    // Undoes position, turn and scale in that order, without a matrix inverse, which a zero scale
    // would not have: at position 10 with scale 2 and no turn, 14 becomes 2.
    return DivideOr(glm::conjugate(m_LocalRotation) * (inParent - m_LocalPosition), m_LocalScale, Vector3(0));
}

}
