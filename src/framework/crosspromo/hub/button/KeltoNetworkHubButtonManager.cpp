/*
 * Takes the hub button from a screen's request to the opened hub. ShowHubButton records the
 * request, registers an ad location for it and starts a preload; on success OnPreloadComplete
 * shows the button. A tap runs through OpenKeltoNetworkHub, an age gate if the configuration asks
 * for one, and OpenHub, which sets _isOpeningHub and preloads again, so that the same
 * OnPreloadComplete then opens the hub. The cached location, template path and parent let later
 * steps show the button without a new request; when the asking view closes, the location and path
 * are cleared.
 */
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "framework/ads/AdWrapper.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/configurations/AdWrapperConfiguration.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/crosspromo/hub/KeltoNetworkHubWrapper.h"
#include "framework/crosspromo/hub/UserActivity.h"
#include "framework/crosspromo/hub/button/HubButtonSupport.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButton.h"
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/downloads/requests/ContentProvider.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/AutoTimer.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButtonManager, SingletonComponentBase);

using Advertising::AdConfig;
using Advertising::AdvertisementHelper;
using Downloads::Requests::ContentProvider;

namespace {

// Null when CoreServices gives no cross-promotion service, so each caller tests the result before
// using it.
std::shared_ptr<ContentProvider> MediaProvider() {
    const auto service = CoreServices::Get<ICrossPromotionService>();
    return service ? service->GetMediaProvider() : nullptr;
}

// Null without a FlowManager or a current view. Callers must expect null.
Ref<View> CurrentView() { return FlowManager::IsInstanceNull() ? nullptr : FlowManager::Instance()->GetCurrentView(); }

std::string LastActiveViewKey() {
    return FlowManager::IsInstanceNull() ? "" : FlowManager::Instance()->GetLastActiveViewKey();
}

// Accepts a kind's name or a number. The cast does not check the number, so a value may come out
// that is neither kind; GetAnimationType compares the result with both and gives no animation for
// such a value. Other text gives nullopt.
std::optional<eAnimationType> ParseAnimationType(const std::string& text) {
    for (const eAnimationType type : {eAnimationType::Simple, eAnimationType::Complex})
        if (text == EnumName(type)) return type;
    if (const auto number = Strings::ParseInt(text)) return static_cast<eAnimationType>(*number);
    return std::nullopt;
}

}

void KeltoNetworkHubButtonManager::Describe(Fields<KeltoNetworkHubButtonManager>&) {}

// Start-up

void KeltoNetworkHubButtonManager::Initialize(bool useUnscaledTime) {
    // Created and subscribed once, however often Initialize runs. The subscription comes before
    // Load, so a response to that load is heard. A configuration handed in through
    // SetConfiguration skips this block and gets no subscription here.
    if (!m_Configuration) {
        m_Configuration = DynamicConfiguration::Create<KeltoNetworkHubButtonConfiguration>();
        m_Configuration->ServerResponseReceived.Add(this, &KeltoNetworkHubButtonManager::InitiateDownload);
    }
    // Runs on each call, also when the manager is already initialized or offline, because the test
    // for both comes after it.
    m_Configuration->Load();
    // Started offline, the button stays away for the rest of the run.
    if (s_Initialized || !IsInternetReachable()) return;
    Advertising::AdvertisementStatusHandler::RegisterAdvertisementCallbacks(
        {this, &KeltoNetworkHubButtonManager::OnAdStatusReceived});
    if (const auto provider = MediaProvider()) provider->RequiresCachedAssetCleanup();
    // The ad service may become ready only after a screen has asked. OnDownloadsComplete then runs
    // that request again and drops this subscription.
    KeltoNetworkHubAdService::OnIntialized.Add(this, &KeltoNetworkHubButtonManager::OnDownloadsComplete);
    SubscribeToReachability();
    KeltoNetworkHubWrapper::HubButtonHubFinished.AddOnce(
        this, &KeltoNetworkHubButtonManager::OnKeltoNetworkHubButtonFinished);
    m_ButtonTemplatePath = DefaultButtonTemplatePath;
    m_UseUnscaledTime = useUnscaledTime;
    if (_tappedTimeoutTimer) _tappedTimeoutTimer->Stop();
    _tappedTimeoutTimer = std::make_shared<AutoTimer>(0.0f, useUnscaledTime);
    _tappedTimeoutTimer->Completed.Add(this, &KeltoNetworkHubButtonManager::OnTappedTimeoutTimerDone);
    // Set last: until the steps above are done, ShowHubButton only records its request and nothing
    // is shown.
    s_Initialized = true;
}

