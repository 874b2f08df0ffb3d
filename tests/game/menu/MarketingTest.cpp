/*
 * Checks that results raised on the advertisement helper reach handlers added through the menu's
 * marketing utilities, using static state that the test must put back.
 */
#include "framework/ads/AdvertisementHelper.h"
#include "game/menu/MarketingUtilities.h"
#include "support/FlowTest.h"

namespace Testing {

using Doughvale::MarketingUtilities;

namespace {

using MarketingTest = FlowTest;

TEST_F(MarketingTest, TheRelaysAnswerTheFrameworkOnceEachAndAnEmptyPlaceAsksNothing) {
    Boot();
    Kelto::Advertising::AdvertisementHelper::IsAttemptingToShowAd = true;
    EXPECT_FALSE(MarketingUtilities::IsTriggeringAd("")) << "the framework is not even asked";

    int ended = 0, shown = 0;
    const Engine::Callback<> onEnded = Engine::Unowned([&] { ++ended; });
    MarketingUtilities::OnAdEnded.Add(onEnded);
    // The second add must not make a second call: one result leaves the count at 1.
    MarketingUtilities::OnAdEnded.Add(onEnded);
    const Engine::Callback<> onShown = Engine::Unowned([&] { ++shown; });
    MarketingUtilities::OnAdShownSuccess.Add(onShown);
    Kelto::Advertising::AdvertisementHelper::OnAdResult();
    Kelto::Advertising::AdvertisementHelper::OnAdSuccess();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shown, 1);
    // One removal must undo both adds, and the handlers capture locals by reference, so neither
    // may outlive this test.
    MarketingUtilities::OnAdEnded.Remove(onEnded);
    MarketingUtilities::OnAdShownSuccess.Remove(onShown);
    Kelto::Advertising::AdvertisementHelper::OnAdResult();
    EXPECT_EQ(ended, 1);
    Kelto::Advertising::AdvertisementHelper::IsAttemptingToShowAd = false;
}

}

}
