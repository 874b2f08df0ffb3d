/*
 * Checks how the hub button's configuration turns its JSON into a list of apps, texture addresses
 * and settings for each location. The app list also depends on the network service's knowledge of
 * installed apps, and the texture addresses on the creatives configuration, so a test sets these
 * up before it reads the results. The same configuration object is loaded several times within a
 * test, which also shows what an earlier document leaves behind.
 */
#include "engine/platform/SettingsFile.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonConfiguration.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/foundation/services/CoreServices.h"
#include "support/EngineTest.h"

namespace Kelto::KeltoNetwork::Hub::Button {
namespace {

using Entry = KeltoNetworkHubButtonConfig::LocationEntry;

class HubButtonConfiguration : public Testing::EngineTest {
protected:
    std::shared_ptr<KeltoNetworkHubButtonConfiguration> Configuration =
        DynamicConfiguration::Create<KeltoNetworkHubButtonConfiguration>();
};

TEST_F(HubButtonConfiguration, InstalledAppsStepAsideUnlessTooFewIconsWouldBeLeft) {
    // The installed package is set before the service loads its profile, so that the service can
    // count SNP as installed in the lists below.
    SettingsFile::Set("device.installedPackages", "com.kelto.snailpost");
    const auto service = std::make_shared<KeltoNetworkService>();
    CoreServices::Set<IKeltoNetworkService>(service);
    service->LoadProfile();
    service->Initialize();

    Configuration->LoadFromJsonString(R"({"Apps": ["PDJ_1", "SNP", "MNM"], "FetchFromServerInHours": -3})");
    // SNP is moved to the end and not dropped, as too few icons would remain without it. The hours
    // are raised from -3 to 1, and the exit gate is on when the document does not mention it.
    EXPECT_EQ(Configuration->GetApps(), (std::vector<std::string>{"PDJ_1", "MNM", "SNP"}));
    EXPECT_EQ(Configuration->GetFetchFromServerInHours(), 1);
    EXPECT_TRUE(Configuration->GetShowExitGate());

    Configuration->LoadFromJsonString(
        R"({"Apps": ["PDJ_1", "SNP", "MNM"], "IconCountToReprioritizeInstalledApps": 2})");
    // With a threshold of 2, the two apps that are not installed are enough, so SNP is left out
    // altogether.
    EXPECT_EQ(Configuration->GetApps(), (std::vector<std::string>{"PDJ_1", "MNM"}));
    Configuration->LoadFromJsonString(R"({"Apps": ["PDJ_1", "SNP", "MNM", "TCZ"], "MaxNbIconToShow": 2})");
    // The limit cuts the list after the installed app has stepped back; otherwise SNP would have
    // taken the second place.
    EXPECT_EQ(Configuration->GetApps(), (std::vector<std::string>{"PDJ_1", "MNM"}));

    DynamicConfiguration::Create<KeltoNetworkCreativesConfiguration>()->LoadFromJsonString(
        R"({"Creatives": {"PDJ_1": {"IconURI": [{"URI": "PDJ_icon_01_128.png"}]},
                          "MNM": {"IconURI": [{"URI": "MNM_icon_01_128.png"}]}}})");
    Configuration->LoadFromJsonString(R"({"Apps": ["PDJ_1", "MNM"], "Mask": "m.png", "Outline": "o.png"})");
    std::vector<std::string> names;
    // Keeps what follows the last slash. Without a slash, rfind gives npos and adding 1 wraps to
    // 0, so the whole text is kept.
    for (const std::string& uri : Configuration->GetTextureUris())
        names.push_back(uri.substr(uri.rfind('/') + 1));
    // Each app contributes its icon, the mask and the outline, in that order; the shared pictures
    // are repeated and not merged.
    EXPECT_EQ(names, (std::vector<std::string>{"PDJ_icon_01_128.png", "m.png", "o.png", "MNM_icon_01_128.png", "m.png",
                                               "o.png"}));
    EXPECT_EQ(KeltoNetworkHubButtonConfiguration::ExpandIconName("MNM"), "MNM_icon_01_128.png");
    // A code without creatives expands to empty text.
    EXPECT_EQ(KeltoNetworkHubButtonConfiguration::ExpandIconName("NONE"), "");
}

TEST_F(HubButtonConfiguration, LocationsFallBackFieldByFieldToTheEmptyEntry) {
    Configuration->LoadFromJsonString(R"({"SimpleAnimations": ["Icon_Sparkle", "Icon_Wobble"]})");
    EXPECT_EQ(Configuration->SimpleAnimations.size(), 2u);
    EXPECT_TRUE(Configuration->GetLocations()->contains("MainMenu"));
    EXPECT_TRUE(KeltoNetworkHubButtonConfiguration::GetLocationEntries(*Configuration->GetLocations()).empty())
        << "the default locations have no settings, so the button shows nowhere";

    Configuration->LoadFromJsonString(R"({"ComplexAnimations": [], "Locations": {
        "MainMenu": {}, "InGame": {"AppCycleTimeInSecs": "soon", "CycleStartDelayInSecs": "3",
                                   "EnabledForPaidUser": "yes", "EnabledForFreeUser": true, "ButtonTypes": 4}}})");
    // The load logs the complaint but still goes on to read the locations.
    EXPECT_GT(TakeLog("Unsupported animation type"), 0);
    EXPECT_EQ(Configuration->SimpleAnimations.size(), 2u) << "kept from the previous document";
    const auto entries = KeltoNetworkHubButtonConfiguration::GetLocationEntries(*Configuration->GetLocations());
    ASSERT_EQ(entries.size(), 2u);
    // Entries follow the document's order, MainMenu before InGame, and an entry without settings
    // equals the empty one.
    EXPECT_EQ(entries[0], Entry::Empty());
    // Each field falls back by itself: "soon" is no number and gives 5, "3" is read as 3, "yes"
    // does not count as true, and a number in place of the type list gives "Complex".
    EXPECT_EQ(entries[1].AppCycleTimeInSecs, 5);
    EXPECT_EQ(entries[1].CycleStartDelayInSecs, 3);
    EXPECT_FALSE(entries[1].EnabledForPaidUser);
    EXPECT_TRUE(entries[1].EnabledForFreeUser);
    EXPECT_EQ(entries[1].ButtonTypes, std::vector<std::string>{"Complex"});
}

}
}