void KeltoNetworkHubButtonManager::SubscribeToReachability() {
    KeltoInternetReachability::Instance()->ReachabilityChanged.AddOnce(
        this, &KeltoNetworkHubButtonManager::InternetStatusChange);
}

void KeltoNetworkHubButtonManager::InitiateDownload(DynamicConfiguration& configuration) {
    // The event passes the base type, so the cast picks out the button's own configuration and
    // anything else is ignored.
    const auto* buttonConfiguration = dynamic_cast<KeltoNetworkHubButtonConfiguration*>(&configuration);
    if (!buttonConfiguration) return;
    if (const auto provider = MediaProvider()) {
        for (const std::string& uri : buttonConfiguration->GetTextureUris())
            provider->Download(
                uri, {}, std::make_shared<ContentProvider::CleanupCacheRequestInfo>(KeltoNetworkService::GetUri()));
        // std::exchange returns the old value, so the declarations are completed once, after the
        // first response that finds a provider. Later responses still download their textures but
        // do not complete them again.
        if (!std::exchange(_hasDeclaredCachedAssets, true)) provider->CompleteCachedAssetDeclarations();
    }
    // The pictures keep coming in the background.
    OnDownloadsComplete();
}

// Gives a recorded request its second chance. It is reached from the ad service's start and from
// each configuration response; _canShowHubButton is false when no screen has asked or when the
// request was cleared in between.
void KeltoNetworkHubButtonManager::OnDownloadsComplete() {
    if (_canShowHubButton) ShowHubButton(_locationCache, _parentObject);
    KeltoNetworkHubAdService::OnIntialized.Remove(this, &KeltoNetworkHubButtonManager::OnDownloadsComplete);
}

// Requests

const Hashtable* KeltoNetworkHubButtonManager::FindLocationSettings(const std::string& location) const {
    // Null stands for three cases: no configuration, a document without locations, or a location
    // that the table does not hold. Callers turn the result into a LocationEntry at once and do
    // not keep the pointer.
    if (!m_Configuration || !m_Configuration->GetLocations()) return nullptr;
    return FindTable(*m_Configuration->GetLocations(), location);
}

// Draws nothing itself. It stores the request, checks the location's settings, registers the ad
// location and starts the preload; the button follows from OnPreloadComplete.
void KeltoNetworkHubButtonManager::ShowHubButton(const std::string& location, Ref<SceneObject> parentObject) {
    _canShowHubButton = true;
    _locationCache = location;
    _parentObject = parentObject;
    // The view's name lets IsOnTheAskingView tell later whether the player is still there, and
    // observing the view brings its closing to OnNotify.
    if (const Ref<View> view = CurrentView()) {
        m_ViewLocation = view->GetObject().GetName();
        view->RegisterObserver(this);
    }
    // The request is already stored above, so stopping here does not lose it: OnDownloadsComplete
    // can run it again.
    if (!s_Initialized) return;
    const Hashtable* settings = FindLocationSettings(location);
    if (!settings) return;
    if (!ShouldShow(LocationEntry::FromHashtable(*settings))) return;
    // Registration comes before the preload because both use the same name, the location followed
    // by HubButtonLocationName.
    CheckForHubButtonAdLocation();
    PreloadAdvertisement();
}

bool KeltoNetworkHubButtonManager::ShouldShow(const LocationEntry& location) {
    const auto provider = MediaProvider();
    // Without a single texture at the provider there is no picture to show, so the location's
    // settings are not even read.
    if (!provider || provider->GetTextureCount() < 1) return false;
    return location.EnabledForPaidUser;
}

