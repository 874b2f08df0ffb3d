/*
 * Fills a step from its XML element and then answers for it while the recipe runs. LoadStep reads
 * the attributes first and the child blocks after them, each block into its own members, and an
 * absent block leaves those members alone. The later methods work on what was loaded: they match
 * the step's components with the recipe's, count the items added, choose the prompt timing and
 * build card texts. The recipe, the translations and the configuration come from shared services,
 * and the methods here check for a missing one before they use it.
 */
#include "game/recipe/model/RecipeStep.h"

#include "engine/core/Strings.h"
#include "engine/core/TypeName.h"
#include "framework/data/configuration/ConfigurationManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

namespace {

// The group tags that LoadStepVOs looks for. A new tag needs a branch there too, or its groups end
// up among the repeatable ones.
constexpr std::array VOICE_GROUPS = {"FTUXIntroVoiceOver", "IntroVoiceOver",      "OutroVoiceOver",
                                     "CustomVoiceOver",    "RepeatableVoiceOver", "PromptVoiceOver"};

/// Absent or empty reads as the default; any other text is true only when it says so.
bool ReadCueFlag(const XmlNode& cue, std::string_view name, bool defaultValue) {
    const std::string text = RecipeXml::GetText(cue, name);
    // Must return before the read below: its value starts as false and would override a default of
    // true.
    if (text.empty()) return defaultValue;
    bool value = false;
    RecipeXml::ReadLenient(cue, name, value);
    return value;
}

// A cue without a path attribute is skipped, so the result can be empty even when the group has
// cues; the callers check for that.
RecipeStep::VOGroup ReadCues(const XmlNode& group) {
    RecipeStep::VOGroup cues;
    for (const XmlNode* cue : group.FindChildren("VoiceOver")) {
        if (!cue->FindAttribute("path")) continue;
        BakingVOController::sVOInfo info;
        info.m_VOPath = RecipeXml::GetText(*cue, "path");
        info.m_AnimationName = RecipeXml::GetText(*cue, "animationType");
        info.m_IsQueued = ReadCueFlag(*cue, "queue", true);
        info.m_IsForced = ReadCueFlag(*cue, "force", false);
        RecipeXml::Read(*cue, "doNotPlayTime", info.m_DoNotPlayTime);
        info.m_DelayToNextVO = BakingVOController::DELAY_BETWEEN_VOS;
        cues.push_back(std::move(info));
    }
    return cues;
}

// The key is checked before the cues, so a repeated key is reported even when the second group is
// empty. An empty group is not stored and leaves its key free.
void AddKeyed(RecipeStep::KeyedVOGroups& groups, const XmlNode& group, RecipeStep::VOGroup cues) {
    const std::string key = RecipeXml::GetText(group, "key");
    if (groups.contains(key)) group.Fail(fmt::format("the voice-over key \"{}\" is used twice in this step", key));
    if (!cues.empty()) groups.emplace(key, std::move(cues));
}

}

void RecipeStep::LoadStep(const XmlNode& element) {
    m_StepName = element.Name;
    // The tag stands in as nickname only when none is set yet. This comes before the attributes,
    // so that stepNickName can still replace it.
    if (m_StepNickName.empty()) m_StepNickName = element.Name;
    // typeid on a polymorphic object gives its actual class, so each kind of step gets a scene
    // name of its own. Called from a base constructor, it would name the base class instead.
    m_StepSceneName = "GO_TO_" + BakingEnums::AssetNameToEnum(SimpleTypeName(typeid(*this)));
    if (!element.Attributes.empty()) LoadAttributes(element);

    LoadComponents(element);
    LoadAppliances(element);
    LoadStepVOs(element);
    LoadTelemetry(element);
    LoadTrayData(element);
    LoadActions(element);
}

