/*
 * Feeds JSON documents to the advertising configurations and checks what they read, correct,
 * default and keep. Documents are loaded one after another into the same object, so many
 * expectations are about what a later document leaves of an earlier one. A missing, empty or null
 * value can each have a different effect, depending on the field. Single entries are read straight
 * from JSON through the fixture, and their required keys are compared with the save. The launch
 * hook and the console are static state, which the tests that change them set back at the end.
 */
#include "framework/ads/AdvertisingHooks.h"
#include "framework/ads/configurations/AdWrapperConfiguration.h"
#include "framework/ads/configurations/AdvertisementHelperConfiguration.h"
#include "framework/ads/debugging/AdvertisementConsole.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/foundation/collections/JsonValue.h"
#include "support/EngineTest.h"

namespace Kelto::Advertising {
namespace {

// Adds only a key to AdWrapperConfiguration, so the tests see how that class itself reads a
// document.
class ServiceDocument : public AdWrapperConfiguration {
public:
    std::string GetKey() const override { return "ServiceDocument"; }
};

class AdConfigurations : public ::Testing::EngineTest {
protected:
    // The text has to be a JSON object, since it is read as a table.
    static AdConfig::AdEntry Entry(std::string_view json) {
        const JsonValue value = KeltoJson::JSONDecode(json);
        return AdConfig::AdEntry::FromHashtable(value.AsTable());
    }
};

TEST_F(AdConfigurations, TheFacadeDocumentCorrectsOldNamesAndReadsItsSpacingByLaunches) {
    const auto facade = DynamicConfiguration::Create<AdvertisementHelperConfiguration>();
    facade->LoadFromJsonString(R"({"ListOfAdServices": ["crosspromo", "KeltoNetworkHub"], "PriorityType": "cycle"})");
    // Names are put into capitals and the old one is replaced first, so both become the same
    // service. The list keeps the duplicate.
    EXPECT_THAT(facade->GetAdServices(), testing::ElementsAre("CROSSPROMO", "CROSSPROMO"));
    EXPECT_GT(TakeLog("change KeltoNetworkHub to CrossPromo"), 0);
    EXPECT_EQ(facade->GetAdPriorityType(), eAdPriorityType::CYCLE);
    EXPECT_EQ(facade->GetSecondsBetweenInterstitials(), 0) << "no launch is known, so no interval applies";
    EXPECT_EQ(facade->GetTimedAdInterval(), 60);

    int launches = 0;
    AdvertisingHooks::GetLaunchCount = Unowned([&]() -> std::optional<int> { return launches; });
    // The interval in force is the one with the highest launch count already reached. With 1, 5
    // and 20 as thresholds, 4 launches still give 60, 5 to 19 give 30, and from 20 on there is
    // none. Below the first threshold none applies.
    for (const auto& [count, spacing] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 60}, {4, 60}, {5, 30}, {19, 30}, {20, 0}}) {
        launches = count;
        facade->LoadFromJsonString(R"({"Enabled": true, "PriorityType": "sideways", "BaseTimedAdCooldown": 10,
                                       "CooldownIntervals": {"1": 60, "5": 30, "20": 0}, "Launches": )" +
                                   std::to_string(count) + "}");
        EXPECT_EQ(facade->GetSecondsBetweenInterstitials(), count == 0 ? 0 : spacing) << count << " launches";
        // The timed interval is the base of 10 plus that spacing: 70 at 4 launches, 10 at 20.
        EXPECT_EQ(facade->GetTimedAdInterval(), 10 + facade->GetSecondsBetweenInterstitials());
    }
    EXPECT_EQ(facade->GetAdPriorityType(), eAdPriorityType::WATERFALL) << "an unknown type";
    // This document names no services, so the list of the first one gives way to the default.
    EXPECT_THAT(facade->GetAdServices(), testing::ElementsAre("DEFAULTSERVICE"));
    // The hook holds a reference to a local of this test, so it must not outlive it.
    AdvertisingHooks::GetLaunchCount = {};
}

