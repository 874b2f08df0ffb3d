/*
 * Loads fixed customer orders from XML, tracks which are locked or served, and finds the one that
 * fits the recipe in play. LoadSpecialOrders builds each order, whose constructor looks up the
 * registered orders service and restores two saved flags, so that service must be registered, and
 * its encryption choice made, before loading. Serving an order goes back through the service to
 * unlock the orders it names. Requests keep no history: their state is worked out afresh from the
 * items added in the current recipe's steps.
 */
#include "game/menu/orders/SpecialOrder.h"

#include "engine/core/StartHooks.h"
#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/model/RecipeXml.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_HOOK(ENGINE_STOP, SpecialOrderManager::Forget);

namespace {

std::string Localized(const std::string& key) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(key, key) : key;
}

/// A localized text used as a format; one that does not take the argument is shown as it is.
std::string FormatLocalized(const std::string& format, const std::string& argument) {
    try {
        // The format is a translated text, so it can only be checked at run time. "Bake {0}" with
        // "Cake" gives "Bake Cake", while "Bake {1}" throws and is returned unchanged.
        return fmt::format(fmt::runtime(format), argument);
    } catch (const fmt::format_error&) {
        return format;
    }
}

Ref<Recipe> CurrentRecipe() {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    return manager ? manager->GetRecipe() : nullptr;
}

}

SpecialOrderRequest::SpecialOrderRequest(std::string requestType, std::string requestValue, std::string iconPath,
                                         int positionIndex)
    : m_RequestType(std::move(requestType)), m_RequestValue(std::move(requestValue)), m_IconPath(std::move(iconPath)),
      m_PositionIndex(positionIndex) {}

std::string SpecialOrderRequest::GetText() const {
    // For type "Icing" and value "Pink" the keys are SPECIAL_ORDER_REQUEST_Icing and
    // SPECIAL_ORDER_REQUEST_Icing_Pink; the second text is then filled into the first.
    const std::string text = Localized(fmt::format(fmt::runtime(LOCALIZED_KEY_REQUEST_GENERIC_TEXT), m_RequestType));
    const std::string value =
        Localized(fmt::format(fmt::runtime(LOCALIZED_KEY_REQUEST_GENERIC_VALUE), m_RequestType, m_RequestValue));
    return FormatLocalized(text, value);
}

void SpecialOrderRequest::UpdateRequestState() {
    // Cleared first, so a request falls back to unmet when no recipe is in play or no step holds
    // the item any more.
    m_IsAccomplished = false;
    const Ref<Recipe> recipe = CurrentRecipe();
    if (!recipe) return;
    if (m_RequestType == RECIPE_SPECIAL_ORDER) {
        m_IsAccomplished = true;
        return;
    }
    for (const std::shared_ptr<RecipeStep>& step : recipe->GetRecipeSteps())
        if (step && step->GetAddedItems().count(m_RequestValue) > 0) {
            m_IsAccomplished = true;
            return;
        }
}

bool SpecialOrderRequest::IsCompletable(const std::string& orderType) const {
    // Reads the result of the last UpdateRequestState without refreshing it. Empty types are
    // refused here because two empty strings would otherwise match.
    if (m_IsAccomplished || orderType.empty() || m_RequestType.empty()) return false;
    return orderType == m_RequestType;
}

SpecialOrder::SpecialOrder(const std::string& orderName, const std::string& recipeName, const std::string& orderer,
                           bool isLocked, std::vector<std::string> unlockOrderNames, std::string rewardName, int sortId)
    : m_SortId(sortId), m_UnlockOrderNames(std::move(unlockOrderNames)), m_RewardName(std::move(rewardName)) {
    Initialize(orderName, recipeName, orderer, isLocked);
}

std::string SpecialOrder::GetSaveKey(const char* format) const {
    return fmt::format(fmt::runtime(format), m_OrderName);
}

