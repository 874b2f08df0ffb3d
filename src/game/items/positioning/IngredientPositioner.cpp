/*
 * Arranges ingredients in rows inside a box collider whose top is set by a mark. Two positioner
 * classes share the row code: ForceUpdatePosition clears the rows, lets GridCreation fit the area
 * and compute one row per ingredient, then lets PositioningItemsBySize sort the ingredients and
 * put each on the row of its index. Spacing depends on the ingredient count, so the update has to
 * run again after ingredients are added.
 */
#include "game/items/positioning/IngredientPositioner.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace Kelto::Baking {

REGISTER_TYPE(IngredientPositioner, RecipeItem);
REGISTER_TYPE(BowlPositioner, Component);

template <class Holder>
void DescribeRows(Fields<Holder>& fields) {
    fields.Optional("boxCollider", &IngredientRows::m_BoxCollider);
    fields.Optional("ingredientPositionerTop", &IngredientRows::m_IngredientPositionerTop);
    fields.Optional("ingredientOpenAnchor", &IngredientRows::m_IngredientOpenAnchor);
}

namespace {

// An ingredient without a collider counts as height 0, so it sorts behind those that have a
// height.
float Height(const Ref<SceneObject>& ingredient) {
    const Ref<Collider> collider = ingredient->GetComponent<Collider>();
    return collider ? collider->GetBounds().Size.y : 0;
}

}

void IngredientRows::GridCreation(SceneObject& positioner) {
    if (!m_BoxCollider || !m_IngredientPositionerTop) return;
    const Bounds bounds = m_BoxCollider->GetBounds();
    const float bottom = bounds.GetMin().y;
    const float top = m_IngredientPositionerTop->GetPosition().y;
    const float height = top - bottom;
    // The box is measured in the world; its size is its own.
    const Vector3 scale = m_BoxCollider->GetObject().GetWorldScale();
    const Vector3 size = m_BoxCollider->GetSize();
    // A height of 90 at scale 2 gives a size of 45; a scale of 0 skips the division.
    m_BoxCollider->SetSize({size.x, scale.y != 0 ? height / scale.y : height, size.z});
    const float middle = top - height / 2;
    if (m_IngredientOpenAnchor) {
        const Vector3 anchor = m_IngredientOpenAnchor->GetPosition();
        m_IngredientOpenAnchor->SetPosition({anchor.x, middle, anchor.z});
    }
    const Vector3 position = positioner.GetPosition();
    positioner.SetPosition({position.x, middle, position.z});

    const int count = static_cast<int>(m_Ingredients.size());
    const float half = height / 2;
    // A row's y is its lower line, relative to the middle: a height of 90 with three ingredients
    // gives 15, -15 and -45, at depths 0, -4 and -8. A single ingredient gets 0.
    for (int row = 0; row < count; ++row)
        m_Grid[row] = count == 1 ? Vector3(0, half - height / 2, 0)
                                 : Vector3(0, half - height / static_cast<float>(count) * static_cast<float>(row + 1),
                                           -4.0f * static_cast<float>(row));
}

void IngredientRows::PositioningItemsBySize(bool placesSingle) {
    // From here on an ingredient's index is its row. The sort is stable, so equal heights keep
    // their order.
    std::ranges::stable_sort(
        m_Ingredients, [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) { return Height(a) > Height(b); });
    if ((m_Ingredients.size() < 2 && !placesSingle) || !m_BoxCollider) return;
    const float width = m_BoxCollider->GetBounds().Size.x;
    const float edge = width / 2;
    bool isLeft = true;
    for (int index = 0; index < static_cast<int>(m_Ingredients.size()); ++index) {
        // Rows are missing when GridCreation found no box or no top mark; the ingredients then
        // stay where they are.
        const auto row = m_Grid.find(index);
        if (row == m_Grid.end()) continue;
        const Ref<SceneObject>& ingredient = m_Ingredients[index];
        const Ref<Collider> collider = ingredient->GetComponent<Collider>();
        const Ref<BoxCollider> box = ingredient->GetComponent<BoxCollider>();
        const Bounds bounds = collider ? collider->GetBounds() : Bounds{};
        const Vector3 center = box ? box->GetCenter() : Vector3(0);
        const float w = bounds.Size.x;
        // The x at which the ingredient's left side touches the area's middle line, allowing for a
        // box that is off its object's centre.
        const float offset = w / 2 - center.x;
        float x = 0;
        if (w >= width) {
            x = offset - edge;
        } else {
            // In an area 100 wide, a centred ingredient 30 wide gets -35 to -15 on the left or 15
            // to 35 on the right, wholly within its half. One 60 wide fits neither half and gets
            // -20 to 20.
            if (w < edge)
                x = isLeft ? Random::Range(offset - edge, -offset) : Random::Range(offset, edge - offset);
            else
                x = Random::Range(offset - edge, edge - offset);
            // The next one goes opposite to where this one landed, which for a wide one is known
            // only after the draw.
            isLeft = x > 0;
        }
        ingredient->SetLocalPosition({x, row->second.y + bounds.Size.y / 2 - center.y, row->second.z});
    }
}

void IngredientRows::Clear() {
    m_BoxCollider = nullptr;
    m_IngredientPositionerTop = nullptr;
    m_IngredientOpenAnchor = nullptr;
    m_Grid.clear();
    m_Ingredients.clear();
}

void IngredientPositioner::Describe(Fields<IngredientPositioner>& fields) { DescribeRows(fields); }

void IngredientPositioner::ForceUpdatePosition() {
    // GridCreation overwrites only the rows it needs: going from five ingredients to three would
    // leave rows 3 and 4 behind.
    m_Grid.clear();
    GridCreation();
    PositioningItemsBySize();
}

void IngredientPositioner::DestroyAllItems() {
    for (const Ref<SceneObject>& ingredient : m_Ingredients)
        if (ingredient) ingredient->Destroy();
    m_Ingredients.clear();
}

void IngredientPositioner::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    // This only lets go of the references; unlike DestroyAllItems, it does not destroy the
    // ingredients.
    Clear();
}

}

namespace Doughvale {

REGISTER_TYPE(IngredientPositioner, Component);

void IngredientPositioner::Describe(Fields<IngredientPositioner>& fields) { Kelto::Baking::DescribeRows(fields); }

void IngredientPositioner::ForceUpdatePosition() {
    m_Grid.clear();
    GridCreation(GetObject());
    PositioningItemsBySize(true);
}

}
