/*
 * Runs the animation of an ingredient being added, as a chain of states: turning in, adding,
 * turning back and idle. The base class plays a clip for a state and polls for its end, and that
 * end moves the chain on; EndAdding lets a caller cut it short. Subclasses hook the start and end
 * of the adding phase to run particles, tinted streams, falling drops, puffs, sprite frames or
 * sliding pieces. Some of them also end that phase themselves, when their own motion is done.
 * Listeners follow along through the add-started and add-ended events.
 */
#include "game/items/animations/IngredientAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationData.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/recipe/RecipeItem.h"

namespace Kelto::Baking {

REGISTER_TYPE(IngredientAnimation, SubjectObserver);
REGISTER_TYPE(GenericDropIngredientAnimation, IngredientAnimation);
REGISTER_TYPE(ParticleAnimation, IngredientAnimation);
REGISTER_TYPE(IngredientDropAnimation, IngredientAnimation);
REGISTER_TYPE(LiquidDropsAnimation, IngredientAnimation);
REGISTER_TYPE(PowderAnimation, GenericDropIngredientAnimation);
REGISTER_TYPE(TappableIngredientParticleAnimation, ParticleAnimation);
REGISTER_TYPE(SaltParticleAnimation, TappableIngredientParticleAnimation);
REGISTER_TYPE(LiquidAnimation, IngredientAnimation);
REGISTER_TYPE(DoughvaleSpriteAnimation, IngredientAnimation);
REGISTER_TYPE(BowlParticleAnimation, ParticleAnimation);

void IngredientAnimation::Describe(Fields<IngredientAnimation>& fields) {
    fields.Optional("idleAnimationName", &IngredientAnimation::m_IdleAnimationName);
    fields.Optional("prepareAnimationName", &IngredientAnimation::m_PrepareAnimationName);
    fields.Optional("inAnimationName", &IngredientAnimation::m_InAnimationName);
    fields.Optional("backToIdleAnimationName", &IngredientAnimation::m_BackToIdleAnimationName);
    fields.Optional("addAnimationName", &IngredientAnimation::m_AddAnimationName);
    fields.Optional("animationSpeed", &IngredientAnimation::m_AnimationSpeed);
}

void IngredientAnimation::WhenStarted() {
    SubjectObserver::WhenStarted();
    m_IngredientAnimator = GetComponentInChildren<ClipPlayer>(eSearch::INCLUDE_INACTIVE);
}

// Clip ends are found by polling: a remembered clip that no longer plays has ended. While the game
// is paused nothing is checked, so no state moves on then.
void IngredientAnimation::EachFrame() {
    if (PauseManager::Instance()->IsPaused() || !m_CheckForAnimationClipEnd || m_CurrentAnimationName.empty()) return;
    // The name is passed as a copy because the handler clears m_CurrentAnimationName before
    // comparing; a reference to the member would be empty by then.
    if (!m_IngredientAnimator || !m_IngredientAnimator->IsPlaying(m_CurrentAnimationName))
        OnAnimationClipEnd(std::string(m_CurrentAnimationName));
}

// Plays the preparing clip without touching the state. The checks come first because
// PlayAnimationClip logs an error for an empty name and treats a missing clip as one that has just
// ended.
void IngredientAnimation::StartPreparePourAnimation() {
    if (!m_PrepareAnimationName.empty() && m_IngredientAnimator &&
        m_IngredientAnimator->HasClip(m_PrepareAnimationName))
        PlayAnimationClip(m_PrepareAnimationName);
}

// The new state is stored before OnStateChanged runs, so a handler may itself move on to a further
// state. Asking for the current state again does nothing.
void IngredientAnimation::UpdateToNextState(eAddIngredientState nextState) {
    const eAddIngredientState previous = std::exchange(m_CurrentState, nextState);
    if (previous != nextState) OnStateChanged(previous);
}

void IngredientAnimation::OnStateChanged(eAddIngredientState /*previousState*/) {
    switch (m_CurrentState) {
    case eAddIngredientState::IDLE:
        if (!m_IdleAnimationName.empty()) PlayAnimationClip(m_IdleAnimationName);
        // Coming back to idle ends the whole sequence only if adding was marked complete; after a
        // pour that was merely broken off, the ingredient can start again.
        if (m_IsAddingCompleted) OnAnimationSequenceEnded();
        break;
    case eAddIngredientState::PREPARE_ADDING: PlayAnimationClip(m_InAnimationName); break;
    case eAddIngredientState::ADDING: OnAddAnimationStarted(); break;
    case eAddIngredientState::BACK_TO_IDLE: OnAddAnimationEnded(); break;
    case eAddIngredientState::NONE: break;
    }
}

// Without an add clip, or with a looping one, no clip end closes this phase: EndAdding or a
// subclass has to.
void IngredientAnimation::OnAddAnimationStarted() {
    if (!m_AddAnimationName.empty()) PlayAnimationClip(m_AddAnimationName);
    m_OnAddAnimationStarted();
}

void IngredientAnimation::OnAddAnimationEnded() {
    PlayAnimationClip(m_BackToIdleAnimationName);
    m_OnAddAnimationEnded();
}

// Acts only while adding, or also during the turn in when `fromPrepare` is set. In the other
// states it does nothing, so calling it twice does not send the end event twice.
void IngredientAnimation::EndAdding(bool fromPrepare) {
    if (m_CurrentState == eAddIngredientState::ADDING ||
        (fromPrepare && m_CurrentState == eAddIngredientState::PREPARE_ADDING))
        UpdateToNextState(eAddIngredientState::BACK_TO_IDLE);
}

void IngredientAnimation::PlayAnimationClip(const std::string& animationName) {
    if (animationName.empty() || !m_IngredientAnimator) {
        // Taking typeid of a reference to a polymorphic object gives its concrete type, so the
        // message names the subclass in use.
        const IngredientAnimation& self = *this;
        const TypeInfo* type = TypeInfo::Find(typeid(self));
        Log::Error("could not play animation named {} on object named {} of type {}", animationName,
                   GetObject().GetName(), type ? type->GetName() : "IngredientAnimation");
        return;
    }
    const Ref<ClipState> state = m_IngredientAnimator->GetState(animationName);
    if (!state) {
        // A clip the player does not have counts as played to its end, so the chain of states goes
        // on instead of waiting for it.
        OnAnimationClipEnd(animationName);
        return;
    }
    // The wrap mode can loop on the state or on the clip itself, and either is enough to leave the
    // clip unwatched, as it would not end by itself.
    m_CheckForAnimationClipEnd =
        state->GetWrapMode() != eWrapMode::Loop && state->GetWrapMode() != eWrapMode::PingPong &&
        state->GetClip()->GetWrapMode() != eWrapMode::Loop && state->GetClip()->GetWrapMode() != eWrapMode::PingPong;

    // A turn broken off half-way is turned back from where it stands.
    const auto isTurn = [&](const std::string& name) {
        return name == m_InAnimationName || name == m_BackToIdleAnimationName;
    };
    float startTime = 0;
    if (m_IngredientAnimator->IsPlaying() && isTurn(animationName) &&
        (isTurn(m_CurrentAnimationName) || m_CurrentAnimationName == m_PrepareAnimationName)) {
        // The new turn skips what was not yet turned. A turn in broken off at 0.2 seconds lets a
        // 0.5 second turn back start at 0.3. When the old clip ran longer than the new one is, the
        // result is held at 0.
        if (const Ref<ClipState> current = m_IngredientAnimator->GetState(m_CurrentAnimationName))
            startTime = std::max(0.0f, state->GetLength() - current->GetTime());
    }
    // Replaced only now, because the start time above depends on the name of the clip being broken
    // off.
    m_CurrentAnimationName = animationName;
    m_IngredientAnimator->Stop();
    state->SetTime(startTime);
    m_IngredientAnimator->Play(animationName);
    state->SetSpeed(m_AnimationSpeed);
}

void IngredientAnimation::OnAnimationClipEnd(const std::string& animationClipName) {
    // Cleared before the state moves, since the move may start the next clip and store its name
    // here; clearing afterwards would wipe that name, and its end would go unnoticed.
    m_CurrentAnimationName.clear();
    // The first matching name wins. The end of another clip, such as the idle or the preparing
    // one, leaves the state as it is.
    if (animationClipName == m_InAnimationName)
        UpdateToNextState(eAddIngredientState::ADDING);
    else if (animationClipName == m_AddAnimationName)
        UpdateToNextState(eAddIngredientState::BACK_TO_IDLE);
    else if (animationClipName == m_BackToIdleAnimationName)
        UpdateToNextState(eAddIngredientState::IDLE);
}

void GenericDropIngredientAnimation::Describe(Fields<GenericDropIngredientAnimation>& fields) {
    fields.Optional("addSFX", &GenericDropIngredientAnimation::m_AddSFX);
}

void GenericDropIngredientAnimation::OnAddAnimationStarted() {
    IngredientAnimation::OnAddAnimationStarted();
    if (m_AddSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_AddSFX);
}

void ParticleAnimation::Describe(Fields<ParticleAnimation>& fields) {
    fields.Optional("particles", &ParticleAnimation::m_Particles);
    fields.Optional("addAnimationSFXStart", &ParticleAnimation::m_AddAnimationSFXStart);
    fields.Optional("addAnimationSFXLoop", &ParticleAnimation::m_AddAnimationSFXLoop);
    fields.Optional("addAnimationSFXEnd", &ParticleAnimation::m_AddAnimationSFXEnd);
}

// The sound is started, stopped and removed under POURING_TAG, not by its clips. The loop clip
// handed to the stop and remove calls serves only to tell whether this animation has such a sound;
// without one, no start or end clip is heard either.
void ParticleAnimation::PlayPouringSound(const std::shared_ptr<AudioClip>& start,
                                         const std::shared_ptr<AudioClip>& loop,
                                         const std::shared_ptr<AudioClip>& end) {
    if (loop && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlayLoopingSFX(POURING_TAG, start, loop, end, 1, false);
}

void ParticleAnimation::StopPouringSound(const std::shared_ptr<AudioClip>& loop) {
    if (loop && !AudioManager::IsInstanceNull()) AudioManager::Instance()->StopLoopingSFX(POURING_TAG, false);
}

void ParticleAnimation::RemovePouringSound(const std::shared_ptr<AudioClip>& loop) {
    if (loop && !AudioManager::IsInstanceNull()) AudioManager::Instance()->RemoveLoopingSFX(POURING_TAG);
}

void ParticleAnimation::StopAnimation() {
    EndAdding(true);
    // EndAdding already stops the particles through the end handler, but only if it changes the
    // state. This line also stops them when the state was idle or already going back.
    if (m_Particles) m_Particles->Stop();
}

// The pouring sound goes with the particles: without a particle system neither starts, and
// StopPouring skips both in the same way.
void ParticleAnimation::OnAddAnimationStarted() {
    IngredientAnimation::OnAddAnimationStarted();
    if (!m_Particles) return;
    m_Particles->SetEmissionEnabled(true);
    m_Particles->Play();
    PlayPouringSound(m_AddAnimationSFXStart, m_AddAnimationSFXLoop, m_AddAnimationSFXEnd);
}

// Repeats the base steps and then stops the pour, so listeners hear of the end while the particles
// and the sound are still running.
void ParticleAnimation::OnAddAnimationEnded() {
    PlayAnimationClip(m_BackToIdleAnimationName);
    m_OnAddAnimationEnded();
    StopPouring();
}

void ParticleAnimation::StopPouring() {
    if (!m_Particles) return;
    m_Particles->Stop();
    StopPouringSound(m_AddAnimationSFXLoop);
}

void ParticleAnimation::WhenDestroyed() {
    IngredientAnimation::WhenDestroyed();
    if (m_Particles) m_Particles->Stop();
    // Done whether or not there are particles, so that a looping sound does not play on after its
    // owner is gone.
    RemovePouringSound(m_AddAnimationSFXLoop);
}

// The object itself falls

void IngredientDropAnimation::Describe(Fields<IngredientDropAnimation>& fields) {
    fields.Optional("dropSpeed", &IngredientDropAnimation::m_DropSpeed);
    fields.Optional("fadeDropPourcentage", &IngredientDropAnimation::m_FadeDropPourcentage);
    fields.Optional("dropOffset", &IngredientDropAnimation::m_DropOffset);
}

// Does not call the base, so no add clip plays and the fall itself times the phase. The time comes
// from the height alone: from 620 down to a bottom of 100 with an offset of 20, at a speed of
// 1000, it is half a second. Without a bowl the target position stays as it was.
void IngredientDropAnimation::OnAddAnimationStarted() {
    if (m_Bowl) m_TargetPosition = m_Bowl->GetBowlContentController()->GetBottomPosition();
    const Vector3 position = GetObject().GetPosition();
    m_DropTime = std::abs(m_TargetPosition.y + m_DropOffset - position.y) / m_DropSpeed;
    m_StartDropPosition = position;
    m_CurrentTime = 0;
    m_Sprites = GetComponentsInChildren<Sprites::KeltoSprite>();
    m_OnAddAnimationStarted();
}

void IngredientDropAnimation::EachFrame() {
    IngredientAnimation::EachFrame();
    // The state is checked after the base has run, since a clip ending in that call may have just
    // changed it.
    if (PauseManager::Instance()->IsPaused() || m_CurrentState != eAddIngredientState::ADDING) return;
    UpdateDrop();
}

void IngredientDropAnimation::UpdateDrop() {
    using Kelto::Animations::Interpolation::InterpolationAnimation;
    using Kelto::Animations::Interpolation::InterpolationEaseInOutType;
    m_CurrentTime += Time::Delta();
    // A fall of no length lands at once.
    const float eased = m_DropTime > 0 ? InterpolationAnimation::GetInterpolationRatio(0, m_DropTime, m_CurrentTime,
                                                                                       InterpolationEaseInOutType::Expo)
                                       : 1;
    const Vector3 position = GetObject().GetPosition();
    const float bottom = m_TargetPosition.y + m_DropOffset;
    GetObject().SetPosition({position.x, m_StartDropPosition.y + eased * (bottom - m_StartDropPosition.y), position.z});
    // At a fade share of 1 nothing fades before the end.
    if (m_FadeDropPourcentage < 1 && eased >= m_FadeDropPourcentage) {
        // The factor goes from 1 where fading begins to 0 at the landing: with a fade share of 0.6
        // and an eased value of 0.8 it is 0.5. The test above keeps the share below 1, so the
        // divisor is never zero.
        const float keep = Math::Clamp01(1 - (eased - m_FadeDropPourcentage) / (1 - m_FadeDropPourcentage));
        for (const Ref<Sprites::KeltoSprite>& sprite : m_Sprites)
            if (sprite) sprite->SetColor(sprite->GetColor().WithAlpha(sprite->GetColor().a * keep));
    }
    // The elapsed time decides the landing, not the eased value, and the position for this frame
    // has already been written.
    if (m_CurrentTime >= m_DropTime) UpdateToNextState(eAddIngredientState::BACK_TO_IDLE);
}

void IngredientDropAnimation::OnAddAnimationEnded() {
    // Must be set before the move to idle, which reads it to decide whether the sequence has
    // ended. There is no turn back here: idle follows within the same call.
    m_IsAddingCompleted = true;
    m_OnAddAnimationEnded();
    UpdateToNextState(eAddIngredientState::IDLE);
}

// Drops one after the other

void LiquidDropsAnimation::Describe(Fields<LiquidDropsAnimation>& fields) {
    fields.Optional("dropsContainer", &LiquidDropsAnimation::m_DropsContainer);
    fields.Optional("dropsSFX", &LiquidDropsAnimation::m_DropsSFX);
    fields.Optional("dropNb", &LiquidDropsAnimation::m_DropNb);
    fields.Optional("dropFrequence", &LiquidDropsAnimation::m_DropFrequence);
    fields.Optional("drops_Template_Path", &LiquidDropsAnimation::m_Drops_Template_Path);
}

void LiquidDropsAnimation::WhenStarted() {
    IngredientAnimation::WhenStarted();
    InitDrops();
}

// The drops are made ahead and kept hidden until their turn comes. If the template cannot be
// loaded, the list stays empty and no drop falls.
void LiquidDropsAnimation::InitDrops() {
    const Ref<SceneObject> drop = Resources::Load<SceneObject>(m_Drops_Template_Path);
    if (!drop) return;
    for (int index = 0; index < m_DropNb; ++index) {
        const Ref<SceneObject> copy =
            Instantiate(drop, {m_DropsContainer ? m_DropsContainer : Ref<SceneObject>(&GetObject())});
        copy->SetLocalPosition(Vector3(0));
        copy->SetActive(false);
        m_DropObjects.push_back(copy);
    }
}

void LiquidDropsAnimation::WhenDestroyed() {
    IngredientAnimation::WhenDestroyed();
    // The drops are destroyed one by one because MoveDrops may have moved them out from under this
    // object, so they might not go with it.
    for (const Ref<SceneObject>& drop : m_DropObjects)
        if (drop) drop->Destroy();
    m_DropObjects.clear();
}

void LiquidDropsAnimation::OnAddAnimationStarted() {
    IngredientAnimation::OnAddAnimationStarted();
    m_IsDropping = true;
}

// Ends the adding phase but leaves m_IsDropping set, so the remaining drops still fall while the
// container turns back. StopAnimation holds them back as well.
void LiquidDropsAnimation::StartNextAnimation() { EndAdding(true); }

void LiquidDropsAnimation::StopAnimation() {
    EndAdding(true);
    m_IsDropping = false;
}

void LiquidDropsAnimation::EachFrame() {
    IngredientAnimation::EachFrame();
    if (PauseManager::Instance()->IsPaused() || !m_IsDropping) return;
    // A long frame sends every drop that is due.
    while (m_CurrentDropIndex < static_cast<int>(m_DropObjects.size()) && m_DropTimer >= m_DropFrequence) {
        // Taking off one interval instead of resetting keeps the rest for the next drop. With an
        // interval of 0.2 and 0.5 on the timer, two drops go now and 0.1 is carried over.
        m_DropTimer -= m_DropFrequence;
        // Over a closed bowl a drop ends on its lid, rather than falling on through it to what the bowl holds.
        const Ref<SceneObject> lid = m_Bowl ? m_Bowl->GetLid() : nullptr;
        MoveDrops(m_DropObjects[m_CurrentDropIndex++], lid ? lid->GetPosition() : GetContentPosition());
        // The phase ends when the last drop is let go, not when it lands, so the turn back begins
        // while that drop is still in the air.
        if (m_CurrentDropIndex == static_cast<int>(m_DropObjects.size())) {
            m_IsDropping = false;
            UpdateToNextState(eAddIngredientState::BACK_TO_IDLE);
            return;
        }
    }
    m_DropTimer += Time::Delta();
}

// The count is checked before the current content is asked for. With no bowl, no contents or no
// sub-container the answer is the origin.
Vector3 IngredientAnimation::GetContentPosition() const {
    const Ref<BowlContentController> contents = m_Bowl ? m_Bowl->GetBowlContentController() : nullptr;
    return contents && contents->GetSubContainerCount() > 0 ? contents->CurrentBowlContent()->GetObject().GetPosition()
                                                            : Vector3(0);
}

void LiquidDropsAnimation::MoveDrops(Ref<SceneObject> drop, Vector3 targetPosition) {
    using Kelto::Animations::Interpolation::InterpolationAnimation;
    using Kelto::Animations::Interpolation::InterpolationEaseInOutType;
    drop->SetActive(true);
    drop->SetEulerAngles(Vector3(0));
    // A drop on its way falls on its own: the jug that let it go turns back and goes home meanwhile, and a drop
    // still under it would be carried off through the air with it.
    if (const Ref<RecipeItem> item = GetComponentInParent<RecipeItem>(); item && item->GetObject().GetParent())
        drop->SetParent(item->GetObject().GetParent(), eKeep::WORLD_POSE);
    // Read after the change of parent, which keeps the world pose. The drop falls straight in x,
    // while y and z go to the target's.
    const Vector3 position = drop->GetPosition();
    const Ref<InterpolationAnimation> fall = InterpolationAnimation::InterpolateObject(
        drop, {position.x, targetPosition.y, targetPosition.z}, drop->GetEulerAngles(), drop->GetLocalScale(),
        DROP_FLIGHT_TIME, InterpolationEaseInOutType::Quad, {this, &LiquidDropsAnimation::MoveAnimEnded}, true);
    // The positions above are in world space, so this has to be set before the fall starts.
    fall->IsLocal = false;
    fall->StartAnimation();
}

// One landing sound is picked at random, and an empty slot in the list stays silent. The drop is
// only hidden here; it is destroyed together with this animation.
void LiquidDropsAnimation::MoveAnimEnded(Ref<SceneObject> drop) {
    if (!m_DropsSFX.empty())
        if (const auto& clip = m_DropsSFX[Random::Index(m_DropsSFX.size())])
            AudioManager::Instance()->PlaySFX(clip, 0, 1);
    if (drop) drop->SetActive(false);
}

// Puffs of powder

void PowderAnimation::Describe(Fields<PowderAnimation>& fields) {
    fields.Optional("addPowderSFX", &PowderAnimation::m_AddPowderSFX);
    fields.Optional("firstDropTime", &PowderAnimation::m_FirstDropTime);
    fields.Optional("timeBetweenDrops", &PowderAnimation::m_TimeBetweenDrops);
    fields.Optional("nbOfDrops", &PowderAnimation::m_NbOfDrops);
    fields.Optional("sparkles", &PowderAnimation::m_Sparkles);
}

void PowderAnimation::OnAddAnimationStarted() {
    IngredientAnimation::OnAddAnimationStarted();
    m_IsPouring = true;
}

void PowderAnimation::OnAddAnimationEnded() {
    IngredientAnimation::OnAddAnimationEnded();
    m_IsPouring = false;
}

void PowderAnimation::EachFrame() {
    GenericDropIngredientAnimation::EachFrame();
    if (PauseManager::Instance()->IsPaused() || !m_IsPouring || m_CurrentDropIndex >= m_NbOfDrops) return;
    const float threshold = m_CurrentDropIndex == 0 ? m_FirstDropTime : m_TimeBetweenDrops;
    if (m_Timer >= threshold) DropPowder(threshold);
    m_Timer += Time::Delta();
}

void PowderAnimation::DropPowder(float threshold) {
    // The time beyond the threshold is kept, so a late frame does not push back the puffs that
    // follow.
    m_Timer -= threshold;
    ++m_CurrentDropIndex;
    if (m_Sparkles) m_Sparkles->Play();
    if (m_AddPowderSFX) AudioManager::Instance()->PlaySFX(m_AddPowderSFX);
}

// Tapped particle pours

void TappableIngredientParticleAnimation::WhenStarted() {
    ParticleAnimation::WhenStarted();
    // It hears the taps of the ingredient that carries it, when its template names no other.
    if (SubjectsList.empty())
        if (const Ref<TappableIngredientObject> tappable = GetComponentInParent<TappableIngredientObject>())
            tappable->RegisterObserver(this);
}

// A tap arrives as an eTappableIngredientAction; arguments of another type are left to the base
// class.
void TappableIngredientParticleAnimation::OnNotify(Ref<ISubject> subject, const std::any& args) {
    using Action = TappableIngredientObject::eTappableIngredientAction;
    const auto* action = std::any_cast<Action>(&args);
    if (!action) {
        ParticleAnimation::OnNotify(subject, args);
        return;
    }
    // Set before the state moves, because a missing add clip ends inside that very call and its
    // handler reads this flag.
    if (*action == Action::AllIngredientTapped) m_AllTapDone = true;
    UpdateToNextState(eAddIngredientState::ADDING);
}

void TappableIngredientParticleAnimation::UpdateToNextState(eAddIngredientState nextState) {
    // Each tap starts the add phase again.
    if (nextState == eAddIngredientState::ADDING && m_CurrentState == eAddIngredientState::ADDING) {
        // The base ignores a change to the state it is already in, so the handler is called
        // directly to play the clip and the particles again for this tap.
        OnStateChanged(eAddIngredientState::ADDING);
        return;
    }
    ParticleAnimation::UpdateToNextState(nextState);
}

// Replaces the base handler, so it clears the name itself. The end of the turn in does not begin
// adding here; a tap does. After each add clip the observers are told, and the state stays at
// adding until the last tap has been heard, so that further taps can follow.
void TappableIngredientParticleAnimation::OnAnimationClipEnd(const std::string& animationClipName) {
    m_CurrentAnimationName.clear();
    if (animationClipName == m_AddAnimationName) {
        NotifyObservers(eTappableIngredientParticleAnimationAction::AddAnimationEnded);
        if (m_AllTapDone) UpdateToNextState(eAddIngredientState::BACK_TO_IDLE);
    } else if (animationClipName == m_BackToIdleAnimationName) {
        UpdateToNextState(eAddIngredientState::IDLE);
    }
}

void SaltParticleAnimation::Describe(Fields<SaltParticleAnimation>& fields) {
    fields.Optional("sFX", &SaltParticleAnimation::m_SFX);
    fields.Optional("sFXStartDelay", &SaltParticleAnimation::m_SFXStartDelay);
    fields.Optional("sFXOffset", &SaltParticleAnimation::m_SFXOffset);
}

void SaltParticleAnimation::OnAddAnimationStarted() {
    TappableIngredientParticleAnimation::OnAddAnimationStarted();
    // The condition handed over with the routine holds the sounds back while the game is paused.
    m_Sounds = StartRoutine(PlaySounds(), [] { return PauseManager::Instance()->IsPaused(); });
}

Routine SaltParticleAnimation::PlaySounds() {
    if (m_SFXStartDelay > 0) co_await WaitSeconds(m_SFXStartDelay);
    for (const std::shared_ptr<AudioClip>& clip : m_SFX) {
        if (clip) AudioManager::Instance()->PlaySFX(clip);
        if (m_SFXOffset > 0) co_await WaitSeconds(m_SFXOffset);
    }
}

void SaltParticleAnimation::WhenDestroyed() {
    TappableIngredientParticleAnimation::WhenDestroyed();
    m_Sounds.Stop();
}

// A tinted stream

void LiquidAnimation::Describe(Fields<LiquidAnimation>& fields) {
    fields.Optional("liquidColor", &LiquidAnimation::m_LiquidColor);
    fields.Optional("liquidCycleAnimation", &LiquidAnimation::m_LiquidCycleAnimation);
    fields.Optional("addAnimationSFXStart", &LiquidAnimation::m_AddAnimationSFXStart);
    fields.Optional("addAnimationSFXLoop", &LiquidAnimation::m_AddAnimationSFXLoop);
    fields.Optional("addAnimationSFXEnd", &LiquidAnimation::m_AddAnimationSFXEnd);
}

void LiquidAnimation::WhenStarted() {
    IngredientAnimation::WhenStarted();
    if (!m_LiquidCycleAnimation)
        m_LiquidCycleAnimation = GetComponentInChildren<CycleAnimation>(eSearch::INCLUDE_INACTIVE);
    // The tint covers the stream's object and everything below it, so a stream made of several
    // parts gets one colour.
    if (m_LiquidCycleAnimation) SetLiquidColor(m_LiquidColor, &m_LiquidCycleAnimation->GetObject());
}

void LiquidAnimation::WhenDestroyed() {
    IngredientAnimation::WhenDestroyed();
    m_LiquidCycleAnimation = nullptr;
    ParticleAnimation::RemovePouringSound(m_AddAnimationSFXLoop);
}

// Walks down the whole tree of children. An object without a renderer or material is passed over,
// but its children are still coloured.
void LiquidAnimation::SetLiquidColor(Color newColor, Ref<SceneObject> colorObject) {
    if (!colorObject) return;
    if (const Ref<Renderer> renderer = colorObject->GetComponent<Renderer>())
        if (renderer->GetSharedMaterial()) renderer->GetMaterial()->SetColor(newColor);
    for (const Ref<SceneObject>& child : colorObject->GetChildren())
        SetLiquidColor(newColor, child);
}

void LiquidAnimation::StopAnimation() {
    EndAdding(true);
    // Needed for the states in which EndAdding does nothing, since the end handler that stops the
    // stream does not run then.
    if (m_LiquidCycleAnimation) m_LiquidCycleAnimation->Stop();
}

void LiquidAnimation::OnAddAnimationStarted() {
    IngredientAnimation::OnAddAnimationStarted();
    if (m_LiquidCycleAnimation) m_LiquidCycleAnimation->Play();
    ParticleAnimation::PlayPouringSound(m_AddAnimationSFXStart, m_AddAnimationSFXLoop, m_AddAnimationSFXEnd);
}

void LiquidAnimation::OnAddAnimationEnded() {
    IngredientAnimation::OnAddAnimationEnded();
    if (m_LiquidCycleAnimation) m_LiquidCycleAnimation->Stop();
    ParticleAnimation::StopPouringSound(m_AddAnimationSFXLoop);
}

// Works with shares, not seconds, so the two turns may differ in length. A turn in of 0.8 seconds
// broken off at 0.2 leaves a share of 0.75, and a turn back of 0.4 seconds then starts at 0.3. The
// share is taken before the base call, which replaces the current name.
void LiquidAnimation::PlayAnimationClip(const std::string& animationName) {
    // A turn broken off goes back from the same share of the way.
    float share = 0;
    const bool isSwitch = (m_CurrentAnimationName == m_InAnimationName && animationName == m_BackToIdleAnimationName) ||
                          (m_CurrentAnimationName == m_BackToIdleAnimationName && animationName == m_InAnimationName);
    if (isSwitch && m_IngredientAnimator)
        if (const Ref<ClipState> current = m_IngredientAnimator->GetState(m_CurrentAnimationName))
            share = current->GetLength() > 0 ? 1 - current->GetTime() / current->GetLength() : 0;
    IngredientAnimation::PlayAnimationClip(animationName);
    // The base may have played nothing, for an empty name or a missing clip; the name then differs
    // and no time is set. Otherwise this overrides the start time the base chose, and a clip that
    // is not such a switch starts at 0.
    if (m_IngredientAnimator && m_CurrentAnimationName == animationName)
        if (const Ref<ClipState> state = m_IngredientAnimator->GetState(animationName))
            state->SetTime(share * state->GetLength());
}

// A frame-animated pour

void DoughvaleSpriteAnimation::Describe(Fields<DoughvaleSpriteAnimation>& fields) {
    fields.Optional("beginPouringAnimation", &DoughvaleSpriteAnimation::m_BeginPouringAnimation);
    fields.Optional("loopPouringAnimation", &DoughvaleSpriteAnimation::m_LoopPouringAnimation);
    fields.Optional("endPouringAnimation", &DoughvaleSpriteAnimation::m_EndPouringAnimation);
    fields.Optional("animation", &DoughvaleSpriteAnimation::m_Animation);
}

void DoughvaleSpriteAnimation::WhenStarted() {
    IngredientAnimation::WhenStarted();
    if (m_Animation) m_Animation->AnimationComplete.Add(this, &DoughvaleSpriteAnimation::OnKeltoAnimatedSpriteDone);
}

void DoughvaleSpriteAnimation::WhenDestroyed() {
    IngredientAnimation::WhenDestroyed();
    // Takes back the subscription made at the start, so that the sprite does not call an animation
    // that is gone.
    if (m_Animation) m_Animation->AnimationComplete.Remove(this, &DoughvaleSpriteAnimation::OnKeltoAnimatedSpriteDone);
}

void DoughvaleSpriteAnimation::StopAnimation() {
    EndAdding(true);
    if (!m_Animation) return;
    // EndAdding may have just started the closing frames; stopping and hiding the sprite here cuts
    // them off, so a stopped pour vanishes at once.
    m_Animation->Stop();
    m_Animation->GetObject().SetActive(false);
}

void DoughvaleSpriteAnimation::OnAddAnimationStarted() {
    IngredientAnimation::OnAddAnimationStarted();
    if (!m_Animation) return;
    m_Animation->GetObject().SetActive(true);
    m_Animation->Play(m_BeginPouringAnimation);
}

void DoughvaleSpriteAnimation::OnAddAnimationEnded() {
    IngredientAnimation::OnAddAnimationEnded();
    if (m_Animation && !m_EndPouringAnimation.empty()) m_Animation->Play(m_EndPouringAnimation);
}

// Chains the frame clips: the opening one leads into the loop, if there is one, and the closing
// one stops and hides the sprite. Clips are told apart by id, looked up by name in the sprite's
// own data.
void DoughvaleSpriteAnimation::OnKeltoAnimatedSpriteDone(Ref<Sprites::Animations::KeltoAnimatedSprite> sprite,
                                                         int clipId) {
    const Ref<Sprites::Animations::KeltoSpriteAnimationData> data = sprite->GetAnimationData();
    if (!data) return;
    if (clipId == data->GetClipIdByName(m_BeginPouringAnimation) && !m_LoopPouringAnimation.empty()) {
        sprite->Play(m_LoopPouringAnimation);
    } else if (clipId == data->GetClipIdByName(m_EndPouringAnimation)) {
        sprite->Stop();
        sprite->GetObject().SetActive(false);
    }
}

// Pieces slid along the bowl

void BowlParticleAnimation::Describe(Fields<BowlParticleAnimation>& fields) {
    fields.Optional("content", &BowlParticleAnimation::m_Content);
    fields.Optional("left", &BowlParticleAnimation::m_Left);
    fields.Optional("bowlAsset", &BowlParticleAnimation::m_BowlAsset);
    fields.Optional("bowlParticlesSpeedMiltiplier", &BowlParticleAnimation::m_BowlParticlesSpeedMiltiplier);
}

void BowlParticleAnimation::WhenStarted() {
    // Comes first because the base finds the clip player that is asked for the add clip below.
    ParticleAnimation::WhenStarted();
    const Ref<MeshRenderer> mesh = m_BowlAsset ? m_BowlAsset->GetComponent<MeshRenderer>() : nullptr;
    const std::shared_ptr<AnimationClip> add =
        m_IngredientAnimator ? m_IngredientAnimator->GetClip(m_AddAnimationName) : nullptr;
    const float length = add ? add->GetLength() : 0;
    // At a multiplier of 1 a piece crosses the bowl's width in the time of one add clip: a width
    // of 600 over 2 seconds gives 300 per second. Without a mesh or a clip of some length the
    // speed is left untouched.
    if (mesh && length > 0) m_XSpeed = mesh->GetBounds().Size.x / length * m_BowlParticlesSpeedMiltiplier;
}

void BowlParticleAnimation::WhenDestroyed() {
    ParticleAnimation::WhenDestroyed();
    m_Content.clear();
}

void BowlParticleAnimation::OnAddAnimationStarted() {
    ParticleAnimation::OnAddAnimationStarted();
    m_AddAnimationIsPlaying = true;
}

void BowlParticleAnimation::OnAddAnimationEnded() {
    ParticleAnimation::OnAddAnimationEnded();
    m_AddAnimationIsPlaying = false;
}

// Pieces slide left only while adding goes on and the game is not paused.
void BowlParticleAnimation::EachFrame() {
    ParticleAnimation::EachFrame();
    if (!m_AddAnimationIsPlaying || PauseManager::Instance()->IsPaused()) return;
    const float left = m_Left ? m_Left->GetLocalPosition().x : 0;
    for (const Ref<SceneObject>& piece : m_Content) {
        if (!piece) continue;
        const Vector3 position = piece->GetLocalPosition();
        piece->SetLocalPosition({position.x - m_XSpeed * Time::Delta(), position.y, position.z});
        const Ref<MeshRenderer> mesh = piece->GetComponent<MeshRenderer>();
        const float halfWidth = mesh ? mesh->GetBounds().Size.x / 2 : 0;
        // A piece is hidden as soon as its left edge passes the limit: with the limit at 0 and a
        // half width of 20, that is once its x drops below 20. It stays in the list and is not
        // destroyed.
        if (piece->GetLocalPosition().x - halfWidth < left) piece->SetActive(false);
    }
}

}
