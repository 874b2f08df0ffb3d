/*
 * Runs ad requests one at a time over the registered services. A preload or show request is queued
 * with the screen it came from; ProcessQueue takes the next one, lines up the configured services
 * and tries them in turn until one reports success or none is left. The finishing functions then
 * clear the shared static state and start the next request. A set `s_currentService` means a
 * request is under way. Initialize loads the saved values and the configuration, and the server's
 * answer to that opens the way for InitializeServices and UpdateReadyStatus.
 */
#include "framework/ads/AdvertisementHelper.h"

#include "engine/core/Clock.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Strings.h"
#include "framework/ads/AdUtils.h"
#include "framework/ads/AdWrapper.h"
#include "framework/ads/AdvertisementTelemetry.h"
#include "framework/ads/AdvertisingHooks.h"
#include "framework/ads/configurations/AdvertisementHelperConfiguration.h"
#include "framework/ads/play-time/PlayTimeTracker.h"
#include "framework/ads/services/AdStatusListener.h"
#include "framework/ads/services/TimedAdService.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Advertising {

namespace {

using Saving::SaveManager;

std::optional<std::string> CurrentScreenName() {
    // Gives nothing when there is no flow manager or no current view. The show path takes that as
    // a different screen, so no ad is shown without a view.
    if (FlowManager::IsInstanceNull()) return std::nullopt;
    const Ref<View> view = FlowManager::Instance()->GetCurrentView();
    if (!view) return std::nullopt;
    return view->GetKey();
}

bool IsInternetReachable() { return KeltoInternetReachability::Instance()->IsInternetReachable(); }

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::ranges::find(list, name) != list.end();
}

template <class T>
T LoadSaved(const std::string& key, T defaultValue) {
    // Without a save manager the caller gets its default, so the callers need no check of their
    // own.
    return SaveManager::IsInstanceNull() ? defaultValue : SaveManager::Instance()->Load(key, defaultValue);
}

template <class T>
void Store(const std::string& key, const T& value) {
    // Does nothing without a save manager. Values that also live in a static then last only for
    // this run.
    if (!SaveManager::IsInstanceNull()) SaveManager::Instance()->Save(key, value, true);
}

}

// What the framework holds for the whole run goes with the engine, before the statics that it uses.
void AdvertisementHelper::ReleaseAll() {
    // The timed ad is cleaned up while the services and the configuration still exist. The
    // configuration goes last, because GetConfiguration would build a new one for anyone who still
    // asked.
    TimedAdService::CleanUpTimedAd();
    s_playTimeTracker.reset();
    AdRequestQueue::Clear();
    s_currentProcessingAdRequest.reset();
    s_currentService.reset();
    s_advertisements.clear();
    s_configuration.reset();
}

REGISTER_HOOK(ENGINE_STOP, AdvertisementHelper::ReleaseAll);

// The registry

void AdvertisementHelper::RegisterAdvertisement(std::shared_ptr<AdWrapper> wrapper, const std::string& serviceName) {
    AdService service(serviceName, std::move(wrapper), std::make_shared<AdStatusListener>(serviceName), 0);
    // A known name is replaced in its slot, so an index held in `s_currentService` still points at
    // that name. The replacement brings a new listener, without the callbacks and the last-success
    // flag of the old one.
    if (AdService* known = FindService(serviceName))
        *known = std::move(service);
    else
        s_advertisements.push_back(std::move(service));
}

bool AdvertisementHelper::CanRegisterService(const std::string& serviceName) { return !FindService(serviceName); }

AdService* AdvertisementHelper::FindService(const std::string& serviceName) {
    // The match is exact, including case. The pointer looks into `s_advertisements` and owns
    // nothing, so it must not be kept beyond ReleaseAll.
    for (AdService& service : s_advertisements)
        if (service.GetServiceName() == serviceName) return &service;
    return nullptr;
}

const AdService* AdvertisementHelper::GetAdServiceFromName(const std::string& serviceName) {
    return FindService(serviceName);
}

std::vector<AdService> AdvertisementHelper::GetRegisteredServices() {
    // Returns a copy of the list, so that a loop over it is not disturbed when a service is
    // registered in the meantime.
    return {s_advertisements.begin(), s_advertisements.end()};
}

bool AdvertisementHelper::IsUsing3rdPartySDK() {
    return std::ranges::any_of(s_advertisements, [](const AdService& service) {
        return service.GetAdvertisement() && service.GetAdvertisement()->IsAdsSDK();
    });
}

const AdService* AdvertisementHelper::GetLastSuccessfulAdService() {
    // AdResultCallback clears the flag on every listener before it sets one, so the first hit is
    // the service of the latest success.
    for (const AdService& service : s_advertisements)
        if (service.GetListener() && service.GetListener()->GetDidSucceedLastAttempt()) return &service;
    return nullptr;
}

const AdService* AdvertisementHelper::GetCurrentProcessingAdService() {
    // Null when no request is being served. The range check covers an index that the list no
    // longer holds.
    return s_currentService && *s_currentService < s_advertisements.size() ? &s_advertisements[*s_currentService]
                                                                           : nullptr;
}

