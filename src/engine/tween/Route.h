#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Engine {

/// A line through points, measured so that it can be travelled at an even rate.
class Route {
public:
    /// Needs at least one point.
    static Route Straight(const std::vector<Vector3>& points);
    /// A Catmull-Rom curve through the points.
    static Route Smooth(const std::vector<Vector3>& points);

    float GetLength() const { return m_Distances.back(); }
    /// The ratio is a share of the length, and is kept within 0..1.
    Vector3 GetPoint(float ratio) const;
    /// Zero when the route goes nowhere.
    Vector3 GetDirection(float ratio) const;

private:
    /// The index of the point that ends the leg at this ratio; 0 when there are no legs.
    size_t FindLeg(float ratio) const;

    std::vector<Vector3> m_Points;
    std::vector<float> m_Distances;
};

}
