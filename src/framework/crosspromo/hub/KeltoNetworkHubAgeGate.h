#pragma once

#include "engine/scene/Component.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/telemetry/time/DurationTracker.h"

namespace Kelto::Videos {
class KeltoVideoPlayer;
}

namespace Kelto::KeltoNetwork::Hub {

class PlayerScreenLoader;

/// The grown-up's gate before a store: the picture gate with the tapped app's icon and title.
class KeltoNetworkHubAgeGate : public Tracked {
public:
    using ResultCallback = Callback<void(AgeGates::AgeGateChallengeResult)>;

    void Show(const std::shared_ptr<KeltoNetworkHubAdService::CachedAd>& cachedAd, const ResultCallback& callback,
              std::shared_ptr<Texture2D> iconTexture, const std::string& appTitle);
    /// Keeps the gate until its own closing has run, which comes after the caller's answer.
    void ForgetWhenClosed(std::shared_ptr<KeltoNetworkHubAgeGate> self) { m_Self = std::move(self); }

private:
    void OnOpened();
    void OnClosed(AgeGates::AgeGateChallengeResult result);
    static void SetHubCameraEnabled(bool enabled);

    DurationTracker _durationTracker;
    std::shared_ptr<KeltoNetworkHubAgeGate> m_Self;
};

/// Plays a video creative on the screen's video player.
class KeltoNetworkVideoPlayer : public Component {
public:
    static void Describe(Fields<KeltoNetworkVideoPlayer>& fields);
    Videos::KeltoVideoPlayer* GetPlayer() const;
    void ShowVideoAd(const std::shared_ptr<KeltoNetworkHubAdService::CachedAd>& cachedAd);
    void StopVideoPlayback();
    void ClosePlayer();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnPrepareCompleted(const std::shared_ptr<Videos::VideoResource>& videoResource);

    Ref<SceneObject> m_Content;
    std::shared_ptr<KeltoNetworkHubAdService::CachedAd> m_CachedAd;
    Ref<PlayerScreenLoader> m_Screen;
};

}
