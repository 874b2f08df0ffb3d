/*
 * Keeps the objects of a recipe alive from one step to the next, in tables sorted by component
 * type and then by name, and counts the items that steps have saved. A request by name first looks
 * through those tables, and only when nothing is held there does it build the item from the
 * recipe's component and add it. Moving between steps unloads the items whose last step was the
 * one just left. The saved counts live apart from the tables, under item and step name joined
 * together, and go to and from disk as one record for each recipe.
 */
#include "engine/core/Strings.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

namespace {

constexpr std::array COMPONENT_TYPES = {eComponentTypes::BOWL, eComponentTypes::DESSERT,
                                        eComponentTypes::APPLIANCE_TOOL, eComponentTypes::INGREDIENT,
                                        eComponentTypes::RECIPE_ITEM};

/// Bowls are registered by name with the scene types, above this library.
bool IsBowl(const RecipeItem& item) {
    // The lookup gives null while no such type is registered, and then nothing counts as a bowl.
    // The item's type is the one of its actual class, not RecipeItem, because typeid looks through
    // a reference to a polymorphic class.
    const TypeInfo* bowl = TypeInfo::Find("Kelto.Baking.GenericBowl");
    const TypeInfo* type = TypeInfo::Find(typeid(item));
    return bowl && type && type->IsKindOf(bowl->GetId());
}

/// Both the writer and the reader name the record this way, whatever the device's language.
std::string SavedItemsKey(const std::string& recipeName) { return Strings::ToUpper(recipeName) + "_SAVED_DATA"; }

}

// Gives each listed type an empty table. A table that is already there keeps its items, so a
// second call loses nothing.
void RecipeManager::InitializeComponentDictionnary() {
    for (const eComponentTypes type : COMPONENT_TYPES)
        m_PersistentItems.try_emplace(type);
}

// Searches the tables of all types, since the caller knows only the name. The pointer leads into
// the recipe's own data, so it must not outlive the recipe.
const RecipeComponent* RecipeManager::GetRecipeComponent(const std::string& componentName) const {
    if (!m_Recipe) return nullptr;
    for (const auto& [type, table] : m_Recipe->GetComponents())
        if (const auto found = table.find(componentName); found != table.end()) return &found->second;
    return nullptr;
}

// Builds one component of the recipe and keeps it. Null has several meanings here: no such
// component, a template that did not load, or an item that is held already. A caller that wants
// the held one must look it up first, as GetRecipeItem does.
Ref<RecipeItem> RecipeManager::LoadStepPersistantObject(const std::string& componentName) {
    const RecipeComponent* component = GetRecipeComponent(componentName);
    if (!component) return nullptr;
    ItemTable& table = m_PersistentItems[component->GetComponentType()];
    if (table.contains(componentName)) return nullptr;

    const Ref<RecipeItem> item = RecipeAssetsLoader::LoadAssetItem<RecipeItem>(
        component->GetPrefabName(), BakingEnums::EnumToAssetName(EnumName(component->GetComponentType())));
    if (!item) return nullptr;

    // The name serves both as the item's ID and as its key in the table, which lets DestroyItem
    // find the entry from the item alone.
    item->SetCustomization(m_PersistentParameters);
    item->SetItemID(componentName);
    item->SetCopyFromID(component->GetCopyFrom());
    SceneObject& object = item->GetObject();
    object.SetParent(&GetObject());
    // Only the depth is reset: x and y stay as they are once the object hangs under the manager.
    if (component->GetRepositionOnLoad()) {
        const Vector3 position = object.GetPosition();
        object.SetPosition({position.x, position.y, 0});
    }
    object.SetActive(component->GetActiveOnLoad());
    table.emplace(componentName, item);
    return item;
}

// Loads whatever the current step uses. Items that are already held are skipped by the other
// overload, so calling this again makes no duplicates, and one failed load does not stop the rest.
void RecipeManager::LoadStepPersistantObject() {
    const std::shared_ptr<RecipeStep> step = GetCurrentRecipeStep();
    if (!step) return;
    for (const auto& [name, component] : step->GetStepComponents())
        LoadStepPersistantObject(name);
}

Ref<RecipeItem> RecipeManager::FindItem(const std::string& id, eComponentTypes type) const {
    const auto table = m_PersistentItems.find(type);
    if (table == m_PersistentItems.end()) return nullptr;
    const auto found = table->second.find(id);
    return found == table->second.end() ? nullptr : found->second;
}