// Builds the ad entry from the cached location. For "MainMenu" the entry's location becomes
// "MainMenuHubButton", and each user flag becomes a frequency of 1 or 0. A location without
// settings takes its flags from the empty entry.
void KeltoNetworkHubButtonManager::CheckForHubButtonAdLocation() {
    const Hashtable* settings = FindLocationSettings(_locationCache);
    const LocationEntry location = settings ? LocationEntry::FromHashtable(*settings) : LocationEntry::Empty();
    AdConfig::AdEntry entry = AdConfig::AdEntry::Empty();
    entry.Location = _locationCache + HubButtonLocationName;
    entry.Type = EnumName(Advertising::AdType::HubButton);
    entry.EntryPoint = entry.Type;
    entry.Enabled = true;
    entry.ShowExitGate = m_Configuration && m_Configuration->GetShowExitGate();
    entry.PaidFrequency = location.EnabledForPaidUser ? 1 : 0;
    entry.UnpaidFrequency = location.EnabledForFreeUser ? 1 : 0;
    _hubButtonAdEntry = entry;
    RegisterAdLocation();
}

// Finds the hub's service by its module key and hands it the current _hubButtonAdEntry. The search
// ends at the first match that has an advertisement; if that one has no configuration, nothing is
// registered.
void KeltoNetworkHubButtonManager::RegisterAdLocation() {
    for (const Advertising::AdService& service : AdvertisementHelper::GetRegisteredServices()) {
        if (service.GetServiceName() != KeltoNetworkHubWrapper::MODULE_KEY || !service.GetAdvertisement()) continue;
        const auto& configuration = service.GetAdvertisement()->GetConfiguration();
        if (!configuration) return;
        // One subscription at most, so that the location survives every reload of the service's document.
        configuration->Updated.Remove(this, &KeltoNetworkHubButtonManager::ConfigurationOnUpdated);
        configuration->Updated.Add(this, &KeltoNetworkHubButtonManager::ConfigurationOnUpdated);
        // Kept so that WhenDestroyed can take the subscription off the same object.
        m_WatchedAdConfiguration = configuration;
        configuration->AddLocation(_hubButtonAdEntry);
        return;
    }
}

// Adds the entry that CheckForHubButtonAdLocation built last; the location's settings are not read
// again here.
void KeltoNetworkHubButtonManager::ConfigurationOnUpdated(DynamicConfiguration&) { RegisterAdLocation(); }

void KeltoNetworkHubButtonManager::PreloadAdvertisement() {
    // Without a location there is no hub of the button's to prepare.
    if (_locationCache.empty()) return;
    // Subscribed before the preload starts, so that a result arriving during the call is not
    // missed.
    AdvertisementHelper::OnPreloadResult.Add(this, &KeltoNetworkHubButtonManager::OnPreloadComplete);
    AdvertisementHelper::PreloadAdvertisement(_locationCache + HubButtonLocationName, true);
}

// Serves both the first preload and the one after a tap; _isOpeningHub tells them apart. Success
// ends the subscription, while failure returns before that, so a later result still arrives here.
void KeltoNetworkHubButtonManager::OnPreloadComplete(bool success, const std::string& location) {
    if (!success) {
        // A tap whose hub could not be prepared is over: a later preload must not open the hub by itself.
        if (_isOpeningHub && location == _locationCache + HubButtonLocationName) _isOpeningHub = false;
        return;
    }
    AdvertisementHelper::OnPreloadResult.Remove(this, &KeltoNetworkHubButtonManager::OnPreloadComplete);
    // A button that is already visible is left alone, so the preload after a tap does not show it
    // a second time.
    if (!_keltoNetworkHubButton || !_keltoNetworkHubButton->IsVisible()) ShowKeltoNetworkHubButtonFromCache();
    if (!_isOpeningHub) return;
    // Cleared before the hub is shown, so that one tap opens it once and later preloads only
    // prepare it.
    _isOpeningHub = false;
    KeltoNetworkHubButtonOpening();
    UserActivity::AddToHubTelemery("button_animation", s_CurrentButtonAnimationName);
    AdvertisementHelper::ShowAdvertisement(_locationCache + HubButtonLocationName, 0, "", true);
}

// Compares names, not objects, so a new view whose object has the same name counts as the asking
// one. No current view gives false.
bool KeltoNetworkHubButtonManager::IsOnTheAskingView() const {
    const Ref<View> view = CurrentView();
    return view && view->GetObject().GetName() == m_ViewLocation;
}

