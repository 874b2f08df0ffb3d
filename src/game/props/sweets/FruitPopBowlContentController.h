#pragma once

#include "game/items/bowls/BowlContentController.h"

namespace Kelto::Baking {

/// The fruit-pop mould's content: each fruit piece sits in a slot of its own, in filling order, and each juice fills
/// the layer that the mould has moved on to.
class FruitPopBowlContentController : public BowlContentController {
public:
    static constexpr const char* LAYER_PATH = "SpecialIngredient/IngredientLayer/FruitPop";

    static void Describe(Fields<FruitPopBowlContentController>& fields);

    int GetFruitCount() const { return m_FruitCount; }
    const std::vector<Ref<SceneObject>>& GetFruitAnchors() const { return m_FruitAnchors; }
    /// The fruit piece placed last, none once it is gone.
    Ref<SpecialIngredient> GetLastFruit() const { return m_LastFruit; }

    /// The slot that the next fruit will take.
    Vector3 GetBottomPosition() const override;
    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    void PositionSpecialIngredient(Ref<SpecialIngredient> instance) override;
    Ref<SpecialIngredient> LoadSpecialIngredient(const std::string& ingredientType) override;
    void OnSpecialIngredientRemoved(Ref<SpecialIngredient> instance) override;

protected:
    void WhenDestroyed() override;

private:
    /// A full mould keeps its last slot for whatever still arrives.
    Ref<SceneObject> AnchorAt(int index) const;

    std::vector<Ref<SceneObject>> m_FruitAnchors;
    int m_FruitCount = 0;
    Ref<SpecialIngredient> m_LastFruit;
};

}
