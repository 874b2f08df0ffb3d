/*
 * Takes a ray or a point past every enabled collider, keeps those that are in the layer mask and
 * are hit, and sorts them. There is no spatial index, so each query costs a walk over the whole
 * list.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

namespace Engine::Physics {

LayerMask GetDefaultRaycastLayers() { return ~LayerMask::Of("Ignore Raycast"); }

std::vector<RaycastHit> RaycastAll(const Ray& ray, LayerMask layers, float maxDistance) {
    std::vector<RaycastHit> hits;
    for (const Ref<Collider>& collider : Collider::GetAllEnabled()) {
        if (!layers.Contains(collider->GetObject().GetLayer())) continue;
        if (const std::optional<RaycastHit> hit = collider->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    // Being stable, the sort leaves equal distances in the order of enabling: 5, 2, 5 becomes 2
    // and then both fives as they were.
    std::ranges::stable_sort(hits, {}, &RaycastHit::Distance);
    return hits;
}

std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, LayerMask layers) {
    std::vector<Ref<Collider2D>> found;
    for (const Ref<Collider2D>& collider : Collider2D::GetAllEnabled())
        if (layers.Contains(collider->GetObject().GetLayer()) && collider->OverlapPoint(point))
            found.push_back(collider);
    std::ranges::stable_sort(found, {}, [](const Ref<Collider2D>& hit) { return hit->GetObject().GetPosition().z; });
    return found;
}

}