void KeltoNetworkHubButtonManager::ShowKeltoNetworkHubButtonFromCache() {
    // An empty m_ViewLocation has to be refused here, because it would match a view object that
    // has no name.
    if (_locationCache.empty() || m_ViewLocation.empty() || !IsOnTheAskingView()) return;
    ShowKeltoNetworkHubButton(_locationCache, _templatePathCache, _parentObject);
}

// Settles the location's settings, the animation and the template path, then creates the button or
// reuses the one there is. An empty templatePath with nothing cached lets it choose an animation.
void KeltoNetworkHubButtonManager::ShowKeltoNetworkHubButton(const std::string& location, std::string templatePath,
                                                             Ref<SceneObject> parentObject) {
    if (!s_Initialized || !m_Configuration || !m_Configuration->GetLocations() || location.empty()) return;
    _locationCache = location;
    if (const Hashtable* settings = FindLocationSettings(location))
        _locationEntry = LocationEntry::FromHashtable(*settings);
    // A new animation is drawn only while no path is cached, so showing the button again after
    // RemoveKeltoNetworkHubButton(false) keeps the same one. Location "MainMenu" with
    // "Icon_Sparkle" gives "Prefabs/KeltoNetworkHubButton/MainMenuIcon_Sparkle".
    if (_templatePathCache.empty() && templatePath.empty()) {
        s_CurrentButtonAnimationName = GetAnimationType(_locationEntry);
        templatePath = Strings::Replace(Strings::Replace(DefaultButtonTemplatePath, "{0}", location), "{1}",
                                        s_CurrentButtonAnimationName);
    }
    // The name needs its own test: with no animation the filled path still reads
    // "Prefabs/KeltoNetworkHubButton/MainMenu" and would not count as empty.
    if (s_CurrentButtonAnimationName.empty() || templatePath.empty()) {
        Vevazez::LogError("Button Animation is not set");
        return;
    }
    // A button belongs to the template it was made from, so a changed path discards it. The first
    // show comes through here too, as m_ButtonTemplatePath then still holds the unfilled pattern.
    if (templatePath != m_ButtonTemplatePath) {
        DestroyKeltoNetworkHubButton();
        m_ButtonTemplatePath = templatePath;
    }
    // A disabled button is marked inactive and hidden without animation of the show path.
    // Returning here leaves the parent, the view name and the cached path as they were.
    if (_keltoNetworkHubButton && _keltoNetworkHubButton->GetButton() &&
        !_keltoNetworkHubButton->GetButton()->IsEnabled) {
        _keltoNetworkHubButton->SetCurrentStatus(Status::IN_ACTIVE);
        _keltoNetworkHubButton->HideImmediately();
        return;
    }
    _parentObject = parentObject;
    const Ref<View> view = CurrentView();
    m_ViewLocation = view ? view->GetObject().GetName() : "";
    _templatePathCache = templatePath;
    // Tested only after the caches are filled, so that a refusal still leaves the location,
    // parent, view and path for a later attempt.
    if (!ShouldShow(_locationEntry) || !IsInternetReachable()) return;
    if (!_keltoNetworkHubButton) {
        CreateKeltoNetworkHubButton();
        // Creation is virtual and returns nothing, so the member itself tells whether it worked.
        if (!_keltoNetworkHubButton) {
            Log::Error("Failed to create KeltoNetworkHubButton button prefab ({0}).", m_ButtonTemplatePath);
            return;
        }
    }
    _keltoNetworkHubButton->ShowButton();
}

// Animations

std::string KeltoNetworkHubButtonManager::GetAnimationType(const LocationEntry& entry) {
    // An empty list, or a type that names no kind, gives no animation: the caller says so and shows nothing.
    if (entry.ButtonTypes.empty()) return "";
    // The index is static and moves on with each call, so the entries take turns across locations.
    // With two types the calls read 0 and 1, and the third finds 2 >= 2 and starts again at 0. The
    // test comes before the read because another location's list may be shorter.
    if (s_animationIndex >= static_cast<int>(entry.ButtonTypes.size()) || s_animationIndex < 0) s_animationIndex = 0;
    const std::string& type = entry.ButtonTypes[s_animationIndex++];
    const std::optional<eAnimationType> kind = ParseAnimationType(type);
    // Both kinds draw from the same SimpleAnimations list; a number that parsed to neither falls
    // through to the empty name.
    if (kind == eAnimationType::Simple || kind == eAnimationType::Complex) return GetRandomSimpleAnimation();
    return "";
}

