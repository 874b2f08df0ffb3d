/*
 * Ties the anchors, objects and flags of the recipe steps' stages to named fields, and works out
 * the few values that can't be read from them directly. Most setups here only describe their
 * fields for other code to use. The rest find a middle point among anchors, fade a heat picture,
 * scale the sticker canvas, scatter sticker positions or tilt a placed item. Fields are optional
 * throughout, so the methods check an object reference before they use it.
 */
#include "game/props/scenes/SceneSetup.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"

namespace Kelto::Baking {

namespace {

// Empty slots count neither in the sum nor in the divisor: anchors at x 0 and 4 plus one empty
// slot give 2. With no anchor at all the answer is the origin, which a caller can't tell from a
// real mean there.
Vector3 MeanOf(const std::vector<Ref<SceneObject>>& anchors) {
    Vector3 sum{0};
    int count = 0;
    for (const Ref<SceneObject>& anchor : anchors)
        if (anchor) {
            sum += anchor->GetPosition();
            ++count;
        }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

}

// An entry names a type and the base it extends, and the bases defined here stand ahead of the
// types built on them.
REGISTER_TYPE(SceneSetup, Component);
REGISTER_TYPE(AddIngredientsSceneSetup, SceneSetup);
REGISTER_TYPE(DoughvaleAddIngredientSceneSetup, AddIngredientsSceneSetup);
REGISTER_TYPE(AddToAnchorsSceneSetup, SceneSetup);
REGISTER_TYPE(AddDessertLayerSceneSetup, SceneSetup);
REGISTER_TYPE(BowlSceneSetup, SceneSetup);
REGISTER_TYPE(AddFoodColoringSceneSetup, BowlSceneSetup);
REGISTER_TYPE(AddGlassSceneSetup, BowlSceneSetup);
REGISTER_TYPE(AssembleSceneSetup, SceneSetup);
REGISTER_TYPE(BakingConventionnalSceneSetup, SceneSetup);
REGISTER_TYPE(BlendSceneSetup, BowlSceneSetup);
REGISTER_TYPE(FoodProcessingSceneSetup, BlendSceneSetup);
REGISTER_TYPE(BowlTransferSceneSetup, SceneSetup);
REGISTER_TYPE(ChooseIngredientSceneSetup, SceneSetup);
REGISTER_TYPE(DecoratingSceneSetup, SceneSetup);
REGISTER_TYPE(DoughvaleDecoratingSceneSetup, DecoratingSceneSetup);
REGISTER_TYPE(FinalAnchor, Component);
REGISTER_TYPE(StrawAnchor, RecipeItemAnchor);

void SceneSetup::Describe(Fields<SceneSetup>& fields) { fields.Optional("background", &SceneSetup::m_Background); }

// A setup without a background ignores the call.
void SceneSetup::EnableBackground(bool enabled) {
    if (m_Background) m_Background->SetActive(enabled);
}

void AddIngredientsSceneSetup::Describe(Fields<AddIngredientsSceneSetup>& fields) {
    fields.Optional("bowlAnchor", &AddIngredientsSceneSetup::m_BowlAnchor);
    fields.Optional("slideBowlInOut", &AddIngredientsSceneSetup::m_SlideBowlInOut);
    fields.Optional("ingredientAnchors", &AddIngredientsSceneSetup::m_IngredientAnchors);
    fields.Optional("counterBackEdge", &AddIngredientsSceneSetup::m_CounterBackEdge);
}

Vector3 AddIngredientsSceneSetup::MeanOfIngredientAnchors() const { return MeanOf(m_IngredientAnchors); }

void DoughvaleAddIngredientSceneSetup::Describe(Fields<DoughvaleAddIngredientSceneSetup>& fields) {
    fields.Optional("heatRenderer", &DoughvaleAddIngredientSceneSetup::m_HeatRenderer);
    fields.Optional("heatRendererActive", &DoughvaleAddIngredientSceneSetup::m_HeatRendererActive);
}

// Makes the heat picture transparent but keeps its colour, so that a later fade in starts from
// nothing. Called after UpdateHeatState, it would wipe out what is already showing.
void DoughvaleAddIngredientSceneSetup::InitializeHeat() {
    if (!m_HeatRenderer || !m_HeatRenderer->GetSharedMaterial()) return;
    const auto& material = m_HeatRenderer->GetSharedMaterial();
    // This is the shared material, so whatever else is drawn with it changes its alpha too.
    material->SetColor(material->GetColor().WithAlpha(0));
}

// Fades toward the state that m_HeatRendererActive holds at the time of the call; changing the
// flag alone shows nothing until this is called again.
void DoughvaleAddIngredientSceneSetup::UpdateHeatState() {
    if (!m_HeatRenderer || !m_HeatRenderer->GetSharedMaterial()) return;
    Tween::Fade(m_HeatRenderer->GetSharedMaterial(), m_HeatRendererActive ? 1.0f : 0.0f, 1);
}

void AddToAnchorsSceneSetup::Describe(Fields<AddToAnchorsSceneSetup>& fields) {
    fields.Optional("anchorContainerAnchor", &AddToAnchorsSceneSetup::m_AnchorContainerAnchor);
}

void AddDessertLayerSceneSetup::Describe(Fields<AddDessertLayerSceneSetup>& fields) {
    fields.Optional("dessertAnchor", &AddDessertLayerSceneSetup::m_DessertAnchor);
    fields.Optional("ingredientAnchors", &AddDessertLayerSceneSetup::m_IngredientAnchors);
}

// The position is taken once, at the start, so anchors moved later don't shift it. If the first
// slot is empty, the mean of the others stands in: anchors at x 2 and 6 give 4.
void AddDessertLayerSceneSetup::WhenStarted() {
    // The hand starts where the first layer stands, which is there whether one layer is offered or four.
    m_MiddlePosition = !m_IngredientAnchors.empty() && m_IngredientAnchors.front()
                           ? m_IngredientAnchors.front()->GetPosition()
                           : MeanOf(m_IngredientAnchors);
}

void BowlSceneSetup::Describe(Fields<BowlSceneSetup>& fields) {
    fields.Optional("bowlAnchor", &BowlSceneSetup::m_BowlAnchor);
}

void AssembleSceneSetup::Describe(Fields<AssembleSceneSetup>& fields) {
    fields.Optional("dessertAnchor", &AssembleSceneSetup::m_DessertAnchor);
}

void BakingConventionnalSceneSetup::Describe(Fields<BakingConventionnalSceneSetup>& fields) {
    fields.Optional("toolAnchor", &BakingConventionnalSceneSetup::m_ToolAnchor);
}

void BlendSceneSetup::Describe(Fields<BlendSceneSetup>& fields) {
    fields.Optional("moveBlenderBaseFromLeftSide", &BlendSceneSetup::m_MoveBlenderBaseFromLeftSide);
}

void FoodProcessingSceneSetup::Describe(Fields<FoodProcessingSceneSetup>& fields) {
    fields.Optional("hideBowlOnExit", &FoodProcessingSceneSetup::m_HideBowlOnExit);
}

void BowlTransferSceneSetup::Describe(Fields<BowlTransferSceneSetup>& fields) {
    fields.Optional("bowlFromAnchor", &BowlTransferSceneSetup::m_BowlFromAnchor);
    fields.Optional("bowlToAnchor", &BowlTransferSceneSetup::m_BowlToAnchor);
}

void ChooseIngredientSceneSetup::Describe(Fields<ChooseIngredientSceneSetup>& fields) {
    fields.Optional("ingredientAnchors", &ChooseIngredientSceneSetup::m_IngredientAnchors);
    fields.Optional("bowlAnchor", &ChooseIngredientSceneSetup::m_BowlAnchor);
}

void DecoratingSceneSetup::Describe(Fields<DecoratingSceneSetup>& fields) {
    fields.Optional("buttonAnchor", &DecoratingSceneSetup::m_ButtonAnchor);
    fields.Optional("dessertAnchor", &DecoratingSceneSetup::m_DessertAnchor);
    fields.Optional("defaultStickerPosition", &DecoratingSceneSetup::m_DefaultStickerPosition);
    fields.Optional("onStageManager", &DecoratingSceneSetup::m_OnStageManager);
    fields.Optional("overrideAnchorScale", &DecoratingSceneSetup::m_OverrideAnchorScale);
    fields.Optional("adjustStickerManagerDepth", &DecoratingSceneSetup::m_AdjustStickerManagerDepth);
    fields.Optional("stickerManagerDepth", &DecoratingSceneSetup::m_StickerManagerDepth);
}

// Needs both the dessert anchor and the stage manager: without the anchor, even an override scale
// is not applied.
void DecoratingSceneSetup::InitScale() {
    if (!m_DessertAnchor || !m_OnStageManager) return;
    const Vector3 difference = m_OverrideAnchorScale - Vector3(1);
    // An override of one on all axes counts as not set, and the anchor's own scale is used
    // instead. The limit is on the squared distance, so 1.000001 on one axis still counts as one,
    // while 1.001 is a real override.
    const bool isDefault = glm::dot(difference, difference) < 1e-10f;
    m_OnStageManager->SetStickerCanvasScale(isDefault ? m_DessertAnchor->GetLocalScale() : m_OverrideAnchorScale);
    if (m_AdjustStickerManagerDepth) {
        SceneObject& stage = m_OnStageManager->GetObject();
        const Vector3 position = stage.GetPosition();
        // Only the depth is replaced; the stage keeps its place across the screen.
        stage.SetPosition({position.x, position.y, m_StickerManagerDepth});
    }
}

void DoughvaleDecoratingSceneSetup::Describe(Fields<DoughvaleDecoratingSceneSetup>& fields) {
    fields.Optional("stickerPlacementRadius", &DoughvaleDecoratingSceneSetup::m_StickerPlacementRadius);
    fields.Optional("piecesHaveTops", &DoughvaleDecoratingSceneSetup::m_PiecesHaveTops);
    fields.Optional("treatsTopShare", &DoughvaleDecoratingSceneSetup::m_TreatsTopShare);
}

// The centre is remembered here because GetAnchor moves the marker itself; measured from the
// marker, the random offsets would add up and let it wander off.
void DoughvaleDecoratingSceneSetup::WhenCreated() {
    if (m_DefaultStickerPosition) m_DefaultPosition = m_DefaultStickerPosition->GetPosition();
}

// Hands out the same marker at every call, moved to a new random spot around the remembered
// centre. A caller must read the position before the next call, which moves the marker again.
Ref<SceneObject> DoughvaleDecoratingSceneSetup::GetAnchor() {
    if (!m_DefaultStickerPosition) return nullptr;
    // With a radius of 50, a random point of (0.5, -0.2) becomes an offset of (25, -10), so a
    // centre at (100, 200) gives (125, 190).
    const Vector2 offset = Random::InsideUnitCircle() * m_StickerPlacementRadius;
    // Depth comes from the marker as it stands now, not from the remembered centre, so a depth
    // changed after creation is kept.
    const float depth = m_DefaultStickerPosition->GetPosition().z;
    m_DefaultStickerPosition->SetPosition({m_DefaultPosition.x + offset.x, m_DefaultPosition.y + offset.y, depth});
    return m_DefaultStickerPosition;
}

void FinalAnchor::Describe(Fields<FinalAnchor>& fields) { fields.Optional("anchorBusy", &FinalAnchor::m_IsAnchorBusy); }

// Looked up once; a collider added to the object later is not noticed.
void FinalAnchor::WhenCreated() { m_Collider = GetComponent<Collider>(); }

// The angles are set after the base class has placed the item, so the anchor's tilt has the last
// word. They are copied from local to local, so the parents' own rotations still come on top.
void StrawAnchor::PlaceItem(Ref<SceneObject> item) {
    RecipeItemAnchor::PlaceItem(item);
    if (item) item->SetLocalEulerAngles(GetObject().GetLocalEulerAngles());
}

}
