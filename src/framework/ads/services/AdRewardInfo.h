/*
 * Carries the currency, amount and advertisement id of a reward, along with the possible outcomes
 * of granting one.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Advertising {

enum class RewardResult { None = 0, RewardSucces = 1, RewardFailed = 2 };
// Repeats the enumerators by name, so it has to change together with the enum.
ENUM_NAMES(RewardResult, None, RewardSucces, RewardFailed)

/// The reward of the current show.
class AdRewardInfo {
public:
    using RewardResult = Advertising::RewardResult;
    static constexpr float DEFAULT_REWARD_VALUE = 0;

    // Leaves both texts empty and the amount at `DEFAULT_REWARD_VALUE`.
    AdRewardInfo() = default;
    AdRewardInfo(std::string currencyType, float amount, std::string advertisementId)
        : m_CurrencyType(std::move(currencyType)), m_Amount(amount), m_AdvertisementID(std::move(advertisementId)) {}

    const std::string& GetCurrencyType() const { return m_CurrencyType; }
    float GetAmount() const { return m_Amount; }
    // The amount is the one part with a setter; the currency and id change only by assigning a
    // whole new object.
    void SetAmount(float amount) { m_Amount = amount; }
    const std::string& GetAdvertisementID() const { return m_AdvertisementID; }

private:
    std::string m_CurrencyType;
    float m_Amount = DEFAULT_REWARD_VALUE;
    std::string m_AdvertisementID;
};

}