bool AdvertisementHelper::IsConfiguredService(const std::string& serviceName) {
    return Holds(GetConfiguration().GetAdServices(), serviceName);
}

// Start-up and configuration

void AdvertisementHelper::Initialize() {
    // A second call returns at once; ResetAll clears the flag and so allows a new start.
    if (std::exchange(s_initializeStarted, true)) return;
    // The saved country has to be loaded before UpdateConfiguration, since the server's answer is
    // compared with it. On a first run the default is the present country, so no change is seen.
    s_lastCountryInitialized = LoadSaved(LastCountryInitialized, DataServerClient::GetClientCountryCode());
    s_adServiceIndex = LoadSaved(AdvertisementIndexSaveKey, s_adServiceIndex);
    LastServedService = LoadSaved(LastSuccessfulServiceKey, LastServedService);
    AdvertisementTelemetry::LoadAdWatchedCount();
    UpdateConfiguration();
}

AdvertisementHelperConfiguration& AdvertisementHelper::GetConfiguration() {
    // The first caller, whoever it is, creates the configuration and starts its load.
    if (!s_configuration) InitConfiguration();
    return *s_configuration;
}

void AdvertisementHelper::UpdateConfiguration() {
    if (!s_configuration)
        InitConfiguration();
    else
        s_configuration->Load();
}

void AdvertisementHelper::InitConfiguration() {
    s_configuration = DynamicConfiguration::Create<AdvertisementHelperConfiguration>();
    // Hooked up before Load, so that an answer arriving during the call is not missed.
    // `s_configuration` is already set by then, because the handler reads it through
    // GetConfiguration.
    s_configuration->ServerResponseReceived.AddOnce(&OnResponseReceivedFromServer);
    s_configuration->Load();
}

void AdvertisementHelper::StartPlaytimeTracker() {
    // A repeated call leaves the running tracker as it is instead of starting its time again.
    if (s_playTimeTracker) return;
    s_playTimeTracker = std::make_unique<PlayTimeTracker>(60.0f);
    s_playTimeTracker->StartTimer();
}

void AdvertisementHelper::OnResponseReceivedFromServer(DynamicConfiguration&) {
    s_onServerResponseReceived = true;
    // Comes before UpdateUnderageStatus: a change of country removes the saved birth year, and the
    // status has to be worked out from what remains.
    CheckCountryChange(DataServerClient::GetClientCountryCode());
    // A configuration can also be created by a mere question through GetConfiguration. Its answer
    // does not count as start-up unless Initialize was called.
    if (s_initializeStarted && !Initialized) Initialized = true;
    KeltoTelemetry::SetUserProperty("AD_PRIORITY_TYPE", EnumName(GetConfiguration().GetAdPriorityType()));
    UpdateUnderageStatus();
    OnServerResponseReceivedCallback();
}

void AdvertisementHelper::UpdateUnderageStatus() { Store(UnderageSaveKey, IsUnderage() ? 1 : 0); }

void AdvertisementHelper::InitializeServices() {
    // Does nothing before the server has answered. It may be called repeatedly: a configured name
    // without a registered service is skipped, and so is a service that is already initialized.
    // While GetInitialized stays false, each call runs that service's Initialize again.
    if (!s_onServerResponseReceived || !s_configuration) return;
    for (const std::string& name : GetConfiguration().GetAdServices())
        if (AdService* service = FindService(name); service && !service->GetAdvertisement()->GetInitialized())
            service->GetAdvertisement()->Initialize();
}

void AdvertisementHelper::UpdateReadyStatus() {
    for (const AdService& service : s_advertisements) {
        // Only services that are both registered and configured are waited for. One of them that
        // is not initialized holds back the ready signal; with none to wait for, the signal goes
        // out at once. Each later call that gets through sends it again.
        if (!IsConfiguredService(service.GetServiceName())) continue;
        if (!service.GetAdvertisement()->GetInitialized()) return;
    }
    AdvertisementsReady();
    TimedAdService::Init();
}

int AdvertisementHelper::IntroAdvertisementTimeOutTime() {
    return GetConfiguration().GetIntroAdvertisementTimeOutTime();
}
// This question and the next two compare the same setting with different values, so at most one of
// them is true.
bool AdvertisementHelper::ShouldShowMessageBox() {
    return GetConfiguration().GetWarningViewAction() == eWarningViewAction::MESSAGE_BOX;
}
bool AdvertisementHelper::ShouldShowAgeGateAfterMessageBox() {
    return GetConfiguration().GetWarningViewAction() == eWarningViewAction::MESSAGE_BOX_AGE_GATE;
}
bool AdvertisementHelper::ShouldShowMessageBoxAfterAgeGate() {
    return GetConfiguration().GetWarningViewAction() == eWarningViewAction::AGE_GATE_MESSAGE_BOX;
}
bool AdvertisementHelper::ShouldRemoveAdvertisementOnAgeGateFail() {
    return GetConfiguration().GetRemoveAdvertisementOnAgeGateFail();
}
int AdvertisementHelper::AdulthoodAge() { return GetConfiguration().GetAdulthoodAge(); }
bool AdvertisementHelper::GetAreAdvertisementsEnabled() { return GetConfiguration().GetEnabled(); }

