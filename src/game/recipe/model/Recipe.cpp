#include "game/recipe/model/Recipe.h"

#include "framework/data/configuration/ConfigurationManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/orders/IBakingOrdersService.h"
#include "game/steps/revealing/IcingScrollDataItem.h"

namespace Kelto::Baking {

Recipe::Recipe(std::string recipeName, const std::string& path)
    : m_RecipeName(std::move(recipeName)), m_OrdersService(CoreServices::Get<IBakingOrdersService>()) {
    LoadRecipe(path);
}

void Recipe::LoadRecipe(const std::string& path) {
    const std::optional<XmlNode> root = RecipeXml::Load(path);
    if (!root) {
        Log::Error(" The path to recipe named {} doesn't exist ", path);
        return;
    }
    if (!m_RecipeName.empty()) m_IsFirstTimeUserExperience = RecipeManager::LoadRecipeFTUXValue(m_RecipeName, true);

    if (const XmlNode* components = root->FindChild("Components")) LoadComponents(*components);
    if (const XmlNode* steps = root->FindChild("steps")) LoadSteps(*steps);
    AssignUnloadIndices();

    RecipeXml::Read(*root, "ingredientKey", m_IngredientKey);
    RecipeXml::Read(*root, "instructionKey", m_InstructionKey);
    RecipeXml::Read(*root, "instructionsTitleKey", m_InstructionsTitleKey);
    RecipeXml::Read(*root, "moreAppsEnabled", m_IsMoreAppsEnabled);
}

void Recipe::LoadComponents(const XmlNode& block) {
    for (const XmlNode* element : block.FindChildren("Component")) {
        std::string id = RecipeXml::Require(*element, "name");
        const std::string typeName = RecipeXml::Require(*element, "type");
        const std::optional<eComponentTypes> type = ParseEnum<eComponentTypes>(typeName);
        if (!type) element->Fail(fmt::format("\"{}\" is not a type of component", typeName));
        bool activeOnLoad = false;
        bool repositionOnLoad = false;
        RecipeXml::ReadLenient(*element, "activeOnLoad", activeOnLoad);
        RecipeXml::ReadLenient(*element, "repositionOnLoad", repositionOnLoad);

        ComponentTable& table = m_Components[*type];
        if (table.contains(id)) {
            // A repeated name ends the block: what follows it is taken to be as doubtful as the repeat.
            Log::Warning("component named {} of type {} is already registered", id, typeName);
            break;
        }
        RecipeComponent component(id, RecipeXml::GetText(*element, "prefabName"), *type, activeOnLoad,
                                  repositionOnLoad);
        if (const XmlNode* copyFrom = element->FindAttribute("copyFrom")) component.SetCopyFrom(copyFrom->Text);
        table.emplace(std::move(id), std::move(component));
    }
}

void Recipe::LoadSteps(const XmlNode& block) {
    for (const XmlNode& element : block.Children) {
        std::shared_ptr<RecipeStep> step = RecipeStepBuilder::BuildStep(element, this);
        if (!step) continue;
        step->SetStepIndex(GetNbRecipeSteps());
        m_RecipeSteps.push_back(std::move(step));
    }
}

void Recipe::AssignUnloadIndices() {
    for (auto table = m_Components.begin(); table != m_Components.end(); ++table)
        for (auto component = table.value().begin(); component != table.value().end(); ++component)
            for (const std::shared_ptr<RecipeStep>& step : m_RecipeSteps)
                if (step->NeedsItem(component->first)) component.value().SetUnloadRecipeStepIndex(step->GetStepIndex());
    // What an item copies from stays until the item's first step, where the copy is made.
    for (const auto& [type, table] : m_Components)
        for (const auto& [id, component] : table) {
            if (component.GetCopyFrom().empty()) continue;
            const auto first =
                std::ranges::find_if(m_RecipeSteps, [&](const auto& step) { return step->NeedsItem(id); });
            if (first == m_RecipeSteps.end()) continue;
            for (auto source = m_Components.begin(); source != m_Components.end(); ++source)
                if (auto found = source.value().find(component.GetCopyFrom()); found != source.value().end())
                    found.value().SetUnloadRecipeStepIndex(
                        std::max(found->second.GetUnloadRecipeStepIndex(), (*first)->GetStepIndex()));
        }
}

const Recipe::ComponentTable* Recipe::FindComponents(BakingEnums::eComponentTypes type) const {
    const auto found = m_Components.find(type);
    return found == m_Components.end() ? nullptr : &found->second;
}

std::shared_ptr<RecipeStep> Recipe::GetRecipeStep(int index) const {
    return index >= 0 && index < GetNbRecipeSteps() ? m_RecipeSteps[index] : nullptr;
}

std::shared_ptr<RecipeStep> Recipe::GetRecipeStep(std::string_view nickName) const {
    for (const std::shared_ptr<RecipeStep>& step : m_RecipeSteps)
        if (step->GetStepNickName() == nickName) return step;
    return nullptr;
}

void Recipe::SwitchRecipeStepOrder(std::string_view nicknameA, std::string_view nicknameB) {
    int indexA = -1;
    int indexB = -1;
    for (int i = 0; i < GetNbRecipeSteps(); ++i) {
        if (m_RecipeSteps[i]->GetStepNickName() == nicknameA)
            indexA = i;
        else if (m_RecipeSteps[i]->GetStepNickName() == nicknameB)
            indexB = i;
    }
    if (indexA >= 0 && indexB >= 0 && GetNbRecipeSteps() > 2) std::swap(m_RecipeSteps[indexA], m_RecipeSteps[indexB]);
}

void Recipe::RemoveRecipeStep(std::string_view stepNickname) {
    const auto found = std::ranges::find_if(m_RecipeSteps, [&](const std::shared_ptr<RecipeStep>& step) {
        return step->GetStepNickName() == stepNickname;
    });
    if (found != m_RecipeSteps.end()) m_RecipeSteps.erase(found);
}

std::shared_ptr<IBakingOrder> Recipe::GetCurrentOrder() { return m_CurrentOrder ? m_CurrentOrder : FindActiveOrder(); }

std::shared_ptr<IBakingOrder> Recipe::FindActiveOrder() {
    m_CurrentOrder = m_OrdersService ? m_OrdersService->FindActiveOrder() : nullptr;
    return m_CurrentOrder;
}

bool Recipe::IsFirstTimeUserExperience() const {
    if (ConfigurationManager::IsInstanceNull()) return m_IsFirstTimeUserExperience;
    return m_IsFirstTimeUserExperience &&
           ConfigurationManager::Instance()->GetBoolValue(FIRST_TIME_USER_EXPERIENCE_ENABLED_CONFIG_KEY, false);
}

void Recipe::SetIsFirstTimeUserExperience(bool isFirstTime) {
    if (isFirstTime == m_IsFirstTimeUserExperience) return;
    m_IsFirstTimeUserExperience = isFirstTime;
    if (!m_RecipeName.empty()) RecipeManager::SaveRecipeFTUXValue(m_RecipeName, isFirstTime);
}

std::vector<Color> Recipe::GetIcingColors(std::string_view icingStepNickName, const std::string& scrollDataName) const {
    std::vector<Color> colors;
    const std::shared_ptr<RecipeStep> step = GetRecipeStep(icingStepNickName);
    const Ref<ScrollData> scrollData = Resources::Load<ScrollData>(SCROLLDATA_PATH + scrollDataName);
    if (!step || !scrollData) return colors;
    for (const auto& [key, quantity] : step->GetAddedItems()) {
        if (key.empty()) continue;
        const Ref<ScrollDataItem> item = scrollData->GetScrollDataItemItemByItemID(key);
        if (const auto* icing = dynamic_cast<const IIcingDataItem*>(item.Get()))
            colors.push_back(icing->GetInlineColor());
    }
    return colors;
}

std::vector<Color> Recipe::GetFruitsColors(std::string_view fruitCuttingStepNickName) const {
    std::vector<Color> colors;
    const std::shared_ptr<RecipeStep> step = GetRecipeStep(fruitCuttingStepNickName);
    if (!step) return colors;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    for (const auto& [key, quantity] : step->GetAddedItems())
        if (const Ingredient* row = manager->FindIngredient(key)) colors.push_back(row->GetTint());
    return colors;
}

}
