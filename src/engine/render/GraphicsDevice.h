#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Geometry.h"

#include <string>

namespace Engine {

enum class GraphicsDeviceType { Null, OpenGLES3, Metal };
ENUM_NAMES(GraphicsDeviceType, Null, OpenGLES3, Metal)

/// What the driver says of the graphics device. Before the window has opened, or where the driver does not say, a
/// text is empty and a number 0.
namespace GraphicsDevice {

/// The driver's number for the device; OpenGL ES gives none.
int GetID();
int GetVendorID();
std::string GetName();
std::string GetVendor();
std::string GetVersion();
GraphicsDeviceType GetType();
/// In megabytes.
int GetMemorySize();
/// 30 for OpenGL ES 3.0, as shader models count.
int GetShaderLevel();
/// Drawing happens on the main thread.
bool IsMultiThreaded();
/// OpenGL puts the first row of a texture at the bottom.
bool UvStartsAtTop();

/// Fills whatever is bound for drawing now: the window, or the render texture that is being drawn into.
void ClearTarget(bool clearDepth, bool clearColor, const Color& color, float depth);

}

}
