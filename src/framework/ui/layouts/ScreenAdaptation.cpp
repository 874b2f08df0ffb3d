/*
 * Fits interface objects to the shape of the screen. AspectRatioTransform turns the aspect ratio
 * into an integer key and passes it to its transformers, which switch objects on or off and blend
 * scale, position and rotation between two ends. The other components scale an object by
 * orientation, set anchors from the display's safe area and attach a canvas to a camera.
 * ScreenUtility caches the size of the interface camera's view in static fields, which are filled
 * on first use and then kept until UpdateDimensions is called.
 */
#include "framework/ui/layouts/ScreenAdaptation.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::UI {

REGISTER_TYPE(AspectRatioTransform, Component);
REGISTER_TYPE(OrientationSpecificScaler, Component);
REGISTER_TYPE(SafeAreaPadding, Component);
REGISTER_TYPE(KeltoUICanvasSetup, Component);

namespace {

// Yields null while there is no camera manager, so callers have to check the result.
Ref<Camera> GetInterfaceCamera() {
    return CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetGUICamera();
}

}

void AspectRatioTransform::Activator::Describe(Fields<Activator>& fields) {
    fields.Optional("roots", &Activator::_roots);
    fields.Optional("isActive", &Activator::_isActive);
}

void AspectRatioTransform::Transformable::Describe(Fields<Transformable>& fields) {
    fields.Optional("roots", &Transformable::_roots);
    fields.Optional("scale", &Transformable::_scale);
    fields.Optional("scaleRange", &Transformable::_scaleRange);
    fields.Optional("splitAxes", &Transformable::_splitAxes);
    fields.Optional("scaleMin", &Transformable::_scaleMin);
    fields.Optional("scaleMax", &Transformable::_scaleMax);
    fields.Optional("reposition", &Transformable::_reposition);
    fields.Optional("localPositionMin", &Transformable::_localPositionMin);
    fields.Optional("localPositionMax", &Transformable::_localPositionMax);
    fields.Optional("rotate", &Transformable::_rotate);
    fields.Optional("localRotationMin", &Transformable::_localRotationMin);
    fields.Optional("localRotationMax", &Transformable::_localRotationMax);
}

void AspectRatioTransform::Transformer::Describe(Fields<Transformer>& fields) {
    fields.Optional("aspectMin", &Transformer::_aspectMin);
    fields.Optional("aspectMax", &Transformer::_aspectMax);
    fields.Optional("clampMode", &Transformer::_clampMode);
    fields.Optional("activators", &Transformer::_activators);
    fields.Optional("transformables", &Transformer::_transformables);
}

void AspectRatioTransform::Describe(Fields<AspectRatioTransform>& fields) {
    fields.Optional("rescaleOnAwake", &AspectRatioTransform::_rescaleOnAwake);
    fields.Optional("transformerList", &AspectRatioTransform::_transformerList);
}

void AspectRatioTransform::Activator::Apply() const {
    for (const Ref<SceneObject>& root : _roots)
        if (root) root->SetActive(_isActive);
}

// Blends from the minimum at ratio 0 to the maximum at ratio 1. With a scale range of 1 to 0.8, a
// ratio of 0.5 gives 0.9 on each axis. Parts whose flag is off keep their present values.
void AspectRatioTransform::Transformable::Apply(float ratio) const {
    for (const Ref<SceneObject>& root : _roots) {
        if (!root) continue;
        // The uniform scale takes precedence: when both flags are set, the values per axis are
        // ignored.
        if (_scale)
            root->SetLocalScale(Vector3(Math::Lerp(_scaleRange.x, _scaleRange.y, ratio)));
        else if (_splitAxes)
            root->SetLocalScale(_scaleMin + (_scaleMax - _scaleMin) * ratio);
        if (_reposition) root->SetLocalPosition(_localPositionMin + (_localPositionMax - _localPositionMin) * ratio);
        // The angles are blended as plain numbers, so going from 350 to 10 passes through 180
        // rather than through 0.
        if (_rotate) root->SetLocalEulerAngles(_localRotationMin + (_localRotationMax - _localRotationMin) * ratio);
    }
}

