/*
 * Plays a recipe from its file to its end. LoadRecipe builds the recipe, sums its ingredients and
 * opens step 0; GoToStep then hands each step to the screen flow, and the first screen's
 * RecipeLoaded call starts the music. Moving on past the last step, or quitting, leads to
 * ExitRecipe, which reports the play and triggers the end action, while EndRecipe later frees what
 * was loaded. The steps share the current index, the ingredient totals and two telemetry events,
 * which live in the single manager object kept across scenes.
 */
#include "game/recipe/RecipeManager.h"

#include "engine/core/Strings.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/cards/RecipeGallerySaver.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/telemetry/CompleteCakeTelemetryEvent.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeManager, Component);

namespace {

constexpr const char* INGREDIENTS_PATH = "XML/Recipes/Ingredients";

}

// Constructor and destructor are written here because the header only declares the telemetry
// classes, and a unique_ptr needs the whole class to delete its object.
RecipeManager::RecipeManager()
    : m_CompletedStepEvent(std::make_unique<BakeStepTelemetryEvent>()),
      m_CompleteCakeTelemetryEvent(std::make_unique<CompleteCakeTelemetryEvent>()) {}

RecipeManager::~RecipeManager() = default;

// Creates the manager on first use. Code that must not bring one to life asks IsInstanceNull
// first.
Ref<RecipeManager> RecipeManager::Instance() {
    if (!m_Instance) Init();
    return m_Instance;
}

void RecipeManager::Init() {
    if (m_Instance) return;
    const Ref<SceneObject> object = SceneObject::Create("RecipeManager");
    object->SetPosition(Vector3(0));
    object->KeepAcrossScenes();
    // Adding the component runs WhenCreated, which is what sets m_Instance; Instance() relies on
    // that having happened when Init returns.
    object->AddComponent<RecipeManager>();
}

void RecipeManager::WhenCreated() {
    // A second manager, such as one placed in a scene, removes its own object and leaves the first
    // in charge.
    if (m_Instance && m_Instance.Get() != this) {
        GetObject().DestroyNow();
        return;
    }
    m_Instance = this;
    LoadIngredients();
}

void RecipeManager::WhenDestroyed() {
    // A duplicate that destroys itself ends up here too, and must not unload the recipe of the
    // manager in charge.
    if (m_Instance.Get() != this) return;
    UnloadRecipe();
    UnloadGameManagers();
    m_Ingredients.clear();
    OnRecipeStarted.Clear();
    m_Instance = nullptr;
}

void RecipeManager::EachFrame() {
    m_CompletedStepEvent->UpdateTimer();
    m_CompleteCakeTelemetryEvent->UpdateTimer();
}

// The ingredient table

void RecipeManager::LoadIngredients() {
    std::optional<XmlNode> root;
    try {
        // An unreadable file throws and a missing one gives an empty result. Both are logged and
        // leave the table empty, so later lookups find no row.
        root = RecipeXml::Load(INGREDIENTS_PATH);
    } catch (const LoadError& error) {
        Log::Error("The ingredient table is not readable: {}", error.what());
        return;
    }
    if (!root) {
        Log::Error(" The path ingredients.xml doesn't exist ");
        return;
    }
    for (const XmlNode* row : root->FindChildren("ingredient")) {
        const std::string name = RecipeXml::GetText(*row, "name");
        // The first row with a name wins. The check comes before the row is read, so a repeated
        // row is skipped even if it is unreadable and does not end the loading.
        if (m_Ingredients.contains(name)) {
            Log::Error("****** RecipeManager, LoadIngredients: {} is not a valid ingredient as another ingredient has "
                       "the same ID.",
                       name);
            continue;
        }
        // A row that cannot be read is a fault of the table; what follows it is not trusted either.
        std::optional<Ingredient> ingredient = Ingredient::ReadRow(*row);
        if (!ingredient) break;
        m_Ingredients.emplace(name, std::move(*ingredient));
    }
}

const Ingredient* RecipeManager::FindIngredient(const std::string& key) const {
    const auto found = m_Ingredients.find(key);
    return found == m_Ingredients.end() ? nullptr : &found->second;
}

// An ingredient without a row counts as 50 per unit, so callers get a usable number for unknown
// keys too.
float RecipeManager::GetIngredientUnitToMillimeter(const std::string& ingredient) const {
    const Ingredient* row = FindIngredient(ingredient);
    return row ? row->GetUnitToMl() : 50.0f;
}