void SpecialOrder::Initialize(const std::string& orderName, const std::string& recipe, const std::string& orderer,
                              bool isLocked) {
    m_OrderName = orderName;
    m_RecipeName = recipe;
    m_Friend = orderer;
    // The link stays empty when the registered service is not a SpecialOrderManager; the order
    // then marks no keys as encrypted and unlocks nothing when served. It is weak because the
    // manager owns its orders, and a strong link back would keep both alive.
    m_OrdersService = std::dynamic_pointer_cast<SpecialOrderManager>(CoreServices::Get<IBakingOrdersService>());
    const auto saves = SaveManager::Instance();
    const std::shared_ptr<SpecialOrderManager> manager = m_OrdersService.lock();
    if (manager && manager->GetUseEncryptionSaving()) {
        saves->AddEncryptedKey(GetSaveKey(SAVE_MANAGER_IS_COMPLETED_KEY));
        saves->AddEncryptedKey(GetSaveKey(SAVE_MANAGER_IS_LOCKED_KEY));
    }
    m_IsCompleted = saves->Load(GetSaveKey(SAVE_MANAGER_IS_COMPLETED_KEY), false);
    // The lock passed in is only the default: once SetIsLocked has saved a value, a changed
    // "locked" attribute in the file no longer counts.
    m_IsLocked = saves->Load(GetSaveKey(SAVE_MANAGER_IS_LOCKED_KEY), isLocked);
}

void SpecialOrder::SetIsLocked(bool isLocked) {
    m_IsLocked = isLocked;
    SaveManager::Instance()->Save(GetSaveKey(SAVE_MANAGER_IS_LOCKED_KEY), isLocked);
}

void SpecialOrder::SetIsCompleted(bool isCompleted) {
    m_IsCompleted = isCompleted;
    SaveManager::Instance()->Save(GetSaveKey(SAVE_MANAGER_IS_COMPLETED_KEY), isCompleted);
    if (m_UnlockOrderNames.empty()) return;
    // UnlockOrders changes locks but completes nothing, so a chain opens one link at a time: if A
    // names B and B names C, serving A frees B while C still waits.
    if (const std::shared_ptr<SpecialOrderManager> manager = m_OrdersService.lock())
        manager->UnlockOrders(m_UnlockOrderNames, isCompleted);
}

int SpecialOrder::CompareTo(const IBakingOrder* other) const {
    const auto* order = dynamic_cast<const SpecialOrder*>(other);
    if (!order) return 0;
    // A served order with sort id 0 against an open one with id 5 gives 1, so the open one comes
    // first; ids decide only between orders in the same state.
    if (m_IsCompleted != order->m_IsCompleted) return m_IsCompleted ? 1 : -1;
    return m_SortId < order->m_SortId ? -1 : (m_SortId > order->m_SortId ? 1 : 0);
}

void SpecialOrder::ResetRequests() {
    for (const auto& request : m_Requests)
        request->Reset();
}

std::string SpecialOrder::GetRecipeText() const {
    return FormatLocalized(Localized(LOCALIZED_KEY_REQUEST_RECIPE), Localized(m_RecipeName));
}

void SpecialOrder::UpdateRequestState() {
    for (const auto& request : m_Requests)
        request->UpdateRequestState();
}

IBakingOrder::Requests SpecialOrder::FindCompletableRequests(const std::string& orderType) const {
    Requests completable;
    for (const auto& request : m_Requests)
        if (request->IsCompletable(orderType)) completable.push_back(request);
    return completable;
}

bool SpecialOrder::ShouldDisplayStepStartedHint(const Requests& requests) const {
    // An order without requests to check gives true, as all_of holds for an empty range. Though
    // const, the check refreshes the state of earlier requests.
    return std::ranges::all_of(requests, [&](const auto& request) { return IsPastRequestsAccomplished(*request); });
}

bool SpecialOrder::IsPastRequestsAccomplished(const IBakingOrderRequest& request) const {
    const auto found = std::ranges::find_if(m_Requests, [&](const auto& held) { return held.get() == &request; });
    for (auto earlier = found; earlier != m_Requests.begin();) {
        --earlier;
        (*earlier)->UpdateRequestState();
        // An unmet earlier request blocks only if its type differs. With Icing, Sprinkles,
        // Sprinkles in that order, the last is not held up by the second but is by an unmet Icing.
        // The first request has nothing before it and passes; one that is not held here is checked
        // against the whole list.
        if (!(*earlier)->IsCompleted() && (*earlier)->GetRequestType() != request.GetRequestType()) return false;
    }
    return true;
}

bool SpecialOrder::HasRequest(const IBakingOrderRequest& request) const {
    return std::ranges::any_of(m_Requests, [&](const auto& held) { return held.get() == &request; });
}

