/*
 * Places an object by its share of a reference rectangle, carried over to a rectangle of pixels on
 * the real screen. Each frame Remap finds the camera, gets the output rectangle for each axis's
 * mode, trims it to the safe area if asked, and turns the resulting pixel back into a world
 * position. An axis with no usable rectangle keeps its coordinate.
 */
#include "framework/ui/components/layout/ScreenAnchor.h"

#include "engine/platform/DeviceFacts.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(ScreenAnchor, Component);

void ScreenAnchor::Describe(Fields<ScreenAnchor>& fields) {
    fields.Optional("cameraID", &ScreenAnchor::_cameraID);
    fields.Optional("referenceResolution", &ScreenAnchor::_referenceResolution);
    fields.Optional("horizontalMode", &ScreenAnchor::_horizontalMode);
    fields.Optional("verticalMode", &ScreenAnchor::_verticalMode);
    fields.Optional("isSafeAreaEnabled", &ScreenAnchor::_isSafeAreaEnabled);
}

void ScreenAnchor::EachFrame() {
    if (_cameraID.empty()) return;
    // The input is the position saved on enabling, not the current one, so the mapping isn't
    // applied to its own result.
    GetObject().SetPosition(
        Remap(_cameraID, _referenceResolution, _horizontalMode, _verticalMode, _isSafeAreaEnabled, _initialPosition));
}

Vector3 ScreenAnchor::Remap(const std::string& cameraID, Vector2Int referenceResolution, RemapMode horizontalMode,
                            RemapMode verticalMode, bool isSafeAreaEnabled, Vector3 position) {
    if (cameraID.empty()) throw ArgumentNullError("cameraID");
    Ref<Camera> camera;
    if (!TryGetManagedCamera(cameraID, camera)) return position;
    const Vector2 size(referenceResolution);
    // The reference rectangle is centred on the origin: 1024 x 768 spans -512 to 512 and -384 to
    // 384.
    const Rect input{-size.x / 2, -size.y / 2, size.x, size.y};
    const Vector2 point(position);
    Vector2 result = point;
    Rect output;
    // With different modes each axis has its own rectangle, so the point is mapped twice and one
    // coordinate is taken from each result.
    if (horizontalMode != verticalMode) {
        if (TryGetRect(camera, horizontalMode, isSafeAreaEnabled, output))
            result.x = RemapPoint(camera, input, output, point, position.z).x;
        if (TryGetRect(camera, verticalMode, isSafeAreaEnabled, output))
            result.y = RemapPoint(camera, input, output, point, position.z).y;
    } else if (TryGetRect(camera, horizontalMode, isSafeAreaEnabled, output)) {
        result = Vector2(RemapPoint(camera, input, output, point, position.z));
    }
    return {result, position.z};
}

bool ScreenAnchor::TryGetManagedCamera(const std::string& id, Ref<Camera>& camera) {
    if (id.empty()) throw ArgumentNullError("id");
    if (CameraManager::IsInstanceNull()) return false;
    camera = CameraManager::Instance()->GetCamera(id);
    return static_cast<bool>(camera);
}

bool ScreenAnchor::TryGetRect(Ref<Camera> camera, RemapMode mode, bool isSafeAreaEnabled, Rect& rect) {
    if (!camera) throw ArgumentNullError("camera");
    rect = {};
    const Vector2 screen(Window::GetSize());
    if (mode == RemapMode::Viewport) rect = camera->GetPixelRect();
    if (mode == RemapMode::Screen) rect = {0, 0, screen.x, screen.y};
    if (isSafeAreaEnabled) {
        Rect safe = Window::GetSafeArea();
        // A simulated device of another size than the view: its safe area is scaled to the view.
        const Vector2 device(Screen::GetNativeSize());
        if (DeviceFacts::IsEditor() && device.x > 0 && device.y > 0 && device != screen) {
            // A view half as wide and half as high as the device halves the safe area too, so an
            // inset of 100 becomes 50.
            const Vector2 factor = screen / device;
            safe = {safe.x * factor.x, safe.y * factor.y, safe.width * factor.x, safe.height * factor.y};
        }
        Rect both;
        // A safe area that doesn't meet the rectangle is ignored, and the rectangle stays whole.
        if (safe.Overlaps(rect) && TryGetIntersection(rect, safe, both)) rect = both;
    }
    // RemapMode::None leaves the rectangle empty, and an empty one has no intersection with the
    // safe area either, so the result is false and Remap leaves the axis alone.
    return rect != Rect{};
}

Vector3 ScreenAnchor::RemapPoint(Ref<Camera> camera, const Rect& inputRect, const Rect& outputRect, Vector2 point,
                                 float depth) {
    if (!camera) throw ArgumentNullError("camera");
    // A point at x 256 in a 1024 wide reference has the share (256 + 512) / 1024 = 0.75, which is
    // pixel 1440 of 1920. Clamping puts points from outside the reference on the edge of the
    // output.
    const Vector2 ratio = glm::clamp((point - inputRect.GetMin()) / inputRect.GetSize(), Vector2(0), Vector2(1));
    const Vector2 pixel = outputRect.GetMin() + ratio * outputRect.GetSize();
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(pixel, depth));
    return {world.x, world.y, depth};
}

bool ScreenAnchor::TryGetIntersection(const Rect& a, const Rect& b, Rect& rect) {
    const Vector2 min = glm::max(a.GetMin(), b.GetMin());
    const Vector2 max = glm::min(a.GetMax(), b.GetMax());
    // Rectangles that only touch count as apart, and the output is then left unwritten.
    if (min.x >= max.x || min.y >= max.y) return false;
    rect = Rect::FromMinMax(min, max);
    return true;
}

}
