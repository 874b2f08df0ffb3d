#pragma once

#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/SaucerPanMixture.h"
#include "game/items/mixtures/Volume.h"

#include <optional>

namespace Kelto::Baking {

class Ingredient;

/// The cereal's row of the ingredient table, whatever the case of its key; null without one.
const Ingredient* FindCerealIngredient();
/// The cereal's tint, or white without a row.
Color GetCerealTint();

/// The saucepan in which the crispy base melts. Its tint is the melted base's: the cereal and other powders play no
/// part, and melting pieces count only as far as they are stirred in.
class SaucerPanCrispySquares : public Bowl {
public:
    static void Describe(Fields<SaucerPanCrispySquares>&) {}

    Color GetAverageTint() const override;
};

/// The saucepan's content: a melted liquid that turns into a cereal mix, with its own swirl, once cereal is in.
class SaucerPanMixtureCrispySquare : public SaucerPanMixture {
public:
    static constexpr const char* CEREAL_INGREDIENT_NAME = "CEREAL";
    static constexpr float MIX_VORTEX_DARKEN = 0.2f;

    static void Describe(Fields<SaucerPanMixtureCrispySquare>& fields);

    bool IsCerealAdded() const;
    void Reset() override;
    void UpdateContentAverageTint(float liquidRatio, float powderRatio, Color tint) override;
    void SetVortexOpacity(float opacity) override;
    void EnableLiquidVortex() override;
    void RotateBy(float angle) override;

protected:
    void WhenDestroyed() override;

private:
    /// The poured cereal's heap keeps the colour it was given in its own pan until it is stirred in.
    void TintCerealHeap();

    Ref<Volume> m_MixVolume;
    Ref<MixtureLayer> m_MixVortex;
    Ref<MixtureLayer> m_MixLayer;
    std::optional<Color> m_CerealHeapColor;
};

/// The cereal heap in the saucepan. It keeps its size while it is stirred, so that the mix never shrinks under the
/// spoon, and grows by scale alone.
class CrispySquaresSaucerPanPowderVolume : public Volume {
public:
    static void Describe(Fields<CrispySquaresSaucerPanPowderVolume>&) {}

    /// Between the empty and the full size, whatever is being poured.
    virtual void ScaleDown(float ratio);

protected:
    void UpdateRatio() override;
};

}