// The play

bool RecipeManager::LoadRecipe(const std::string& recipeName, const FlowParameters& recipeParameters) {
    // Without a localization service or a locale the language stays as it was, "EN" at first.
    if (const auto localization = CoreServices::Get<ILocalizationService>(); localization && localization->GetLocale())
        m_RecipeLang = localization->GetLocale()->GetID();

    // The new recipe is built before the old one is unloaded, so a faulty file leaves the earlier
    // play as it was.
    std::unique_ptr<Recipe> recipe;
    try {
        recipe = std::make_unique<Recipe>(recipeName, PATH + recipeName);
    } catch (const Error& error) {
        Log::Error("The recipe {} cannot be played: {}", recipeName, error.what());
        return false;
    }
    UnloadRecipe();
    m_Recipe = std::move(recipe);
    // Set after UnloadRecipe, which clears these parameters.
    m_PersistentParameters = recipeParameters;
    if (m_Recipe->GetNbRecipeSteps() == 0) return false;

    RecipeHooks::RecipeLoading();
    m_CompleteCakeTelemetryEvent->SetStartTime();
    // What was noted or built for an earlier play must not be reported or saved for this one.
    m_CompletedStepEvent->ClearData();
    RecipeGallerySaver::Instance().ForgetCompletedRecipeData();
    // Tells RecipeLoaded that the next screen to load is the first of this play.
    m_IsLoadingRecipe = true;
    // Adds to the totals, which UnloadRecipe has just emptied; without that the earlier recipe's
    // quantities would be counted in.
    PrepareRecipeIngredients();
    InitializeComponentDictionnary();

    m_CurrentRecipeStepIndex = 0;
    if (!BakingVOController::IsInstanceNull()) BakingVOController::Instance()->StopVO();
    GoToStep(0, true, recipeParameters);
    return true;
}

void RecipeManager::RecipeLoaded() {
    // Later steps' screens find the flag down and do not restart the music. While there is no
    // AudioManager the flag stays up, so a later call can still do the work.
    if (!m_IsLoadingRecipe || AudioManager::IsInstanceNull()) return;
    m_IsLoadingRecipe = false;
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->StopMusic(false);
    audio->PlayMusic(GetInGameMusic());
    audio->StopVOSFX();
    if (m_Recipe) OnRecipeStarted(m_Recipe->GetRecipeName());
}

void RecipeManager::GoToStep(int index, bool isGoToNext, const FlowParameters& parameters) {
    std::shared_ptr<RecipeStep> step = m_Recipe ? m_Recipe->GetRecipeStep(index) : nullptr;
    // Going back passes over steps that ask to be skipped, but stops at step 0 even if that one
    // asks too. From step 4, with step 3 skippable and step 2 not, index 3 comes in and step 2
    // opens.
    if (!isGoToNext && step) {
        while (step->ShouldSkipStepOnPrevious() && step->GetStepIndex() > 0)
            step = m_Recipe->GetRecipeStep(step->GetStepIndex() - 1);
        index = step->GetStepIndex();
    }
    // No step at this index means that the recipe is over, and it counts as finished rather than
    // abandoned.
    if (!step) {
        ExitRecipe(false);
        return;
    }

    m_CompleteCakeTelemetryEvent->StepName = step->GetStepName();
    m_CompletedStepEvent->StepName = step->GetStepName();
    m_CompletedStepEvent->StepNumber = index;
    m_CompletedStepEvent->SetStartTime();
    m_CurrentRecipeStepIndex = index;

    FlowParameters stepParameters{{STEP, step}};
    // The caller's parameters reach the step only on the way forward; on the way back they are not
    // passed on.
    if (isGoToNext) {
        stepParameters[STEP_NAVIGATION_KEY] = std::string(NEXT_STEP);
        step->SetStepParameters(parameters);
    } else {
        stepParameters[STEP_NAVIGATION_KEY] = std::string(PREVIOUS_STEP);
    }
    FlowManager::Instance()->TriggerAction(step->GetStepSceneName(), stepParameters, {}, eLoadMode::ADDITIVE);
}

