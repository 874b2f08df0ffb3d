/*
 * Keeps what a bowl holds, tells its content controller about every addition, and works out the
 * tint to draw. Ingredients and food coloring live in two separate tables, so coloring changes the
 * tint without counting towards the liquid or powder ratios. Adding goes through the table first,
 * then the controller, then UpdateAverageTint, which reads both. Copying from another bowl empties
 * this one and replays the other's contents through the same methods. The smoothie bowl and the
 * powder mold change how the tint is worked out or passed on, and the glass also keeps its icing
 * centered.
 */
#include "game/items/bowls/Bowl.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(GenericBowl, RecipeItem);
REGISTER_TYPE(Bowl, GenericBowl);
REGISTER_TYPE(SmoothieBowl, Bowl);
REGISTER_TYPE(PowderMold, Bowl);
REGISTER_TYPE(GlassBowl, SmoothieBowl);

namespace {

// Gives null when the recipe manager finds no such ingredient, so callers test the result before
// using it.
const Ingredient* FindBowlIngredient(const std::string& key) { return RecipeManager::Instance()->FindIngredient(key); }

}

// Either controller may be missing from the object, which is why most later uses test for it.
void GenericBowl::WhenCreated() {
    m_BowlContentController = GetComponent<BowlContentController>();
    m_BowlTransferController = GetComponent<BowlTransferController>();
}

void GenericBowl::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    m_BowlContentController = nullptr;
    m_BowlTransferController = nullptr;
}

void Bowl::Describe(Fields<Bowl>& fields) {
    fields.Optional("addIngredientAnchor", &Bowl::m_AddIngredientAnchor);
    fields.Optional("lid", &Bowl::m_Lid);
    fields.Optional("draggingZone", &Bowl::m_DraggingZone);
    fields.Optional("topEdgeDraggingZone", &Bowl::m_TopEdgeDraggingZone);
    fields.Optional("showSpecialIngredientsAfterCopyOrTransfer", &Bowl::m_ShowSpecialIngredientsAfterCopyOrTransfer);
    fields.Optional("updateTintOnStart", &Bowl::m_UpdateTintOnStart);
}

void Bowl::WhenStarted() {
    RecipeItem::WhenStarted();
    // Draws the right tint for a bowl that starts before anything is added to it.
    if (m_UpdateTintOnStart) UpdateAverageTint();
}

void Bowl::WhenDestroyed() {
    GenericBowl::WhenDestroyed();
    m_CurrentIngredientsInBowl.clear();
    m_FoodColoring.clear();
}

// This and the three sub-container methods below need a content controller; they use it without a
// test.
Ref<SceneObject> Bowl::GetTransferAnchor() const { return m_BowlContentController->GetTransferAnchor(); }
int Bowl::GetSubContainerCount() const { return m_BowlContentController->GetSubContainerCount(); }
int Bowl::GetSubContainerIndex() const { return m_BowlContentController->GetSubContainerIndex(); }
void Bowl::SetSubContainerIndex(int index) { m_BowlContentController->SetSubContainerIndex(index); }

void Bowl::SetIsTransfering(bool isTransfering) {
    m_IsTransfering = isTransfering;
    if (m_BowlContentController) m_BowlContentController->OnTransfer(isTransfering);
}

void Bowl::OnStepChange() {
    // The transfer controller is made ready to leave before the flag is cleared, as IsReadyToExit
    // asks for both.
    if (m_BowlTransferController) m_BowlTransferController->GetReadyToExit();
    SetIsTransfering(false);
}

bool Bowl::IsReadyToExit() {
    if (m_IsTransfering) return false;
    return !m_BowlTransferController || m_BowlTransferController->IsReadyToExit();
}

// Does nothing if no source is named, if the recipe has no bowl under that ID, or if the item
// found is not a Bowl.
void Bowl::Copy() {
    if (m_CopyFromID.empty()) return;
    const RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
    const auto found = bowls.find(m_CopyFromID);
    if (found == bowls.end()) return;
    if (const Ref<Bowl> bowl = found->second.As<Bowl>()) CopyContentFrom(*bowl);
}

void Bowl::Reset() {
    RecipeItem::Reset();
    if (m_BowlContentController) m_BowlContentController->Reset();
}

