#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Engine {
class AudioClip;
class Camera;
}

namespace Kelto::UI::Scrollers {

class FingerComponent;
class FingerController;

enum class TransformType { Draggable, Rotatable, Scalable, All, None };
ENUM_NAMES(TransformType, Draggable, Rotatable, Scalable, All, None)

enum class TransformableTouchStates { TouchStart, TouchMove, TouchEnd, TouchFail };

/// One finger moves its object; a second one, anywhere, scales and turns it. Only one object at a time has a gesture.
/// Observers get a `TransformableTouchStates`.
class TransformableController : public Subject, public ITouchable {
public:
    static void Describe(Fields<TransformableController>& fields);

    float MinScaleRatio = 0.5f;
    float MaxScaleRatio = 2;
    bool SwallowsTouches = true;
    bool HandleMultipleTouch = true;
    TransformType Type = TransformType::All;
    /// Whether it takes touches. The component's own flag is `Component::IsEnabled()`.
    bool IsEnabled = true;
    /// Gets the same touches, and may refuse one.
    Ref<ITouchable> DraggableObject;
    std::shared_ptr<AudioClip> SfxTouchBegin;
    std::shared_ptr<AudioClip> SfxTouchEnd;
    bool UseLocalScaleAtStart = true;
    /// Whether scales are in world terms.
    bool UseLossyScale = false;
    bool IsScalingZ = true;
    /// The scale at a ratio of 1.
    Vector3 StartingLocalScale{1};
    float CurrentScaleRatio = 1;
    /// From the finger to the object.
    Vector3 Offset{0};

    TouchPriority GetTouchPriority() const { return _touchPriority; }
    /// Counts from the next `UpdateTouchHandlerProperties`.
    void SetTouchPriority(TouchPriority priority) { _touchPriority = priority; }
    Ref<Camera> GetCamera() const { return _camera; }
    void SetCamera(Ref<Camera> camera) { _camera = camera; }
    Vector3 GetCurrentTouchedPosition() const { return CurrentTouchedPosition; }
    float GetUnclampedScaleRatio() const { return UnclampedScaleRatio; }
    /// Empty until it has started.
    Ref<TouchableComponent> GetTouchComponent() const { return TouchComponent.get(); }

    virtual bool IsRotatable() const { return Type == TransformType::Rotatable || Type == TransformType::All; }
    virtual bool IsScalable() const { return Type == TransformType::Scalable || Type == TransformType::All; }
    virtual bool IsDraggable() const { return Type == TransformType::Draggable || Type == TransformType::All; }
    virtual bool IsTransformable() const { return Type != TransformType::None; }
    bool IsUsingTwoFingers() const { return SecondFinger != nullptr; }
    bool IsTryingToScale() const { return FirstFinger && SecondFinger; }

    /// Drops the gesture without telling anyone.
    void ClearTouches();
    void Reset();
    void UpdateTouchHandlerProperties();
    void SetClampedScaleRatio(float unclampedRatio);
    void SetTransformableScale(float unclampedRatio);
    void SetTransformableScale();

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void CreateFingerController();

    Vector3 CurrentTouchedPosition{0};
    Ref<FingerComponent> FirstFinger;
    Ref<FingerComponent> SecondFinger;
    float UnclampedScaleRatio = 1;
    std::unique_ptr<TouchableComponent> TouchComponent;

private:
    void CheckForSecondFinger();
    void TakeReference();
    void OnFingerEnded();
    Vector3 GetFingerSpan() const;

    static inline Ref<FingerController> s_fingerController;
    static inline Ref<TransformableController> s_gestureHolder;

    TouchPriority _touchPriority = TouchPriority::Medium;
    Ref<Camera> _camera;
    // As when the second finger arrived.
    Vector3 _initialSpan{0};
    float _initialScaleRatio = 1;
    float _initialRotation = 0;
};

}