std::vector<std::string> AdvertisementHelper::CountriesFilteredByAction(const std::string& action) {
    const Hashtable* entry = FindTable(GetConfiguration().GetFilterActions(), action);
    // A missing action and a missing country list both give an empty result, which the gate check
    // takes as no filter.
    if (!entry || !FindList(*entry, FilterActionValues::COUNTRIES)) return {};
    return GetArray<std::string>(*entry, FilterActionValues::COUNTRIES);
}

void AdvertisementHelper::CheckCountryChange(const std::string& newCountry) {
    // An unknown code changes nothing, so the last known country stays in place for the next
    // comparison.
    if (IsUnknownCountryCode(newCountry)) return;
    // Only a move between two known countries resets. From DE to FR the attempts, the birth year
    // and the warning count are dropped; from an unknown code to FR the new country is merely
    // recorded.
    if (!IsUnknownCountryCode(s_lastCountryInitialized) && s_lastCountryInitialized != newCountry) {
        ResetAttemptCount();
        if (!SaveManager::IsInstanceNull()) {
            const auto save = SaveManager::Instance();
            save->Remove(BirthYearSaveKey);
            save->Remove(UnderageSaveKey);
            save->Remove(WarningFrequencySaveKey);
        }
    }
    if (!SaveManager::IsInstanceNull()) SaveManager::Instance()->Save(LastCountryInitialized, newCountry, true);
    // Remembered at once, so that later answers of this run compare with the country now in force.
    s_lastCountryInitialized = newCountry;
}

void AdvertisementHelper::ResetAttemptCount() {
    // The names are collected first, because erasing from the map while looping over it would
    // invalidate the loop's iterator.
    std::vector<std::string> locations;
    for (const auto& [location, count] : s_locationAttemptCount)
        locations.push_back(location);
    for (const std::string& location : locations) {
        s_locationAttemptCount.erase(location);
        if (!SaveManager::IsInstanceNull()) SaveManager::Instance()->Remove(location);
    }
}

// Requests

void AdvertisementHelper::QueueRequest(AdRequest::eType type, Advertisement advertisement) {
    AdRequest request;
    request.m_Ad = std::move(advertisement);
    request.m_Type = type;
    // Records the screen at the time of asking. DisplayAd compares it with the screen at the time
    // the request gets its turn, so a show request that waited while the player moved on fails
    // instead of appearing in the wrong place.
    request.ViewLocation = CurrentScreenName();
    AdRequestQueue::Add(std::move(request));
    // Starts the request at once if no service is busy. Otherwise it waits until a finishing
    // function calls ProcessQueue again.
    ProcessQueue();
}

void AdvertisementHelper::PreloadAdvertisement(const std::string& location, bool ignorePlaytimeTimer) {
    Advertisement advertisement(location, 0, "");
    advertisement.SetIgnoreTimersValue(ignorePlaytimeTimer);
    QueueRequest(AdRequest::eType::PRELOAD_AD, std::move(advertisement));
}

void AdvertisementHelper::PreloadRewardAdvertisement(const std::string& location, bool ignorePlaytimeTimer) {
    Advertisement advertisement(location, 0, "");
    advertisement.SetIgnoreTimersValue(ignorePlaytimeTimer);
    QueueRequest(AdRequest::eType::PRELOAD_REWARD_AD, std::move(advertisement));
}

void AdvertisementHelper::ShowAdvertisement(const std::string& location, float reward,
                                            const std::string& locationPrefix, bool ignoreTimers) {
    Advertisement advertisement(location, reward, locationPrefix);
    advertisement.SetIgnoreTimersValue(ignoreTimers);
    QueueRequest(AdRequest::eType::SHOW_AD, std::move(advertisement));
}

void AdvertisementHelper::ShowRewardAdvertisement(const std::string& location, bool ignoreTimers) {
    Advertisement advertisement(location, 0, "");
    advertisement.SetIgnoreTimersValue(ignoreTimers);
    QueueRequest(AdRequest::eType::SHOW_REWARD_AD, std::move(advertisement));
}

void AdvertisementHelper::ShowTelemetryInterstitial(const std::string& eventName, const std::string& locationPrefix) {
    // The event name serves as the ad location. "ADIMPRESSION" asks for no ad, even if the
    // configuration lists it.
    if (GetAreAdvertisementsEnabled() && eventName != "ADIMPRESSION" &&
        Holds(GetConfiguration().GetListOfEnabledTelemetryLocations(), eventName))
        ShowAdvertisement(eventName, 0, locationPrefix, false);
}