void AspectRatioTransform::Transformer::ApplyTransformables(float ratio) const {
    for (const Transformable& transformable : _transformables)
        transformable.Apply(ratio);
}

// Places the current key between the two limits. With 4:3 and 16:9 the keys are 1333 and 1777, so
// a current key of 1500 gives 167 / 444, about 0.38. Outside the limits the ratio stays at 0 or 1.
void AspectRatioTransform::Transformer::Apply(int current) const {
    const int minKey = ToAspectKey(_aspectMin), maxKey = ToAspectKey(_aspectMax);
    const float ratio =
        minKey == maxKey
            ? 0.0f
            : std::clamp(static_cast<float>(current - minKey) / static_cast<float>(maxKey - minKey), 0.0f, 1.0f);
    // In ClampToRange the upper limit is excluded, so of two transformers that meet at a limit
    // only the upper one acts there. AllAspects acts on any key and relies on the clamped ratio.
    const bool acts =
        _clampMode == ClampMode::AllAspects || (minKey <= current && current < maxKey) ||
        ((_clampMode == ClampMode::ClampToMinOnly || _clampMode == ClampMode::ClampToMaxOnly) && current >= minKey);
    // Objects of a transformer that does not act are left as they are; nothing is switched back or
    // reset.
    if (!acts) return;
    for (const Activator& activator : _activators)
        activator.Apply();
    ApplyTransformables(ratio);
}

void AspectRatioTransform::WhenCreated() {
    if (_rescaleOnAwake) Rescale();
}

// Prefers the interface camera's aspect and falls back on the native screen size without one. The
// transformers run in list order, so where two of them change the same object the later one
// prevails.
void AspectRatioTransform::Rescale() {
    if (_transformerList.empty()) return;
    const Ref<Camera> camera = GetInterfaceCamera();
    const float aspect =
        camera ? camera->GetAspect()
               : static_cast<float>(Screen::GetNativeSize().x) / static_cast<float>(Screen::GetNativeSize().y);
    // Has to be scaled and rounded down just as in ToAspectKey, since the transformers compare the
    // two keys directly.
    _previousAspectRatio = static_cast<int>(std::floor(aspect * AspectPrecision));
    for (const Transformer& transformer : _transformerList)
        transformer.Apply(_previousAspectRatio);
}

void OrientationSpecificScaler::Describe(Fields<OrientationSpecificScaler>& fields) {
    fields.Optional("orientation", &OrientationSpecificScaler::_orientation);
    fields.Optional("scale", &OrientationSpecificScaler::_scale);
}

// With a display, the scaler follows its changes of aspect ratio; without one, it checks the
// native screen size this one time.
void OrientationSpecificScaler::WhenCreated() {
    if (const auto display = FindDevice<IDisplay>()) {
        // Both scales are fixed before the handler first runs, because it only chooses between
        // them. An initial scale of 2 and a factor of 0.5 give 2 and 1, and repeated turns of the
        // screen do not multiply the factor again.
        _initialScale = GetObject().GetLocalScale();
        _scaledScale = _initialScale * _scale;
        display->AspectRatioChanged.Add(this, &OrientationSpecificScaler::OnAspectRatioChanged);
        OnAspectRatioChanged(*display);
    } else if (IsEqualToScreenOrientation(_orientation)) {
        GetObject().SetLocalScale(GetObject().GetLocalScale() * _scale);
    }
}

void OrientationSpecificScaler::WhenDestroyed() {
    if (const auto display = FindDevice<IDisplay>())
        display->AspectRatioChanged.Remove(this, &OrientationSpecificScaler::OnAspectRatioChanged);
}

