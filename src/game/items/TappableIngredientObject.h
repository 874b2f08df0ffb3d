#pragma once

#include "game/items/IngredientObject.h"

namespace Engine {
class AudioClip;
class ClipPlayer;
}

namespace Kelto::Baking {

class BakingPulseHint;

/// An ingredient added by tapping once it is at the bowl: each tap counts, and the last adds the ingredient.
class TappableIngredientObject : public IngredientObject {
public:
    enum class eTappableIngredientAction { Tapped, AllIngredientTapped };

    static constexpr float TIME_BEFORE_PULSE = 1.5f;

    static void Describe(Fields<TappableIngredientObject>& fields);

    virtual bool IsAllTapDone() const { return m_TapCount == m_NumberOfTap; }
    virtual void ResetNumberOfTap() { m_TapCount = 0; }
    virtual void StartPulsing();
    virtual void StopPulsing();
    int GetTapCount() const { return m_TapCount; }
    int GetNumberOfTap() const { return m_NumberOfTap; }
    void ShowWhatItWaitsFor() override;

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void OnTouchEnd() override;
    void OnDraggedInsideZone() override;
    void OnMovedToContainerAnchor(Ref<SceneObject> object) override;
    void OnValidTouchBegan() override;

    virtual void OnIngredientTapped();
    virtual void OnTap();
    virtual void OnAllIngredientTapped();

    int m_NumberOfTap = 1;
    Ref<ClipPlayer> m_PulseAnimation;
    Ref<BakingPulseHint> m_PulseHint;
    Ref<HintAnimation> m_PulsingAnimation;
    std::vector<std::shared_ptr<AudioClip>> m_TapSFX;
    float m_TapSFXDelay = 0;
    float m_TimeBeforePulse = TIME_BEFORE_PULSE;
    int m_TapCount = 0;
    float m_PulseTimer = 0;
};

/// A bottle of food colouring, tapped where it stands: each tap lets a drop fly into the bowl. The step adds the
/// drops it hears of.
class FoodColoringIngredientObject : public TappableIngredientObject {
public:
    enum class eEvents { SplashEnded, AllIngredientsTapped };

    static constexpr float DROP_FLIGHT_TIME = 0.5f;

    static void Describe(Fields<FoodColoringIngredientObject>& fields);

    void OnStepChange() override;
    void OnItemDisplayed() override;
    /// Takes taps from now on, also while it still slides in to the bowl: a child taps what it sees.
    void TakeTapsWhileSliding();
    void StopSplash();
    const std::vector<Ref<SceneObject>>& GetDrops() const { return m_Drops; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnTap() override;
    void OnAllIngredientTapped() override;

    virtual void DisplaySplash();
    virtual void OnDropSplashEnded(Ref<SceneObject> drop);

    Ref<SceneObject> m_Drop;
    float m_DropOffset = -50;
    std::vector<Ref<SceneObject>> m_Drops;
};

/// Each tap sets off a burst of particles with its run of drop sounds; taps wait for the burst to end.
class TappableParticleIngredientObject : public TappableIngredientObject {
public:
    /// How far the finger travels on the waiting shaker, to and fro or along, for one shake.
    static constexpr float SHAKE_TRAVEL = 40;

    static void Describe(Fields<TappableParticleIngredientObject>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void OnIngredientsAdded() override;
    void OnValidTouchBegan() override;
    void OnTouchMoved() override;
    void OnTouchEnd() override;
    void OnIngredientTapped() override;
    void OnAllIngredientTapped() override;
    /// Between taps the pour waits for the next.
    bool IsPourPaused() const override { return !IsAllTapDone(); }
    Routine PlayDropSounds();

    bool m_TapEnabled = true;
    int m_NumberOfParticlesPerTap = 1;
    float m_SFXDelayBeforeFirstParticle = 0;
    float m_SFXDelayBetweenParticles = 0;
    std::vector<std::shared_ptr<AudioClip>> m_ParticleOrderedDropSFX;
    bool m_TapsInBetween = false;
    /// Tipping the tablet also shakes it, as the child would tip a real shaker over the bowl.
    bool m_ShakesWhenTilted = false;
    /// A finger shaking or dragging the waiting shaker shakes it too, a shake for each stretch it travels.
    bool m_ShakesWhenMoved = false;
    float m_ShakeTravel = 0;
    Vector3 m_LastShakePosition{0};
    bool m_ShookThisTouch = false;
    RoutineHandle m_DropSounds;
};

ENUM_NAMES(TappableIngredientObject::eTappableIngredientAction, Tapped, AllIngredientTapped)
ENUM_NAMES(FoodColoringIngredientObject::eEvents, SplashEnded, AllIngredientsTapped)

}
