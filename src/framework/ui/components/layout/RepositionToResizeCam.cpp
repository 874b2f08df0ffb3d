/*
 * Fits an object's position to the size of the view. GetScreenSize measures the view in world
 * units, and GetNewPosition scales the laid-out position by it, corrects the result for the safe
 * area and moves it out of reserved areas. Refresh drives this at aspect ratio and camera size
 * changes and in each frame, and stops early while the size is the same. The calculation starts
 * from _startPosition, not from where the object stands, so repeated moves don't add up.
 */
#include "framework/ui/components/layout/RepositionToResizeCam.h"

#include "engine/render/Camera.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/components/layout/SafeAreaScreenSpaceReservation.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(RepositionToResizeCam, Component);

void RepositionToResizeCam::Describe(Fields<RepositionToResizeCam>& fields) {
    fields.Optional("camera", &RepositionToResizeCam::_camera);
    fields.Optional("repositionAxis", &RepositionToResizeCam::RepositionAxis);
    fields.Optional("defaultSize", &RepositionToResizeCam::DefaultSize);
    fields.Optional("tweakOffset", &RepositionToResizeCam::TweakOffset);
    fields.Optional("respectSafeArea", &RepositionToResizeCam::RespectSafeArea);
    fields.Optional("safeAreaAxis", &RepositionToResizeCam::SafeAreaAxis);
    fields.Optional("scaler", &RepositionToResizeCam::_scaler);
}

void RepositionToResizeCam::WhenCreated() {
    // Laid out where it stands; taken first, so that no reposition can start from nothing.
    _startPosition = GetObject().GetLocalPosition();
    // Keeps Setup from taking the position again once the object has been moved.
    _initialized = true;
    if (const auto display = FindDevice<IDisplay>()) {
        display->AspectRatioChanged.Add(this, &RepositionToResizeCam::OnAspectRatioChanged);
        // Called by hand for the first placement; the event covers later changes.
        OnAspectRatioChanged(*display);
    } else {
        Setup();
        Reposition(ScreenWidth, ScreenHeight);
    }
    CameraManager::OnOrthograpicCameraSizeChanged.Add(this, [this] { Refresh(); });
}

void RepositionToResizeCam::Setup() {
    if (!_camera && !CameraManager::IsInstanceNull()) _camera = CameraManager::Instance()->GetGUICamera();
    if (_camera) {
        const Vector2 size = GetScreenSize(*_camera, RespectSafeArea, SafeAreaAxis, _scaler);
        ScreenWidth = size.x;
        ScreenHeight = size.y;
    }
    // Takes the position only if Setup runs before WhenCreated has done so.
    if (!std::exchange(_initialized, true)) _startPosition = GetObject().GetLocalPosition();
}

void RepositionToResizeCam::Refresh(bool forceReposition) {
    // While there is no camera, each call looks for one again and otherwise leaves the object
    // alone.
    if (!_camera) Setup();
    if (!_camera) return;
    const Vector2 size = GetScreenSize(*_camera, RespectSafeArea, SafeAreaAxis, _scaler);
    if (!forceReposition && size.x == ScreenWidth && size.y == ScreenHeight) return;
    if (!ShouldReposition()) return;
    // Stored only after ShouldReposition agrees; a refused size still counts as new at the next
    // Refresh.
    ScreenWidth = size.x;
    ScreenHeight = size.y;
    Reposition(ScreenWidth, ScreenHeight);
}

void RepositionToResizeCam::Reposition(float screenWidth, float screenHeight) {
    GetObject().SetLocalPosition(GetNewPosition(screenWidth, screenHeight));
    // Raised after the move, so listeners find the object in its new place.
    PositionUpdated();
}

Vector2 RepositionToResizeCam::GetScreenSize(const Camera& camera, bool respectSafeArea,
                                             RepositiontoResizeCamAxis safeAreaAxis, Vector2 scaler) {
    // The orthographic size is half the height of the view: 384 with an aspect of 4:3 gives 1024
    // by 768.
    float height = 2 * camera.GetOrthographicSize();
    float width = height * camera.GetAspect();
    const Rect pixels = camera.GetPixelRect();
    if (respectSafeArea) {
        const Rect safe = GetSafeArea(safeAreaAxis);
        // The share of the pixels that is safe, applied to the view: 1800 of 2000 pixels turn a
        // width of 1024 into 921.6. An empty pixel rectangle gives 0 instead of a division by
        // zero.
        width = pixels.width > 0 ? safe.width / pixels.width * width : 0;
        height = pixels.height > 0 ? safe.height / pixels.height * height : 0;
    } else if (pixels.height > 0 && pixels.width > 0) {
        // The width follows the proportions of the pixel rectangle instead of the camera's aspect;
        // the height then works out as before.
        width = height * pixels.width / pixels.height;
        height = width * pixels.height / pixels.width;
    }
    return {width * scaler.x, height * scaler.y};
}

