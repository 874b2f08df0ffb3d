/*
 * Drives one ad request from its list of entries to a single yes or no. EachFrame takes an entry,
 * asks for a load or a show, and then waits while m_IsCurrentlyProcessingAd is set. The service
 * answers through the cache and show methods, which set the result flags; most of them then send a
 * status to the shared listener, and OnCallbackReceived turns it into telemetry and either the
 * next entry or the end. The end is CleanUpHandler, which destroys the object, and WhenDestroyed
 * passes the flags to the caller. The flags therefore have to be right before a status is sent.
 */
#include "framework/ads/AdHandler.h"

#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "framework/ads/AdUtils.h"
#include "framework/ads/AdWrapper.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/AdvertisementTelemetry.h"
#include "framework/ads/AdvertisingHooks.h"
#include "framework/ads/debugging/AdvertisementConsole.h"
#include "framework/ads/services/AdService.h"
#include "framework/ads/services/AdvertisementTimerTracker.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/foundation/time/AutoTimer.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Advertising {

REGISTER_TYPE(AdHandler, Component);

using Status = AdvertisementServiceStatus;

AdHandler::AdHandler() = default;
AdHandler::~AdHandler() = default;

// The object's name links the handler to its service. It is cut at the last HANDLER_PREFIX, so
// "FOOAdHandler" looks up "FOO", and a name without the prefix is used whole. If no service has
// that name, m_Listener stays null.
void AdHandler::WhenCreated() {
    std::string name = GetObject().GetName();
    if (const std::size_t prefix = name.rfind(HANDLER_PREFIX); prefix != std::string::npos) name.erase(prefix);
    m_ServiceName = name;
    if (const AdService* service = AdvertisementHelper::GetAdServiceFromName(name)) {
        const auto& configuration = service->GetAdvertisement()->GetConfiguration();
        _waitTime = configuration ? configuration->GetAdHandlerWaitTime() : AdStatusListener::DefaultWaitTime;
        m_Listener = service->GetListener();
        m_Listener->AdStatusReceived.AddOnce(this, &AdHandler::OnCallbackReceived);
        AdvertisementConsole::LogServiceResponse(
            AdvertisementConsole::eLevel::SUCCESS,
            GetObject().GetName() + " : Service processing Ad: " + m_Listener->GetAdInfo().ServiceName);
    }
}

// The caller hears the result here. The callback is taken out of its member and called last, once
// touches, sound, subscription and timer have been dealt with, so a caller that starts another ad
// at once does not find this one still holding them. A preload answers with m_PreloadSuccess, a
// show with m_AdSuccess.
void AdHandler::WhenDestroyed() {
    ReleaseTouches();
    UnPauseAudio();
    if (m_Listener) m_Listener->AdStatusReceived.Remove(this, &AdHandler::OnCallbackReceived);
    const ResultCallback callback = std::exchange(m_Callback, {});
    CacheRefreshed.Clear();
    m_RewardGiven = false;
    DisposeCleanupTimer();
    callback(m_IsPreloadAction ? m_PreloadSuccess : m_AdSuccess);
}

// Looked up afresh on each call, and null when no service has the name, so callers have to check.
std::shared_ptr<AdWrapper> AdHandler::GetWrapper() const {
    const AdService* service = AdvertisementHelper::GetAdServiceFromName(m_ServiceName);
    return service ? service->GetAdvertisement() : nullptr;
}

const std::string& AdHandler::GetServiceName() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return m_Listener ? m_Listener->GetAdInfo().ServiceName : none;
}

void AdHandler::ManageAd(const Entries& entries, const ResultCallback& callback, bool) {
    InitHandler(entries, callback, false, {});
}

void AdHandler::ManagePreloadAd(const Entries& entries, const ResultCallback& callback,
                                const CacheSuccessCallback& onCacheSuccess) {
    InitHandler(entries, callback, true, onCacheSuccess);
}

