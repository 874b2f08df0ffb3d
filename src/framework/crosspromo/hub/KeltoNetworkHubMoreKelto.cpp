/*
 * Builds, shows and takes down the hub popup that promotes apps, together with its localized
 * header. The service at the end loads a hub template for the screen, subscribes to the hub's
 * events and turns several of them into Status values for the caller's event. Cache has to come
 * before Show, since it creates the section views that Show lays out. Show takes cameras, back
 * button and audio focus handling away from the game, and OnClosePressed gives them back. Closing
 * ends in OnAdDismissed, on which the service destroys the hub, so that event comes last.
 */
#include "framework/crosspromo/hub/KeltoNetworkHubMoreKelto.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/video/KeltoVideoPlayer.h"
#include "framework/crosspromo/hub/KeltoNetworkHardwareSettings.h"
#include "framework/crosspromo/hub/MoreKeltoView.h"
#include "framework/crosspromo/hub/UserActivity.h"
#include "framework/crosspromo/hub/button/UIImageAlpha.h"
#include "framework/crosspromo/network/GraphicExtensions.h"
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/downloads/requests/ContentProvider.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/AutoTimer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/widgets/KUIImage.h"

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(UIMoreKeltoHeader, Component);
REGISTER_TYPE(UIScreen, Component);
REGISTER_TYPE(PlayerScreenLoader, Component);
REGISTER_TYPE(KeltoNetworkHubMoreKelto, Component);

using Advertising::AdType;
using Hardware = KeltoNetworkHardwareSettings;

using Videos::KeltoVideoPlayer;
using Videos::VideoResource;

namespace {

// Null without a cross promotion service; callers then skip the download or leave the header as it
// is.
std::shared_ptr<Downloads::Requests::ContentProvider> HubMediaProvider() {
    const auto service = CoreServices::Get<ICrossPromotionService>();
    return service ? service->GetMediaProvider() : nullptr;
}

std::shared_ptr<IDisplay> HubDisplay() {
    const auto hardware = CoreServices::Get<IHardwareService>();
    if (!hardware) return nullptr;
    const auto displays = hardware->GetDevices<IDisplay>();
    // With several displays the first one counts; null means that there is no hardware service or
    // no display.
    return displays.empty() ? nullptr : displays.front();
}

std::string OrientationFolder() { return Hardware::IsPortrait() ? "Portrait" : "Landscape"; }

// Names the fallback folder, tried when the folder for the player's own aspect lacks a template.
std::string RequiredAspect() { return Hardware::IsPortrait() ? "_3x4" : "_4x3"; }

std::string AspectName() { return Hardware::GetPlayerAspectName(Hardware::GetPlayerAspect()); }

}

bool KeltoNetworkHubMoreKelto::IsHubCameraRegistered() {
    // A true result also proves that the camera manager exists, which WhenDestroyed relies on when
    // it calls Instance() straight afterwards.
    if (CameraManager::IsInstanceNull()) return false;
    const std::vector<std::string> keys = CameraManager::Instance()->GetRegisteredKeys();
    return std::ranges::find(keys, KeltoNetworkHubMoreKelto::HubCameraName) != keys.end();
}

// Header

LocalizedHeaderRequest::~LocalizedHeaderRequest() {
    // The localization service can outlive this request and would otherwise keep a handler to a
    // destroyed object.
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        localization->LocaleUpdated.Remove(this, &LocalizedHeaderRequest::OnLocaleUpdated);
}

void LocalizedHeaderRequest::Init() {
    if (const auto localization = CoreServices::Get<ILocalizationService>())
        localization->LocaleUpdated.AddOnce(this, &LocalizedHeaderRequest::OnLocaleUpdated);
    // The first request goes out at once for the locale already in force; the subscription serves
    // later changes.
    CacheHeader();
}