Ref<RecipeItem> RecipeManager::FindItem(const std::string& id) const {
    for (const auto& [type, table] : m_PersistentItems)
        if (const auto found = table.find(id); found != table.end()) return found->second;
    return nullptr;
}

// Looks in every table, then tries to load the item from the recipe. The result is still null for
// a name that the recipe does not know.
Ref<RecipeItem> RecipeManager::GetRecipeItem(const std::string& itemID) {
    if (const Ref<RecipeItem> item = FindItem(itemID)) return item;
    return LoadStepPersistantObject(itemID);
}

// Collects the held items and takes their names out of the caller's list. Names are loaded only
// when not a single one was held, and the result may then contain nulls for those that failed.
std::vector<Ref<RecipeItem>> RecipeManager::GetRecipeItems(std::vector<std::string>& itemIDs) {
    std::vector<Ref<RecipeItem>> items;
    for (const auto& [type, table] : m_PersistentItems) {
        for (const auto& [id, item] : table) {
            std::string found;
            for (const std::string& wanted : itemIDs) {
                if (wanted != id) continue;
                items.push_back(item);
                found = wanted;
            }
            // The name is erased after the inner loop has ended, because erasing inside it would
            // break the iteration over the same list.
            if (const auto at = std::ranges::find(itemIDs, found); !found.empty() && at != itemIDs.end())
                itemIDs.erase(at);
        }
    }
    if (!items.empty()) return items;
    for (const std::string& id : itemIDs)
        items.push_back(LoadStepPersistantObject(id));
    return items;
}

// A tool that comes straight from its template is not entered in the table here. AddTool is what
// keeps it and puts it under the manager.
Ref<ApplianceTool> RecipeManager::GetTool(const std::string& toolName) {
    if (const Ref<ApplianceTool> tool = GetRecipeItem<ApplianceTool>(toolName, eComponentTypes::APPLIANCE_TOOL))
        return tool;
    return RecipeAssetsLoader::LoadAssetItem<ApplianceTool>(toolName, "ApplianceTool");
}

// Only asks: unlike GetTool, it loads nothing.
bool RecipeManager::IsPersistentTool(const std::string& toolName) const {
    const auto table = m_PersistentItems.find(eComponentTypes::APPLIANCE_TOOL);
    return table != m_PersistentItems.end() && table->second.contains(toolName);
}

// The first tool under a name stays. A second one is ignored, and its parent is left as it was.
void RecipeManager::AddTool(const std::string& applianceName, Ref<ApplianceTool> appliance) {
    ItemTable& tools = m_PersistentItems[eComponentTypes::APPLIANCE_TOOL];
    if (!appliance || tools.contains(applianceName)) return;
    tools.emplace(applianceName, appliance);
    appliance->GetObject().SetParent(&GetObject());
}

// Takes bowls only and silently ignores other items. Unlike AddTool, a later bowl replaces the one
// held under the same name.
void RecipeManager::RegisterRecipeItem(const std::string& itemName, Ref<RecipeItem> item) {
    if (!item || !IsBowl(*item)) return;
    m_PersistentItems[eComponentTypes::BOWL][itemName] = item;
}

// Forgets the bowl under that name but leaves its object alive, in contrast to DestroyItem.
void RecipeManager::UnregisterRecipeItem(const std::string& itemName, Ref<RecipeItem> item) {
    if (!item || !IsBowl(*item)) return;
    if (const auto bowls = m_PersistentItems.find(eComponentTypes::BOWL); bowls != m_PersistentItems.end())
        bowls->second.erase(itemName);
}

// The object is destroyed even when the table of that type does not hold it.
void RecipeManager::DestroyItem(Ref<RecipeItem> recipeItem, eComponentTypes itemType) {
    if (!recipeItem) return;
    if (const auto table = m_PersistentItems.find(itemType); table != m_PersistentItems.end())
        table->second.erase(recipeItem->GetItemID());
    recipeItem->GetObject().Destroy();
}

void RecipeManager::DestroyItem(Ref<RecipeItem> recipeItem) {
    if (!recipeItem) return;
    // The type is not known, so every table is searched. Entries are matched by the item's ID and
    // erased by their own key, since a bowl may be registered under a name other than its ID.
    for (auto& [type, table] : m_PersistentItems) {
        const auto found = std::ranges::find_if(table, [&](const auto& entry) {
            return entry.second && entry.second->GetItemID() == recipeItem->GetItemID();
        });
        if (found != table.end()) table.erase(found->first);
    }
    recipeItem->GetObject().Destroy();
}

