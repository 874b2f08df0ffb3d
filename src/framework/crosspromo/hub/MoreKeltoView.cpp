/*
 * Takes each hub section from an ad to a tap. CachedAd receives the ad, and in the popups it draws
 * a creative and asks the shared media provider for it; the provider's events then end in
 * CacheSuccess, CacheFailed or NoMoreAppsToCache. CreateLayout belongs after that, since it reads
 * the picture or video which the download stored in the ad. Taps run through OnButtonClicked,
 * which in the popups records telemetry before raising ButtonTapped. The provider reports other
 * downloads too, so each popup keeps its own address to compare requests with, and removes its
 * handlers when it is destroyed.
 */
#include "framework/crosspromo/hub/MoreKeltoView.h"

#include "engine/core/Strings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Image.h"
#include "framework/audio/video/KeltoVideoPlayer.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAgeGate.h"
#include "framework/crosspromo/hub/UserActivity.h"
#include "framework/crosspromo/network/GraphicExtensions.h"
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/downloads/requests/CachedDownloadRequest.h"
#include "framework/downloads/requests/ContentProvider.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/ui/widgets/KUIButton.h"

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(MoreKeltoView, SubjectObserver);
REGISTER_TYPE(MoreKeltoHubIcons, MoreKeltoView);
REGISTER_TYPE(MoreKeltoImagePopupView, MoreKeltoView);
REGISTER_TYPE(MoreKeltoPortraitImagePopupView, MoreKeltoImagePopupView);
REGISTER_TYPE(MoreKeltoVideoPopupView, MoreKeltoView);
REGISTER_TYPE(MoreKeltoPortraitVideoView, MoreKeltoVideoPopupView);
REGISTER_TYPE(MoreKeltoVideoTriggerView, MoreKeltoVideoPopupView);

using Downloads::Requests::CachedDownloadRequest;
using Metadata = KeltoNetworkCreativesConfiguration::AppMetadata;

using Engine::VideoSourceKind;
using Videos::KeltoVideoPlayer;
using Videos::VideoResource;

namespace {

// Looked up at each use instead of being held by the views, so every caller has to cope with null,
// whether the service or its provider is missing.
std::shared_ptr<Downloads::Requests::ContentProvider> ViewMediaProvider() {
    const auto service = CoreServices::Get<ICrossPromotionService>();
    return service ? service->GetMediaProvider() : nullptr;
}

/// Draws the creative anew and gives its content address, empty without one.
std::string SelectedAddress(std::optional<ConfigURIs>& uris) {
    const std::optional<std::string> uri = Metadata::SetWeightSelectedURI(uris);
    return uri && !uri->empty() ? UriExtensions::BuildAssetUri(*uri) : "";
}

// An empty address, a missing provider and a texture of zero width all come back as null, which
// leaves callers a single test before they use the picture.
std::shared_ptr<Texture2D> CachedTexture(const std::string& address) {
    const auto provider = ViewMediaProvider();
    if (!provider || address.empty()) return nullptr;
    auto texture = provider->GetTextureForUri(address);
    return texture && texture->GetWidth() > 0 ? texture : nullptr;
}

// Tests for containment, as the request carries a full address while the creative is only the
// piece that BuildAssetUri starts from. The check for an empty creative matters: an empty string
// would be found in every address.
bool RequestIsFor(const CachedDownloadRequest& request, const std::optional<std::string>& creative) {
    return creative && !creative->empty() && Strings::Contains(request.GetRemoteUri().ToString(), *creative);
}

// Reports one tap to the hub's telemetry and to the age gate's. An app without a creative is still
// recorded, with an empty string in its place. The popups pass "Img" or "Vid" as the kind.
void RecordTap(const Metadata& app, const std::optional<std::string>& creative, const char* kind) {
    UserActivity::CreativesTapped(app.Name, creative.value_or(""));
    UserActivity::AddToHubTelemery("cross_promo_type", kind);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::CreativeName, creative.value_or(""));
    UserActivity::AddToHubTelemery("app_name", app.Name);
}

// Acts on the view that is current at the moment of the call, and does nothing when there is no
// flow manager or no current view.
void ObserveCurrentView(const Ref<IObserver>& observer, bool observe) {
    if (FlowManager::IsInstanceNull()) return;
    if (const Ref<View> view = FlowManager::Instance()->GetCurrentView()) {
        if (observe)
            view->RegisterObserver(observer);
        else
            view->UnregisterObserver(observer);
    }
}

