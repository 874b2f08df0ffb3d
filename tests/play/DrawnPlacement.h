#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace Engine {
class Renderer;
class SceneObject;
}

namespace Testing {

/// Where the kitchen's counter top begins, in world units: the backdrop's wood starts there, and the wall above it.
constexpr float COUNTER_TOP = -84;

/// Whether a renderer shows now in the cameras' world: enabled, active, not an overlay and not faded out.
bool IsDrawn(const Engine::Renderer& renderer);
/// The box around what an item draws of itself now, leaving out its shadow, its hint hands and the items it carries;
/// empty when it draws nothing.
Engine::Bounds GetItemPicture(Engine::SceneObject& item);

/// What the picture of a step must not show, one line for each: a part of an item drawn apart from the item itself,
/// as a ball outside its jar, or an item that the scene has set down drawn floating, with nothing drawn under it
/// and its foot above the counter. Items held or sliding are not looked at.
std::vector<std::string> FindMisplacedItems();

}