bool Bowl::ContainsIngredient(const std::string& ingredientType) const {
    const auto found = m_CurrentIngredientsInBowl.find(ingredientType);
    // An entry alone is not enough: its quantity must be above 0.
    return found != m_CurrentIngredientsInBowl.end() && found->second > 0;
}

eIngredientUnit Bowl::GetRecipeUnit(const std::string& ingredientType) {
    const auto& totals = RecipeManager::Instance()->GetCurrentRecipeIngredients();
    const auto found = totals.find(ingredientType);
    if (found != totals.end()) return found->second.GetQuantityUnit();
    // The fallback lets the ingredient still be added, with its quantity read as millilitres.
    Log::Error("The recipe has no quantity of {}: it is counted in millilitres", ingredientType);
    return eIngredientUnit::ML;
}

void Bowl::AddIngredient(const std::string& ingredientType, float quantity, bool isTransfer) {
    const Ingredient* ingredient = FindBowlIngredient(ingredientType);
    if (!ingredient) return;
    // A transfer moves millilitres, whatever the recipe counts them in.
    AddIngredientToBowl(ingredientType, quantity, isTransfer ? eIngredientUnit::ML : GetRecipeUnit(ingredientType),
                        m_CurrentIngredientsInBowl, isTransfer);
    if (m_BowlContentController) m_BowlContentController->OnIngredientAdded(*ingredient, quantity, isTransfer);
    // Comes last because the tint is computed from the table and from the controller's pieces, and
    // both have just changed.
    UpdateAverageTint();
}

// Works as AddIngredient does, but on the coloring table, which GetRatio never reads.
void Bowl::AddFoodColoring(const std::string& foodColoringType, float quantity) {
    const Ingredient* ingredient = FindBowlIngredient(foodColoringType);
    if (!ingredient) return;
    AddIngredientToBowl(foodColoringType, quantity, GetRecipeUnit(foodColoringType), m_FoodColoring, false);
    if (m_BowlContentController) m_BowlContentController->OnIngredientAdded(*ingredient, quantity, false);
    UpdateAverageTint();
}

// Adds to an entry, or takes from it when the quantity is negative. The key is read again after
// the entry is erased, so the caller must not pass a reference to the key stored in this same
// table.
void Bowl::AddIngredientToBowl(const std::string& ingredientType, float quantity, eIngredientUnit unit,
                               IngredientQuantities& ingredients, bool isTransfer) {
    const float amount = isTransfer ? quantity : BakingUtils::ConvertToMillimiters(ingredientType, quantity, unit);
    float& entry = ingredients[ingredientType];
    entry += amount;
    // Float subtraction can leave a crumb, so a removal that ends below 0.001 counts as complete:
    // 100 minus 99.9995 erases the entry. A tiny amount that was added, not removed, is kept.
    if (entry <= 0 || (quantity < 0 && entry < 0.001f)) {
        ingredients.erase(ingredientType);
        OnIngredientRemoved(ingredientType);
    }
}

void Bowl::ClearFoodColoring() {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    // Takes the drops back out of the recipe's totals by adding them as negative amounts. The
    // table is cleared only afterwards, as the loop reads it.
    for (const auto& [key, drops] : m_FoodColoring)
        manager->AddIngredientToRecipe(key, -drops, eIngredientUnit::DROP);
    m_FoodColoring.clear();
    UpdateAverageTint();
}

// The source has to be another bowl, because this one's tables are emptied before the source's are
// read.
void Bowl::CopyContentFrom(const Bowl& bowl) {
    // Both tables are emptied, so that copying twice never adds the drops twice.
    if (m_BowlContentController) m_BowlContentController->ClearSpecialIngredients();
    m_CurrentIngredientsInBowl.clear();
    // Moves the coloring out, so the table is already empty while the controller is told to take
    // back each amount.
    const IngredientQuantities ownColoring = std::exchange(m_FoodColoring, {});
    for (const auto& [key, drops] : ownColoring)
        if (const Ingredient* ingredient = FindBowlIngredient(key); ingredient && m_BowlContentController)
            m_BowlContentController->OnIngredientAdded(*ingredient, -drops, false);
    UpdateAverageTint();

    for (const auto& [key, drops] : bowl.m_FoodColoring)
        AddFoodColoring(key, drops);
    // Passed as a transfer because the stored amounts are already in millilitres and must not be
    // converted again.
    for (const auto& [key, millilitres] : bowl.m_CurrentIngredientsInBowl)
        AddIngredient(key, millilitres, true);
    if (const Ref<BowlContentController> theirs = bowl.m_BowlContentController) {
        // The first piece answers for its whole group: if it can change bowls, as many pieces are
        // added as the group has. Empty groups are skipped.
        for (const auto& [key, instances] : theirs->GetSpecialIngredients())
            if (!instances.empty() && instances.front() && instances.front()->CanTransferBowls())
                AddSpecialIngredient(key, static_cast<int>(instances.size()), true);
        // Follows the ingredients, since the melted share is computed from the solids just copied
        // into this bowl's table.
        CopyMeltedContentFrom(*theirs);
    }
    if (m_ShowSpecialIngredientsAfterCopyOrTransfer) ShowSpecialIngredients();
}

