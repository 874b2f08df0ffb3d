#pragma once

#include "framework/flow/views/View.h"

namespace Kelto {
class AutoTimer;
class ITimer;
}

namespace Kelto::Advertising {

class AdStatusListener;

/// Tries to show an ad at "IntroVideo" within the configured time, then moves on with its action.
class AdvertisementIntroView : public View {
public:
    static constexpr const char* Location = "IntroVideo";

    static void Describe(Fields<AdvertisementIntroView>& fields);

    AdvertisementIntroView();
    ~AdvertisementIntroView() override;

    void OnViewOpened() override;

    /// The child touched the ad: it may stay as long as it likes.
    virtual void OnInterstitialClick() { StopTimer(); }
    virtual void GoToNextScene();
    void GoToNextSceneClose() { GoToNextScene(); }
    void GoToNextSceneError(const std::string& location);

    bool IsWaitingOnFlow() const { return _isWaitingOnFlow; }
    bool IsTimerRunning() const;

protected:
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void PreloadResult(bool success, const std::string& location);
    void OnAdStatusReceived(AdStatusListener& listener);
    void OnTimeoutTimerCompleted(ITimer& timer);
    void StopTimer();
    void TriggerAction();

    std::string _actionKey;
    bool _isWaitingOnFlow = false;
    bool _hasMovedOn = false;
    std::unique_ptr<AutoTimer> _timeoutTimer;
};

}
