#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class AudioClip;
class ClipPlayer;
class ParticleSystem;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
}

namespace Kelto::Baking {

class Bowl;
class CycleAnimation;
class SparkleManager;

/// The little scene that plays while an ingredient goes into its bowl: a state machine led by named clips, whose
/// callbacks tell the ingredient object when adding starts, when it ends and when all is over.
class IngredientAnimation : public SubjectObserver {
public:
    enum class eAddIngredientState { NONE, IDLE, PREPARE_ADDING, ADDING, BACK_TO_IDLE };
    using OnAnimationDelegate = Event<>;

    static void Describe(Fields<IngredientAnimation>& fields);

    OnAnimationDelegate m_OnAnimationSequenceEnded;
    OnAnimationDelegate m_OnAddAnimationStarted;
    OnAnimationDelegate m_OnAddAnimationEnded;

    eAddIngredientState GetAddIngredientState() const { return m_CurrentState; }
    /// Once set, the next return to idle ends the sequence.
    bool IsAddingCompleted() const { return m_IsAddingCompleted; }
    void SetIsAddingCompleted(bool isCompleted) { m_IsAddingCompleted = isCompleted; }
    Ref<Bowl> GetBowl() const { return m_Bowl; }
    const std::string& GetAddAnimationName() const { return m_AddAnimationName; }

    virtual void InitAnimatedIngredient(Ref<Bowl> bowl) { m_Bowl = bowl; }
    virtual void StartAnimation() { UpdateToNextState(eAddIngredientState::IDLE); }
    virtual void StopAnimation() {}
    virtual void StartNextAnimation() {}
    virtual void StartPreparePourAnimation();
    virtual void UpdateToNextState(eAddIngredientState nextState);

protected:
    void WhenStarted() override;
    void EachFrame() override;

    virtual void OnStateChanged(eAddIngredientState previousState);
    virtual void OnAddAnimationStarted();
    virtual void OnAddAnimationEnded();
    virtual void OnAnimationSequenceEnded() { m_OnAnimationSequenceEnded(); }
    virtual void PlayAnimationClip(const std::string& animationName);
    virtual void OnAnimationClipEnd(const std::string& animationClipName);
    /// From the adding phase, or from the one before it when `fromPrepare`, to the way back.
    void EndAdding(bool fromPrepare);
    /// Where the bowl's current content stands; the origin without a bowl or a content.
    Vector3 GetContentPosition() const;

    std::string m_IdleAnimationName = "Idle";
    std::string m_PrepareAnimationName = "IngredientTool_IntoRotate";
    std::string m_InAnimationName = "IngredientTool_Rotate";
    std::string m_BackToIdleAnimationName = "IngredientTool_RotateBack";
    std::string m_AddAnimationName = "IngredientTool_Shake";
    float m_AnimationSpeed = 1;
    eAddIngredientState m_CurrentState = eAddIngredientState::NONE;
    Ref<ClipPlayer> m_IngredientAnimator;
    bool m_CheckForAnimationClipEnd = false;
    std::string m_CurrentAnimationName;
    Ref<Bowl> m_Bowl;
    bool m_IsAddingCompleted = false;
};

/// Tilts in, adds while its add clip plays, and tilts back when told that adding is over.
class GenericDropIngredientAnimation : public IngredientAnimation {
public:
    static void Describe(Fields<GenericDropIngredientAnimation>& fields);

    void StartAnimation() override { UpdateToNextState(eAddIngredientState::PREPARE_ADDING); }
    void StartNextAnimation() override { EndAdding(false); }
    void StopAnimation() override { EndAdding(false); }

protected:
    void OnAddAnimationStarted() override;

    /// Heard as what it holds goes in, when set.
    std::shared_ptr<AudioClip> m_AddSFX;
};

/// Pours a particle stream with a looping sound while adding.
class ParticleAnimation : public IngredientAnimation {
public:
    static constexpr const char* POURING_TAG = "PouringLiquid";

