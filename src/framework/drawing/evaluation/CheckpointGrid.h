#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

/// Where checkpoints go: column by column, `interval` apart, with both edges included.
namespace Kelto::Gameplay::Drawing::CheckpointGrid {

constexpr float MinDistanceBetweenCheckpoints = 6;
constexpr int ANY_LAYER = -1;

std::vector<Vector2> Over(const Bounds& bounds, float interval);
std::vector<Vector2> OverBoxColliders(const SceneObject& source, float interval);
/// Overlapping renderers do not double the grid.
std::vector<Vector2> OverRenderers(const SceneObject& source, int layer, float interval);

}