std::shared_ptr<SpecialOrderManager> SpecialOrderManager::Instance() {
    if (!s_Instance) s_Instance = std::make_shared<SpecialOrderManager>();
    return s_Instance;
}

std::vector<std::shared_ptr<IBakingOrder>> SpecialOrderManager::GetOrders() {
    // Sorts the stored list itself, so later walks over it see this order too; the caller gets a
    // copy of the list that shares the orders.
    std::ranges::stable_sort(m_SpecialOrders, [](const auto& first, const auto& second) {
        const auto* order = dynamic_cast<const SpecialOrder*>(first.get());
        return order && order->CompareTo(second.get()) < 0;
    });
    return m_SpecialOrders;
}

std::shared_ptr<IBakingOrder> SpecialOrderManager::FindActiveOrder() {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const Ref<Recipe> recipe = manager ? manager->GetRecipe() : nullptr;
    if (!recipe) return nullptr;
    const std::string& name = recipe->GetRecipeName();
    // Once completed, a just-served order would be skipped by the loop below, so it is tried
    // first. The name check keeps out one left over from another recipe.
    if (const std::shared_ptr<SpecialOrder>& served = manager->GetNewlyCompletedSpecialOrder();
        served && served->GetRecipe() == name)
        return served;
    for (const auto& order : m_SpecialOrders) {
        const auto* special = dynamic_cast<const SpecialOrder*>(order.get());
        if (special && !special->IsLocked() && !special->IsCompleted() && special->GetRecipe() == name) return order;
    }
    return nullptr;
}

void SpecialOrderManager::UpdateSpecialOrderRequests(const RecipeStep& /*currentStep*/) {
    const Ref<Recipe> recipe = CurrentRecipe();
    if (!recipe) return;
    if (const std::shared_ptr<IBakingOrder> order = recipe->GetCurrentOrder()) order->UpdateRequestState();
}

void SpecialOrderManager::UnlockOrders(const std::vector<std::string>& orderNames, bool unlock) {
    for (const auto& order : m_SpecialOrders)
        if (const auto special = std::dynamic_pointer_cast<SpecialOrder>(order);
            special && std::ranges::find(orderNames, special->GetOrderName()) != orderNames.end())
            special->SetIsLocked(!unlock);
}

void SpecialOrderManager::LoadSpecialOrders() {
    const std::optional<XmlNode> document = RecipeXml::Load(XML_PATH);
    if (!document) {
        Log::Error("**** SpecialOrderManager, LoadSpecialOrders: The path of the special order XML doesn't exist.");
        return;
    }
    int sortId = -1;
    for (const XmlNode* element : document->FindChildren(ORDER_TAG)) {
        // Counted before the checks, so the id is the element's place in the file: if the second
        // of three is skipped, the others keep 0 and 2.
        ++sortId;
        const std::optional<std::string> name = element->GetAttribute(ORDER_NAME_ATTRIBUTE);
        const std::optional<std::string> recipe = element->GetAttribute(ORDER_RECIPE_ATTRIBUTE);
        const std::optional<std::string> orderer = element->GetAttribute(ORDER_FRIEND_ATTRIBUTE);
        // The name may not be empty because it forms the save keys; orders with the same name
        // would share their saved state. Recipe and friend need only be present.
        if (!name || !recipe || !orderer || name->empty()) continue;
        const std::string reward = element->GetAttribute(ORDER_REWARD_ATTRIBUTE).value_or("");
        const std::optional<bool> locked =
            Strings::ParseBool(element->GetAttribute(ORDER_LOCKED_ATTRIBUTE).value_or(""));
        std::vector<std::string> unlocks;
        for (const XmlNode* unlock : element->FindChildren(UNLOCK_ORDER_TAG))
            if (const std::optional<std::string> unlockName = unlock->GetAttribute(UNLOCK_ORDER_NAME_ATTRIBUTE))
                unlocks.push_back(*unlockName);
        // Names to unlock stay plain strings until the order is served, so an order may name one
        // that stands later in the file. A missing or unreadable "locked" counts as open.
        m_SpecialOrders.push_back(std::make_shared<SpecialOrder>(*name, *recipe, *orderer, locked.value_or(false),
                                                                 std::move(unlocks), reward, sortId));
    }
}

}
