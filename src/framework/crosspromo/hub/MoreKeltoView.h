/*
 * Declares the hub's sections as one base class with a grid, a picture popup and a video popup
 * derived from it, the popups having variants of their own. The owner talks to a section through
 * the base: it listens to the events, hands over an ad with CachedAd and later calls CreateLayout,
 * while the virtual queries tell it how the surroundings should behave. Sections share two static
 * members, the last fresh download request and the banner list, so a change made by one is seen by
 * all.
 */
#pragma once

#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class Image;
}

namespace Kelto::Videos {
class KeltoVideoPlayer;
}

namespace Kelto::Downloads::Requests {
class CachedDownloadRequest;
}

namespace Kelto::UI {
class KUIButton;
}

namespace Kelto::KeltoNetwork::Hub {

class KeltoNetworkVideoPlayer;
using HubAd = KeltoNetworkHubAdService::CachedAd;

/// One section of the hub: it makes sure its creative is on the device, fills its widgets when the hub shows and
/// turns taps into a report that ends at the tapped app's store page.
class MoreKeltoView : public SubjectObserver {
public:
    // FailurePath compares the campaign's index with this value to tell that it has come round to
    // its first app.
    static constexpr int INITIAL_APP_INDEX = 0;

    static void Describe(Fields<MoreKeltoView>& fields);

    // Raised with the tapped app's metadata, after any telemetry for the tap has been recorded.
    Event<const UIIcon::IconMetadata&> ButtonTapped;
    // The next three are the possible answers to CachedAd: the creative is ready, this app failed,
    // or the campaign has no further app to try. WhenDestroyed clears their listeners.
    Event<> OnCachedAdSuccess;
    Event<> OnCachedAdFailed;
    Event<> ClearCache;

    /// The last creative download that the cache could not serve.
    static inline std::shared_ptr<Downloads::Requests::CachedDownloadRequest> LastDownloadRequest;
    /// Apps shown as banners; the icon grid leaves them out.
    static inline std::vector<std::string> m_BannerItems;

    virtual void CreateLayout(const std::shared_ptr<HubAd>& cachedAd);
    // Stores the ad and starts whatever download it needs, so the answer may come later through
    // the events. The ad's type has the same name as this method, and the HubAd alias keeps the
    // two apart.
    virtual void CachedAd(const std::shared_ptr<HubAd>& cachedAd);
    // Zero unless a section overrides it; the portrait video and the video trigger read theirs
    // from the ad.
    virtual int CloseButtonTimer() const { return 0; }
    virtual bool ShouldTurnOffInGameCameras() const { return false; }
    virtual void SetDownloadButtonStatus(const Ref<SceneObject>& downloadButton);
    virtual bool ShouldTurnOffKeltoBranding() const { return false; }
    // True for the grid and the picture popups, while the video popups answer false.
    virtual bool ShouldCheckForAspect() const { return true; }
    virtual void OnButtonClicked(const UIIcon::IconMetadata& metadata);

    void CacheSuccess() { OnCachedAdSuccess(); }
    void CacheFailed() { OnCachedAdFailed(); }
    void NoMoreAppsToCache() { ClearCache(); }
    const std::shared_ptr<HubAd>& GetCachedAdvertisement() const { return m_CachedAd; }

protected:
    void WhenDestroyed() override;
    /// Moves the serving campaign on, and reports that nothing more can be shown once it has come round.
    void FailurePath();
    static bool HasDirectUrl(const HubAd& cachedAd);

