/*
 * Maps the display's content area onto the camera's viewport. Enabling subscribes to changes of
 * the display's aspect ratio and disabling unsubscribes; without a display, neither does anything.
 */
#include "framework/presentation/cameras/ViewportAspectConstraint.h"

#include "engine/platform/Window.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"

namespace Kelto {

REGISTER_TYPE(ViewportAspectConstraint, CameraCompanion);

void ViewportAspectConstraint::WhenEnabled() {
    if (const auto display = FindDevice<IDisplay>()) {
        display->AspectRatioChanged.Add(this, &ViewportAspectConstraint::OnAspectRatioChanged);
        // Applied at once, so the viewport fits without waiting for the first change.
        OnAspectRatioChanged(*display);
    }
}

void ViewportAspectConstraint::WhenDisabled() {
    if (const auto display = FindDevice<IDisplay>())
        display->AspectRatioChanged.Remove(this, &ViewportAspectConstraint::OnAspectRatioChanged);
}

void ViewportAspectConstraint::OnAspectRatioChanged(IDisplay& display) {
    const Vector2 screen = Window::GetSize();
    const Rect area = display.GetContentArea();
    // Dividing by the window size turns the area into fractions: in a window of 1000 by 2000, an
    // area from (0, 100) to (1000, 1900) becomes (0, 0.05) to (1, 0.95).
    if (const Ref<Camera> camera = GetCamera())
        camera->SetViewport(Rect::FromMinMax(area.GetMin() / screen, area.GetMax() / screen));
}

}