void AdHandler::InitHandler(const Entries& entries, const ResultCallback& callback, bool isPreloading,
                            const CacheSuccessCallback& onCacheSuccess) {
    m_AdEntryList = entries;
    m_Callback = callback;
    m_IsPreloadAction = isPreloading;
    if (isPreloading) m_OnCacheSuccess = onCacheSuccess;
    // The flag starts out true, which keeps EachFrame idle until the list and the callback are in
    // place. Clearing it comes last and lets the first entry be taken.
    m_IsCurrentlyProcessingAd = false;
}

void AdHandler::EachFrame() {
    if (m_IsCurrentlyProcessingAd || _isDestroyed) return;
    m_IsCurrentlyProcessingAd = true;
    // No entry is left. AttemptNextAdEntry has cleared the success flags by then, so the caller
    // gets false; an empty list ends the same way on the first frame.
    if (_currentAdEntryIndex >= m_AdEntryList.size()) {
        CleanUpHandler();
        return;
    }
    // The index moves on before the entry is tried, so a retry only has to clear
    // m_IsCurrentlyProcessingAd. With two entries, a failed first one leaves the index at 1, and
    // the next frame takes the second.
    m_AdBeingProcessed = m_AdEntryList[_currentAdEntryIndex++];
    m_AdType = ParseAdType(m_AdBeingProcessed);
    AdvertisementHelper::CurrentAdType = m_AdType;
    if (m_AdFailed && m_PreloadFailed) return;
    if (m_IsPreloadAction)
        PreLoadAdService(m_AdBeingProcessed.Id);
    else
        CallService();
}

void AdHandler::SendStatus(AdvertisementServiceStatus status) {
    // Without a listener the status is dropped, and OnCallbackReceived hears nothing of it.
    if (m_Listener) m_Listener->SendServiceStatus(status);
}

void AdHandler::PreLoadAdService(const std::string& id) {
    // The order matters: OnCallbackReceived stops the timer for whatever status it hears, so the
    // request status goes out before the timer starts. The load comes last, so that a service
    // answering at once finds its timer already running and can have it stopped.
    SendStatus(Status::AdCacheRequested);
    if (m_Listener) m_Listener->StartAdvertisementTimer(eTimerType::AD_CACHING, static_cast<float>(_waitTime));
    switch (m_AdType) {
    case AdType::Interstitial: LoadInterstitialAd(id); break;
    case AdType::Video: LoadVideoAd(id); break;
    case AdType::Reward: LoadRewardedAd(id); break;
    case AdType::HubButton: LoadHubButtonAd(id); break;
    default: break;
    }
}

// The base logs, notes the start time and starts the display time-out, but does not show anything
// itself. Durations are later measured from the _adTimeAtStart set here.
void AdHandler::CallService() {
    const std::string& service = GetServiceName();
    AdvertisementTelemetry::Log(AdTelemetryData(AD_DISPLAY_REQUEST, m_AdBeingProcessed, service, false));
    AdvertisementTelemetry::Log(AdTelemetryData(AD_DISPLAY_REQUEST, m_AdBeingProcessed, service, true),
                                {{ERROR_CODE, "NONE"}});
    _adTimeAtStart = AdUtils::GetUnixTimestamp();
    SendStatus(Status::AdDisplayRequested);
    if (m_Listener) m_Listener->StartAdvertisementTimer(eTimerType::AD_DISPLAY, static_cast<float>(_waitTime));
    LogTelemetry(AD_START, false);
}

// Logs three events: the plain name, the name with the service attached, and the plain name again
// with the duration and any extra values. "StartAd" for service "FOO" gives "StartAd",
// "StartAd.FOO" and "StartAd". The duration is whatever _adDuration holds, so it has to be set
// before the call.
void AdHandler::LogTelemetry(const std::string& eventName, bool trackPreviousService) {
    const std::string& service = GetServiceName();
    const std::string duration = Strings::ToText(_adDuration);
    AdvertisementTelemetry::Log(AdTelemetryData(eventName, m_AdBeingProcessed, service, false));
    AdvertisementTelemetry::Log(
        AdTelemetryData(eventName + "." + service, m_AdBeingProcessed, service, true, duration));
    Analytics::TelemetryParameters extra;
    if (trackPreviousService)
        extra["previous_network"] = AdvertisementHelper::LastServedService.empty()
                                        ? "FIRST_IMPRESSION"
                                        : AdvertisementHelper::LastServedService;
    AdvertisementTelemetry::Log(AdTelemetryData(eventName, m_AdBeingProcessed, service, true, duration), extra);
}

