#pragma once

#include "framework/foundation/Kelto.h"
#include "game/recipe/model/RecipeComponent.h"

namespace Kelto::UI::Scrollers {
class ScrollDataItem;
}

namespace Kelto::Baking {

class IBakingOrder;
class IBakingOrdersService;
class RecipeStep;

/// One dessert's play, read from its file: the scene items, the steps and the card's texts.
class Recipe : public Tracked {
public:
    using ComponentTable = OrderedMap<std::string, RecipeComponent>;

    static constexpr const char* SCROLLDATA_PATH = "Prefabs/GameScene/Tray/ScrollData/";
    static constexpr const char* FIRST_TIME_USER_EXPERIENCE_ENABLED_CONFIG_KEY = "FirstTimeUserExperienceEnabled";

    /// A missing file is logged and leaves the recipe empty; a faulty one throws.
    Recipe(std::string recipeName, const std::string& path);

    const std::string& GetRecipeName() const { return m_RecipeName; }
    const std::string& GetInstructionKey() const { return m_InstructionKey; }
    const std::string& GetIngredientKey() const { return m_IngredientKey; }
    /// The heading of the card's instructions: desserts that never see the oven say so.
    const std::string& GetInstructionsTitleKey() const { return m_InstructionsTitleKey; }
    bool GetMoreAppsEnabled() const { return m_IsMoreAppsEnabled; }
    /// The child's choices, by appliance type.
    OrderedMap<std::string, std::string>& GetSelectedAppliances() { return m_SelectedAppliances; }

    const OrderedMap<BakingEnums::eComponentTypes, ComponentTable>& GetComponents() const { return m_Components; }
    /// These are null when the recipe has no component of the type.
    const ComponentTable* FindComponents(BakingEnums::eComponentTypes type) const;
    const ComponentTable* GetBowls() const { return FindComponents(BakingEnums::eComponentTypes::BOWL); }
    const ComponentTable* GetDesserts() const { return FindComponents(BakingEnums::eComponentTypes::DESSERT); }
    const ComponentTable* GetTools() const { return FindComponents(BakingEnums::eComponentTypes::APPLIANCE_TOOL); }
    const ComponentTable* GetCustomRecipeItems() const {
        return FindComponents(BakingEnums::eComponentTypes::RECIPE_ITEM);
    }

    int GetNbRecipeSteps() const { return static_cast<int>(m_RecipeSteps.size()); }
    const std::vector<std::shared_ptr<RecipeStep>>& GetRecipeSteps() const { return m_RecipeSteps; }
    /// Null when there is no such step.
    std::shared_ptr<RecipeStep> GetRecipeStep(int index) const;
    std::shared_ptr<RecipeStep> GetRecipeStep(std::string_view nickName) const;
    void SwitchRecipeStepOrder(std::string_view nicknameA, std::string_view nicknameB);
    void RemoveRecipeStep(std::string_view stepNickname);

    /// The order that this play serves, or null.
    std::shared_ptr<IBakingOrder> GetCurrentOrder();
    std::shared_ptr<IBakingOrder> FindActiveOrder();

    /// The recipe has never been finished, and the configuration wants first-time content.
    bool IsFirstTimeUserExperience() const;
    void SetIsFirstTimeUserExperience(bool isFirstTime);

    /// The inline colours of the icings that the child added in a step, in the order added.
    std::vector<Color> GetIcingColors(std::string_view icingStepNickName, const std::string& scrollDataName) const;
    std::vector<Color> GetFruitsColors(std::string_view fruitCuttingStepNickName) const;

private:
    void LoadRecipe(const std::string& path);
    void LoadComponents(const XmlNode& block);
    void LoadSteps(const XmlNode& block);
    void AssignUnloadIndices();

    std::string m_RecipeName;
    OrderedMap<BakingEnums::eComponentTypes, ComponentTable> m_Components;
    std::vector<std::shared_ptr<RecipeStep>> m_RecipeSteps;
    OrderedMap<std::string, std::string> m_SelectedAppliances;
    std::string m_InstructionKey;
    std::string m_IngredientKey;
    std::string m_InstructionsTitleKey = "INSTRUCTIONS_TITLE";
    std::shared_ptr<IBakingOrder> m_CurrentOrder;
    bool m_IsFirstTimeUserExperience = false;
    bool m_IsMoreAppsEnabled = true;
    std::shared_ptr<IBakingOrdersService> m_OrdersService;
};

}