void Bowl::CopyMeltedContentFrom(const BowlContentController& theirs) {
    // What melted in a pan is no liquid of the recipe's, so the totals would leave the bowl looking empty. It takes
    // its share of everything the recipe mixes: the melted solids beside all its liquids and powders.
    if (!m_BowlContentController || theirs.GetBowlContents().empty() ||
        m_BowlContentController->GetBowlContents().empty())
        return;
    const Ref<BowlContent> source = theirs.CurrentBowlContent();
    const Ref<BowlContent> target = m_BowlContentController->CurrentBowlContent();
    // A source in which nothing has melted leaves the target's ratio alone.
    if (!source || !target || source->GetMeltedRatio() <= 0) return;
    const float melted = GetCategoryCurrentQuantity(eIngredientCategory::SOLID);
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const float total = melted + manager->GetRecipeCategoryMaxQuantity(eIngredientCategory::LIQUID) +
                        manager->GetRecipeCategoryMaxQuantity(eIngredientCategory::POWDER);
    if (melted <= 0 || total <= 0) return;
    // With 100 of melted solids and recipe maximums of 200 for liquids and 100 for powders, the
    // ratio is 100 / 400, or 0.25.
    target->SetMeltedRatio(melted / total);
    // The tint fades in with the liquid drawn, which the copy has only now given it.
    UpdateAverageTint();
}

// Only ingredients that leave pieces are accepted. The count goes straight to the controller and
// is not entered in the quantity table.
void Bowl::AddSpecialIngredient(const std::string& ingredientType, int count, bool /*isTransfer*/) {
    const Ingredient* ingredient = FindBowlIngredient(ingredientType);
    if (!ingredient || !ingredient->LeavesPieces() || !m_BowlContentController) return;
    m_BowlContentController->OnIngredientAdded(*ingredient, static_cast<float>(count), false);
}

// Changes the renderers and not the objects, and searches inactive children too, so that a piece
// activated later already has the right visibility.
void Bowl::SwitchSpecialIngredients(bool isVisible) {
    if (!m_BowlContentController) return;
    for (const Ref<SpecialIngredient>& instance : m_BowlContentController->GetAllSpecialIngredients())
        if (instance)
            for (const Ref<MeshRenderer>& renderer :
                 instance->GetObject().GetComponentsInChildren<MeshRenderer>(eSearch::INCLUDE_INACTIVE))
                renderer->SetEnabled(isVisible);
}

void Bowl::ShowSpecialIngredients() { SwitchSpecialIngredients(true); }
void Bowl::HideSpecialIngredients() { SwitchSpecialIngredients(false); }

Color Bowl::GetAverageTint() const {
    // An empty table for a bowl without a controller. It must outlive the reference below, which
    // may be bound to it.
    const BakingUtils::SpecialIngredients none;
    const BakingUtils::SpecialIngredients& pieces =
        m_BowlContentController ? m_BowlContentController->GetSpecialIngredients() : none;
    return BlendFoodColoring(BakingUtils::GetAverageTint(m_CurrentIngredientsInBowl, pieces));
}

// Neither the special pieces nor the food coloring enter this tint, only the quantities of the one
// category.
Color Bowl::GetCategoryAverageTint(eIngredientCategory category) const {
    IngredientQuantities alone;
    for (const auto& [key, quantity] : m_CurrentIngredientsInBowl)
        if (const Ingredient* row = FindBowlIngredient(key); row && row->GetIngredientCategory() == category)
            alone[key] = quantity;
    return BakingUtils::GetAverageTint(alone);
}

