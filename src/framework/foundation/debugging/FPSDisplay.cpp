/*
 * Smooths the frame time on each frame and draws it as milliseconds and as a rate.
 */
#include "framework/foundation/debugging/FPSDisplay.h"

#include "framework/foundation/BuildInfo.h"
#include "framework/foundation/debugging/DisplayDebugButtons.h"

namespace Kelto {

REGISTER_TYPE(FPSDisplay, DebugOverlay);

void FPSDisplay::EachFrame() {
    // Each frame closes a tenth of the gap. From 0, steady frames of 20 ms give 2 ms, then 3.8 ms,
    // so the reading needs some frames to settle.
    if (BuildInfo::IsDevelopmentBuild()) _deltaTime += (Time::Delta() - _deltaTime) * 0.1f;
}

void FPSDisplay::Draw() {
    if (!BuildInfo::IsDevelopmentBuild() || !DisplayDebugButtons::GetDisplayDebugButton()) return;
    const Vector2 screen = GetScreenSize();
    const float height = std::trunc(screen.y * 2 / 100);
    DebugGui::Label({0, 0, screen.x, height}, fmt::format("{:.1f} ms ({:.0f} fps)", _deltaTime * 1000, 1 / _deltaTime),
                    {.Tint = {0, 0, 0.5f, 1}, .FontSize = height});
}

}
