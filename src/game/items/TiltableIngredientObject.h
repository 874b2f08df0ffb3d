#pragma once

#include "framework/foundation/time/Timer.h"
#include "game/items/IngredientObject.h"
#include "game/items/pouring/IPouring.h"

namespace Engine {
class AudioClip;
class Renderer;
}

namespace Kelto::Baking {

class PouringTilt;
class Volume;

/// A bottle, jug or carton that pours while the device is tilted or the tilt button is pressed, and pauses when the
/// device is level again.
class TiltableIngredientObject : public IngredientObject, public IPouring {
public:
    static constexpr const char* DEFAULT_POUR_TAG = "TiltableIngredientPouring";

    static void Describe(Fields<TiltableIngredientObject>& fields);

    void BeginPouring() override;
    void PausePouring() override;
    bool IsPouring() const override { return m_IsPouring; }
    Ref<PouringTilt> GetTilt() const { return m_Tilt; }

    void OnStepChange() override;
    void OnItemHidden() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void AddIngredients() override;
    using IngredientObject::UpdateState;
    void UpdateState() override;
    void OnIngredientsAdded() override;
    bool IsPourPaused() const override { return m_Pausable && !m_IsPouring; }
    /// Over the bowl, waiting to be tipped, it takes a finger only to wobble with a sound: it stays where it waits.
    void OnValidTouchBegan() override;
    void AnswerTouchesWhileWaiting(bool isWaiting);
    void StopPourSound();
    Routine StartPourSound(int request);

    Ref<PouringTilt> m_Tilt;
    float m_PouringAddIngredientDuration = 1.8f;
    bool m_Pausable = true;
    bool m_LoopSFX = true;
    std::string m_PourTagSFX = DEFAULT_POUR_TAG;
    std::shared_ptr<AudioClip> m_PourStartSFX;
    std::shared_ptr<AudioClip> m_PourStopSFX;
    std::shared_ptr<AudioClip> m_PourLoopSFX;
    float m_PourStartOffset = 0;
    bool m_IsPouring = false;
    /// A pause or the end of the pour outdates the sound that was about to start.
    int m_PourSoundRequest = 0;
};

/// A counted ingredient: it goes in whole as the pour starts, and the pour lasts its pouring time.
class UnitTiltableIngredientObject : public TiltableIngredientObject {
public:
    static void Describe(Fields<UnitTiltableIngredientObject>&) {}

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void OnAddIngredientsAnimationStarted() override;
    void OnAddIngredientsAnimationEnded() override;
    void OnIngredientsAdded() override;

private:
    void OnPourTimeOver() { m_IsIngredientsAdded = true; }

    Timer m_AnimationDurationTimer;
    bool m_IsIngredientsAdded = false;
};

/// A container whose own content shows, and empties as it pours.
class VolumeTiltableIngredientObject : public TiltableIngredientObject {
public:
    static void Describe(Fields<VolumeTiltableIngredientObject>& fields);

protected:
    void WhenStarted() override;
    using TiltableIngredientObject::UpdateState;
    void UpdateState() override;

private:
    /// The start ratio times the share not yet poured, so that a resumed pour goes on from where it stood.
    void ShowVolume();

    Ref<Volume> m_Volume;
    float m_VolumeStartRatio = 1;
};

class MeltingFallingBaseAnimation;

/// Pours a piece that falls into the bowl and melts there as it is stirred. Once it falls, nothing stops it.
class MeltingTiltableIngredientObject : public TiltableIngredientObject {
public:
    static constexpr const char* LOOP_TAG = "MeltingTiltable";

    static void Describe(Fields<MeltingTiltableIngredientObject>& fields);

    void BeginPouring() override;

    Ref<MeltingFallingBaseAnimation> GetFallingAnimation() const { return m_FallingAnimation; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void AddIngredients() override;

    virtual bool CheckAllPartsAnimationDone(const std::string& animationName) const;
    virtual void OnAllPartsFell();
    virtual void AttachAnimationsToSpecialIngredient();

private:
    Ref<MeltingFallingBaseAnimation> m_FallingAnimation;
    std::string m_FallingAnimationName;
    std::string m_FellIdleAnimationName;
    bool m_IsGreyScale = false;
    std::shared_ptr<AudioClip> m_LoopSFXStart;
    std::shared_ptr<AudioClip> m_LoopSFXLoop;
    std::shared_ptr<AudioClip> m_LoopSFXEnd;
    Ref<SceneObject> m_AnchorToDisableOnPartsFell;
    bool m_CheckForAllPartsFell = false;
};

/// A jug of juice whose colour comes from a ramp, and whose juice goes down as it pours. Poured into a fruit-pop mould
/// it starts a new layer there.
class JuiceIngredientObject : public VolumeTiltableIngredientObject {
public:
    static void Describe(Fields<JuiceIngredientObject>& fields);

    void InitIngredient(const RecipeIngredient& recipeIngredient) override;

protected:
    void AddIngredientToContainer(bool isTransfer) override;

    bool m_IngredientAddingStarted = false;
    float m_ColorRampIndex = 0;
    Ref<Renderer> m_ColorRampedRenderer;
};

}