    /// What runs into the bowl is heard while it runs: the start, the loop and the end clip, as one looping sound
    /// under `POURING_TAG`. Nothing plays without a loop clip.
    static void PlayPouringSound(const std::shared_ptr<AudioClip>& start, const std::shared_ptr<AudioClip>& loop,
                                 const std::shared_ptr<AudioClip>& end);
    static void StopPouringSound(const std::shared_ptr<AudioClip>& loop);
    static void RemovePouringSound(const std::shared_ptr<AudioClip>& loop);

    static void Describe(Fields<ParticleAnimation>& fields);

    void StartAnimation() override { UpdateToNextState(eAddIngredientState::PREPARE_ADDING); }
    void StartNextAnimation() override { EndAdding(true); }
    void StopAnimation() override;

protected:
    void OnAddAnimationStarted() override;
    void OnAddAnimationEnded() override;
    void WhenDestroyed() override;
    void StopPouring();

    Ref<ParticleSystem> m_Particles;
    std::shared_ptr<AudioClip> m_AddAnimationSFXStart;
    std::shared_ptr<AudioClip> m_AddAnimationSFXLoop;
    std::shared_ptr<AudioClip> m_AddAnimationSFXEnd;
};

/// The ingredient object itself falls into the bowl, and fades as it lands.
class IngredientDropAnimation : public IngredientAnimation {
public:
    static void Describe(Fields<IngredientDropAnimation>& fields);

    void StartAnimation() override { UpdateToNextState(eAddIngredientState::ADDING); }

protected:
    void EachFrame() override;
    void OnAddAnimationStarted() override;
    void OnAddAnimationEnded() override;
    virtual void UpdateDrop();

    float m_DropSpeed = 500;
    float m_FadeDropPourcentage = 1;
    float m_DropOffset = 0;
    float m_DropTime = 0;
    Vector3 m_TargetPosition{0};
    float m_CurrentTime = 0;
    Vector3 m_StartDropPosition{0};
    std::vector<Ref<Sprites::KeltoSprite>> m_Sprites;
};

/// Drops that fall one after the other, a set time apart, from the container into the bowl.
class LiquidDropsAnimation : public IngredientAnimation {
public:
    static constexpr const char* DEFAULT_DROP_TEMPLATE = "Prefabs/GameScene/Ingredients/OilDrop";
    static constexpr float DROP_FLIGHT_TIME = 0.5f;

    static void Describe(Fields<LiquidDropsAnimation>& fields);

    void StartAnimation() override { UpdateToNextState(eAddIngredientState::PREPARE_ADDING); }
    void StartNextAnimation() override;
    void StopAnimation() override;
    const std::vector<Ref<SceneObject>>& GetDrops() const { return m_DropObjects; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void OnAddAnimationStarted() override;
    virtual void InitDrops();
    virtual void MoveDrops(Ref<SceneObject> drop, Vector3 targetPosition);
    virtual void MoveAnimEnded(Ref<SceneObject> drop);

    Ref<SceneObject> m_DropsContainer;
    std::vector<std::shared_ptr<AudioClip>> m_DropsSFX;
    int m_DropNb = 3;
    float m_DropFrequence = 0.25f;
    std::string m_Drops_Template_Path = DEFAULT_DROP_TEMPLATE;
    bool m_IsDropping = false;
    float m_DropTimer = 0;
    int m_CurrentDropIndex = 0;
    std::vector<Ref<SceneObject>> m_DropObjects;
};

/// Powder that puffs into the bowl with sparkles and a sound, a set number of times.
class PowderAnimation : public GenericDropIngredientAnimation {
public:
    static void Describe(Fields<PowderAnimation>& fields);

    int GetDropCount() const { return m_CurrentDropIndex; }

protected:
    void EachFrame() override;
    void OnAddAnimationStarted() override;
    void OnAddAnimationEnded() override;
    virtual void DropPowder(float threshold);

    std::shared_ptr<AudioClip> m_AddPowderSFX;
    float m_FirstDropTime = 0;
    float m_TimeBetweenDrops = 0;
    int m_NbOfDrops = 1;
    Ref<SparkleManager> m_Sparkles;
    float m_Timer = 0;
    bool m_IsPouring = false;
    int m_CurrentDropIndex = 0;
};

/// A particle pour that each tap of its tappable ingredient sets off again; it goes back to idle after the last.
class TappableIngredientParticleAnimation : public ParticleAnimation {
public:
    enum class eTappableIngredientParticleAnimationAction { AddAnimationEnded };