    // Shared with the caller: the download handlers write the finished picture or video into this
    // same object, where CreateLayout finds it.
    std::shared_ptr<HubAd> m_CachedAd;
};

enum class eIconSize { SMALL = 0, LARGE = 1 };
ENUM_NAMES(eIconSize, SMALL, LARGE)

/// A grid of the campaign's app icons.
class MoreKeltoHubIcons : public MoreKeltoView {
public:
    using eIconSize = Hub::eIconSize;
    static void Describe(Fields<MoreKeltoHubIcons>& fields);
    void CreateLayout(const std::shared_ptr<HubAd>& cachedAd) override;
    void CachedAd(const std::shared_ptr<HubAd>& cachedAd) override;
    eIconSize GetIconSize() const { return m_IconSize; }

private:
    Ref<UIIcon> m_Template;
    Ref<SceneObject> m_IconsContainer;
    // Holds unless the described field "iconSize" sets another.
    eIconSize m_IconSize = eIconSize::LARGE;
};

/// One app's full-screen picture with its icon and a download button.
class MoreKeltoImagePopupView : public MoreKeltoView {
public:
    static void Describe(Fields<MoreKeltoImagePopupView>& fields);
    void CreateLayout(const std::shared_ptr<HubAd>& cachedAd) override;
    void CachedAd(const std::shared_ptr<HubAd>& cachedAd) override;
    bool ShouldTurnOffKeltoBranding() const override;
    void OnButtonClicked(const UIIcon::IconMetadata& metadata) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    Ref<UIIcon> m_UIIcon;
    Ref<Image> m_StaticImage;
    Ref<UILogo> m_AppLogo;
    Ref<SceneObject> m_DownloadButton;
    Ref<UI::KUIButton> m_ImageTapableButton;
    // Shares ownership of the picture, so the texture behind the sprite stays alive until the view
    // is destroyed, even if the ad goes first.
    std::shared_ptr<Texture2D> m_StaticImageTexture;

private:
    void OnDownloadCompleted(Downloads::Requests::CachedDownloadRequest& request);
    void OnDownloadFailed(Downloads::Requests::CachedDownloadRequest& request);
    void UnsubscribeDownloads();
    void ImageFailurePath();
    void OnImageTapped();

    // The full address of the awaited picture, empty when the app has none. Download reports for
    // any other address are ignored.
    std::string m_ImageAddress;
    bool m_ObservingView = false;
};

// The picture popup for portrait layouts, which also resizes the panel around it and makes the
// logo tappable.
class MoreKeltoPortraitImagePopupView : public MoreKeltoImagePopupView {
public:
    // A positive amount that the layout passes on with its sign turned, as -308. The portrait
    // video has a value of its own, 268.
    static constexpr float PanelShrink = 308;
    static void Describe(Fields<MoreKeltoPortraitImagePopupView>& fields);
    void CreateLayout(const std::shared_ptr<HubAd>& cachedAd) override;

private:
    // Found on the parent object during CreateLayout, and null until then.
    Ref<UIContentContainer> m_UIContentContainer;
};

/// One app's short video, looping, with its icon and a download button.
class MoreKeltoVideoPopupView : public MoreKeltoView {
public:
    static void Describe(Fields<MoreKeltoVideoPopupView>& fields);
    void CreateLayout(const std::shared_ptr<HubAd>& cachedAd) override;
    void CachedAd(const std::shared_ptr<HubAd>& cachedAd) override;
    bool ShouldTurnOffInGameCameras() const override { return true; }
    bool ShouldTurnOffKeltoBranding() const override;
    bool ShouldCheckForAspect() const override { return false; }
    void OnButtonClicked(const UIIcon::IconMetadata& metadata) override;
    // Reached through the current view, on which WhenStarted registers this section as an
    // observer.
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnStoreViewOpened(bool isOpening);

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    Videos::KeltoVideoPlayer* Player() const;

    Ref<KeltoNetworkVideoPlayer> m_VideoPlayer;
    Ref<UIIcon> m_UIIcon;
    Ref<UILogo> m_AppLogo;
    Ref<SceneObject> m_DownloadButton;
    Ref<UI::KUIButton> m_VideoTapableButton;

private:
    void OnDownloadCompleted(Downloads::Requests::CachedDownloadRequest& request);
    void OnDownloadFailed(Downloads::Requests::CachedDownloadRequest& request);
    void OnGatePassed();
    void OnGateClosed();
    void OnVideoTapped();

    // The remote address even after the film has been stored on the device, because requests are
    // matched by it.
    std::string m_VideoAddress;
    bool m_ObservingView = false;
};

// The video popup for portrait layouts, with a panel adjustment and a close button timer taken
// from the ad.
class MoreKeltoPortraitVideoView : public MoreKeltoVideoPopupView {
public:
    static constexpr float PanelShrink = 268;
    static void Describe(Fields<MoreKeltoPortraitVideoView>& fields);
    void CreateLayout(const std::shared_ptr<HubAd>& cachedAd) override;
    int CloseButtonTimer() const override;

private:
    Ref<UIContentContainer> _container;
};

// Differs from the plain video popup only in its close button timer; layout, download and taps are
// inherited unchanged.
class MoreKeltoVideoTriggerView : public MoreKeltoVideoPopupView {
public:
    static void Describe(Fields<MoreKeltoVideoTriggerView>& fields);
    int CloseButtonTimer() const override;
};

}