void RecipeStep::LoadAttributes(const XmlNode& element) {
    RecipeXml::Read(element, "sceneSetupIndex", m_SceneSetupIndex);
    RecipeXml::Read(element, "trackTelemetry", m_TelemetryEnabled);
    RecipeXml::Read(element, "instructionSectionKey", m_InstructionSectionKey);
    RecipeXml::Read(element, "instructionSectionIndex", m_InstructionSectionIndex);
    RecipeXml::Read(element, "ingredientSectionIndex", m_IngredientSectionIndex);
    RecipeXml::Read(element, "dessert", m_DessertType);
    RecipeXml::Read(element, "specialOrderType", m_SpecialOrderType);
    // The mute flag belongs to the confetti flag and is looked at only when that attribute is
    // present; on its own it has no effect.
    if (element.FindAttribute("playConfettiOnSuccess")) {
        RecipeXml::Read(element, "playConfettiOnSuccess", m_PlayConfettiOnSuccess);
        RecipeXml::Read(element, "muteMusicForConfetti", m_MuteMusicForConfetti);
    }
    RecipeXml::Read(element, "takeRecipePhoto", m_TakeRecipePhoto);
    RecipeXml::Read(element, "selectAppliance", m_SelectAppliance);
    RecipeXml::Read(element, "stepNickName", m_StepNickName);
    RecipeXml::Read(element, "showCheckmarkOnSuccess", m_ShowCheckmarkOnSuccess);
    RecipeXml::Read(element, "saveItemForLater", m_SaveItems);
    RecipeXml::Read(element, "saveToDiskOnStart", m_SaveToDisk);
    RecipeXml::Read(element, "removeUsedItemsFromScrollData", m_RemoveUsedItemsFromScrollData);
    RecipeXml::Read(element, "canShowMoreApps", m_CanShowMoreApps);
    if (const XmlNode* categories = element.FindAttribute("categoryTypes")) {
        // Trimming after the split allows spaces behind the commas: "a, b" gives "a" and "b".
        for (const std::string& piece : Strings::Split(categories->Text, ','))
            if (!piece.empty()) m_CategoryTypes.push_back(Strings::Trim(piece));
    }
}

void RecipeStep::LoadComponents(const XmlNode& element) {
    const XmlNode* block = element.FindChild("components");
    if (!block) return;
    for (const XmlNode* component : block->FindChildren("component")) {
        std::string name = RecipeXml::Require(*component, "name");
        // A component without a tag can still be looked up, under "Default".
        std::string tag = "Default";
        RecipeXml::Read(*component, "tag", tag);
        // The first component of a name wins; a later one with the same name is dropped along with
        // its tag.
        if (!m_StepComponents.contains(name)) m_StepComponents.emplace(name, sStepComponent{name, std::move(tag)});
    }
}

void RecipeStep::LoadAppliances(const XmlNode& element) {
    const XmlNode* block = element.FindChild("Appliances");
    if (!block) return;
    // The type stands on the block and holds for the whole list, while the names come from the
    // children; a child without a name is skipped.
    RecipeXml::Read(*block, "applianceType", m_ApplianceType);
    for (const XmlNode* appliance : block->FindChildren("Appliance"))
        if (const XmlNode* name = appliance->FindAttribute("name")) m_Appliances.push_back(name->Text);
}