// Draws until it meets an unused animation, then marks it. The loop can end because
// GetRandomButtonType clears all marks when none is free, and the test for an empty list keeps it
// from drawing out of nothing.
std::string KeltoNetworkHubButtonManager::GetRandomSimpleAnimation() {
    if (!m_Configuration || m_Configuration->SimpleAnimations.empty()) return "";
    ButtonType* drawn = nullptr;
    do
        drawn = GetRandomButtonType(m_Configuration->SimpleAnimations);
    while (drawn->IsUsed);
    drawn->IsUsed = true;
    return drawn->Name;
}

// Starts a new round once every animation has been used, so none repeats within a round. With
// "Icon_Sparkle" alone, the second draw finds it used, clears the mark and returns it again. The
// list must not be empty, and the pointer is valid only while the vector is unchanged.
ButtonType* KeltoNetworkHubButtonManager::GetRandomButtonType(std::vector<ButtonType>& animations) {
    if (std::ranges::none_of(animations, [](const ButtonType& type) { return !type.IsUsed; }))
        for (ButtonType& type : animations)
            type.IsUsed = false;
    return &animations[Random::Index(animations.size())];
}

// The button object

void KeltoNetworkHubButtonManager::CreateKeltoNetworkHubButton() {
    // Tries the location's own template first, for example "MainMenuIcon_Sparkle", and falls back
    // to plain "Icon_Sparkle" in the same folder.
    _loadedTemplate = TryCreateKeltoNetworkHubButton();
    if (_loadedTemplate) return;
    // The animation's own template serves every location that has none.
    m_ButtonTemplatePath = Strings::Replace("Prefabs/KeltoNetworkHubButton/{0}", "{0}", s_CurrentButtonAnimationName);
    _loadedTemplate = TryCreateKeltoNetworkHubButton();
}

// Null means that the path leads to no template, which sends the caller to its second path. On
// success the template is returned, while the instance and its button component go into the
// members.
Ref<SceneObject> KeltoNetworkHubButtonManager::TryCreateKeltoNetworkHubButton() {
    if (!Resources::Exists(m_ButtonTemplatePath)) return nullptr;
    const Ref<SceneObject> buttonTemplate = Resources::Load<SceneObject>(m_ButtonTemplatePath);
    if (!buttonTemplate) return nullptr;
    // A request without a parent puts the button under the manager's own object.
    _keltoNetworkHubButtonObject =
        Instantiate(buttonTemplate, {.Parent = _parentObject ? _parentObject : Ref<SceneObject>(&GetObject())});
    _keltoNetworkHubButton = _keltoNetworkHubButtonObject->GetComponentInChildren<KeltoNetworkHubButton>();
    if (_keltoNetworkHubButton) {
        // Handed over before InitializeButton, so that the subscribers are in place for any status
        // change raised there.
        _keltoNetworkHubButton->GetKeltoNetworkHubButtonService().HubButtonStatusChanged =
            KeltoNetworkHubButtonStatusChanged;
        _keltoNetworkHubButton->InitializeButton(_locationEntry, _locationCache);
        m_KeltoNetworkHubButtonWidth = _keltoNetworkHubButton->GetButtonColliderWidth();
    }
    return buttonTemplate;
}

// Lets go of the template, the object and the button before UnloadUnused runs, so that the manager
// itself no longer holds them at that point.
void KeltoNetworkHubButtonManager::DestroyKeltoNetworkHubButton() {
    if (_keltoNetworkHubButtonObject && _keltoNetworkHubButton) {
        _loadedTemplate = nullptr;
        _keltoNetworkHubButtonObject->Destroy();
        _keltoNetworkHubButtonObject = nullptr;
        _keltoNetworkHubButton = nullptr;
    }
    Resources::UnloadUnused();
}

