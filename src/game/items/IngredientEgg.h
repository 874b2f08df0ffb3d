#pragma once

#include "game/items/IngredientObject.h"

namespace Engine {
class AudioClip;
class ClipPlayer;
}

namespace Kelto::Baking {

class StepItemPositionner;

/// An egg that the child drags to the bowl: it slides to the rim, cracks, and waits over the bowl for a tap that lets
/// its content fall in. The content then stays in the bowl.
class IngredientEgg : public IngredientObject {
public:
    enum class eEggState { CRACKED };

    static void Describe(Fields<IngredientEgg>& fields);

    bool IsTapEnabled() const { return m_TapEnabled; }
    bool IsCracking() const { return m_IsCracking; }
    void ShowWhatItWaitsFor() override;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnTouchMoved() override;
    void OnTouchEnd() override;
    using IngredientObject::UpdateState;
    void UpdateState() override {}
    void OnMovedToContainerAnchor(Ref<SceneObject> object) override;
    void OnAddIngredientsAnimationEnded() override;
    void OnValidTouchBegan() override;

    /// Over the bowl: the egg goes to knock on its rim.
    void GoToBowlEdge();
    virtual void MoveEggToBowlEdge();
    virtual void OnReadyToCrack() { CrackEgg(); }
    virtual void CrackEgg();
    virtual Routine OnCrackingAnimationEnded(float time);
    virtual void AttachEggContentToSpecialIngredient();
    /// The step's items have slid away: the content lying in the bowl ends its slide at once.
    virtual void EggHidden();
    /// The closest point of the bowl's rim zone (or of its whole zone) to where the egg is.
    Vector3 GetBowlEdgeTarget(Vector3 from) const;

    Ref<SceneObject> m_EggContent;
    Ref<ClipPlayer> m_EggShellCrackingAnimation;
    std::string m_CrackingAnimationName;
    Ref<HintAnimation> m_Hint;
    std::shared_ptr<AudioClip> m_CrackingSFX;
    bool m_TapEnabled = false;
    bool m_IsCracking = false;

private:
    Ref<StepItemPositionner> m_Positionner;
    RoutineHandle m_Cracking;
};

/// The game's egg: the content's landing ends its sequence, without waiting for the cup to turn back.
class DoughvaleIngredientEgg : public IngredientEgg {
public:
    /// The emptied shell fades away over the bowl as it tips back up, rather than flying home whole.
    bool ComesBackWhenUsed() const override { return false; }
    static void Describe(Fields<DoughvaleIngredientEgg>&) {}

protected:
    void AddIngredients() override;
    void MoveEggToBowlEdge() override;
    void OnAnimationSequenceFinished() override;
};

ENUM_NAMES(IngredientEgg::eEggState, CRACKED)

}