void AdvertisementHelper::ProcessQueue() {
    // Keeps requests from overlapping. The functions that end a request must therefore reset
    // `s_currentService` before they call this one.
    if (s_currentService) return;
    s_currentProcessingAdRequest = AdRequestQueue::Get();
    if (!s_currentProcessingAdRequest || !s_currentProcessingAdRequest->m_Ad) return;
    // A copy is needed: a request that fails at once reaches ShowAdvertisementFinished, which
    // resets the static while DisplayAd still holds references into the request.
    const AdRequest request = *s_currentProcessingAdRequest;
    if (request.m_Type == AdRequest::eType::PRELOAD_AD || request.m_Type == AdRequest::eType::PRELOAD_REWARD_AD)
        PreloadAd(request);
    else
        DisplayAd(request);
}

void AdvertisementHelper::FillServiceList() {
    // Each request works on its own copy of the names, because NextServiceName uses the list up.
    const std::vector<std::string>& names = GetConfiguration().GetAdServices();
    s_listOfAdServices.assign(names.begin(), names.end());
    ReOrderAdServiceList();
}

void AdvertisementHelper::ReOrderAdServiceList() {
    if (s_listOfAdServices.empty() || GetConfiguration().GetAdPriorityType() != eAdPriorityType::CYCLE) return;
    // Takes turns by rotation: with A, B, C and an index of 1 the order becomes B, C, A. An index
    // beyond the list just goes round again, so 4 has the effect of 1.
    for (int turn = 0; turn < s_adServiceIndex; ++turn) {
        s_listOfAdServices.push_back(s_listOfAdServices.front());
        s_listOfAdServices.pop_front();
    }
    // If the service now in front also served the latest ad, it goes to the back. In the example,
    // B having succeeded last gives C, A, B.
    if (const AdService* head = FindService(s_listOfAdServices.front());
        head && head->GetListener()->GetDidSucceedLastAttempt()) {
        s_listOfAdServices.push_back(s_listOfAdServices.front());
        s_listOfAdServices.pop_front();
    }
}

std::optional<std::string> AdvertisementHelper::NextServiceName() {
    // Removes the name it returns. This is what ends the chain of attempts: each try leaves the
    // list one shorter.
    if (s_listOfAdServices.empty()) return std::nullopt;
    std::string name = std::move(s_listOfAdServices.front());
    s_listOfAdServices.pop_front();
    return name;
}

void AdvertisementHelper::MoveToNextService() {
    if (GetConfiguration().GetAdPriorityType() != eAdPriorityType::CYCLE) return;
    const int count = static_cast<int>(GetConfiguration().GetAdServices().size());
    // With three services the index runs 0, 1, 2 and back to 0. An index left over from a longer
    // list returns to 0 as well. The result is saved, and Initialize picks it up in the next run.
    if (++s_adServiceIndex >= count) s_adServiceIndex = 0;
    Store(AdvertisementIndexSaveKey, s_adServiceIndex);
}

void AdvertisementHelper::DisplayAd(const AdRequest& request) {
    const std::string& location = request.m_Ad->GetLocation();
    if (GetAreAdvertisementsEnabled() && !Holds(GetConfiguration().GetListOfDisabledLocations(), location) &&
        IsInternetReachable()) {
        const std::optional<std::string> screen = CurrentScreenName();
        s_viewLocation = screen.value_or("");
        // Both names must be known and equal. A request made without a current view is thus
        // refused, as is one whose view has changed.
        const bool isSameScreen = screen && request.ViewLocation && *screen == *request.ViewLocation;
        FillServiceList();
        if (!s_listOfAdServices.empty() && isSameScreen) {
            LocationBeingShown = location;
            s_locationPrefix = request.m_Ad->GetLocationPrefix();
            IsAttemptingToShowAd = true;
            // Has to stand between the two neighbours: it counts for `LocationBeingShown`, which
            // must be set, and ShowAd passes the new count on as the frequency. The first attempt
            // therefore arrives as 1. Requests refused above are not counted.
            IncreaseAttempt();
            s_requestedReward = request.m_Ad->GetRewardValue();
            ShowAd(request.m_Ad->GetIgnoreTimersValue());
            return;
        }
        s_viewLocation.clear();
    }
    // A refusal ends like any other failed show: listeners hear of the failure, then the state is
    // cleared and the next request starts.
    OnAdFailure();
    ShowAdvertisementFinished();
}

int AdvertisementHelper::IncreaseAttempt() {
    if (LocationBeingShown.empty()) return 0;
    int count = s_locationAttemptCount.try_emplace(LocationBeingShown, 0).first->second;
    // The saved count wins over the one in memory, which serves only as the default. With 4 saved,
    // the result is 5, kept in both places.
    count = LoadSaved(LocationBeingShown, count) + 1;
    s_locationAttemptCount[LocationBeingShown] = count;
    Store(LocationBeingShown, count);
    return count;
}

int AdvertisementHelper::GetLocationAttemptCount(const std::string& location) {
    // Reads memory only, without loading the save. A location gets its entry here through
    // IncreaseAttempt.
    const auto found = s_locationAttemptCount.find(location);
    return found == s_locationAttemptCount.end() ? 0 : found->second;
}