void RecipeManager::GoToNextStep(const FlowParameters& parametersStep) {
    int index = m_CurrentRecipeStepIndex + 1;
    // Steps whose requirements are not met are passed over. If none is left, the loop stops at the
    // first index without a step, and GoToStep ends the recipe.
    while (m_Recipe && m_Recipe->GetRecipeStep(index) && !m_Recipe->GetRecipeStep(index)->AreRequirementsMet())
        ++index;
    if (m_Recipe) m_CompletedStepEvent->CakeName = m_Recipe->GetRecipeName();
    // Logged before GoToStep, which overwrites the step's name, number and start time with those
    // of the step being opened.
    m_CompletedStepEvent->LogEvent();
    GoToStep(index, true, parametersStep);
}

void RecipeManager::GoToPreviousStep() {
    // There is nothing before the first step: it stays in play rather than ending the recipe.
    if (m_CurrentRecipeStepIndex <= 0) return;
    GoToStep(m_CurrentRecipeStepIndex - 1, false);
}

void RecipeManager::ExitRecipe(bool playerAbandonned) {
    FlowParameters parameters{{RECIPE_END_EVENT_KEY, playerAbandonned ? eEndEvents::STOPPED : eEndEvents::FINISHED}};
    if (m_Recipe) {
        LogCompleteCakeTelemetryEvent(playerAbandonned);
        // Kept so that GetLastRecipeName still answers once the recipe is unloaded.
        m_LastRecipeName = m_Recipe->GetRecipeName();
        // A recipe that was given up still counts as never finished.
        if (!playerAbandonned) m_Recipe->SetIsFirstTimeUserExperience(false);
    }
    m_SavedItems.clear();
    // Copied into the parameters before it is cleared, so the end action gets this play's result
    // and the next play starts from false.
    parameters[SPECIAL_ORDER_STATUS] = m_CompletedSpecialOrder;
    m_CompletedSpecialOrder = false;
    FlowManager::Instance()->TriggerAction(DEFAULT_END_FLOW_ACTION, parameters, {}, eLoadMode::ADDITIVE);
}

// Needs a loaded recipe; ExitRecipe checks for one before calling.
void RecipeManager::LogCompleteCakeTelemetryEvent(bool playerAbandonned) {
    const bool isOrder = m_Recipe->GetCurrentOrder() != nullptr;
    m_CompleteCakeTelemetryEvent->LogEvent(m_Recipe->GetRecipeName(), isOrder, false, 0, {}, !playerAbandonned, 0);
}

// Uses m_Instance directly, so ending a play does not create a manager. Without one, nothing is
// unloaded and RecipeEnded is not raised.
void RecipeManager::EndRecipe() {
    if (!m_Instance) return;
    m_Instance->UnloadRecipe();
    UnloadGameManagers();
    RecipeHooks::RecipeEnded();
}

// Frees the same things as EndRecipe but does not announce the end of the recipe.
void RecipeManager::Dispose() {
    UnloadRecipe();
    UnloadGameManagers();
}

void RecipeManager::UnloadRecipe() {
    m_Recipe.reset();
    m_RecipeIngredients.clear();
    UnloadPersistentObjects();
    m_PersistentParameters.clear();
}

void RecipeManager::UnloadGameManagers() {
    if (!BakingVOController::IsInstanceNull()) BakingVOController::Instance()->UnloadVOWindow();
    RecipeHooks::GameManagersUnloading();
}

std::shared_ptr<RecipeStep> RecipeManager::GetCurrentRecipeStep() const {
    return m_Recipe ? m_Recipe->GetRecipeStep(m_CurrentRecipeStepIndex) : nullptr;
}

// Simply the step one index back. GoToPreviousStep may open an earlier one, because it passes over
// skippable steps.
std::shared_ptr<RecipeStep> RecipeManager::GetPreviousRecipeStep() const {
    return m_Recipe && m_CurrentRecipeStepIndex > 0 ? m_Recipe->GetRecipeStep(m_CurrentRecipeStepIndex - 1) : nullptr;
}

std::shared_ptr<RecipeStep> RecipeManager::GetNextRecipeStep() const {
    return m_Recipe ? m_Recipe->GetRecipeStep(m_CurrentRecipeStepIndex + 1) : nullptr;
}

bool RecipeManager::IsFirstStep() const { return !m_Recipe || m_CurrentRecipeStepIndex == 0; }

