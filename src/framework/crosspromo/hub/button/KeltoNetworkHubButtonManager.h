/*
 * Declares the one manager that joins the screens, the button object and the ad framework. A
 * request through ShowHubButton may come before Initialize has finished; it is stored and can be
 * run later. The members hold what was asked for (location, parent, view name), what was made from
 * it (template, object, button) and what Pause has to give back. The initialized flag and the
 * animation state are static, so they belong to the class and not to one instance.
 */
#pragma once

#include "framework/ads/configurations/AdConfig.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonConfiguration.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonService.h"
#include "framework/foundation/services/SingletonComponent.h"
#include "framework/telemetry/TelemetryEvent.h"

namespace Engine {
class Texture;
}

namespace Kelto {
class DynamicConfiguration;
class ITimer;
}

namespace Kelto::Advertising {
class AdStatusListener;
}

namespace Kelto::AgeGates {
// Declaring the enum without its values is enough here, because a scoped enum has int as its
// underlying type unless told otherwise.
enum class AgeGateChallengeResult;
}

namespace Kelto::KeltoNetwork::Hub::Button {

class KeltoNetworkHubButton;

/// Owns the hub button for the whole run: screens ask for it at their location, the ad framework prepares the hub
/// behind it, and a tap opens that hub. It follows the network and the screen that asked.
class KeltoNetworkHubButtonManager : public SingletonComponent<KeltoNetworkHubButtonManager> {
public:
    using Status = KeltoNetworkHubButtonService::KeltoNetworkHubButtonStatus;
    using LocationEntry = KeltoNetworkHubButtonConfig::LocationEntry;

    static constexpr const char* MODULE_NAME = "KeltoNetworkHubButtonManager";
    // Appended to a location to name its hub's ad placement, so "InGame" becomes
    // "InGameHubButton". Registration, preload and display must all use the same joined name.
    static constexpr const char* HubButtonLocationName = "HubButton";
    // {0} takes the location and {1} the animation, with nothing between them.
    static constexpr const char* DefaultButtonTemplatePath = "Prefabs/KeltoNetworkHubButton/{0}{1}";
    static constexpr const char* DebugTag = "KeltoNetworkHubButton";
    // Starts the age gate flow, while VerificationView below is the view key that OnAgeGateClosed
    // expects to find last active.
    static constexpr const char* VerificationAction = "GO_TO_MORE_APPS_BUTTON_VERIFICATION";
    static constexpr const char* VerificationView = "MORE_APPS_BUTTON_VERIFICATION";

    static void Describe(Fields<KeltoNetworkHubButtonManager>& fields);

    static bool IsInitialized() { return s_Initialized; }
    static const std::string& GetCurrentButtonAnimationName() { return s_CurrentButtonAnimationName; }
    static void SetCurrentButtonAnimationName(std::string name) { s_CurrentButtonAnimationName = std::move(name); }
    /// Whether the location's settings let the button show now.
    static bool ShouldShow(const LocationEntry& location);

    Event<> Paused;
    Event<> Resumed;
    /// A button takes the subscribers that this has when it is made.
    Event<Status> KeltoNetworkHubButtonStatusChanged;
    Event<> KeltoNetworkHubButtonTapped;
    Event<> KeltoNetworkHubButtonOpening;
    Event<> KeltoNetworkHubButtonFinished;

    // Can be called again: the configuration is loaded each time, but the subscriptions and the
    // timer are set up only on the first call made online.
    void Initialize(bool useUnscaledTime);
    void ShowHubButton(const std::string& location, Ref<SceneObject> parentObject);
    // True forgets the request as well; false removes only the button and keeps what is needed to
    // show it again.
    void RemoveKeltoNetworkHubButton(bool clearCache);
    bool IsKeltoNetworkHubButtonVisible() const;
    void OpenKeltoNetworkHub();
    void OnKeltoNetworkHubButtonFinished();
    void Pause(bool pause);

    void LogShowButtonTelemetry();
    void LogTelemetryEventWithLocation(const std::string& eventName, TelemetryParameters parameters = {});

    /// A new texture for the caller, or none when its picture is not in.
    std::shared_ptr<Texture> GetTexture(const std::string& key) const;
    bool IsTextureAvailable(const std::string& key) const;
    std::shared_ptr<Texture> GetMaskTexture() const;
    std::shared_ptr<Texture> GetOutlineTexture() const;