void AdvertisementHelper::ShowAd(bool ignoreTimers) {
    const std::optional<std::string> screen = CurrentScreenName();
    // Runs once for each service tried, so the screen is checked again before every attempt. If
    // the player has left it after one service failed, the remaining ones are not asked.
    if (screen && *screen == s_viewLocation && !s_listOfAdServices.empty()) {
        const std::string name = *NextServiceName();
        // The flag of the request overrides the argument. AdResultCallback passes false for each
        // further service, and without this line a request that ignores timers would lose that
        // setting after the first failure.
        if (s_currentProcessingAdRequest && s_currentProcessingAdRequest->m_Ad)
            ignoreTimers = s_currentProcessingAdRequest->m_Ad->GetIgnoreTimersValue();
        // The hook is optional, and no hook means permission. A refusal ends the whole request as
        // failed instead of moving on to the next service.
        if (!CanShowAdvertisements || CanShowAdvertisements()) {
            const int frequency = GetLocationAttemptCount(LocationBeingShown);
            for (std::size_t index = 0; index < s_advertisements.size(); ++index)
                if (s_advertisements[index].GetServiceName() == Strings::ToUpper(name)) s_currentService = index;
            const AdService* service = GetCurrentProcessingAdService();
            if (!service) {
                // Counts as a failed attempt and so leads back into ShowAd with the next name.
                AdResultCallback(false);
                return;
            }
            service->GetListener()->SendServiceStatus(AdvertisementServiceStatus::AdDisplayRequested);
            // Holding a shared_ptr of its own keeps the service alive during the call, even if the
            // callback runs at once and leads to a change in the registry.
            const std::shared_ptr<AdWrapper> wrapper = service->GetAdvertisement();
            // Ignoring timers takes the path that applies no rules at all, which is why neither
            // prefix nor frequency is passed there.
            if (ignoreTimers)
                wrapper->ShowAd(LocationBeingShown, s_requestedReward, &AdResultCallback);
            else
                wrapper->ShowInterstitial(LocationBeingShown, s_locationPrefix, s_requestedReward, frequency,
                                          &AdResultCallback, false);
            return;
        }
    }
    OnAdFailure();
    ShowAdvertisementFinished();
}

void AdvertisementHelper::AdResultCallback(bool success) {
    // A failure moves on to the next name. With A and B lined up, a false from A starts B; a false
    // from B finds the list empty, and ShowAd reports the failure.
    if (!success) {
        ShowAd(false);
        return;
    }
    const AdService* service = GetCurrentProcessingAdService();
    if (service) {
        LastServedService = service->GetServiceName();
        Store(LastSuccessfulServiceKey, LastServedService);
    }
    // Cleared on every listener first, so that only the service that has just succeeded carries
    // the flag.
    for (const AdService& registered : s_advertisements)
        registered.GetListener()->SetDidSucceedLastAttempt(false);
    if (service) service->GetListener()->SetDidSucceedLastAttempt(true);
    // A hub button ad does not move the time of the last shown ad.
    if (CurrentAdType != AdType::HubButton) LastShownTime = AdUtils::GetUnixTimestamp();
    // This and the daily count read `CurrentAdType`, and listeners of OnAdSuccess can still read
    // the location. All of that has to happen before ShowAdvertisementFinished resets both.
    if (service) service->GetAdvertisement()->UpdateMaxAdsTimeStamp(CurrentAdType);
    UpdateAdsShownToday();
    OnAdSuccess();
    ShowAdvertisementFinished();
}

void AdvertisementHelper::UpdateAdsShownToday() {
    // Counts reward ads only, straight in the save: with 3 stored, the next one makes it 4.
    if (CurrentAdType == AdType::Reward) Store(AdsShownTodayKey, LoadSaved(AdsShownTodayKey, 0) + 1);
}

void AdvertisementHelper::ShowAdvertisementFinished() {
    IsAttemptingToShowAd = false;
    s_listOfAdServices.clear();
    LocationBeingShown.clear();
    CurrentAdType = AdType::None;
    // The handler is released while `s_currentService` is still set, since the service is looked
    // up through it.
    if (const AdService* service = GetCurrentProcessingAdService()) service->GetAdvertisement()->CleanHandlerInstance();
    s_currentService.reset();
    s_currentProcessingAdRequest.reset();
    s_requestedReward = 0;
    // Told only after the state is cleared, so a listener that asks for a new ad here can have it
    // started at once. In that case the ProcessQueue below finds a busy service and returns.
    OnAdResult();
    ProcessQueue();
}