void LocalizedHeaderRequest::CacheHeader() {
    // Nothing is requested without a layout configuration, which is why the service's constructor
    // creates it before calling Init.
    if (!KeltoNetworkHubMoreKeltoAdService::GetLayoutConfiguration()) return;
    std::string language = "EN";
    // Without a service or a locale the English picture is used. A language tag "fr" leads to
    // "MoreKeltoMagic_FR.png".
    if (const auto localization = CoreServices::Get<ILocalizationService>(); localization && localization->GetLocale())
        language = Strings::ToUpper(localization->GetLocale()->GetLanguage().GetTag());
    HeaderRemoteURL = KeltoNetworkCreativesConfiguration::GetHubUIAssetPath() +
                      fmt::format("Localization/MoreKeltoBanner/MoreKeltoMagic_{0}.png", language);
    // The download is merely started here. SetLocalizedHeader later asks the provider for the
    // texture under the same URL.
    if (const auto provider = HubMediaProvider()) provider->Download(HeaderRemoteURL);
}

void LocalizedHeaderRequest::OnLocaleUpdated(const Localization::Locale&) { CacheHeader(); }

void UIMoreKeltoHeader::Describe(Fields<UIMoreKeltoHeader>& fields) {
    fields.Optional("headerImage", &UIMoreKeltoHeader::m_HeaderImage);
}

void UIMoreKeltoHeader::SetLocalizedHeader() {
    if (!m_HeaderImage || LocalizedHeaderRequest::HeaderRemoteURL.empty()) return;
    const auto provider = HubMediaProvider();
    if (!provider) return;
    auto texture = provider->GetTextureForRemoteUri(LocalizedHeaderRequest::HeaderRemoteURL);
    // There is no waiting for the download: a picture that has not arrived, or has no width,
    // leaves the image unchanged, and the next Show tries again.
    if (!texture || texture->GetWidth() == 0) return;
    // The reference is stored before the move below empties the local one, and is held until
    // WhenDestroyed.
    m_ShownTexture = texture;
    m_HeaderImage->SetSprite(GraphicExtensions::SpriteFromTexture(std::move(texture)));
    // The template keeps the image clear until it has a picture to show.
    m_HeaderImage->SetColor(Color::White());
}

void UIMoreKeltoHeader::ToggleUI(bool show) {
    if (m_HeaderImage) m_HeaderImage->SetEnabled(show);
}

void UIMoreKeltoHeader::WhenDestroyed() { m_ShownTexture.reset(); }

void UIScreen::Describe(Fields<UIScreen>& fields) { fields.Optional("videoPlayer", &UIScreen::m_VideoPlayer); }

void PlayerScreenLoader::Describe(Fields<PlayerScreenLoader>& fields) {
    fields.Optional("currentScreen", &PlayerScreenLoader::m_CurrentScreen);
}

// The hub

void KeltoNetworkHubMoreKelto::Describe(Fields<KeltoNetworkHubMoreKelto>& fields) {
    fields.Optional("layoutContainer", &KeltoNetworkHubMoreKelto::m_LayoutContainer);
    fields.Optional("eventSystem", &KeltoNetworkHubMoreKelto::m_EventSystem);
    fields.Optional("canvasGroup", &KeltoNetworkHubMoreKelto::m_CanvasGroup);
    fields.Optional("closeButton", &KeltoNetworkHubMoreKelto::m_CloseButton);
    fields.Optional("closeButtonImageAlpha", &KeltoNetworkHubMoreKelto::m_CloseButtonImageAlpha);
    fields.Optional("camera", &KeltoNetworkHubMoreKelto::m_Camera);
    fields.Optional("header", &KeltoNetworkHubMoreKelto::m_UIMoreKeltoHeader);
    fields.Optional("blurbHeader", &KeltoNetworkHubMoreKelto::m_BlurbHeader);
    fields.Optional("localizedAdText", &KeltoNetworkHubMoreKelto::m_UILocalizedAdText);
    fields.Method("OnCloseTapped", &KeltoNetworkHubMoreKelto::OnCloseTapped);
}

KeltoNetworkHubMoreKelto::~KeltoNetworkHubMoreKelto() = default;

