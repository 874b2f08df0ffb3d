/*
 * Runs one ad attempt as a set of competing callbacks: a failed preload, an ad that closes or
 * fails to display, and the timeout each lead to GoToNextScene. That method stops the timer and
 * triggers the action at once or, while the flow is busy, leaves it to EachFrame. TriggerAction
 * holds the one-time flag, so late or repeated callbacks do not move the flow again.
 */
#include "framework/ads/views/AdvertisementIntroView.h"

#include "engine/core/Strings.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/services/AdStatusListener.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/time/AutoTimer.h"

namespace Kelto::Advertising {

REGISTER_TYPE(AdvertisementIntroView, View);

void AdvertisementIntroView::Describe(Fields<AdvertisementIntroView>& fields) {
    fields.Required("actionKey", &AdvertisementIntroView::_actionKey);
}

AdvertisementIntroView::AdvertisementIntroView() = default;
AdvertisementIntroView::~AdvertisementIntroView() = default;

void AdvertisementIntroView::OnViewOpened() {
    View::OnViewOpened();
    if (!AdvertisementHelper::CanShowAdvertisement(Location, false)) return GoToNextScene();
    AdvertisementStatusHandler::RegisterAdvertisementCallbacks({this, &AdvertisementIntroView::OnAdStatusReceived});
    // Both callbacks are registered before the preload is requested, so a result that arrives
    // inside that call is not missed.
    AdvertisementHelper::OnPreloadResult.AddOnce(this, &AdvertisementIntroView::PreloadResult);
    AdvertisementHelper::PreloadAdvertisement(Location, false);
    // A preload that fails inside the call above may already have triggered the action; no timer
    // is then created for a view that has moved on.
    if (_hasMovedOn) return;
    _timeoutTimer =
        std::make_unique<AutoTimer>(static_cast<float>(AdvertisementHelper::IntroAdvertisementTimeOutTime()), false);
    _timeoutTimer->SetHandlingPauseManager(true);
    _timeoutTimer->Completed.Add(this, &AdvertisementIntroView::OnTimeoutTimerCompleted);
    _timeoutTimer->Start();
}

void AdvertisementIntroView::PreloadResult(bool success, const std::string& location) {
    // A successful preload leaves the timeout running: only the AdDisplayed status, or a touch on
    // the ad, stops it, so an ad that loads but never appears still times out.
    if (success)
        AdvertisementHelper::ShowAdvertisement(Location, 0, "", false);
    else
        GoToNextSceneError(location);
}

void AdvertisementIntroView::OnAdStatusReceived(AdStatusListener& listener) {
    switch (listener.GetStatus()) {
    case AdvertisementServiceStatus::AdDisplayed: StopTimer(); break;
    case AdvertisementServiceStatus::AdClosedByUser:
    case AdvertisementServiceStatus::AdDismissed: GoToNextScene(); break;
    case AdvertisementServiceStatus::AdDisplayFailed: GoToNextSceneError(listener.GetAdInfo().LastShownLocation); break;
    case AdvertisementServiceStatus::AdPaused: OnInterstitialClick(); break;
    default: break;
    }
}

void AdvertisementIntroView::GoToNextSceneError(const std::string& location) {
    // Failures of other locations are ignored. The test is for containment, so a longer name that
    // includes "IntroVideo" counts as well.
    if (Strings::Contains(location, Location)) GoToNextScene();
}

void AdvertisementIntroView::OnTimeoutTimerCompleted(ITimer&) { GoToNextScene(); }

void AdvertisementIntroView::StopTimer() {
    if (_timeoutTimer) _timeoutTimer->Stop();
}

bool AdvertisementIntroView::IsTimerRunning() const { return _timeoutTimer && _timeoutTimer->IsStarted(); }

void AdvertisementIntroView::GoToNextScene() {
    AdvertisementHelper::OnPreloadResult.Remove(this, &AdvertisementIntroView::PreloadResult);
    StopTimer();
    if (FlowManager::IsInstanceNull() || !FlowManager::Instance()->IsBusy())
        TriggerAction();
    else
        _isWaitingOnFlow = true;
}

void AdvertisementIntroView::EachFrame() {
    View::EachFrame();
    if (!_isWaitingOnFlow || FlowManager::IsInstanceNull() || FlowManager::Instance()->IsBusy()) return;
    // Cleared before the action is triggered, so the waiting request is used up once.
    _isWaitingOnFlow = false;
    TriggerAction();
}

void AdvertisementIntroView::TriggerAction() {
    AdvertisementStatusHandler::UnRegisterAdvertisementCallbacks({this, &AdvertisementIntroView::OnAdStatusReceived});
    // An ad that ends by more than one route must not move the flow twice.
    if (std::exchange(_hasMovedOn, true)) return;
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction(_actionKey);
}

void AdvertisementIntroView::WhenDestroyed() {
    // The view can be destroyed before it has moved on, so the callbacks bound to it are removed
    // here too.
    AdvertisementStatusHandler::UnRegisterAdvertisementCallbacks({this, &AdvertisementIntroView::OnAdStatusReceived});
    AdvertisementHelper::OnPreloadResult.Remove(this, &AdvertisementIntroView::PreloadResult);
    if (_timeoutTimer) _timeoutTimer->Dispose();
    View::WhenDestroyed();
}

}