    static void Describe(Fields<TappableIngredientParticleAnimation>&) {}

    void UpdateToNextState(eAddIngredientState nextState) override;
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    bool IsAllTapDone() const { return m_AllTapDone; }

protected:
    void WhenStarted() override;
    void OnAnimationClipEnd(const std::string& animationClipName) override;

    bool m_AllTapDone = false;
};

/// The tappable pour of salt, with its run of sounds at each add.
class SaltParticleAnimation : public TappableIngredientParticleAnimation {
public:
    static void Describe(Fields<SaltParticleAnimation>& fields);

protected:
    void OnAddAnimationStarted() override;
    void WhenDestroyed() override;
    Routine PlaySounds();

    std::vector<std::shared_ptr<AudioClip>> m_SFX;
    float m_SFXStartDelay = 0;
    float m_SFXOffset = 0;
    RoutineHandle m_Sounds;
};

/// A tinted stream that loops while the ingredient pours. Its turns reverse from the share of the turn reached.
class LiquidAnimation : public IngredientAnimation {
public:
    static void Describe(Fields<LiquidAnimation>& fields);

    void StartAnimation() override { UpdateToNextState(eAddIngredientState::PREPARE_ADDING); }
    void StartNextAnimation() override { EndAdding(true); }
    void StopAnimation() override;
    /// On the object and everything below it.
    virtual void SetLiquidColor(Color newColor, Ref<SceneObject> colorObject);

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnAddAnimationStarted() override;
    void OnAddAnimationEnded() override;
    void PlayAnimationClip(const std::string& animationName) override;

    Color m_LiquidColor = Color::White();
    Ref<CycleAnimation> m_LiquidCycleAnimation;
    // Heard while the stream runs, as the poured pieces are.
    std::shared_ptr<AudioClip> m_AddAnimationSFXStart;
    std::shared_ptr<AudioClip> m_AddAnimationSFXLoop;
    std::shared_ptr<AudioClip> m_AddAnimationSFXEnd;
};

/// A frame-animated pour: it begins, loops, and ends with its add phase.
class DoughvaleSpriteAnimation : public IngredientAnimation {
public:
    static void Describe(Fields<DoughvaleSpriteAnimation>& fields);

    void StartAnimation() override { UpdateToNextState(eAddIngredientState::PREPARE_ADDING); }
    void StartNextAnimation() override { EndAdding(true); }
    void StopAnimation() override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnAddAnimationStarted() override;
    void OnAddAnimationEnded() override;

private:
    void OnKeltoAnimatedSpriteDone(Ref<Sprites::Animations::KeltoAnimatedSprite> sprite, int clipId);

    std::string m_BeginPouringAnimation;
    std::string m_LoopPouringAnimation;
    std::string m_EndPouringAnimation;
    Ref<Sprites::Animations::KeltoAnimatedSprite> m_Animation;
};

/// Particles that also slide the bowl's pieces sideways while they pour, hiding each one past the left edge.
class BowlParticleAnimation : public ParticleAnimation {
public:
    static void Describe(Fields<BowlParticleAnimation>& fields);

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void OnAddAnimationStarted() override;
    void OnAddAnimationEnded() override;

private:
    std::vector<Ref<SceneObject>> m_Content;
    Ref<SceneObject> m_Left;
    Ref<SceneObject> m_BowlAsset;
    float m_BowlParticlesSpeedMiltiplier = 1;
    bool m_AddAnimationIsPlaying = false;
    float m_XSpeed = 0;
};

ENUM_NAMES(TappableIngredientParticleAnimation::eTappableIngredientParticleAnimationAction, AddAnimationEnded)

ENUM_NAMES(IngredientAnimation::eAddIngredientState, NONE, IDLE, PREPARE_ADDING, ADDING, BACK_TO_IDLE)

}
