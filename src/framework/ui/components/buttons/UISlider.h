/*
 * Declares a slider whose ratio and value change together in SetRatio. The start and the moves of
 * a touch both go through UpdateRatio, while its end leaves the knob where it is.
 */
#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Engine {
class Camera;
}

namespace Kelto::UI::Components {

class UIButton;

/// A knob that follows the finger between two bounds. Observers get the value, as a `float`.
class UISlider : public SubjectObserver, public ITouchable {
public:
    static void Describe(Fields<UISlider>& fields);

    Ref<UIButton> MinButton;
    Ref<SceneObject> MinBound;
    float MinValue = 0;
    Ref<UIButton> MaxButton;
    Ref<SceneObject> MaxBound;
    float MaxValue = 1;
    /// Of the step buttons, in ratio per second.
    float ValueVelocity = 0.4f;
    /// The knob.
    Ref<SceneObject> Slider;
    bool SwallowsTouches = true;
    float InitialRatio = 0.5f;
    bool IsHorizontal = true;
    // WhenCreated hands this to the touch handler; nothing here passes on a later change.
    bool UseMultiTouches = true;

    float GetRatio() const { return _ratio; }
    // Takes 0 to 1 and clamps the rest. Observers are notified even if the ratio stays the same.
    virtual void SetRatio(float ratio);
    float GetCurrentValue() const { return _currentValue; }
    void SetCurrentValue(float value);

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent&) override {}
    void OnTouchMoved(const TouchEvent& evt) override { UpdateRatio(evt); }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual void UpdateRatio(const TouchEvent& evt);

    Vector3 MinLocalPosition{0};
    Vector3 MaxLocalPosition{0};
    // Measured once, along the slider's axis. While it is zero, touches are ignored.
    float DistanceBetweenMinMax = 0;

private:
    // Index into a vector: 0 for x, 1 for y.
    int GetAxis() const { return IsHorizontal ? 0 : 1; }

    TouchPriority _touchPriority = TouchPriority::Interface6;
    Ref<Camera> _camera;
    std::unique_ptr<TouchableComponent> _touchableComponent;
    float _ratio = 0.5f;
    float _currentValue = 0.5f;
};

}
