#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

#include <limits>
#include <optional>

namespace Engine {

class Collider;

struct RaycastHit {
    Ref<Collider> Target;
    Vector3 Point{0};
    float Distance = 0;
};

/// A solid shape, as geometry only. It follows its object's pose at once, so there is nothing to synchronise.
class Collider : public Component {
public:
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    /// The enabled colliders of active objects, oldest first.
    static const std::vector<Ref<Collider>>& GetAllEnabled();

    /// The box around it in the world. Empty, at its object's position, while it is disabled or inactive.
    Bounds GetBounds() const;
    Vector3 ClosestPointOnBounds(Vector3 point) const { return GetBounds().ClosestPoint(point); }

    /// Where the ray enters it. A ray that starts inside, or has no direction, hits nothing; nor does any ray hit a
    /// disabled or inactive collider.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = UNLIMITED);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    virtual Bounds Measure() const = 0;
    /// The distance along a ray of unit direction at which it enters the shape; negative when that is behind it.
    virtual std::optional<float> FindEntry(const Ray& ray) const = 0;

private:
    bool IsSolid() const { return IsEnabled() && GetObject().IsActiveInHierarchy(); }
};

}
