/*
 * Declares an all-static class, so the whole app shares one set of remembered button values and
 * one subscription. Hook handlers and direct callers use the same methods, and the private fields
 * carry the context from a button event to the close event.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::KeltoNetwork {

/// The life of rewarded advertisements as telemetry, with running totals kept in the network's record.
class RewardAdsTelemetry {
public:
    enum class eSkipResult { Unknown = 0, Skipped = 1, NotSkipped = 2, NotSkippable = 3 };

    /// Listens to the advertisement framework; later calls do nothing.
    static void Subscribe();

    // Logs the event only; the total of cached ads is raised separately.
    static void CacheRewardedAd(const std::string& adResult, const std::string& adType);
    static void ShowRewardedAdButton(const std::string& entryPoint, const std::string& entryPointDetails,
                                     int currencyValueRewarded);
    static void TapRewardedAdButton(const std::string& entryPoint, const std::string& entryPointDetails,
                                    int currencyValueRewarded);
    static void TapRewardedAdCTA(const std::string& entryPoint, const std::string& entryPointDetails,
                                 int currencyValueRewarded);
    /// `rewardResult` is the name of the framework's reward result.
    static void CloseRewardedAd(const std::string& rewardResult, double duration, bool isSkippable);

    // The update methods change the record, mirror the new value as a user property and save. They
    // do nothing until the network is ready.
    static void UpdateTotalRewardedAdsCached();
    static void UpdateTotalRewardedAdsViewed();
    static void UpdateTotalCurrencyFromRewardedAds(int currencyValue);
    static void UpdateRewardedAdsEligibility(bool eligible);

    // Returns the text that the close event sends as "skippable_result".
    static std::string GetSkipResult(const std::string& rewardResult, bool isSkippable);

private:
    static void LogRewardedAdButtonEvent(const char* eventName, const std::string& entryPoint,
                                         const std::string& entryPointDetails, int currencyValueRewarded);
    // The handler for the cache hook, which joins the event and the total.
    static void OnRewardedAdCached(const std::string& adResult, const std::string& adType);

    // Sent as they stand when an ad closes before any button call: "Unknown" twice and an amount
    // of 0.
    static inline std::string m_RewardEntryPoint = "Unknown";
    static inline std::string m_RewardEntryPointDetails = "Unknown";
    static inline int m_CurrencyValueRewarded = 0;
    static inline bool s_Subscribed = false;
};

}
