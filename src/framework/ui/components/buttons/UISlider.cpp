/*
 * Turns touches, step buttons and direct calls into one ratio, which SetRatio clamps, maps to a
 * value, shows through the knob's position and sends to the observers. A touch goes from screen to
 * world to the slider's local space, where it is measured against the bounds. WhenCreated
 * therefore has to fix the bounds and their distance before a touch can move the knob.
 */
#include "framework/ui/components/buttons/UISlider.h"

#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UISlider, SubjectObserver);

void UISlider::Describe(Fields<UISlider>& fields) {
    fields.Optional("minButton", &UISlider::MinButton);
    fields.Optional("minBound", &UISlider::MinBound);
    fields.Optional("minValue", &UISlider::MinValue);
    fields.Optional("maxButton", &UISlider::MaxButton);
    fields.Optional("maxBound", &UISlider::MaxBound);
    fields.Optional("maxValue", &UISlider::MaxValue);
    fields.Optional("valueVelocity", &UISlider::ValueVelocity);
    fields.Optional("slider", &UISlider::Slider);
    fields.Optional("touchPriority", &UISlider::_touchPriority);
    fields.Optional("swallowsTouches", &UISlider::SwallowsTouches);
    fields.Optional("camera", &UISlider::_camera);
    fields.Optional("initialRatio", &UISlider::InitialRatio);
    fields.Optional("isHorizontal", &UISlider::IsHorizontal);
    fields.Optional("useMultiTouches", &UISlider::UseMultiTouches);
}

void UISlider::WhenCreated() {
    _touchableComponent = std::make_unique<TouchableComponent>(*this, SwallowsTouches);
    _touchableComponent->RegisterTouchComponent(_touchPriority);
    _touchableComponent->GetTouchHandler().HandleMultipleTouch = UseMultiTouches;
    if (!_camera) _camera = CameraManager::Instance()->GetGUICamera();
    // Both buttons have to be set; with only one of them, neither steps the slider.
    if (MinButton && MaxButton) {
        MinButton->ButtonDownResponse.Add(this, [this] { SetRatio(_ratio - ValueVelocity * Time::Delta()); });
        MaxButton->ButtonDownResponse.Add(this, [this] { SetRatio(_ratio + ValueVelocity * Time::Delta()); });
        SubjectsList.push_back(MinButton.As<Subject>());
        SubjectsList.push_back(MaxButton.As<Subject>());
    }
    // Kept in this object's local space, so the bounds follow when the slider itself moves. One
    // that isn't set stays at zero.
    if (MinBound) MinLocalPosition = GetObject().InverseTransformPoint(MinBound->GetPosition());
    if (MaxBound) MaxLocalPosition = GetObject().InverseTransformPoint(MaxBound->GetPosition());
    DistanceBetweenMinMax = std::abs(MaxLocalPosition[GetAxis()] - MinLocalPosition[GetAxis()]);
    // Comes after the bounds, because SetRatio places the knob between them.
    SetRatio(InitialRatio);
}

void UISlider::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    _touchableComponent.reset();
}

void UISlider::SetRatio(float ratio) {
    _ratio = Math::Clamp01(ratio);
    // With a range of 10 to 30, a ratio of 0.25 gives 15.
    _currentValue = MinValue + _ratio * (MaxValue - MinValue);
    if (Slider) {
        // The cross axis stays zero, so the knob runs along the slider's own axis even if the
        // bounds lie beside it.
        Vector3 point(0, 0, Slider->GetLocalPosition().z);
        const int axis = GetAxis();
        point[axis] = MinLocalPosition[axis] + _ratio * (MaxLocalPosition[axis] - MinLocalPosition[axis]);
        Slider->SetPosition(GetObject().TransformPoint(point));
    }
    NotifyObservers(_currentValue);
}

// The inverse of the mapping in SetRatio, which also clamps values outside the range.
void UISlider::SetCurrentValue(float value) { SetRatio((value - MinValue) / (MaxValue - MinValue)); }

bool UISlider::OnTouchBegan(const TouchEvent& evt) {
    UpdateRatio(evt);
    return true;
}

void UISlider::UpdateRatio(const TouchEvent& evt) {
    if (!_camera || DistanceBetweenMinMax <= 0) return;
    const Vector3 world = _camera->ScreenToWorldPoint(evt.Position);
    const Vector3 local = GetObject().InverseTransformPoint(world);
    const int axis = GetAxis();
    // With bounds at -100 and 100, a touch at 50 gives 150 / 200 = 0.75.
    SetRatio((local[axis] - MinLocalPosition[axis]) / DistanceBetweenMinMax);
}

}