// A ratio of exactly 1 counts as landscape here, whereas IsEqualToScreenOrientation matches a
// square screen to neither orientation.
void OrientationSpecificScaler::OnAspectRatioChanged(IDisplay& display) {
    const bool isPortrait = display.GetContentAspectRatio() < 1;
    const bool matches = isPortrait == (_orientation == Orientation::Portrait);
    GetObject().SetLocalScale(matches ? _scaledScale : _initialScale);
}

bool OrientationSpecificScaler::IsEqualToScreenOrientation(Orientation orientation) {
    const Vector2Int size = Screen::GetNativeSize();
    return (size.x < size.y && orientation == Orientation::Portrait) ||
           (size.x > size.y && orientation == Orientation::Landscape);
}

void SafeAreaPadding::Describe(Fields<SafeAreaPadding>&) {}

void SafeAreaPadding::WhenCreated() { ApplySafeArea(GetComponent<RectTransform>()); }

// Turns the safe area into anchors as fractions of the native screen size. On a screen 2000 high,
// an area from y = 100 with height 1800 gives vertical anchors of 0.05 and 0.95. Without a display
// or a rectangle nothing changes.
void SafeAreaPadding::ApplySafeArea(const Ref<RectTransform>& rect) {
    const auto display = FindDevice<IDisplay>();
    if (!display || !rect) return;
    const Rect area = display->GetSafeArea();
    const Vector2 screen(Screen::GetNativeSize());
    rect->SetAnchorMax({(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    rect->SetAnchorMin({area.x / screen.x, area.y / screen.y});
}

void ScreenUtility::CheckUpdateDimensions() {
    // Negative values mark sizes that have not been read yet.
    if (s_screenHeight < 0 || s_screenWidth < 0) UpdateDimensions();
}

void ScreenUtility::UpdateDimensions() {
    const Ref<Camera> camera = GetInterfaceCamera();
    // The sizes stay at -1 without a camera, so the next getter call tries again.
    if (!camera) return;
    // The orthographic size is half the visible height. The width is derived from the height and
    // so has to follow it: a size of 5 and an aspect of 1.6 give 10 high and 16 wide.
    s_screenHeight = 2 * camera->GetOrthographicSize();
    s_screenWidth = camera->GetAspect() * s_screenHeight;
}

float ScreenUtility::GetScreenHeight() {
    CheckUpdateDimensions();
    return s_screenHeight;
}

float ScreenUtility::GetScreenWidth() {
    CheckUpdateDimensions();
    return s_screenWidth;
}

// Tests against a rectangle centred on the origin, edges included, and ignores z. A view of 16 by
// 10 with a buffer of 1 accepts x from -9 to 9 and y from -6 to 6; a negative buffer shrinks the
// area.
bool ScreenUtility::IsPointOnScreen(Vector3 point, float edgeBuffer) {
    const float halfWidth = GetHalfScreenWidth() + edgeBuffer, halfHeight = GetHalfScreenHeight() + edgeBuffer;
    return -halfWidth <= point.x && point.x <= halfWidth && -halfHeight <= point.y && point.y <= halfHeight;
}

void KeltoUICanvasSetup::Describe(Fields<KeltoUICanvasSetup>& fields) {
    fields.Optional("cameraToAttachTo", &KeltoUICanvasSetup::_cameraToAttachTo);
}

// Runs at each enabling, so the camera is fetched again from the manager then. Without a canvas or
// a manager, the render mode is left alone too.
void KeltoUICanvasSetup::WhenEnabled() {
    const Ref<UiCanvas> canvas = GetComponent<UiCanvas>();
    if (!canvas || CameraManager::IsInstanceNull()) return;
    canvas->SetRenderMode(eRenderMode::CAMERA);
    canvas->SetWorldCamera(_cameraToAttachTo == CameraTypes::Main ? CameraManager::Instance()->GetMainCamera()
                                                                  : CameraManager::Instance()->GetGUICamera());
}

}