void KeltoNetworkHubMoreKelto::WhenCreated() {
    // Show uses the timer without a check, so it has to exist before the first Show.
    _closeButtonTimer = std::make_unique<AutoTimer>();
    // The hub survives a change of scene, so UnLoadPopup has to destroy it explicitly. It stays
    // inactive until Show.
    GetObject().KeepAcrossScenes();
    GetObject().SetActive(false);
    KeltoInternetReachability::Instance()->ReachabilityChanged.AddOnce(
        this, &KeltoNetworkHubMoreKelto::OnReachabilityChanged);
    // A camera already registered under the hub's name is left in place.
    if (!CameraManager::IsInstanceNull() && m_Camera && !IsHubCameraRegistered())
        CameraManager::Instance()->RegisterCamera(HubCameraName, m_Camera, true);
    if (const auto display = HubDisplay()) {
        display->AspectRatioChanged.AddOnce(this, &KeltoNetworkHubMoreKelto::OnAspectRatioChanged);
        OnAspectRatioChanged(*display);
    }
    // OnAspectRatioChanged ignores changes while this flag is set, so from here on a change can
    // close the hub.
    _justOpened = false;
}

void KeltoNetworkHubMoreKelto::WhenDestroyed() {
    if (_closeButtonTimer) _closeButtonTimer->Dispose();
    // The checks for missing instances let the hub be destroyed when these singletons are already
    // gone.
    if (!KeltoInternetReachability::IsInstanceNull())
        KeltoInternetReachability::Instance()->ReachabilityChanged.Remove(
            this, &KeltoNetworkHubMoreKelto::OnReachabilityChanged);
    if (IsHubCameraRegistered()) CameraManager::Instance()->UnregisterCamera(HubCameraName);
    // A hub that is gone must not hear the display any more.
    if (const auto display = HubDisplay())
        display->AspectRatioChanged.Remove(this, &KeltoNetworkHubMoreKelto::OnAspectRatioChanged);
    // This event belongs to the service class, not to this hub, so the handler has to be removed
    // here if the hub goes without OnClosePressed.
    KeltoNetworkHubAdService::OnAgeGateSuccess.Remove(this, &KeltoNetworkHubMoreKelto::OnAgeGateSuccess);
    UnsubscribeViews();
}

void KeltoNetworkHubMoreKelto::UnsubscribeViews() {
    for (const Ref<MoreKeltoView>& view : _cacheViews)
        if (view) {
            view->ButtonTapped.Remove(this, &KeltoNetworkHubMoreKelto::DownloadTapped);
            view->OnCachedAdSuccess.Remove(this, &KeltoNetworkHubMoreKelto::CacheSucceeded);
            view->OnCachedAdFailed.Remove(this, &KeltoNetworkHubMoreKelto::CacheFailed);
            view->ClearCache.Remove(this, &KeltoNetworkHubMoreKelto::ClearCache);
        }
}

void KeltoNetworkHubMoreKelto::DestroyViews() {
    // Whatever lies under the container goes, not just the views in _cacheViews. HasViews looks at
    // the container and IsCached at the list, so both have to be emptied together.
    if (m_LayoutContainer)
        for (const Ref<SceneObject>& child : m_LayoutContainer->GetChildren())
            child->Destroy();
    UnsubscribeViews();
    _cacheViews.clear();
}

bool KeltoNetworkHubMoreKelto::HasViews() const {
    return m_LayoutContainer && !m_LayoutContainer->GetChildren().empty();
}

