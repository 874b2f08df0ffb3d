#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class ClipPlayer;
class Renderer;
}

namespace Kelto::Baking {

/// A visual that shows the child what to do, only while the child is idle: once armed it waits a first delay, shows
/// for a while, hides, waits the inactivity delay, and shows again until it is stopped.
class HintAnimation : public Component {
public:
    static constexpr float DEFAULT_ANIM_DURATION = 2;

    static void Describe(Fields<HintAnimation>& fields);

    /// The first showing comes after the first delay.
    virtual void StartAnimation();
    /// Shows the hint on the next frame, without its waiting time, unless it is showing already.
    void ShowNow();
    /// Hides the visual at once.
    virtual void StopAnimation();

    bool IsArmed() const { return m_StartAnimation; }
    bool IsAnimating() const { return m_Animating; }
    float GetAnimationDuration() const { return m_AnimationDuration; }
    void SetAnimationDuration(float seconds) { m_AnimationDuration = seconds; }
    float GetInactivityDelay() const { return m_InactivityDelay; }
    void SetInactivityDelay(float seconds) { m_InactivityDelay = seconds; }
    float GetFirstInactivityDelay() const { return m_FirstInactivityDelay; }
    void SetFirstInactivityDelay(float seconds) { m_FirstInactivityDelay = seconds; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    virtual void Reset();
    virtual void OnAnimationComplete();
    virtual void HideItems() {}
    virtual void ShowItems() { m_Animating = true; }
    virtual void UpdateAnimation();

    static bool IsGamePaused();

    float m_AnimationDuration = DEFAULT_ANIM_DURATION;
    float m_InactivityDelay = 5;
    float m_FirstInactivityDelay = 0.1f;
    bool m_StartAnimation = false;
    float m_NextInactivityPrompt = 0;
    bool m_Animating = false;
    float m_AnimTimer = 0;
};

/// A plane that turns while it fades in and out.
class CircularHintAnimation : public HintAnimation {
public:
    static void Describe(Fields<CircularHintAnimation>& fields);

    void SetClockwise(bool isClockwise) { m_Clockwise = isClockwise; }
    /// Sets the alpha of "_Color" on the object's materials and on those of everything below it.
    static void ChangeShaderMainColorAlpha(Ref<SceneObject> objectToChange, float alpha);

protected:
    void WhenStarted() override;
    void Reset() override;
    void HideItems() override;
    void ShowItems() override;
    void UpdateAnimation() override;

    Ref<SceneObject> m_HintPlane;
    float m_NumberOfTurns = 2;
    float m_FadeTime = 1;
    float m_Angle = 0;
    Vector3 m_EulerAngle{0};
    float m_DegPerSec = 1;
    bool m_IsFaded = false;
    bool m_Clockwise = true;
};

/// A sprite that fades in and plays a named clip; of several in a scene, only one shows at a time.
class CurveHint : public HintAnimation {
public:
    static constexpr const char* HINT_ANIMATION_NAME = "CurveHint";
    static constexpr float HINT_APPEAR_TIME = 0.5f;

    static void Describe(Fields<CurveHint>& fields);

    bool IsActiveHint() const { return m_IsActiveHint; }
    void SetActiveHint(bool isActive) { m_IsActiveHint = isActive; }
    /// Those of the loaded scenes that are showing now.
    static std::vector<Ref<CurveHint>> CurveHintsInScene();

    void StopAnimation() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void ShowItems() override;
    void HideItems() override;
    void OnAnimationComplete() override;

private:
    void FadeSprite(float alpha);

    std::string m_HintAnimationName = HINT_ANIMATION_NAME;
    Ref<ClipPlayer> m_Animation;
    Ref<Renderer> m_Sprite;
    bool m_IsActiveHint = false;
};

/// An arrow that travels from its origin to an end point while its tail grows behind it.
class LineHintAnimation : public HintAnimation {
public:
    static void Describe(Fields<LineHintAnimation>& fields);

    Ref<Renderer> GetArrowTailRenderer() const { return m_ArrowTailRenderer; }

protected:
    void HideItems() override;
    void ShowItems() override;
    void UpdateAnimation() override;

    bool m_HorizontalLine = true;
    bool m_DiagonalLine = false;
    Ref<SceneObject> m_Arrow;
    Ref<SceneObject> m_ArrowTail;
    Ref<Renderer> m_ArrowTailRenderer;
    Ref<SceneObject> m_EndPosition;
};

/// Plays its clip player's default clip for the clip's length.
class PulsingHintAnimation : public HintAnimation {
public:
    static void Describe(Fields<PulsingHintAnimation>& fields);

protected:
    void WhenCreated() override;
    void ShowItems() override;
    void HideItems() override;

