/*
 * Checks how campaign documents become location entries, how a prepared hub keeps its campaign,
 * and how layouts and cycle names are chosen, with no hub put on screen. Most campaign tests feed
 * a JSON string to the fixture's configuration and inspect the entries it yields, so a later load
 * in the same test replaces what an earlier one produced. An entry also carries a serving
 * position, which can be saved and picked up by another configuration. The ad service keeps static
 * state, so the test that uses it clears it at the end.
 */
#include "engine/platform/SettingsFile.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/crosspromo/hub/KeltoNetworkHubConfigurations.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubCycle.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/foundation/services/CoreServices.h"
#include "support/EngineTest.h"

namespace Kelto::KeltoNetwork::Hub {
namespace {

using Campaigns = KeltoNetworkHubCampaignConfiguration;
using Strings = std::vector<std::string>;

class HubCampaign : public Testing::EngineTest {
protected:
    // The result is null when no campaign of that type was read, so calls that dereference it at
    // once rely on the document naming it. Take the pointer afresh after each load, because a load
    // replaces the campaigns.
    Campaigns::LocationEntry* Load(const std::string& json, const char* type = "Hub") {
        Configuration->LoadFromJsonString(json);
        return Configuration->GetLocationByType(type);
    }

    std::shared_ptr<Campaigns> Configuration = DynamicConfiguration::Create<Campaigns>();
};

TEST_F(HubCampaign, OnlyTheTwoCampaignsAreReadAndMissingListsAreEmpty) {
    // Three campaigns go in and two come out, as Banner is not read. Interstitial gives its Apps
    // as a plain string instead of a list, and that yields the single entry Default, not PDJ.
    Load(R"({"Campaigns": {"Hub": {"Locations": ["HubButton"]}, "Interstitial": {"Apps": "PDJ"}, "Banner": {}}})");
    ASSERT_EQ(Configuration->GetLocations().size(), 2u);
    Campaigns::LocationEntry* hub = Configuration->GetLocationByType("Hub");
    EXPECT_EQ(hub->Locations, Strings{"HubButton"});
    EXPECT_TRUE(hub->Apps.empty());
    EXPECT_EQ(hub->GetApp(), std::nullopt);
    hub->SetNextIndex();
    EXPECT_EQ(hub->GetAppIndex(), 0) << "no apps, no step";
    EXPECT_EQ(Configuration->GetLocationByType("Interstitial")->Apps, Strings{"Default"});
    EXPECT_TRUE(Configuration->GetLocationByType("Interstitial")->Locations.empty());
    EXPECT_EQ(Configuration->GetLocationByType("Banner"), nullptr);
}

TEST_F(HubCampaign, TheNetworksOwnAppTakesFifthPlaceAndInstalledAppsGoLastOrGo) {
    // OWO is written third of six and comes out fifth: SNP and TCZ close up into places three and
    // four, and BBB stays sixth.
    EXPECT_EQ(Load(R"({"Campaigns": {"Hub": {"Apps": ["PDJ", "MNM", "OWO", "SNP", "TCZ", "BBB"]}}})")->Apps,
              (Strings{"PDJ", "MNM", "SNP", "TCZ", "OWO", "BBB"}));
    // Three apps have no fifth place, so OWO goes to the end.
    EXPECT_EQ(Load(R"({"Campaigns": {"Hub": {"Apps": ["PDJ", "OWO", "SNP"]}}})")->Apps, (Strings{"PDJ", "SNP", "OWO"}));

    // This package is the one behind MNM, which is why MNM is the app that moves or vanishes
    // below. The service is registered and initialised before the loads so that they can take the
    // installed app into account.
    SettingsFile::Set("device.installedPackages", "com.kelto.moonmarket");
    const auto service = std::make_shared<KeltoNetworkService>();
    CoreServices::Set<IKeltoNetworkService>(service);
    service->LoadProfile();
    service->Initialize();
    const std::string apps = R"("Apps": ["PDJ", "MNM", "SNP", "TCZ"])";
    EXPECT_EQ(Load(R"({"ShowInstalledApps": true, "Campaigns": {"Hub": {)" + apps + "}}}")->Apps,
              (Strings{"PDJ", "SNP", "TCZ", "MNM"}));
    EXPECT_EQ(Load(R"({"Campaigns": {"Hub": {)" + apps + "}}}")->Apps, (Strings{"PDJ", "SNP", "TCZ"}));
    // The limit applies after installed apps are dropped: PDJ, SNP and TCZ remain and the first
    // two are kept. Cutting to two first would have left PDJ alone.
    EXPECT_EQ(Load(R"({"Campaigns": {"Hub": {"MaxNbIconToShow": 2, )" + apps + "}}}")->Apps, (Strings{"PDJ", "SNP"}));
}

TEST_F(HubCampaign, AResumedCampaignStartsAtTheAppAfterTheOneLastServed) {
    const std::string json = R"({"Campaigns": {"Hub": {"Apps": ["PDJ", "MNM", "SNP"]}}})";
    Campaigns::LocationEntry* hub = Load(json);
    EXPECT_EQ(hub->GetApp(), "PDJ");
    // The saved position outlives this object. A second configuration reading the same document
    // starts at MNM, though nothing was passed between the two.
    hub->SaveAppCyclePosition();
    auto again = DynamicConfiguration::Create<Campaigns>();
    again->LoadFromJsonString(json);
    EXPECT_EQ(again->GetLocationByType("Hub")->GetApp(), "MNM");
}

TEST_F(HubCampaign, AHubPreparedBeforeTheCampaignsAreReadAgainKeepsItsOwnCampaign) {
    const KeltoNetworkHubAdService service;
    auto* campaigns = KeltoNetworkHubAdService::GetConfiguration();
    ASSERT_TRUE(campaigns);
    campaigns->LoadFromJsonString(R"({"Campaigns": {"Hub": {"Locations": ["HubButton"], "Apps": ["PDJ", "MNM"]}}})");
    KeltoNetworkHubAdService::CachedAd ad;
    Advertising::AdConfig::AdEntry entry;
    // The entry asks for MainMenuHubButton while the campaign lists HubButton, so the request is
    // not matched by equal names.
    entry.Location = "MainMenuHubButton";
    KeltoNetworkHubAdService::SetCurrentRequest(entry, ad);
    ASSERT_TRUE(ad.CurrentServingRequest);

    // The server's answer replaces every campaign while the prepared hub waits for its tap.
    campaigns->LoadFromJsonString(R"({"Campaigns": {"Hub": {"Locations": ["HubButton"], "Apps": ["SNP"]}}})");
    // The request must not look into the configuration's entries, or the reload would turn its
    // apps into SNP or leave it pointing at nothing.
    EXPECT_EQ(ad.CurrentServingRequest->Apps, (Strings{"PDJ", "MNM"}));
    ad.CurrentServingRequest->SaveAppCyclePosition();
    EXPECT_EQ(ad.CurrentServingRequest->GetApp(), "MNM");
    EXPECT_EQ(campaigns->GetLocationByType("Hub")->Apps, Strings{"SNP"});
    KeltoNetworkHubAdService::Reset();
}

TEST_F(HubCampaign, EachKindOfOpeningGetsItsLayout) {
    using Layouts = KeltoNetworkHubLayoutConfiguration;
    // No document is loaded, so these are the built-in layouts. The location stays the same in all
    // three calls and only the ad type changes the answer.
    const Layouts layouts;
    Advertising::AdConfig::AdEntry entry;
    entry.Location = "MainMenuHubButton";
    const Layouts::Layout button = layouts.GetRandomLayout(entry, Advertising::AdConfig::AdType::HubButton);
    EXPECT_EQ(button.Name, Layouts::eLayout::LargeIcons);
    EXPECT_EQ(button.Sections, Strings{"LargeIcons"});
    EXPECT_EQ(layouts.GetRandomLayout(entry, Advertising::AdConfig::AdType::Interstitial).Name,
              Layouts::eLayout::ImagePopup);
    EXPECT_EQ(layouts.GetRandomLayout(entry, Advertising::AdConfig::AdType::Video).Name, Layouts::eLayout::VideoPopup);
    EXPECT_TRUE(Layouts::IsValidLayout(Layouts::eLayout::ImagePopup, Advertising::AdConfig::AdType::Interstitial));
    EXPECT_FALSE(Layouts::IsValidLayout(Layouts::eLayout::ImagePopup, Advertising::AdConfig::AdType::HubButton));
}

}
}

namespace Kelto::KeltoNetwork::Hub {
namespace {

TEST(HubCycle, ACycleIsNamedInAnyCaseOrByNumberAndIsNoneOtherwise) {
    using eType = KeltoNetworkHubCycle::eType;
    // Digits are taken as the enumerator's number, so "2" is ResumeCycle, while 7 matches none and
    // falls back to NoCycle like empty or unknown text.
    for (const auto& [text, type] :
         std::initializer_list<std::pair<const char*, eType>>{{"ResumeCycle", eType::ResumeCycle},
                                                              {"sessioncycle", eType::SessionCycle},
                                                              {"2", eType::ResumeCycle},
                                                              {"", eType::NoCycle},
                                                              {"7", eType::NoCycle},
                                                              {"Sideways", eType::NoCycle}})
        EXPECT_EQ(KeltoNetworkHubCycle::CycleType(text), type) << text;
}

}
}
