#pragma once

#include "game/recipe/RecipeItem.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::Baking {

/// Lays ingredients out on a shelf: one row each from the top down, the tallest on top, narrow ones alternating
/// from side to side.
struct IngredientRows {
    Ref<BoxCollider> m_BoxCollider;
    Ref<SceneObject> m_IngredientPositionerTop;
    Ref<SceneObject> m_IngredientOpenAnchor;
    OrderedMap<int, Vector3> m_Grid;
    std::vector<Ref<SceneObject>> m_Ingredients;

    /// Stretches the area up to its top mark, centres the positioner on it, and makes the rows.
    void GridCreation(SceneObject& positioner);
    /// A single ingredient is placed only when `placesSingle`.
    void PositioningItemsBySize(bool placesSingle);
    void Clear();
};

/// The recipe's own positioner of ingredients.
class IngredientPositioner : public RecipeItem, public IngredientRows {
public:
    static void Describe(Fields<IngredientPositioner>& fields);

    virtual void AddIngredient(Ref<SceneObject> ingredient) { m_Ingredients.push_back(ingredient); }
    virtual void ForceUpdatePosition();
    virtual void DestroyAllItems();
    const OrderedMap<int, Vector3>& GetGrid() const { return m_Grid; }

protected:
    void WhenDestroyed() override;
    virtual void GridCreation() { IngredientRows::GridCreation(GetObject()); }
    virtual void PositioningItemsBySize() { IngredientRows::PositioningItemsBySize(false); }
};

/// Marks where a bowl stands in a scene.
class BowlPositioner : public Component {
public:
    static void Describe(Fields<BowlPositioner>&) {}
};

}

namespace Doughvale {

/// The scene's plain positioner of ingredients, which also places a single one, on the middle line.
class IngredientPositioner : public Component, public Kelto::Baking::IngredientRows {
public:
    static void Describe(Fields<IngredientPositioner>& fields);

    void AddIngredient(Ref<SceneObject> ingredient) { m_Ingredients.push_back(ingredient); }
    void ForceUpdatePosition();
    const OrderedMap<int, Vector3>& GetGrid() const { return m_Grid; }

protected:
    void WhenDestroyed() override { Clear(); }
};

}
