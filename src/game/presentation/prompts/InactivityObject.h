#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

enum class InactivityAnimation { NONE, SHAKE_ANIMATION, PULSE_ANIMATION };
ENUM_NAMES(InactivityAnimation, NONE, SHAKE_ANIMATION, PULSE_ANIMATION)

/// Gives its object a small nudge, a shake or a pop, while the child is idle.
class InactivityObject : public Component {
public:
    static constexpr float ANIMATION_DURATION = 0.8f;
    static constexpr float SHAKE_AMOUNT = 5;
    static constexpr float PUNCH_AMOUNT = 0.5f;
    static constexpr float FIRST_WAIT_DELAY = 5;
    static constexpr float INACTIVITY_DELAY = 3;
    /// The tag of every nudge, so that one stop ends them all.
    static constexpr const char* INACTIVITY_ANIMATION_NAME = "Inactivity";

    using OnAnimCompleted = Callback<>;

    static void Describe(Fields<InactivityObject>& fields);

    /// Set by the manager when it picks this object.
    OnAnimCompleted m_OnAnimationOver;

    void InitInactivityObject(InactivityAnimation kind);
    /// The first nudge comes after the first wait.
    void StartInactivityAnimation();
    /// The next nudge comes after the shorter delay.
    void StartAnimation();
    /// Ends every running nudge, of every object, without its callback, and puts each nudged object back.
    void StopAnimation();
    void PlayCurrentAnimation();
    void ShakeAnimation(float duration);
    void PulseAnimation(float duration);

    bool IsPlaying() const { return m_IsPlaying; }
    InactivityAnimation GetInactivityAnimation() const { return m_InactivityAnimation; }
    void SetInactivityAnimation(InactivityAnimation kind) { m_InactivityAnimation = kind; }

protected:
    void EachFixedStep() override;
    void WhenDestroyed() override;

private:
    void OnAnimationCompleted();
    void BeginNudge();
    void EndNudge(bool restore);
    static void EndAllNudges();

    static inline std::vector<Ref<InactivityObject>> s_Nudging;

    InactivityAnimation m_InactivityAnimation = InactivityAnimation::SHAKE_ANIMATION;
    float m_NextInactivityPrompt = 0;
    bool m_IsPlaying = false;
    float m_AnimationDuration = ANIMATION_DURATION;
    float m_ShakeAmount = SHAKE_AMOUNT;
    float m_PunchAmount = PUNCH_AMOUNT;
    float m_FirstWaitDelay = FIRST_WAIT_DELAY;
    float m_InactivityDelay = INACTIVITY_DELAY;
    // Where the object rests, to put it back when a nudge is cut short.
    Vector3 m_RestPosition{0};
    Vector3 m_RestScale{1};
};

/// The nudgeable objects of the current step: it arms one of them at random and, after each nudge, picks anew.
class InactivityManager {
public:
    static InactivityManager* Instance();
    static bool IsInstanceNull() { return !m_Instance; }
    static void Init() { Instance(); }

    void ClearList() { m_ListOfObjects.clear(); }
    /// An object without an `InactivityObject` is ignored; one added twice is twice as likely to be picked.
    void AddInactivityObject(Ref<SceneObject> object);
    void RemoveInactivityObject(Ref<SceneObject> object);
    void StartInactivityObject();
    void StopAllInactivityObjects();
    void ResetInactivityIngredients();

    const std::vector<Ref<InactivityObject>>& GetObjects() const { return m_ListOfObjects; }
    bool IsActive() const { return m_IsActive; }

private:
    static inline InactivityManager* m_Instance = nullptr;

    std::vector<Ref<InactivityObject>> m_ListOfObjects;
    bool m_IsActive = false;
};

}
