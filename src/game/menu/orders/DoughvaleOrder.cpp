/*
 * Holds one order and turns it into a flat record of save entries, one key per field, under a
 * numbered slot. A new order draws its friend from its tier, while a restored one is given its
 * values and reads only its completion from the daily record. The same key builder and field list
 * serve saving, cloud registration and removal, so the three have to stay in step.
 */
#include "game/menu/orders/DoughvaleOrder.h"

#include "engine/core/Random.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "game/menu/orders/IBakingOrderRequest.h"

#include <algorithm>

namespace Kelto::Baking {

// The initializers read m_Tier, not the parameter, which has been moved from by then; this relies
// on m_Tier being declared before m_TierNumber. A null tier gives number 0 and no friend.
DoughvaleOrder::DoughvaleOrder(std::shared_ptr<Doughvale::Progression::Tier> tier, std::string dessert)
    : m_Tier(std::move(tier)), m_TierNumber(m_Tier ? m_Tier->GetTierNumber() : 0), m_Dessert(std::move(dessert)) {
    // Drawing a friend does not take them off the tier's list. The orders service does that
    // afterwards through RemoveAvailableFriend.
    if (m_Tier && !m_Tier->GetAvailableFriends().empty()) {
        const std::vector<std::string>& friends = m_Tier->GetAvailableFriends();
        m_Friend = friends[Random::Index(friends.size())];
    }
}

DoughvaleOrder::DoughvaleOrder(std::shared_ptr<Doughvale::Progression::Tier> tier, int tierNumber, std::string dessert,
                               std::string friendName, int index)
    : m_Tier(std::move(tier)), m_TierNumber(tierNumber), m_Dessert(std::move(dessert)),
      m_Friend(std::move(friendName)) {
    // Completion comes from the daily format whatever the order is, so an event order restored
    // this way needs its own value set afterwards.
    m_IsCompleted = SaveManager::Instance()->Load(GetSaveKey(SAVE_FORMAT, index, COMPLETED_SAVE_KEY), false);
}

// The format is a run-time argument, hence fmt::runtime. SAVE_FORMAT with index 2 and field "TIER"
// gives "DOUGHVALE_ORDER_2_TIER".
std::string DoughvaleOrder::GetSaveKey(const char* format, int index, const std::string& field) {
    return fmt::format(fmt::runtime(format), index, field);
}

// Lists twelve names: six plain fields and a value and a type for each of three requests. A field
// added to Save must be added here too, or its entry is neither registered for the cloud nor
// removed with the record.
std::vector<std::string> DoughvaleOrder::GetRecordFields() {
    std::vector<std::string> fields = {ORDER_AVAILABLE_SAVE_KEY, DESSERT_SAVE_KEY,  FRIEND_SAVE_KEY, TIER_SAVE_KEY,
                                       COMPLETED_SAVE_KEY,       IN_PAYOFF_SAVE_KEY};
    for (int request = 0; request < SAVED_REQUIREMENTS; ++request) {
        fields.push_back(fmt::format(REQUIREMENT_VALUE_SAVE_FORMAT, request));
        fields.push_back(fmt::format(REQUIREMENT_TYPE_SAVE_FORMAT, request));
    }
    return fields;
}

void DoughvaleOrder::Save(int index, bool isAvailable) {
    const auto saves = SaveManager::Instance();
    saves->Save(GetSaveKey(SAVE_FORMAT, index, ORDER_AVAILABLE_SAVE_KEY), isAvailable);
    saves->Save(GetSaveKey(SAVE_FORMAT, index, DESSERT_SAVE_KEY), m_Dessert);
    saves->Save(GetSaveKey(SAVE_FORMAT, index, FRIEND_SAVE_KEY), m_Friend);
    saves->Save(GetSaveKey(SAVE_FORMAT, index, TIER_SAVE_KEY), m_TierNumber);
    saves->Save(GetSaveKey(SAVE_FORMAT, index, COMPLETED_SAVE_KEY), m_IsCompleted);
    saves->Save(GetSaveKey(SAVE_FORMAT, index, IN_PAYOFF_SAVE_KEY), m_InPayoff);
    SaveRequirements(index, SAVE_FORMAT);
}

void DoughvaleOrder::Save(int index, bool isAvailable, const std::string& saveFormat) {
    const auto saves = SaveManager::Instance();
    const char* format = saveFormat.c_str();
    saves->Save(GetSaveKey(format, index, ORDER_AVAILABLE_SAVE_KEY), isAvailable);
    saves->Save(GetSaveKey(format, index, DESSERT_SAVE_KEY), m_Dessert);
    saves->Save(GetSaveKey(format, index, IN_PAYOFF_SAVE_KEY), m_InPayoff);
    saves->Save(GetSaveKey(format, index, FRIEND_SAVE_KEY), m_Friend);
    saves->Save(GetSaveKey(format, index, TIER_SAVE_KEY), m_TierNumber);
    saves->Save(GetSaveKey(format, index, COMPLETED_SAVE_KEY), m_IsCompleted);
    SaveRequirements(index, saveFormat);
}

void DoughvaleOrder::SaveRequirements(int index, const std::string& saveFormat) const {
    const auto saves = SaveManager::Instance();
    const char* format = saveFormat.c_str();
    // Writes all three slots each time, with empty text where there is no request, so a shorter
    // list leaves nothing of a longer one behind. Requests past the third are not saved.
    for (int request = 0; request < SAVED_REQUIREMENTS; ++request) {
        const bool has = request < static_cast<int>(m_Requirements.size());
        saves->Save(GetSaveKey(format, index, fmt::format(REQUIREMENT_VALUE_SAVE_FORMAT, request)),
                    has ? m_Requirements[request]->GetRequestValue() : std::string());
        saves->Save(GetSaveKey(format, index, fmt::format(REQUIREMENT_TYPE_SAVE_FORMAT, request)),
                    has ? m_Requirements[request]->GetRequestType() : std::string());
    }
}

// Replaces only the dessert and the friend; tier, completion and payoff state stay as they were.
void DoughvaleOrder::Initialize(const std::string& /*orderName*/, const std::string& recipe, const std::string& orderer,
                                bool /*isLocked*/) {
    m_Dessert = recipe;
    m_Friend = orderer;
}

void DoughvaleOrder::ResetRequests() {
    for (const auto& request : m_Requirements)
        request->Reset();
}

void DoughvaleOrder::UpdateRequestState() {
    for (const auto& request : m_Requirements)
        request->UpdateRequestState();
}

bool DoughvaleOrder::ShouldDisplayRecipeStartedHint(const Requests& /*requests*/) const {
    return !m_Requirements.empty() && !FlowManager::IsInstanceNull() &&
           FlowManager::Instance()->GetLastActiveViewKey() == "MAIN_MENU";
}

// Looks at the requests passed in, not at the order's own. Null entries are skipped, and an empty
// list gives false.
bool DoughvaleOrder::ShouldDisplayStepStartedHint(const Requests& requests) const {
    return std::ranges::any_of(requests, [](const auto& request) { return request && !request->IsCompleted(); });
}

}
