/*
 * Runs an instructor's window: it slides between a hidden and a displayed anchor, plays the clip
 * that a cue asks for, and reports each stage through events. VOAnimation drives a clip player,
 * while SpriteVOAnimation drives a frame-animated sprite and reaches its reactions in steps. Both
 * keep the wanted animation apart from the current one: PlayAnimation and StopAnimation change the
 * wish, and the end of a clip or EachFrame moves the current one towards it. A new slide first
 * ends the one still running, together with its end step if it has one.
 */
#include "game/presentation/instructor/VOAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/scene/Layers.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Kelto::Baking {

REGISTER_TYPE(VOAnimation, SubjectObserver);
REGISTER_TYPE(SpriteVOAnimation, VOAnimation);

void VOAnimation::Describe(Fields<VOAnimation>& fields) {
    // Display and Hide use both anchors without a null test, so they are required; the optional
    // fields are tested before use or have a default.
    fields.Required("displayedAnchor", &VOAnimation::m_DisplayedAnchor);
    fields.Required("hiddenAnchor", &VOAnimation::m_HiddenAnchor);
    fields.Optional("assetAnimationTemplate", &VOAnimation::m_AssetAnimationTemplate);
    fields.Optional("assetAnimationOffset", &VOAnimation::m_AssetAnimationOffset);
    fields.Optional("layerMaskName", &VOAnimation::m_LayerMaskName);
    fields.Optional("isPausable", &VOAnimation::m_IsPausable);
    fields.Optional("repeatButton", &VOAnimation::m_RepeatButton);
    fields.Optional("repeatReach", &VOAnimation::m_RepeatReach);
}

void VOAnimation::WhenCreated() {
    if (m_AssetAnimationTemplate) {
        const Ref<SceneObject> visual = Instantiate(m_AssetAnimationTemplate);
        visual->SetParent(&GetObject(), eKeep::LOCAL_POSE);
        visual->SetLocalPosition(m_AssetAnimationOffset);
        m_AssetAnimation = visual->GetComponent<ClipPlayer>();
    }
    // This comes after the template is instantiated, so the visual, by now a child, takes the
    // layer too. A name that matches no layer leaves the layers as they are.
    const int layer = Layers::Find(m_LayerMaskName);
    if (layer != Layers::NONE) GetObject().SetLayerOfTree(layer);
    // The wanted name is still empty here, which differs from the idle name, so the base class
    // starts its idle clip. The sprite class already wants IDLE and returns at once.
    StopAnimation();
    for (const Ref<UIButton>& button : {m_RepeatButton, m_RepeatReach})
        if (button) button->RegisterObserver(this);
}

bool VOAnimation::IsHeldByPause() const { return m_IsPausable && PauseManager::Instance()->IsPaused(); }

void VOAnimation::EnableRepeatButton(bool isEnabled) {
    for (const Ref<UIButton>& button : {m_RepeatButton, m_RepeatReach})
        if (button) button->SetEnabled(isEnabled);
}

void VOAnimation::SetSpeakerOverPopups(bool isOver) {
    // m_RepeatPriority holds a value exactly while the button is lifted. A second lift would save
    // the lifted priority as the button's own, and a second lowering would read an empty optional,
    // so both return here.
    if (!m_RepeatButton || isOver == m_RepeatPriority.has_value()) return;
    if (isOver) {
        m_RepeatPriority = m_RepeatButton->GetTouchPriority();
        // Just above the dimming that the screen flow lays over the screen under a popup.
        m_RepeatButton->SetTouchPriority(TouchPriority::Interface5);
    } else {
        m_RepeatButton->SetTouchPriority(*std::exchange(m_RepeatPriority, std::nullopt));
    }
}

