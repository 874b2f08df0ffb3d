#pragma once

#include "game/items/mixtures/MixtureLayer.h"
#include "game/props/desserts/Dessert.h"

namespace Kelto::Baking {

/// Tints a material the crispy way: a base colour with its lighter highlight and darker outline over a white colour,
/// else particles and cereal through their tint colour at half strength, else the plain colour.
void CrispyTintMaterial(Material& material, Color color, float lightenAmount, float darkenAmount, float whiteAlpha);

/// The pan that the cereal mix is pressed into: it takes the colour of the saucepan it came from.
class CrispySquaresPan : public Dessert {
public:
    static void Describe(Fields<CrispySquaresPan>&) {}

    void Copy() override;
    void UpdateDessertColor(Color color) override;
};

/// The squares cut from the pan: they take the pan's colour.
class CrispySquares : public Dessert {
public:
    static void Describe(Fields<CrispySquares>&) {}

    void Copy() override;
    void UpdateDessertColor(Color color) override;
};

/// A mixture layer that also tints the cereal's particle-style material. It reads its tint as any layer does.
class CrispySquaresMixtureLayer : public MixtureLayer {
public:
    static void Describe(Fields<CrispySquaresMixtureLayer>&) {}

    void SetTint(Color color) override;
};

}
