#pragma once

#include "framework/flow/FlowParameters.h"
#include "game/items/Ingredient.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeIngredient.h"

namespace Kelto::Baking {

class ApplianceTool;
class BakeStepTelemetryEvent;
class CompleteCakeTelemetryEvent;
class SpecialOrder;

/// Runs one recipe at a time: walks its steps through the screen flow, and keeps its scene items between them.
class RecipeManager : public Component {
public:
    enum class eEndEvents { STOPPED, FINISHED };
    enum class eBakingOrderHintLocation { RecipeStarted, StepStarted, IngredientAdded, UserRequest, StepEnded };

    using ItemTable = OrderedMap<std::string, Ref<RecipeItem>>;

    static constexpr const char* PATH = "XML/Recipes/";
    static constexpr const char* DEFAULT_END_FLOW_ACTION = "GO_TO_MAIN_MENU";
    static constexpr const char* FOOD_COLORING_PREFIX = "FoodColoring";
    static constexpr const char* SAVE_KEY_RECIPE_MANAGER_FTUX_HASHTABLE = "RecipeManagerFTUXTable";

    // Parameters of the end action: an `eEndEvents` and a bool.
    static constexpr const char* RECIPE_END_EVENT_KEY = "END_EVENT";
    static constexpr const char* SPECIAL_ORDER_STATUS = "SpecialOrderStatus";
    // Parameters of a step's action: a `std::shared_ptr<RecipeStep>`, and one of the three texts.
    static constexpr const char* STEP = "STEP";
    static constexpr const char* STEP_NAVIGATION_KEY = "STEP_NAVIGATION_KEY";
    static constexpr const char* NEXT_STEP = "NEXT_STEP";
    static constexpr const char* PREVIOUS_STEP = "PREVIOUS_STEP";
    static constexpr const char* QUIT_STEP = "QUIT_STEP";

    /// Each is raised with the current step.
    Event<Ref<RecipeStep>> OnRecipeStepStarted;
    Event<Ref<RecipeStep>> OnRecipeStepClosing;
    Event<Ref<RecipeStep>> OnAddedItemsChanged;
    /// With the recipe's name, once its first screen has loaded.
    Event<const std::string&> OnRecipeStarted;

    RecipeManager();
    ~RecipeManager() override;

    static Ref<RecipeManager> Instance();
    static bool IsInstanceNull() { return !m_Instance; }
    static void Init();

    static const std::string& GetInGameMusic() { return m_InGameMusic; }
    static void SetInGameMusic(std::string key) { m_InGameMusic = std::move(key); }
    bool IsUsingDefaultAudioRules() const { return true; }

    // The ingredient table

    const OrderedMap<std::string, Ingredient>& GetIngredients() const { return m_Ingredients; }
    /// Null for a key without a row.
    const Ingredient* FindIngredient(const std::string& key) const;
    float GetIngredientUnitToMillimeter(const std::string& ingredient) const;

    // The play

    /// False when it does not start: it has no steps, or its file is faulty, which is logged.
    bool LoadRecipe(const std::string& recipeName, const FlowParameters& recipeParameters = {});
    void RecipeLoaded();
    void GoToStep(int index, bool isGoToNext, const FlowParameters& parameters = {});
    void GoToNextStep(const FlowParameters& parametersStep = {});
    /// Ignored on the first step.
    void GoToPreviousStep();
    /// Leaves for the main menu. The recipe stays loaded until `EndRecipe`.
    void ExitRecipe(bool playerAbandonned);
    static void EndRecipe();
    void Dispose();

    /// Empty between plays.
    Ref<Recipe> GetRecipe() const { return m_Recipe.get(); }
    std::shared_ptr<RecipeStep> GetCurrentRecipeStep() const;
    std::shared_ptr<RecipeStep> GetPreviousRecipeStep() const;
    std::shared_ptr<RecipeStep> GetNextRecipeStep() const;
    bool IsFirstStep() const;
    bool IsLastStep() const;
    const FlowParameters& GetPersistentParameters() const { return m_PersistentParameters; }
    const std::string& GetDefaultDessertType() const { return m_DefaultDessertType; }
    const std::string& GetLastRecipeName() const;
    const std::string& GetRecipeLang() const { return m_RecipeLang; }
    void SetRecipeLang(std::string locale) { m_RecipeLang = std::move(locale); }
    bool GetCompletedSpecialOrder() const { return m_CompletedSpecialOrder; }
    void SetCompletedSpecialOrder(bool isCompleted) { m_CompletedSpecialOrder = isCompleted; }
    const std::shared_ptr<SpecialOrder>& GetNewlyCompletedSpecialOrder() const { return m_NewlyCompletedSpecialOrder; }
    void SetNewlyCompletedSpecialOrder(std::shared_ptr<SpecialOrder> order) { m_NewlyCompletedSpecialOrder = order; }
    BakeStepTelemetryEvent& GetBakeStepEvent() const { return *m_CompletedStepEvent; }
    CompleteCakeTelemetryEvent& GetCompleteCakeTelemetryEvent() const { return *m_CompleteCakeTelemetryEvent; }

    // What steps and their screens report

    void OnStepOpening();
    void OnStepClosing();
    void OnItemAddedToRecipe(const std::string& item);
    void OnItemRemovedFromRecipe(const std::string& item);

    // The recipe's totals

