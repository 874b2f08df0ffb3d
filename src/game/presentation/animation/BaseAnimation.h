#pragma once

#include "engine/animation/WrapMode.h"
#include "framework/foundation/patterns/Subject.h"
#include "framework/foundation/pausing/PausableComponent.h"

namespace Engine {
class ClipPlayer;
class ClipState;
}
namespace Kelto::Animations {
class KeltoAnimator;
}
namespace Kelto::Sprites {
class KeltoSpriteAtlasData;
}
namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
}

namespace Kelto::Baking {

/// One vocabulary over the game's animation players: play, stop and ask by name, and hear of the end.
class BaseAnimation : public Subject {
public:
    using OnAnimationEnd = Callback<void(const std::string&)>;

    OnAnimationEnd m_OnAnimationEnd;

    virtual void Play() {}
    virtual void Play(const std::string& /*name*/) {}
    virtual void Stop() {}
    virtual bool IsPlaying() const { return false; }
    virtual bool IsPlaying(const std::string& /*name*/) const { return false; }
    const std::string& GetCurrentAnimation() const { return m_CurrentAnimation; }

protected:
    /// By value: callers pass the name that this clears.
    virtual void OnAnimationEnded(std::string name);

    std::string m_CurrentAnimation;
};

/// Plays the clips of a frame-animated sprite.
class KeltoAnimation : public BaseAnimation {
public:
    static void Describe(Fields<KeltoAnimation>& fields);

    void Play() override;
    void Play(const std::string& name) override;
    void Stop() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual void OnKeltoAnimationEnded(Ref<KeltoAnimatedSprite> sprite, int clipId);

private:
    Ref<KeltoAnimatedSprite> m_AnimationObject;
};

/// Plays the clips of a clip player.
class ClipAnimation : public BaseAnimation {
public:
    static void Describe(Fields<ClipAnimation>& fields);

    void Play() override;
    void Play(const std::string& name) override;
    void Stop() override;

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    std::vector<Ref<ClipState>> m_ClipList;
    Ref<ClipPlayer> m_AnimationObject;
};

/// An intro, then a cycle until stopped, then an end clip; a clip that cannot play is skipped.
class CycleAnimation : public BaseAnimation {
public:
    enum class eState { INTRO_COMPLETED, CYCLE_COMPLETED, END_COMPLETED };

    static void Describe(Fields<CycleAnimation>& fields);

    void Play() override;
    using BaseAnimation::Play;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnAnimationEnded(std::string name) override;
    bool IsInIntroOrCycle(const std::string& name) const { return name == m_IntroClip || name == m_CycleClip; }

    std::string m_IntroClip = "start";
    std::string m_CycleClip = "cycle";
    std::string m_EndClip = "end";
    bool m_IsHiddingWhenStopped = true;
    Ref<SceneObject> m_AnimationObject;
};

ENUM_NAMES(CycleAnimation::eState, INTRO_COMPLETED, CYCLE_COMPLETED, END_COMPLETED)

class KeltoCycleAnimation : public CycleAnimation {
public:
    static void Describe(Fields<KeltoCycleAnimation>& fields);

    void Play(const std::string& name) override;
    using CycleAnimation::Play;
    void Stop() override;
    bool IsPlaying() const override { return !m_CurrentAnimation.empty(); }
    bool IsPlaying(const std::string& name) const override { return m_CurrentAnimation == name; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnClipCompleted(Ref<KeltoAnimatedSprite> sprite, int clipId);

    Ref<KeltoAnimatedSprite> m_Animation;
};

class ClipCycleAnimation : public CycleAnimation {
public:
    static void Describe(Fields<ClipCycleAnimation>& fields);

    void Play(const std::string& name) override;
    using CycleAnimation::Play;
    void Stop() override;
    bool IsPlaying() const override;
    bool IsPlaying(const std::string& name) const override;

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    Ref<ClipPlayer> m_Animation;
};

/// The falling pieces of melting ingredients, played at a set speed.
class MeltingFallingBaseAnimation : public Component {
public:
    static void Describe(Fields<MeltingFallingBaseAnimation>& fields);

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }

    virtual void Play(const std::string& name) = 0;
    virtual void PlayQueued(const std::string& name, eWrapMode wrapMode) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPlaying(const std::string& name) const = 0;

protected:
    float m_Speed = 1;
};

class MeltingFallingAnimation : public MeltingFallingBaseAnimation {
public:
    static void Describe(Fields<MeltingFallingAnimation>& fields);

    void Play(const std::string& name) override;
    void PlayQueued(const std::string& name, eWrapMode wrapMode) override;
    void Stop() override;
    bool IsPlaying() const override;
    bool IsPlaying(const std::string& name) const override;

private:
    Ref<ClipPlayer> m_Animation;
};

class MeltingFallingAnimator : public MeltingFallingBaseAnimation {
public:
    static void Describe(Fields<MeltingFallingAnimator>& fields);

    void Play(const std::string& name) override;
    void PlayQueued(const std::string& name, eWrapMode wrapMode) override;
    void Stop() override;
    bool IsPlaying() const override;
    bool IsPlaying(const std::string& name) const override;

private:
    Ref<KeltoAnimator> m_Animation;
};

/// Passes an event placed in a clip on to its observers.
class AnimationEventListener : public Subject {
public:
    static void Describe(Fields<AnimationEventListener>& fields);

    void OnEvent() { NotifyObservers(); }
};

/// Freezes the playing clip of a clip player while the game is paused, and gives it back its speed after.
class PausableAnimationComponent : public Component, public IPausable {
public:
    static void Describe(Fields<PausableAnimationComponent>& fields);

    void OnPause() override;
    void OnResume() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    Ref<ClipPlayer> m_Animation;
    std::unique_ptr<PausableComponent> m_PausableComponent;
    float m_PlayableSpeed = 1;
    std::string m_CurrentAnimationName;
};

/// A routine on a component that can be stopped, and that stands still while paused, by the game or by itself.
class CustomStoppableRoutine {
public:
    CustomStoppableRoutine(Ref<Component> owner, Routine routine, bool isPausable);

    /// It ends at its next step, paused or not.
    void Stop() { m_Handle.Stop(); }
    void Pause() { *m_IsPaused = true; }
    void Resume() { *m_IsPaused = false; }
    bool IsRunning() const { return m_Handle.IsRunning(); }

private:
    std::shared_ptr<bool> m_IsPaused = std::make_shared<bool>(false);
    RoutineHandle m_Handle;
};

/// Meant to swap a sprite's atlas for others; it has nothing to do in this game, whose atlases need no swapping.
class KeltoSpriteSwapper : public Component {
public:
    static void Describe(Fields<KeltoSpriteSwapper>& fields);

    void UpdateAll() {}

private:
    Ref<KeltoSpriteAtlasData> _oldData;
    std::vector<Ref<KeltoSpriteAtlasData>> _newDatas;
};

}
