/*
 * Decides whether a service may show or preload an ad, and starts a handler for it if so. Register
 * loads the configuration; once the server has answered, Initialize is let through, and
 * SetInitComplete starts the session clock. A show passes ServiceRules and LocationRules, is
 * sorted by priority and checked for a loaded ad, and then goes to a new AdHandler, which reports
 * through the callback. Times and counts that the rules compare against live partly in this
 * object, partly in AdvertisementHelper and partly in the save.
 */
#include "framework/ads/AdWrapper.h"

#include "engine/core/Strings.h"
#include "framework/ads/AdUtils.h"
#include "framework/ads/AdvertisementTelemetry.h"
#include "framework/ads/AdvertisingHooks.h"
#include "framework/ads/configurations/AdvertisementHelperConfiguration.h"
#include "framework/ads/play-time/PlayTimeTrackerEvents.h"
#include "framework/ads/services/MasterKey.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/time/ValidatedTime.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/telemetry/TelemetryHooks.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"

namespace Kelto::Advertising {

namespace {

using Saving::SaveManager;
using Result = eShowInterstitialResult;

// Holds the start of the current 24-hour window for reward ads.
constexpr const char* FirstShownDailyAdKey = "FirstShownDailyAd";

bool IsReachable() { return KeltoInternetReachability::Instance()->IsInternetReachable(); }

// Without a save manager the count reads as 0, so a daily limit above 0 is not reached.
int LoadShownToday() {
    return SaveManager::IsInstanceNull() ? 0 : SaveManager::Instance()->Load(AdvertisementHelper::AdsShownTodayKey, 0);
}

template <class Keep>
void Narrow(AdWrapper::Entries& entries, Keep keep) {
    // The survivors keep their order. The list may end up empty, and LocationRules checks for that
    // after each use to tell which rule removed the last entry.
    AdWrapper::Entries kept;
    std::ranges::copy_if(entries, std::back_inserter(kept), keep);
    entries = std::move(kept);
}

}

AdWrapper::~AdWrapper() {
    // Someone else may still hold the configuration, and its event must not call a wrapper that is
    // gone.
    if (m_Configuration) m_Configuration->ServerResponseReceived.RemoveAllOf(this);
}

// The key comes first because the save keys are built from it. The wrapper is registered before
// the configuration loads, since the server's response may set off InitializeServices.
// Registration uses shared_from_this, so a shared_ptr must already own the wrapper.
void AdWrapper::Register(const std::string& moduleKey) {
    m_ModuleKey = moduleKey;
    AdvertisementHelper::RegisterAdvertisement(shared_from_this(), moduleKey);
    OnWrapperLoaded();
    CreateConfiguration();
}

// The launch counts as the first when nothing is saved under the key; the 0 saved at the end makes
// the next launch read false. An install count of 2 or more overrules a missing save: a fresh save
// with count 2 is not a first launch, with count 1 it is.
void AdWrapper::OnWrapperLoaded() {
    FIRST_LAUNCH_KEY = m_ModuleKey + "_FirstLaunch";
    PROMO_POPUP_KEY = m_ModuleKey + "_PromoPopup";
    if (SaveManager::IsInstanceNull()) return;
    const auto save = SaveManager::Instance();
    m_IsFirstLaunch = save->Load(FIRST_LAUNCH_KEY, true);
    if (Analytics::TelemetryHooks::GetInstallCount)
        if (const std::optional<int> installs = Analytics::TelemetryHooks::GetInstallCount())
            m_IsFirstLaunch = m_IsFirstLaunch && *installs < 2;
    save->Save(FIRST_LAUNCH_KEY, 0, true);
}

// Does nothing once a configuration exists. Subscribing before Load means that a response raised
// during the load is not missed.
void AdWrapper::CreateConfiguration() {
    if (m_Configuration) return;
    m_Configuration = GetWrapperConfiguration();
    if (!m_Configuration) return;
    m_Configuration->ServerResponseReceived.AddOnce(this, &AdWrapper::OnResponseReceivedFromServer);
    m_Configuration->Load();
}

// Initialize refuses to run until this flag is set. If the helper has already initialized, the
// services are gone through again so that this one can catch up.
void AdWrapper::OnResponseReceivedFromServer(DynamicConfiguration&) {
    m_IsUpdatedFromServer = true;
    if (AdvertisementHelper::Initialized) AdvertisementHelper::InitializeServices();
}

void AdWrapper::Initialize() {
    if (m_IsInitialized || !m_IsUpdatedFromServer) return;
    KeltoInternetReachability::Instance()->ReachabilityChanged.AddOnce(this, &AdWrapper::OnInternetStatusChanged);
    m_IsInitialized = true;
}

void AdWrapper::OnInternetStatusChanged(bool reachable) {
    if (reachable) CreateConfiguration();
}

void AdWrapper::SetInitComplete() {
    if (!m_Configuration || !m_Configuration->GetEnabled()) return;
    AdvertisementHelper::UpdateReadyStatus();
    LoadAdIdsForCache();
    if (m_Configuration->GetPreloadOnInitialize()) PreloadService({});
    // Starts the session clock that ServiceRules compares with the wait before a session's first
    // ad.
    m_InitializationTime = AdUtils::GetUnixTimestamp();
}

// The rules

AdWrapper::Entries AdWrapper::GetEnabledEntries(const std::string& location) const {
    Entries entries;
    if (!m_Configuration) return entries;
    for (const AdConfig::AdEntry& entry : m_Configuration->GetLocations())
        if (entry.Location == location && entry.Enabled) entries.push_back(entry);
    return entries;
}

// The lowest number comes first, and equal ones keep the order of the configuration: priorities 2,
// 1, 1 become the two 1s as listed, then the 2.
AdWrapper::Entries AdWrapper::SortByPriority(Entries entries) {
    std::ranges::stable_sort(entries, {}, &AdConfig::AdEntry::Priority);
    return entries;
}

// A location listed here is free of the gap between ads in ServiceRules and of its own timer in
// TimerCheck, and HandleAd does not record a time for it.
bool AdWrapper::IsIgnoringTime(const std::string& location) const {
    if (!m_Configuration) return false;
    const auto& ignored = m_Configuration->GetIgnoreTimeLocations();
    return std::ranges::find(ignored, location) != ignored.end();
}

eShowInterstitialResult AdWrapper::CanShowInterstitial(const std::string& location, const std::string& locationPrefix,
                                                       int frequency, bool ignoreTimers) {
    // For callers that want only the verdict; the surviving entries are thrown away.
    Entries entries;
    return CanShowInterstitial(location, locationPrefix, entries, frequency, ignoreTimers);
}

eShowInterstitialResult AdWrapper::CanShowInterstitial(const std::string& location, const std::string& locationPrefix,
                                                       Entries& entries, int frequency, bool ignoreTimers) {
    // Whatever the caller had in the list is replaced. On success it holds the entries that
    // passed, in configuration order and not yet sorted.
    entries = GetEnabledEntries(location);
    Result result = ServiceRules(Result::SUCCESS, location, ignoreTimers);
    result = LocationRules(result, location, locationPrefix, entries, frequency);
    // Looks at the first survivor only. When a rule has removed every entry, the hook is not
    // called.
    if (!entries.empty() && entries.front().Type == "Reward")
        AdvertisingHooks::RewardedAdEligibilityChanged(result == Result::SUCCESS);
    return result;
}

eShowInterstitialResult AdWrapper::ServiceRules(eShowInterstitialResult previous, const std::string& location,
                                                bool ignoreTimer) {
    // Failures add up as flags instead of ending the check, so a caller can see several reasons at
    // once. ShowInterstitial relies on that when it picks out single flags.
    Result result = previous;
    if (!m_Configuration || !m_Configuration->GetEnabled()) result = result | Result::ADVERTISEMENT_DISABLED;
    if (!IsReachable()) result = result | Result::INTERNET_UNREACHABLE;
    const bool firstRunAllowed = m_Configuration && m_Configuration->GetInterstitialsFirstRun();
    // Hub buttons are exempt from the first-launch rule.
    if (m_IsFirstLaunch && !firstRunAllowed && !Strings::Contains(location, "HubButton"))
        result = result | Result::FIRST_LAUNCH_CHECK_FAILED;
    // Two waits before a first ad: one on total play time, one on the time since SetInitComplete.
    // An ignored location still has to pass both; only ignoreTimer lifts them.
    if (!ignoreTimer && m_Configuration) {
        if (PlayTimeTrackerEvents::GetTotalPlaytime() < m_Configuration->GetMinutesBeforeFirstAd())
            result = result | Result::SHOW_MINUTES_BEFORE_FIRST_AD_FAILED;
        if (AdUtils::GetSecondsSinceInitialization(m_InitializationTime) <
            m_Configuration->GetSecondsBeforeFirstAdForSession())
            result = result | Result::SESSION_PLAY_TIME_BEFORE_FIRST_AD_FAILED;
    }
    if (IsIgnoringTime(location) || ignoreTimer) return result;
    // The last shown time is shared by all services, so an ad from one holds back the others. With
    // a gap of 60 seconds, 45 since the last ad fails and 60 passes.
    if (AdUtils::GetSecondsSinceDisplayed(AdvertisementHelper::LastShownTime) <
        AdvertisementHelper::GetConfiguration().GetSecondsBetweenInterstitials())
        result = result | Result::GLOBAL_TIMER_FAILED;
    return result;
}

eShowInterstitialResult AdWrapper::LocationRules(eShowInterstitialResult previous, const std::string& /*location*/,
                                                 const std::string& locationPrefix, Entries& entries, int frequency) {
    // Rules run in turn, each on what the one before left over, and the first to fail returns its
    // flag on top of those from ServiceRules. At most one location flag is therefore added. The
    // daily limit is checked on the whole list, before any narrowing.
    if (entries.empty()) return previous | Result::NO_ADS_IN_LOCATION_ENABLED;
    if (MaxAdsPerDayShown(entries)) return previous | Result::MAX_ADS_SHOWN_TODAY;
    if (!locationPrefix.empty()) {
        // An entry without a prefix fits any request. Asking for "Win" keeps entries marked "Win"
        // and unmarked ones, and drops "Lose".
        Narrow(entries, [&](const AdConfig::AdEntry& entry) {
            return entry.LocationPrefix.empty() || entry.LocationPrefix == locationPrefix;
        });
        if (entries.empty()) return previous | Result::LOCATION_PREFIX_UNDEFINED;
    }
    for (const AdvertisementAdConfig::ConditionalRule& rule :
         AdvertisementHelper::GetConfiguration().GetConditionalLocations()) {
        // A rule that names no services applies to all of them; one that names no locations to
        // check is skipped. If an ad was shown at a checked location and the location now being
        // shown is on the skip list, only whitelisted entries stay. With "Shop" checked and
        // "Level" skipped, an ad in the shop leaves "Level" with its whitelisted entries.
        const auto& services = rule.ServicesToCheck;
        if (!services.empty() && std::ranges::find(services, m_ModuleKey) == services.end()) continue;
        if (rule.LocationsCheckedForCondition.empty()) continue;
        const bool wasServed = std::ranges::any_of(rule.LocationsCheckedForCondition, [&](const std::string& checked) {
            return AdvertisementStatusHandler::DidShowAdAtLocation(checked, services);
        });
        const auto& skipped = rule.SkipDisplayForTheseLocations;
        if (wasServed && std::ranges::find(skipped, AdvertisementHelper::LocationBeingShown) != skipped.end()) {
            Narrow(entries, [](const AdConfig::AdEntry& entry) { return entry.IsWhiteListed; });
            if (entries.empty()) return previous | Result::CONDITIONAL_LOCATION_SHOWN;
        }
    }
    Narrow(entries, [&](const AdConfig::AdEntry& entry) { return FrequencyCheck(entry, frequency, entry.Location); });
    if (entries.empty()) return previous | Result::FREQUENCY_CHECK_FAILED;
    Narrow(entries, [&](const AdConfig::AdEntry& entry) { return TimerCheck(entry); });
    if (entries.empty()) return previous | Result::AD_TIMER_FAILED;
    Narrow(entries, [](const AdConfig::AdEntry& entry) { return entry.CheckRequiredKeys(); });
    if (entries.empty()) return previous | Result::REQUIRED_KEY_CHECK_FAILED;
    return previous;
}

// Passes on every multiple of the entry's frequency: with 3, attempts 3 and 6 pass and 4 does not.
// A frequency of 0 switches the entry off, and testing for it first avoids a division by zero.
bool AdWrapper::FrequencyCheck(const AdConfig::AdEntry& entry, int attemptFrequency, const std::string&) const {
    const int frequency = entry.PaidFrequency;
    return frequency != 0 && attemptFrequency % frequency == 0;
}

// A location with no recorded time passes. With 30 seconds between ads, 29 fails and 30 passes.
bool AdWrapper::TimerCheck(const AdConfig::AdEntry& entry) const {
    if (!m_Configuration || IsIgnoringTime(entry.Location)) return true;
    const auto shown = m_LocationTimer.find(entry.Location);
    if (shown == m_LocationTimer.end()) return true;
    return AdUtils::GetSecondsSinceDisplayed(shown->second) >= entry.SecondsBetweenInterstitials;
}

// The window is rolled first, so that a count from an expired one is not held against today. An
// entry with a maximum of 0 ends the check as unlimited, so order counts: with 5 shown, a reward
// entry limited to 5 reports the limit if it stands before such an entry, but not after it.
bool AdWrapper::MaxAdsPerDayShown(const Entries& entries) {
    RollRewardWindow();
    for (const AdConfig::AdEntry& entry : entries) {
        if (entry.MaxAdsPerDay == 0) return false;
        if (entry.Type == "Reward" && LoadShownToday() >= entry.MaxAdsPerDay) return true;
    }
    return false;
}

// The window runs 24 hours from its saved start and does not follow the calendar day. With nothing
// saved, the start reads as now and the window is 0 hours old. At 23.9 hours the truncated value
// is 23 and the count stays; at 24 the start moves to now and the count goes to 0. The start is
// saved as a float, so it can be about a minute off.
void AdWrapper::RollRewardWindow() {
    if (SaveManager::IsInstanceNull()) return;
    const auto save = SaveManager::Instance();
    const float now = AdUtils::GetValidatedUnixTimestamp();
    const float first = save->Load(FirstShownDailyAdKey, now);
    const double hours = (ValidatedTime::GetUtcTime() - AdUtils::FromUnixTimeStamp(first)).GetTotalHours();
    if (std::trunc(hours) >= 24) {
        save->Save(FirstShownDailyAdKey, now, true);
        save->Save(AdvertisementHelper::AdsShownTodayKey, 0, true);
    }
}

// While nothing has been counted, the start is moved to now, so that the window opens with the
// first reward ad and not at some earlier check. The count itself is not raised here.
void AdWrapper::UpdateMaxAdsTimeStamp(AdType adType) {
    if (adType != AdType::Reward || SaveManager::IsInstanceNull()) return;
    if (LoadShownToday() == 0)
        SaveManager::Instance()->Save(FirstShownDailyAdKey, AdUtils::GetValidatedUnixTimestamp(), true);
    RollRewardWindow();
}

// Load checks and the cache

eLoadStatus AdWrapper::IsRewardAdLoaded(const AdConfig::AdEntry&) { return eLoadStatus::NotLoaded; }
eLoadStatus AdWrapper::IsInterstitialLoaded(const AdConfig::AdEntry&) { return eLoadStatus::NotLoaded; }
eLoadStatus AdWrapper::IsVideoAdLoaded(const AdConfig::AdEntry&) { return eLoadStatus::NotLoaded; }
eLoadStatus AdWrapper::IsHubButtonAdLoaded(const AdConfig::AdEntry&) { return eLoadStatus::NotLoaded; }

// One entry that is not loaded settles the answer; otherwise the last answer stands. An empty
// list, or one with no known type, gives NoAnswer. Callers read that differently: ShowSorted goes
// ahead on it, while the preloads skip loading only on Loaded. The base load checks answer
// NotLoaded, so a service has to override those it supports.
eLoadStatus AdWrapper::CheckAdLoadStatus(const Entries& sortedAds) {
    eLoadStatus answer = eLoadStatus::NoAnswer;
    for (const AdConfig::AdEntry& entry : sortedAds) {
        switch (ParseAdType(entry)) {
        case AdType::Interstitial: answer = IsInterstitialLoaded(entry); break;
        case AdType::Video: answer = IsVideoAdLoaded(entry); break;
        case AdType::Reward: answer = IsRewardAdLoaded(entry); break;
        case AdType::HubButton: answer = IsHubButtonAdLoaded(entry); break;
        default: continue;
        }
        if (answer == eLoadStatus::NotLoaded) return answer;
    }
    return answer;
}

void AdWrapper::LoadAdIdsForCache() {
    if (!m_Configuration) return;
    for (const AdConfig::AdEntry& entry : m_Configuration->GetLocations()) {
        // Entries already known keep their status, so a repeated call does not reset it to
        // UNKNOWN.
        const bool known = std::ranges::any_of(m_CacheMap, [&](const auto& cached) { return cached.first == entry; });
        if (!known) m_CacheMap.emplace_back(entry, eCacheStatus::UNKNOWN);
    }
}

// Updates the matching entry, or adds it if the map does not have it yet.
void AdWrapper::OnCacheRefreshCompleted(const AdConfig::AdEntry& entry, eCacheStatus status) {
    for (auto& [cached, cachedStatus] : m_CacheMap)
        if (cached == entry) {
            cachedStatus = status;
            return;
        }
    m_CacheMap.emplace_back(entry, status);
}

// Loads the known ads again. A pair is dropped when the first one kept with its Id has the same
// Type, so an ad used at several locations is asked for once, and the earliest pair's status
// survives.
void AdWrapper::RefreshCache() {
    std::vector<std::pair<AdConfig::AdEntry, eCacheStatus>> kept;
    for (const auto& pair : m_CacheMap) {
        const auto first =
            std::ranges::find_if(kept, [&](const auto& other) { return other.first.Id == pair.first.Id; });
        if (first != kept.end() && first->first.Type == pair.first.Type) continue;
        kept.push_back(pair);
    }
    m_CacheMap = std::move(kept);
    const Ref<AdHandler> handler = GetCurrentInstance();
    if (handler) {
        // Removing before adding leaves a single subscription if this handler already had one.
        handler->CacheRefreshed.Remove(this, &AdWrapper::OnHandlerCacheRefreshed);
        handler->CacheRefreshed.Add(this, &AdWrapper::OnHandlerCacheRefreshed);
    }
    Entries remaining;
    for (const auto& [entry, status] : m_CacheMap)
        remaining.push_back(entry);
    HandlePreloadAdvertisement(SortByPriority(std::move(remaining)), {});
}

void AdWrapper::OnHandlerCacheRefreshed(const AdConfig::AdEntry& entry, int status) {
    // The event carries an int because AdHandler's header only forward-declares AdWrapper and
    // cannot name its nested enum.
    OnCacheRefreshCompleted(entry, static_cast<eCacheStatus>(status));
}

// Preloads and shows

void AdWrapper::PreloadService(const ResultCallback& callback) {
    // Loads the ads of all enabled locations, each pair of Id and Type once. The callback gets
    // true at once if they are loaded already, and false if the service is off, the network is
    // down or no entry is enabled.
    if (m_Configuration && m_Configuration->GetEnabled() && IsReachable()) {
        Entries entries;
        for (const AdConfig::AdEntry& entry : m_Configuration->GetLocations()) {
            if (!entry.Enabled) continue;
            const bool seen = std::ranges::any_of(entries, [&](const AdConfig::AdEntry& other) {
                return other.Id == entry.Id && other.Type == entry.Type;
            });
            if (!seen) entries.push_back(entry);
        }
        if (!entries.empty()) {
            const Entries sorted = SortByPriority(std::move(entries));
            if (CheckAdLoadStatus(sorted) == eLoadStatus::Loaded)
                callback(true);
            else
                HandlePreloadAdvertisement(sorted, callback);
            return;
        }
    }
    callback(false);
}

void AdWrapper::PreloadAdvertisement(const std::string& location, const std::string&, int frequency,
                                     const ResultCallback& callback) {
    if (!m_Configuration || !m_Configuration->GetEnabled() || !IsReachable()) return callback(false);
    Entries entries = GetEnabledEntries(location);
    if (entries.empty()) return callback(false);
    const Entries sorted = SortByPriority(std::move(entries));
    // One entry that is due is enough, and the whole list is then preloaded, including those not
    // due.
    if (std::ranges::none_of(
            sorted, [&](const AdConfig::AdEntry& entry) { return FrequencyCheck(entry, frequency, location); }))
        return callback(false);
    // Checked ahead of the daily limit, so an ad that is already loaded answers true even when the
    // limit has been reached.
    if (CheckAdLoadStatus(sorted) == eLoadStatus::Loaded) return callback(true);
    // Has to come before MaxAdsPerDayShown, which reads the window start that this may move.
    for (const AdConfig::AdEntry& entry : sorted)
        UpdateMaxAdsTimeStamp(ParseAdType(entry));
    if (MaxAdsPerDayShown(sorted)) return callback(false);
    HandlePreloadAdvertisement(sorted, callback);
}

void AdWrapper::ShowInterstitial(const std::string& location, const std::string& locationPrefix, float reward,
                                 int frequency, const ResultCallback& callback, bool ignoreTimers) {
    Entries entries;
    const Result result = CanShowInterstitial(location, locationPrefix, entries, frequency, ignoreTimers);
    // Only these three reasons mark the player as ineligible. Without a network the show is
    // refused too, yet the property says "True".
    const bool isIneligible = HasFlag(result, Result::FIRST_LAUNCH_CHECK_FAILED) ||
                              HasFlag(result, Result::SHOW_MINUTES_BEFORE_FIRST_AD_FAILED) ||
                              HasFlag(result, Result::FREQUENCY_CHECK_FAILED);
    TelemetryServiceManager::SetUserProperty("AD_INTERSTITIAL_ELIGIBLE", isIneligible ? "False" : "True");
    if (result != Result::SUCCESS) return callback(false);
    ShowSorted(SortByPriority(std::move(entries)), reward, callback);
}

void AdWrapper::ShowAd(const std::string& location, float reward, const ResultCallback& callback) {
    // Skips the service and location rules. An empty list is not refused here either: its load
    // status is NoAnswer, so it goes on to a handler.
    ShowSorted(SortByPriority(GetEnabledEntries(location)), reward, callback);
}

void AdWrapper::ShowSorted(const Entries& sorted, float reward, const ResultCallback& callback) {
    if (!m_RewardInfo) m_RewardInfo.emplace();
    m_RewardInfo->SetAmount(reward);
    // Happens before the load check, so the service moves on even when the show is refused below.
    AdvertisementHelper::MoveToNextService();
    // A missing configuration counts as one that requires a preload.
    const bool preloadRequired = !m_Configuration || m_Configuration->GetPreloadRequired();
    if (!preloadRequired || CheckAdLoadStatus(sorted) != eLoadStatus::NotLoaded) return HandleAd(sorted, callback);
    for (const AdConfig::AdEntry& entry : sorted)
        AdvertisementTelemetry::Log(
            AdTelemetryData(AdHandler::AD_DISPLAY_REQUEST, entry, Strings::ToUpper(m_ModuleKey), true),
            {{AdHandler::ERROR_CODE, "NO_AD_CACHED"}});
    callback(false);
}

void AdWrapper::HandlePreloadAdvertisement(const Entries& sortedAds, const ResultCallback& callback) {
    // A handler serves one request and destroys itself at the end, so each request begins with a
    // new one.
    CleanHandlerInstance();
    CreateInstance();
    if (m_CurrentAdHandler)
        m_CurrentAdHandler->ManagePreloadAd(sortedAds, callback, {this, &AdWrapper::OnCacheSuccess});
}

void AdWrapper::HandleAd(const Entries& sortedAds, const ResultCallback& callback) {
    CleanHandlerInstance();
    CreateInstance();
    if (m_CurrentAdHandler) {
        // Without a required preload the show takes two steps: this handler only loads, while the
        // entries and the callback wait in members until OnPreloadBeforeShow starts the real show.
        if (!m_Configuration || m_Configuration->GetPreloadRequired()) {
            m_CurrentAdHandler->ManageAd(sortedAds, callback, m_Configuration && m_Configuration->GetTestModeEnabled());
        } else {
            m_PendingShow = sortedAds;
            m_PendingShowCallback = callback;
            m_CurrentAdHandler->ManagePreloadAd(sortedAds, {this, &AdWrapper::OnPreloadBeforeShow}, {});
        }
    }
    // The wait at each location starts when the show is requested, whether or not an ad then
    // appears.
    for (const AdConfig::AdEntry& entry : sortedAds)
        if (!IsIgnoringTime(entry.Location)) m_LocationTimer[entry.Location] = AdUtils::GetUnixTimestamp();
}

void AdWrapper::OnPreloadBeforeShow(bool success) {
    // Taken out of the member first, so that a callback which starts another show can store its
    // own.
    const ResultCallback callback = std::exchange(m_PendingShowCallback, {});
    if (!success) return callback(false);
    // The handler that loaded has given its result, so the show needs a fresh one.
    CleanHandlerInstance();
    CreateInstance();
    if (m_CurrentAdHandler)
        m_CurrentAdHandler->ManageAd(m_PendingShow, callback, m_Configuration && m_Configuration->GetTestModeEnabled());
}

Ref<AdHandler> AdWrapper::GetCurrentInstance() {
    CreateInstance();
    return m_CurrentAdHandler;
}

// The name matters: the handler's WhenCreated cuts the suffix off to find its service. Module key
// "foo" gives "FOOAdHandler", which is looked up as "FOO", so the lookup has to accept the
// upper-case form.
Ref<SceneObject> AdWrapper::CreateHandlerObject() {
    return SceneObject::Create(Strings::ToUpper(m_ModuleKey) + AdHandler::HANDLER_PREFIX);
}

void AdWrapper::LoadMasterKey() {
    // Loaded once and then kept. The file is sought under the lower-case key, so "Foo" leads to
    // "MasterKeys/foo", and moving or renaming the file changes the salt as well.
    if (m_MasterKey) return;
    const std::string path = "MasterKeys/" + Strings::ToLower(m_ModuleKey);
    m_MasterKey = std::make_shared<MasterKey>(path);
    // The salt only has to differ between services, so it comes from the file's own path.
    m_MasterKey->Load(Strings::Replace(path, "/", "."));
}

void AdWrapper::TriggerTimedCleanUp() {
    if (m_CurrentAdHandler) m_CurrentAdHandler->StartTimedCleanUp();
}

}
