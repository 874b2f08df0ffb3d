/*
 * Places fruit pieces in the mould's slots and sends the tint to the layer now being filled.
 * m_FruitCount is the index of the next slot: placing a piece raises it, and removing one lowers
 * it, though not below zero. Slots are looked up through AnchorAt, which falls back to the
 * controller's own object when there are none.
 */
#include "game/props/sweets/FruitPopBowlContentController.h"

#include "game/items/bowls/BowlContent.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/props/sweets/FruitPopMold.h"
#include "game/recipe/RecipeAssetsLoader.h"

namespace Kelto::Baking {

REGISTER_TYPE(FruitPopBowlContentController, BowlContentController);

void FruitPopBowlContentController::Describe(Fields<FruitPopBowlContentController>& fields) {
    fields.Required("fruitAnchors", &FruitPopBowlContentController::m_FruitAnchors);
}

void FruitPopBowlContentController::WhenDestroyed() {
    BowlContentController::WhenDestroyed();
    m_FruitAnchors.clear();
}

Ref<SceneObject> FruitPopBowlContentController::AnchorAt(int index) const {
    if (m_FruitAnchors.empty()) return Ref<SceneObject>(&GetObject());
    // The negative check comes before the conversion to size_t, where -1 would become a huge
    // number and pick the last slot. With three slots, index 5 gives slot 2 and -1 gives slot 0.
    return m_FruitAnchors[std::clamp<size_t>(std::max(index, 0), 0, m_FruitAnchors.size() - 1)];
}

Vector3 FruitPopBowlContentController::GetBottomPosition() const {
    const Ref<FruitPopMold> mold = GetComponent<FruitPopMold>();
    // With a mould present its fruit list decides, and the own count serves only without one. Two
    // fruits filed point to index 2, the third slot.
    const int filled = mold ? static_cast<int>(mold->GetFruitLayers().size()) : m_FruitCount;
    return AnchorAt(filled)->GetPosition();
}

void FruitPopBowlContentController::UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) {
    if (m_BowlContents.empty()) return;
    // The mould layers its juices itself, so the current layer takes the whole ratio.
    CurrentBowlContent()->UpdateContentAverageTint(liquidRatio, solidRatio, averageTint);
}

Ref<SpecialIngredient> FruitPopBowlContentController::LoadSpecialIngredient(const std::string& ingredientType) {
    return RecipeAssetsLoader::LoadAssetItem<SpecialIngredient>(ingredientType, LAYER_PATH);
}

void FruitPopBowlContentController::PositionSpecialIngredient(Ref<SpecialIngredient> instance) {
    SceneObject& piece = instance->GetObject();
    piece.SetParent(AnchorAt(m_FruitCount), eKeep::LOCAL_POSE);
    piece.SetLocalPosition(Vector3(0));
    // Counted after placing, so that the first piece takes slot 0.
    ++m_FruitCount;
    m_LastFruit = instance;
}

void FruitPopBowlContentController::OnSpecialIngredientRemoved(Ref<SpecialIngredient> instance) {
    BowlContentController::OnSpecialIngredientRemoved(instance);
    m_FruitCount = std::max(0, m_FruitCount - 1);
}

}
