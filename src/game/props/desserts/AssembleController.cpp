/*
 * Brings a dessert's top layer from its separated anchor to its assembled one, by a swipe that
 * starts a glide or a drag that follows the finger. Touch notifications drive it through three
 * flags: m_IsAssembling from the first valid stroke or movement, m_IsGoingOn once a drag is handed
 * over to tweens, and m_IsAssembled at the end, after which touches change nothing until Reset.
 * With a lifted anchor the layer goes there first and is then set down.
 */
#include "game/props/desserts/AssembleController.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"

namespace Kelto::Baking {

REGISTER_TYPE(AssembleController, SubjectObserver);
REGISTER_TYPE(Assemblable, SubjectObserver);

void Assemblable::Describe(Fields<Assemblable>& fields) {
    fields.Optional("touchableObject", &Assemblable::m_touchableObject);
    fields.Optional("moveDirection", &Assemblable::m_MoveDirection);
}

void AssembleController::Describe(Fields<AssembleController>& fields) {
    fields.Required("topLayer", &AssembleController::m_TopLayer);
    fields.Required("topLayerSeparatedAnchor", &AssembleController::m_TopLayerSeparatedAnchor);
    fields.Required("topLayerAssembledAnchor", &AssembleController::m_TopLayerAssembledAnchor);
    fields.Optional("topLayerLiftedAnchor", &AssembleController::m_TopLayerLiftedAnchor);
    fields.Optional("touchableObject", &AssembleController::m_TouchableObject);
    fields.Optional("moveDirection", &AssembleController::m_MoveDirection);
    fields.Optional("moveType", &AssembleController::m_MoveType);
    fields.Optional("hintAnimation", &AssembleController::m_HintAnimation);
    fields.Optional("assemblingCompleteSFX", &AssembleController::m_AssemblingCompleteSFX);
    fields.Optional("touchBeganSFX", &AssembleController::m_TouchBeganSFX);
    fields.Optional("waitingShadow", &AssembleController::m_WaitingShadow);
    fields.Optional("dragSnapThreshold", &AssembleController::m_DragSnapThreshold);
    fields.Optional("assemblingType", &AssembleController::m_AssemblingType);
    fields.Optional("startHintOnEnable", &AssembleController::m_StartHintOnEnable);
}

// Keeps the hint quiet until WhenEnabled or Reset starts it.
void AssembleController::WhenCreated() { StopHintAnimation(); }

void AssembleController::WhenStarted() {
    SubjectObserver::WhenStarted();
    if (const Ref<Collider> collider = GetComponent<Collider>()) {
        // Half sizes: a collider of 300 by 80 by 200 gives a smallest extent of 40, which sets how
        // long a swipe has to be.
        m_DessertPartExtents = collider->GetBounds().Size / 2.0f;
        m_MinDessertPartExtents = std::min({m_DessertPartExtents.x, m_DessertPartExtents.y, m_DessertPartExtents.z});
    }
    // The touches come from this object, so one is found or added when none was assigned.
    if (!m_TouchableObject) m_TouchableObject = GetObject().GetOrAddComponent<BakingTouchableObject>();
    m_TouchableObject->RegisterObserver(this);
    // A layer already on its way or in place by now shows no waiting shadow.
    if (m_WaitingShadow) m_WaitingShadow->SetExpandShadow(!m_IsAssembling && !m_IsAssembled);
}

void AssembleController::WhenEnabled() {
    if (!m_IsAssembled && !m_IsAssembling && m_StartHintOnEnable) StartHintAnimation();
}

void AssembleController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    // A disabled component stays registered, so its notifications are dropped here.
    if (!IsEnabled()) return;
    const Ref<BakingTouchableObject> touchable = subject.As<BakingTouchableObject>();
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (!touchable || !state) return;
    const Vector3 position = touchable->GetLastTouchWorldPosition();
    switch (*state) {
    case TouchableComponentState::TouchBegan: OnTouchBegan(position); break;
    case TouchableComponentState::TouchMoved: OnTouchMoved(position); break;
    case TouchableComponentState::TouchEnded: OnTouchEnded(position); break;
    case TouchableComponentState::TouchCancel:
        // A drag cut short, as by the app going to the background, leaves no layer hanging half-way.
        if (m_MoveType == eMoveType::DRAG && m_IsAssembling && !m_IsAssembled && !m_IsGoingOn) GoOnByItself();
        break;
    }
}

void AssembleController::OnTouchBegan(Vector3 position) {
    // The waiting layer answers a finger at once, also one that only taps it: it sounds, and dips toward its place.
    if (!m_IsAssembling && !m_IsAssembled) {
        if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
        NudgeTowardPlace();
    }
    // A swipe is measured from this point to where the finger lifts; the moves between are
    // ignored.
    if (m_MoveType == eMoveType::SWIPE && !m_IsAssembling) m_LastTouchedPosition = position;
    // A dragged layer keeps the place where the finger took it, rather than jumping its middle under the finger.
    if (m_MoveType == eMoveType::DRAG && !m_IsAssembled) m_DragGrip = Vector2(GetObject().GetPosition() - position);
}

