/*
 * Turns points into a polyline with the distance travelled up to each point, so that a share of
 * the length can be looked up as a place or a direction. A smooth route is first sampled as a
 * curve and then measured like a straight one.
 */
#include "engine/tween/Route.h"

#include <algorithm>

namespace Engine {

Route Route::Straight(const std::vector<Vector3>& points) {
    Route route;
    // `at` throws on an empty list. The loop meets this first point again and skips it as a
    // duplicate.
    route.m_Points = {points.at(0)};
    route.m_Distances = {0};
    for (const Vector3& point : points) {
        // Leaves no leg without length, which could be neither interpolated nor given a direction.
        if (Math::Approximately(point, route.m_Points.back())) continue;
        route.m_Distances.push_back(route.GetLength() + glm::distance(route.m_Points.back(), point));
        route.m_Points.push_back(point);
    }
    return route;
}

Route Route::Smooth(const std::vector<Vector3>& points) {
    constexpr int STEPS = 10;
    const std::vector<Vector3> knots = Straight(points).m_Points;
    std::vector<Vector3> samples;
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        const Vector3& from = knots[i];
        const Vector3& to = knots[i + 1];
        // The tangent at a knot is half the way between its neighbours; at either end of the route
        // it is the leg itself.
        const Vector3 leaving = i > 0 ? (to - knots[i - 1]) / 2.0f : to - from;
        const Vector3 arriving = i + 2 < knots.size() ? (knots[i + 2] - from) / 2.0f : to - from;
        for (int step = 0; step < STEPS; ++step) {
            const float t = static_cast<float>(step) / STEPS;
            // Hermite form: at t = 0 this is exactly `from`. The leg's end is left to the next
            // leg, or to the last knot added below.
            samples.push_back(glm::mix(from, to, t * t * (3 - 2 * t)) +
                              t * (1 - t) * (leaving * (1 - t) - arriving * t));
        }
    }
    samples.push_back(knots.back());
    return Straight(samples);
}

Vector3 Route::GetPoint(float ratio) const {
    const size_t leg = FindLeg(ratio);
    if (leg == 0 || ratio >= 1) return m_Points.back();
    const float inLeg = Math::InverseLerp(m_Distances[leg - 1], m_Distances[leg], ratio * GetLength());
    return Math::Lerp(m_Points[leg - 1], m_Points[leg], inLeg);
}

Vector3 Route::GetDirection(float ratio) const {
    const size_t leg = FindLeg(ratio);
    return leg == 0 ? Vector3(0) : Math::Normalized(m_Points[leg] - m_Points[leg - 1]);
}

size_t Route::FindLeg(float ratio) const {
    // With distances 0, 3 and 5, ratio 0.5 looks for 2.5 and finds index 1. Ratio 1 runs past the
    // end and is brought back to 2; a lone point is brought back to 0.
    const auto end = std::ranges::upper_bound(m_Distances, Math::Clamp01(ratio) * GetLength());
    return std::min(static_cast<size_t>(end - m_Distances.begin()), m_Points.size() - 1);
}

}
