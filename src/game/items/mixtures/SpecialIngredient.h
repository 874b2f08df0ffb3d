#pragma once

#include "game/items/mixtures/MixtureLayer.h"

namespace Kelto::Baking {

struct SpecialIngredientInfo {
    /// The piece's size when it was handed over, to which a reset brings it back.
    Vector3 InitialLocalScale{1};
};

/// The pieces that a solid ingredient leaves in a bowl. They shrink away as the bowl is stirred.
class SpecialIngredient : public MixtureLayer {
public:
    static void Describe(Fields<SpecialIngredient>& fields);

    /// The furthest the stirring has gone, 0..1.
    virtual float GetMixedRatio() const { return m_MixedRatio; }
    virtual void SetMixedRatio(float ratio) { m_MixedRatio = ratio; }
    bool IsLiquidAdded() const { return m_IsLiquidAdded; }
    /// A bowl poured into another takes these pieces along.
    bool CanTransferBowls() const { return m_TransferBowls; }
    /// Pieces that melt as they are stirred say here that they are still whole.
    virtual bool IsWaitingToMelt() const { return false; }

    /// Back to the unstirred look.
    virtual void Reset();
    virtual void OnDropped() {}
    virtual void OnLiquidAdded() { m_IsLiquidAdded = true; }
    virtual void OnMixed(float ratio);
    virtual void OnMixingEnded() {}
    virtual void OnRemove() {}
    /// Adopts a piece, remembering its size. A piece already held keeps its first size.
    virtual void AddIngredientVisual(Ref<SceneObject> visual);

    const std::vector<std::pair<Ref<SceneObject>, SpecialIngredientInfo>>& GetVisuals() const {
        return m_SpecialIngredientVisual;
    }

protected:
    void WhenCreated() override;
    void AddVisual(Ref<SceneObject> visual, Vector3 initialScale);

    float m_MixedRatio = 0;
    bool m_IsLiquidAdded = false;
    std::vector<std::pair<Ref<SceneObject>, SpecialIngredientInfo>> m_SpecialIngredientVisual;
    bool m_TransferBowls = false;
};

}
