#pragma once

#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/DynamicLiquidMixture.h"

namespace Engine {
class ParticleSystem;
}

namespace Kelto::Baking {

/// The small saucepan that holds the cereal: the child colours it there before it is poured into the big saucepan.
/// Its fill is its cereal.
class SideSaucerPanCrispySquares : public Bowl {
public:
    static void Describe(Fields<SideSaucerPanCrispySquares>&) {}

    void Copy() override;
    void UpdateAverageTint() override;
    void AddFoodColoring(const std::string& ingredientName, float quantity) override;

protected:
    /// It only registers with its subjects: its cereal keeps the look of its template until something is added.
    void WhenStarted() override;
};

/// The cereal in the side saucepan as it is poured: a heap whose top takes the colouring, and falling cereal whose
/// life shortens as the pan empties.
class SideSaucerPanCrispySquaresMixture : public DynamicLiquidMixture {
public:
    static constexpr float TOP_TINT_ALPHA = 0.75f;
    static constexpr float PARTICLE_TINT_ALPHA = 0.65f;
    static constexpr float PREPARATION_SHARE_OF_POURING_IN = 0.25f;

    static void Describe(Fields<SideSaucerPanCrispySquaresMixture>& fields);

    void SetMixtureRatio(float ratio, bool isFromOutside = true) override;
    void UpdateContentAverageTint(float liquidRatio, float powderRatio, Color tint) override;
    /// Tints the heap's top with a colouring just added; the powder ratio plays no part.
    virtual void UpdateAddColorTint(float liquidRatio, float powderRatio, Color tint);
    /// White stands for no colour at all: the cereal then keeps its own.
    virtual void UpdateParticleColors(Color color);
    void BeginPouring() override;

    float GetParticleLifeTime() const { return m_ParticleLifeTime; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void SetTopColor(const char* property, Color color);

    Ref<ParticleSystem> m_TransferParticleSystem;
    float m_ParticleLifeTimeFactor = 1.5f;
    float m_ParticleLifeTime = 0;
};

}
