/*
 * Loads small JSON documents into the creatives configuration and checks what app lookup, weighted
 * drawing and the country's video resolution make of them. Lookups are static and reflect the
 * latest load: its apps replace the earlier ones, while a resolution found by an earlier load
 * stays in force.
 */
#include "engine/core/Random.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/data/server/DataServerClient.h"
#include "support/EngineTest.h"

namespace Kelto::KeltoNetwork::Hub {
namespace {

using AppMetadata = KeltoNetworkCreativesConfiguration::AppMetadata;

class Creatives : public Testing::EngineTest {
protected:
    static void Load(const std::string& json) {
        // The created object is not kept, since the tests read the result back through the static
        // lookups.
        DynamicConfiguration::Create<KeltoNetworkCreativesConfiguration>()->LoadFromJsonString(json);
    }
};

TEST_F(Creatives, AppsAreReadByExactNameWithTheirDefaults) {
    Load(R"({"Creatives": {
        "PDJ": {"IconURI": [{"URI": "PDJ_icon_01_128.png"}, 7, {"URI": "PDJ_icon_02_128.png", "Weight": 0}],
                "StoreKey": "com.kelto.puddlejump", "AppNameLine1": "Puddle", "VideoURI": "not a list"},
        "Broken": 12}})");
    const AppMetadata* app = KeltoNetworkCreativesConfiguration::GetAppMetadata("PDJ");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Name, "PDJ");
    EXPECT_EQ(app->StoreKey, "com.kelto.puddlejump");
    EXPECT_EQ(app->AppNameLine2, "");
    EXPECT_EQ(app->Url, "");
    ASSERT_TRUE(app->IconURIInfo);
    ASSERT_EQ(app->IconURIInfo->Creatives.size(), 2u) << "an element that is no object is skipped";
    // The first icon names no weight and gets 100. The number 7 between the two icons is dropped,
    // while the icon with weight 0 stays in the list.
    EXPECT_EQ(app->IconURIInfo->Creatives[0].Weight, 100);
    // A key with a value of the wrong type still gives an info, with no creatives in it; a key
    // that is absent, like the image's, gives none at all.
    ASSERT_TRUE(app->VideoURIInfo);
    EXPECT_TRUE(app->VideoURIInfo->Creatives.empty());
    EXPECT_FALSE(app->ImageURIInfo);
    EXPECT_EQ(KeltoNetworkCreativesConfiguration::GetAppMetadata("pdj"), nullptr);
    EXPECT_EQ(KeltoNetworkCreativesConfiguration::AppNames().size(), 1u);

    Load(R"({"Creatives": {"MNM": {}}})");
    EXPECT_EQ(KeltoNetworkCreativesConfiguration::GetAppMetadata("PDJ"), nullptr) << "a load forgets dropped apps";
}

TEST_F(Creatives, DrawsFollowTheWeightsAndAllZeroKeepsTheSelection) {
    Random::Seed(7);
    // Expected share of "b": 300 / (100 + 300) = 0.75. Over 4000 draws the standard deviation is
    // about 0.007, so the tolerance of 0.03 leaves ample room.
    std::optional<ConfigURIs> uris =
        ConfigURIs::FromArrayList({Hashtable{{"URI", "a"}, {"Weight", 100}}, Hashtable{{"URI", "b"}, {"Weight", 300}}});
    int second = 0;
    for (int draw = 0; draw < 4000; ++draw)
        second += AppMetadata::SetWeightSelectedURI(uris) == "b";
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);

    std::optional<ConfigURIs> zero = ConfigURIs::FromArrayList({Hashtable{{"URI", "z"}, {"Weight", 0}}});
    // With no weight to draw from, the stored selection is returned unchanged: nothing at first,
    // then the value set by hand.
    EXPECT_EQ(AppMetadata::SetWeightSelectedURI(zero), std::nullopt);
    zero->WeightSelectedURI = "kept";
    EXPECT_EQ(AppMetadata::SetWeightSelectedURI(zero), "kept");
}

TEST_F(Creatives, TheCountrysTierSetsTheVideoResolutionAndOutlivesItsDocument) {
    // The client's own country goes into the tier's list, so the tier applies on whatever machine
    // the test runs.
    const std::string country = DataServerClient::GetClientCountryCode();
    Load(R"({"Tiers": {"High": {"Resolution": "1080", "Countries": [")" + country + R"("]}}, "Creatives": {
        "PDJ": {"VideoURI": [{"URI": "Promo_Video_720.mp4"}, {"URI": "Video720_720.mp4"}, {"URI": "plain"}]}}})");
    // This refers into the loaded configuration, so after the next load the app is looked up anew
    // instead of reusing it.
    const auto& videos = KeltoNetworkCreativesConfiguration::GetAppMetadata("PDJ")->VideoURIInfo->Creatives;
    EXPECT_EQ(videos[0].URI, "Promo_Video_1080.mp4");
    EXPECT_EQ(videos[1].URI, "Video1080_1080.mp4") << "every occurrence of the token";
    EXPECT_EQ(videos[2].URI, "plain");

    // No tiers here, yet 480 becomes 1080: the resolution from the first document still applies.
    Load(R"({"Creatives": {"PDJ": {"VideoURI": [{"URI": "Promo_Video_480.mp4"}]}}})");
    EXPECT_EQ(KeltoNetworkCreativesConfiguration::GetAppMetadata("PDJ")->VideoURIInfo->Creatives[0].URI,
              "Promo_Video_1080.mp4");
}

}
}
