/*
 * Checks how the drawer's configuration turns JSON documents into an ordered list of apps, a table
 * of locations and a list of picture addresses. The fixture loads a creatives document first,
 * because apps without creatives are left out of the list. Within a test one configuration object
 * takes several documents in turn, and its cycle position and location counters carry over, so the
 * order of the loads is part of what is checked. Installed apps and picture addresses come into
 * play once StartNetwork has registered the network service.
 */
#include "engine/core/Strings.h"
#include "engine/platform/SettingsFile.h"
#include "framework/crosspromo/drawer/CrossPromoConfiguration.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "support/EngineTest.h"

namespace Kelto::CrossPromo {
namespace {

class DrawerConfiguration : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string creatives;
        // Builds the body of one JSON object, with a comma before each entry but the first.
        // Doubled braces are fmt's way of writing a literal brace.
        for (const char* code : {"PDJ", "MNM", "SNP", "TCZ", "OWO", "BBB", "LNL"})
            creatives += fmt::format(R"({}"{}": {{"IconURI": [{{"URI": "{}_icon_01_128.png"}}]}})",
                                     creatives.empty() ? "" : ",", code, code);
        DynamicConfiguration::Create<KeltoNetwork::Hub::KeltoNetworkCreativesConfiguration>()->LoadFromJsonString(
            R"({"Creatives": {)" + creatives + "}}");
        Configuration = DynamicConfiguration::Create<CrossPromoConfiguration>();
    }

    static void StartNetwork(const std::string& installedPackages) {
        // The setting is written before the service exists, so it is already in place when the
        // profile is loaded.
        SettingsFile::Set("device.installedPackages", installedPackages);
        const auto service = std::make_shared<KeltoNetwork::KeltoNetworkService>();
        CoreServices::Set<KeltoNetwork::IKeltoNetworkService>(service);
        service->LoadProfile();
        service->Initialize();
    }

    // Loads the document into the shared configuration and returns the app codes in table order,
    // so one string checks both choice and order.
    std::string Read(const std::string& json) {
        Configuration->LoadFromJsonString(json);
        std::vector<std::string> codes;
        for (const auto& [code, app] : Configuration->GetAppDetails())
            codes.push_back(code);
        return Strings::Join(codes, ",");
    }

    std::shared_ptr<CrossPromoConfiguration> Configuration;
};

TEST_F(DrawerConfiguration, AppsAreCappedFilteredAndInstalledOnesGoLast) {
    // The cap counts the apps that remain after filtering: NONE is skipped and takes no place, so
    // TCZ is the fourth, and BBB and LNL are cut off.
    EXPECT_EQ(Read(R"({"AppDetails": ["PDJ", "MNM", "NONE", "SNP", "TCZ", "BBB", "LNL"], "MaxNbIconToShow": 4})"),
              "PDJ,MNM,SNP,TCZ")
        << "an app without creatives is passed over";

    StartNetwork("com.kelto.moonmarket,com.kelto.teacupzoo");
    EXPECT_EQ(Read(R"({"AppDetails": ["PDJ", "MNM", "SNP", "TCZ"], "ShowInstalledApps": true})"), "PDJ,SNP,MNM,TCZ");
    // Leaving ShowInstalledApps out turns it off again, although the previous document set it. The
    // two installed apps drop out, and the repeated PDJ is listed once.
    EXPECT_EQ(Read(R"({"AppDetails": ["PDJ", "MNM", "SNP", "TCZ", "PDJ"]})"), "PDJ,SNP");
    EXPECT_EQ(Read(R"({"AppDetails": []})"), "") << "no app leaves the table empty";
}