/// The icon's metadata when it has some, else what the popup's own app gives.
UIIcon::IconMetadata MetadataOf(const Ref<UIIcon>& icon, const HubAd* ad) {
    if (icon && icon->GetIconMetadata()) return *icon->GetIconMetadata();
    UIIcon::IconMetadata metadata;
    // With neither icon metadata nor an app the result keeps its defaults, and the tap is still
    // passed on with it.
    if (ad && ad->App) {
        metadata.StoreKey = ad->App->StoreKey;
        metadata.AppAcronym = ad->App->Name;
        metadata.AppNameLine1 = ad->App->AppNameLine1;
        metadata.AppNameLine2 = ad->App->AppNameLine2;
        metadata.AppAssetName = ad->App->GetIconURI();
    }
    return metadata;
}

}

// The base

void MoreKeltoView::Describe(Fields<MoreKeltoView>&) {}

// The banner list is static, so the end of one section empties it for all of them. Clearing the
// events lets go of their listeners, so nothing raised on this view later reaches a former owner.
void MoreKeltoView::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    m_BannerItems.clear();
    OnCachedAdSuccess.Clear();
    OnCachedAdFailed.Clear();
    ClearCache.Clear();
}

void MoreKeltoView::CreateLayout(const std::shared_ptr<HubAd>&) {}

// Overrides call this first, because FailurePath, the download handlers and the tap handlers all
// read the stored ad.
void MoreKeltoView::CachedAd(const std::shared_ptr<HubAd>& cachedAd) { m_CachedAd = cachedAd; }

// Only hides the button, for an app whose store key is missing or empty, and never shows it again.
// It reads the stored ad and not one passed in, so CachedAd must have run before a layout relies
// on it.
void MoreKeltoView::SetDownloadButtonStatus(const Ref<SceneObject>& downloadButton) {
    if (!m_CachedAd || !m_CachedAd->App || !downloadButton) return;
    if (!m_CachedAd->App->StoreKey || m_CachedAd->App->StoreKey->empty()) downloadButton->SetActive(false);
}

void MoreKeltoView::OnButtonClicked(const UIIcon::IconMetadata& metadata) { ButtonTapped(metadata); }

// A direct address keeps an app tappable even when it has no store key and its download button is
// therefore hidden.
bool MoreKeltoView::HasDirectUrl(const HubAd& cachedAd) { return cachedAd.App && !cachedAd.App->Url.empty(); }

void MoreKeltoView::FailurePath() {
    // Stands for "no serving request". It differs from INITIAL_APP_INDEX, so that case ends in
    // CacheFailed.
    int index = -1;
    if (m_CachedAd && m_CachedAd->CurrentServingRequest) {
        // The position is saved before the index is read, so the test below sees where the
        // campaign stands after the move. An index of 2 reports CacheFailed, while 0 means it is
        // back at its first app and raises ClearCache.
        m_CachedAd->CurrentServingRequest->SaveAppCyclePosition();
        index = m_CachedAd->CurrentServingRequest->GetAppIndex();
    }
    if (index == INITIAL_APP_INDEX)
        NoMoreAppsToCache();
    else
        CacheFailed();
}

// The icon grid

void MoreKeltoHubIcons::Describe(Fields<MoreKeltoHubIcons>& fields) {
    fields.Optional("template", &MoreKeltoHubIcons::m_Template);
    fields.Optional("iconsContainer", &MoreKeltoHubIcons::m_IconsContainer);
    fields.Optional("iconSize", &MoreKeltoHubIcons::m_IconSize);
}

// Reports success at once, as the grid starts no download of its own. Icons whose texture cannot
// be had are passed over later, in CreateLayout.
void MoreKeltoHubIcons::CachedAd(const std::shared_ptr<HubAd>& cachedAd) {
    MoreKeltoView::CachedAd(cachedAd);
    CacheSuccess();
}

