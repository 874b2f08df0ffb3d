/*
 * Turns bounds into lists of grid points in the x-y plane, ignoring depth, for the evaluation to
 * make checkpoints of.
 */
#include "framework/drawing/evaluation/CheckpointGrid.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"

namespace Kelto::Gameplay::Drawing::CheckpointGrid {

std::vector<Vector2> Over(const Bounds& bounds, float interval) {
    // A step of 0 or less would keep the loops below from ending.
    if (interval <= 0) throw ArgumentOutOfRangeError("interval");
    const Vector3 min = bounds.GetMin(), max = bounds.GetMax();
    std::vector<Vector2> points;
    // From 0 to 20 with an interval of 10, each axis gives 0, 10 and 20, so 9 points in all; an
    // edge at 25 would still end at 20.
    for (float x = min.x; x <= max.x; x += interval)
        for (float y = min.y; y <= max.y; y += interval)
            points.emplace_back(x, y);
    return points;
}

std::vector<Vector2> OverBoxColliders(const SceneObject& source, float interval) {
    std::vector<Vector2> points;
    for (const Ref<BoxCollider>& collider : source.GetComponentsInChildren<BoxCollider>())
        std::ranges::copy(Over(collider->GetBounds(), interval), std::back_inserter(points));
    return points;
}

std::vector<Vector2> OverRenderers(const SceneObject& source, int layer, float interval) {
    std::vector<Vector2> points;
    for (const Ref<Renderer>& renderer : source.GetComponentsInChildren<Renderer>()) {
        if (layer != ANY_LAYER && renderer->GetObject().GetLayer() != layer) continue;
        for (const Vector2& point : Over(renderer->GetBounds(), interval)) {
            // Compares with every point kept so far, this renderer's own included, so a small
            // interval is thinned too: at 4, a first column keeps 0 and 8 but drops 4.
            const auto isNear = [&](Vector2 other) {
                return glm::distance(point, other) <= MinDistanceBetweenCheckpoints;
            };
            if (std::ranges::none_of(points, isNear)) points.push_back(point);
        }
    }
    return points;
}

}