void AdvertisementHelper::PreloadAd(const AdRequest& request) {
    s_currentProcessingAdRequest = request;
    if (s_currentService) return;
    s_locationBeingCached = request.m_Ad->GetLocation();
    // Each request keeps its own flag: one that waited must not take a later request's.
    const bool allowed = CanShowAdvertisement(s_locationBeingCached, request.m_Ad->GetIgnoreTimersValue());
    if (allowed && GetAreAdvertisementsEnabled()) {
        FillServiceList();
        CacheAdvertisement();
        return;
    }
    // A refusal goes through the usual callbacks. No service is lined up at this point, so
    // CacheAdvertisement ends the request straight away and the listeners get a false.
    if (request.m_Type == AdRequest::eType::PRELOAD_AD)
        AdResultPreloadCallback(false);
    else if (request.m_Type == AdRequest::eType::PRELOAD_REWARD_AD)
        RewardAdResultPreloadCallback(false);
}

void AdvertisementHelper::CacheAdvertisement() {
    // Goes round again only to pass over a service. A real attempt leaves the function, and its
    // callback comes back in here if it fails.
    while (true) {
        const std::optional<std::string> name = NextServiceName();
        if (!name) {
            // With no names left the request ends here, and the next one in the queue is started.
            FinishedCaching();
            return;
        }
        for (std::size_t index = 0; index < s_advertisements.size(); ++index)
            if (s_advertisements[index].GetServiceName() == Strings::ToUpper(*name)) s_currentService = index;

        AdWrapper::ResultCallback callback;
        const AdRequest::eType type =
            s_currentProcessingAdRequest ? s_currentProcessingAdRequest->m_Type : AdRequest::eType::NONE;
        if (type == AdRequest::eType::PRELOAD_AD) callback = &AdResultPreloadCallback;
        if (type == AdRequest::eType::PRELOAD_REWARD_AD) callback = &RewardAdResultPreloadCallback;

        const AdService* service = GetCurrentProcessingAdService();
        // Reward ads are not preloaded from cross-promotion services; the next name is taken
        // instead.
        if (type == AdRequest::eType::PRELOAD_REWARD_AD && service && !service->GetAdvertisement()->IsAdsSDK())
            continue;
        if (service) {
            service->GetListener()->SendServiceStatus(AdvertisementServiceStatus::AdCacheRequested);
            service->GetAdvertisement()->PreloadAdvertisement(s_locationBeingCached, "", 0, callback);
        } else {
            callback(false);
        }
        return;
    }
}

void AdvertisementHelper::AdResultPreloadCallback(bool success) {
    // Copied first, because FinishedCaching clears the member and may already start the next
    // preload, which puts another location there. Without the copy the listeners would be told the
    // wrong one.
    const std::string location = s_locationBeingCached;
    if (success) {
        FinishedCaching();
        OnPreloadResult(true, location);
        return;
    }
    // With nothing left to try, the next step ends the request and the result follows.
    const bool isLast = s_listOfAdServices.empty();
    // Tries the next service. Listeners hear of a failure only when no other service was left, so
    // one preload request gives them one result.
    CacheAdvertisement();
    if (isLast) OnPreloadResult(false, location);
}

void AdvertisementHelper::RewardAdResultPreloadCallback(bool success) {
    const std::string location = s_locationBeingCached;
    if (success)
        FinishedCachingReward();
    else
        CacheAdvertisement();
    AdvertisingHooks::RewardedAdEligibilityChanged(success);
    OnRewardPreloadResult(success, location);
}

void AdvertisementHelper::FinishedCaching() {
    s_locationBeingCached.clear();
    s_currentProcessingAdRequest.reset();
    // As with a show, the handler is released before the index that leads to its service.
    if (const AdService* service = GetCurrentProcessingAdService()) service->GetAdvertisement()->CleanHandlerInstance();
    s_currentService.reset();
    s_listOfAdServices.clear();
    ProcessQueue();
}

void AdvertisementHelper::FinishedCachingReward() {
    s_locationBeingCached.clear();
    s_currentProcessingAdRequest.reset();
    if (const AdService* service = GetCurrentProcessingAdService()) {
        // The entry is copied while the service can still be looked up. GetRewardCurrencyValue and
        // GetRewardCurrencyType prefer this copy for its location, until another reward preload
        // replaces it.
        s_lastCachedRewardAd = service->GetAdvertisement()->GetCachedAd();
        service->GetAdvertisement()->CleanHandlerInstance();
    }
    s_currentService.reset();
    s_listOfAdServices.clear();
    ProcessQueue();
}

bool AdvertisementHelper::CanShowAdvertisement(const std::string& location, bool ignoreTimer) {
    const AdvertisementHelperConfiguration& configuration = GetConfiguration();
    if (!configuration.GetEnabled() || Holds(configuration.GetListOfDisabledLocations(), location) ||
        configuration.GetAdServices().empty())
        return false;
    const int frequency = GetLocationAttemptCount(location);
    // While a request is being served the answer is false for every location, so a false does not
    // by itself mean that the location is blocked.
    if (s_currentService) return false;
    for (const AdService& service : s_advertisements) {
        if (!IsConfiguredService(service.GetServiceName())) continue;
        // One configured service without objections is enough. The comparison is with the whole
        // value, so a single refusal bit rules a service out.
        if (service.GetAdvertisement()->CanShowInterstitial(location, s_locationPrefix, frequency, ignoreTimer) ==
            eShowInterstitialResult::SUCCESS)
            return true;
    }
    return false;
}