void RecipeStep::LoadStepVOs(const XmlNode& element) {
    const XmlNode* block = element.FindChild("VoiceOvers");
    if (!block) return;
    // Going tag by tag collects the groups by kind, wherever they stand in the block.
    for (const std::string_view tag : VOICE_GROUPS) {
        for (const XmlNode* group : block->FindChildren(tag)) {
            VOGroup cues = ReadCues(*group);
            if (tag == "CustomVoiceOver") {
                // A custom group is found by its key alone, so one without a key is left out.
                if (group->FindAttribute("key")) AddKeyed(m_CustomVOs, *group, std::move(cues));
            } else if (tag == "PromptVoiceOver") {
                if (!group->FindAttribute("key")) continue;
                float promptTime = 0;
                // -1 marks a first time that the file does not give; 0 could not, as it is a
                // usable time.
                float firstPromptTime = -1;
                RecipeXml::Read(*group, "promptTime", promptTime);
                RecipeXml::Read(*group, "firstPromptTime", firstPromptTime);
                for (BakingVOController::sVOInfo& cue : cues) {
                    cue.m_PromptTime = promptTime;
                    // With a promptTime of 8 and no firstPromptTime both become 8; with a
                    // firstPromptTime of 3 the first wait is 3 and the later ones 8. Each cue gets
                    // a copy, as GetCurrentPromptTime reads the times from the front cue of a
                    // group.
                    cue.m_FirstPromptTime = firstPromptTime == -1 ? promptTime : firstPromptTime;
                }
                AddKeyed(m_PromptVOs, *group, std::move(cues));
            } else if (!cues.empty()) {
                std::vector<VOGroup>& groups = tag == "FTUXIntroVoiceOver" ? m_FTUXIntroVOs
                                               : tag == "IntroVoiceOver"   ? m_IntroVOs
                                               : tag == "OutroVoiceOver"   ? m_OutroVOs
                                                                           : m_RepeatableVOs;
                groups.push_back(std::move(cues));
            }
        }
    }
    // Starts on the map's first entry, so that a prompt time is available before
    // SetCurrentPromptKey is called.
    if (!m_PromptVOs.empty()) m_CurrentPromptKey = m_PromptVOs.begin()->first;
}

void RecipeStep::LoadTelemetry(const XmlNode& element) {
    const XmlNode* block = element.FindChild("Telemetry");
    if (!block) return;
    for (const XmlNode* method : block->FindChildren("Method")) {
        const std::string key = RecipeXml::GetText(*method, "key");
        const std::string name = RecipeXml::GetText(*method, "name");
        // Methods that share a key gather in one list, in the order they are read; an entry that
        // lacks its key or its name is skipped.
        if (!key.empty() && !name.empty()) m_StepTelemetry[key].push_back(name);
    }
}

void RecipeStep::LoadTrayData(const XmlNode& element) {
    const XmlNode* block = element.FindChild("Tray");
    if (!block) return;
    // Calling an empty std::function throws, so without a reader the step loads with a null tray.
    if (!ReadTrayData) {
        Log::Warning("The tray of step {} is left out: no tray reader is installed", m_StepNickName);
        return;
    }
    m_TrayData = ReadTrayData(*block);
}

void RecipeStep::LoadActions(const XmlNode& element) {
    const XmlNode* block = element.FindChild("Actions");
    if (!block) return;
    // RecipeAction's constructor reads the element, so a wrong moment is reported from there.
    for (const XmlNode* action : block->FindChildren("Action"))
        m_Actions.emplace_back(*action);
}

std::string RecipeStep::GetDessertType() const {
    // The step's own dessert goes before the recipe's default. Without a manager the result is the
    // member itself, which may be empty.
    if (!m_DessertType.empty() || RecipeManager::IsInstanceNull()) return m_DessertType;
    return RecipeManager::Instance()->GetDefaultDessertType();
}

bool RecipeStep::NeedsItem(const std::string& id) const {
    return IsUsingComponent(id) ||
           std::ranges::any_of(m_Actions, [&](const RecipeAction& action) { return action.GetItemID() == id; });
}

// Takes the first match in the map's order; when several components share a tag,
// RetrieveComponentsIDByTag gives them all.
std::string RecipeStep::RetrieveComponentIDByTag(std::string_view componentTag) const {
    for (const auto& [name, component] : m_StepComponents)
        if (component.m_Tag == componentTag) return name;
    return {};
}

std::vector<std::string> RecipeStep::RetrieveComponentsIDByTag(std::string_view componentTag) const {
    std::vector<std::string> names;
    for (const auto& [name, component] : m_StepComponents)
        if (component.m_Tag == componentTag) names.push_back(name);
    return names;
}