void KeltoNetworkHubMoreKelto::Cache(const std::shared_ptr<CachedAd>& cachedAd) {
    // The earlier ad and its views are dropped first, whatever comes next; a null ad or one
    // without a layout therefore leaves the hub empty.
    _cachedAd = cachedAd;
    DestroyViews();
    if (!cachedAd || !cachedAd->Layout) return;
    // In portrait the section "ImagePopup" is looked for under "Prefabs/Layouts/Portrait/", first
    // in the folder of the player's aspect, then in "_3x4".
    const std::string baseFolder = "Prefabs/Layouts/" + OrientationFolder() + "/" + AspectName();
    const std::string fallbackFolder = "Prefabs/Layouts/" + OrientationFolder() + "/" + RequiredAspect();
    for (const std::string& section : cachedAd->Layout->Sections) {
        std::string key = fmt::format("{}/{}", baseFolder, section);
        if (!Resources::Exists(key)) key = fmt::format("{}/{}", fallbackFolder, section);
        const Ref<MoreKeltoView> viewTemplate = Resources::Exists(key) ? Resources::Load<MoreKeltoView>(key) : nullptr;
        if (!viewTemplate) {
            Vevazez::LogError("The hub has no template for its section " + section);
            // One missing template costs its own section; the remaining ones are still built.
            continue;
        }
        const Ref<MoreKeltoView> view = Instantiate(viewTemplate, {.Parent = m_LayoutContainer});
        view->ButtonTapped.Add(this, &KeltoNetworkHubMoreKelto::DownloadTapped);
        // Puts the view at the template's own offset within the container.
        view->GetObject().SetLocalPosition(viewTemplate->GetObject().GetLocalPosition());
        // The view joins the list, and the handlers are added, before CachedAd runs. A view that
        // reports success during that call is compared with the list's size, so it has to be
        // counted there already.
        _cacheViews.push_back(view);
        view->OnCachedAdSuccess.Add(this, &KeltoNetworkHubMoreKelto::CacheSucceeded);
        view->OnCachedAdFailed.Add(this, &KeltoNetworkHubMoreKelto::CacheFailed);
        view->ClearCache.Add(this, &KeltoNetworkHubMoreKelto::ClearCache);
        view->CachedAd(cachedAd);
    }
}

bool KeltoNetworkHubMoreKelto::IsCached(const CachedAd& cachedAd) const {
    if (!cachedAd.Layout) return false;
    return std::ranges::any_of(_cacheViews, [&](const Ref<MoreKeltoView>& view) {
        const auto& ad = view ? view->GetCachedAdvertisement() : nullptr;
        // The layout's name decides, not the ad: another ad with the same layout also counts as
        // cached.
        return ad && ad->Layout && ad->Layout->Name == cachedAd.Layout->Name;
    });
}

void KeltoNetworkHubMoreKelto::Show(const std::shared_ptr<CachedAd>& cachedAd) {
    // Show relies on the views that Cache made; without an ad or layout it leaves the hub hidden.
    if (!cachedAd || !cachedAd->Layout) return;
    GetObject().SetActive(true);
    bool camerasOff = false;
    for (const Ref<MoreKeltoView>& view : _cacheViews) {
        if (!view) continue;
        view->CreateLayout(cachedAd);
        // One view that asks for it is enough, and the cameras are switched off once, after the
        // loop.
        camerasOff = camerasOff || view->ShouldTurnOffInGameCameras();
        if (view->ShouldTurnOffKeltoBranding() && m_UIMoreKeltoHeader && m_BlurbHeader) {
            m_UIMoreKeltoHeader->ToggleUI(false);
            m_BlurbHeader->SetEnabled(false);
        }
        // The first view with a delay of at least 1 sets the wait for the whole hub: if two views
        // ask for 3 and 5, the timer runs with 3, as it has already started when the second is
        // reached. Below 1 the close button is not hidden.
        if (view->CloseButtonTimer() >= 1 && !_closeButtonTimer->IsStarted()) {
            if (m_CloseButton) m_CloseButton->SetActive(false);
            _closeButtonTimer->Completed.AddOnce(this, &KeltoNetworkHubMoreKelto::OnTimerDone);
            _closeButtonTimer->SetDuration(static_cast<float>(view->CloseButtonTimer()));
            _closeButtonTimer->Reset();
            _closeButtonTimer->Start();
        }
    }
    if (camerasOff) TurnOffInGameCameras();
    if (m_UILocalizedAdText) m_UILocalizedAdText->UpdateAdText();
    if (m_UIMoreKeltoHeader) m_UIMoreKeltoHeader->SetLocalizedHeader();
    // Tells the service that the hub is showing, which passes AdDisplayed on to the caller.
    OnAdDisplayed();
    // The flag guards the saved actions: a second Show without a close would otherwise store the
    // hub's own handler as if it were the game's.
    if (!FlowManager::IsInstanceNull() && !_backButtonTaken) {
        const auto flow = FlowManager::Instance();
        // The game's actions are copied before they are cleared, so that OnClosePressed can add
        // them again.
        _backButtonAction = flow->BackButtonReleasedAction();
        flow->ClearBackButtonAction();
        flow->BackButtonReleased.Add(this, &KeltoNetworkHubMoreKelto::OnBackButtonPressed);
        _backButtonTaken = true;
    }
    KeltoNetworkHubAdService::OnAgeGateSuccess.AddOnce(this, &KeltoNetworkHubMoreKelto::OnAgeGateSuccess);
    if (!AudioManager::IsInstanceNull()) {
        const auto audio = AudioManager::Instance();
        // The setting is remembered rather than assumed to be true, because the game may have had
        // it off.
        _audioManagerFocusChange = audio->GetShouldHandleFocusChange();
        audio->SetShouldHandleFocusChange(false);
    }
}

