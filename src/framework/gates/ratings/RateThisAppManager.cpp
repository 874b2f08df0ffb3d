/*
 * Counts game loops, one per TriggerPopup call, and decides when a rating may be requested.
 * TriggerPopup counts first, then checks the conditions and lets the store platform ask. A
 * confirmed dialog comes back through HandleRateItPressed, which opens the store page and marks
 * the app as rated. The lifetime total and the rated flag live in the save data, while the session
 * counts are members. Initialize has to run before TriggerPopup, because the checks read the
 * configuration.
 */
#include "framework/gates/ratings/RateThisAppManager.h"

#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/platform/IPlatformService.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/ratings/AppDistributionPlatform.h"
#include "framework/gates/ratings/RateThisAppConfiguration.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/locale/StoreLocale.h"

namespace Kelto::Ratings {

REGISTER_TYPE(RateThisAppManager, SingletonComponentBase);
REGISTER_TYPE(RatingsInitializer, ModuleInitializer);

namespace {

// The fallback also covers a view whose key is empty, so the events do not carry a blank location.
std::string CurrentViewKey(const std::string& fallback) {
    if (FlowManager::IsInstanceNull()) return fallback;
    const Ref<View> view = FlowManager::Instance()->GetCurrentView();
    return view && !view->GetKey().empty() ? view->GetKey() : fallback;
}

}

RateThisAppManager::RateThisAppManager() = default;

void RateThisAppManager::Initialize() {
    SingletonComponent::Initialize();
    _config = DynamicConfiguration::Create<Configurations::RateThisAppConfiguration>();
    // Create copies the address out of the configuration, so Load has to come before it.
    _config->Load();
    _platform = Distribution::AppDistributionPlatform::Create(_config);
}

RateThisAppManager::~RateThisAppManager() = default;

bool RateThisAppManager::IsAppRated() const {
    return Saving::SaveManager::Instance()->Load(SaveKeys::IsAppRated, false);
}

void RateThisAppManager::SetAppRated(bool isRated) {
    Saving::SaveManager::Instance()->Save(SaveKeys::IsAppRated, isRated);
}

int RateThisAppManager::GetGameLoopsCompletedLifetime() const {
    return Saving::SaveManager::Instance()->Load(SaveKeys::LifetimeLoops, 0);
}

void RateThisAppManager::SetGameLoopsCompletedLifetime(int loops) {
    Saving::SaveManager::Instance()->Save(SaveKeys::LifetimeLoops, loops, true);
}

bool RateThisAppManager::TriggerPopup() {
    // A call counts as a loop whether or not a request follows. With the default limits, a saved
    // total of 4 becomes 5 with 1 this session, which is refused, then 6 with 2 on the next call,
    // which passes both loop checks.
    ++_gameLoopsThisSession;
    SetGameLoopsCompletedLifetime(GetGameLoopsCompletedLifetime() + 1);
    if (!ShouldShowRateThisApp()) return false;
    // The main menu waits on this answer, so a failing store must not escape into it.
    try {
        TriggerRateThisApp();
    } catch (const std::exception& error) {
        Log::Exception(error, "RateThisApp");
        return false;
    }
    return true;
}

void RateThisAppManager::HandleRateItPressed() {
    ShowRequestRatingPrompt();
    SendRateThisAppEvent();
    OpenRateThisAppUrl();
    // Pressing the button is what counts as rating. The flag is saved last, so an exception from
    // the steps above leaves the app unrated and open to another request.
    SetAppRated(true);
}

bool RateThisAppManager::ShouldShowRateThisApp() const {
    // An unset HasCompletedInitialCondition counts as not met, and testing it first keeps an empty
    // callback from being called.
    return KeltoInternetReachability::Instance()->IsInternetReachable() && HasCompletedInitialCondition &&
           HasCompletedInitialCondition() && ShouldShowToUserType() && HasUserCompletedMinLoopsInLifetime() &&
           HasUserCompletedMinLoopsThisSession() && CanBeTriggeredForUserThisSession() && !IsAppRated();
}

bool RateThisAppManager::HasUserCompletedMinLoopsInLifetime() const {
    return GetGameLoopsCompletedLifetime() >= _config->GetMinLoopsLifetime();
}

bool RateThisAppManager::HasUserCompletedMinLoopsThisSession() const {
    return _gameLoopsThisSession >= _config->GetMinLoopsSession();
}

bool RateThisAppManager::CanBeTriggeredForUserThisSession() const {
    // The limit is exclusive: with the default of 1, a count of 0 passes and 1 does not, and a
    // limit of 0 turns these requests off.
    return _triggersThisSession < _config->GetMaxPerSession();
}

bool RateThisAppManager::ShouldShowToUserType() const { return _config->GetShowToPaid(); }

void RateThisAppManager::TriggerRateThisApp() {
    ShowRequestRatingPrompt();
    _platform->TriggerRating();
    // Counted only after the platform was asked, so a request that throws does not use up the
    // session's allowance.
    ++_triggersThisSession;
}

void RateThisAppManager::ShowRequestRatingPrompt() {
    KeltoTelemetry::LogEvent("RequestRatingPrompt", {{"entry_point", CurrentViewKey("unkownLocation")}}, false);
}

void RateThisAppManager::SendRateThisAppEvent() {
    KeltoTelemetry::LogEvent("RateThisApp", {{"Location", CurrentViewKey("Unknown")}}, false);
}

void RateThisAppManager::OpenRateThisAppUrl() const {
    if (_platform) _platform->OpenProductPage(AppInfo::GetIdentifier());
}

bool RateThisAppManager::IsInstalled(const std::string& id) {
    const auto platform = CoreServices::Get<IPlatformService>();
    // Without a platform service the answer is false, the same as for an app that is not
    // installed.
    return platform && platform->IsInstalled(id);
}

std::optional<std::string> RateThisAppManager::GetStoreRegionCode() {
    const std::string& code = StoreLocalization::GetLocale().GetCountryCode();
    // An empty code becomes no value rather than an empty region, while "US" comes back as "us".
    if (code.empty()) return std::nullopt;
    return Strings::ToLower(code);
}

std::string RateThisAppManager::ToString() const {
    return fmt::format("[RateThisAppManager:\nGameLoopsCompletedLifetime={}\nGameLoopsCompletedThisSession={}"
                       "\nTriggersThisSession={}]",
                       GetGameLoopsCompletedLifetime(), _gameLoopsThisSession, _triggersThisSession);
}

void RatingsInitializer::InitializeModule() {
    RateThisAppManager::PrewarmInstance();
    OnSuccess();
}

}