void AdvertisementHelper::AdRewardResult(RewardResult result) {
    const AdService* service = GetCurrentProcessingAdService();
    // A result that arrives after the request has ended has no service to belong to and is
    // dropped.
    if (!service) return;
    const AdRewardInfo* info = service->GetAdvertisement()->GetAdRewardInfo();
    // Listeners get a default AdRewardInfo when the service has none, so they need not deal with a
    // null.
    OnAdRewardResult(result, info ? *info : AdRewardInfo());
}

bool AdvertisementHelper::IsAdBeingDisplayed() {
    const AdService* service = GetCurrentProcessingAdService();
    return service && service->GetListener()->GetStatus() == AdvertisementServiceStatus::AdDisplayed;
}

int AdvertisementHelper::GetRewardCurrencyValue(const std::string& location) {
    // The ad cached last is preferred if it belongs to this location and carries an amount. With 0
    // there, the first matching entry in order of registration decides, even if that is 0 too; an
    // unknown location also gives 0.
    if (s_lastCachedRewardAd.Location == location && s_lastCachedRewardAd.CurrencyValue > 0)
        return s_lastCachedRewardAd.CurrencyValue;
    for (const AdService& service : s_advertisements)
        if (const auto& configuration = service.GetAdvertisement()->GetConfiguration())
            for (const AdConfig::AdEntry& entry : configuration->GetLocations())
                if (entry.Location == location) return entry.CurrencyValue;
    return 0;
}

std::string AdvertisementHelper::GetRewardCurrencyType(const std::string& location) {
    // Here "None" plays the part that 0 plays for the value: it sends the search on to the
    // configurations, and it is the answer for an unknown location.
    if (s_lastCachedRewardAd.Location == location && s_lastCachedRewardAd.CurrencyType != "None")
        return s_lastCachedRewardAd.CurrencyType;
    for (const AdService& service : s_advertisements)
        if (const auto& configuration = service.GetAdvertisement()->GetConfiguration())
            for (const AdConfig::AdEntry& entry : configuration->GetLocations())
                if (entry.Location == location) return entry.CurrencyType;
    return "None";
}

void AdvertisementHelper::OnAdPromptShown(const std::string& location) {
    if (location.empty()) return;
    AdConfig::AdEntry entry;
    entry.LocationPrefix = entry.Id = entry.Type = entry.CurrencyType = entry.EntryPoint = "";
    // Both "shop" and "Shop" reach the log as "SHOP".
    entry.Location = Strings::ToUpper(location);
    AdvertisementTelemetry::Log(AdTelemetryData(AdvertisementTelemetry::AD_PROMPT, entry, "", false));
}

void AdvertisementHelper::RefreshCache() {
    // No refresh starts while a request is being served. A caller that wants one has to ask again
    // later.
    if (s_currentService) return;
    for (const AdService& service : s_advertisements) {
        const auto& configuration = service.GetAdvertisement()->GetConfiguration();
        if (!configuration || !configuration->GetEnabled() || !IsConfiguredService(service.GetServiceName()) ||
            service.GetListener()->GetRefreshRequested())
            continue;
        // Marked before the call, so that an answer arriving during RefreshCache is not
        // overwritten by a flag set too late. While the flag stands, the service is not asked
        // again.
        service.GetListener()->SetRefreshRequested(true);
        service.GetAdvertisement()->RefreshCache();
    }
}

bool AdvertisementHelper::IsCacheRefreshing() {
    return std::ranges::any_of(s_advertisements, [](const AdService& service) {
        const auto& configuration = service.GetAdvertisement()->GetConfiguration();
        // Applies the same conditions as RefreshCache, so a service that has since been disabled
        // or taken out of the configuration does not keep this true.
        return configuration && configuration->GetEnabled() && IsConfiguredService(service.GetServiceName()) &&
               service.GetListener()->GetRefreshRequested();
    });
}

void AdvertisementHelper::PreloadAllServices() {
    for (const AdService& service : GetRegisteredServices())
        service.GetAdvertisement()->PreloadService({});
}

void AdvertisementHelper::PreloadService(const AdService& service, const Callback<void(bool)>& callback) {
    service.GetAdvertisement()->PreloadService(callback);
}

void AdvertisementHelper::PreloadService(const std::string& serviceName, const Callback<void(bool)>& callback) {
    if (serviceName.empty()) return;
    // The name may be given in any case, as it is put in upper case for the lookup. An unknown
    // name is ignored, and its callback is not called.
    if (const AdService* service = FindService(Strings::ToUpper(serviceName))) PreloadService(*service, callback);
}

