#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace Engine {

/// An outline in the x-y plane, as geometry only; depth plays no part in its tests.
class Collider2D : public Component {
public:
    static void Describe(Fields<Collider2D>& fields);

    /// The enabled colliders of active objects, oldest first.
    static const std::vector<Ref<Collider2D>>& GetAllEnabled();

    Vector2 GetOffset() const { return m_Offset; }
    void SetOffset(Vector2 offset) { m_Offset = offset; }

    /// The flat box around it in the world, at its object's depth. Empty while it is disabled or inactive.
    Bounds GetBounds() const;
    /// Its edges count as inside. A disabled or inactive collider holds no point.
    bool OverlapPoint(Vector2 point) const;
    /// The point itself when it is inside, or when the collider is disabled, inactive or without points.
    Vector2 ClosestPoint(Vector2 point) const;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// In its object's space, before the offset.
    virtual std::vector<Vector2> GetOutline() const = 0;
    virtual bool IsClosed() const { return true; }

private:
    /// Empty while it is disabled or inactive.
    std::vector<Vector2> GetWorldOutline() const;
    Vector2 FindClosest(const std::vector<Vector2>& outline, Vector2 point) const;

    Vector2 m_Offset{0};
};

}