// Works in two passes: it first picks the apps, then builds their icons. An app is picked when its
// code leads to metadata of that same name and it is not already among the banners.
void MoreKeltoHubIcons::CreateLayout(const std::shared_ptr<HubAd>& cachedAd) {
    std::vector<Metadata*> apps;
    if (cachedAd && cachedAd->CurrentServingRequest)
        for (const std::string& code : cachedAd->CurrentServingRequest->Apps)
            if (Metadata* metadata = KeltoNetworkCreativesConfiguration::GetAppMetadata(code);
                metadata && metadata->Name == code && std::ranges::find(m_BannerItems, code) == m_BannerItems.end())
                apps.push_back(metadata);
    // Numbering continues after the banners: with two banner items the first app here gets
    // position 3.
    int position = static_cast<int>(m_BannerItems.size());
    for (Metadata* app : apps) {
        const std::optional<std::string> icon = Metadata::SetWeightSelectedURI(app->IconURIInfo);
        auto texture = CachedTexture(icon ? UriExtensions::BuildAssetUri(*icon) : "");
        // Counted before the texture test, so an app without a picture still uses up its number.
        // If the second of three apps at 3, 4 and 5 has no texture, the icons shown report 3 and
        // 5.
        ++position;
        if (!texture || !m_Template) continue;
        const Ref<UIIcon> uiIcon = Instantiate(m_Template, {.Parent = m_IconsContainer});
        // Switches the copy on, so that it shows even when the template itself is inactive.
        uiIcon->GetObject().SetActive(true);
        uiIcon->ButtonTapped.Add(this, &MoreKeltoHubIcons::OnButtonClicked);
        uiIcon->SetupIcon(std::move(texture), app->StoreKey.value_or(""), app->AppNameLine1, app->AppNameLine2,
                          app->Name, icon.value_or(""), position);
        // Passes false so that each icon adds to the record; true would leave only the grid's last
        // app in it.
        UserActivity::CreativesDisplayed(app->Name, icon.value_or(""), false);
        uiIcon->GetObject().SetLocalPosition({1, 1, 1});
        uiIcon->GetObject().SetLocalScale({1, 1, 1});
    }
}

// The picture popups

void MoreKeltoImagePopupView::Describe(Fields<MoreKeltoImagePopupView>& fields) {
    // Each of these widgets may be absent from a layout, which is why the class tests them before
    // use.
    fields.Optional("uiIcon", &MoreKeltoImagePopupView::m_UIIcon);
    fields.Optional("staticImage", &MoreKeltoImagePopupView::m_StaticImage);
    fields.Optional("appLogo", &MoreKeltoImagePopupView::m_AppLogo);
    fields.Optional("downloadButton", &MoreKeltoImagePopupView::m_DownloadButton);
    fields.Optional("imageTapableButton", &MoreKeltoImagePopupView::m_ImageTapableButton);
    fields.Method("OnImageTapped", &MoreKeltoImagePopupView::OnImageTapped);
}

void MoreKeltoImagePopupView::WhenStarted() {
    MoreKeltoView::WhenStarted();
    if (m_ImageTapableButton) m_ImageTapableButton->Clicked.AddOnce(this, &MoreKeltoImagePopupView::OnImageTapped);
    ObserveCurrentView(Ref<IObserver>(this), true);
}

// Undoes what WhenStarted and CachedAd set up. The provider is shared, so a handler left on it
// could still be called for a view that is gone.
void MoreKeltoImagePopupView::WhenDestroyed() {
    MoreKeltoView::WhenDestroyed();
    ObserveCurrentView(Ref<IObserver>(this), false);
    UnsubscribeDownloads();
    m_StaticImageTexture.reset();
}

bool MoreKeltoImagePopupView::ShouldTurnOffKeltoBranding() const {
    return m_CachedAd && m_CachedAd->App && m_CachedAd->App->HiveVazezBranding;
}

// Removes both handlers together, since either event settles the request. A failure found in
// OnDownloadCompleted gets here twice, so removing a handler that is already gone has to stay
// harmless.
void MoreKeltoImagePopupView::UnsubscribeDownloads() {
    if (const auto provider = ViewMediaProvider()) {
        provider->DownloadCompleted.Remove(this, &MoreKeltoImagePopupView::OnDownloadCompleted);
        provider->DownloadFailed.Remove(this, &MoreKeltoImagePopupView::OnDownloadFailed);
    }
}