void AssembleController::OnTouchEnded(Vector3 position) {
    if (m_MoveType == eMoveType::DRAG) {
        // Let go on its way, the layer goes on into its place by itself.
        if (m_IsAssembling && !m_IsAssembled && !m_IsGoingOn) GoOnByItself();
        return;
    }
    // Once the glide has begun, another stroke cannot start it again.
    if (m_IsAssembling) return;
    const Vector2 stroke(position.x - m_LastTouchedPosition.x, position.y - m_LastTouchedPosition.y);
    // With a smallest extent of 40, the stroke has to be longer than 40 plus the threshold, so
    // that a tap ends here.
    if (glm::length(stroke) <= m_MinDessertPartExtents + MOVE_DISTANCE_THRESHOLD) return;
    const Vector2 direction = Math::Normalized(stroke);
    // A stroke of (30, 40) becomes (0.6, 0.8) and counts as upright; an exact diagonal does not.
    const bool isUpright = std::abs(direction.y) > std::abs(direction.x);
    const bool isTheWay = m_MoveDirection == eMoveDirection::UP ? direction.y > 0 : direction.y < 0;
    if (!isUpright || !isTheWay) return;
    m_IsAssembling = true;
    StartAssembling();
}

Vector3 AssembleController::GetWayEnd() const {
    // The dragged way ends at the lifted anchor if there is one; the last stretch down to the
    // place is then left to SetDown.
    return (m_TopLayerLiftedAnchor ? m_TopLayerLiftedAnchor : m_TopLayerAssembledAnchor)->GetPosition();
}

float AssembleController::FindWayShare(Vector2 point) const {
    const Vector2 from(m_TopLayerSeparatedAnchor->GetPosition());
    const Vector2 way = Vector2(GetWayEnd()) - from;
    const float length = glm::dot(way, way);
    // Projects the point onto the way, so movement across it does not count. On a way from (0, 0)
    // to (0, 200), the point (70, 50) gives 50 * 200 / 40000 = 0.25. Points beyond either end are
    // held to 0 or 1, and a way of no length counts as done, which also avoids dividing by zero.
    return length > 0 ? std::clamp(glm::dot(point - from, way) / length, 0.0f, 1.0f) : 1.0f;
}

void AssembleController::OnTouchMoved(Vector3 position) {
    if (m_MoveType != eMoveType::DRAG || m_IsAssembled || m_IsGoingOn) return;
    if (!m_IsAssembling) {
        // The dip ends where it began, so that the layer is under the finger as it was taken.
        if (m_TopLayer) Tween::FinishAll(m_TopLayer);
        m_IsAssembling = true;
        StartAssembling();
    }
    // The layer goes as far along its way as the finger has it, and never off it: straight up or down for a layer
    // held above or below its place.
    const Vector2 held = Vector2(position) + m_DragGrip;
    const Vector3 from = m_TopLayerSeparatedAnchor->GetPosition();
    const Vector3 end = GetWayEnd();
    const float share = FindWayShare(held);
    // At a share of 0.25 on a way of 200, 150 is left.
    const float left = (1 - share) * glm::distance(Vector2(from), Vector2(end));
    const Vector3 place = m_TopLayerAssembledAnchor->GetPosition();
    // Taken straight to its place, a lifted layer goes down onto it too.
    const bool isOverPlace =
        m_TopLayerLiftedAnchor &&
        glm::distance(held, Vector2(place)) <= glm::distance(Vector2(end), Vector2(place)) + m_DragSnapThreshold;
    // The layer arrives when little of the way is left, or when the finger is held near the place
    // itself. With the lifted anchor 100 away from the place, anywhere within 100 plus the
    // threshold of the place is near enough.
    if (left <= m_DragSnapThreshold || isOverPlace) {
        // A lifted layer still has to be set down, so tweens take over and completion waits for
        // them. Without a lifted anchor the layer snaps into place and completes at once.
        if (m_TopLayerLiftedAnchor) {
            GoOnByItself();
            return;
        }
        // On a vertical way only y is written and the layer keeps its x and depth; otherwise it
        // takes the anchor's whole position.
        if (from.x == place.x)
            SetPositionY(place.y);
        else
            GetObject().SetPosition(place);
        OnAssemblingCompleted();
        return;
    }
    // The position follows from the share alone, not from the last frame: from y 300 to y 100, a
    // share of 0.25 gives 250. Moving the finger back therefore takes the layer back too.
    if (from.x == end.x)
        SetPositionY(from.y + share * (end.y - from.y));
    else
        GetObject().SetPosition(from + share * (end - from));
    OnAssemblingUpdate();
}

