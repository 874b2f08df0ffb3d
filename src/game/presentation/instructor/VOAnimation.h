#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"
#include "framework/foundation/pausing/StoppableRoutine.h"
#include "framework/presentation/touch/TouchEvent.h"

#include <optional>

namespace Engine {
class ClipPlayer;
}
namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}
namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
}
namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {

/// The instructor's window: it slides onto the baking screens while voices speak, acts each cue, and carries a
/// button that says the step's instructions again.
class VOAnimation : public SubjectObserver {
public:
    static constexpr float DISPLAY_AND_HIDE_DURATION = 0.6f;
    static constexpr const char* DEFAULT_ANIMATION_NAME_IDLE = "Idle";
    static constexpr const char* DEFAULT_ANIMATION_NAME = "Instruction";

    static void Describe(Fields<VOAnimation>& fields);

    /// The window has slid in.
    Event<> m_OnDisplayingEnded;
    /// The window has slid out.
    Event<> m_OnHidingEnded;
    /// An animation, or the first step towards it, has started: the cue's sound may start now.
    Event<> m_OnTransitionEnded;

    virtual void Display();
    /// Without a transition it is placed out at once.
    virtual void Hide(bool useTransition);
    virtual void SetFrame(int /*frameIndex*/) {}
    /// An empty name is the default animation.
    virtual void PlayAnimation(const std::string& name);
    /// Back to idle.
    virtual void StopAnimation();
    virtual std::string GetIdleAnimationName() const { return DEFAULT_ANIMATION_NAME_IDLE; }
    virtual std::string GetDefaultAnimationName() const { return DEFAULT_ANIMATION_NAME; }
    virtual bool IsTransiting() const { return m_ToAnimationName != m_CurrentAnimationName; }
    void TransitionEnded() { PlayTransitionAnimation(m_ToAnimationName); }

    bool IsWindowMoving() const { return m_WindowIsMoving; }
    const std::string& GetCurrentAnimationName() const { return m_CurrentAnimationName; }
    Ref<ClipPlayer> GetAssetAnimation() const { return m_AssetAnimation; }
    Ref<UIButton> GetRepeatButton() const { return m_RepeatButton; }
    /// Lets the speaker take touches over the dimming of a popup that leaves the instructor in sight and still means
    /// the step, as the choice of the step's appliance does; off, it takes them as its template sets again.
    void SetSpeakerOverPopups(bool isOver);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenCreated() override;
    void EachFrame() override;

    virtual void PlayTransitionAnimation(const std::string& name);
    virtual void PlayAssetAnimation(const std::string& name, bool inverted, bool loop);
    virtual void OnRepeatButtonClicked() { PlayRepeatableVO(); }
    /// One random variant of each instruction of the step.
    virtual void PlayRepeatableVO();
    virtual void DisplayEnded();
    virtual void HideEnded();

    bool IsHeldByPause() const;
    /// Ends a running slide where it is, and runs its end step at once.
    void EndSlide(Ref<InterpolationAnimation>& slide, void (VOAnimation::*endStep)());
    Ref<InterpolationAnimation> Slide(Ref<SceneObject> visual, Ref<SceneObject> anchor,
                                      Callback<void(Ref<SceneObject>)> done);
    void EnableRepeatButton(bool isEnabled);

    Ref<SceneObject> m_DisplayedAnchor;
    Ref<SceneObject> m_HiddenAnchor;
    Ref<SceneObject> m_AssetAnimationTemplate;
    Vector3 m_AssetAnimationOffset{0};
    std::string m_LayerMaskName = "GUI";
    bool m_IsPausable = true;
    bool m_WindowIsMoving = false;
    std::string m_CurrentAnimationName;
    std::string m_ToAnimationName;
    Ref<InterpolationAnimation> m_CurrentAnimation;
    void (VOAnimation::*m_CurrentSlideEnd)() = nullptr;
    std::string m_CurrentAssetAnimationName;
    Ref<ClipPlayer> m_AssetAnimation;
    Ref<UIButton> m_RepeatButton;
    /// A wider touch area around the repeat button that takes only the touches that nothing nearer wants.
    Ref<UIButton> m_RepeatReach;
    /// The repeat button's own priority, while it is lifted over a popup.
    std::optional<TouchPriority> m_RepeatPriority;
};

/// The animations of Pomette's window, each reaction with its own transition from idle. The values are clip ids.
struct PometteEnums {
    enum class ePometteWindowAnimationType {
        IDLE = 0,
        INSTRUCTION = 1,
        REACT_NORMAL = 2,
        IDLE_TO_REACT_NORMAL = 3,
        TIP = 4,
        IDLE_TO_TIP = 5,
        REACT_VICTORY = 6,
        IDLE_TO_REACT_VICTORY = 7
    };
};
ENUM_NAMES(PometteEnums::ePometteWindowAnimationType, IDLE, INSTRUCTION, REACT_NORMAL, IDLE_TO_REACT_NORMAL, TIP,
           IDLE_TO_TIP, REACT_VICTORY, IDLE_TO_REACT_VICTORY)

/// Pomette, drawn by a frame-animated sprite: a reaction is reached through its transition, and left by playing
/// the transition backwards.
class SpriteVOAnimation : public VOAnimation {
public:
    using eType = PometteEnums::ePometteWindowAnimationType;
    static constexpr float DISPLAY_AND_HIDE_DURATION = 0.6f;

    static void Describe(Fields<SpriteVOAnimation>& fields);

    void Display() override;
    void Hide(bool useTransition) override;
    /// An unknown name, the empty one too, is idle.
    void PlayAnimation(const std::string& name) override;
    void PlayAnimation(eType type);
    void StopAnimation() override;
    bool IsTransiting() const override { return m_ToAnimationType != m_CurrentAnimationType; }
    /// One step towards the wanted animation.
    void PlayTransitionAnimation(eType to);
    void TransitionEnded(Ref<KeltoAnimatedSprite> sprite, int clipId);

    eType GetCurrentAnimationType() const { return m_CurrentAnimationType; }
    eType GetToAnimationType() const { return m_ToAnimationType; }
    bool IsTransitionInverted() const { return m_TransitionInverted; }
    Ref<KeltoAnimatedSprite> GetSprite() const { return m_VOAssetAnimation; }

protected:
    using VOAnimation::PlayTransitionAnimation;

    void WhenCreated() override;
    void EachFrame() override;

private:
    Routine DisplayAfterAMoment();
    void SpriteDisplayEnded(Ref<SceneObject> object);
    void SpriteHideEnded();
    void EndSpriteSlide();
    void StartClip(eType clip, bool backwards);

    Ref<KeltoAnimatedSprite> m_VOAssetAnimation;
    eType m_CurrentAnimationType = eType::IDLE;
    eType m_ToAnimationType = eType::IDLE;
    bool m_TransitionInverted = false;
    Ref<InterpolationAnimation> m_SlideAnimation;
    void (SpriteVOAnimation::*m_SlideEnd)() = nullptr;
    StoppableRoutine m_DisplayRoutine;
};

}
