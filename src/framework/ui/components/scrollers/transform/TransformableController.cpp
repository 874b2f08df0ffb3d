/*
 * Turns touches into dragging, scaling and turning of its object. OnTouchBegan claims a gesture
 * holder shared by all controllers, notes the offset from touch to object and takes the first
 * finger from a shared FingerController; OnTouchMoved then drags. EachFrame looks for a second
 * finger and sets scale and rotation by comparing the fingers with the span, ratio and angle
 * stored when it arrived. Reset frees the holder; until then no controller accepts another touch.
 */
#include "framework/ui/components/scrollers/transform/TransformableController.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/scrollers/transform/FingerComponent.h"
#include "framework/ui/components/scrollers/transform/FingerController.h"

namespace Kelto::UI::Scrollers {

namespace {

constexpr float DEGREES = 57.29578f;
/// Below this, two fingers are one point, and have no angle.
constexpr float NEAR_ZERO = 0.00001f;

// In degrees from the x axis, so a span of (0, 2, 0) gives 90. Normalizing a span of no length
// would divide by zero, hence the early 0.
float AngleOf(Vector3 span) {
    if (glm::length(span) <= NEAR_ZERO) return 0;
    const Vector3 direction = glm::normalize(span);
    return std::atan2(direction.y, direction.x) * DEGREES;
}

void PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (clip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(clip);
}

}

REGISTER_TYPE(TransformableController, Subject);

void TransformableController::Describe(Fields<TransformableController>& fields) {
    fields.Optional("minScaleRatio", &TransformableController::MinScaleRatio);
    fields.Optional("maxScaleRatio", &TransformableController::MaxScaleRatio);
    fields.Optional("touchPriority", &TransformableController::_touchPriority);
    fields.Optional("swallowsTouches", &TransformableController::SwallowsTouches);
    fields.Optional("handleMultipleTouch", &TransformableController::HandleMultipleTouch);
    fields.Optional("type", &TransformableController::Type);
    fields.Optional("isEnabled", &TransformableController::IsEnabled);
    fields.Optional("sfxTouchBegin", &TransformableController::SfxTouchBegin);
    fields.Optional("sfxTouchEnd", &TransformableController::SfxTouchEnd);
    fields.Optional("useLocalScaleAtStart", &TransformableController::UseLocalScaleAtStart);
    fields.Optional("useLossyScale", &TransformableController::UseLossyScale);
    fields.Optional("isScalingZ", &TransformableController::IsScalingZ);
    fields.Optional("startingLocalScale", &TransformableController::StartingLocalScale);
    fields.Optional("currentScaleRatio", &TransformableController::CurrentScaleRatio);
}

// Later scales are this one times the ratio; with UseLocalScaleAtStart off, the configured
// StartingLocalScale stays.
void TransformableController::WhenCreated() {
    if (UseLocalScaleAtStart)
        StartingLocalScale = UseLossyScale ? GetObject().GetWorldScale() : GetObject().GetLocalScale();
}

void TransformableController::WhenStarted() {
    // Made first, because the next call and ClearTouches return at once without it.
    TouchComponent = std::make_unique<TouchableComponent>(*this, SwallowsTouches);
    UpdateTouchHandlerProperties();
    if (!CameraManager::IsInstanceNull()) _camera = CameraManager::Instance()->GetMainCamera();
    CreateFingerController();
    ClearTouches();
}

void TransformableController::WhenDestroyed() {
    // Destroyed in the middle of a gesture, it must not keep the others from taking one.
    if (s_gestureHolder == Ref<TransformableController>(this)) Reset();
    Subject::WhenDestroyed();
    TouchComponent.reset();
}

// One FingerController serves all instances. OnTouchBegan calls this again, so that a missing one
// is made before it is used.
void TransformableController::CreateFingerController() {
    if (s_fingerController) return;
    const Ref<SceneObject> object = SceneObject::Create("FingerController", GetObject().GetParent());
    s_fingerController = object->AddComponent<FingerController>();
    s_gestureHolder = nullptr;
}

void TransformableController::UpdateTouchHandlerProperties() {
    if (!TouchComponent) return;
    TouchComponent->UnregisterTouchComponent();
    TouchComponent->RegisterTouchComponent(_touchPriority);
    TouchComponent->GetTouchHandler().SwallowsTouches = SwallowsTouches;
    TouchComponent->GetTouchHandler().HandleMultipleTouch = HandleMultipleTouch;
}

void TransformableController::ClearTouches() {
    if (!TouchComponent) return;
    TouchComponent->GetTouchHandler().ForgetClaimedTouches();
    Reset();
}

// Only the second finger goes back to the available ones. The holder is cleared only by its owner,
// so that resetting an idle controller does not end another's claim.
void TransformableController::Reset() {
    if (SecondFinger && s_fingerController) s_fingerController->SetFingerAvailable(SecondFinger);
    SecondFinger = nullptr;
    FirstFinger = nullptr;
    if (s_gestureHolder == Ref<TransformableController>(this)) s_gestureHolder = nullptr;
}

// With the default limits, a ratio of 3 gives a CurrentScaleRatio of 2, while UnclampedScaleRatio
// keeps the 3. MinScaleRatio must not exceed MaxScaleRatio, or std::clamp has undefined behaviour.
void TransformableController::SetClampedScaleRatio(float unclampedRatio) {
    CurrentScaleRatio = std::clamp(unclampedRatio, MinScaleRatio, MaxScaleRatio);
    UnclampedScaleRatio = unclampedRatio;
}

void TransformableController::SetTransformableScale(float unclampedRatio) {
    SetClampedScaleRatio(unclampedRatio);
    SetTransformableScale();
}

void TransformableController::SetTransformableScale() {
    SceneObject& object = GetObject();
    const float r = CurrentScaleRatio;
    Vector3 target{StartingLocalScale.x * r, StartingLocalScale.y * r,
                   IsScalingZ ? StartingLocalScale.z * r : StartingLocalScale.z};
    if (UseLossyScale) {
        const Vector3 local = object.GetLocalScale();
        const Vector3 world = object.GetWorldScale();
        const int axes = IsScalingZ ? 3 : 2;
        // Divides out what the parents add: for a wanted world scale of 3, with local 2 and world
        // 4, the local scale becomes 3 * 2 / 4 = 1.5. An axis whose world scale is zero keeps its
        // target undivided.
        for (int axis = 0; axis < axes; ++axis)
            if (world[axis] != 0) target[axis] = target[axis] * local[axis] / world[axis];
    }
    object.SetLocalScale(target);
}

Vector3 TransformableController::GetFingerSpan() const {
    return SecondFinger->GetPosition() - FirstFinger->GetPosition();
}

void TransformableController::CheckForSecondFinger() {
    if (!s_fingerController || !s_fingerController->FingerIsAvailable() || !FirstFinger) return;
    const Ref<FingerComponent> second = s_fingerController->GetAvailableFinger();
    if (!second) return;
    // A third finger takes the place of the second, whose lifting then ends nothing here.
    if (SecondFinger) SecondFinger->SetOnFingerEnded(nullptr);
    SecondFinger = second;
    SecondFinger->SetOnFingerEnded({this, &TransformableController::OnFingerEnded});
    // A pooled finger may still stand where an earlier touch left it, so it is moved to the new
    // touch before the span is measured.
    SecondFinger->InitPosition();
    TakeReference();
}

// Makes the present state the starting point, so that scale and turn go on from here without a
// jump. Both fingers must be set.
void TransformableController::TakeReference() {
    _initialSpan = GetFingerSpan();
    _initialScaleRatio = CurrentScaleRatio;
    _initialRotation = Math::Repeat(GetObject().GetLocalEulerAngles().z, 360);
}

// Called while UpdateFingers handles the lifted touch, which then takes the finger out of the
// available list again. The first finger goes on dragging.
void TransformableController::OnFingerEnded() {
    if (SecondFinger && s_fingerController) s_fingerController->SetFingerAvailable(SecondFinger);
    SecondFinger = nullptr;
}

bool TransformableController::OnTouchBegan(const TouchEvent& evt) {
    if (FirstFinger || !IsEnabled || s_gestureHolder) return false;
    s_gestureHolder = this;
    if (_camera) {
        CurrentTouchedPosition = _camera->ScreenToWorldPoint(Vector3(evt.Position, 0));
        const Vector3 position = GetObject().GetPosition();
        // An object at (5, 3) touched at (4, 1) gets the offset (1, 2), and so does not jump to
        // the finger.
        Offset = {position.x - CurrentTouchedPosition.x, position.y - CurrentTouchedPosition.y, 0};
    }
    CreateFingerController();
    // The touch may arrive before the FingerController's own frame, and GetFinger finds only
    // fingers that have already been given a touch.
    s_fingerController->UpdateFingers();
    FirstFinger = s_fingerController->GetFinger(evt.FingerId);
    if (FirstFinger) {
        FirstFinger->InitPosition();
        CheckForSecondFinger();
    }
    bool isAccepted = true;
    if (DraggableObject && !DraggableObject->OnTouchBegan(evt)) {
        Reset();
        isAccepted = false;
    }
    PlaySound(SfxTouchBegin);
    NotifyObservers(TransformableTouchStates::TouchStart);
    return isAccepted;
}

void TransformableController::OnTouchMoved(const TouchEvent& evt) {
    if (!IsEnabled) return;
    SceneObject& object = GetObject();
    if (IsDraggable()) {
        const Vector3 at = object.GetPosition();
        if (!FirstFinger && _camera) {
            CurrentTouchedPosition = _camera->ScreenToWorldPoint(Vector3(evt.Position, 0));
            object.SetPosition(
                {CurrentTouchedPosition.x + Offset.x, CurrentTouchedPosition.y + Offset.y, at.z + Offset.z});
        } else if (FirstFinger) {
            const Vector3 finger = FirstFinger->GetPosition();
            object.SetPosition({finger.x + Offset.x, finger.y + Offset.y, at.z + Offset.z});
            CurrentTouchedPosition = object.GetPosition() - Offset;
        }
    }
    if (DraggableObject) DraggableObject->OnTouchMoved(evt);
    NotifyObservers(TransformableTouchStates::TouchMove);
}

void TransformableController::OnTouchEnded(const TouchEvent& evt) {
    if (_camera) CurrentTouchedPosition = _camera->ScreenToWorldPoint(Vector3(evt.Position, 0));
    PlaySound(SfxTouchEnd);
    // Done before the calls below, so that the DraggableObject and the observers find the gesture
    // over.
    Reset();
    if (DraggableObject) DraggableObject->OnTouchEnded(evt);
    NotifyObservers(TransformableTouchStates::TouchEnd);
}

void TransformableController::EachFrame() {
    if (!FirstFinger || !IsEnabled) return;
    CheckForSecondFinger();
    if (!IsTransformable() || !SecondFinger) return;

    const Vector3 span = GetFingerSpan();
    const float initialDistance = glm::length(_initialSpan);
    if (initialDistance <= NEAR_ZERO) {
        // Fingers that came down on one point have no distance to compare with yet.
        if (glm::length(span) > NEAR_ZERO) TakeReference();
        return;
    }
    // With a stored distance of 2 and ratio of 1.5, a distance of 2.5 gives 2.5 / 2 * 1.5 = 1.875.
    // The ratio is kept up to date even when the type does not scale.
    SetClampedScaleRatio(glm::length(span) / initialDistance * _initialScaleRatio);
    if (IsScalable()) SetTransformableScale();
    if (!(FirstFinger->IsMoving(false) || SecondFinger->IsMoving(false)) || !IsRotatable()) return;

    float angle = AngleOf(span) - AngleOf(_initialSpan);
    // Brings the difference to the short way round: from 170 to -170 degrees is -340, which
    // becomes 20, and from -170 to 170 is 340, which becomes -20.
    angle = std::clamp(angle - std::floor(angle / 360) * 360, 0.0f, 360.0f);
    if (angle > 180) angle -= 360;
    const Vector3 euler = GetObject().GetLocalEulerAngles();
    GetObject().SetLocalEulerAngles({euler.x, euler.y, angle + _initialRotation});
}

}
