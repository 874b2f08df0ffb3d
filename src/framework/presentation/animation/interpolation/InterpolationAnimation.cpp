/*
 * Moves an object or a camera from its present pose to a target pose, one step a frame. A factory
 * method puts the component on a holder under the target and fills in its settings; StartAnimation
 * then starts the routine that fits. The routine reads the start values, takes the elapsed share
 * of the duration through an easing curve and writes the blended pose through a transform
 * strategy. Both a finished routine and StopAnimation end in InterpolateObjectEnd, which destroys
 * the holder and reports completion.
 */
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimationPauseHandler.h"
#include "framework/presentation/animation/interpolation/TransformStrategies.h"

namespace Kelto::Animations::Interpolation {

namespace {

// Anchoring takes precedence over the local setting. An object without a RectTransform cannot be
// anchored, so that case throws instead of falling back to another space.
std::unique_ptr<ITransformStrategy> ChooseStrategy(Ref<SceneObject> object, bool isLocal, bool isAnchored = false) {
    if (isAnchored) {
        const Ref<RectTransform> rectangle = object->GetComponent<RectTransform>();
        if (!rectangle)
            throw InvalidOperationError(fmt::format("{} has no RectTransform to anchor", object->GetPath()));
        return std::make_unique<AnchoredTransformStrategy>(rectangle);
    }
    if (isLocal) return std::make_unique<LocalTransformStrategy>(object);
    return std::make_unique<WorldTransformStrategy>(object);
}

}

REGISTER_TYPE(InterpolationAnimation, Component);

// Gives the share of the way from start to end, bent by the easing type. For 0 to 2 at 0.5, t is
// 0.25: Linear gives 0.25, Quad about 0.146, Expo 0.0625, Cubique about 0.016 and QuadEaseOut
// 0.4375.
float InterpolationAnimation::GetInterpolationRatio(float startValue, float endValue, float currentValue,
                                                    InterpolationEaseInOutType type) {
    // An empty or reversed range has no length to divide by, so it becomes a step: 0 before the
    // start value, 1 from it on.
    if (endValue <= startValue) return currentValue >= startValue ? 1 : 0;
    const float t = Math::InverseLerp(startValue, endValue, currentValue);
    switch (type) {
    case InterpolationEaseInOutType::Quad: return Math::Clamp01(0.5f - 0.5f * std::cos(Math::PI * t));
    case InterpolationEaseInOutType::Expo: return t * t;
    case InterpolationEaseInOutType::Cubique: return t * t * t;
    case InterpolationEaseInOutType::QuadEaseOut: return Math::Clamp01(2 * t - t * t);
    default: return t;
    }
}

Vector3 InterpolationAnimation::GetInterpolationVector3(Vector3 oldValue, Vector3 newValue, float ratio) {
    return Math::Lerp(oldValue, newValue, ratio);
}

float InterpolationAnimation::GetUniversalAngle(float currentAngle) { return Math::Repeat(currentAngle, 360); }

Vector3 InterpolationAnimation::GetUniversalAngles(Vector3 currentAngle) {
    return {GetUniversalAngle(currentAngle.x), GetUniversalAngle(currentAngle.y), GetUniversalAngle(currentAngle.z)};
}

// For another angle within 0..360 this picks the form that is at most half a turn away. 350
// against 10 becomes -10, and 10 against 350 becomes 370; 90 against 200 stays 90. The result may
// therefore lie outside 0..360.
float InterpolationAnimation::GetUniversalAngle(float currentAngle, float otherAngle) {
    const float wrapped = GetUniversalAngle(currentAngle);
    if (std::abs(wrapped - otherAngle) <= 180 || wrapped == 180) return wrapped;
    return wrapped > 180 ? wrapped - 360 : wrapped + 360;
}

Vector3 InterpolationAnimation::GetUniversalAngles(Vector3 currentAngle, Vector3 otherAngle) {
    return {GetUniversalAngle(currentAngle.x, otherAngle.x), GetUniversalAngle(currentAngle.y, otherAngle.y),
            GetUniversalAngle(currentAngle.z, otherAngle.z)};
}

// Prepares the interpolation without starting it, so the caller can still change public settings
// such as IsLocal or IsAnchored on the returned component.
Ref<InterpolationAnimation>
InterpolationAnimation::InterpolateObject(Ref<SceneObject> animatedObj, Vector3 newPosition, Vector3 newAngle,
                                          Vector3 newScale, float duration, InterpolationEaseInOutType easeInOutType,
                                          InterpolationCompleteDelegate interpolationCompleteDelegate, bool canPause,
                                          bool useUnscaleTime) {
    // A holder left for this moment is taken up; otherwise a new one is made.
    Ref<SceneObject> holder =
        SceneObject::Find(animatedObj->GetName() + "_interpolation_" + Strings::ToText(Time::Now()));
    if (!holder) holder = SceneObject::Create(animatedObj->GetName() + "_interpolation");
    const auto animation = CreateUnder(holder, animatedObj, newPosition, newAngle, duration, easeInOutType,
                                       std::move(interpolationCompleteDelegate), canPause);
    animation->_animatedObj = animatedObj;
    animation->NewLocalScale = newScale;
    animation->_isUsingUnscaledTime = useUnscaleTime;
    return animation;
}

// Works like InterpolateObject but records a camera, which makes StartAnimation choose the camera
// routine. It leaves the unscaled time setting off, so the movement follows scaled time.
Ref<InterpolationAnimation>
InterpolationAnimation::InterpolateCamera(Ref<Camera> animatedCamera, Vector3 newPosition, Vector3 newAngle,
                                          float newSize, float duration, InterpolationEaseInOutType easeInOutType,
                                          InterpolationCompleteDelegate interpolationCompleteDelegate, bool canPause) {
    const Ref<SceneObject> target = animatedCamera->GetObject();
    const auto animation =
        CreateUnder(SceneObject::Create(target->GetName() + "_interpolation"), target, newPosition, newAngle, duration,
                    easeInOutType, std::move(interpolationCompleteDelegate), canPause);
    animation->_animatedCamera = animatedCamera;
    animation->NewCameraSize = newSize;
    return animation;
}

void InterpolationAnimation::StartAnimation() {
    // The mark is set and tested in one step, so a second call cannot start another routine on the
    // same target.
    if (std::exchange(_isStarted, true) || !GetObject().IsActiveInHierarchy()) return;
    if (_animatedObj)
        StartRoutine(InterpolateObjectStart());
    else if (_animatedCamera)
        StartRoutine(InterpolateCameraStart());
}

// Does nothing before a start, and acts only on the first call. The pose is left as the last step
// wrote it; the callback receives the camera's object when a camera is animated.
void InterpolationAnimation::StopAnimation(bool callCompleteDelegate) {
    if (!_isStarted || std::exchange(_isStopped, true)) return;
    InterpolateObjectEnd(_animatedCamera ? Ref<SceneObject>(_animatedCamera->GetObject()) : _animatedObj,
                         callCompleteDelegate);
}

void InterpolationAnimation::Pause(bool paused) {
    // Pausing needs permission, but resuming is always accepted, so an interpolation cannot get
    // stuck in a pause.
    if (!paused || _canPause) _isPaused = paused;
}

void InterpolationAnimation::InterpolateObjectEnd(Ref<SceneObject> animatedObj, bool callCompleteDelegate) {
    StopAllRoutines();
    // The lines below still use members, so this relies on the component outliving the call to
    // Destroy.
    GetObject().Destroy();
    // Taken out first, so that a callback which stops this interpolation is not called again.
    const auto completed = std::exchange(InterpolationCompleted, {});
    if (callCompleteDelegate) completed(animatedObj);
    _canPause = true;
    _animatedObj = nullptr;
    _animatedCamera = nullptr;
}

// Puts the pause handler on the same holder, where it finds this component by GetComponent.
void InterpolationAnimation::WhenCreated() { GetObject().GetOrAddComponent<InterpolationAnimationPauseHandler>(); }

// Shared set-up for objects and cameras. The component is added before its settings are filled in,
// which works because they are not read until StartAnimation.
Ref<InterpolationAnimation> InterpolationAnimation::CreateUnder(Ref<SceneObject> holder, Ref<SceneObject> target,
                                                                Vector3 newPosition, Vector3 newAngle, float duration,
                                                                InterpolationEaseInOutType easeInOutType,
                                                                InterpolationCompleteDelegate completed,
                                                                bool canPause) {
    holder->SetParent(target, eKeep::LOCAL_POSE);
    const Ref<InterpolationAnimation> animation = holder->AddComponent<InterpolationAnimation>();
    animation->InterpolationCompleted.Add(std::move(completed));
    animation->NewPosition = newPosition;
    animation->NewAngle = newAngle;
    animation->Duration = duration;
    animation->EaseInOutType = easeInOutType;
    animation->_canPause = canPause;
    return animation;
}

Routine InterpolationAnimation::InterpolateObjectStart() {
    // Settings and target pose changed during this frame still count, since the strategy and the
    // start values are taken afterwards.
    co_await NextFrame();
    const auto strategy = ChooseStrategy(_animatedObj, IsLocal, IsAnchored);
    const Vector3 oldPosition = strategy->GetPosition();
    // Brought near the target angle so that the blend takes the short way: from 350 to 10 it runs
    // from -10 and passes 0 halfway, not 180.
    const Vector3 oldAngles = GetUniversalAngles(strategy->GetEuler(), NewAngle);
    const Vector3 oldScale = _animatedObj->GetLocalScale();

    float timeLeft = Duration;
    float ratio = 0;
    // A pause keeps the loop going even at ratio 1, so completion waits for the resume. With a
    // duration of 0 and no pause, the loop is skipped.
    while (_isPaused || (ratio < 1 && Duration > 0)) {
        if (!_isPaused) {
            // An object that started at its target has nothing to blend, so it completes without
            // waiting out the duration.
            if (IsTargetPose(oldPosition, oldAngles) && Math::Approximately(oldScale, NewLocalScale)) break;
            ratio = CountDown(timeLeft);
            strategy->SetPosition(GetInterpolationVector3(oldPosition, NewPosition, ratio));
            strategy->SetEuler(GetInterpolationVector3(oldAngles, NewAngle, ratio));
            _animatedObj->SetLocalScale(GetInterpolationVector3(oldScale, NewLocalScale, ratio));
        }
        co_await NextFrame();
    }
    // Writes the exact target, which removes rounding left by the blend or by the approximate
    // comparison above.
    strategy->SetPosition(NewPosition);
    strategy->SetEuler(NewAngle);
    InterpolateObjectEnd(_animatedObj, true);
}

// Follows the object routine, with the camera's size and field of view blended in place of a
// scale.
Routine InterpolationAnimation::InterpolateCameraStart() {
    co_await NextFrame();
    const auto strategy = ChooseStrategy(_animatedCamera->GetObject(), IsLocal);
    const Vector3 oldPosition = strategy->GetPosition();
    const Vector3 oldAngles = GetUniversalAngles(strategy->GetEuler(), NewAngle);
    const float oldSize = _animatedCamera->GetOrthographicSize();
    const float oldFieldOfView = _animatedCamera->GetFieldOfView();

    float timeLeft = Duration;
    float ratio = 0;
    while (ratio < 1 && Duration > 0) {
        // Both values must already equal the target size; if only one does, the other still has to
        // be blended.
        if (IsTargetPose(oldPosition, oldAngles) && oldSize == NewCameraSize && oldFieldOfView == NewCameraSize) break;
        ratio = CountDown(timeLeft);
        strategy->SetPosition(GetInterpolationVector3(oldPosition, NewPosition, ratio));
        strategy->SetEuler(GetInterpolationVector3(oldAngles, NewAngle, ratio));
        _animatedCamera->SetOrthographicSize(Math::Lerp(oldSize, NewCameraSize, ratio));
        _animatedCamera->SetFieldOfView(Math::Lerp(oldFieldOfView, NewCameraSize, ratio));
        // A pause holds the routine here between two steps, so no time is taken off while it
        // lasts.
        do {
            co_await NextFrame();
        } while (_isPaused);
    }
    strategy->SetPosition(NewPosition);
    strategy->SetEuler(NewAngle);
    _animatedCamera->SetOrthographicSize(NewCameraSize);
    _animatedCamera->SetFieldOfView(NewCameraSize);
    InterpolateObjectEnd(_animatedCamera->GetObject(), true);
}

// Is given the start pose, not the current one. Since the angles were brought near the target
// first, a start of 0 matches a target of 360.
bool InterpolationAnimation::IsTargetPose(Vector3 position, Vector3 angles) const {
    return Math::Approximately(position, NewPosition) && Math::Approximately(angles, NewAngle);
}

// The time left belongs to the calling routine and is changed in place. With a duration of 2 and
// 1.5 left after the step, the elapsed time is 0.5 and the linear ratio 0.25.
float InterpolationAnimation::CountDown(float& timeLeft) const {
    timeLeft -= _isUsingUnscaledTime ? Time::UnscaledDelta() : Time::Delta();
    return GetInterpolationRatio(0, Duration, Duration - timeLeft, EaseInOutType);
}

}
