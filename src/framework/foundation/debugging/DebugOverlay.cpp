/*
 * Registers the overlay base and takes its screen size from the window.
 */
#include "framework/foundation/debugging/DebugOverlay.h"

#include "engine/platform/Window.h"

namespace Kelto {

REGISTER_TYPE(DebugOverlay, Component);

Vector2 DebugOverlay::GetScreenSize() { return Window::GetSize(); }

}
