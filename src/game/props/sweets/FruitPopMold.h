#pragma once

#include "game/items/IFruitPopMold.h"
#include "game/items/bowls/Bowl.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// The mould that fruit pops set in. It remembers the juices in the order they were poured, each as a layer of its
/// own, and the fruit pieces in the order they went in, so that the frozen pop can be drawn from it.
class FruitPopMold : public Bowl, public IFruitPopMold {
public:
    static constexpr const char* STICK_ANCHOR_ID = "StickAnchor";

    static void Describe(Fields<FruitPopMold>&) {}

    const std::vector<std::string>& GetLiquids() const { return m_Liquids; }
    const std::vector<std::string>& GetFruitLayers() const { return m_FruitIngredients; }

    /// A juice is filed by the jug that pours it, once; anything else is filed here as it arrives.
    void AddIngredient(const std::string& ingredientType, float quantity, bool isTransfer = false) override;
    void UpdateAverageTint() override;
    void OnIngredientRemoved(const std::string& ingredientType) override;

    /// The sprites of the stick standing in the mould; empty while it has none.
    virtual std::vector<Ref<Sprites::KeltoSprite>> GetStick();
    /// The tint of each juice layer, bottom first.
    virtual std::vector<Color> GetLiquidColors() const;
    void OnAddIngredient(const std::string& ingredientType) override;
    /// Shows or hides the surface of one juice layer, so that a layer poured over it hides the one below.
    virtual void EnableMixtureTop(bool enable, int containerIndex);

protected:
    void WhenDestroyed() override;

private:
    std::vector<std::string> m_Liquids;
    std::vector<std::string> m_FruitIngredients;
};

}
