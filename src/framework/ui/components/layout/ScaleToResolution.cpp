/*
 * Enlarges an object to make up for a screen whose shape differs from the reference, and can shift
 * it to suit an anchored edge. Creation records the laid-out scale and position, then Scale runs
 * with the display's content area, and again on each change of aspect ratio. Without a display it
 * runs once, with the window's size.
 */
#include "framework/ui/components/layout/ScaleToResolution.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(ScaleToResolution, Component);

void ScaleToResolution::Describe(Fields<ScaleToResolution>& fields) {
    fields.Optional("defaultSize", &ScaleToResolution::_defaultSize);
    fields.Optional("anchor", &ScaleToResolution::_anchor);
    fields.Optional("scaleType", &ScaleToResolution::_scaleType);
    fields.Optional("cameraToUse", &ScaleToResolution::_cameraToUse);
}

void ScaleToResolution::WhenCreated() {
    // Both must be recorded before the first Scale, which computes from them and overwrites the
    // object's own values.
    _initialScale = GetObject().GetLocalScale();
    _initialPosition = GetObject().GetLocalPosition();
    if (const auto display = FindDevice<IDisplay>()) {
        display->AspectRatioChanged.Add(this, &ScaleToResolution::OnAspectRatioChanged);
        OnAspectRatioChanged(*display);
    } else {
        const Vector2 size(Window::GetSize());
        Scale(size.x, size.y);
    }
}

void ScaleToResolution::OnAspectRatioChanged(IDisplay& display) {
    const Rect content = display.GetContentArea();
    Scale(content.width, content.height);
}

void ScaleToResolution::Scale(float width, float height) {
    if (width <= 0 || height <= 0) return;
    const float a = _defaultSize.y / height;
    const float b = _defaultSize.x / width;
    // The larger is divided by the smaller, so the ratio is never below 1 for a positive reference
    // size. For 1024 x 768 on 1920 x 1080, a is 0.711 and b is 0.533, which gives 1.333. Only the
    // shape counts: 960 x 540 gives the same.
    _scaleRatio = a > b ? a / b : b / a;
    if (!_cameraToUse && !CameraManager::IsInstanceNull()) _cameraToUse = CameraManager::Instance()->GetGUICamera();

    if (_anchor != ScaleToResolutionAnchor::None) {
        const float c = _cameraToUse && _cameraToUse->IsOrthographic() ? _cameraToUse->GetOrthographicSize() : 1;
        // With an orthographic size of 5 and a ratio of 1.333 the shift is 1.667, to the right for
        // a left anchor.
        const float offset = c * (_scaleRatio - 1);
        Vector3 shift(0);
        switch (_anchor) {
        case ScaleToResolutionAnchor::Left: shift.x = offset; break;
        case ScaleToResolutionAnchor::Right: shift.x = -offset; break;
        case ScaleToResolutionAnchor::Bottom: shift.y = offset; break;
        case ScaleToResolutionAnchor::Top: shift.y = -offset; break;
        case ScaleToResolutionAnchor::None: break;
        }
        // From where it was laid out, so that every change of shape moves it once, not once more.
        GetObject().SetLocalPosition(_initialPosition + shift);
    }

    Vector3 scale = _initialScale;
    if (_scaleType != ScaleToResolutionType::HeightOnly) scale.x *= _scaleRatio;
    if (_scaleType != ScaleToResolutionType::WidthOnly) scale.y *= _scaleRatio;
    GetObject().SetLocalScale(scale);
}

}