// The field is emptied and the completion listeners are cleared before the stop, so the end step
// runs once, from here, and may itself start a new slide in the same field. The step is called
// through a member pointer, so an override of it is honoured.
void VOAnimation::EndSlide(Ref<InterpolationAnimation>& slide, void (VOAnimation::*endStep)()) {
    if (!slide) return;
    const Ref<InterpolationAnimation> running = std::exchange(slide, nullptr);
    running->InterpolationCompleted.Clear();
    running->StopAnimation(false);
    if (endStep) (this->*endStep)();
}

Ref<InterpolationAnimation> VOAnimation::Slide(Ref<SceneObject> visual, Ref<SceneObject> anchor,
                                               Callback<void(Ref<SceneObject>)> done) {
    // Rotation and scale are given their present values as targets, so only the position changes.
    // The target is the anchor's GetPosition, not its local position, hence IsLocal is switched
    // off before the start.
    const Ref<InterpolationAnimation> slide = InterpolationAnimation::InterpolateObject(
        visual, anchor->GetPosition(), visual->GetEulerAngles(), visual->GetLocalScale(), DISPLAY_AND_HIDE_DURATION,
        InterpolationEaseInOutType::Quad, std::move(done), true, false);
    slide->IsLocal = false;
    slide->StartAnimation();
    return slide;
}

void VOAnimation::Display() {
    m_WindowIsMoving = true;
    // A hide cut short here runs HideEnded, which deactivates the visual, and a display cut short
    // runs DisplayEnded, which enables the button. So the button is disabled and the visual
    // activated only after this call.
    EndSlide(m_CurrentAnimation, m_CurrentSlideEnd);
    EnableRepeatButton(false);
    if (!m_AssetAnimation) {
        DisplayEnded();
        return;
    }
    m_AssetAnimation->GetObject().SetActive(true);
    m_CurrentSlideEnd = &VOAnimation::DisplayEnded;
    m_CurrentAnimation = Slide(&m_AssetAnimation->GetObject(), m_DisplayedAnchor, {this, [this](Ref<SceneObject>) {
                                                                                       // The finished slide is forgotten before the end
                                                                                       // step, because a listener of m_OnDisplayingEnded
                                                                                       // may call Hide, and EndSlide would then run
                                                                                       // DisplayEnded a second time.
                                                                                       m_CurrentAnimation = nullptr;
                                                                                       DisplayEnded();
                                                                                   }});
}

void VOAnimation::DisplayEnded() {
    m_WindowIsMoving = false;
    m_OnDisplayingEnded();
    EnableRepeatButton(true);
}

void VOAnimation::Hide(bool useTransition) {
    m_WindowIsMoving = true;
    EndSlide(m_CurrentAnimation, m_CurrentSlideEnd);
    // The wish goes back to idle before the slide out, so the window doesn't leave while still
    // acting its last cue.
    StopAnimation();
    if (!m_AssetAnimation) {
        HideEnded();
        return;
    }
    if (!useTransition) {
        // Nothing will slide, so the end step follows at once and m_OnHidingEnded fires before
        // Hide returns.
        m_AssetAnimation->GetObject().SetPosition(m_HiddenAnchor->GetPosition());
        HideEnded();
        return;
    }
    m_CurrentSlideEnd = &VOAnimation::HideEnded;
    m_CurrentAnimation = Slide(&m_AssetAnimation->GetObject(), m_HiddenAnchor, {this, [this](Ref<SceneObject>) {
                                                                                    m_CurrentAnimation = nullptr;
                                                                                    HideEnded();
                                                                                }});
}

void VOAnimation::HideEnded() {
    m_WindowIsMoving = false;
    // Whatever was still under way is settled here, and the clip is started before its object is
    // deactivated.
    m_CurrentAnimationName = m_ToAnimationName;
    PlayAssetAnimation(m_CurrentAnimationName, false, true);
    if (m_AssetAnimation) m_AssetAnimation->GetObject().SetActive(false);
    m_OnHidingEnded();
}

void VOAnimation::PlayAnimation(const std::string& name) {
    m_ToAnimationName = name.empty() ? GetDefaultAnimationName() : name;
    PlayTransitionAnimation(m_ToAnimationName);
}

