/*
 * Keeps the list of enabled colliders and puts the checks common to all shapes around each shape's
 * own Measure and FindEntry. Enabling appends to the list and disabling erases from it.
 */
#include "engine/physics/Collider.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(Collider, Component);

namespace {

std::vector<Ref<Collider>> s_EnabledColliders;

}

const std::vector<Ref<Collider>>& Collider::GetAllEnabled() { return s_EnabledColliders; }

Bounds Collider::GetBounds() const { return IsSolid() ? Measure() : Bounds{GetObject().GetPosition()}; }

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    // With a direction of length one, the entry that FindEntry returns is a distance in world
    // units, comparable with maxDistance.
    const Ray unitRay{ray.Origin, Math::Normalized(ray.Direction)};
    if (!IsSolid() || unitRay.Direction == Vector3(0)) return std::nullopt;
    const std::optional<float> distance = FindEntry(unitRay);
    if (!distance || *distance < 0 || *distance > maxDistance) return std::nullopt;
    return RaycastHit{this, unitRay.GetPoint(*distance), *distance};
}

void Collider::WhenEnabled() { s_EnabledColliders.emplace_back(this); }

void Collider::WhenDisabled() { std::erase(s_EnabledColliders, this); }

}
