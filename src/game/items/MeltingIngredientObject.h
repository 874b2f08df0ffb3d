#pragma once

#include "game/items/TappableIngredientObject.h"

namespace Kelto::Baking {

class MeltingFallingBaseAnimation;

/// Pieces that fall one per tap into the bowl, where they melt as it is stirred; the last tap adds the ingredient.
class MeltingIngredientObject : public TappableIngredientObject {
public:
    static void Describe(Fields<MeltingIngredientObject>& fields);

    void OnStepChange() override;

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void OnTap() override;
    void OnAllIngredientTapped() override;

    virtual bool CheckAllPartsAnimationDone(const std::string& animationName) const;
    virtual void OnAllPartsFell();
    virtual void AttachAnimationsToSpecialIngredient();
    /// Leaving the step with taps missing: what is left goes in at once and the object glides back.
    virtual void ExitOnPrevious();
    void AddToRecipeTotals();

    std::vector<Ref<MeltingFallingBaseAnimation>> m_FallingAnimations;
    std::string m_FallingAnimationName;
    std::string m_FellIdleAnimationName;
    bool m_IsGreyScale = false;
    std::vector<std::shared_ptr<AudioClip>> m_SequentialTappedSFX;
    bool m_UseExtraFalling = false;
    float m_ExtraFallingBaseDepth = 0;
    float m_ExtraFallingDepthIncrement = 0;
    float m_FallingAnimationExtraDistance = 0;
    float m_FallingAnimationExtraTime = 0;
    bool m_CheckForAllPartsFell = false;
};

/// Pieces that stay whole: each landed piece is swapped for its resting copy in the bowl, and the first tap adds the
/// ingredient.
class NonMeltingTappableIngredientObject : public MeltingIngredientObject {
public:
    static void Describe(Fields<NonMeltingTappableIngredientObject>& fields);

protected:
    void EachFrame() override;
    void OnTap() override;
    void OnAllIngredientTapped() override;
    bool CheckAllPartsAnimationDone(const std::string& animationName) const override;
    void OnAllPartsFell() override;
    void ExitOnPrevious() override;
    virtual void AttachAnimationToSpecialIngredient(Ref<MeltingFallingBaseAnimation> piece);

    std::vector<Ref<MeltingFallingBaseAnimation>> m_CurrentlyFallingAnimation;
    bool m_AddIngredientOnFirstTap = true;
};

}