void KeltoNetworkHubMoreKelto::TurnOffInGameCameras() {
    // Cameras with the hub's own culling mask are spared. Without a hub camera the mask is empty,
    // so enabled cameras that draw at least one layer are switched off.
    const LayerMask hubMask = m_Camera ? m_Camera->GetCullingMask() : LayerMask::Nothing();
    for (const Ref<Camera>& camera : FindComponents<Camera>())
        if (camera->IsEnabled() && camera->GetCullingMask() != hubMask) {
            camera->SetEnabled(false);
            // Cameras that were already off are not recorded, so closing does not switch them on
            // by mistake.
            _disabledCameras.push_back(camera);
        }
    if (m_Camera) {
        // With the game's cameras off, the hub camera has to clear the picture itself;
        // OnClosePressed sets it back to DEPTH.
        m_Camera->SetClearFlags(eClearFlags::SOLID_COLOR);
        m_Camera->SetBackgroundColor(Color::Clear());
    }
}

// Records the tap for EachFrame to act on. Several taps before that frame still close the hub
// once.
void KeltoNetworkHubMoreKelto::OnCloseTapped() { _closeRequested = true; }

void KeltoNetworkHubMoreKelto::EachFrame() {
    // The tap that closes the hub ends in the game's touches too; it is done with before the game gets them back.
    if (std::exchange(_closeRequested, false)) OnClosePressed();
}

void KeltoNetworkHubMoreKelto::OnClosePressed() {
    // Undoes what Show changed. Close button, back button, lost connection, new aspect ratio and
    // app pause all lead here, so a new change made in Show needs its counterpart in this method.
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->SetShouldHandleFocusChange(_audioManagerFocusChange);
    KeltoNetworkHubAdService::OnAgeGateSuccess.Remove(this, &KeltoNetworkHubMoreKelto::OnAgeGateSuccess);
    // Takes back what OnAgeGateSuccess may have set, so the suppression does not outlast this hub.
    KeltoNetworkHubAdService::SetSuppressExitGate(false);
    for (const Ref<Camera>& camera : _disabledCameras)
        if (camera) camera->SetEnabled(true);
    _disabledCameras.clear();
    if (m_Camera) m_Camera->SetClearFlags(eClearFlags::DEPTH);
    // The test for an active object only works before ClearCache, which deactivates it.
    if (!FlowManager::IsInstanceNull() && GetObject().IsActiveInHierarchy() && _backButtonTaken) {
        const auto flow = FlowManager::Instance();
        // The hub's handler goes before the saved actions return, so the next press reaches the
        // game's actions alone.
        flow->BackButtonReleased.Remove(this, &KeltoNetworkHubMoreKelto::OnBackButtonPressed);
        for (const Callback<>& action : _backButtonAction)
            flow->BackButtonReleased.Add(action);
        _backButtonAction.clear();
        _backButtonTaken = false;
    }
    // Has to stay last: the dismissal it raises makes the service destroy this hub.
    ClearCache();
}

void KeltoNetworkHubMoreKelto::ClearCache() {
    DestroyViews();
    GetObject().SetActive(false);
    // Successes of views that are gone must not count towards the next hub.
    s_cacheCompleted = 0;
    // OnHubDismissed answers with UnLoadPopup, which destroys this object, so no member should be
    // used after this line.
    OnAdDismissed();
}

void KeltoNetworkHubMoreKelto::EnableTouches() {
    if (m_CanvasGroup) m_CanvasGroup->SetBlockingRaycasts(true);
    if (m_EventSystem) m_EventSystem->SetEnabled(true);
}