// With clearCache the whole request is forgotten and OnDownloadsComplete will not bring it back.
// Without it the location, settings and path stay, ready for the next show.
void KeltoNetworkHubButtonManager::RemoveKeltoNetworkHubButton(bool clearCache) {
    if (clearCache) {
        _locationCache.clear();
        _templatePathCache.clear();
        _locationEntry = LocationEntry::Empty();
        _canShowHubButton = false;
    }
    // A tap that is still waiting for its hub ends with the button.
    _isOpeningHub = false;
    if (_keltoNetworkHubButton) _keltoNetworkHubButton->Hide();
    DestroyKeltoNetworkHubButton();
}

bool KeltoNetworkHubButtonManager::IsKeltoNetworkHubButtonVisible() const {
    return _keltoNetworkHubButton && _keltoNetworkHubButton->IsVisible();
}

// The tap

void KeltoNetworkHubButtonManager::OpenKeltoNetworkHub() {
    // The tap is logged and announced even when offline; only the way to the hub needs a
    // connection.
    LogTelemetryEventWithLocation("KeltoNetworkHubButton.ButtonTapped");
    KeltoNetworkHubButtonTapped();
    if (!IsInternetReachable()) return;
    if (!m_Configuration || !m_Configuration->GetUseButtonAgeGate()) {
        OpenHub();
        return;
    }
    // The age gate flow gets OnAgeGateClosed as its closing action, so the hub waits for the
    // result.
    Flow::FlowParameters parameters;
    parameters[AgeGates::AgeGateFlow::FlowParameterKeys::ClosedAction] =
        AgeGates::AgeGateFlow::ClosedAction(this, &KeltoNetworkHubButtonManager::OnAgeGateClosed);
    FlowManager::Instance()->TriggerAction(VerificationAction, parameters, {}, eLoadMode::ADDITIVE);
}

void KeltoNetworkHubButtonManager::OnAgeGateClosed(AgeGates::AgeGateChallengeResult result) {
    // A result counts only if the verification view was the last active one; otherwise neither the
    // hub nor the finish step follows.
    if (LastActiveViewKey() != VerificationView) return;
    switch (result) {
    case AgeGates::AgeGateChallengeResult::Cancelled:
    case AgeGates::AgeGateChallengeResult::Failed: OnKeltoNetworkHubButtonFinished(); break;
    case AgeGates::AgeGateChallengeResult::Success: OpenHub(); break;
    }
}

void KeltoNetworkHubButtonManager::OpenHub() {
    if (_keltoNetworkHubButton)
        if (const std::string entry = _keltoNetworkHubButton->GetCurrentImage(); !entry.empty()) {
            UserActivity::AddToHubTelemery("icon_button_tapped", entry);
            LogTelemetryEventWithLocation(fmt::format("KeltoNetworkHubButton.{0}_Tapped", entry));
        }
    KeltoNetworkHubWrapper::HubTrigger = eHubTrigger::HUB_BUTTON_TAPPED;
    // Set before the preload, so that a result arriving during the call is already treated as the
    // answer to a tap.
    _isOpeningHub = true;
    PreloadAdvertisement();
}

// Announces the end, then restarts the timer that brings the button back. Entries compare by
// value, so settings equal to the empty entry count as no location and start no timer.
void KeltoNetworkHubButtonManager::OnKeltoNetworkHubButtonFinished() {
    KeltoNetworkHubButtonFinished();
    if (_locationEntry == LocationEntry::Empty() || !_tappedTimeoutTimer) return;
    _tappedTimeoutTimer->Reset();
    _tappedTimeoutTimer->Start();
}

// The player may have moved on while the timer ran, so the button returns only on the view that
// asked for it.
void KeltoNetworkHubButtonManager::OnTappedTimeoutTimerDone(ITimer&) {
    if (IsOnTheAskingView()) ShowKeltoNetworkHubButton(_locationCache, _templatePathCache, _parentObject);
}

// A dismissed ad starts the preload of the button's hub again, so that the next tap has one
// prepared. Reward ads are left out.
void KeltoNetworkHubButtonManager::OnAdStatusReceived(Advertising::AdStatusListener& listener) {
    if (AdvertisementHelper::CurrentAdType != Advertising::AdType::Reward &&
        listener.GetStatus() == Advertising::AdvertisementServiceStatus::AdDismissed)
        PreloadAdvertisement();
}

// Network and screens

