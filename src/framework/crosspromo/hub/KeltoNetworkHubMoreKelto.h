#pragma once

#include "engine/scene/Component.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"

namespace Engine {
class Camera;
class CanvasGroup;
class EventSystem;
}

namespace Kelto {
class IDisplay;
class AutoTimer;
class ITimer;
}

namespace Kelto::Videos {
class KeltoVideoPlayer;
}

namespace Kelto::Localization {
class Locale;
}

namespace Kelto::UI {
class KUIImage;
}

namespace Kelto::KeltoNetwork::Hub {

class MoreKeltoView;
class UIImageAlpha;
class UIMoreKeltoHeader;

/// Fetches the hub's header picture in the player's language, again whenever the language changes.
class LocalizedHeaderRequest : public Tracked {
public:
    static inline std::string HeaderRemoteURL;
    ~LocalizedHeaderRequest() override;
    void Init();
    void CacheHeader();

private:
    void OnLocaleUpdated(const Localization::Locale& locale);
};

/// Shows the fetched header picture in place of the one the template has.
class UIMoreKeltoHeader : public Component {
public:
    static void Describe(Fields<UIMoreKeltoHeader>& fields);
    void SetLocalizedHeader();
    void ToggleUI(bool show);

protected:
    void WhenDestroyed() override;

private:
    Ref<UI::KUIImage> m_HeaderImage;
    std::shared_ptr<Texture2D> m_ShownTexture;
};

/// The screen whose video player a video view plays on.
class UIScreen : public Component {
public:
    static void Describe(Fields<UIScreen>& fields);
    const Ref<Videos::KeltoVideoPlayer>& GetVideoPlayer() const { return m_VideoPlayer; }

private:
    Ref<Videos::KeltoVideoPlayer> m_VideoPlayer;
};

class PlayerScreenLoader : public Component {
public:
    static void Describe(Fields<PlayerScreenLoader>& fields);
    const Ref<UIScreen>& GetPlayableScreen() const { return m_CurrentScreen; }

private:
    Ref<UIScreen> m_CurrentScreen;
};

/// The hub on screen: a full-screen overlay that builds one view per section of its layout, hides the game behind
/// it, takes the back button and gives everything back when it closes.
class KeltoNetworkHubMoreKelto : public Component {
public:
    using CachedAd = KeltoNetworkHubAdService::CachedAd;
    static constexpr const char* HubCameraName = "HubCamera";

    static void Describe(Fields<KeltoNetworkHubMoreKelto>& fields);
    ~KeltoNetworkHubMoreKelto() override;

    Event<> OnAdDismissed;
    Event<> OnAdDisplayed;
    Event<> OnAdCacheSucceeded;
    Event<> OnAdCacheFailed;
    Event<const UIIcon::IconMetadata&> OnDownloadTapped;

    void Cache(const std::shared_ptr<CachedAd>& cachedAd);
    void Show(const std::shared_ptr<CachedAd>& cachedAd);
    bool IsCached(const CachedAd& cachedAd) const;
    void OnClosePressed();
    /// The close button: the hub closes on the next frame.
    void OnCloseTapped();
    void ClearCache();
    void EnableTouches();
    void DisableTouches();
    void DownloadTapped(const UIIcon::IconMetadata& metadata);
    void CacheSucceeded();
    void CacheFailed();
    void OnAgeGateSuccess();

    const Ref<Camera>& GetHubCamera() const { return m_Camera; }
    const std::vector<Ref<MoreKeltoView>>& GetViews() const { return _cacheViews; }
    const Ref<SceneObject>& GetCloseButton() const { return m_CloseButton; }
    static int GetCacheCompleted() { return s_cacheCompleted; }
    static bool IsHubCameraRegistered();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void WhenAppPaused(bool paused) override;
    void EachFrame() override;

private:
    void DestroyViews();
    void UnsubscribeViews();
    void TurnOffInGameCameras();
    void OnBackButtonPressed();
    void OnTimerDone(ITimer& timer);
    void OnReachabilityChanged(bool reachable);
    void OnAspectRatioChanged(IDisplay& display);
    bool HasViews() const;

    Ref<SceneObject> m_LayoutContainer;
    Ref<EventSystem> m_EventSystem;
    Ref<CanvasGroup> m_CanvasGroup;
    Ref<SceneObject> m_CloseButton;
    Ref<UIImageAlpha> m_CloseButtonImageAlpha;
    Ref<Camera> m_Camera;
    Ref<UIMoreKeltoHeader> m_UIMoreKeltoHeader;
    Ref<UI::KUIImage> m_BlurbHeader;
    Ref<UILocalizedAdText> m_UILocalizedAdText;

    static inline int s_cacheCompleted = 0;
    bool _audioManagerFocusChange = true;
    std::shared_ptr<CachedAd> _cachedAd;
    std::vector<Ref<MoreKeltoView>> _cacheViews;
    std::unique_ptr<AutoTimer> _closeButtonTimer;
    std::vector<Ref<Camera>> _disabledCameras;
    bool _justOpened = true;
    std::vector<Callback<>> _backButtonAction;
    bool _backButtonTaken = false;
    bool _closeRequested = false;
};

/// Owns the one hub: loads the template that fits the ad and the screen, passes the hub's events on as ad statuses
/// and destroys it once it is dismissed.
class KeltoNetworkHubMoreKeltoAdService : public Tracked {
public:
    using CachedAd = KeltoNetworkHubAdService::CachedAd;
    using Status = Advertising::AdvertisementServiceStatus;

    KeltoNetworkHubMoreKeltoAdService();
    ~KeltoNetworkHubMoreKeltoAdService() override;

    Event<const UIIcon::IconMetadata&> ButtonTapped;
    Event<> AdDismissed;

    static const KeltoNetworkHubLayoutConfiguration* GetLayoutConfiguration() { return m_Configuration.get(); }
    bool GetMoreKeltoIsShowing() const { return m_MoreKeltoIsShowing; }
    const Ref<KeltoNetworkHubMoreKelto>& GetMoreKeltoHub() const { return m_KeltoNetworkHubMoreKelto; }

    void SetupHubPopup(const CachedAd& cachedAd);
    void Cache(Event<Status>& callback, const std::shared_ptr<CachedAd>& cachedAd);
    void Show(Event<Status>& callback, const std::shared_ptr<CachedAd>& cachedAd);
    bool IsCached(const CachedAd& cachedAd) const;
    KeltoNetworkHubLayoutConfiguration::Layout GetRandomLayout(const Advertising::AdConfig::AdEntry& adEntry,
                                                               Advertising::AdConfig::AdType adType) const;
    void EnableTouches();
    void DisableTouches();
    void UnLoadPopup();

    /// The template for the ad's kind and the screen, falling back to the required 4:3 or 3:4 one.
    static Ref<SceneObject> LoadTemplate(const CachedAd& cachedAd);

private:
    void OnHubDisplayed();
    void OnHubCacheSucceeded();
    void OnHubCacheFailed();
    void OnHubDownloadTapped(const UIIcon::IconMetadata& metadata);
    void OnHubDismissed();
    void Send(Status status);

    static inline std::unique_ptr<KeltoNetworkHubLayoutConfiguration> m_Configuration;
    bool m_MoreKeltoIsShowing = false;
    Ref<KeltoNetworkHubMoreKelto> m_KeltoNetworkHubMoreKelto;
    std::optional<KeltoNetworkHubLayoutConfiguration::Layout> m_CachedLayout;
    Event<Status>* m_Callback = nullptr;
    std::unique_ptr<LocalizedHeaderRequest> m_HeaderRequest;
};

}