void KeltoNetworkHubMoreKelto::DisableTouches() {
    // Both the canvas and the event system are switched, and EnableTouches reverses both. The
    // service calls this after a download tap, so that no second tap follows while the first is
    // handled.
    if (m_CanvasGroup) m_CanvasGroup->SetBlockingRaycasts(false);
    if (m_EventSystem) m_EventSystem->SetEnabled(false);
}

void KeltoNetworkHubMoreKelto::DownloadTapped(const UIIcon::IconMetadata& metadata) { OnDownloadTapped(metadata); }

void KeltoNetworkHubMoreKelto::CacheSucceeded() {
    // Success is reported once for the whole hub. With two views the first brings the count to 1
    // and returns; the second reaches 2, resets it and raises the event.
    if (++s_cacheCompleted != static_cast<int>(_cacheViews.size())) return;
    s_cacheCompleted = 0;
    OnAdCacheSucceeded();
}

// A single failed view is reported at once, without waiting for the others or changing the count.
void KeltoNetworkHubMoreKelto::CacheFailed() { OnAdCacheFailed(); }

void KeltoNetworkHubMoreKelto::OnAgeGateSuccess() {
    auto* campaigns = KeltoNetworkHubAdService::GetConfiguration();
    if (!_cachedAd || !_cachedAd->CurrentServingRequest || _cachedAd->CurrentServingRequest->Type.empty() || !campaigns)
        return;
    // The campaign is looked up by type in the current configuration, for example "Hub". If it is
    // no longer there, the exit gate setting stays unchanged.
    if (const auto* location = campaigns->GetLocationByType(_cachedAd->CurrentServingRequest->Type))
        KeltoNetworkHubAdService::SetSuppressExitGate(location->GetSuppressExitGate());
}

void KeltoNetworkHubMoreKelto::OnBackButtonPressed() {
    // The back button follows the close button: while the timer hides it, back does nothing, so
    // the wait cannot be cut short that way.
    if (m_CloseButton && m_CloseButton->IsActiveInHierarchy()) OnClosePressed();
}

void KeltoNetworkHubMoreKelto::OnTimerDone(ITimer& timer) {
    timer.Completed.Remove(this, &KeltoNetworkHubMoreKelto::OnTimerDone);
    // Ends the wait begun in Show. From here OnBackButtonPressed works too, since it looks at the
    // same button.
    if (m_CloseButton) m_CloseButton->SetActive(true);
    if (m_CloseButtonImageAlpha) m_CloseButtonImageAlpha->StartFadeIn();
    timer.Stop();
}

void KeltoNetworkHubMoreKelto::OnReachabilityChanged(bool reachable) {
    // A regained connection changes nothing, and a hub that is cached but not yet shown is kept.
    if (!reachable && GetObject().IsActiveInHierarchy()) OnClosePressed();
}

void KeltoNetworkHubMoreKelto::OnAspectRatioChanged(IDisplay&) {
    // Views are loaded for one aspect, so a new one closes the hub instead of rearranging it. A
    // hub that is cached but not shown has views too, and is dismissed likewise.
    if (_justOpened || !HasViews()) return;
    // The reason is recorded before closing, because OnClosePressed runs right through to the
    // dismissal.
    UserActivity::AddToHubTelemery("close_reason", "AspectRatioChange");
    OnClosePressed();
}

void KeltoNetworkHubMoreKelto::WhenAppPaused(bool) {
    // The argument is not used, so both of its values take the same path.
    if (!HasViews()) return;
    const auto& distributor = KeltoNetworkService::GetDistributor();
    // Leaving for a store page keeps the hub; anything else closes it.
    if (distributor && distributor->IsStoreViewActive()) return;
    UserActivity::AddToHubTelemery("close_reason", "CloseApp");
    OnClosePressed();
}

// The owner

KeltoNetworkHubMoreKeltoAdService::KeltoNetworkHubMoreKeltoAdService() {
    // Comes before Init, whose header request needs a layout configuration; an existing one is
    // kept.
    if (!m_Configuration) m_Configuration = std::make_unique<KeltoNetworkHubLayoutConfiguration>();
    m_HeaderRequest = std::make_unique<LocalizedHeaderRequest>();
    m_HeaderRequest->Init();
}

