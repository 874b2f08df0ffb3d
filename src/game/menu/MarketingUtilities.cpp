/*
 * Stands between the advertisement framework and the game's screens. Initialize subscribes private
 * handlers to the framework, and each handler fires one relay: for an advertisement displayed, for
 * a success, or for a result. Screens subscribe to the relays and need not know the framework's
 * events.
 */
#include "game/menu/MarketingUtilities.h"

#include "engine/core/StartHooks.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/services/AdStatusListener.h"

namespace Doughvale {

REGISTER_HOOK(ENGINE_STOP, MarketingUtilities::Shutdown, -100);

void MarketingUtilities::Relay::Add(Callback<> callback) {
    Callbacks.Remove(callback);
    Callbacks.Add(std::move(callback));
}

void MarketingUtilities::Initialize() {
    Advertising::AdvertisementStatusHandler::RegisterAdvertisementCallbacks(&OnAdStatusUpdated);
    // Remove before Add leaves one registration however often this runs, so a success or a result
    // is not relayed twice.
    Advertising::AdvertisementHelper::OnAdSuccess.Remove(&OnAdShown);
    Advertising::AdvertisementHelper::OnAdSuccess.Add(&OnAdShown);
    Advertising::AdvertisementHelper::OnAdResult.Remove(&Resume);
    Advertising::AdvertisementHelper::OnAdResult.Add(&Resume);
}

void MarketingUtilities::Shutdown() {
    Advertising::AdvertisementHelper::OnAdSuccess.Remove(&OnAdShown);
    Advertising::AdvertisementHelper::OnAdResult.Remove(&Resume);
}

void MarketingUtilities::OnAdStatusUpdated(Advertising::AdStatusListener& listener) {
    if (listener.GetStatus() == Advertising::AdvertisementServiceStatus::AdDisplayed) OnAdStarted.Callbacks();
}

void MarketingUtilities::OnAdShown() { OnAdShownSuccess.Callbacks(); }

void MarketingUtilities::Resume() { OnAdEnded.Callbacks(); }

void MarketingUtilities::PreloadAd(const std::string& adLocation) {
    if (!adLocation.empty()) Advertising::AdvertisementHelper::PreloadAdvertisement(adLocation, false);
}

// The flag is read straight after the request. On false nothing is being attempted, so the caller
// can go on at once.
bool MarketingUtilities::IsTriggeringAd(const std::string& adLocation) {
    if (adLocation.empty()) return false;
    Advertising::AdvertisementHelper::ShowAdvertisement(adLocation, 0, "", false);
    return Advertising::AdvertisementHelper::IsAttemptingToShowAd;
}

}
