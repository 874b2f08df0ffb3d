/*
 * Puts sprite clips and clip-player clips behind the same play, stop and ended steps, with
 * m_CurrentAnimation naming the clip being followed. The sprite classes learn of a clip's end from
 * an event, the clip-player classes by asking the player in EachFrame; both then call
 * OnAnimationEnded. In the cycle classes that call also starts the next clip, which chains intro,
 * cycle and end. The remaining classes play melting pieces at a set speed, freeze a clip during a
 * pause, and run a routine that can be held.
 */
#include "game/presentation/animation/BaseAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationData.h"

namespace Kelto::Baking {

REGISTER_TYPE(BaseAnimation, Subject);
REGISTER_TYPE(KeltoAnimation, BaseAnimation);
REGISTER_TYPE(ClipAnimation, BaseAnimation);
REGISTER_TYPE(CycleAnimation, BaseAnimation);
REGISTER_TYPE(KeltoCycleAnimation, CycleAnimation);
REGISTER_TYPE(ClipCycleAnimation, CycleAnimation);
REGISTER_TYPE(MeltingFallingBaseAnimation, Component);
REGISTER_TYPE(MeltingFallingAnimation, MeltingFallingBaseAnimation);
REGISTER_TYPE(MeltingFallingAnimator, MeltingFallingBaseAnimation);
REGISTER_TYPE(AnimationEventListener, Subject);
REGISTER_TYPE(PausableAnimationComponent, Component);
REGISTER_TYPE(KeltoSpriteSwapper, Component);

namespace {
bool HasSpriteClip(const Ref<KeltoAnimatedSprite>& player, const std::string& name) {
    // An id of 0 is a valid clip; a negative one means the name wasn't found.
    return player && player->GetAnimationData() && player->GetAnimationData()->GetClipIdByName(name) >= 0;
}

// Gives an empty string for a missing player or data, an id out of range or an empty slot, so
// callers needn't check the id first.
std::string SpriteClipName(const Ref<KeltoAnimatedSprite>& player, int clipId) {
    if (!player || !player->GetAnimationData()) return {};
    const auto& clips = player->GetAnimationData()->GetAnimationClips();
    return clipId >= 0 && clipId < std::ssize(clips) && clips[clipId] ? clips[clipId]->GetClipName() : std::string();
}
}

// Takes the name by value because callers pass m_CurrentAnimation itself, which is cleared on the
// next line. Clearing comes before the callback, so a clip started from the callback keeps its
// name.
void BaseAnimation::OnAnimationEnded(std::string name) {
    m_CurrentAnimation.clear();
    if (m_OnAnimationEnd) m_OnAnimationEnd(name);
}

// Sprite clips

void KeltoAnimation::Describe(Fields<KeltoAnimation>& fields) {
    fields.Optional("animationObject", &KeltoAnimation::m_AnimationObject);
}

void KeltoAnimation::WhenCreated() {
    // An object set in the data wins; the search through the children is only a fallback.
    if (!m_AnimationObject) m_AnimationObject = GetComponentInChildren<KeltoAnimatedSprite>();
    if (m_AnimationObject) m_AnimationObject->AnimationComplete.Add(this, &KeltoAnimation::OnKeltoAnimationEnded);
}

void KeltoAnimation::WhenDestroyed() {
    BaseAnimation::WhenDestroyed();
    // Undoes the subscription made in WhenCreated, so the sprite doesn't go on calling a destroyed
    // component.
    if (m_AnimationObject) m_AnimationObject->AnimationComplete.Remove(this, &KeltoAnimation::OnKeltoAnimationEnded);
    m_AnimationObject = nullptr;
}

// Plays the clip with id 0, so it needs at least one clip in the data.
void KeltoAnimation::Play() {
    if (!m_AnimationObject || !m_AnimationObject->GetAnimationData() ||
        m_AnimationObject->GetAnimationData()->GetAnimationClips().empty())
        return;
    m_AnimationObject->Play(0);
    m_CurrentAnimation = SpriteClipName(m_AnimationObject, 0);
}

void KeltoAnimation::Play(const std::string& name) {
    // An unknown name is ignored and leaves the current clip and its name as they were.
    if (!HasSpriteClip(m_AnimationObject, name)) return;
    m_AnimationObject->Play(name);
    m_CurrentAnimation = name;
}

void KeltoAnimation::Stop() {
    if (m_AnimationObject) m_AnimationObject->Stop();
}

void KeltoAnimation::OnKeltoAnimationEnded(Ref<KeltoAnimatedSprite> sprite, int clipId) {
    // The name comes from the clip id the event reports, not from m_CurrentAnimation.
    OnAnimationEnded(SpriteClipName(sprite, clipId));
}

// Clip player clips

void ClipAnimation::Describe(Fields<ClipAnimation>& fields) {
    fields.Optional("animationObject", &ClipAnimation::m_AnimationObject);
}

void ClipAnimation::WhenCreated() {
    if (!m_AnimationObject) m_AnimationObject = GetComponentInChildren<ClipPlayer>();
    // The list is read once, here; the Play without a name relies on it later.
    if (m_AnimationObject) m_ClipList = m_AnimationObject->GetStates();
}

void ClipAnimation::Play() {
    // The check for an empty list also guards front() below, which must not be called on one.
    if (!m_AnimationObject || m_ClipList.empty()) return;
    m_AnimationObject->Play();
    m_CurrentAnimation = m_ClipList.front()->GetName();
}

void ClipAnimation::Play(const std::string& name) {
    if (!m_AnimationObject || name.empty() || !m_AnimationObject->HasClip(name)) return;
    m_AnimationObject->Play(name);
    m_CurrentAnimation = name;
}

void ClipAnimation::Stop() {
    if (m_AnimationObject) m_AnimationObject->Stop();
    // With the name cleared, EachFrame doesn't mistake the stop for a natural end and report it.
    m_CurrentAnimation.clear();
}

void ClipAnimation::EachFrame() {
    // While the game is paused no end is looked for, so a clip that isn't playing then isn't
    // reported as finished.
    if (PauseManager::Instance()->IsPaused()) return;
    if (!m_CurrentAnimation.empty() && m_AnimationObject && !m_AnimationObject->IsPlaying(m_CurrentAnimation))
        OnAnimationEnded(m_CurrentAnimation);
}

// Intro, cycle and end

void CycleAnimation::Describe(Fields<CycleAnimation>& fields) {
    fields.Optional("introClip", &CycleAnimation::m_IntroClip);
    fields.Optional("cycleClip", &CycleAnimation::m_CycleClip);
    fields.Optional("endClip", &CycleAnimation::m_EndClip);
    fields.Optional("isHiddingWhenStopped", &CycleAnimation::m_IsHiddingWhenStopped);
    fields.Optional("animationObject", &CycleAnimation::m_AnimationObject);
}

void CycleAnimation::WhenCreated() {
    // Without an object in the data, the component's own object is the one shown and hidden.
    if (!m_AnimationObject) m_AnimationObject = &GetObject();
}

void CycleAnimation::WhenDestroyed() {
    BaseAnimation::WhenDestroyed();
    m_AnimationObject = nullptr;
}

void CycleAnimation::Play() {
    // The object may have been hidden at the end of the previous run, so it is made active before
    // the intro starts.
    if (m_AnimationObject) m_AnimationObject->SetActive(true);
    Play(m_IntroClip);
}

// Moves the chain on by comparing the ended name with the three clip names. A missing clip counts
// as ended at once: if the cycle clip is absent, the end of the intro sends INTRO_COMPLETED, then
// CYCLE_COMPLETED, and starts the end clip, all in one call. The first match wins, so the three
// names have to differ.
void CycleAnimation::OnAnimationEnded(std::string name) {
    // Runs first because it clears m_CurrentAnimation; done after Play, it would erase the name of
    // the clip just started.
    BaseAnimation::OnAnimationEnded(name);
    if (name == m_IntroClip) {
        NotifyObservers(eState::INTRO_COMPLETED);
        Play(m_CycleClip);
    } else if (name == m_CycleClip) {
        NotifyObservers(eState::CYCLE_COMPLETED);
        Play(m_EndClip);
    } else if (name == m_EndClip) {
        // Hides before notifying, so an observer that plays the animation again on END_COMPLETED
        // doesn't have it hidden afterwards.
        if (m_IsHiddingWhenStopped && m_AnimationObject) m_AnimationObject->SetActive(false);
        NotifyObservers(eState::END_COMPLETED);
    }
}

void KeltoCycleAnimation::Describe(Fields<KeltoCycleAnimation>& fields) {
    fields.Optional("animation", &KeltoCycleAnimation::m_Animation);
}

void KeltoCycleAnimation::WhenCreated() {
    // The base sets m_AnimationObject, which the lookup below searches for the sprite.
    CycleAnimation::WhenCreated();
    if (!m_Animation && m_AnimationObject) m_Animation = m_AnimationObject->GetComponent<KeltoAnimatedSprite>();
}

void KeltoCycleAnimation::WhenDestroyed() {
    CycleAnimation::WhenDestroyed();
    if (m_Animation) m_Animation->AnimationComplete.Remove(this, &KeltoCycleAnimation::OnClipCompleted);
    m_Animation = nullptr;
}

void KeltoCycleAnimation::Play(const std::string& name) {
    // Reports a clip that doesn't exist as ended, so the chain goes on to the next one instead of
    // stalling.
    if (!HasSpriteClip(m_Animation, name)) {
        OnAnimationEnded(name);
        return;
    }
    // Removing before adding keeps a single subscription when a clip is replaced before it ends;
    // with two, one ending could advance the chain twice.
    m_Animation->AnimationComplete.Remove(this, &KeltoCycleAnimation::OnClipCompleted);
    m_Animation->AnimationComplete.Add(this, &KeltoCycleAnimation::OnClipCompleted);
    m_CurrentAnimation = name;
    m_Animation->Play(name);
}

void KeltoCycleAnimation::OnClipCompleted(Ref<KeltoAnimatedSprite> sprite, int clipId) {
    // Has to come before OnAnimationEnded, which may start the next clip and subscribe again;
    // removed afterwards, that new subscription would be lost.
    if (m_Animation) m_Animation->AnimationComplete.Remove(this, &KeltoCycleAnimation::OnClipCompleted);
    OnAnimationEnded(SpriteClipName(sprite, clipId));
}

// Lets the animation finish gracefully: during the intro or the cycle it acts as if the cycle had
// ended, so CYCLE_COMPLETED is sent and the end clip plays. An end clip already playing is left to
// run out. The player itself is stopped only when no clip is being followed.
void KeltoCycleAnimation::Stop() {
    if (!m_Animation) return;
    if (m_CurrentAnimation.empty()) {
        m_Animation->Stop();
        m_Animation->AnimationComplete.Remove(this, &KeltoCycleAnimation::OnClipCompleted);
    } else if (IsInIntroOrCycle(m_CurrentAnimation)) {
        OnAnimationEnded(m_CycleClip);
    }
}

void ClipCycleAnimation::Describe(Fields<ClipCycleAnimation>& fields) {
    fields.Optional("animation", &ClipCycleAnimation::m_Animation);
}

void ClipCycleAnimation::WhenCreated() {
    CycleAnimation::WhenCreated();
    if (!m_Animation && m_AnimationObject) m_Animation = m_AnimationObject->GetComponent<ClipPlayer>();
}

void ClipCycleAnimation::Play(const std::string& name) {
    if (!m_Animation || !m_Animation->HasClip(name)) {
        OnAnimationEnded(name);
        return;
    }
    // Set before the clip starts, since EachFrame looks for the end of the clip named here.
    m_CurrentAnimation = name;
    m_Animation->Play(name);
}

void ClipCycleAnimation::EachFrame() {
    // An empty name means the chain is at rest, which keeps a finished clip from being reported
    // again on later frames.
    if (!m_CurrentAnimation.empty() && m_Animation && !m_Animation->IsPlaying(m_CurrentAnimation))
        OnAnimationEnded(m_CurrentAnimation);
}

void ClipCycleAnimation::Stop() {
    if (m_CurrentAnimation.empty() || !m_Animation) return;
    // Asks the player, not m_CurrentAnimation, whether the intro or cycle is running, then jumps
    // to the end clip; an end clip already playing is left alone.
    if (m_Animation->IsPlaying(m_IntroClip) || m_Animation->IsPlaying(m_CycleClip)) OnAnimationEnded(m_CycleClip);
}

bool ClipCycleAnimation::IsPlaying() const { return m_Animation && m_Animation->IsPlaying(); }

bool ClipCycleAnimation::IsPlaying(const std::string& name) const {
    return m_Animation && m_Animation->IsPlaying(name);
}

// Melting pieces

void MeltingFallingBaseAnimation::Describe(Fields<MeltingFallingBaseAnimation>& fields) {
    fields.Optional("speed", &MeltingFallingBaseAnimation::m_Speed);
}

void MeltingFallingAnimation::Describe(Fields<MeltingFallingAnimation>& fields) {
    fields.Required("animation", &MeltingFallingAnimation::m_Animation);
}

void MeltingFallingAnimation::Play(const std::string& name) {
    if (!m_Animation) return;
    // The speed belongs to this one clip's state and is set before playing. When there is no state
    // for the name, only the speed is skipped and Play is still called.
    if (const Ref<ClipState> state = m_Animation->GetState(name)) state->SetSpeed(m_Speed);
    m_Animation->Play(name);
}

// Speed and wrap mode are written to the clip's state immediately, not when its turn in the queue
// comes.
void MeltingFallingAnimation::PlayQueued(const std::string& name, eWrapMode wrapMode) {
    if (!m_Animation) return;
    if (const Ref<ClipState> state = m_Animation->GetState(name)) {
        state->SetSpeed(m_Speed);
        state->SetWrapMode(wrapMode);
    }
    m_Animation->PlayQueued(name);
}

void MeltingFallingAnimation::Stop() {
    if (m_Animation) m_Animation->Stop();
}

bool MeltingFallingAnimation::IsPlaying() const { return m_Animation && m_Animation->IsPlaying(); }

bool MeltingFallingAnimation::IsPlaying(const std::string& name) const {
    return m_Animation && m_Animation->IsPlaying(name);
}

void MeltingFallingAnimator::Describe(Fields<MeltingFallingAnimator>& fields) {
    fields.Required("animation", &MeltingFallingAnimator::m_Animation);
}

void MeltingFallingAnimator::Play(const std::string& name) {
    if (!m_Animation) return;
    // Here the speed is set on the animator as a whole, not on a single clip's state.
    m_Animation->SetSpeed(m_Speed);
    m_Animation->Play(name, {.WrapMode = eWrapMode::Once});
}

void MeltingFallingAnimator::PlayQueued(const std::string& name, eWrapMode wrapMode) {
    if (!m_Animation) return;
    m_Animation->SetSpeed(m_Speed);
    // The wrap mode travels with the request, whereas the clip-player variant writes it to the
    // state.
    m_Animation->Play(name, {.Queue = true, .WrapMode = wrapMode});
}

void MeltingFallingAnimator::Stop() {
    if (m_Animation) m_Animation->Stop();
}

bool MeltingFallingAnimator::IsPlaying() const { return m_Animation && m_Animation->IsPlaying(); }

bool MeltingFallingAnimator::IsPlaying(const std::string& name) const {
    return m_Animation && m_Animation->IsPlaying(name);
}

// Companions

void AnimationEventListener::Describe(Fields<AnimationEventListener>& fields) {
    fields.Method("OnEvent", &AnimationEventListener::OnEvent);
}

void PausableAnimationComponent::Describe(Fields<PausableAnimationComponent>& fields) {
    fields.Optional("animation", &PausableAnimationComponent::m_Animation);
}

void PausableAnimationComponent::WhenCreated() {
    m_PausableComponent = std::make_unique<PausableComponent>(this);
    if (!m_Animation) m_Animation = GetComponent<ClipPlayer>();
}

void PausableAnimationComponent::WhenDestroyed() {
    // Unregisters before the helper is destroyed, as the helper was created with a pointer to this
    // component.
    if (m_PausableComponent) m_PausableComponent->Unregister();
    m_PausableComponent.reset();
    m_Animation = nullptr;
}

void PausableAnimationComponent::OnPause() {
    if (!m_Animation) return;
    // Cleared first, so that after a pause with nothing playing OnResume finds no name and leaves
    // the clips alone.
    m_CurrentAnimationName.clear();
    m_PlayableSpeed = 1;
    for (const Ref<ClipState>& state : m_Animation->GetStates()) {
        if (!m_Animation->IsPlaying(state->GetName())) continue;
        m_CurrentAnimationName = state->GetName();
        m_PlayableSpeed = state->GetSpeed();
        state->SetSpeed(0);
        return;
    }
}

void PausableAnimationComponent::OnResume() {
    if (!m_Animation || m_CurrentAnimationName.empty()) return;
    // Looks the state up again by name and skips the step if it no longer exists.
    if (const Ref<ClipState> state = m_Animation->GetState(m_CurrentAnimationName)) state->SetSpeed(m_PlayableSpeed);
}

CustomStoppableRoutine::CustomStoppableRoutine(Ref<Component> owner, Routine routine, bool isPausable) {
    // The condition captures its own copy of the shared pointer instead of this, so the flag
    // outlives this object if the routine runs longer.
    const std::shared_ptr<bool> isPaused = m_IsPaused;
    m_Handle = owner->StartRoutine(std::move(routine), [isPaused, isPausable] {
        // The routine's own flag applies in either case; the game-wide pause counts only when
        // isPausable is true.
        return *isPaused || (isPausable && PauseManager::Instance()->IsPaused());
    });
}

void KeltoSpriteSwapper::Describe(Fields<KeltoSpriteSwapper>& fields) {
    fields.Optional("oldData", &KeltoSpriteSwapper::_oldData);
    fields.Optional("newDatas", &KeltoSpriteSwapper::_newDatas);
}

}