KeltoNetworkHubMoreKeltoAdService::~KeltoNetworkHubMoreKeltoAdService() { UnLoadPopup(); }

Ref<SceneObject> KeltoNetworkHubMoreKeltoAdService::LoadTemplate(const CachedAd& cachedAd) {
    std::string pattern;
    // A hub button takes the landscape template in either orientation. Other openings follow the
    // orientation, and in landscape use the variant for video ads.
    if (Advertising::ParseAdType(cachedAd.AdEntry) == AdType::HubButton)
        pattern = "Prefabs/Hub/Landscape/{0}/KeltoNetworkHubMoreKelto";
    else if (Hardware::IsPortrait())
        pattern = "Prefabs/Hub/Portrait/{0}/KeltoNetworkHubMoreKelto";
    else
        pattern = "Prefabs/Hub/Landscape/{0}/KeltoNetworkHubMoreKelto_VideoAd";
    // The pattern is chosen while running, so it needs fmt::runtime; fmt's compile-time check
    // accepts constant format strings alone.
    std::string key = fmt::format(fmt::runtime(pattern), AspectName());
    if (!Resources::Exists(key)) key = fmt::format(fmt::runtime(pattern), RequiredAspect());
    // Null when neither the player's aspect nor the fallback has a template; SetupHubPopup logs
    // that and stops.
    return Resources::Exists(key) ? Ref<SceneObject>(Resources::Load<SceneObject>(key)) : nullptr;
}

void KeltoNetworkHubMoreKeltoAdService::SetupHubPopup(const CachedAd& cachedAd) {
    // Unloading first keeps the service at one hub. If a later step fails, the member stays null,
    // and the methods that use it check for that.
    UnLoadPopup();
    const Ref<SceneObject> hubTemplate = LoadTemplate(cachedAd);
    if (!hubTemplate) {
        Vevazez::LogError("The hub has no template for this screen");
        return;
    }
    const Ref<SceneObject> instance = Instantiate(hubTemplate);
    m_KeltoNetworkHubMoreKelto = instance->GetComponent<KeltoNetworkHubMoreKelto>();
    if (!m_KeltoNetworkHubMoreKelto) {
        // The new instance is not stored anywhere yet, so it has to be destroyed here or it would
        // stay in the scene.
        instance->Destroy();
        Vevazez::LogError("The hub's template has no hub");
        return;
    }
    // These handlers are added before the hub caches anything, so early results reach the service.
    // UnLoadPopup removes the same five; a new one belongs in both places.
    m_KeltoNetworkHubMoreKelto->OnAdCacheSucceeded.Add(this, &KeltoNetworkHubMoreKeltoAdService::OnHubCacheSucceeded);
    m_KeltoNetworkHubMoreKelto->OnAdCacheFailed.Add(this, &KeltoNetworkHubMoreKeltoAdService::OnHubCacheFailed);
    m_KeltoNetworkHubMoreKelto->OnAdDismissed.Add(this, &KeltoNetworkHubMoreKeltoAdService::OnHubDismissed);
    m_KeltoNetworkHubMoreKelto->OnAdDisplayed.Add(this, &KeltoNetworkHubMoreKeltoAdService::OnHubDisplayed);
    m_KeltoNetworkHubMoreKelto->OnDownloadTapped.Add(this, &KeltoNetworkHubMoreKeltoAdService::OnHubDownloadTapped);
}

void KeltoNetworkHubMoreKeltoAdService::Cache(Event<Status>& callback, const std::shared_ptr<CachedAd>& cachedAd) {
    // The ad is dereferenced here without a check, so callers must pass one.
    SetupHubPopup(*cachedAd);
    // Set after SetupHubPopup because UnLoadPopup clears the pointer. The event is not owned and
    // has to live until the hub is unloaded or another one takes its place.
    m_Callback = &callback;
    if (!m_CachedLayout) m_CachedLayout = cachedAd->Layout;
    if (m_KeltoNetworkHubMoreKelto) m_KeltoNetworkHubMoreKelto->Cache(cachedAd);
}