// Steps 0 to stepIndex are checked, the last included. It uses the recipe without a check, so the
// caller must have made sure that there is one.
bool RecipeManager::IsNeededUpTo(const std::string& id, int stepIndex) const {
    for (int i = 0; i <= stepIndex; ++i)
        if (const std::shared_ptr<RecipeStep> step = m_Recipe->GetRecipeStep(i); step && step->NeedsItem(id))
            return true;
    return false;
}

void RecipeManager::UnloadStepPersistentObjects(int index) {
    if (!m_Recipe) return;
    // One flat lookup by ID over all types. If two types share an ID, the first one met is kept.
    OrderedMap<std::string, const RecipeComponent*> components;
    for (const auto& [type, table] : m_Recipe->GetComponents())
        for (const auto& [id, component] : table)
            components.try_emplace(id, &component);

    // After going back, the step now in play may use what the step that was left used last.
    const bool wentBack = m_CurrentRecipeStepIndex < index;
    for (auto& [type, table] : m_PersistentItems) {
        // The position counts down and the iterator is made anew each round, so an erase disturbs
        // neither the positions still to come nor an iterator in use.
        for (auto entry = table.size(); entry-- > 0;) {
            const auto at = std::next(table.begin(), static_cast<std::ptrdiff_t>(entry));
            const Ref<RecipeItem> item = at->second;
            const std::string id = item ? item->GetItemID() : at->first;
            const auto component = components.find(id);
            if (component == components.end() || component->second->GetUnloadRecipeStepIndex() != index) continue;
            // Example: on going back from step 3 to step 2, an item with unload step 3 stays if
            // any of steps 0 to 2 needs it, and is destroyed otherwise.
            if (wentBack && IsNeededUpTo(id, m_CurrentRecipeStepIndex)) continue;
            if (item) item->GetObject().Destroy();
            table.erase(at);
        }
    }
}

// Destroys all held objects at once and drops the type tables too. Lookups cope with a missing
// table, and the methods that add items create it again.
void RecipeManager::UnloadPersistentObjects() {
    for (auto& [type, table] : m_PersistentItems) {
        for (const auto& [id, item] : table)
            if (item) item->GetObject().DestroyNow();
        table.clear();
    }
    m_PersistentItems.clear();
}

// Saved items

void RecipeManager::AddToSaveItemList(const std::string& item, const std::string& step) { ++m_SavedItems[item + step]; }

// The entry goes with its last count, so a saved list holds no zeros: 2 becomes 1, and the next
// call removes it.
void RecipeManager::RemoveFromSaveItemList(const std::string& item, const std::string& step) {
    auto found = m_SavedItems.find(item + step);
    if (found == m_SavedItems.end()) return;
    if (found->second <= 1)
        m_SavedItems.erase(found);
    else
        --found.value();
}

// Writes the whole list, even when it is empty. A recipe named Cake is stored under
// CAKE_SAVED_DATA.
void RecipeManager::SaveItemsToDisk() {
    if (!m_Recipe) return;
    Hashtable table;
    for (const auto& [key, count] : m_SavedItems)
        table.emplace(key, count);
    SaveManager::Instance()->Save(SavedItemsKey(m_Recipe->GetRecipeName()), Json::KeltoJsonExtensions::ToJson(table),
                                  true);
}

// No value means that there is no readable record, while an empty list means that the record has
// nothing for this step.
std::optional<std::vector<std::string>> RecipeManager::GetItemsFromStep(const std::string& recipeName,
                                                                        const std::string& stepName) {
    // The name is taken as the caller wrote it: the writer's upper-cased key is the caller's to give.
    const std::string text = SaveManager::Instance()->Load(recipeName + "_SAVED_DATA", "");
    if (text.empty()) return std::nullopt;
    const JsonValue json = Json::KeltoJson::JSONDecode(text);
    const Hashtable* table = json.AsTable();
    if (!table) return std::nullopt;
    std::vector<std::string> items;
    // A count is unfolded into repeated names: item egg saved twice in step Mix is stored as
    // eggMix with 2, and comes back as egg, egg. An entry whose value is not a number adds
    // nothing.
    for (const auto& [key, count] : *table) {
        if (!Strings::Contains(key, stepName)) continue;
        const std::string item = Strings::Replace(key, stepName, "");
        const double* number = count.AsNumber();
        for (int i = 0; number && i < static_cast<int>(*number); ++i)
            items.push_back(item);
    }
    return items;
}

}
