/*
 * Works out the aspect ratio, viewport and orthographic size from the window once, so that they
 * can be applied to many cameras. `CalculateAspect` has to run first; until it has found the
 * limits, `ApplyAspect` does nothing.
 */
#include "framework/presentation/cameras/CameraSizeCalculator.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraAspect.h"

namespace Kelto {

void CameraSizeCalculator::CalculateAspect() {
    if (!_aspectLimits) _aspectLimits = Resources::Load<CameraAspect>(CameraAspect::Path);
    // Cleared, so that a size from an earlier window shape is not applied to one that does not fix
    // the width.
    _orthographicSize.reset();
    if (!_aspectLimits) return;

    float min = 0, max = 0;
    _aspectLimits->Get(min, max);
    const float screen = Window::GetAspect();
    _aspectRatio = Math::Clamp(screen, min, max);

    const bool fixesWidth = _aspectLimits->GetFitTo() == CameraDimension::Width ? screen <= max : screen < min;
    if (fixesWidth && _aspectLimits->GetChangeOrthographicSize())
        _orthographicSize = _aspectLimits->GetFixedCameraWidth() / _aspectRatio * 0.5f;

    // With limits of 0.75 and 1.5, a fit to width and a fixed width of 768, a screen of 2 gives a
    // viewport 0.75 wide starting at 0.125, so bars at the sides. A screen of 0.5 gives full
    // width, two thirds of the height and an orthographic size of 768 / 0.75 * 0.5 = 512.
    const Vector2 size = fixesWidth ? Vector2(1, screen / _aspectRatio) : Vector2(_aspectRatio / screen, 1);
    _viewPort = {(1 - size.x) / 2, (1 - size.y) / 2, size.x, size.y};
}

void CameraSizeCalculator::ApplyAspect(Camera& camera) const {
    if (!_aspectLimits) return;
    if (_orthographicSize) camera.SetOrthographicSize(*_orthographicSize);
    camera.SetAspect(_aspectRatio);
    camera.SetViewport(_viewPort);
}

}
