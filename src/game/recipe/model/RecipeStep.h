#pragma once

#include "framework/flow/FlowParameters.h"
#include "game/recipe/model/RecipeAction.h"
#include "game/recipe/model/RecipeIngredient.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Kelto::Baking {

class ApplianceTool;
class BakingTrayData;

/// The data of one step of a recipe; its screen is a `RecipeStepView`. A kind of step derives from this, reads its own
/// attributes in `LoadStep` with `RecipeXml`, and is made known with `REGISTER_STEP`.
class RecipeStep : public Tracked {
public:
    struct sStepComponent {
        std::string m_Id;
        /// Its role in the step, such as "BowlTo".
        std::string m_Tag;
    };

    /// Cues of which one is played, at random.
    using VOGroup = std::vector<BakingVOController::sVOInfo>;
    using KeyedVOGroups = OrderedMap<std::string, VOGroup>;
    using TelemetryMethods = OrderedMap<std::string, std::vector<std::string>>;
    /// Reads a "Tray" block. The trays put theirs here when the game starts.
    using TrayDataReader = std::function<std::shared_ptr<BakingTrayData>(const XmlNode& element)>;

    static inline TrayDataReader ReadTrayData;

    static constexpr const char* FIRST_TIME_USER = "FirstTimeUser";
    static constexpr const char* DEFAULT_USER = "Default";

    /// An override calls this one first.
    virtual void LoadStep(const XmlNode& element);

    virtual bool CanShowMoreApps() const { return m_CanShowMoreApps; }
    virtual bool ShowPausePanel() const { return true; }
    virtual bool ShouldSkipStepOnPrevious() const { return false; }
    virtual bool AreRequirementsMet() const { return true; }
    /// What the step adds to the recipe's totals when the recipe starts, each under its own ingredient type.
    virtual std::vector<RecipeIngredient> GetPlannedIngredients() const { return {}; }

    /// The element's tag.
    const std::string& GetStepName() const { return m_StepName; }
    /// The flow action that leads to its screen.
    const std::string& GetStepSceneName() const { return m_StepSceneName; }
    const std::string& GetStepNickName() const { return m_StepNickName; }
    int GetStepIndex() const { return m_StepIndex; }
    void SetStepIndex(int index) { m_StepIndex = index; }
    std::string GetDessertType() const;
    const std::string& GetSpecialOrderType() const { return m_SpecialOrderType; }
    int GetRequestsAmount() const { return m_RequestsAmount; }
    void SetRequestsAmount(int amount) { m_RequestsAmount = amount; }
    const std::vector<std::string>& GetCategoryTypes() const { return m_CategoryTypes; }
    /// What the step before handed over.
    FlowParameters& GetStepParameters() { return m_StepParameters; }
    void SetStepParameters(FlowParameters parameters) { m_StepParameters = std::move(parameters); }
    const TelemetryMethods& GetStepTelemetry() const { return m_StepTelemetry; }
    void SetStepTelemetry(TelemetryMethods methods) { m_StepTelemetry = std::move(methods); }
    bool GetTelemetryEnabled() const { return m_TelemetryEnabled; }

    // The screen

    int GetSceneSetupIndex() const { return m_SceneSetupIndex; }
    /// Null for a step without a tray.
    const std::shared_ptr<BakingTrayData>& GetBakingTrayData() const { return m_TrayData; }
    bool GetRemoveUsedFromScrollData() const { return m_RemoveUsedItemsFromScrollData; }
    const std::vector<std::string>& GetAppliances() const { return m_Appliances; }
    const std::string& GetApplianceType() const { return m_ApplianceType; }
    bool GetSelectAppliance() const { return m_SelectAppliance; }
    const std::vector<RecipeAction>& GetActions() const { return m_Actions; }
    bool GetPlayConfettiOnSuccess() const { return m_PlayConfettiOnSuccess; }
    bool GetMuteMusicForConfetti() const { return m_MuteMusicForConfetti; }
    bool GetShowCheckmarkOnSuccess() const { return m_ShowCheckmarkOnSuccess; }
    bool GetTakeRecipePhoto() const { return m_TakeRecipePhoto; }

    // Components. The lookups give ids, empty for none; an empty tag takes the first of the type.

    const OrderedMap<std::string, sStepComponent>& GetStepComponents() const { return m_StepComponents; }
    bool IsUsingComponent(const std::string& componentName) const { return m_StepComponents.contains(componentName); }
    /// As a component, or in an action.
    bool NeedsItem(const std::string& id) const;
    std::string RetrieveComponentIDByTag(std::string_view componentTag) const;
    std::vector<std::string> RetrieveComponentsIDByTag(std::string_view componentTag) const;
    std::string RecipeComponent(BakingEnums::eComponentTypes componentType, std::string_view tag = {}) const;
    std::string RecipeStepBowl(std::string_view tag = {}) const;
    std::string RecipeStepDessert(std::string_view tag = {}) const;
    std::string RecipeStepTool(std::string_view tag = {}) const;
    std::string RecipeStepRecipeItem(std::string_view tag = {}) const;
    std::vector<Ref<ApplianceTool>> GetToolsInStep() const;