void KeltoNetworkHubButtonManager::InternetStatusChange(bool isReachable) {
    if (!s_Initialized) return;
    // Passing false keeps the cached location and path, which the branch for a restored connection
    // relies on.
    if (!isReachable) {
        RemoveKeltoNetworkHubButton(false);
        return;
    }
    // Back online, the button goes where the screen had asked for it.
    if (!_locationCache.empty()) ShowHubButton(_locationCache, _parentObject);
}

// Closing ends the request along with the button, so the cache is cleared too. A subject that is
// not a view gives a null reference and is passed over.
void KeltoNetworkHubButtonManager::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SingletonComponent::OnNotify(subject, args);
    if (const Ref<View> view = subject.As<View>(); view && view->GetState() == ViewStateId::Closing)
        RemoveKeltoNetworkHubButton(true);
}

// Takes the manager out of each event it joined, since those objects can outlive it. The
// reachability singleton may already be gone, hence the test before Instance().
void KeltoNetworkHubButtonManager::WhenDestroyed() {
    SingletonComponent::WhenDestroyed();
    if (!KeltoInternetReachability::IsInstanceNull())
        KeltoInternetReachability::Instance()->ReachabilityChanged.Remove(
            this, &KeltoNetworkHubButtonManager::InternetStatusChange);
    if (m_Configuration)
        m_Configuration->ServerResponseReceived.Remove(this, &KeltoNetworkHubButtonManager::InitiateDownload);
    if (m_WatchedAdConfiguration)
        m_WatchedAdConfiguration->Updated.Remove(this, &KeltoNetworkHubButtonManager::ConfigurationOnUpdated);
    // The member is held as ITimer, while Dispose is called on AutoTimer. With no timer the cast
    // gives null and the step is skipped.
    if (auto* timer = dynamic_cast<AutoTimer*>(_tappedTimeoutTimer.get())) timer->Dispose();
    _tappedTimeoutTimer.reset();
    _keltoNetworkHubButton = nullptr;
    _keltoNetworkHubButtonObject = nullptr;
    Paused.Clear();
    Resumed.Clear();
    Advertising::AdvertisementStatusHandler::UnRegisterAdvertisementCallbacks(
        {this, &KeltoNetworkHubButtonManager::OnAdStatusReceived});
    AdvertisementHelper::OnPreloadResult.RemoveAllOf(this);
    KeltoNetworkHubAdService::OnIntialized.RemoveAllOf(this);
    KeltoNetworkHubWrapper::HubButtonHubFinished.RemoveAllOf(this);
}

// Pausing around the hub

void KeltoNetworkHubButtonManager::Pause(bool pause) {
    // Pause(true) records the state and silences the app; Pause(false) puts it back. Calls must
    // come in pairs, because each Pause(true) overwrites the record with what it finds. Audio and
    // voiceovers are touched only if their managers exist.
    const auto pauseManager = PauseManager::Instance();
    const bool hasAudio = !AudioManager::IsInstanceNull();
    const bool hasVoiceovers = !VoiceoverManager::IsInstanceNull();
    if (pause) {
        // An app that was already paused is neither paused again here nor resumed by Pause(false),
        // so the pause of another owner survives the hub.
        _appWasPaused = pauseManager->IsPaused();
        if (!_appWasPaused) pauseManager->Pause();
        if (hasAudio) {
            const auto audio = AudioManager::Instance();
            _musicWasMuted = audio->IsMusicMuted();
            _sfxWasMuted = audio->IsSFXMuted();
            _voWasEnabled = audio->IsVOEnabled();
            audio->MuteMusic(true);
            audio->MuteSFX(true);
            audio->EnableVO(false);
        }
        if (hasVoiceovers) {
            _voiceoversWereEnabled = VoiceoverManager::Instance()->IsEnabled();
            VoiceoverManager::Instance()->SetEnabled(false);
        }
        _isPausing = true;
        Paused();
        return;
    }
    // Without an earlier Pause(true) this still resumes the app, but the sound settings stay
    // untouched because _isPausing is false.
    if (!_appWasPaused) pauseManager->Resume();
    _appWasPaused = false;
    // The sound comes back as the player had it, not all of it.
    if (std::exchange(_isPausing, false)) {
        if (hasAudio) {
            const auto audio = AudioManager::Instance();
            audio->MuteMusic(_musicWasMuted);
            audio->MuteSFX(_sfxWasMuted);
            audio->EnableVO(_voWasEnabled);
        }
        if (hasVoiceovers) VoiceoverManager::Instance()->SetEnabled(_voiceoversWereEnabled);
    }
    Resumed();
}

