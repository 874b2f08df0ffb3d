/*
 * Reports rewarded ads in two ways: as single telemetry events and as running totals in the
 * network's record. Subscribe connects the advertisement hooks to the handlers, while the button
 * methods are called directly. A button call remembers its entry point and currency amount, which
 * CloseRewardedAd later reports. Events are logged whatever the network's state, but totals pass
 * through UpdateTotal and change only while the network is ready.
 */
#include "framework/crosspromo/network/RewardAdsTelemetry.h"

#include "engine/core/Strings.h"
#include "framework/ads/AdvertisingHooks.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/crosspromo/network/MathExtensions.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::KeltoNetwork {

namespace {

/// The type of every event but the cache event: the framework's name for a third-party service.
constexpr const char* ThirdPartyType = "ThirdParty";

/// Changes one total of the record and mirrors it as a user property; nothing while the network is not ready.
template <class Change>
void UpdateTotal(const char* property, Change change) {
    // The change isn't queued for later: a view or tap that arrives before the network is ready is
    // never added to the total.
    if (!KeltoNetworkService::IsReady()) return;
    // The callback changes the record in place and returns the new value as text, so the property
    // shows the value after the change. It has to run before the save below, which would otherwise
    // store the old total.
    KeltoTelemetry::SetUserProperty(property, change(KeltoNetworkService::GetUserTelemetry()));
    KeltoNetworkService::GetUser()->SaveTelemetry();
}

}

void RewardAdsTelemetry::Subscribe() {
    // Sets the flag and tests its old value in one step. The first call sees false and registers;
    // a second sees true and leaves, so no handler is added twice and no ad is counted double.
    if (std::exchange(s_Subscribed, true)) return;
    Advertising::AdvertisingHooks::RewardedAdCached.Add(&OnRewardedAdCached);
    Advertising::AdvertisingHooks::RewardedAdViewed.Add(&UpdateTotalRewardedAdsViewed);
    Advertising::AdvertisingHooks::RewardedCurrencyGiven.Add(&UpdateTotalCurrencyFromRewardedAds);
    Advertising::AdvertisingHooks::RewardedAdClosed.Add(&CloseRewardedAd);
    Advertising::AdvertisingHooks::RewardedAdEligibilityChanged.Add(&UpdateRewardedAdsEligibility);
}

void RewardAdsTelemetry::OnRewardedAdCached(const std::string& adResult, const std::string& adType) {
    CacheRewardedAd(adResult, adType);
    // Failed attempts are logged as events too, but only a "success" raises the total.
    if (adResult == "success") UpdateTotalRewardedAdsCached();
}

void RewardAdsTelemetry::CacheRewardedAd(const std::string& adResult, const std::string& adType) {
    KeltoTelemetry::LogEvent("CacheRewardedAd", {{"result", adResult}, {"type", adType}});
}

// Shared by the show, tap and CTA events. It stores its arguments before logging, because the
// close hook brings no entry point or amount of its own. Each call overwrites the last: show with
// 10, then tap with 20, and the close event reports 20.
void RewardAdsTelemetry::LogRewardedAdButtonEvent(const char* eventName, const std::string& entryPoint,
                                                  const std::string& entryPointDetails, int currencyValueRewarded) {
    m_RewardEntryPoint = entryPoint;
    m_RewardEntryPointDetails = entryPointDetails;
    m_CurrencyValueRewarded = currencyValueRewarded;
    KeltoTelemetry::LogEvent(eventName, {{"entry_point", entryPoint},
                                         {"entry_point_details", entryPointDetails},
                                         {"currency_given_qty", Strings::ToText(currencyValueRewarded)},
                                         {"type", ThirdPartyType}});
}

void RewardAdsTelemetry::ShowRewardedAdButton(const std::string& entryPoint, const std::string& entryPointDetails,
                                              int currencyValueRewarded) {
    LogRewardedAdButtonEvent("ShowRewardedAdButton", entryPoint, entryPointDetails, currencyValueRewarded);
}

void RewardAdsTelemetry::TapRewardedAdButton(const std::string& entryPoint, const std::string& entryPointDetails,
                                             int currencyValueRewarded) {
    LogRewardedAdButtonEvent("TapRewardedAdButton", entryPoint, entryPointDetails, currencyValueRewarded);
    // Of the three button events only this one feeds a total. The event above is logged even when
    // the total is skipped.
    UpdateTotal("AD_REWARDED_TOTAL_TAPS",
                [](KeltoNetworkTracking& record) { return Strings::ToText(++record.TotalRewardedAdButtonTaps); });
}

void RewardAdsTelemetry::TapRewardedAdCTA(const std::string& entryPoint, const std::string& entryPointDetails,
                                          int currencyValueRewarded) {
    LogRewardedAdButtonEvent("TapRewardedAdCTA", entryPoint, entryPointDetails, currencyValueRewarded);
}

std::string RewardAdsTelemetry::GetSkipResult(const std::string& rewardResult, bool isSkippable) {
    if (rewardResult == "RewardSucces" && !isSkippable) return "NotSkippable";
    // A failed reward counts as skipped whether or not the ad was skippable.
    if (rewardResult == "RewardFailed") return "Skipped";
    return "NotSkipped";
}

// Relies on the values left by the latest button call and doesn't clear them, so a second close
// without a new button call reports the same ones. The duration loses its fraction: 12.9 is sent
// as "12".
void RewardAdsTelemetry::CloseRewardedAd(const std::string& rewardResult, double duration, bool isSkippable) {
    KeltoTelemetry::LogEvent(
        "CloseRewardedAd",
        {{"entry_point", m_RewardEntryPoint},
         {"entry_point_details", m_RewardEntryPointDetails},
         {"currency_given_qty", Strings::ToText(m_CurrencyValueRewarded)},
         {"type", ThirdPartyType},
         {"skippable_result", GetSkipResult(rewardResult, isSkippable)},
         {"total_duration", Strings::ToText(static_cast<std::int64_t>(MathExtensions::Truncate(duration)))},
         {"exit_reason", "ReturnGame"}});
}

void RewardAdsTelemetry::UpdateTotalRewardedAdsCached() {
    UpdateTotal("AD_REWARDED_TOTAL_CACHE",
                [](KeltoNetworkTracking& record) { return Strings::ToText(++record.TotalRewardedAdsCached); });
}

void RewardAdsTelemetry::UpdateTotalRewardedAdsViewed() {
    UpdateTotal("AD_REWARDED_TOTAL_VIEWS",
                [](KeltoNetworkTracking& record) { return Strings::ToText(++record.TotalRewardedAdsViewed); });
}

// Adds an amount instead of one. The compound assignment yields the new sum, so 40 in the record
// and a reward of 10 store 50 and send "50".
void RewardAdsTelemetry::UpdateTotalCurrencyFromRewardedAds(int currencyValue) {
    UpdateTotal("AD_REWARDED_TOTAL_CURRENCY", [currencyValue](KeltoNetworkTracking& record) {
        return Strings::ToText(record.TotalCurrencyFromRewardedAds += currencyValue);
    });
}

// Replaces the stored flag instead of counting, but uses the same path for the ready check, the
// property and the save.
void RewardAdsTelemetry::UpdateRewardedAdsEligibility(bool eligible) {
    UpdateTotal("AD_REWARDED_ELIGIBLE", [eligible](KeltoNetworkTracking& record) {
        record.RewardedAdsEligible = eligible;
        return Strings::ToText(eligible);
    });
}

}
