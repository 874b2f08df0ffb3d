#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A box in its object's space. It may be flat.
class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Vector3 GetCenter() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }
    Vector3 GetSize() const { return m_Size; }
    void SetSize(Vector3 size) { m_Size = size; }

    /// The point of the box itself, turned as it is, that is nearest to a point of the world.
    Vector3 ClosestPoint(Vector3 point) const;

private:
    /// The box as the world sees it, for as long as its object's pose and its own centre and size last: every touch
    /// tests every box, and most boxes stand still.
    struct Pose {
        unsigned Version = 0;
        Vector3 LocalCenter{0};
        Vector3 LocalSize{0};
        Vector3 Center{0};
        Quaternion Unturn{1, 0, 0, 0};
        Vector3 Extents{0};
    };

    Bounds Measure() const override;
    std::optional<float> FindEntry(const Ray& ray) const override;
    Vector3 GetWorldExtents() const;
    const Pose& GetPose() const;

    Vector3 m_Center{0};
    Vector3 m_Size{1};
    mutable std::optional<Pose> m_Pose;
};

}