    const OrderedMap<std::string, RecipeIngredient>& GetCurrentRecipeIngredients() const { return m_RecipeIngredients; }
    void PrepareRecipeIngredients();
    /// A total keeps its first unit.
    void AddIngredientToRecipe(const std::string& ingredientType, float quantity, BakingEnums::eIngredientUnit unit);
    void RemoveIngredientFromRecipe(const std::string& ingredientType, float quantity);
    /// In millilitres.
    float GetRecipeCategoryMaxQuantity(BakingEnums::eIngredientCategory category) const;
    bool ContainsFoodColoring() const;

    // Persistent items, which live under this object from their first use to their last

    void InitializeComponentDictionnary();
    const std::map<BakingEnums::eComponentTypes, ItemTable>& GetPersistentItems() const { return m_PersistentItems; }
    ItemTable& GetBowlsInRecipe() { return m_PersistentItems[BakingEnums::eComponentTypes::BOWL]; }
    ItemTable& GetDessertsInRecipe() { return m_PersistentItems[BakingEnums::eComponentTypes::DESSERT]; }
    ItemTable& GetToolsInRecipe() { return m_PersistentItems[BakingEnums::eComponentTypes::APPLIANCE_TOOL]; }
    ItemTable& GetPersistantIngredients() { return m_PersistentItems[BakingEnums::eComponentTypes::INGREDIENT]; }
    ItemTable& GetCustomRecipeItemsInRecipe() { return m_PersistentItems[BakingEnums::eComponentTypes::RECIPE_ITEM]; }

    const RecipeComponent* GetRecipeComponent(const std::string& componentName) const;
    /// Creates the component's item. Empty when it exists already.
    Ref<RecipeItem> LoadStepPersistantObject(const std::string& componentName);
    /// The same for every component of the current step.
    void LoadStepPersistantObject();
    /// Creates the item on first request.
    Ref<RecipeItem> GetRecipeItem(const std::string& itemID);
    /// Never creates.
    template <class T>
    Ref<T> GetRecipeItem(const std::string& itemId, BakingEnums::eComponentTypes itemType) const {
        return FindItem(itemId, itemType).template As<T>();
    }
    /// The items that exist, whose ids leave the list; when none does, it creates them all.
    std::vector<Ref<RecipeItem>> GetRecipeItems(std::vector<std::string>& itemIDs);
    /// The persistent tool, or else a new one that belongs to the caller.
    Ref<ApplianceTool> GetTool(const std::string& toolName);
    bool IsPersistentTool(const std::string& toolName) const;
    void AddTool(const std::string& applianceName, Ref<ApplianceTool> appliance);
    /// These two take bowls only.
    void RegisterRecipeItem(const std::string& itemName, Ref<RecipeItem> item);
    void UnregisterRecipeItem(const std::string& itemName, Ref<RecipeItem> item);
    void DestroyItem(Ref<RecipeItem> recipeItem, BakingEnums::eComponentTypes itemType);
    void DestroyItem(Ref<RecipeItem> recipeItem);
    /// Destroys the items last used by that step, except those still needed after going back from it.
    void UnloadStepPersistentObjects(int index);
    void UnloadPersistentObjects();

    // Saved items: how many of each the child added, by step nickname

    void AddToSaveItemList(const std::string& item, const std::string& step);
    void RemoveFromSaveItemList(const std::string& item, const std::string& step);
    void SaveItemsToDisk();
    /// None when the recipe has no record.
    static std::optional<std::vector<std::string>> GetItemsFromStep(const std::string& recipeName,
                                                                    const std::string& stepName);

    // Which recipes have never been finished

    static bool LoadRecipeFTUXValue(const std::string& recipeName, bool defaultValue);
    static void SaveRecipeFTUXValue(const std::string& recipeName, bool isFtux);
    static void ResetRecipeFTUXValues();

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void LoadIngredients();
    void LogCompleteCakeTelemetryEvent(bool playerAbandonned);
    void UnloadRecipe();
    static void UnloadGameManagers();
    Ref<RecipeItem> FindItem(const std::string& id, BakingEnums::eComponentTypes type) const;
    Ref<RecipeItem> FindItem(const std::string& id) const;
    bool IsNeededUpTo(const std::string& id, int stepIndex) const;

    static inline std::string m_InGameMusic = "Music_IG_Music";
    static inline Ref<RecipeManager> m_Instance;

    OrderedMap<std::string, Ingredient> m_Ingredients;
    OrderedMap<std::string, RecipeIngredient> m_RecipeIngredients;
    OrderedMap<std::string, int> m_SavedItems;
    std::map<BakingEnums::eComponentTypes, ItemTable> m_PersistentItems;
    FlowParameters m_PersistentParameters;
    std::unique_ptr<Recipe> m_Recipe;
    int m_CurrentRecipeStepIndex = -1;
    std::string m_DefaultDessertType;
    std::shared_ptr<SpecialOrder> m_NewlyCompletedSpecialOrder;
    bool m_IsLoadingRecipe = false;
    std::string m_LastRecipeName;
    bool m_CompletedSpecialOrder = false;
    std::unique_ptr<BakeStepTelemetryEvent> m_CompletedStepEvent;
    std::unique_ptr<CompleteCakeTelemetryEvent> m_CompleteCakeTelemetryEvent;
    std::string m_RecipeLang = "EN";
};

}