// Decides what follows each status. Several branches can end in CleanUpHandler and destroy this
// object, so no member should be touched after the switch.
void AdHandler::OnCallbackReceived(AdStatusListener& listener) {
    const Status status = listener.GetStatus();
    if (m_IsPreloadAction) {
        const std::string location = m_AdBeingProcessed.Location.empty()
                                         ? AdTelemetryData::UNKNOWN_CODE
                                         : Strings::ToUpper(m_AdBeingProcessed.Location);
        KeltoTelemetry::LogEvent("ADCACHERESULT." + location + "." + listener.GetAdInfo().ServiceName + "." +
                                 EnumName(status));
    }
    listener.StopAdvertisementTimer();
    const std::string& service = GetServiceName();
    switch (status) {
    case Status::AdDisplayTimedOut:
        AdvertisementTelemetry::Log(AdTelemetryData(AD_FAILED, m_AdBeingProcessed, service, true),
                                    {{ERROR_CODE, EnumName(status)}});
        AttemptNextAdEntry();
        break;
    case Status::AdDisplayed:
        HoldTouches();
        // Zero keeps the impression from being logged with the duration of an earlier entry.
        _adDuration = 0;
        AdvertisementTelemetry::SaveAdCount(m_AdType);
        LogTelemetry("ADIMPRESSION", true);
        break;
    case Status::AdDisplayFailed:
        AdvertisementTelemetry::Log(AdTelemetryData(AD_FAILED, m_AdBeingProcessed, service, true),
                                    {{ERROR_CODE, EnumName(status)}});
        // A reward ad that fails to show ends the request instead of giving way to another entry.
        // A time-out moves on to the next entry whatever the type.
        if (m_AdType == AdType::Reward)
            CleanUpHandler();
        else
            AttemptNextAdEntry();
        break;
    case Status::AdDismissed:
        // Set before LogTelemetry reads it. A show requested at 1000 and dismissed at 1030 counts
        // 30 seconds, including the wait before the ad appeared.
        _adDuration = AdUtils::GetUnixTimestamp() - _adTimeAtStart;
        LogTelemetry("CompleteAd", false);
        FinishAdCycle();
        break;
    case Status::AdCacheSucess:
        m_OnCacheSuccess(m_AdBeingProcessed);
        FinishAdCycle();
        break;
    case Status::AdCacheFailed:
    case Status::AdCacheTimedOut:
        AdvertisementTelemetry::Log(AdTelemetryData(AD_CACHE_REQUEST, m_AdBeingProcessed, service, true),
                                    {{ERROR_CODE, EnumName(status)}});
        AttemptNextAdEntry();
        break;
    default: break;
    }
}

// A plain request is over with the first entry that gets this far. A cache refresh goes on through
// the rest of the list, because it reports on entry after entry.
void AdHandler::FinishAdCycle() {
    if (m_Listener && m_Listener->GetRefreshRequested())
        AttemptNextAdEntry();
    else
        CleanUpHandler();
}

void AdHandler::AttemptNextAdEntry() {
    // Raised before the flags are cleared, since the status passed on is read from
    // m_PreloadFailed.
    if (m_Listener && m_Listener->GetRefreshRequested() && !CacheRefreshed.IsEmpty())
        CacheRefreshed(m_AdBeingProcessed, static_cast<int>(m_PreloadFailed ? AdWrapper::eCacheStatus::FAILED
                                                                            : AdWrapper::eCacheStatus::SUCCESS));
    // Clearing the first flag is what makes EachFrame take the next entry; the others must not
    // carry over into that entry's result.
    m_IsCurrentlyProcessingAd = m_AdFailed = m_PreloadSuccess = m_PreloadFailed = m_AdSuccess = false;
}