void KeltoNetworkHubMoreKeltoAdService::Show(Event<Status>& callback, const std::shared_ptr<CachedAd>& cachedAd) {
    // From now on statuses go to the event given to Show, no longer to the one from Cache.
    m_Callback = &callback;
    if (m_KeltoNetworkHubMoreKelto) m_KeltoNetworkHubMoreKelto->Show(cachedAd);
}

bool KeltoNetworkHubMoreKeltoAdService::IsCached(const CachedAd& cachedAd) const {
    // The stored layout is tested for presence here; the hub itself compares the layout names.
    return m_KeltoNetworkHubMoreKelto && m_CachedLayout && m_KeltoNetworkHubMoreKelto->IsCached(cachedAd);
}

KeltoNetworkHubLayoutConfiguration::Layout
KeltoNetworkHubMoreKeltoAdService::GetRandomLayout(const Advertising::AdConfig::AdEntry& adEntry, AdType adType) const {
    return m_Configuration->GetRandomLayout(adEntry, adType);
}

void KeltoNetworkHubMoreKeltoAdService::EnableTouches() {
    if (m_KeltoNetworkHubMoreKelto) m_KeltoNetworkHubMoreKelto->EnableTouches();
}

void KeltoNetworkHubMoreKeltoAdService::DisableTouches() {
    if (m_KeltoNetworkHubMoreKelto) m_KeltoNetworkHubMoreKelto->DisableTouches();
}

void KeltoNetworkHubMoreKeltoAdService::Send(Status status) {
    // After UnLoadPopup there is no receiver, and a status is dropped.
    if (m_Callback) (*m_Callback)(status);
}

void KeltoNetworkHubMoreKeltoAdService::OnHubDisplayed() {
    // The flag is set before the status goes out, so a listener that asks already finds the hub
    // showing.
    m_MoreKeltoIsShowing = true;
    Send(Status::AdDisplayed);
}

void KeltoNetworkHubMoreKeltoAdService::OnHubCacheSucceeded() { Send(Status::AdCacheSucess); }

void KeltoNetworkHubMoreKeltoAdService::OnHubCacheFailed() { Send(Status::AdCacheFailed); }

void KeltoNetworkHubMoreKeltoAdService::OnHubDownloadTapped(const UIIcon::IconMetadata& metadata) {
    // Touches stay off after the tap until EnableTouches is called; the tap is passed on
    // afterwards.
    if (m_KeltoNetworkHubMoreKelto) m_KeltoNetworkHubMoreKelto->DisableTouches();
    ButtonTapped(metadata);
}

void KeltoNetworkHubMoreKeltoAdService::OnHubDismissed() {
    // The state is reset before AdDismissed, so its listeners no longer find a showing hub.
    // UnLoadPopup follows last, as it destroys the hub whose event is being handled.
    m_CachedLayout.reset();
    m_MoreKeltoIsShowing = false;
    AdDismissed();
    UnLoadPopup();
}

void KeltoNetworkHubMoreKeltoAdService::UnLoadPopup() {
    if (!m_KeltoNetworkHubMoreKelto) return;
    // The handlers go before the object does, so a hub on its way out can no longer report to the
    // service.
    m_KeltoNetworkHubMoreKelto->OnAdCacheSucceeded.Remove(this,
                                                          &KeltoNetworkHubMoreKeltoAdService::OnHubCacheSucceeded);
    m_KeltoNetworkHubMoreKelto->OnAdCacheFailed.Remove(this, &KeltoNetworkHubMoreKeltoAdService::OnHubCacheFailed);
    m_KeltoNetworkHubMoreKelto->OnAdDismissed.Remove(this, &KeltoNetworkHubMoreKeltoAdService::OnHubDismissed);
    m_KeltoNetworkHubMoreKelto->OnAdDisplayed.Remove(this, &KeltoNetworkHubMoreKeltoAdService::OnHubDisplayed);
    m_KeltoNetworkHubMoreKelto->OnDownloadTapped.Remove(this, &KeltoNetworkHubMoreKeltoAdService::OnHubDownloadTapped);
    m_KeltoNetworkHubMoreKelto->GetObject().Destroy();
    // Clearing the reference makes a second call return at the top, as happens when the service is
    // destroyed after a dismissal.
    m_KeltoNetworkHubMoreKelto = nullptr;
    m_Callback = nullptr;
}

}
