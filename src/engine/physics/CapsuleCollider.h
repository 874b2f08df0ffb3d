#pragma once

#include "engine/core/Enums.h"
#include "engine/physics/Collider.h"

namespace Engine {

enum class eCapsuleAxis { X, Y, Z };
ENUM_NAMES(eCapsuleAxis, X, Y, Z)

/// A cylinder with round ends; a ball when its height, which includes the ends, is no more than its diameter.
class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    Vector3 GetCenter() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetHeight() const { return m_Height; }
    void SetHeight(float height) { m_Height = height; }

    Vector3 ClosestPoint(Vector3 point) const;

private:
    /// The points within `Radius` of a segment, in the world.
    struct Shape {
        Vector3 Center;
        Vector3 Axis;
        float HalfLength;
        float Radius;
    };

    Bounds Measure() const override;
    std::optional<float> FindEntry(const Ray& ray) const override;
    Shape GetShape() const;

    Vector3 m_Center{0};
    float m_Radius = 0.5f;
    float m_Height = 1;
    eCapsuleAxis m_Direction = eCapsuleAxis::Y;
};

}