void VOAnimation::StopAnimation() {
    if (m_ToAnimationName == GetIdleAnimationName()) return;
    m_ToAnimationName = GetIdleAnimationName();
    PlayTransitionAnimation(m_ToAnimationName);
}

// The base class has no in-between clips: the wanted name becomes the current one at once, and the
// event follows in the same call.
void VOAnimation::PlayTransitionAnimation(const std::string& name) {
    m_CurrentAnimationName = name;
    PlayAssetAnimation(name, false, true);
    m_OnTransitionEnded();
}

void VOAnimation::PlayAssetAnimation(const std::string& name, bool /*inverted*/, bool loop) {
    if (!m_AssetAnimation) return;
    m_CurrentAssetAnimationName = name;
    const Ref<ClipState> state = m_AssetAnimation->GetState(name);
    // A name without a clip state leaves the player as it was, though the name has already been
    // noted as the current asset animation.
    if (!state) return;
    state->SetWrapMode(loop ? eWrapMode::Loop : eWrapMode::Once);
    m_AssetAnimation->Play(name);
}

void VOAnimation::EachFrame() {
    if (IsHeldByPause()) return;
    // A clip that has stopped is started again from the wanted name, which also fires
    // m_OnTransitionEnded again. During a pause that holds the window this check is skipped.
    if (!m_CurrentAssetAnimationName.empty() && m_AssetAnimation &&
        !m_AssetAnimation->IsPlaying(m_CurrentAssetAnimationName))
        PlayTransitionAnimation(m_ToAnimationName);
}

void VOAnimation::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    for (const Ref<UIButton>& button : {m_RepeatButton, m_RepeatReach})
        if (button && button->IsFired(subject, args)) {
            OnRepeatButtonClicked();
            // One notification repeats the instructions at most once, even if both buttons would
            // claim it.
            return;
        }
}

void VOAnimation::PlayRepeatableVO() {
    if (BakingVOController::IsInstanceNull() || RecipeManager::IsInstanceNull()) return;
    const Ref<BakingVOController> voices = BakingVOController::Instance();
    // Tested once before the loop, not per group: the first PlayVO may already make a voice play,
    // and the later groups must still be requested.
    if (voices->IsVOPlaying() || !voices->CanPlayVO()) return;
    const std::shared_ptr<RecipeStep> step = RecipeManager::Instance()->GetCurrentRecipeStep();
    if (!step) return;
    for (const RecipeStep::VOGroup& group : step->GetRepeatableVOs()) {
        if (group.empty()) continue;
        // The upper bound is the group's size, so a group of three draws index 0, 1 or 2. An empty
        // group has no valid index and is skipped above.
        voices->PlayVO(group[static_cast<size_t>(Random::Range(0, static_cast<int>(group.size())))]);
    }
}

// Pomette

namespace {
// The lookup compares exact text, so "TIP" gives TIP while "Tip" matches nothing and ends as IDLE.
constexpr std::pair<std::string_view, PometteEnums::ePometteWindowAnimationType> s_PometteAnimationNames[] = {
    {"IDLE", SpriteVOAnimation::eType::IDLE},
    {"INSTRUCTION", SpriteVOAnimation::eType::INSTRUCTION},
    {"REACT_NORMAL", SpriteVOAnimation::eType::REACT_NORMAL},
    {"IDLE_TO_REACT_NORMAL", SpriteVOAnimation::eType::IDLE_TO_REACT_NORMAL},
    {"TIP", SpriteVOAnimation::eType::TIP},
    {"IDLE_TO_TIP", SpriteVOAnimation::eType::IDLE_TO_TIP},
    {"REACT_VICTORY", SpriteVOAnimation::eType::REACT_VICTORY},
    {"IDLE_TO_REACT_VICTORY", SpriteVOAnimation::eType::IDLE_TO_REACT_VICTORY},
};

bool IsPometteTransition(PometteEnums::ePometteWindowAnimationType type) {
    using T = PometteEnums::ePometteWindowAnimationType;
    return type == T::IDLE_TO_REACT_NORMAL || type == T::IDLE_TO_TIP || type == T::IDLE_TO_REACT_VICTORY;
}
}