// Draws the picture's address and then waits for the provider to report on it. Without an address
// or a provider it fails at once and starts no download.
void MoreKeltoImagePopupView::CachedAd(const std::shared_ptr<HubAd>& cachedAd) {
    MoreKeltoView::CachedAd(cachedAd);
    m_ImageAddress = cachedAd && cachedAd->App ? SelectedAddress(cachedAd->App->ImageURIInfo) : "";
    const auto provider = ViewMediaProvider();
    if (m_ImageAddress.empty() || !provider) return ImageFailurePath();
    // The handlers and the address are in place before Download is called, so a result reported
    // during that very call is not missed.
    provider->DownloadCompleted.AddOnce(this, &MoreKeltoImagePopupView::OnDownloadCompleted);
    provider->DownloadFailed.AddOnce(this, &MoreKeltoImagePopupView::OnDownloadFailed);
    provider->Download(m_ImageAddress);
}

void MoreKeltoImagePopupView::OnDownloadCompleted(CachedDownloadRequest& request) {
    // Only the view's own picture counts; other downloads finish beside it.
    if (request.GetRemoteUri().ToString() != m_ImageAddress) return;
    UnsubscribeDownloads();
    auto texture = Downloads::Requests::ContentProvider::LoadTexture(request.GetLocalUri().GetLocalPath());
    // A file that did arrive still counts as a failure when the ad has gone, when it cannot be
    // loaded as a texture, or when the app's chosen picture is by now another creative.
    if (!m_CachedAd || !m_CachedAd->App || !texture || !RequestIsFor(request, m_CachedAd->App->GetImageURI()))
        return ImageFailurePath();
    m_CachedAd->Image = sImage{request.GetLocalUri().GetLocalPath(), std::move(texture), true};
    // Kept as a copy, because the handler is given no more than a reference to the request.
    if (!request.IsLoadedFromCache()) LastDownloadRequest = std::make_shared<CachedDownloadRequest>(request);
    CacheSuccess();
}

void MoreKeltoImagePopupView::OnDownloadFailed(CachedDownloadRequest& request) {
    if (request.GetRemoteUri().ToString() == m_ImageAddress) ImageFailurePath();
}

void MoreKeltoImagePopupView::ImageFailurePath() {
    // Comes first because the events raised by FailurePath may lead a listener to call CachedAd
    // again, and the handlers added then must stay.
    UnsubscribeDownloads();
    FailurePath();
}

void MoreKeltoImagePopupView::OnImageTapped() { OnButtonClicked(MetadataOf(m_UIIcon, m_CachedAd.get())); }

// Records the tap before passing it on, so the telemetry already names this app when the listeners
// of ButtonTapped run.
void MoreKeltoImagePopupView::OnButtonClicked(const UIIcon::IconMetadata& metadata) {
    if (m_CachedAd && m_CachedAd->App) RecordTap(*m_CachedAd->App, m_CachedAd->App->GetImageURI(), "Img");
    ButtonTapped(metadata);
}

// Fills the widgets from an ad that CachedAd has prepared, and ends by recording the picture as
// displayed. Without a provider or an app it leaves everything as it was.
void MoreKeltoImagePopupView::CreateLayout(const std::shared_ptr<HubAd>& cachedAd) {
    if (!ViewMediaProvider() || !cachedAd || !cachedAd->App) return;
    Metadata& app = *cachedAd->App;
    const bool directUrl = HasDirectUrl(*cachedAd);
    if (m_UIIcon) {
        m_UIIcon->ButtonTapped.AddOnce(this, &MoreKeltoImagePopupView::OnButtonClicked);
        const std::optional<std::string> icon = Metadata::SetWeightSelectedURI(app.IconURIInfo);
        m_UIIcon->SetupIcon(CachedTexture(icon ? UriExtensions::BuildAssetUri(*icon) : ""), app.StoreKey.value_or(""),
                            app.AppNameLine1, app.AppNameLine2, app.Name, icon.value_or(""), 1);
        if (directUrl) m_UIIcon->DisableUI();
    }
    // Showing an app moves the campaign on, just as a failed one does in FailurePath.
    if (cachedAd->CurrentServingRequest) cachedAd->CurrentServingRequest->SaveAppCyclePosition();
    // The picture's tap area follows the download button, so SetDownloadButtonStatus has to settle
    // that button first. With no store key and no direct address the button is hidden and the
    // picture takes no taps. With a direct address the picture and the icon both take them, even
    // while the button stays hidden.
    if (m_ImageTapableButton && m_DownloadButton) {
        SetDownloadButtonStatus(m_DownloadButton);
        m_ImageTapableButton->SetInteractable(m_DownloadButton->IsActiveInHierarchy());
        if (m_UIIcon) m_UIIcon->ToggleTouch(false);
        if (directUrl) {
            m_ImageTapableButton->SetInteractable(true);
            if (m_UIIcon) m_UIIcon->ToggleTouch(true);
        }
    }
    if (cachedAd->Image.Texture && m_StaticImage) {
        m_StaticImageTexture = cachedAd->Image.Texture;
        m_StaticImage->SetSprite(GraphicExtensions::SpriteFromTexture(cachedAd->Image.Texture));
    }
    UserActivity::CreativesDisplayed(app.Name, app.GetImageURI().value_or(""), false);
}