    virtual void InternetStatusChange(bool isReachable);
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    const std::shared_ptr<KeltoNetworkHubButtonConfiguration>& GetConfiguration() const { return m_Configuration; }
    // Replaces the pointer only. Neither the old nor the new configuration has its subscriptions
    // changed.
    void SetConfiguration(std::shared_ptr<KeltoNetworkHubButtonConfiguration> configuration) {
        m_Configuration = std::move(configuration);
    }
    bool GetUseUnscaledTime() const { return m_UseUnscaledTime; }
    // Changes the stored value only; the timer keeps the time base that Initialize gave it.
    void SetUseUnscaledTime(bool useUnscaledTime) { m_UseUnscaledTime = useUnscaledTime; }
    const std::string& GetViewLocation() const { return m_ViewLocation; }
    void SetViewLocation(std::string location) { m_ViewLocation = std::move(location); }
    float GetKeltoNetworkHubButtonWidth() const { return m_KeltoNetworkHubButtonWidth; }
    void SetKeltoNetworkHubButtonWidth(float width) { m_KeltoNetworkHubButtonWidth = width; }
    Ref<KeltoNetworkHubButton> GetKeltoNetworkHubButton() const { return _keltoNetworkHubButton; }
    const std::string& GetButtonTemplatePath() const { return m_ButtonTemplatePath; }
    const std::string& GetLocationCache() const { return _locationCache; }
    Ref<SceneObject> GetParentObject() const { return _parentObject; }
    bool IsOpeningHub() const { return _isOpeningHub; }
    bool CanShowHubButton() const { return _canShowHubButton; }
    const Advertising::AdConfig::AdEntry& GetHubButtonAdEntry() const { return _hubButtonAdEntry; }

protected:
    using SingletonComponent::Initialize;
    void WhenDestroyed() override;

    // An override must set _keltoNetworkHubButton, since the caller reads success from that
    // member.
    virtual void CreateKeltoNetworkHubButton();

private:
    void InitiateDownload(DynamicConfiguration& configuration);
    void OnDownloadsComplete();
    void CheckForHubButtonAdLocation();
    void RegisterAdLocation();
    void ConfigurationOnUpdated(DynamicConfiguration& configuration);
    void PreloadAdvertisement();
    void OnPreloadComplete(bool success, const std::string& location);
    void ShowKeltoNetworkHubButtonFromCache();
    void ShowKeltoNetworkHubButton(const std::string& location, std::string templatePath,
                                   Ref<SceneObject> parentObject);
    std::string GetAnimationType(const LocationEntry& entry);
    std::string GetRandomSimpleAnimation();
    // Points into the given vector, so that the caller can mark the drawn animation as used.
    static ButtonType* GetRandomButtonType(std::vector<ButtonType>& animations);
    Ref<SceneObject> TryCreateKeltoNetworkHubButton();
    void DestroyKeltoNetworkHubButton();
    void OnAgeGateClosed(AgeGates::AgeGateChallengeResult result);
    void OpenHub();
    void OnTappedTimeoutTimerDone(ITimer& timer);
    void OnAdStatusReceived(Advertising::AdStatusListener& listener);
    bool IsOnTheAskingView() const;
    void SubscribeToReachability();
    const Hashtable* FindLocationSettings(const std::string& location) const;

    static inline bool s_Initialized = false;
    static inline std::string s_CurrentButtonAnimationName = "Unknown";
    // Next position in a location's ButtonTypes, shared by all locations and brought back to 0
    // when it runs past the list.
    static inline int s_animationIndex = 0;

    // The path the present button was made from, or the unfilled pattern before the first show. It
    // can differ from _templatePathCache after the fallback template was used.
    std::string m_ButtonTemplatePath = DefaultButtonTemplatePath;
    Ref<KeltoNetworkHubButton> _keltoNetworkHubButton;
    Ref<SceneObject> _keltoNetworkHubButtonObject;
    Ref<SceneObject> _parentObject;
    // True from the first request until RemoveKeltoNetworkHubButton(true).
    bool _canShowHubButton = false;
    bool _appWasPaused = false;
    // True between a tap that may open the hub and the preload result that answers it.
    bool _isOpeningHub = false;
    /// The image cache keeps only what its clients declared, once each has declared all that it keeps.
    bool _hasDeclaredCachedAssets = false;
    Ref<SceneObject> _loadedTemplate;
    // Kept as a member because it is added again whenever the ad service's configuration updates.
    Advertising::AdConfig::AdEntry _hubButtonAdEntry = Advertising::AdConfig::AdEntry::Empty();
    LocationEntry _locationEntry = LocationEntry::Empty();
    std::string _locationCache;
    // While this is filled, no new animation is drawn for the button.
    std::string _templatePathCache;
    std::shared_ptr<ITimer> _tappedTimeoutTimer;
    std::shared_ptr<KeltoNetworkHubButtonConfiguration> m_Configuration;
    bool m_UseUnscaledTime = false;
    // Object name of the view that asked, compared with the current view before the button is
    // shown from the cache.
    std::string m_ViewLocation;
    float m_KeltoNetworkHubButtonWidth = 0;
    std::shared_ptr<DynamicConfiguration> m_WatchedAdConfiguration;
    // What Pause(true) found, so that Pause(false) gives back the player's own sound settings.
    bool _musicWasMuted = false;
    // Meaningful only while _isPausing is true, as are the other recorded sound settings.
    bool _sfxWasMuted = false;
    bool _voWasEnabled = true;
    bool _voiceoversWereEnabled = true;
    bool _isPausing = false;
};

}