    // What the child has added

    const OrderedMap<std::string, float>& GetAddedItems() const { return m_AddedItems; }
    void SetAddedItems(OrderedMap<std::string, float> items) { m_AddedItems = std::move(items); }
    void AddItem(const std::string& item, float quantity);
    void RemoveItem(const std::string& item, float quantity);
    void ClearAddedItems() { m_AddedItems.clear(); }
    bool GetSaveItems() const { return m_SaveItems; }
    bool GetSaveItemsToDisk() const { return m_SaveToDisk; }

    // The recipe card

    int GetInstructionSectionIndex() const { return m_InstructionSectionIndex; }
    int GetIngredientSectionIndex() const { return m_IngredientSectionIndex; }
    virtual std::string GetInstruction() const;
    virtual std::string GetIngredientText() const { return {}; }
    static std::string SetTextToBold(std::string_view text);
    /// The parts joined with ", ", the last two by the language's word for "and" (`LIST_LAST_JOIN_KEY`), each part in
    /// bold when asked. An empty part keeps its place between the commas.
    static std::string JoinAsList(const std::vector<std::string>& parts, bool bold = false);
    static constexpr const char* LIST_LAST_JOIN_KEY = "LIST_LAST_JOIN";

    // Voice-overs

    const std::vector<VOGroup>& GetFTUXIntroVOs() const { return m_FTUXIntroVOs; }
    const std::vector<VOGroup>& GetIntroVOs() const { return m_IntroVOs; }
    const std::vector<VOGroup>& GetOutroVOs() const { return m_OutroVOs; }
    const std::vector<VOGroup>& GetRepeatableVOs() const { return m_RepeatableVOs; }
    const KeyedVOGroups& GetCustomVOs() const { return m_CustomVOs; }
    KeyedVOGroups& GetCustomVOs() { return m_CustomVOs; }
    KeyedVOGroups& GetPromptVOs() { return m_PromptVOs; }
    const std::string& GetCurrentPromptKey() const { return m_CurrentPromptKey; }
    /// A key without prompts is ignored.
    void SetCurrentPromptKey(const std::string& key);
    /// Seconds of silence before the next prompt; 0 without one.
    float GetCurrentPromptTime() const;
    bool GetStopVOOnClose() const { return m_StopVOOnClose; }
    void SetStopVOOnClose(bool stop) { m_StopVOOnClose = stop; }

protected:
    /// Reads a text that is a whole number, or else names one in the game's configuration.
    static void GetUserValuesFromConfig(const std::string& configKey, int& value);

    std::string m_StepName;
    std::string m_StepSceneName;
    std::string m_StepNickName;
    std::string m_DessertType;
    std::string m_InstructionSectionKey;
    int m_InstructionSectionIndex = -1;
    int m_IngredientSectionIndex = -1;
    std::vector<std::string> m_Appliances;
    OrderedMap<std::string, sStepComponent> m_StepComponents;
    FlowParameters m_StepParameters;
    TelemetryMethods m_StepTelemetry;
    std::vector<RecipeAction> m_Actions;
    std::shared_ptr<BakingTrayData> m_TrayData;
    OrderedMap<std::string, float> m_AddedItems;
    std::string m_SpecialOrderType;
    bool m_StopVOOnClose = true;
    int m_RequestsAmount = 0;
    std::vector<VOGroup> m_FTUXIntroVOs;
    std::vector<VOGroup> m_IntroVOs;
    std::vector<VOGroup> m_OutroVOs;
    std::vector<VOGroup> m_RepeatableVOs;
    KeyedVOGroups m_PromptVOs;
    KeyedVOGroups m_CustomVOs;
    bool m_PlayConfettiOnSuccess = false;
    bool m_SelectAppliance = true;
    std::string m_ApplianceType;
    int m_SceneSetupIndex = 0;
    bool m_TakeRecipePhoto = false;
    std::string m_CurrentPromptKey;
    bool m_ShowCheckmarkOnSuccess = false;
    bool m_MuteMusicForConfetti = false;
    bool m_TelemetryEnabled = true;
    bool m_SaveItems = false;
    bool m_SaveToDisk = false;
    bool m_CanShowMoreApps = true;
    std::vector<std::string> m_CategoryTypes;
    bool m_RemoveUsedItemsFromScrollData = false;
    int m_StepIndex = -1;

private:
    void LoadAttributes(const XmlNode& element);
    void LoadComponents(const XmlNode& element);
    void LoadAppliances(const XmlNode& element);
    void LoadStepVOs(const XmlNode& element);
    void LoadTelemetry(const XmlNode& element);
    void LoadTrayData(const XmlNode& element);
    void LoadActions(const XmlNode& element);
};

}