Rect RepositionToResizeCam::GetSafeArea(RepositiontoResizeCamAxis axis) {
    const auto display = FindDevice<IDisplay>();
    if (!display) return {};
    const Rect content = display->GetContentArea();
    const Rect safe = display->GetContentSafeArea();
    // An axis that isn't selected keeps the full content range, so it sets no limit.
    switch (axis) {
    case RepositiontoResizeCamAxis::XOnly: return {safe.x, content.y, safe.width, content.height};
    case RepositiontoResizeCamAxis::YOnly: return {content.x, safe.y, content.width, safe.height};
    default: return safe;
    }
}

Rect RepositionToResizeCam::GetIncreasedBorderSafeArea() const {
    const Rect safe = GetSafeArea(SafeAreaAxis);
    // One pixel more on each side, so that an object right on the edge isn't taken for one
    // outside: 0 to 1000 becomes -1 to 1001.
    return {safe.x - 1, safe.y - 1, safe.width + 2, safe.height + 2};
}

Vector3 RepositionToResizeCam::GetNewPosition(float screenWidth, float screenHeight) {
    const Vector3 start = _startPosition;
    // How much larger the view is than the default: 1280 / 1024 - 1 = 0.25, and negative for a
    // smaller view.
    const float fx = screenWidth / DefaultSize.x - 1;
    const float fy = screenHeight / DefaultSize.y - 1;
    Vector3 position = start;
    // With that 0.25, a start of 512 moves to 640, the new right edge. A start of 430 with an
    // offset of 82 moves by 128 to 558, still 82 from the edge.
    if (RepositionAxis != RepositiontoResizeCamAxis::YOnly) position.x = start.x + fx * (start.x + TweakOffset);
    if (RepositionAxis != RepositiontoResizeCamAxis::XOnly) position.y = start.y + fy * (start.y + TweakOffset);

    if (RespectSafeArea && _camera) {
        const Vector3 pixel = _camera->WorldToScreenPoint(position);
        const Rect bounds = GetIncreasedBorderSafeArea();
        const Rect safe = GetSafeArea(SafeAreaAxis);
        const Rect screen = _camera->GetPixelRect();
        if (!bounds.Contains(Vector2(pixel))) {
            const bool isBeside = pixel.x < bounds.x || pixel.x > bounds.GetMax().x;
            const bool isBeyond = pixel.y < bounds.y || pixel.y > bounds.GetMax().y;
            // An axis is replaced only if this component may move it and the point lies outside on
            // it. With 1800 of 2000 pixels safe, a start of 512 without an offset becomes 460.8.
            if (RepositionAxis != RepositiontoResizeCamAxis::YOnly && isBeside && screen.width > 0)
                position.x = safe.width / screen.width * (start.x + TweakOffset);
            if (RepositionAxis != RepositiontoResizeCamAxis::XOnly && isBeyond && screen.height > 0)
                position.y = safe.height / screen.height * (start.y + TweakOffset);
        }
    }
    // Comes last, so that reserved areas have the final say over the position.
    return GetUpdatedSafeAreaReservationPosition(position);
}

Vector3 RepositionToResizeCam::GetUpdatedSafeAreaReservationPosition(Vector3 position) {
    const auto service = CoreServices::Get<IUIService>();
    if (!service) return position;
    for (const Ref<IScreenSpaceReservation>& each : service->GetScreenSpaceReservations()) {
        const Ref<SafeAreaScreenSpaceReservation> reservation = each.As<SafeAreaScreenSpaceReservation>();
        if (!reservation) continue;
        const Rect area = reservation->GetArea();
        // Tests the position as the areas before this one left it.
        if (!area.Contains(Vector2(position))) continue;
        // On each axis, the way out is the edge on the origin's side; an area that spans the origin on an axis
        // has no way out along it.
        const auto exit = [](float min, float max) {
            // A range of 300 to 500 gives 300, one of -500 to -300 gives -300, and one of -50 to
            // 200 gives nothing.
            return min > 0 ? std::optional(min) : max < 0 ? std::optional(max) : std::nullopt;
        };
        const std::optional<float> exitX = exit(area.x, area.GetMax().x);
        const std::optional<float> exitY = exit(area.y, area.GetMax().y);
        // Infinity makes an axis without a way out lose the comparison below.
        const float dx = exitX ? std::abs(*exitX - position.x) : std::numeric_limits<float>::infinity();
        const float dy = exitY ? std::abs(*exitY - position.y) : std::numeric_limits<float>::infinity();
        // The shorter way wins, and x on a tie. In an area from (300, 200) to (500, 400), the
        // point (320, 350) is 20 from the x edge and 150 from the y edge, so x becomes 300. If the
        // area spans the origin on both axes, the position stays.
        if (exitX && (dx <= dy || !exitY))
            position.x = *exitX;
        else if (exitY)
            position.y = *exitY;
    }
    return position;
}

}