// Goes by position alone: with 3 steps, only index 2 is the last. Without a recipe, both this and
// IsFirstStep are true.
bool RecipeManager::IsLastStep() const {
    return !m_Recipe || m_CurrentRecipeStepIndex + 1 >= m_Recipe->GetNbRecipeSteps();
}

const std::string& RecipeManager::GetLastRecipeName() const {
    return m_Recipe ? m_Recipe->GetRecipeName() : m_LastRecipeName;
}

void RecipeManager::OnStepOpening() { OnRecipeStepStarted(GetCurrentRecipeStep().get()); }

void RecipeManager::OnStepClosing() { OnRecipeStepClosing(GetCurrentRecipeStep().get()); }

// Only announces the change, with the step and not the item; the totals are changed by
// AddIngredientToRecipe.
void RecipeManager::OnItemAddedToRecipe(const std::string& /*item*/) {
    OnAddedItemsChanged(GetCurrentRecipeStep().get());
}

void RecipeManager::OnItemRemovedFromRecipe(const std::string& /*item*/) {
    OnAddedItemsChanged(GetCurrentRecipeStep().get());
}

// The recipe's totals

void RecipeManager::PrepareRecipeIngredients() {
    for (const std::shared_ptr<RecipeStep>& step : m_Recipe->GetRecipeSteps())
        for (const RecipeIngredient& ingredient : step->GetPlannedIngredients())
            AddIngredientToRecipe(ingredient.GetIngredientType(), ingredient.GetQuantity(),
                                  ingredient.GetQuantityUnit());
}

// The quantity is added as a plain number, so it must already be in the unit of the existing
// total.
void RecipeManager::AddIngredientToRecipe(const std::string& ingredientType, float quantity,
                                          BakingEnums::eIngredientUnit unit) {
    if (auto total = m_RecipeIngredients.find(ingredientType); total != m_RecipeIngredients.end())
        total.value().AddQuantity(quantity);
    else
        m_RecipeIngredients.emplace(ingredientType, RecipeIngredient(ingredientType, quantity, unit));
}

void RecipeManager::RemoveIngredientFromRecipe(const std::string& ingredientType, float quantity) {
    auto total = m_RecipeIngredients.find(ingredientType);
    if (total == m_RecipeIngredients.end()) return;
    total.value().RemoveQuantity(quantity);
    // A total that is used up loses its entry: taking 2 from 2 erases it. ContainsFoodColoring
    // looks only at the names, so it stops counting that ingredient.
    if (total->second.GetQuantity() <= 0) m_RecipeIngredients.erase(total);
}

float RecipeManager::GetRecipeCategoryMaxQuantity(BakingEnums::eIngredientCategory category) const {
    return BakingUtils::GetQuantity(m_RecipeIngredients, category);
}

bool RecipeManager::ContainsFoodColoring() const {
    return std::ranges::any_of(m_RecipeIngredients,
                               [](const auto& total) { return Strings::Contains(total.first, FOOD_COLORING_PREFIX); });
}

// Which recipes have never been finished

bool RecipeManager::LoadRecipeFTUXValue(const std::string& recipeName, bool defaultValue) {
    const Hashtable table = Json::KeltoJsonExtensions::HashtableFromJson(
        SaveManager::Instance()->Load(SAVE_KEY_RECIPE_MANAGER_FTUX_HASHTABLE, ""));
    const auto found = table.find(recipeName);
    const bool* flag = found == table.end() ? nullptr : found->second.AsBool();
    return flag ? *flag : defaultValue;
}

void RecipeManager::SaveRecipeFTUXValue(const std::string& recipeName, bool isFtux) {
    const Ref<SaveManager> save = SaveManager::Instance();
    // All recipes share one saved table, so it is read, changed in one place and written back
    // whole; writing only this entry would lose the others.
    Hashtable table =
        Json::KeltoJsonExtensions::HashtableFromJson(save->Load(SAVE_KEY_RECIPE_MANAGER_FTUX_HASHTABLE, ""));
    table[recipeName] = isFtux;
    save->Save(SAVE_KEY_RECIPE_MANAGER_FTUX_HASHTABLE, Json::KeltoJsonExtensions::ToJson(table), true);
}

void RecipeManager::ResetRecipeFTUXValues() {
    SaveManager::Instance()->Save(SAVE_KEY_RECIPE_MANAGER_FTUX_HASHTABLE, std::string(), true);
}

}