void SpriteVOAnimation::Describe(Fields<SpriteVOAnimation>& fields) {
    fields.Required("voAssetAnimation", &SpriteVOAnimation::m_VOAssetAnimation);
}

void SpriteVOAnimation::WhenCreated() { VOAnimation::WhenCreated(); }

// Works as EndSlide does, but with this class's own slide and end step. A display slide leaves
// m_SlideEnd null, so cutting it short announces nothing; a hide slide cut short still runs
// SpriteHideEnded.
void SpriteVOAnimation::EndSpriteSlide() {
    if (!m_SlideAnimation) return;
    const Ref<InterpolationAnimation> running = std::exchange(m_SlideAnimation, nullptr);
    running->InterpolationCompleted.Clear();
    running->StopAnimation(false);
    if (m_SlideEnd) (this->*m_SlideEnd)();
}

void SpriteVOAnimation::Display() {
    // A second call within the wait restarts it, so only one slide in comes of the two.
    m_DisplayRoutine.Stop();
    m_DisplayRoutine = StartStoppableRoutine(this, DisplayAfterAMoment(), m_IsPausable);
}

Routine SpriteVOAnimation::DisplayAfterAMoment() {
    co_await WaitSeconds(0.1f);
    // A hide slide may go on during the wait and is ended only now. Its end step resets the sprite
    // to IDLE and deactivates it, so the activation has to come later.
    EndSpriteSlide();
    if (!m_VOAssetAnimation) {
        m_OnDisplayingEnded();
        co_return;
    }
    SceneObject& sprite = m_VOAssetAnimation->GetObject();
    sprite.SetActive(true);
    m_SlideEnd = nullptr;
    m_SlideAnimation = Slide(&sprite, m_DisplayedAnchor, {this, &SpriteVOAnimation::SpriteDisplayEnded});
}

void SpriteVOAnimation::SpriteDisplayEnded(Ref<SceneObject> /*object*/) {
    m_SlideAnimation = nullptr;
    if (m_VOAssetAnimation) {
        // Removing first keeps a single subscription when Display runs twice without a Hide
        // between. With two, each clip end would take two steps.
        m_VOAssetAnimation->AnimationComplete.Remove(this, &SpriteVOAnimation::TransitionEnded);
        m_VOAssetAnimation->AnimationComplete.Add(this, &SpriteVOAnimation::TransitionEnded);
    }
    m_OnDisplayingEnded();
}

void SpriteVOAnimation::Hide(bool useTransition) {
    // A display still in its wait must be stopped first, or it would bring the sprite back after
    // the hide.
    m_DisplayRoutine.Stop();
    EndSpriteSlide();
    StopAnimation();
    if (!m_VOAssetAnimation) {
        SpriteHideEnded();
        return;
    }
    SceneObject& sprite = m_VOAssetAnimation->GetObject();
    if (!useTransition) {
        sprite.SetPosition(m_HiddenAnchor->GetPosition());
        SpriteHideEnded();
        return;
    }
    // From here on clip ends no longer advance the animation. If the way back to idle needs
    // another step during the slide, EachFrame takes it.
    m_VOAssetAnimation->AnimationComplete.Remove(this, &SpriteVOAnimation::TransitionEnded);
    m_SlideEnd = &SpriteVOAnimation::SpriteHideEnded;
    m_SlideAnimation = Slide(&sprite, m_HiddenAnchor, {this, [this](Ref<SceneObject>) {
                                                           m_SlideAnimation = nullptr;
                                                           SpriteHideEnded();
                                                       }});
}