void MoreKeltoPortraitImagePopupView::Describe(Fields<MoreKeltoPortraitImagePopupView>&) {}

// Adjusts the surrounding panel's height and its blurb's position by -308 each, then lets the
// landscape class fill the widgets. If no container is found on the parent object, the panel is
// left alone.
void MoreKeltoPortraitImagePopupView::CreateLayout(const std::shared_ptr<HubAd>& cachedAd) {
    if (const Ref<SceneObject> parent = GetObject().GetParent())
        m_UIContentContainer = parent->GetComponent<UIContentContainer>();
    if (m_UIContentContainer) {
        m_UIContentContainer->AdjustPanelHeight(-PanelShrink);
        m_UIContentContainer->AdjustBlurbPosition(-PanelShrink);
    }
    // The logo shares the icon's handler, so its taps are recorded as "Img" too.
    if (m_AppLogo) m_AppLogo->ButtonTapped.AddOnce(this, &MoreKeltoPortraitImagePopupView::OnButtonClicked);
    MoreKeltoImagePopupView::CreateLayout(cachedAd);
}

// The video popups

void MoreKeltoVideoPopupView::Describe(Fields<MoreKeltoVideoPopupView>& fields) {
    fields.Optional("videoPlayer", &MoreKeltoVideoPopupView::m_VideoPlayer);
    fields.Optional("uiIcon", &MoreKeltoVideoPopupView::m_UIIcon);
    fields.Optional("appLogo", &MoreKeltoVideoPopupView::m_AppLogo);
    fields.Optional("downloadButton", &MoreKeltoVideoPopupView::m_DownloadButton);
    fields.Optional("videoTapableButton", &MoreKeltoVideoPopupView::m_VideoTapableButton);
    fields.Method("OnVideoTapped", &MoreKeltoVideoPopupView::OnVideoTapped);
}

// Null when the layout has no video widget and also when that widget has no player yet, so callers
// test the result before each use.
KeltoVideoPlayer* MoreKeltoVideoPopupView::Player() const {
    return m_VideoPlayer ? m_VideoPlayer->GetPlayer() : nullptr;
}

void MoreKeltoVideoPopupView::WhenStarted() {
    MoreKeltoView::WhenStarted();
    if (m_VideoTapableButton) m_VideoTapableButton->Clicked.AddOnce(this, &MoreKeltoVideoPopupView::OnVideoTapped);
    ObserveCurrentView(Ref<IObserver>(this), true);
    // WhenDestroyed builds the same callback again from the same object and method; the two must
    // keep matching for the removal to find it.
    if (const auto& distributor = KeltoNetworkService::GetDistributor())
        distributor->AddStoreViewOpened(Callback<void(bool)>(this, &MoreKeltoVideoPopupView::OnStoreViewOpened));
}

// Lets go of every outside source the view listens to. The age gate events are static and live on
// after the view, so a handler left there would be called on a destroyed object.
void MoreKeltoVideoPopupView::WhenDestroyed() {
    MoreKeltoView::WhenDestroyed();
    ObserveCurrentView(Ref<IObserver>(this), false);
    if (const auto& distributor = KeltoNetworkService::GetDistributor())
        distributor->RemoveStoreViewOpened(Callback<void(bool)>(this, &MoreKeltoVideoPopupView::OnStoreViewOpened));
    KeltoNetworkHubAdService::OnAgeGateSuccess.Remove(this, &MoreKeltoVideoPopupView::OnGatePassed);
    KeltoNetworkHubAdService::OnAgeGateClosed.Remove(this, &MoreKeltoVideoPopupView::OnGateClosed);
    if (const auto provider = ViewMediaProvider()) {
        provider->DownloadCompleted.Remove(this, &MoreKeltoVideoPopupView::OnDownloadCompleted);
        provider->DownloadFailed.Remove(this, &MoreKeltoVideoPopupView::OnDownloadFailed);
    }
}