TEST_F(AdConfigurations, ConditionalRulesStayUntilADocumentReplacesThem) {
    const auto facade = DynamicConfiguration::Create<AdvertisementHelperConfiguration>();
    facade->LoadFromJsonString(R"({"Enabled": true, "ConditionalLocations": [
        {"LocationsCheckedForCondition": ["Launch"], "ServicesToCheck": ["crossPromo"]}, "not a rule"]})");
    ASSERT_EQ(facade->GetConditionalLocations().size(), 2u);
    // This refers into the configuration's own list, so it is used only before the next document
    // is loaded.
    const auto& rule = facade->GetConditionalLocations()[0];
    // The rule left this field out and gets a default for it. An element that is no rule at all is
    // not skipped but becomes a rule made of defaults, hence the count of two.
    EXPECT_THAT(rule.SkipDisplayForTheseLocations, testing::ElementsAre("LocationName2"));
    EXPECT_THAT(rule.ServicesToCheck, testing::ElementsAre("CROSSPROMO"));
    EXPECT_THAT(facade->GetConditionalLocations()[1].LocationsCheckedForCondition,
                testing::ElementsAre("LocationName1"));

    facade->LoadFromJsonString(R"({"Enabled": false, "ConditionalLocations": []})");
    EXPECT_EQ(facade->GetConditionalLocations().size(), 2u) << "an empty list keeps the rules";
}

TEST_F(AdConfigurations, AnEntryReadsWhatItCanAndDefaultsTheRest) {
    // Numbers are taken from whole numbers, from decimals and from text, and text without a number
    // gives 0.
    EXPECT_EQ(Entry(R"({"Priority": ""})").Priority, 0);
    EXPECT_EQ(Entry(R"({"Priority": 3.0})").Priority, 3);
    EXPECT_EQ(Entry(R"({"Priority": "7"})").Priority, 7);
    const AdConfig::AdEntry bare = Entry(R"({"Enabled": "yes", "Id": 12})");
    EXPECT_EQ(bare.Location, "Default");
    EXPECT_EQ(bare.Type, "Video");
    EXPECT_FALSE(bare.Enabled) << "only a JSON boolean counts";
    EXPECT_EQ(bare.Id, "") << "a number is not an id";
    EXPECT_EQ(ParseAdType(Entry(R"({"Type": "Reward"})")), AdType::Reward);
    // Text that is a number is taken as the type's numeric value, while a name has to match
    // exactly.
    EXPECT_EQ(ParseAdType(Entry(R"({"Type": "5"})")), AdType::HubButton);
    EXPECT_EQ(ParseAdType(Entry(R"({"Type": "reward"})")), AdType::None) << "names are case-sensitive";

    const AdConfig::AdEntry full = Entry(R"({"Location": "MainMenu", "RequiredKeys": {"Tutorial": true}})");
    EXPECT_EQ(full.ToHashtable().at("Location").ToString(), "MainMenu");
    EXPECT_EQ(full.ToList().size(), 23u);
    EXPECT_EQ(full, full) << "an entry equals its copy";
    // The same JSON read twice gives two tables of required keys, and these are not equal even
    // with the same contents.
    EXPECT_NE(full, Entry(R"({"Location": "MainMenu", "RequiredKeys": {"Tutorial": true}})"))
        << "required keys compare by identity";
}

TEST_F(AdConfigurations, RequiredKeysCompareWithTheSavedValueOfTheirKind) {
    Saving::SaveManager::PrewarmInstance();
    const auto save = Saving::SaveManager::Instance();
    const AdConfig::AdEntry byFlag = Entry(R"({"RequiredKeys": {"Tutorial": true}})");
    const AdConfig::AdEntry byNumber = Entry(R"({"RequiredKeys": {"Cakes": 3}})");
    const AdConfig::AdEntry byText = Entry(R"({"RequiredKeys": {"Kitchen": "Blue"}})");
    // Has to run before the saves below, as it needs the key to be absent.
    EXPECT_FALSE(byFlag.CheckRequiredKeys()) << "a key absent from the save fails";
    save->Save("Tutorial", true);
    save->Save("Cakes", 3);
    save->Save("Kitchen", "Blue");
    EXPECT_TRUE(byFlag.CheckRequiredKeys());
    EXPECT_TRUE(byNumber.CheckRequiredKeys());
    EXPECT_TRUE(byText.CheckRequiredKeys());
    // A saved 4 does not meet a required 3: the values must be equal, it is not a minimum.
    save->Save("Cakes", 4);
    save->Save("Tutorial", false);
    EXPECT_FALSE(byNumber.CheckRequiredKeys());
    EXPECT_FALSE(byFlag.CheckRequiredKeys());
    // With no required keys there is nothing to fail.
    EXPECT_TRUE(Entry("{}").CheckRequiredKeys());
}