Color Bowl::BlendFoodColoring(Color tint) const {
    if (m_FoodColoring.empty()) return tint;

    const Color coloring = BakingUtils::GetAverageTint(m_FoodColoring);
    float drops = 0;
    // The coloring's color comes from the whole table, but only the liquid entries count towards
    // its strength.
    for (const auto& [key, quantity] : m_FoodColoring)
        if (const Ingredient* row = FindBowlIngredient(key);
            row && row->GetIngredientCategory() == eIngredientCategory::LIQUID)
            drops += quantity;
    // Strength grows in proportion to the drops: half of FULL_COLORING_DROPS gives half of
    // FULL_COLORING_STRENGTH. The clamp applies to the strength, not to the drops.
    const float strength = Math::Clamp01(drops / FULL_COLORING_DROPS * FULL_COLORING_STRENGTH);
    // Moves the tint part of the way to the coloring: at a strength of 0.25, a channel at 0.8 with
    // a coloring of 0.4 becomes 0.7.
    return tint + (coloring - tint) * strength;
}

void Bowl::UpdateAverageTint() {
    if (!m_BowlContentController) return;
    const float liquid = GetRatio(eIngredientCategory::LIQUID);
    const float powder = GetRatio(eIngredientCategory::POWDER);
    // Powder only gets the share that liquid leaves: with liquid at 0.5 and powder at 1 it is
    // passed as 0.5, and with liquid at 1 as 0.
    m_BowlContentController->UpdateContentAverageTint(liquid, (1 - liquid) * powder, GetAverageTint());
}

void Bowl::ResetMixingIngredient(const std::string& ingredientType) {
    if (m_BowlContentController) m_BowlContentController->ResetSpecialIngredient(ingredientType);
    UpdateAverageTint();
}

float Bowl::GetCategoryCurrentQuantity(eIngredientCategory category) const {
    return BakingUtils::GetQuantity(m_CurrentIngredientsInBowl, category);
}

float Bowl::GetRatio(eIngredientCategory category) const {
    const float total = RecipeManager::Instance()->GetRecipeCategoryMaxQuantity(category);
    // A recipe that uses nothing of this category would otherwise cause a division by zero.
    if (total == 0) return 0;
    // More than the recipe asks for still counts as full: 150 of 100 gives 1.
    return std::clamp(GetCategoryCurrentQuantity(category) / total, 0.0f, 1.0f);
}

// Blends the ingredients and pieces by the smoothie rule, without mixing in any food coloring.
Color SmoothieBowl::GetAverageTint() const {
    const BakingUtils::SpecialIngredients none;
    return BakingUtils::GetSmoothieAverageTint(
        m_CurrentIngredientsInBowl, m_BowlContentController ? m_BowlContentController->GetSpecialIngredients() : none);
}

void PowderMold::UpdateAverageTint() {
    // Liquid is passed as 0, so the powder's ratio goes through whole instead of being reduced by
    // a liquid share.
    if (m_BowlContentController)
        m_BowlContentController->UpdateContentAverageTint(0, GetRatio(eIngredientCategory::POWDER), GetAverageTint());
}

void GlassBowl::Describe(Fields<GlassBowl>& fields) {
    fields.Optional("touchableObject", &GlassBowl::m_TouchableObject);
    fields.Optional("icing", &GlassBowl::m_Icing);
    fields.Optional("forceCenterPositionWhileDrinking", &GlassBowl::m_ForceCenterPositionWhileDrinking);
    fields.Optional("mixtureTop", &GlassBowl::m_MixtureTop);
}

void GlassBowl::WhenCreated() {
    SmoothieBowl::WhenCreated();
    // A step lets the child touch the glass when it is time to drink.
    if (m_TouchableObject) m_TouchableObject->SetIsActive(false);
}

void GlassBowl::EachFrame() {
    if (PauseManager::Instance()->IsPaused() || !m_ForceCenterPositionWhileDrinking || !m_MixtureTop || !m_Icing)
        return;
    const Vector3 icing = m_Icing->GetPosition();
    // Only x follows the top of the mixture; the icing keeps its own height and depth. This is
    // repeated every unpaused frame, so the icing stays aligned as the mixture's top moves.
    m_Icing->SetPosition({m_MixtureTop->GetPosition().x, icing.y, icing.z});
}

void GlassBowl::WhenDestroyed() {
    SmoothieBowl::WhenDestroyed();
    m_TouchableObject = nullptr;
}

}
