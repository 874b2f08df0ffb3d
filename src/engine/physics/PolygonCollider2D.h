#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

/// An area of any shape, convex or not. In a file: `points="0 0, 80 0, 40 60"`.
class PolygonCollider2D : public Collider2D {
public:
    static void Describe(Fields<PolygonCollider2D>& fields);

    const std::vector<Vector2>& GetPoints() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points) { m_Points = std::move(points); }

private:
    std::vector<Vector2> GetOutline() const override { return m_Points; }

    std::vector<Vector2> m_Points;
};

}