TEST_F(AdConfigurations, AServiceDocumentStampsItsEntriesAndKeepsWhatItLacks) {
    const auto service = DynamicConfiguration::Create<ServiceDocument>();
    ASSERT_EQ(service->GetLocations().size(), 1u);
    EXPECT_FALSE(service->GetLocations()[0].Enabled) << "the default location is never shown";

    service->LoadFromJsonString(
        R"({"IntersitialsFirstRun": true, "ShowExitGate": false, "IgnoreTimeLocations": ["Launch"],
        "ShowStaticInterstitialsOnly": ["xx", "us", "ca"],
        "Locations": [{"Location": "MainMenu", "Type": "Reward"}, {"Location": "Launch", "Type": "Video"}]})");
    EXPECT_TRUE(service->GetInterstitialsFirstRun()) << "the old spelling is still read";
    EXPECT_GT(TakeLog("IntersitialsFirstRun"), 0);
    ASSERT_EQ(service->GetLocations().size(), 2u);
    const std::string country = DataServerClient::GetClientCountryCode();
    // The document lists these countries in small letters, so they have to match without regard to
    // case. The country comes from the client, so the entry types are checked only where it is one
    // of the three.
    const bool isStatic = country == "US" || country == "CA" || country == "XX";
    // Neither entry in the JSON has these fields. They are filled in for each entry from the
    // service and its document, and in a static country even the type Reward is overwritten.
    for (const AdConfig::AdEntry& entry : service->GetLocations()) {
        EXPECT_EQ(entry.EntryPoint, "Interstitial");
        EXPECT_FALSE(entry.ShowExitGate);
        if (isStatic) {
            EXPECT_EQ(entry.Type, "Interstitial") << "this client's country shows static ads only";
        }
    }

    service->LoadFromJsonString(R"({"InterstitialsFirstRun": false, "Enabled": true})");
    // The warning from the first document was already taken above, so one found here would come
    // from the new spelling.
    EXPECT_EQ(TakeLog("IntersitialsFirstRun"), 0);
    EXPECT_EQ(service->GetLocations().size(), 2u) << "a document without locations keeps them";
    EXPECT_THAT(service->GetIgnoreTimeLocations(), testing::ElementsAre("Launch"));

    // The name in small letters counts as new and makes three. The second matches the MainMenu
    // already there and is not added.
    AdConfig::AdEntry added = AdConfig::AdEntry::Empty();
    added.Location = "mainmenu";
    service->AddLocation(added);
    added.Location = "MainMenu";
    service->AddLocation(added);
    EXPECT_EQ(service->GetLocations().size(), 3u) << "names compare with their case";

    // Unlike a document that leaves the locations out, an explicit null drops them and brings back
    // the single default.
    service->LoadFromJsonString(R"({"Enabled": true, "Locations": null})");
    ASSERT_EQ(service->GetLocations().size(), 1u);
    EXPECT_EQ(service->GetLocations()[0].Location, "Default");
}

TEST_F(AdConfigurations, TheConsoleKeepsRowsOnlyWhileItDrawsAndClearsPastItsLimit) {
    AdvertisementConsole::LogMessage(AdvertisementConsole::eLevel::INFO, "hidden");
    EXPECT_TRUE(AdvertisementConsole::GetContents().empty());
    // The formatted text is returned even while the console is not drawn and keeps no row.
    EXPECT_EQ(AdvertisementConsole::LogServiceResponse(AdvertisementConsole::eLevel::INFO, "cached"),
              "|-> SDK response: cached");

    AdvertisementConsole::SetDrawConsole(true);
    for (int row = 0; row < 200; ++row)
        AdvertisementConsole::LogMessage(AdvertisementConsole::eLevel::INFO, "row");
    EXPECT_EQ(AdvertisementConsole::GetContents().size(), 200u);
    // 200 rows are allowed. The next message empties the list and is not kept itself, so the two
    // rows logged below have the indexes 0 and 1.
    AdvertisementConsole::LogMessage(AdvertisementConsole::eLevel::ERROR, "one too many");
    EXPECT_TRUE(AdvertisementConsole::GetContents().empty());

    AdvertisementConsole::LogMessage(AdvertisementConsole::eLevel::ERROR, "red");
    AdvertisementConsole::LogMessage(AdvertisementConsole::eLevel::SUCCESS, "green");
    AdvertisementConsole::OnToggleChanged("ERROR", true);
    EXPECT_TRUE(AdvertisementConsole::GetContents()[0].isShown);
    EXPECT_FALSE(AdvertisementConsole::GetContents()[1].isShown);
    AdvertisementConsole::OnToggleChanged("ERROR", false);
    EXPECT_FALSE(AdvertisementConsole::GetContents()[0].isShown) << "a filter turned off hides every row";
    AdvertisementConsole::OnToggleChanged("All", true);
    EXPECT_TRUE(AdvertisementConsole::GetContents()[1].isShown);
    // The console is static, so drawing is switched off again for whatever runs next.
    AdvertisementConsole::SetDrawConsole(false);
}

}
}