bool MoreKeltoVideoPopupView::ShouldTurnOffKeltoBranding() const {
    return m_CachedAd && m_CachedAd->App && m_CachedAd->App->HiveVazezBranding;
}

void MoreKeltoVideoPopupView::CachedAd(const std::shared_ptr<HubAd>& cachedAd) {
    MoreKeltoView::CachedAd(cachedAd);
    // Set ahead of the download, since both handlers compare incoming requests with it.
    m_VideoAddress = cachedAd && cachedAd->App ? SelectedAddress(cachedAd->App->VideoURIInfo) : "";
    const auto provider = ViewMediaProvider();
    if (!provider) return;
    if (m_VideoAddress.empty()) return FailurePath();
    provider->DownloadCompleted.AddOnce(this, &MoreKeltoVideoPopupView::OnDownloadCompleted);
    provider->DownloadFailed.AddOnce(this, &MoreKeltoVideoPopupView::OnDownloadFailed);
    provider->Download(m_VideoAddress);
}

void MoreKeltoVideoPopupView::OnDownloadCompleted(CachedDownloadRequest& request) {
    // A video view answers once, for its own video; other downloads are none of its business.
    if (request.GetRemoteUri().ToString() != m_VideoAddress) return;
    // Done before the failure tests, so each outcome below leaves the view unsubscribed.
    if (const auto provider = ViewMediaProvider()) {
        provider->DownloadCompleted.Remove(this, &MoreKeltoVideoPopupView::OnDownloadCompleted);
        provider->DownloadFailed.Remove(this, &MoreKeltoVideoPopupView::OnDownloadFailed);
    }
    if (!m_CachedAd || !m_CachedAd->App) return FailurePath();
    // A request can arrive here as completed and still carry an error, which counts as a failure.
    if (!request.Error.empty()) return FailurePath();
    auto resource = std::make_shared<VideoResource>();
    resource->SetSource(VideoSourceKind::Url);
    // The film is on the device now: the player reads that copy, instead of fetching the whole file again, which
    // left the screen white for as long as that took, and for good once the network had gone.
    const auto provider = ViewMediaProvider();
    const std::string local = provider ? provider->LocalPath(m_VideoAddress) : "";
    // Falls back to the remote address when there is no local path or no file behind it.
    resource->SetUrl(!local.empty() && FileSystem::FileExists(local) ? local : m_VideoAddress);
    resource->SetLooping(true);
    // The ad is given the remote address even when the resource itself plays the local copy.
    m_CachedAd->Video = sVideo{m_VideoAddress, std::move(resource), true};
    if (!request.IsLoadedFromCache()) LastDownloadRequest = std::make_shared<CachedDownloadRequest>(request);
    CacheSuccess();
}

void MoreKeltoVideoPopupView::OnDownloadFailed(CachedDownloadRequest& request) {
    if (request.GetRemoteUri().ToString() != m_VideoAddress) return;
    if (const auto provider = ViewMediaProvider()) {
        provider->DownloadCompleted.Remove(this, &MoreKeltoVideoPopupView::OnDownloadCompleted);
        provider->DownloadFailed.Remove(this, &MoreKeltoVideoPopupView::OnDownloadFailed);
    }
    FailurePath();
}

// Pauses the film once the observed view loses focus. Subjects that are not views fail the cast
// and are ignored. Nothing resumes here; that is left to the store view and age gate handlers.
void MoreKeltoVideoPopupView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    MoreKeltoView::OnNotify(subject, args);
    const auto* view = dynamic_cast<View*>(subject.Get());
    if (view && view->GetState() == ViewStateId::FocusLost)
        if (KeltoVideoPlayer* player = Player()) player->Pause();
}

// Resumes only a paused player, so one in any other state is left as it is when the store view
// closes.
void MoreKeltoVideoPopupView::OnStoreViewOpened(bool isOpening) {
    KeltoVideoPlayer* player = Player();
    if (!player) return;
    if (isOpening)
        player->Pause();
    else if (player->IsPaused())
        player->Resume();
}

// Passing the gate pauses the film, while closing the gate lets a paused one go on in
// OnGateClosed.
void MoreKeltoVideoPopupView::OnGatePassed() {
    if (KeltoVideoPlayer* player = Player()) player->Pause();
}

void MoreKeltoVideoPopupView::OnGateClosed() {
    if (KeltoVideoPlayer* player = Player(); player && player->IsPaused()) player->Resume();
}