void SpriteVOAnimation::SpriteHideEnded() {
    m_WindowIsMoving = false;
    // Both types are forced to IDLE, so a return to idle that the slide outran is dropped and the
    // next cue starts from a known state.
    m_CurrentAnimationType = m_ToAnimationType = eType::IDLE;
    if (m_VOAssetAnimation) {
        StartClip(eType::IDLE, false);
        m_VOAssetAnimation->GetObject().SetActive(false);
    }
    m_OnHidingEnded();
}

void SpriteVOAnimation::PlayAnimation(const std::string& name) {
    eType type = eType::IDLE;
    for (const auto& [text, value] : s_PometteAnimationNames)
        if (text == name) type = value;
    PlayAnimation(type);
}

void SpriteVOAnimation::PlayAnimation(eType type) {
    m_ToAnimationType = type;
    PlayTransitionAnimation(type);
}

void SpriteVOAnimation::StopAnimation() {
    if (m_ToAnimationType == eType::IDLE) return;
    m_ToAnimationType = eType::IDLE;
    PlayTransitionAnimation(eType::IDLE);
}

void SpriteVOAnimation::StartClip(eType clip, bool backwards) {
    if (m_VOAssetAnimation) m_VOAssetAnimation->Play(static_cast<int>(clip), backwards);
}

// Takes one step per call. From IDLE towards TIP (4), the first call plays IDLE_TO_TIP (5)
// forwards, and the call at its end plays TIP. Back to IDLE, clip 5 plays backwards, then IDLE.
// When the wanted type is already current no clip is started, but m_OnTransitionEnded still fires.
void SpriteVOAnimation::PlayTransitionAnimation(eType to) {
    const bool wasInverted = std::exchange(m_TransitionInverted, false);
    if (m_CurrentAnimationType != to) {
        switch (m_CurrentAnimationType) {
        case eType::REACT_NORMAL:
        case eType::TIP:
        case eType::REACT_VICTORY: {
            // A reaction is left through its own transition, played backwards.
            const eType back = static_cast<eType>(static_cast<int>(m_CurrentAnimationType) + 1);
            m_CurrentAnimationType = back;
            m_TransitionInverted = true;
            StartClip(back, true);
            break;
        }
        default:
            // A transition played forwards ends at its reaction, so the wanted clip may follow
            // directly. One played backwards ends at idle, so a new reaction must first go through
            // its own transition; wasInverted tells the two apart.
            if ((IsPometteTransition(m_CurrentAnimationType) && !wasInverted) || to == eType::IDLE ||
                to == eType::INSTRUCTION) {
                m_CurrentAnimationType = to;
                StartClip(to, false);
            } else if (to == eType::REACT_NORMAL || to == eType::TIP || to == eType::REACT_VICTORY) {
                // Relies on the enum's order, where each reaction's transition has the next value:
                // 2 to 3, 4 to 5, 6 to 7. The way back above relies on it too.
                const eType into = static_cast<eType>(static_cast<int>(to) + 1);
                m_CurrentAnimationType = into;
                StartClip(into, false);
            } else {
                StartClip(m_CurrentAnimationType, false);
            }
        }
    }
    m_OnTransitionEnded();
}

void SpriteVOAnimation::TransitionEnded(Ref<KeltoAnimatedSprite> /*sprite*/, int /*clipId*/) {
    // The wish is read when the clip ends, so a cue changed in the middle of a clip is followed
    // from here.
    PlayTransitionAnimation(m_ToAnimationType);
}

void SpriteVOAnimation::EachFrame() {
    if (IsHeldByPause()) return;
    // Covers a clip that ends while TransitionEnded isn't subscribed, as before the first slide in
    // is over or during a slide out. Once the current type is the wanted one, a stopped sprite is
    // left alone.
    if (IsTransiting() && m_VOAssetAnimation && !m_VOAssetAnimation->IsPlaying())
        PlayTransitionAnimation(m_ToAnimationType);
}

}
