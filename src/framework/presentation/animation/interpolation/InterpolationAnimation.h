#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
}

namespace Kelto::Animations::Interpolation {

/// `Quad` is half a cosine wave and `Expo` a square, whatever their names suggest.
enum class InterpolationEaseInOutType { Linear, Quad, Expo, Cubique, QuadEaseOut };
ENUM_NAMES(InterpolationEaseInOutType, Linear, Quad, Expo, Cubique, QuadEaseOut)

/// Moves an object or a camera to a pose over time. It lives on a child object of its own, which goes when it ends.
class InterpolationAnimation : public Component {
public:
    /// Takes the animated object.
    using InterpolationCompleteDelegate = Callback<void(Ref<SceneObject>)>;

    static float GetInterpolationRatio(float startValue, float endValue, float currentValue,
                                       InterpolationEaseInOutType type);
    static Vector3 GetInterpolationVector3(Vector3 oldValue, Vector3 newValue, float ratio);
    /// Wrapped into 0..360.
    static float GetUniversalAngle(float currentAngle);
    static Vector3 GetUniversalAngles(Vector3 currentAngle);
    /// Wrapped, then moved by a full turn if that brings it within half a turn of the other.
    static float GetUniversalAngle(float currentAngle, float otherAngle);
    static Vector3 GetUniversalAngles(Vector3 currentAngle, Vector3 otherAngle);

    /// Nothing moves until `StartAnimation`.
    static Ref<InterpolationAnimation>
    InterpolateObject(Ref<SceneObject> animatedObj, Vector3 newPosition, Vector3 newAngle, Vector3 newScale,
                      float duration, InterpolationEaseInOutType easeInOutType,
                      InterpolationCompleteDelegate interpolationCompleteDelegate = {}, bool canPause = true,
                      bool useUnscaleTime = false);
    static Ref<InterpolationAnimation>
    InterpolateCamera(Ref<Camera> animatedCamera, Vector3 newPosition, Vector3 newAngle, float newSize, float duration,
                      InterpolationEaseInOutType easeInOutType,
                      InterpolationCompleteDelegate interpolationCompleteDelegate = {}, bool canPause = true);

    Event<Ref<SceneObject>> InterpolationCompleted;
    Vector3 NewPosition{0};
    Vector3 NewAngle{0};
    Vector3 NewLocalScale{0};
    /// Both the orthographic size and the field of view.
    float NewCameraSize = 0;
    float Duration = 0;
    InterpolationEaseInOutType EaseInOutType = InterpolationEaseInOutType::Linear;
    bool IsLocal = true;
    /// Objects only: moves the anchored position of a screen-space rectangle, which it must have.
    bool IsAnchored = false;

    /// The start values are read one frame later.
    void StartAnimation();
    /// Ends it where it stands.
    void StopAnimation(bool callCompleteDelegate);
    void Pause(bool paused);
    void InterpolateObjectEnd(Ref<SceneObject> animatedObj, bool callCompleteDelegate);

protected:
    void WhenCreated() override;

private:
    static Ref<InterpolationAnimation> CreateUnder(Ref<SceneObject> holder, Ref<SceneObject> target,
                                                   Vector3 newPosition, Vector3 newAngle, float duration,
                                                   InterpolationEaseInOutType easeInOutType,
                                                   InterpolationCompleteDelegate completed, bool canPause);

    Routine InterpolateObjectStart();
    Routine InterpolateCameraStart();
    bool IsTargetPose(Vector3 position, Vector3 angles) const;
    /// Takes this frame off the time left, and gives the eased ratio.
    float CountDown(float& timeLeft) const;

    Ref<SceneObject> _animatedObj;
    Ref<Camera> _animatedCamera;
    bool _isStarted = false;
    bool _isStopped = false;
    bool _isPaused = false;
    bool _canPause = false;
    bool _isUsingUnscaledTime = false;
};

}
