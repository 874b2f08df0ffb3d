#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

namespace Kelto::Baking {

class SpecialIngredient;

/// What one sub-container of a bowl shows. This base shows nothing; mixing bowls and pouring containers draw.
class BowlContent : public SubjectObserver {
public:
    static void Describe(Fields<BowlContent>& fields);

    Ref<SceneObject> GetTransferAnchor() const { return m_TransferAnchor; }
    /// Pouring contents apply it to the ratios that they are given.
    float GetRatioMultiplier() const { return m_RatioMultiplier; }

    virtual void OnSpecialIngredientRemoved(Ref<SpecialIngredient> /*specialIngredient*/) {}
    virtual void OnSpecialIngredientAdded(Ref<SpecialIngredient> /*specialIngredient*/) {}
    virtual void Reset() {}
    virtual void EnableTransfer(bool /*enabled*/) {}
    virtual void OnMixingAction(float /*mixingRatio*/) {}
    /// Ratios may lie outside 0..1 for a sub-container that is not yet, or no longer, being filled.
    virtual void UpdateContentAverageTint(float /*liquidRatio*/, float /*solidRatio*/, Color /*averageTint*/) {}
    /// Where the next ingredient lands, in the world.
    virtual Vector3 GetBottomPosition() const { return Vector3(0); }
    virtual float GetBowlMinWidth() const { return 0; }
    /// Told while stirring whether pieces that should melt are still whole.
    virtual void SetContainsMeltingIngredientUnmelt(bool /*containsUnmelt*/) {}
    /// How far what has melted in it fills the content, 0..1; a bowl poured into from a pan starts with it.
    virtual float GetMeltedRatio() const { return 0; }
    virtual void SetMeltedRatio(float /*ratio*/) {}

protected:
    void WhenDestroyed() override;

    Ref<SceneObject> m_TransferAnchor;
    float m_RatioMultiplier = 1;
};

}