    Ref<ClipPlayer> m_Animation;
};

/// The angles of the oven dial, which shows minutes: a quarter turn is fifteen.
enum class BakingTimerAngle {
    NONE = 0,
    FIFTEEN_DEGREES = 90,
    THIRTY_DEGREES = 180,
    FORTYFIVE_DEGREES = 270,
    FIFTHYFIVE_DEGREES = 330,
    SIXTY_DEGREES = 360
};

/// The arrow that points at the bake time on the oven dial, and bobs.
class HintArrowPointing : public HintAnimation {
public:
    static constexpr float SIN_SCALE = 0.8f;
    static constexpr float SIN_SPEED = 3;
    static constexpr float MAX_ANIMATION_DURATION = 3;

    static void Describe(Fields<HintArrowPointing>& fields);

    void StartAnimation() override;
    void StopAnimation() override;
    /// Whole turns are removed, and 0 becomes a full turn.
    virtual void SetMaxAngle(float angle);
    float GetMaxAngle() const { return m_MaxAngle; }
    virtual void UpdateArrow();
    void LocateArrowAnimation();
    Vector3 GetAnimationVector() const { return m_AnimationVector; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void Reset() override;
    void OnAnimationComplete() override { Reset(); }
    void ShowItems() override;
    void HideItems() override;

    std::vector<Ref<SceneObject>> m_AnglePositions;
    Ref<SceneObject> m_PointingArrow;
    float m_MaxAngle = 360;
    float m_HoveringValue = 0;
    float m_CurrentDurationTime = 0;
    Vector3 m_StartingRotation{0};
    Vector3 m_AnimationVector{0};
};

/// The minute number that pops up on the oven dial, with sparkles.
class NumberHintAnimation : public Component {
public:
    static constexpr float PUNCH_AMOUNT = 1;
    using OnAnimCompleted = Callback<>;

    static void Describe(Fields<NumberHintAnimation>& fields);

    OnAnimCompleted m_OnNumberAnimationOver;

    void ShowAnimation(float angle, bool activate);
    void PunchScale(float duration);
    void HideItems();

protected:
    void WhenStarted() override { HideItems(); }
    void WhenDestroyed() override { m_Numbers.clear(); }

private:
    void OnPunchDone();

    std::vector<Ref<SceneObject>> m_Numbers;
    Ref<SceneObject> m_Sparkles;
    Vector3 m_FifteenDegreesPosition{124, 103, -1};
    Vector3 m_FortyFiveDegreesPosition{-124, 103, -1};
    Vector3 m_ThirtyDegreesPosition{0, 0, -1};
    Vector3 m_SixtyDegreesPosition{0, 244, -1};
};

/// Rocks an object, to show that something is to be tilted.
class TiltHint : public Component {
public:
    static constexpr float SIN_SCALE = 0.8f;
    static constexpr float SIN_SPEED = 3;
    static constexpr float MAX_ANIMATION_DURATION = 3;

    static void Describe(Fields<TiltHint>& fields);

    virtual void StartAnimation();
    virtual void StopAnimation();
    virtual void Reset();
    void ShowItems();
    void HideItems();
    void OnAnimationComplete() { Reset(); }
    bool IsArmed() const { return m_StartAnimation; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override { m_StartAnimation = false; }
    virtual void UpdateAnimation();

    Ref<SceneObject> m_TiltObject;
    float m_FirstWaitDelay = 3;
    float m_OnPausedDelay = 0;
    float m_InactivityDelay = 5;
    bool m_StartAnimation = false;
    float m_NextInactivityPrompt = 0;
    float m_CurrentDurationTime = 0;
    float m_HoveringValue = 0;
    Vector3 m_AnimationVector{0, 0, 1};
    Vector3 m_StartingRotation{0};
};

/// A black overlay whose opacity breathes; its start and stop are bound to events in the templates.
class FadingHint : public Component {
public:
    static constexpr float HINT_MAX_ALPHA_VALUE = 100.0f / 255;

    static void Describe(Fields<FadingHint>& fields);

    void StartHint();
    void StopHint();
    Ref<Renderer> GetTarget() const { return m_Hint; }
    void SetTarget(Ref<Renderer> target) { m_Hint = std::move(target); }

protected:
    void EachFrame() override;

private:
    Ref<Renderer> m_Hint;
    bool m_IsHintActive = false;
    float m_HintTimer = 0;
};

}