// The type is known only to the recipe and the tag only to the step, so an id has to appear in
// both tables. If the recipe has bowls A and B and the step uses only B, asking for a bowl gives
// B. Inside this class the name means this method and hides the class RecipeComponent.
std::string RecipeStep::RecipeComponent(BakingEnums::eComponentTypes componentType, std::string_view tag) const {
    const Ref<Recipe> recipe = RecipeManager::IsInstanceNull() ? Ref<Recipe>() : RecipeManager::Instance()->GetRecipe();
    const Recipe::ComponentTable* table = recipe ? recipe->FindComponents(componentType) : nullptr;
    // No manager, no recipe and no component of this type all end here with an error. A step that
    // merely has no match returns an empty id without a log entry.
    if (!table || table->empty()) {
        Log::Error("Could not load the specified component{} as none is present in the recipe",
                   EnumName(componentType));
        return {};
    }
    for (const auto& [name, component] : m_StepComponents)
        if (table->contains(name) && (tag.empty() || component.m_Tag == tag)) return name;
    return {};
}

std::string RecipeStep::RecipeStepBowl(std::string_view tag) const {
    return RecipeComponent(BakingEnums::eComponentTypes::BOWL, tag);
}

std::string RecipeStep::RecipeStepDessert(std::string_view tag) const {
    return RecipeComponent(BakingEnums::eComponentTypes::DESSERT, tag);
}

std::string RecipeStep::RecipeStepTool(std::string_view tag) const {
    return RecipeComponent(BakingEnums::eComponentTypes::APPLIANCE_TOOL, tag);
}

std::string RecipeStep::RecipeStepRecipeItem(std::string_view tag) const {
    return RecipeComponent(BakingEnums::eComponentTypes::RECIPE_ITEM, tag);
}

// Asks the manager for each component as a tool and leaves out those for which it returns none, so
// the list can be shorter than the step's components.
std::vector<Ref<ApplianceTool>> RecipeStep::GetToolsInStep() const {
    std::vector<Ref<ApplianceTool>> tools;
    if (RecipeManager::IsInstanceNull()) return tools;
    const RecipeManager& manager = *RecipeManager::Instance();
    for (const auto& [name, component] : m_StepComponents)
        if (const Ref<ApplianceTool> tool =
                manager.GetRecipeItem<ApplianceTool>(name, BakingEnums::eComponentTypes::APPLIANCE_TOOL))
            tools.push_back(tool);
    return tools;
}

void RecipeStep::AddItem(const std::string& item, float quantity) {
    if (item.empty()) return;
    // Amounts add up under one id: 1 and then 0.5 leave 1.5. The sum is stored before the manager
    // is told, so it already sees the new amount.
    m_AddedItems[item] += quantity;
    if (!RecipeManager::IsInstanceNull()) RecipeManager::Instance()->OnItemAddedToRecipe(item);
}

void RecipeStep::RemoveItem(const std::string& item, float quantity) {
    auto entry = m_AddedItems.find(item);
    // Removing something that was never added changes nothing and is not reported to the manager.
    if (item.empty() || entry == m_AddedItems.end()) return;
    entry.value() -= quantity;
    // An entry goes as soon as its amount reaches 0 or less, so a removal leaves no negative
    // amount behind. The manager is told about a partial removal as well.
    if (entry->second <= 0) m_AddedItems.erase(entry);
    if (!RecipeManager::IsInstanceNull()) RecipeManager::Instance()->OnItemRemovedFromRecipe(item);
}

std::string RecipeStep::GetInstruction() const {
    if (m_InstructionSectionKey.empty()) return {};
    const auto localization = CoreServices::Get<ILocalizationService>();
    // Without a localization service the key itself is returned, so the card still shows
    // something.
    return localization ? localization->GetText(m_InstructionSectionKey) : m_InstructionSectionKey;
}

// Puts the mark before the text and after each space, so that every word carries its own: "brown
// sugar" becomes "@brown @sugar".
std::string RecipeStep::SetTextToBold(std::string_view text) {
    if (text.empty()) return {};
    std::string bold = "@";
    for (const char character : text) {
        bold += character;
        if (character == ' ') bold += '@';
    }
    return bold;
}