void MoreKeltoVideoPopupView::OnVideoTapped() { OnButtonClicked(MetadataOf(m_UIIcon, m_CachedAd.get())); }

void MoreKeltoVideoPopupView::OnButtonClicked(const UIIcon::IconMetadata& metadata) {
    if (m_CachedAd && m_CachedAd->App) RecordTap(*m_CachedAd->App, m_CachedAd->App->GetVideoURI(), "Vid");
    ButtonTapped(metadata);
}

void MoreKeltoVideoPopupView::CreateLayout(const std::shared_ptr<HubAd>& cachedAd) {
    // The tap and gate handlers are added before the ad is checked, so they are in place even when
    // there is nothing to lay out.
    if (m_UIIcon) m_UIIcon->ButtonTapped.AddOnce(this, &MoreKeltoVideoPopupView::OnButtonClicked);
    KeltoNetworkHubAdService::OnAgeGateSuccess.AddOnce(this, &MoreKeltoVideoPopupView::OnGatePassed);
    KeltoNetworkHubAdService::OnAgeGateClosed.AddOnce(this, &MoreKeltoVideoPopupView::OnGateClosed);
    if (!cachedAd || !cachedAd->App || !cachedAd->CurrentServingRequest) return;
    Metadata& app = *cachedAd->App;
    const bool directUrl = HasDirectUrl(*cachedAd);
    cachedAd->CurrentServingRequest->SaveAppCyclePosition();
    if (m_DownloadButton) {
        SetDownloadButtonStatus(m_DownloadButton);
        // The icon takes taps only for a direct address, the video also while the download button
        // shows. For an app with a store key and no direct address, that means icon off and, with
        // the button visible, video on.
        if (m_UIIcon) m_UIIcon->ToggleTouch(directUrl);
        if (m_VideoTapableButton)
            m_VideoTapableButton->SetInteractable(m_DownloadButton->IsActiveInHierarchy() || directUrl);
    }
    const std::optional<std::string> icon = Metadata::SetWeightSelectedURI(app.IconURIInfo);
    // Unlike in the picture popup, an icon without a texture is not set up at all.
    if (auto texture = CachedTexture(icon ? UriExtensions::BuildAssetUri(*icon) : ""); texture && m_UIIcon) {
        m_UIIcon->SetupIcon(std::move(texture), app.StoreKey.value_or(""), app.AppNameLine1, app.AppNameLine2, app.Name,
                            icon.value_or(""), 1);
        if (directUrl) m_UIIcon->DisableUI();
    }
    // Passes true, so the video replaces whatever was recorded as displayed and the count starts
    // again at one.
    UserActivity::CreativesDisplayed(app.Name, app.GetVideoURI().value_or(""), true);
    if (m_VideoPlayer) m_VideoPlayer->ShowVideoAd(cachedAd);
}

void MoreKeltoPortraitVideoView::Describe(Fields<MoreKeltoPortraitVideoView>&) {}

// Taken from the ad's own entry, and zero, like the base class's answer, as long as no ad is set.
int MoreKeltoPortraitVideoView::CloseButtonTimer() const {
    return m_CachedAd ? m_CachedAd->AdEntry.CloseButtonTimer : 0;
}

// Applies -268 to the blurb's position and the panel's height when the parent has a container,
// then hands over to the landscape layout. Logo taps end up recorded as "Vid".
void MoreKeltoPortraitVideoView::CreateLayout(const std::shared_ptr<HubAd>& cachedAd) {
    if (const Ref<SceneObject> parent = GetObject().GetParent())
        _container = parent->GetComponent<UIContentContainer>();
    if (_container) {
        _container->AdjustBlurbPosition(-PanelShrink);
        _container->AdjustPanelHeight(-PanelShrink);
    }
    if (m_AppLogo) m_AppLogo->ButtonTapped.AddOnce(this, &MoreKeltoPortraitVideoView::OnButtonClicked);
    MoreKeltoVideoPopupView::CreateLayout(cachedAd);
}

void MoreKeltoVideoTriggerView::Describe(Fields<MoreKeltoVideoTriggerView>&) {}

// Gives the ad entry's value as the portrait view does, where the plain video popup keeps the base
// class's zero.
int MoreKeltoVideoTriggerView::CloseButtonTimer() const {
    return m_CachedAd ? m_CachedAd->AdEntry.CloseButtonTimer : 0;
}

}
