/*
 * Lets a finger wind a dial clockwise to a mark. Touches only set a target angle, m_NewAngle;
 * EachFrame then moves the handle toward it and holds it at the mark, and OnLetGo freezes the
 * target, pulls a near miss onto the mark and tells observers how the touch ended. Target and mark
 * are whole degrees from GetStandardAngle, which is why they can be compared with == here. Init
 * has to come before the first touch, since the mark is 0 until then.
 */
#include "game/props/oven/BakingConventionnalTimerHandle.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

namespace {

bool IsPaused() { return !PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused(); }

}

REGISTER_TYPE(BakingConventionnalTimerHandle, Subject);

void BakingConventionnalTimerHandle::Describe(Fields<BakingConventionnalTimerHandle>& fields) {
    fields.Required("timerHandleAsset", &BakingConventionnalTimerHandle::m_TimerHandleAsset);
    fields.Optional("hintAnimation", &BakingConventionnalTimerHandle::m_HintAnimation);
    fields.Optional("sfxCrank", &BakingConventionnalTimerHandle::m_SFXCrank);
    fields.Optional("crankSFX", &BakingConventionnalTimerHandle::m_CrankSFX);
}

// Clockwise is negative, so a positive remainder is moved down one turn: 90 becomes -270, -450
// becomes -90 and 360 becomes 0. Adding 0.0f turns a negative zero into a plain one.
float BakingConventionnalTimerHandle::GetStandardAngle(float angle) {
    // The default rounding takes halves to the even neighbour.
    const float remainder = std::fmod(std::nearbyint(angle), 360.0f);
    return (remainder > 0 ? remainder - 360 : remainder) + 0.0f;
}

// Weighs the way from `left` to zero, in either direction, against its way to `right`. With
// `right` at -300, -350 is 10 from zero and 50 from `right`, so true; -310 is 50 from zero and 10
// from `right`, so false.
bool BakingConventionnalTimerHandle::IsAngleCloserToLeft(float left, float right) {
    const float l = std::abs(left);
    const float r = std::abs(std::abs(right) - l);
    return std::abs(360 - l) < r || l < r;
}

// Counts from the right-hand side, counterclockwise positive: a point straight above the handle
// gives 90, which HANDLE_ANGLE_ADJUSTMENT brings to 0.
float BakingConventionnalTimerHandle::GetAngle(Vector3 worldPosition) const {
    const Vector3 direction = GetDirection(worldPosition);
    return std::atan2(direction.y, direction.x) * 180 / Math::PI;
}

Vector3 BakingConventionnalTimerHandle::GetDirection(Vector3 worldPosition) const {
    return Math::Normalized(worldPosition - m_TimerHandleAsset->GetObject().GetPosition());
}

float BakingConventionnalTimerHandle::GetHandleAngle() const {
    return GetStandardAngle(m_TimerHandleAsset->GetObject().GetLocalEulerAngles().z);
}

void BakingConventionnalTimerHandle::WhenCreated() {
    m_TouchableComponent = std::make_unique<TouchableComponent>(*this, true);
    m_TouchableComponent->RegisterTouchComponent(TouchPriority::Medium);
    m_TouchableComponent->GetTouchHandler().SwallowsTouches = true;
    m_TouchableComponent->GetTouchHandler().HandleMultipleTouch = true;
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
}

void BakingConventionnalTimerHandle::WhenDestroyed() {
    Subject::WhenDestroyed();
    m_TouchableComponent.reset();
    m_TimerHandleAsset = nullptr;
    if (m_SFXCrank && !AudioManager::IsInstanceNull()) AudioManager::Instance()->RemoveLoopingSFX(CRANKING_TAG);
}

// 45 minutes give -270 and 90 minutes give -180; exactly 60 leave no remainder and give 0. A
// negative duration is clamped to 0.
float BakingConventionnalTimerHandle::GetBakeAngleFor(float bakeDuration) {
    return GetStandardAngle(
        -360 *
        std::clamp(std::fmod(bakeDuration, BAKE_OVEN_TIMER_MAX_DURATION) / BAKE_OVEN_TIMER_MAX_DURATION, 0.0f, 1.0f));
}

void BakingConventionnalTimerHandle::Init(float bakeDuration) {
    m_BakeAngle = GetBakeAngleFor(bakeDuration);
    if (m_HintAnimation) m_HintAnimation->StartAnimation();
}

