/*
 * Calls the usage reports directly and reads back the parameters that the recorder kept under each
 * event's name. Displays, taps and single values gather in static state until an open, tap or
 * close event is sent, so the order of calls decides what each event contains. Closing the hub
 * clears what was gathered.
 */
#include "framework/crosspromo/hub/UserActivity.h"
#include "support/EngineTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::KeltoNetwork::Hub {
namespace {

class HubTelemetry : public Testing::EngineTest {
protected:
    Testing::TelemetryRecorder Recorder;
};

TEST_F(HubTelemetry, AButtonHubReportsItsOpeningTapsAndClosing) {
    UserActivity::AddToHubTelemery("open_reason", "Player");
    UserActivity::CreativesDisplayed("PDJ", "PDJ_icon_01_128.png", true);
    UserActivity::CreativesDisplayed("MNM", "MNM_icon_01_128.png", false);
    UserActivity::OpenHub();
    const TelemetryParameters& open = Recorder.Parameters["OpenHub"];
    EXPECT_EQ(open.at("open_reason"), "Player");
    EXPECT_EQ(open.at("nb_icons_displayed"), "2");
    EXPECT_EQ(open.at("hub_type"), "Unknown") << "a value never recorded";

    UserActivity::CreativesTapped("MNM", "MNM_icon_01_128.png");
    UserActivity::CreativesTapped("PDJ", "PDJ_icon_01_128.png");
    // The key is reported exactly as written, so its spelling here must match the one read back
    // below.
    UserActivity::AddToHubTelemery("app_postion", "1");
    // Positions are joined in the order of tapping, giving "2,1", while the download event names
    // only the last app tapped.
    UserActivity::AddHubButtonAppTappedPosition("2");
    UserActivity::AddHubButtonAppTappedPosition("1");
    UserActivity::TapCTAKNHub();
    EXPECT_EQ(Recorder.Parameters["TapCTAKNHub"].at("list_download_tapped"), "PDJ") << "only the last tap";
    EXPECT_EQ(Recorder.Parameters["TapCTAKNHub"].at("app_postion"), "1");

    UserActivity::CloseHub();
    const TelemetryParameters& close = Recorder.Parameters["CloseHub"];
    // Nothing here sets a close reason, so Play is the default; the interstitial test sets one and
    // it stands.
    EXPECT_EQ(close.at("close_reason"), "Play");
    EXPECT_EQ(close.at("campaign_name"), "NoTap");
    EXPECT_EQ(close.at("position_game_tapped"), "2,1");
    EXPECT_EQ(close.at("list_games_displayed"), "PDJ,MNM");
    EXPECT_EQ(close.at("nb_icons_tapped_owned"), "0");

    UserActivity::CloseHub();
    EXPECT_EQ(Recorder.Parameters["CloseHub"].at("list_creatives_tapped"), "NoTap") << "each close starts afresh";
    EXPECT_EQ(Recorder.Parameters["CloseHub"].at("list_games_displayed"), "Unknown");
}

TEST_F(HubTelemetry, AnInterstitialCloseNamesItsCreativesWithoutTheirFormat) {
    UserActivity::OpenInterstitial();
    EXPECT_EQ(UserActivity::GetCurrentSessionInterstitialCount(), "1");
    UserActivity::CreativesDisplayed("PDJ", "PDJ_image_01_1080.jpg", true);
    UserActivity::AddToHubTelemery("close_reason", "CloseApp");
    UserActivity::SetCDNAnalytics(nullptr);
    UserActivity::CloseInterstitial();
    const TelemetryParameters& close = Recorder.Parameters["CloseInterstitial"];
    // The name is cut at its last underscore: PDJ_image_01_1080.jpg gives PDJ_image_01 and the
    // format 1080.jpg.
    EXPECT_EQ(close.at("list_creatives_displayed"), "PDJ_image_01");
    EXPECT_EQ(close.at("creative_format"), "1080.jpg");
    EXPECT_EQ(close.at("close_reason"), "CloseApp");
    EXPECT_EQ(close.at("position_number_session"), "1");
    EXPECT_EQ(close.at("serving_info"), "Local");
    EXPECT_EQ(close.at("loaded_from_cache"), "True");
    // A name with too few parts is left out altogether, with no stray comma, so only the second
    // one remains.
    EXPECT_EQ(UserActivity::RemoveCreativeFormat({"too_short.png", "PDJ_vid_02_720.mp4"}), "PDJ_vid_02");
}

}
}