// The callers set m_IsAssembling just before, and only when it was not set, so observers hear of
// the start once until Reset.
void AssembleController::StartAssembling() {
    if (m_WaitingShadow) m_WaitingShadow->SetExpandShadow(false);
    NotifyObservers(eAssemblingEvent::ASSEMBLING);
    // A dragged layer follows the finger; it glides only when let go short of its place.
    if (m_MoveType == eMoveType::SWIPE) GlideIntoPlace();
}

void AssembleController::GlideIntoPlace() {
    // With a lifted anchor this is the first of two glides: SetDown starts the second, and only
    // that one leads to completion.
    if (m_TopLayerLiftedAnchor)
        GlideTo(m_TopLayerLiftedAnchor->GetPosition()).Then({this, &AssembleController::SetDown});
    else
        GlideTo(m_TopLayerAssembledAnchor->GetPosition()).Then({this, &AssembleController::OnAssemblingCompleted});
}

Tween AssembleController::GlideTo(Vector3 position) {
    // A dip or an earlier glide still running would compete with the new one for the layer's
    // position.
    Tween::StopAll(m_TopLayer);
    // Given as a speed, so a way twice as long takes twice the time.
    return Tween::Move(m_TopLayer, position, PerSecond(MOVEMENT_SPEED))
        .Ease(eEase::IN_OUT_QUAD)
        .EachStep({this, &AssembleController::OnAssemblingUpdate});
}

void AssembleController::GoOnByItself() {
    // From here on finger movements are ignored, and a touch that ends or is cancelled does not
    // start the glide over.
    m_IsGoingOn = true;
    GlideIntoPlace();
}

void AssembleController::SetDown() {
    if (!m_TopLayer || m_IsAssembled) return;
    // Over the dessert nothing of it is in front of the layer, so that it comes forward unseen.
    const Vector3 at = m_TopLayer->GetPosition();
    const Vector3 place = m_TopLayerAssembledAnchor->GetPosition();
    m_TopLayer->SetPosition({at.x, at.y, place.z});
    GlideTo(place).Then({this, &AssembleController::OnAssemblingCompleted});
}

void AssembleController::NudgeTowardPlace() {
    if (!m_TopLayer) return;
    // A touch during the last dip starts from the rest place, so that quick taps never walk the layer away.
    Tween::FinishAll(m_TopLayer);
    const Vector2 way = Vector2(GetWayEnd() - m_TopLayerSeparatedAnchor->GetPosition());
    // A slanted way sets the direction of the dip: (30, 40) becomes (0.6, 0.8) times the nudge. A
    // way with no sideways part uses the set move direction instead.
    const Vector2 toward = way.x != 0 ? Math::Normalized(way) * TOUCH_NUDGE
                                      : Vector2(0, m_MoveDirection == eMoveDirection::UP ? TOUCH_NUDGE : -TOUCH_NUDGE);
    Tween::PunchPosition(m_TopLayer, {toward.x, toward.y, 0}, TOUCH_NUDGE_SECONDS, 5, 0.3f);
}

void AssembleController::OnAssemblingCompleted() {
    // Both a drag and the end of a glide lead here; the flag lets completion count once.
    if (m_IsAssembled) return;
    m_IsAssembled = true;
    // Switched off before observers are told, so that they find the layer's touch and collider
    // already disabled.
    SetTopLayerActive(false);
    NotifyObservers(eAssemblingEvent::ASSEMBLED);
    StopHintAnimation();
    if (m_AssemblingCompleteSFX && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlaySFX(m_AssemblingCompleteSFX);
}

void AssembleController::SetPositionY(float y) {
    const Vector3 position = GetObject().GetPosition();
    GetObject().SetPosition({position.x, y, position.z});
}

void AssembleController::SetTopLayerActive(bool active) {
    if (!m_TopLayer) return;
    if (const auto touchable = m_TopLayer->GetComponent<BakingTouchableObject>()) touchable->SetEnabled(active);
    if (const auto collider = m_TopLayer->GetComponent<BoxCollider>()) collider->SetEnabled(active);
}

void AssembleController::Reset() {
    // Stopped first, so that a glide under way cannot pull the layer off again after it is put
    // back.
    Tween::StopAll(m_TopLayer);
    m_TopLayer->SetPosition(m_TopLayerSeparatedAnchor->GetPosition());
    m_IsAssembled = false;
    m_IsAssembling = false;
    // The three flags are cleared together; with this one left set, the next drag would be
    // ignored.
    m_IsGoingOn = false;
    if (m_WaitingShadow) m_WaitingShadow->SetExpandShadow(true);
    SetTopLayerActive(true);
    // Starts the hint whatever m_StartHintOnEnable says, as that option governs only WhenEnabled.
    StartHintAnimation();
}

void AssembleController::StartHintAnimation() {
    if (m_HintAnimation) m_HintAnimation->StartAnimation();
}

void AssembleController::StopHintAnimation() {
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
}

}
