#pragma once

#include "game/items/mixtures/MixtureLayer.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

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
    /// Pieces that the template itself lays in the bowl; they are adopted as if handed over.
    std::vector<Ref<SceneObject>> m_Pieces;
};

class MeltingFallingBaseAnimation;

/// Pieces that melt into the mixture once the stirring passes a fifth of the way.
class MeltingSpecialIngredient : public SpecialIngredient {
public:
    static constexpr float MELT_RATIO = 0.2f;

    static void Describe(Fields<MeltingSpecialIngredient>& fields);

    bool HasMelt() const { return m_HasMelt; }
    void SetHasMelt(bool hasMelt) { m_HasMelt = hasMelt; }
    bool IsWaitingToMelt() const override { return !m_HasMelt; }
    const std::vector<Ref<MeltingFallingBaseAnimation>>& GetMeltingAnimations() const { return m_MeltingAnimations; }

    void Reset() override;
    void OnMixed(float ratio) override;
    /// Also makes the part a child of this instance.
    virtual void AddMeltingAnimation(Ref<MeltingFallingBaseAnimation> meltingAnimation);
    virtual void RemoveMeltingAnimation(Ref<MeltingFallingBaseAnimation> meltingAnimation);
    virtual void PlayMeltingAnimation();
    virtual void PlayIdleAnimation();

protected:
    /// Above the melt ratio, not yet melted, shown, and not stirred all the way.
    bool IsReadyToMelt() const;

    std::string m_MeltingAnimation;
    std::string m_IdleAnimation;
    bool m_HasMelt = false;
    std::vector<Ref<MeltingFallingBaseAnimation>> m_MeltingAnimations;
};

/// Butter that stays whole while stirred, and is gone once the stirring ends.
class DoughvaleButterSpecialIngredient : public MeltingSpecialIngredient {
public:
    static void Describe(Fields<DoughvaleButterSpecialIngredient>&) {}

    void Reset() override;
    void OnMixed(float ratio) override { m_MixedRatio = std::max(m_MixedRatio, ratio); }
    void OnMixingEnded() override;
    /// The first renderer of each piece.
    virtual void EnableLayer(bool enabledState);
};

/// Pieces that fade out as they are stirred in.
class DoughvaleFadeSpecialIngredient : public DoughvaleButterSpecialIngredient {
public:
    static void Describe(Fields<DoughvaleFadeSpecialIngredient>&) {}

    void OnMixed(float ratio) override;

private:
    std::vector<Ref<Sprites::KeltoSprite>> m_Sprites;
    bool m_HasSprites = false;
};

}
