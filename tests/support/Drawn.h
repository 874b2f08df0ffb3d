#pragma once

#include "engine/core/Geometry.h"

namespace Engine {
class SceneObject;
}

namespace Testing {

/// What a child sees of an object: the box around the pictures that it and its children draw now, leaving out the
/// hint hands and the particles that pass over it. Empty, at the object's position, when it draws nothing.
Engine::Bounds GetDrawnBounds(const Engine::SceneObject& object);
/// The middle of that box, where a child puts its finger on the object or drops something on it.
Engine::Vector2 GetDrawnCentre(const Engine::SceneObject& object);

}