bool BakingConventionnalTimerHandle::OnTouchBegan(const TouchEvent& evt) {
    // Sent ahead of the bounds test, so observers also hear of a touch that is then refused.
    NotifyObservers(events::TIMER_TOUCHED);
    m_TouchBeginHandleAngle = GetHandleAngle();
    const Vector3 touch = TouchBehaviour::GetWorldPosition(evt.Position);
    SceneObject& handle = m_TimerHandleAsset->GetObject();
    // The touch borrows the handle's depth, so only x and y decide. A handle without a collider
    // accepts a touch anywhere.
    if (const Ref<Collider> collider = handle.GetComponent<Collider>();
        collider && !collider->GetBounds().Contains({touch.x, touch.y, handle.GetPosition().z}))
        return false;
    m_IsTouching = true;
    m_HasFingerTurned = false;
    m_IsTurningToTap = false;
    // The handle answers a finger with a click at once, also one that rests on it without turning it.
    if (!m_CrankSFX.empty() && m_CrankSFX.front() && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlaySFX(m_CrankSFX.front());
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
    m_TouchBeginFingerAngle = GetStandardAngle(GetAngle(touch) + HANDLE_ANGLE_ADJUSTMENT);
    TurnToward(m_TouchBeginFingerAngle);
    return true;
}

void BakingConventionnalTimerHandle::OnTouchMoved(const TouchEvent& evt) {
    if (evt.DeltaTime <= 0) return;
    const Vector3 touch = TouchBehaviour::GetWorldPosition(evt.Position);
    // The begin angle already holds the adjustment, so the two cancel out: the target is the
    // handle's angle at the touch plus the finger's turn since. With the handle at 0, a finger
    // going from 0 to -30 degrees gives -30.
    const float target = GetStandardAngle(m_TouchBeginHandleAngle + (GetAngle(touch) - m_TouchBeginFingerAngle) +
                                          HANDLE_ANGLE_ADJUSTMENT);
    m_HasFingerTurned = m_HasFingerTurned || target != m_NewAngle;
    TurnToward(target);
}

void BakingConventionnalTimerHandle::OnTouchEnded(const TouchEvent& /*evt*/) {
    m_IsTouching = false;
    if (m_HintAnimation) m_HintAnimation->StartAnimation();
    // A finger that only tapped ahead of the handle, where the hint shows the way, turns it there all the same: a tap
    // is over before the handle has moved, and stopping it where it stands would leave the tap unanswered.
    m_IsTurningToTap = !m_HasFingerTurned && m_NewAngle < GetHandleAngle();
    if (!m_IsTurningToTap) OnLetGo();
}

// With the mark at -270, a handle left at -268 is moved onto it and reports TIMER_SET; one left at
// -266 is 4 degrees short, stays there and reports TIMER_RELEASED.
void BakingConventionnalTimerHandle::OnLetGo() {
    m_IsTurningToTap = false;
    m_NewAngle = GetHandleAngle();
    // A finger that stops on the drawn mark stops a degree or two short of it as often as on it; the knob then goes
    // on to the mark, where it looked to stand already.
    if (m_NewAngle > m_BakeAngle && m_NewAngle - m_BakeAngle <= MARK_SLACK) {
        m_NewAngle = m_BakeAngle;
        ShowHandleAt(m_BakeAngle);
    }
    // The winding sound stops with the finger, on the mark or not.
    StopCrankSFX();
    NotifyObservers(m_NewAngle == m_BakeAngle ? events::TIMER_SET : events::TIMER_RELEASED);
}

// Sets the target only; the handle itself moves in EachFrame. A repeated target means that the
// finger rests, which silences the winding loop.
void BakingConventionnalTimerHandle::TurnToward(float angle) {
    if (angle != m_NewAngle) {
        if (!m_IsPlayingCrankSFX) StartCrankSFX();
        m_NewAngle = angle;
    } else {
        StopCrankSFX();
    }
}

void BakingConventionnalTimerHandle::EachFrame() {
    if (IsPaused() || !m_TimerHandleAsset) return;
    float angle = GetHandleAngle();
    // Only a target further clockwise moves the handle; a finger turning back leaves it where it
    // stands.
    if (m_NewAngle < angle) {
        // The larger of the two angles is taken so that a long frame can't carry the handle beyond
        // its target.
        angle = std::max(GetStandardAngle(angle - ROTATION_SPEED * Time::Delta()), m_NewAngle);
        const auto clicks = static_cast<int>(m_CrankSFX.size());
        // Clicks follow the target, not the handle, at most one a frame. From a count of 0, a
        // target of -100 passes 45 and 90 and so gives two clicks on successive frames.
        if (clicks > 0 &&
            std::abs(m_NewAngle) > static_cast<float>(m_SFXPlayCount + 1) * CRANK_SFX_PLAY_ANGLE_INCREMENTS) {
            if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_CrankSFX[m_SFXPlayCount % clicks]);
            ++m_SFXPlayCount;
        }
    }
    // Past the mark: a little is taken back to it, a lot goes on round to zero.
    if (angle > -360 && angle < m_BakeAngle) angle = IsAngleCloserToLeft(angle, m_BakeAngle) ? 0 : m_BakeAngle;
    if (angle != GetHandleAngle()) ShowHandleAt(angle);
    // A tap that aimed beyond the mark ends at the mark, since the handle is held there and would
    // not reach its target.
    if (m_IsTurningToTap && (angle == m_BakeAngle || angle == m_NewAngle)) OnLetGo();
}

// Leaves m_NewAngle alone, so a caller that wants the handle to stay at the new angle must set the
// target as well.
void BakingConventionnalTimerHandle::ShowHandleAt(float angle) {
    if (!m_TimerHandleAsset) return;
    SceneObject& handle = m_TimerHandleAsset->GetObject();
    const Vector3 angles = handle.GetLocalEulerAngles();
    handle.SetLocalEulerAngles({angles.x, angles.y, angle});
}

// The flag is set only once the loop has been requested, so without an AudioManager a later turn
// tries again.
void BakingConventionnalTimerHandle::StartCrankSFX() {
    if (!m_SFXCrank || AudioManager::IsInstanceNull()) return;
    AudioManager::Instance()->PlayLoopingSFX(CRANKING_TAG, m_SFXCrank, 1, false);
    m_IsPlayingCrankSFX = true;
}

void BakingConventionnalTimerHandle::StopCrankSFX() {
    if (!m_SFXCrank || AudioManager::IsInstanceNull()) return;
    AudioManager::Instance()->StopLoopingSFX(CRANKING_TAG, false);
    m_IsPlayingCrankSFX = false;
}

}