// Finishes a preload directly, without sending a status; m_OnCacheSuccess runs only when the
// listener reports AdCacheSucess. Outside a preload only the reward hook is called. FinishAdCycle
// can destroy the handler, so it stays last.
void AdHandler::CacheSuccess(const std::string&) {
    if (m_AdBeingProcessed.Type == "Reward")
        if (const auto wrapper = GetWrapper()) {
            AdvertisingHooks::RewardedAdCached(
                "success", wrapper->GetSDKType() == AdWrapper::eSDKType::CrossPromo ? "CrossPromo" : "ThirdParty");
        }
    if (m_IsPreloadAction) {
        m_PreloadSuccess = true;
        FinishAdCycle();
    }
}

void AdHandler::CacheFailed(const std::string&) {
    // Set before the status, because the reaction to the status may read it.
    m_PreloadFailed = true;
    SendStatus(Status::AdCacheFailed);
}

void AdHandler::ThirdPartyCacheFailed(const std::string& error) {
    if (m_AdBeingProcessed.Type == "Reward")
        if (const auto wrapper = GetWrapper())
            AdvertisingHooks::RewardedAdCached(
                "failure", wrapper->GetSDKType() == AdWrapper::eSDKType::CrossPromo ? "CrossPromo" : "ThirdParty");
    CacheFailed(error);
}

// The reward is settled first, while the entry and start time are still there, and the flags come
// before the status, whose handling may destroy the handler and hand m_AdSuccess to the caller.
void AdHandler::AdShowFailed(RewardResult rewardResult) {
    HandleRewardResult(rewardResult);
    m_AdSuccess = false;
    m_AdFailed = true;
    SendStatus(Status::AdDisplayFailed);
}

void AdHandler::AdShowSuccess(RewardResult rewardResult) {
    HandleRewardResult(rewardResult);
    m_AdSuccess = true;
    m_AdFailed = false;
    SendStatus(Status::AdDismissed);
}

// Settles the outcome of a reward ad; other types pass through untouched. RewardResult::None means
// that the service did not say, and m_RewardGiven then decides: true becomes RewardSucces and
// counts as viewed, false becomes RewardFailed.
RewardResult AdHandler::HandleRewardResult(RewardResult rewardResult) {
    if (m_AdType != AdType::Reward) return rewardResult;
    RewardResult result = rewardResult;
    if (result == RewardResult::RewardSucces) {
        AdvertisingHooks::RewardedAdViewed();
    } else if (result == RewardResult::None) {
        if (m_RewardGiven) AdvertisingHooks::RewardedAdViewed();
        result = m_RewardGiven ? RewardResult::RewardSucces : RewardResult::RewardFailed;
    }
    AdvertisingHooks::RewardedCurrencyGiven(m_AdBeingProcessed.CurrencyValue);
    AdvertisingHooks::RewardedAdClosed(EnumName(result), AdUtils::GetUnixTimestamp() - _adTimeAtStart,
                                       m_AdBeingProcessed.ShowCloseButton);
    AdvertisementHelper::AdRewardResult(result);
    return result;
}

// Ends a show whose dismissal is not reported in time. One timer serves the handler for its whole
// life: the pointer is kept after disposal, so a later call does nothing.
void AdHandler::StartTimedCleanUp() {
    if (_adHandlerTimer) return;
    const auto wrapper = GetWrapper();
    const int seconds = wrapper && wrapper->GetConfiguration()
                            ? wrapper->GetConfiguration()->GetAdHandlerCleanupTimer()
                            : AdWrapperConfiguration::Defaults::AdHandlerCleanupTimer;
    _adHandlerTimer = std::make_unique<AutoTimer>(static_cast<float>(seconds), true);
    _adHandlerTimer->Completed.Add(this, &AdHandler::OnAdHandlerTimerDone);
    _adHandlerTimer->Start();
}

