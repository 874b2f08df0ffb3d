#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"

/// Queries over all enabled colliders of active objects.
namespace Engine::Physics {

/// Every layer but "Ignore Raycast".
LayerMask GetDefaultRaycastLayers();

/// Nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, LayerMask layers = GetDefaultRaycastLayers(),
                                   float maxDistance = Collider::UNLIMITED);
/// By rising z.
std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, LayerMask layers = GetDefaultRaycastLayers());

}