std::string RecipeStep::JoinAsList(const std::vector<std::string>& parts, bool bold) {
    // The last two parts are joined by the language's own word, as in "the sugar and the butter"; that word is never
    // in bold, whatever the parts are.
    const auto localization = CoreServices::Get<ILocalizationService>();
    const std::string lastWord = localization ? localization->GetText(LIST_LAST_JOIN_KEY) : std::string();
    // Without a service or a translated word the last two parts are joined by a comma like the
    // others.
    const std::string lastJoin = lastWord.empty() ? ", " : " " + lastWord + " ";
    std::string list;
    for (size_t index = 0; index < parts.size(); ++index) {
        // With "and" as the word, three parts give "a, b and c" and two give "a and b". A single
        // part is also the last one, but the test for index 0 keeps it from getting a join.
        if (index > 0) list += index + 1 == parts.size() ? lastJoin : ", ";
        list += bold ? SetTextToBold(parts[index]) : parts[index];
    }
    return list;
}

void RecipeStep::SetCurrentPromptKey(const std::string& key) {
    auto prompts = m_PromptVOs.find(key);
    if (prompts == m_PromptVOs.end()) return;
    m_CurrentPromptKey = key;
    // The front cue carries the time index for its whole group. Setting it to 0 makes
    // GetCurrentPromptTime start again with the first prompt time, even when the key is the same
    // as before.
    if (!prompts->second.empty()) prompts.value().front().m_CurrentTimeIndex = 0;
}

float RecipeStep::GetCurrentPromptTime() const {
    const auto prompts = m_PromptVOs.find(m_CurrentPromptKey);
    if (prompts == m_PromptVOs.end() || prompts->second.empty()) return 0;
    const BakingVOController::sVOInfo& first = prompts->second.front();
    // An index of 0 means the first wait; from 1 on the regular time applies.
    return first.m_CurrentTimeIndex < 1 ? first.m_FirstPromptTime : first.m_PromptTime;
}

void RecipeStep::GetUserValuesFromConfig(const std::string& configKey, int& value) {
    // A text such as "3" is the value itself, and the configuration is not asked.
    if (const std::optional<int> number = RecipeXml::ParseWholeNumber(configKey)) {
        value = *number;
        return;
    }
    // Set before the lookups, so that each failure below leaves 0 and not what the caller had in
    // the variable.
    value = 0;
    if (ConfigurationManager::IsInstanceNull()) return;
    const JsonValue configured = ConfigurationManager::Instance()->GetObjectValue(configKey, JsonValue());
    // A key that is not configured gives 0 without an error; only a value that is present but
    // unusable is logged.
    if (configured.IsNull()) return;

    // Lets the configuration hold the number either as a text or as a JSON number, with one parser
    // for both.
    const auto readInteger = [](const JsonValue& json) {
        const std::string* text = json.AsText();
        return RecipeXml::ParseWholeNumber(text ? *text : json.ToString());
    };
    // A plain value holds for all users, while a table has one entry for first-time users and one
    // for the rest.
    const Hashtable* table = configured.AsTable();
    if (!table) {
        const std::optional<int> number = readInteger(configured);
        if (number)
            value = *number;
        else
            Log::Error("No value could be determined from {}, in Configuration file.", configKey);
        return;
    }
    const Recipe* recipe = RecipeStepBuilder::GetCurrentRecipe();
    // Without a current recipe the default entry is used. With FirstTimeUser 2 and Default 4, a
    // first-time recipe gets 2 and any other gets 4.
    const char* member = recipe && recipe->IsFirstTimeUserExperience() ? FIRST_TIME_USER : DEFAULT_USER;
    const auto found = table->find(member);
    // One entry does not stand in for the other: if the chosen one is missing, the value stays 0.
    if (found == table->end()) {
        Log::Error("{} does not contain hash key {}, in Configuration file.", configKey, member);
        return;
    }
    const std::optional<int> number = readInteger(found->second);
    if (number)
        value = *number;
    else
        Log::Error("Hash key {} was expecting an integer value, in Configuration file.", member);
}

}
