/*
 * Keeps the pieces that solid ingredients leave in a bowl, listed by ingredient type, and passes
 * tint, mixing and transfer calls on to the content whose turn it is. Adding a piece loads it,
 * places it, lists it and then tells the current content; removing one takes the newest of its
 * type off the list before the content hears of it and the object is destroyed. The turn index and
 * the fill order together pick the current content, so a turn is not an index into the contents.
 * The simmering loop starts with a liquid and stops at the next mixing action.
 */
#include "game/items/bowls/BowlContentController.h"

#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioManager.h"
#include "game/items/Ingredient.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

#include <cmath>
#include <numeric>

namespace Kelto::Baking {

REGISTER_TYPE(BowlContentController, Component);
REGISTER_TYPE(SaucerPanContentController, BowlContentController);

void BowlContentController::Describe(Fields<BowlContentController>& fields) {
    fields.Optional("bowlContents", &BowlContentController::m_BowlContents);
    fields.Optional("simmeringSFXLoop", &BowlContentController::m_SimmeringSFXLoop);
    fields.Optional("layerPath", &BowlContentController::m_LayerPath);
    fields.Optional("newIngredientZDifference", &BowlContentController::m_NewIngredientZDifference);
    fields.Optional("specialIngredientAnchor", &BowlContentController::m_SpecialIngredientAnchor);
}

void SaucerPanContentController::Describe(Fields<SaucerPanContentController>& fields) {
    fields.Required("bottomTransform", &SaucerPanContentController::m_BottomTransform);
}

// Until this has run m_Bowl is null, which OnMixingAction allows for.
void BowlContentController::WhenStarted() { m_Bowl = GetComponent<Bowl>(); }

// Destroys the pieces directly: unlike RemoveSpecialIngredient, it neither tells the content nor
// calls OnRemove on them.
void BowlContentController::WhenDestroyed() {
    for (const auto& [key, instances] : m_SpecialIngredients)
        for (const Ref<SpecialIngredient>& instance : instances)
            if (instance) instance->GetObject().Destroy();
    m_SpecialIngredients.clear();
    m_BowlContents.clear();
    if (m_SimmeringSFXLoop && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->RemoveLoopingSFX(SIMMERING_TAG);
    m_Bowl = nullptr;
}

// Caps the turn at the last content. With no contents the cap gives min(0, -1) = -1, and
// GetBowlContentAtTurn throws.
Ref<BowlContent> BowlContentController::CurrentBowlContent() const {
    return GetBowlContentAtTurn(std::min(m_CurrentSubContainerIndex, GetSubContainerCount() - 1));
}

Ref<BowlContent> BowlContentController::GetBowlContentAtTurn(int turn) const {
    if (m_BowlContents.empty())
        throw std::logic_error(fmt::format("The bowl {} has no content to show", GetObject().GetName()));
    const size_t at = turn >= 0 && turn < GetSubContainerCount() ? static_cast<size_t>(turn) : 0;
    // The fill order counts only while it has one entry per content. With an order of 2, 0, 1,
    // turn 0 shows content 2; with an empty order, turn 0 shows content 0.
    return m_BowlContents[m_FillOrder.size() == m_BowlContents.size() ? m_FillOrder[at] : at];
}

// Picks the nearest content for each open turn, then measures on from the one picked. With
// contents at x = 0, 1 and 2 and a point at x = 1.2, content 1 comes first; from there 0 and 2 are
// equally far, so 0 goes before 2 and the order is 1, 0, 2.
void BowlContentController::FillFromNearest(Vector2 point) {
    const size_t count = m_BowlContents.size();
    // The order starts as 0, 1, 2 and so on, which is what GetBowlContentAtTurn gave while the
    // list was empty, so turns filled before the first call still point to the same contents.
    if (m_FillOrder.size() != count) {
        m_FillOrder.resize(count);
        std::iota(m_FillOrder.begin(), m_FillOrder.end(), size_t{0});
    }
    const auto at = [&](size_t content) {
        return m_BowlContents[content] ? Vector2(m_BowlContents[content]->GetObject().GetPosition()) : point;
    };
    // The turns already taken keep their contents.
    for (size_t turn = static_cast<size_t>(std::clamp(m_CurrentSubContainerIndex, 0, static_cast<int>(count)));
         turn < count; ++turn) {
        const auto nearest = std::min_element(m_FillOrder.begin() + static_cast<std::ptrdiff_t>(turn),
                                              m_FillOrder.end(), [&](size_t a, size_t b) {
                                                  const float toA = glm::distance(at(a), point);
                                                  const float toB = glm::distance(at(b), point);
                                                  // Ties go to the contents' own order.
                                                  return toA < toB || (toA == toB && a < b);
                                              });
        // Swapping keeps the list a reordering of all contents, so each one still gets exactly one
        // turn.
        std::iter_swap(m_FillOrder.begin() + static_cast<std::ptrdiff_t>(turn), nearest);
        point = at(m_FillOrder[turn]);
    }
}

// With three contents an index of 3 becomes 0 rather than 2, so the stored index stays valid as
// long as there are contents.
void BowlContentController::SetSubContainerIndex(int index) {
    m_CurrentSubContainerIndex = index >= 0 && index < GetSubContainerCount() ? index : 0;
}

Ref<SceneObject> BowlContentController::GetTransferAnchor() const { return CurrentBowlContent()->GetTransferAnchor(); }

void BowlContentController::OnIngredientAdded(const Ingredient& ingredient, float quantity, bool isTransfer) {
    const bool leavesPieces = ingredient.LeavesPieces();
    // NaN is turned away because converting it to an int is undefined, and zero because it stands
    // for no piece.
    if (!isTransfer && leavesPieces && quantity != 0 && !std::isnan(quantity)) {
        // A quantity of 2.1 makes three pieces, and one of -0.5 takes a single piece away.
        const int count = std::max(1, static_cast<int>(std::ceil(std::abs(quantity))));
        for (int piece = 0; piece < count; ++piece) {
            if (quantity > 0)
                AddSpecialIngredient(ingredient);
            else
                RemoveSpecialIngredient(ingredient.GetIngredientType());
        }
    }
    // This stands outside the check for pieces, so a liquid that arrives by transfer starts the
    // simmering too.
    if (ingredient.GetIngredientCategory() == eIngredientCategory::LIQUID) PlaySimmeringSFXLoop();
}

// The piece is placed before it is listed, because listing it also calls its OnDropped, which must
// find it in position. If no piece can be loaded for the type, nothing is added.
void BowlContentController::AddSpecialIngredient(const Ingredient& ingredient) {
    const Ref<SpecialIngredient> instance = LoadSpecialIngredient(ingredient.GetIngredientType());
    if (!instance) return;
    PositionSpecialIngredient(instance);
    AddSpecialIngredientObject(ingredient.GetIngredientType(), instance);
}

Ref<SpecialIngredient> BowlContentController::LoadSpecialIngredient(const std::string& ingredientType) {
    return RecipeAssetsLoader::LoadAssetItem<SpecialIngredient>(ingredientType,
                                                                m_LayerPath.empty() ? DEFAULT_LAYER_PATH : m_LayerPath);
}

void BowlContentController::PositionSpecialIngredient(Ref<SpecialIngredient> instance) {
    SceneObject& object = instance->GetObject();
    object.SetParent(m_SpecialIngredientAnchor ? m_SpecialIngredientAnchor : Ref<SceneObject>(&GetObject()),
                     eKeep::LOCAL_POSE);
    // Each piece is stacked in depth on the one placed before it, whatever its type. With the
    // default step of -0.1 the first lies at 0, the second at -0.1 and the third at -0.2.
    const float z =
        m_PreviouslyAddedSpecialIngredient
            ? m_PreviouslyAddedSpecialIngredient->GetObject().GetLocalPosition().z + m_NewIngredientZDifference
            : 0;
    object.SetLocalPosition({0, 0, z});
    m_PreviouslyAddedSpecialIngredient = instance;
    object.SetLocalEulerAngles(Vector3(0));
    object.SetLocalScale(Vector3(1));
}

// An instance that is already listed is not listed twice, but the content is still told and
// OnDropped still runs.
void BowlContentController::AddSpecialIngredientObject(const std::string& ingredientType,
                                                       Ref<SpecialIngredient> instance) {
    std::vector<Ref<SpecialIngredient>>& instances = m_SpecialIngredients[ingredientType];
    if (std::ranges::find(instances, instance) == instances.end()) instances.push_back(instance);
    OnSpecialIngredientAdded(instance);
}

void BowlContentController::OnSpecialIngredientAdded(Ref<SpecialIngredient> instance) {
    CurrentBowlContent()->OnSpecialIngredientAdded(instance);
    instance->OnDropped();
}

void BowlContentController::OnSpecialIngredientRemoved(Ref<SpecialIngredient> instance) {
    CurrentBowlContent()->OnSpecialIngredientRemoved(instance);
}

// Takes the newest piece of the type off the list and hands it back without destroying it, which
// is left to the caller; null if there is none.
Ref<SpecialIngredient> BowlContentController::RemoveSpecialIngredientObject(const std::string& ingredientType) {
    const auto found = m_SpecialIngredients.find(ingredientType);
    if (found == m_SpecialIngredients.end()) return nullptr;
    std::vector<Ref<SpecialIngredient>>& instances = m_SpecialIngredients[ingredientType];
    Ref<SpecialIngredient> last;
    if (!instances.empty()) {
        last = instances.back();
        instances.pop_back();
    }
    // An emptied type loses its key, so the table keeps no empty list behind. The erase also ends
    // the life of the list itself, so the piece has to be copied out of it first.
    if (instances.empty()) m_SpecialIngredients.erase(found);
    return last;
}

// By the time the content is told, the piece is off the list, so GetAllSpecialIngredients no
// longer returns it. A type with no pieces is passed over.
void BowlContentController::RemoveSpecialIngredient(const std::string& ingredientType) {
    const Ref<SpecialIngredient> instance = RemoveSpecialIngredientObject(ingredientType);
    if (!instance) return;
    OnSpecialIngredientRemoved(instance);
    instance->OnRemove();
    instance->GetObject().Destroy();
}

void BowlContentController::ClearSpecialIngredients() {
    // Counts are noted first because RemoveSpecialIngredient erases a key with its last piece,
    // which would break a loop running over the table itself.
    std::vector<std::pair<std::string, size_t>> snapshot;
    for (const auto& [key, instances] : m_SpecialIngredients)
        snapshot.emplace_back(key, instances.size());
    for (const auto& [key, count] : snapshot)
        for (size_t index = 0; index < count; ++index)
            RemoveSpecialIngredient(key);
    m_SpecialIngredients.clear();
}

Ref<SpecialIngredient> BowlContentController::GetLastAddedSpecialIngredient(const std::string& ingredientType) const {
    const auto found = m_SpecialIngredients.find(ingredientType);
    return found == m_SpecialIngredients.end() || found->second.empty() ? nullptr : found->second.back();
}

std::vector<Ref<SpecialIngredient>> BowlContentController::GetAllSpecialIngredients() const {
    std::vector<Ref<SpecialIngredient>> all;
    for (const auto& [key, instances] : m_SpecialIngredients)
        all.insert(all.end(), instances.begin(), instances.end());
    return all;
}

bool BowlContentController::ContainsMeltingIngredientUnmelt() const {
    return std::ranges::any_of(GetAllSpecialIngredients(), [](const Ref<SpecialIngredient>& instance) {
        return instance && instance->IsWaitingToMelt();
    });
}

void BowlContentController::ResetSpecialIngredient(const std::string& ingredientType) {
    const auto found = m_SpecialIngredients.find(ingredientType);
    if (found == m_SpecialIngredients.end()) return;
    for (const Ref<SpecialIngredient>& instance : found->second)
        if (instance) instance->Reset();
}

void BowlContentController::ResetSpecialIngredientsFromPreviousStep() {
    const std::shared_ptr<RecipeStep> previous =
        RecipeManager::IsInstanceNull() ? nullptr : RecipeManager::Instance()->GetPreviousRecipeStep();
    if (!previous) {
        Log::Error("*** BowlContentController: Previous step is null. If testing it's normal.");
        return;
    }
    // Types that the previous step did not add are left as they are.
    for (const auto& [key, amount] : previous->GetAddedItems())
        for (const Ref<SpecialIngredient>& instance : GetAllSpecialIngredients())
            if (instance && instance->GetID() == key) ResetSpecialIngredient(instance->GetID());
}

// Turns the whole bowl's ratio into that of the current content. With three contents and turn 1, a
// ratio of 0.5 gives (0.5 - 1/3) * 3 = 0.5, half full; a ratio of 0.2 gives -0.4, since that
// turn's share has not been reached. Without contents it returns early, where CurrentBowlContent
// would throw.
void BowlContentController::UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) {
    if (m_BowlContents.empty()) return;
    const float count = static_cast<float>(m_BowlContents.size());
    const float share =
        (liquidRatio -
         static_cast<float>(std::min<size_t>(m_CurrentSubContainerIndex, m_BowlContents.size() - 1)) / count) *
        count;
    CurrentBowlContent()->UpdateContentAverageTint(share, solidRatio, averageTint);
}

// The order matters: the content learns whether pieces are unmelted as they stood before this
// stir, then the pieces are mixed, and only then is the tint worked out again, so that it can take
// in what the stir changed in them.
void BowlContentController::OnMixingAction(float ratio) {
    const Ref<BowlContent> content = CurrentBowlContent();
    content->SetContainsMeltingIngredientUnmelt(ContainsMeltingIngredientUnmelt());
    for (const Ref<SpecialIngredient>& instance : GetAllSpecialIngredients())
        if (instance) instance->OnMixed(ratio);
    if (m_Bowl) m_Bowl->UpdateAverageTint();
    content->OnMixingAction(ratio);
    StopSimmeringSFXLoop();
}

void BowlContentController::OnMixingEnded() {
    for (const Ref<SpecialIngredient>& instance : GetAllSpecialIngredients())
        if (instance) instance->OnMixingEnded();
}

void BowlContentController::OnTransfer(bool enabled) { CurrentBowlContent()->EnableTransfer(enabled); }

// Resets what the contents show; the pieces, the turn index and the fill order stay as they are.
void BowlContentController::Reset() {
    for (const Ref<BowlContent>& content : m_BowlContents)
        if (content) content->Reset();
}

Vector3 BowlContentController::GetBottomPosition() const { return CurrentBowlContent()->GetBottomPosition(); }

float BowlContentController::GetBowlMinWidth() const { return CurrentBowlContent()->GetBowlMinWidth(); }

void BowlContentController::PlaySimmeringSFXLoop() {
    if (!m_SimmeringSFXLoop) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    // All controllers share this tag, so a second liquid, even in another bowl, leaves a running
    // loop alone instead of starting it again.
    if (!audio->IsLoopingSFXPlaying(SIMMERING_TAG)) audio->PlayLoopingSFX(SIMMERING_TAG, m_SimmeringSFXLoop, 1, false);
}

void BowlContentController::StopSimmeringSFXLoop() {
    if (!m_SimmeringSFXLoop) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsLoopingSFXPlaying(SIMMERING_TAG)) audio->StopLoopingSFX(SIMMERING_TAG, true);
}

// The bottom is a required field, so it is read without a check.
Vector3 SaucerPanContentController::GetBottomPosition() const { return m_BottomTransform->GetPosition(); }

}
