#pragma once

#include "game/props/desserts/Dessert.h"
#include "game/props/sweets/IDippable.h"

namespace Kelto::Baking {

class FruitPopMold;

/// A frozen fruit pop, drawn from the mould it set in: the stick standing in it, a slice for each fruit, and the
/// juices in the order they were poured. It can be dipped as well.
class FruitPop : public Dessert, public IDippable {
public:
    /// The filling atlas of a fruit, {0} being its ingredient key.
    static constexpr const char* SPRITE_PATH = "SpriteAtlas/Ingredients/FruitPopFilling/{0}/{0}Data";

    static void Describe(Fields<FruitPop>& fields);

    const std::vector<Color>& GetDessertColors() const override;
    /// The stick's run through the pop, which holds up what is left of it once bitten.
    std::vector<Ref<Renderer>> GetHolders() const override;

    void Copy() override;
    virtual void Init(Ref<FruitPopMold> mold);
    virtual void SetStick(Ref<FruitPopMold> mold);
    virtual void SetFruitLayers(Ref<FruitPopMold> mold);
    virtual void SetLiquidLayers(Ref<FruitPopMold> mold);
    /// The base colour of the coat; white without one.
    virtual Color GetChocolateColor() const;

    void RevealDippingLayer(Color color) override;
    void HideDippingLayer() override;
    bool IsDipped() override;

protected:
    void WhenDestroyed() override;

private:
    std::vector<Ref<Sprites::KeltoSprite>> m_FruitLayers;
    std::vector<Ref<Sprites::KeltoSprite>> m_LiquidFrontLayers;
    std::vector<Ref<Sprites::KeltoSprite>> m_LiquidBackLayers;
    std::vector<Ref<Sprites::KeltoSprite>> m_LiquidOutlineLayers;
    std::vector<Ref<Sprites::KeltoSprite>> m_Sticks;
    Ref<Sprites::KeltoSprite> m_ChocolateDip;
    Ref<Renderer> m_StickHold;
    /// What `GetDessertColors` hands out: the juices, then the coat; without juices, its crumbs' colour, then the coat
    /// once it is dipped.
    mutable std::vector<Color> m_ColorsWithCoat;
};

}