void AdvertisementHelper::ResetAll() {
    IsAttemptingToShowAd = false;
    s_initializeStarted = false;
    Initialized = false;
    LocationBeingShown.clear();
    s_locationBeingCached.clear();
    s_locationPrefix.clear();
    s_viewLocation.clear();
    SecondaryAdService.clear();
    // Both endings run, since either a show or a preload may be under way. They release the
    // handler, clear the rest of the request and notify the listeners of OnAdResult. The services
    // stay registered.
    ShowAdvertisementFinished();
    FinishedCaching();
    AdvertisementsReady.Clear();
    // Unhooked before it is dropped, so that an answer to this old object no longer reaches the
    // helper.
    if (s_configuration) s_configuration->ServerResponseReceived.Remove(&OnResponseReceivedFromServer);
    s_configuration.reset();
}

// The warning screen's questions

bool AdvertisementHelper::ShouldShowAdvertisementWarning() {
    const AdvertisementHelperConfiguration& configuration = GetConfiguration();
    if (!configuration.GetAdvertisementWarningEnabled()) return false;
    // The warning counts its own openings; the count of the ad being shown is always 0 on this screen.
    const int attempt = LoadSaved(WarningFrequencySaveKey, 0) + 1;
    // Asking counts as an opening: each call with the warning enabled raises the saved number, so
    // call this once per opening.
    Store(WarningFrequencySaveKey, attempt);
    if (configuration.GetAdvertisementWarningShowOnce()) return attempt == 1;
    const int frequency = configuration.GetAdvertisementWarningFrequency();
    // With a frequency of 3 the warning appears at openings 3, 6 and 9. A frequency of 0 means not
    // at all, and testing it first avoids a division by zero.
    return frequency > 0 && attempt % frequency == 0;
}

eWarningViewAction AdvertisementHelper::GetWarningViewAction() { return GetConfiguration().GetWarningViewAction(); }

std::string AdvertisementHelper::GetFlowAction() {
    return GetConfiguration().GetChallengeType() == AgeGates::AgeGateChallengeType::CustomMixedAudienceGate
               ? "GO_TO_MIXED_AUDIENCE_AGE_GATE"
               : "GO_TO_AGE_GATE";
}

bool AdvertisementHelper::ShouldExitOnAgeGateFailure() {
    return GetConfiguration().GetExitOnAdvertisementAgeGateFail();
}

bool AdvertisementHelper::IsUnderage() {
    const int thisYear = Clock::LocalNow().GetYear();
    const int birthYear = LoadSaved(BirthYearSaveKey, thisYear);
    // Only years are compared: with an age limit of 18, someone born in 2007 counts as an adult
    // throughout 2025. Without a saved birth year the age comes out as 0, which is underage for
    // any limit above 0.
    return thisYear - birthYear < AdulthoodAge();
}

bool AdvertisementHelper::IsAdvertisementMixedAudienceGateEnabledByCountry() {
    const std::vector<std::string> enabled = CountriesFilteredByAction(FilterActionKeys::ENABLED_COUNTRIES_ACTION);
    const std::vector<std::string> disabled = CountriesFilteredByAction(FilterActionKeys::DISABLED_COUNTRIES_ACTION);
    const std::string country = DataServerClient::GetClientCountryCode();
    // The list of enabled countries takes precedence: if it holds only DE, every other country is
    // refused and the disabled list is not looked at. With both lists empty the gate is enabled
    // everywhere.
    if (!enabled.empty()) return Holds(enabled, country);
    return disabled.empty() || !Holds(disabled, country);
}

// Every registered service at once

void AdvertisementStatusHandler::StopAdvertisementTimerForAllServices() {
    for (const AdService& service : AdvertisementHelper::s_advertisements)
        service.GetListener()->StopAdvertisementTimer();
}

void AdvertisementStatusHandler::RegisterAdvertisementCallbacks(const Callback<void(AdStatusListener&)>& callback) {
    // Reaches the listeners that exist now. A service registered later, or registered again, has a
    // new listener without this callback.
    for (const AdService& service : AdvertisementHelper::s_advertisements)
        service.GetListener()->AdStatusReceived.Add(callback);
}

void AdvertisementStatusHandler::UnRegisterAdvertisementCallbacks(const Callback<void(AdStatusListener&)>& callback) {
    for (const AdService& service : AdvertisementHelper::s_advertisements)
        service.GetListener()->AdStatusReceived.Remove(callback);
}

bool AdvertisementStatusHandler::DidShowAdAtLocation(const std::string& location,
                                                     const std::vector<std::string>& servicesToCheck) {
    if (AdvertisementHelper::s_advertisements.empty()) return false;
    const AdService& first = AdvertisementHelper::s_advertisements.front();
    if (servicesToCheck.empty() || Holds(servicesToCheck, first.GetServiceName()))
        return CheckIfLocationWasServed(location, first);
    return false;
}

bool AdvertisementStatusHandler::CheckIfLocationWasServed(const std::string& location, const AdService& service) {
    const auto& served = *service.GetListener()->GetAdInfo().LocationsServed;
    // The comparison is exact, so the location has to be spelled just as the listener recorded it.
    return std::ranges::find(served, location) != served.end();
}

}
