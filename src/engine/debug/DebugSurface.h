#pragma once

#include "engine/core/Geometry.h"

struct ImDrawList;

namespace Engine {

class TextLayout;

/// Joins Dear ImGui to the engine's input, text and renderer. It costs nothing in a frame that shows no debug control.
namespace DebugSurface {

/// Starts the frame, unless it has been started.
void Open();
/// Draws the frame, if one was started.
void Present();

/// In pixels from the top left.
Vector2 GetPointer();
/// Adds a layout whose origin is at this point of the screen.
void AddText(ImDrawList& list, const TextLayout& layout, Vector2 origin, float alpha = 1);

}

}