void AdHandler::OnAdHandlerTimerDone(ITimer&) {
    _adHandlerTimer->Completed.Remove(this, &AdHandler::OnAdHandlerTimerDone);
    // Set first so that the None passed next is counted as a reward earned.
    m_RewardGiven = true;
    AdShowSuccess(RewardResult::None);
    FinishAdCycle();
}

// Runs from CleanUpHandler and again from WhenDestroyed, on the same timer.
void AdHandler::DisposeCleanupTimer() {
    if (!_adHandlerTimer) return;
    _adHandlerTimer->Stop();
    _adHandlerTimer->Dispose();
}

// In whole seconds. Before CallService has run the start is 0, so the result is the full Unix
// time.
double AdHandler::GetAdDuration() const { return AdUtils::GetUnixTimestamp() - _adTimeAtStart; }

// The listener is shared with the service and can outlive this handler, so the subscription and
// the refresh request are undone here; a request left set would make the next handler walk its
// whole list. _isDestroyed is set before the destruction, which makes a repeated call return early
// and keeps EachFrame from taking another entry.
void AdHandler::CleanUpHandler() {
    if (_isDestroyed) return;
    AdvertisementStatusHandler::StopAdvertisementTimerForAllServices();
    if (m_Listener) {
        m_Listener->AdStatusReceived.Remove(this, &AdHandler::OnCallbackReceived);
        m_Listener->SetRefreshRequested(false);
    }
    DisposeCleanupTimer();
    // Whatever the outcome, the game gets its sound and touches back.
    ReleaseTouches();
    UnPauseAudio();
    _isDestroyed = true;
    GetObject().DestroyNow();
}

// Touches that were already off are left alone and not recorded, so that ReleaseTouches does not
// switch on what something else had switched off.
void AdHandler::HoldTouches() {
    if (_touchesHeld || TouchManager::IsInstanceNull()) return;
    const auto touches = TouchManager::Instance();
    if (!touches->IsHandlingTouches()) return;
    touches->SetIsHandlingTouches(false);
    _touchesHeld = true;
}

void AdHandler::ReleaseTouches() {
    // The exchange clears the mark, so only the first of several calls has an effect.
    if (std::exchange(_touchesHeld, false) && !TouchManager::IsInstanceNull())
        TouchManager::Instance()->SetIsHandlingTouches(true);
}

// Pauses only what is still sounding and marks each part, so that UnPauseAudio does not start
// music or effects that the player had muted. Interstitials leave music and effects running, but
// voiceovers pause for every type.
void AdHandler::PauseAudio() {
    if (m_AdType != AdType::Interstitial && !AudioManager::IsInstanceNull()) {
        const auto audio = AudioManager::Instance();
        if (!audio->IsMusicMuted()) {
            audio->PauseUIMusic();
            audio->PauseMusic();
            _mMusicPausedByAd = true;
        }
        if (!audio->IsSFXMuted()) {
            audio->PauseVOSFX();
            audio->PauseAllLoopingSFX();
            _mSfxPausedByAd = true;
        }
    }
    if (!Audio::Voiceovers::VoiceoverManager::IsInstanceNull()) {
        const auto voiceovers = Audio::Voiceovers::VoiceoverManager::Instance();
        if (!voiceovers->IsPaused()) {
            voiceovers->Pause();
            _mVoPausedByAd = true;
        }
    }
}

// Goes by the marks alone, not by the ad type, and clears them as it resumes. That lets the
// service, CleanUpHandler and WhenDestroyed all call it while the sound resumes once.
void AdHandler::UnPauseAudio() {
    if (!AudioManager::IsInstanceNull()) {
        const auto audio = AudioManager::Instance();
        if (std::exchange(_mMusicPausedByAd, false)) {
            audio->PlayMusic();
            audio->PlayUIMusic();
        }
        if (std::exchange(_mSfxPausedByAd, false)) {
            audio->ResumeVOSFX();
            audio->ResumeAllLoopingSFX();
        }
    }
    if (std::exchange(_mVoPausedByAd, false) && !Audio::Voiceovers::VoiceoverManager::IsInstanceNull())
        Audio::Voiceovers::VoiceoverManager::Instance()->Resume();
}

}
