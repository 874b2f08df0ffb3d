#pragma once

namespace Kelto::Baking {

/// Below this many megabytes the finishing steps hold back: fewer stickers, and no optional canvases.
constexpr int LOW_END_MEMORY_MEGABYTES = 512;

/// From the hardware service, or else from the device.
int GetSystemMemoryMegabytes();
bool IsLowEndDevice();

}
