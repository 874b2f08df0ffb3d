/*
 * Counts taps on an ingredient waiting at the bowl and turns them into additions. While the state
 * is ADD_INGREDIENTS, a lifting finger goes from OnTouchEnd to OnIngredientTapped, which raises
 * m_TapCount, calls OnTap and, at the last tap, OnAllIngredientTapped. m_PulseTimer brings the
 * hint back when no further tap follows. The food colouring lets a drop fly for a tap and reports
 * to its observers instead of adding anything itself. The particle kind locks taps until its
 * animation reports the end of the burst, and it also counts shakes by finger or by tilt as taps.
 */
#include "game/items/TappableIngredientObject.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

#include <ranges>

namespace Kelto::Baking {

REGISTER_TYPE(TappableIngredientObject, IngredientObject);
REGISTER_TYPE(FoodColoringIngredientObject, TappableIngredientObject);
REGISTER_TYPE(TappableParticleIngredientObject, TappableIngredientObject);

using State = IngredientObject::eIngredientObjectState;
using InterpolationEase = Kelto::Animations::Interpolation::InterpolationEaseInOutType;

void TappableIngredientObject::Describe(Fields<TappableIngredientObject>& fields) {
    fields.Optional("numberOfTap", &TappableIngredientObject::m_NumberOfTap);
    fields.Optional("pulseAnimation", &TappableIngredientObject::m_PulseAnimation);
    fields.Optional("pulseHint", &TappableIngredientObject::m_PulseHint);
    fields.Optional("pulsingAnimation", &TappableIngredientObject::m_PulsingAnimation);
    fields.Optional("tapSFX", &TappableIngredientObject::m_TapSFX);
    fields.Optional("tapSFXDelay", &TappableIngredientObject::m_TapSFXDelay);
    fields.Optional("timeBeforePulse", &TappableIngredientObject::m_TimeBeforePulse);
}

// The three hints are optional and independent of each other; they stay hidden until StartPulsing.
void TappableIngredientObject::WhenStarted() {
    IngredientObject::WhenStarted();
    if (m_PulseAnimation) m_PulseAnimation->GetObject().SetActive(false);
    if (m_PulseHint) m_PulseHint->GetObject().SetActive(false);
    if (m_PulsingAnimation) m_PulsingAnimation->GetObject().SetActive(false);
}

// With the hints cleared, a late StartPulsing or StopPulsing passes them by, since both test each
// one for null.
void TappableIngredientObject::WhenDestroyed() {
    IngredientObject::WhenDestroyed();
    m_PulseAnimation = nullptr;
    m_PulseHint = nullptr;
    m_PulsingAnimation = nullptr;
}

// Leaves m_PulseTimer alone, so a caller that pulses before the countdown is over has to clear it
// first.
void TappableIngredientObject::StartPulsing() {
    if (m_PulseAnimation) {
        m_PulseAnimation->GetObject().SetActive(true);
        m_PulseAnimation->Play();
    }
    if (m_PulseHint) {
        m_PulseHint->GetObject().SetActive(true);
        m_PulseHint->StartPulsing(false, false);
    }
    if (m_PulsingAnimation) {
        m_PulsingAnimation->GetObject().SetActive(true);
        m_PulsingAnimation->StartAnimation();
    }
}

void TappableIngredientObject::StopPulsing() {
    // Cancels a pending restart too; otherwise EachFrame would bring the hint back after it was
    // stopped.
    m_PulseTimer = 0;
    if (m_PulseAnimation) {
        m_PulseAnimation->Stop();
        m_PulseAnimation->GetObject().SetActive(false);
    }
    if (m_PulseHint) {
        m_PulseHint->GetObject().SetActive(false);
        m_PulseHint->StopPulsing(false, false);
    }
    if (m_PulsingAnimation) {
        m_PulsingAnimation->StopAnimation();
        m_PulsingAnimation->GetObject().SetActive(false);
    }
}

void TappableIngredientObject::ShowWhatItWaitsFor() {
    if (m_CurrentState != State::ADD_INGREDIENTS || m_TapCount >= m_NumberOfTap) return;
    // Pulsing now, it has no pulse to wait for: the countdown left by the last tap would restart the hand mid-tap.
    m_PulseTimer = 0;
    StartPulsing();
    if (m_PulsingAnimation) m_PulsingAnimation->ShowNow();
}

void TappableIngredientObject::OnValidTouchBegan() {
    // The state is tested anew after the base call, so a change made there is seen by the second
    // test. A touch in any other state does nothing.
    if (m_CurrentState == State::IDLE) IngredientObject::OnValidTouchBegan();
    if (m_CurrentState == State::ADD_INGREDIENTS) StopPulsing();
}

void TappableIngredientObject::OnTouchEnd() {
    // The state decides what a lifting finger means: the end of a drag, or a tap at the bowl. In
    // other states it means nothing.
    if (m_CurrentState == State::DRAGGED)
        IngredientObject::OnTouchEnd();
    else if (m_CurrentState == State::ADD_INGREDIENTS)
        OnIngredientTapped();
}

void TappableIngredientObject::OnDraggedInsideZone() {
    IngredientObject::OnDraggedInsideZone();
    // At the bowl the object must still receive taps, but a finger must no longer drag it away.
    SetIsActive(true);
    if (m_TouchableObject) m_TouchableObject->SetIsDraggable(false);
}

void TappableIngredientObject::OnMovedToContainerAnchor(Ref<SceneObject> object) {
    // Repeats what OnDraggedInsideZone sets, so the object takes taps at its anchor whichever way
    // it got there.
    SetIsActive(true);
    if (m_TouchableObject) m_TouchableObject->SetIsDraggable(false);
    IngredientObject::OnMovedToContainerAnchor(object);
    StartPulsing();
}

void TappableIngredientObject::OnIngredientTapped() {
    ++m_TapCount;
    // With m_NumberOfTap at 3, taps 1 and 2 run this block alone, and tap 3 runs this one and the
    // next.
    if (m_TapCount <= m_NumberOfTap) {
        OnTap();
        NotifyObservers(eTappableIngredientAction::Tapped);
        if (!m_TapSFX.empty()) {
            // Tap n plays clip n - 1, and taps beyond the list repeat its last clip: with two
            // clips, taps 1, 2 and 3 play clips 0, 1 and 1. The list must not be empty here, as
            // size() - 1 would wrap round.
            const auto& clip = m_TapSFX[std::min<size_t>(m_TapCount - 1, m_TapSFX.size() - 1)];
            if (clip) AudioManager::Instance()->PlaySFX(clip, m_TapSFXDelay);
        }
    }
    if (m_TapCount == m_NumberOfTap) {
        // Runs before the notification, so observers of AllIngredientTapped find the ingredient
        // already finished. They have heard Tapped for the same tap before that.
        OnAllIngredientTapped();
        NotifyObservers(eTappableIngredientAction::AllIngredientTapped);
    }
}

void TappableIngredientObject::OnTap() {
    StopPulsing();
    // Must follow StopPulsing, which sets the timer to zero. With the default of 1.5 the hint
    // returns a second and a half after the last tap; a value of zero or less keeps it away.
    m_PulseTimer = m_TimeBeforePulse;
}

void TappableIngredientObject::EachFrame() {
    IngredientObject::EachFrame();
    // The countdown stands still during a pause. Zero or less means that none is running, so the
    // hint starts once, in the frame where the timer runs out.
    if (PauseManager::Instance()->IsPaused() || m_PulseTimer <= 0) return;
    m_PulseTimer -= Time::Delta();
    if (m_PulseTimer <= 0) StartPulsing();
}

void TappableIngredientObject::OnAllIngredientTapped() {
    SetIsActive(false);
    // An ingredient already marked as hiding goes to NONE instead of passing through EXIT.
    UpdateToNextState(m_IsMarkedAsHiding ? State::NONE : State::EXIT);
    // The last tap adds all that is left, measured or counted.
    AddRemainingToContainer();
    // OnTap has just started a new countdown for this same tap; without this call the hint would
    // come back over a finished ingredient.
    StopPulsing();
}

// Food colouring

void FoodColoringIngredientObject::Describe(Fields<FoodColoringIngredientObject>& fields) {
    fields.Optional("drop", &FoodColoringIngredientObject::m_Drop);
    fields.Optional("dropOffset", &FoodColoringIngredientObject::m_DropOffset);
}

// m_Drop is a template that stays hidden; DisplaySplash copies it and shows the copies.
void FoodColoringIngredientObject::WhenCreated() {
    TappableIngredientObject::WhenCreated();
    if (m_Drop) m_Drop->SetActive(false);
}

void FoodColoringIngredientObject::WhenDestroyed() {
    // The flights hold a callback into this object, so they must be cut off before it goes.
    StopSplash();
    TappableIngredientObject::WhenDestroyed();
    m_Drop = nullptr;
}

// Being displayed is enough to open the bottle for taps; no drag to the bowl has to come first.
void FoodColoringIngredientObject::OnItemDisplayed() {
    TappableIngredientObject::OnItemDisplayed();
    // Its last drop may have been tapped out while it slid in.
    if (!IsAllTapDone()) m_CurrentState = State::ADD_INGREDIENTS;
}

void FoodColoringIngredientObject::TakeTapsWhileSliding() {
    // Set even without a touchable object, because this state is what makes OnTouchEnd count a
    // lift as a tap.
    m_CurrentState = State::ADD_INGREDIENTS;
    if (!m_TouchableObject) return;
    m_TouchableObject->SetIsActive(true);
    // It waits where its drops fall: a finger dragging it would sink it into the bowl, out of sight.
    m_TouchableObject->SetIsDraggable(false);
}

void FoodColoringIngredientObject::OnTap() {
    TappableIngredientObject::OnTap();
    DisplaySplash();
}

void FoodColoringIngredientObject::DisplaySplash() {
    if (!m_Drop) return;
    // m_Bowl is the fallback. The bowl named by the current recipe step takes its place when it is
    // found in the recipe and really is a Bowl.
    Ref<Bowl> bowl = m_Bowl;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    if (const std::shared_ptr<RecipeStep> step = manager->GetCurrentRecipeStep()) {
        const auto& bowls = manager->GetBowlsInRecipe();
        if (const auto found = bowls.find(step->RecipeStepBowl()); found != bowls.end())
            if (const Ref<Bowl> stepBowl = found->second.As<Bowl>()) bowl = stepBowl;
    }
    // Without a target the tap still counts, but no drop flies and no SplashEnded follows it.
    if (!bowl || !bowl->GetAddIngredientAnchor()) return;
    const Ref<SceneObject> drop =
        Instantiate(m_Drop, {m_Drop->GetParent(), m_Drop->GetPosition(), m_Drop->GetRotation()});
    // Instantiate is given parent, position and rotation but no scale, so the scale is carried
    // over by hand.
    drop->SetLocalScale(m_Drop->GetLocalScale());
    drop->SetActive(true);
    // Listed while in flight, so that StopSplash can reach drops that have not landed.
    m_Drops.push_back(drop);
    const Vector3 content = bowl->GetBowlContentController()->CurrentBowlContent()->GetObject().GetPosition();
    // Sideways the drop aims at the anchor plus the offset, and in y and z at the content itself.
    // With the anchor at x = 120 and the default offset of -50 it lands at x = 70.
    const Vector3 target(bowl->GetAddIngredientAnchor()->GetPosition().x + m_DropOffset, content.y, content.z);
    const Ref<InterpolationAnimation> flight = InterpolationAnimation::InterpolateObject(
        drop, target, drop->GetEulerAngles(), drop->GetLocalScale(), DROP_FLIGHT_TIME, InterpolationEase::Expo,
        {this, &FoodColoringIngredientObject::OnDropSplashEnded}, true);
    // The target is built from the positions of other objects, so it must not be read as local to
    // the drop's parent. This has to be set before the flight starts.
    flight->IsLocal = false;
    flight->StartAnimation();
}

void FoodColoringIngredientObject::OnDropSplashEnded(Ref<SceneObject> drop) {
    // Taken off the list before it is destroyed, so StopSplash does not meet it again. SplashEnded
    // goes out once for each drop that lands.
    std::erase(m_Drops, drop);
    if (drop) drop->Destroy();
    NotifyObservers(eEvents::SplashEnded);
}

void FoodColoringIngredientObject::StopSplash() {
    for (const Ref<SceneObject>& drop : std::views::reverse(m_Drops)) {
        if (!drop) continue;
        for (const Ref<InterpolationAnimation>& flight :
             drop->GetComponentsInChildren<InterpolationAnimation>(eSearch::INCLUDE_INACTIVE)) {
            // Cleared before the stop: a completion call would run OnDropSplashEnded, which erases
            // from m_Drops while this loop walks it and reports a splash that never happened.
            flight->InterpolationCompleted.Clear();
            flight->StopAnimation(false);
        }
        drop->Destroy();
    }
    m_Drops.clear();
}

// Adds nothing to the container, unlike the base method. Observers get this class's
// AllIngredientsTapped first and then the base class's AllIngredientTapped, which belongs to a
// different enum.
void FoodColoringIngredientObject::OnAllIngredientTapped() {
    SetIsActive(false);
    UpdateToNextState();
    NotifyObservers(eEvents::AllIngredientsTapped);
}

void FoodColoringIngredientObject::OnStepChange() {
    TappableIngredientObject::OnStepChange();
    // Tested after the base call, which may already have moved the state on. A bottle still open
    // for taps is closed here, even with taps left.
    if (m_CurrentState != State::ADD_INGREDIENTS) return;
    SetIsActive(false);
    UpdateToNextState();
}

// Bursts of particles

void TappableParticleIngredientObject::Describe(Fields<TappableParticleIngredientObject>& fields) {
    fields.Optional("numberOfParticlesPerTap", &TappableParticleIngredientObject::m_NumberOfParticlesPerTap);
    fields.Optional("sFXDelayBeforeFirstParticle", &TappableParticleIngredientObject::m_SFXDelayBeforeFirstParticle);
    fields.Optional("sFXDelayBetweenParticles", &TappableParticleIngredientObject::m_SFXDelayBetweenParticles);
    fields.Optional("particleOrderedDropSFX", &TappableParticleIngredientObject::m_ParticleOrderedDropSFX);
    fields.Optional("shakesWhenTilted", &TappableParticleIngredientObject::m_ShakesWhenTilted);
    fields.Optional("shakesWhenMoved", &TappableParticleIngredientObject::m_ShakesWhenMoved);
}

void TappableParticleIngredientObject::WhenStarted() {
    TappableIngredientObject::WhenStarted();
    // Needed for OnNotify to hear AddAnimationEnded, which is what unlocks taps after a burst.
    if (m_IngredientAnimation) m_IngredientAnimation->RegisterObserver(this);
}

void TappableParticleIngredientObject::OnIngredientTapped() {
    if (!m_TapEnabled) {
        // A flag and not a count: three taps during one burst give a single further burst, set off
        // by EachFrame.
        m_TapsInBetween = true;
        return;
    }
    // Locked before the base call, so that a burst end reported during that call would not be
    // overwritten afterwards.
    m_TapEnabled = false;
    TappableIngredientObject::OnIngredientTapped();
    if (!m_ParticleOrderedDropSFX.empty()) m_DropSounds = StartRoutine(PlayDropSounds());
}

void TappableParticleIngredientObject::OnValidTouchBegan() {
    TappableIngredientObject::OnValidTouchBegan();
    m_ShakeTravel = 0;
    m_ShookThisTouch = false;
    // Without this the first move would count the way from where the previous touch left off.
    if (m_TouchableObject) m_LastShakePosition = m_TouchableObject->GetLastTouchWorldPosition();
}

void TappableParticleIngredientObject::OnTouchMoved() {
    TappableIngredientObject::OnTouchMoved();
    if (!m_ShakesWhenMoved || !m_TouchableObject || m_CurrentState != State::ADD_INGREDIENTS || IsAllTapDone()) return;
    const Vector3 position = m_TouchableObject->GetLastTouchWorldPosition();
    // Adds up the path in x and y, not the distance from the start, so shaking to and fro counts.
    // Moves of 15 right, 15 left and 15 right make 45, which passes 40 and gives one shake; the 5
    // left over are dropped.
    m_ShakeTravel += glm::length(Vector2(position - m_LastShakePosition));
    m_LastShakePosition = position;
    if (m_ShakeTravel < SHAKE_TRAVEL) return;
    m_ShakeTravel = 0;
    // Set even if a running burst merely lets the shake be remembered, so the lift does not add a
    // tap to it.
    m_ShookThisTouch = true;
    OnIngredientTapped();
}

void TappableParticleIngredientObject::OnTouchEnd() {
    // A touch that already shook the shaker is not a tap as well when it lifts.
    if (m_ShookThisTouch && m_CurrentState == State::ADD_INGREDIENTS) {
        m_ShookThisTouch = false;
        return;
    }
    m_ShookThisTouch = false;
    TappableIngredientObject::OnTouchEnd();
}

Routine TappableParticleIngredientObject::PlayDropSounds() {
    for (int index = 0; index < m_NumberOfParticlesPerTap; ++index) {
        // With 0.2 before the first and 0.1 between, three particles sound after about 0.2, 0.3
        // and 0.4 seconds.
        const float wait = index == 0 ? m_SFXDelayBeforeFirstParticle : m_SFXDelayBetweenParticles;
        if (wait > 0) co_await WaitSeconds(wait);
        // Particles beyond the list repeat its last clip. The routine relies on OnIngredientTapped
        // to start it with a non-empty list.
        const auto& clip = m_ParticleOrderedDropSFX[std::min<size_t>(index, m_ParticleOrderedDropSFX.size() - 1)];
        if (clip) AudioManager::Instance()->PlaySFX(clip);
    }
}

void TappableParticleIngredientObject::OnNotify(Ref<ISubject> subject, const std::any& args) {
    TappableIngredientObject::OnNotify(subject, args);
    using Action = TappableIngredientParticleAnimation::eTappableIngredientParticleAnimationAction;
    // The pointer form of any_cast gives null for another type instead of throwing, so other
    // notices pass through unharmed.
    const auto* action = std::any_cast<Action>(&args);
    if (!action || *action != Action::AddAnimationEnded) return;
    // After the last burst m_TapEnabled stays false, so EachFrame sets off no further one.
    if (IsAllTapDone()) {
        // The last burst ends the sequence here; the animation's own end then has nothing more to say.
        UnregisterAnimationCallbacks();
        UpdateToNextState(m_IsMarkedAsHiding ? State::NONE : State::EXIT);
    } else
        m_TapEnabled = true;
}

void TappableParticleIngredientObject::EachFrame() {
    TappableIngredientObject::EachFrame();
    if (PauseManager::Instance()->IsPaused() || !m_TapEnabled) return;
    // Over the bowl, a shaker tipped with the tablet shakes as a tap does, one shake after the other while it stays
    // tipped.
    if (m_ShakesWhenTilted && m_CurrentState == State::ADD_INGREDIENTS && !IsAllTapDone() &&
        Input::GetAcceleration().x <= PouringTilt::POURING_TILT_TRIGGER) {
        StopPulsing();
        // The tilt uses up a remembered tap as well; left set, it would add a shake of its own
        // after this burst.
        m_TapsInBetween = false;
        OnIngredientTapped();
        return;
    }
    if (!m_TapsInBetween) return;
    m_TapsInBetween = false;
    OnIngredientTapped();
}

// The state does not change here, because the last burst has yet to play; OnNotify moves it on
// when that burst ends.
void TappableParticleIngredientObject::OnAllIngredientTapped() {
    SetIsActive(false);
    // The last tap adds all that is left.
    AddRemainingToContainer();
    StopPulsing();
}

void TappableParticleIngredientObject::OnIngredientsAdded() {
    // Tells the animation that no further round is coming. The move to the next state is left to
    // OnNotify.
    if (m_IngredientAnimation) m_IngredientAnimation->SetIsAddingCompleted(true);
}

}