TEST_F(DrawerConfiguration, CyclesRotateTheListAndThePinnedAppKeepsItsPlace) {
    // The closing brace is left off so that a test can append further fields.
    const std::string three = R"({"AppDetails": ["PDJ", "MNM", "SNP"], "CycleType": "SessionCycle")";
    EXPECT_EQ(Read(three + "}"), "MNM,SNP,PDJ");
    EXPECT_EQ(Read(three + R"(, "Mask": "x"})"), "SNP,PDJ,MNM") << "each changed document moves one on";
    // This text was loaded before, but it differs from the latest document and so counts as a
    // change. The third move brings a list of three back to its start.
    EXPECT_EQ(Read(three + "}"), "PDJ,MNM,SNP");
    EXPECT_EQ(Read(R"({"AppDetails": ["PDJ", "MNM", "SNP"], "CycleType": "Sideways"})"), "PDJ,MNM,SNP")
        << "an unknown cycle is none";

    Saving::SaveManager::Instance()->Save(CrossPromoConfiguration::Keys::APP_POSITION_SAVE_KEY, 2);
    EXPECT_EQ(Read(R"({"AppDetails": ["PDJ", "MNM", "SNP", "TCZ"], "CycleType": "ResumeCycle"})"), "SNP,TCZ,PDJ,MNM");
    // The saved position moves on by one and wraps at the length of the list: 2 becomes 3, and
    // then 4 becomes 0.
    Configuration->SaveAppCycleSettings();
    EXPECT_EQ(Saving::SaveManager::Instance()->Load(CrossPromoConfiguration::Keys::APP_POSITION_SAVE_KEY, -1), 3);
    Configuration->SaveAppCycleSettings();
    EXPECT_EQ(Saving::SaveManager::Instance()->Load(CrossPromoConfiguration::Keys::APP_POSITION_SAVE_KEY, -1), 0);
    // A saved position beyond the list starts it from the front. Taking 9 modulo 2 would give 1
    // and the order MNM,PDJ.
    Saving::SaveManager::Instance()->Save(CrossPromoConfiguration::Keys::APP_POSITION_SAVE_KEY, 9);
    EXPECT_EQ(Read(R"({"AppDetails": ["PDJ", "MNM"], "CycleType": "ResumeCycle"})"), "PDJ,MNM");

    // OWO is held at the fifth place or, in a shorter list, at the end: last of three here, fifth
    // of six below with BBB after it.
    EXPECT_EQ(Read(R"({"AppDetails": ["OWO", "PDJ", "MNM"]})"), "PDJ,MNM,OWO");
    EXPECT_EQ(Read(R"({"AppDetails": ["OWO", "PDJ", "MNM", "SNP", "TCZ", "BBB"]})"), "PDJ,MNM,SNP,TCZ,OWO,BBB");
}

TEST_F(DrawerConfiguration, LocationsMergeAndKeepTheirCounters) {
    Configuration->LoadFromJsonString(R"({"Locations": {"LandingPage": {"TrayHiddenUntilCount": 0,
        "MaxCountTrayAvailablePerSession": 1, "TrayOrientation": "TOP"}, "Broken": 3}})");
    CrossPromoLocation& landing = Configuration->GetLocations().at("LandingPage");
    EXPECT_EQ(landing.TrayHiddenUntilCount, 0);
    EXPECT_EQ(landing.TrayOrientation, eScreenPosition::TOP);
    EXPECT_EQ(landing.TrayOpenFrequency, 1);
    // A location whose value is not an object is left out, and the others still load.
    EXPECT_FALSE(Configuration->GetLocations().contains("Broken"));
    EXPECT_TRUE(landing.TrayIsAvailable());
    landing.CurrentCountTrayWasAvailable = 1;
    EXPECT_FALSE(landing.TrayIsAvailable());

    Configuration->LoadFromJsonString(R"({"Locations": {"LandingPage": {"DisableStoreTrigger": true}}})");
    // Looked up again instead of using `landing`, since a load may replace the entry that
    // reference points to.
    const CrossPromoLocation& again = Configuration->GetLocations().at("LandingPage");
    EXPECT_EQ(again.CurrentCountTrayWasAvailable, 1);
    EXPECT_EQ(again.TrayHiddenUntilCount, 2) << "everything else from the new table";
    // One location that disables the store trigger is enough for the whole configuration to report
    // it.
    EXPECT_TRUE(Configuration->GetDisableStoreTrigger());
    Configuration->LoadFromJsonString(R"({"Enabled": false})");
    EXPECT_TRUE(Configuration->GetLocations().contains("LandingPage")) << "a document without locations keeps them";
}

TEST_F(DrawerConfiguration, TextureAddressesNeedTheNetworkAndEndWithMaskAndHighlight) {
    Read(R"({"AppDetails": ["PDJ", "MNM"], "Mask": "DGV_mask_01_128.png", "Highlight": "DGV_glow_01_128.png"})");
    // One entry for each app, both empty; the mask and the highlight are added only when addresses
    // can be built.
    EXPECT_EQ(Configuration->GetTextureUris(), (std::vector<std::string>{"", ""}))
        << "no addresses before the network service is registered";
    StartNetwork("");
    const std::vector<std::string> uris = Configuration->GetTextureUris();
    ASSERT_EQ(uris.size(), 4u);
    EXPECT_TRUE(uris[0].ends_with("/prod/PDJ_icon_01_128.png"));
    EXPECT_TRUE(uris[2].ends_with("/prod/DGV_mask_01_128.png"));
    EXPECT_TRUE(uris[3].ends_with("/prod/DGV_glow_01_128.png"));
}

}
}