// Pictures

std::shared_ptr<Texture> KeltoNetworkHubButtonManager::GetTexture(const std::string& key) const {
    if (key.empty()) return nullptr;
    // A key containing "mask" or "outline" is used as the asset name itself. Any other key is
    // taken as an app and turned into an icon name, which may come out empty and then gives no
    // texture.
    std::string name = key;
    if (!Strings::Contains(key, "mask") && !Strings::Contains(key, "outline"))
        name = KeltoNetworkHubButtonConfiguration::ExpandIconName(key);
    const auto provider = MediaProvider();
    if (name.empty() || !provider) return nullptr;
    return provider->GetTextureForUri(UriExtensions::BuildAssetUri(name));
}

// Resolves the key by the same rules as GetTexture but only asks whether the asset is there,
// without fetching a texture.
bool KeltoNetworkHubButtonManager::IsTextureAvailable(const std::string& key) const {
    if (key.empty()) return false;
    std::string name = key;
    if (!Strings::Contains(key, "mask") && !Strings::Contains(key, "outline"))
        name = KeltoNetworkHubButtonConfiguration::ExpandIconName(key);
    const auto provider = MediaProvider();
    if (name.empty() || !provider) return false;
    return provider->IsAssetAvailable(UriExtensions::BuildAssetUri(name));
}

// The mask's name comes straight from the configuration and needs no icon lookup. No provider, no
// configuration or an empty name gives null.
std::shared_ptr<Texture> KeltoNetworkHubButtonManager::GetMaskTexture() const {
    const auto provider = MediaProvider();
    if (!provider || !m_Configuration || m_Configuration->GetMask().empty()) return nullptr;
    return provider->GetTextureForUri(UriExtensions::BuildAssetUri(m_Configuration->GetMask()));
}

std::shared_ptr<Texture> KeltoNetworkHubButtonManager::GetOutlineTexture() const {
    const auto provider = MediaProvider();
    if (!provider || !m_Configuration || m_Configuration->GetOutline().empty()) return nullptr;
    return provider->GetTextureForUri(UriExtensions::BuildAssetUri(m_Configuration->GetOutline()));
}

// Telemetry

void KeltoNetworkHubButtonManager::LogTelemetryEventWithLocation(const std::string& eventName,
                                                                 TelemetryParameters parameters) {
    // The parameters are a copy, so the caller's own set stays as it was. A "location" given by
    // the caller is replaced while a location is cached.
    if (!_locationCache.empty()) parameters["location"] = _locationCache;
    KeltoTelemetry::LogEvent(eventName, parameters, false);
}

// Counts the apps in the configuration, not the icons on screen: two apps send "2" and their two
// codes joined by a comma. The location is sent even when it is empty.
void KeltoNetworkHubButtonManager::LogShowButtonTelemetry() {
    std::vector<std::string> codes;
    if (m_Configuration)
        for (const std::string& app : m_Configuration->GetApps())
            codes.push_back(AppCodeOf(app));
    const std::string lastView = LastActiveViewKey();
    std::string entryPoint = "GameLoop";
    // The order decides: a key that contains both "LANDING_PAGE" and "SETTINGS" is reported as
    // "LandingPage". A key with none of these words stays "GameLoop".
    if (Strings::Contains(lastView, "CROSS_PROMO_DRAWER") || Strings::Contains(lastView, "LANDING_PAGE"))
        entryPoint = "LandingPage";
    else if (Strings::Contains(lastView, "SETTINGS"))
        entryPoint = "Settings";
    TelemetryParameters parameters;
    parameters["location"] = _locationCache;
    parameters["nb_icon_displayed"] = std::to_string(codes.size());
    parameters["list_icon_displayed"] = Strings::Join(codes, ",");
    parameters["entry_point"] = entryPoint;
    parameters["button_animation"] = s_CurrentButtonAnimationName;
    KeltoTelemetry::LogEvent("DisplayKNButton", parameters, false);
}

}
