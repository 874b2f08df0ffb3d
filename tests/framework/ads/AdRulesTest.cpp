/*
 * Checks the rules that decide whether an ad, a warning or an age gate is due, mostly by calling
 * the facade and the service directly and not by showing ads. The fixture boots once with a
 * service that has no locations, and each test then loads its own JSON into the live
 * configurations. The rules also read saved values and static fields of the facade, such as
 * LastShownTime and LocationBeingShown, so the order of steps within a test matters. The last test
 * turns to the signed key files of a service.
 */
#include "AdTestService.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "framework/ads/AdUtils.h"
#include "framework/ads/configurations/AdvertisementHelperConfiguration.h"
#include "framework/ads/services/MasterKey.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/foundation/network/KeltoInternetReachability.h"

namespace Kelto::Advertising::Testing {
namespace {

using Result = eShowInterstitialResult;

class AdRules : public AdsTest {
protected:
    void SetUp() override {
        WriteAdvertisementHelper(R"({"Enabled": true, "ListOfAdServices": ["TestAds"]})");
        WriteService("TestAds", R"({"Enabled": true, "InterstitialsFirstRun": true, "Locations": []})");
        Boot();
        KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
        m_Wrapper = AdWrapper::RegisterService<TestAdWrapper>("TESTADS");
    }

    // Loads into the objects already in use, so no new boot is needed. A document names just the
    // fields it tests, so a load must put the others back to their defaults or one case would leak
    // into the next.
    void Configure(const std::string& service, const std::string& facade) {
        m_Wrapper->GetConfiguration()->LoadFromJsonString(service);
        AdvertisementHelper::GetConfiguration().LoadFromJsonString(facade);
    }

    static Saving::SaveManager& Save() { return *Saving::SaveManager::Instance(); }

    std::shared_ptr<TestAdWrapper> m_Wrapper;
};

/// A service document: its switches, then the entries of its locations.
std::string Service(const std::string& switches, const std::string& entries) {
    // The switches are placed straight before "Locations", so they must be empty or end in a
    // comma, as in "MinutesBeforeFirstAd": 5, with its trailing space. InterstitialsFirstRun is on
    // so that the first-launch rule does not answer before the rule under test.
    return R"({"Enabled": true, "InterstitialsFirstRun": true, )" + switches + R"("Locations": [)" + entries + "]}";
}

// What is passed as `more` replaces the default text and is not added to it, so a caller that sets
// another field has to give PaidFrequency again.
std::string Video(const std::string& location, const std::string& more = R"("PaidFrequency": 1)") {
    return R"({"Location": ")" + location + R"(", "Id": "a", "Type": "Video", "Enabled": true, )" + more + "}";
}

// One row of the table. Fields left out keep these defaults, which describe a request that should
// pass, so a row shows just what makes it differ. Designated initializers must follow the order of
// declaration, so moving a field means changing the rows that use it.
struct RuleCase {
    std::string Name;
    std::string Service;
    std::string Location = "MainMenu";
    std::string Prefix;
    // The attempt number held against the entry's PaidFrequency: with 2, attempt 3 leaves a
    // remainder and is refused, while attempt 4 passes. The default of 0 passes a frequency of 1.
    int Frequency = 0;
    bool IgnoreTimers = false;
    Result Expected = Result::SUCCESS;
    std::string Facade = R"({"Enabled": true, "ListOfAdServices": ["TestAds"]})";
    // Prepares saved values or facade state for the row. The empty default lets the loop call it
    // without a check.
    std::function<void()> Before = [] {};
};

TEST_F(AdRules, EachRefusalIsReportedForItsOwnReason) {
    // The rows share one boot and one save, so their order counts. CakesBaked must be tested as
    // missing before the row that saves it. The white-listed row at the end has no preparation of
    // its own: it needs the "Launch" that the row before it marked as served, or it would pass
    // without testing the exception. In the cooldown rows the last ad was 30 seconds ago and 90
    // are required, so the timer refuses unless the location ignores it.
    const std::vector<RuleCase> cases = {
        {.Name = "an enabled entry passes", .Service = Service("", Video("MainMenu"))},
        {.Name = "a disabled service",
         .Service = R"({"Enabled": false, "InterstitialsFirstRun": true, "Locations": [)" + Video("MainMenu") + "]}",
         .Expected = Result::ADVERTISEMENT_DISABLED},
        {.Name = "the first launch",
         .Service = R"({"Enabled": true, "Locations": [)" + Video("MainMenu") + "]}",
         .Expected = Result::FIRST_LAUNCH_CHECK_FAILED},
        {.Name = "the first launch spares the hub button",
         .Service = R"({"Enabled": true, "Locations": [)" + Video("MainMenuHubButton") + "]}",
         .Location = "MainMenuHubButton"},
        {.Name = "too few minutes of play",
         .Service = Service(R"("MinutesBeforeFirstAd": 5, )", Video("MainMenu")),
         .Expected = Result::SHOW_MINUTES_BEFORE_FIRST_AD_FAILED},
        {.Name = "too few minutes of play, timers ignored",
         .Service = Service(R"("MinutesBeforeFirstAd": 5, )", Video("MainMenu")),
         .IgnoreTimers = true},
        {.Name = "too soon in the session",
         .Service = Service(R"("SecondsBeforeFirstAdForSession": 600, )", Video("MainMenu")),
         .Expected = Result::SESSION_PLAY_TIME_BEFORE_FIRST_AD_FAILED},
        {.Name = "no entry at the location",
         .Service = Service("", Video("Launch")),
         .Expected = Result::NO_ADS_IN_LOCATION_ENABLED},
        {.Name = "no entry of the prefix",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": 1, "LocationPrefix": "Pie")")),
         .Prefix = "Cake",
         .Expected = Result::LOCATION_PREFIX_UNDEFINED},
        {.Name = "an entry without prefix serves every prefix",
         .Service = Service("", Video("MainMenu")),
         .Prefix = "Cake"},
        {.Name = "every second attempt, on an odd one",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": 2)")),
         .Frequency = 3,
         .Expected = Result::FREQUENCY_CHECK_FAILED},
        {.Name = "every second attempt, on an even one",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": 2)")),
         .Frequency = 4},
        {.Name = "frequency 0 never passes",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": 0)")),
         .Expected = Result::FREQUENCY_CHECK_FAILED},
        {.Name = "frequency -1 always passes",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": -1)")),
         .Frequency = 7},
        {.Name = "a required key that is not saved",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": 1, "RequiredKeys": {"CakesBaked": 3})")),
         .Expected = Result::REQUIRED_KEY_CHECK_FAILED},
        {.Name = "a required key that holds its value",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": 1, "RequiredKeys": {"CakesBaked": 3})")),
         .Before = [] { Save().Save("CakesBaked", 3); }},
        {.Name = "too little time since the last ad",
         .Service = Service("", Video("MainMenu")),
         .Expected = Result::GLOBAL_TIMER_FAILED,
         .Facade = R"({"Enabled": true, "ListOfAdServices": ["TestAds"], "CooldownIntervals": {"0": 90}})",
         .Before = [] { AdvertisementHelper::LastShownTime = AdUtils::GetUnixTimestamp() - 30; }},
        {.Name = "a location that ignores the time",
         .Service = Service(R"("IgnoreTimeLocations": ["MainMenu"], )", Video("MainMenu")),
         .Facade = R"({"Enabled": true, "ListOfAdServices": ["TestAds"], "CooldownIntervals": {"0": 90}})",
         .Before = [] { AdvertisementHelper::LastShownTime = AdUtils::GetUnixTimestamp() - 30; }},
        {.Name = "the daily cap of reward ads",
         .Service = Service("", R"({"Location": "MainMenu", "Id": "r", "Type": "Reward", "Enabled": true,
                                    "PaidFrequency": 1, "MaxAdsPerDay": 2})"),
         .Expected = Result::MAX_ADS_SHOWN_TODAY,
         .Before = [] { Save().Save(AdvertisementHelper::AdsShownTodayKey, 2); }},
        {.Name = "a first entry without cap leaves the cap open",
         .Service = Service("", R"({"Location": "MainMenu", "Id": "v", "Type": "Video", "Enabled": true,
                                    "PaidFrequency": 1, "MaxAdsPerDay": 0},
                                   {"Location": "MainMenu", "Id": "r", "Type": "Reward", "Enabled": true,
                                    "PaidFrequency": 1, "MaxAdsPerDay": 3})"),
         .Before = [] { Save().Save(AdvertisementHelper::AdsShownTodayKey, 5); }},
        {.Name = "an ad served at a checked location skips this one",
         .Service = Service("", Video("MainMenu")),
         .Expected = Result::CONDITIONAL_LOCATION_SHOWN,
         .Facade = R"({"Enabled": true, "ListOfAdServices": ["TestAds"], "ConditionalLocations": [
             {"LocationsCheckedForCondition": ["Launch"], "SkipDisplayForTheseLocations": ["MainMenu"],
              "ServicesToCheck": ["testads", "crosspromo"]}]})",
         // The check looks at the first registered service, and the game registers its hub before the test's.
         .Before =
             [] {
                 // A name that is not registered is skipped. The names are in capitals here and in
                 // small letters in ServicesToCheck, so the comparison must not depend on case.
                 for (const char* name : {"TESTADS", "CROSSPROMO"})
                     if (const auto* service = AdvertisementHelper::GetAdServiceFromName(name))
                         service->GetListener()->GetAdInfo().LocationsServed->push_front("Launch");
             }},
        {.Name = "but a white-listed entry still shows",
         .Service = Service("", Video("MainMenu", R"("PaidFrequency": 1, "IsWhiteListed": true)")),
         .Facade = R"({"Enabled": true, "ListOfAdServices": ["TestAds"], "ConditionalLocations": [
             {"LocationsCheckedForCondition": ["Launch"], "SkipDisplayForTheseLocations": ["MainMenu"]}]})"},
    };
    for (const RuleCase& rule : cases) {
        // Names the row in a failure message, since every row fails on the same line.
        SCOPED_TRACE(rule.Name);
        Configure(rule.Service, rule.Facade);
        AdvertisementHelper::LocationBeingShown = rule.Location;
        // Zero puts the last ad far in the past, so the cooldown plays no part unless the row's
        // preparation, which runs after this, sets a newer time.
        AdvertisementHelper::LastShownTime = 0;
        rule.Before();
        // Compared as numbers, so that a mismatch prints the two values.
        EXPECT_EQ(static_cast<unsigned>(
                      m_Wrapper->CanShowInterstitial(rule.Location, rule.Prefix, rule.Frequency, rule.IgnoreTimers)),
                  static_cast<unsigned>(rule.Expected));
    }
}

TEST_F(AdRules, TheDailyCapOfRewardAdsLiftsOnceItsDayHasPassed) {
    Configure(Service("", R"({"Location": "Reward", "Id": "r", "Type": "Reward", "Enabled": true,
                              "PaidFrequency": 1, "MaxAdsPerDay": 2})"),
              R"({"Enabled": true, "ListOfAdServices": ["TestAds"]})");
    // Starts the day that the cap counts in, and has to come before the clock is moved.
    m_Wrapper->UpdateMaxAdsTimeStamp(AdType::Reward);
    Save().Save(AdvertisementHelper::AdsShownTodayKey, 2);
    EXPECT_EQ(m_Wrapper->CanShowInterstitial("Reward", "", 0, false), Result::MAX_ADS_SHOWN_TODAY);
    EXPECT_FALSE(AdvertisementHelper::CanShowAdvertisement("Reward", false)) << "a preload is refused as well";

    // A single step of 23 hours, or 82,800 seconds, stays short of a day's 86,400. The 3,800
    // seconds of the next step bring the total to 86,600, just past it.
    Step(1, 23 * 3600);
    EXPECT_EQ(m_Wrapper->CanShowInterstitial("Reward", "", 0, false), Result::MAX_ADS_SHOWN_TODAY);
    Step(1, 3600 + 200);
    // The refusing check itself rolls the window, so that the cap does not hold for ever.
    EXPECT_TRUE(AdvertisementHelper::CanShowAdvertisement("Reward", false));
    // With -1 as the default, a 0 proves that the count was written back and not merely missing.
    EXPECT_EQ(Save().Load(AdvertisementHelper::AdsShownTodayKey, -1), 0);
}

TEST_F(AdRules, AChangedCountryForgetsTheAttemptsAndTheAnswersOnce) {
    // Fills in everything a change of country should wipe, and is called again later because the
    // first change has removed it.
    const auto answers = [] {
        Save().Save(AdvertisementHelper::BirthYearSaveKey, 1980);
        Save().Save(AdvertisementHelper::WarningFrequencySaveKey, 3);
        Save().Save("MainMenu", 4);
    };
    // Sets a known country first. The answers are saved after it, as this call may itself count as
    // a change and clear them.
    AdvertisementHelper::CheckCountryChange("CA");
    answers();
    AdvertisementHelper::LocationBeingShown = "MainMenu";
    // The attempt belongs to LocationBeingShown, and counting starts from the saved 4 and not from
    // zero.
    EXPECT_EQ(AdvertisementHelper::IncreaseAttempt(), 5) << "the saved count goes on";

    AdvertisementHelper::CheckCountryChange("US");
    EXPECT_FALSE(Save().ContainsKey(AdvertisementHelper::BirthYearSaveKey));
    EXPECT_FALSE(Save().ContainsKey(AdvertisementHelper::WarningFrequencySaveKey));
    EXPECT_FALSE(Save().ContainsKey("MainMenu"));
    // The facade's own count has to be reset along with the saved one, or the next attempt would
    // carry on from 5.
    EXPECT_EQ(AdvertisementHelper::GetLocationAttemptCount("MainMenu"), 0);
    EXPECT_EQ(Save().Load(AdvertisementHelper::LastCountryInitialized, ""), "US");

    // The values are saved anew, so the two calls below have something they could wrongly remove.
    answers();
    AdvertisementHelper::CheckCountryChange("US");
    AdvertisementHelper::CheckCountryChange("XX");
    EXPECT_EQ(Save().Load(AdvertisementHelper::BirthYearSaveKey, 0), 1980) << "the same country again keeps them";
    EXPECT_EQ(Save().Load(AdvertisementHelper::LastCountryInitialized, ""), "US") << "an unknown code is not saved";
}

TEST_F(AdRules, TheWarningCountsItsOwnOpenings) {
    // Asking is what counts an opening, so each call has an effect and the answers depend on how
    // often the question was put before.
    const auto openings = [](int count) {
        std::vector<bool> due;
        due.reserve(count);
        for (int opening = 0; opening < count; ++opening)
            due.push_back(AdvertisementHelper::ShouldShowAdvertisementWarning());
        return due;
    };
    AdvertisementHelper::GetConfiguration().LoadFromJsonString(
        R"({"Enabled": true, "AdvertisementWarningEnabled": true, "AdvertisementWarningFrequency": 2})");
    // With a frequency of 2 the openings count 1, 2, 3, 4, and the warning is due on the second
    // and the fourth.
    EXPECT_THAT(openings(4), testing::ElementsAre(false, true, false, true));

    // Without this the four openings above would still count, and the show-once rule would not see
    // a first opening.
    Save().Remove(AdvertisementHelper::WarningFrequencySaveKey);
    AdvertisementHelper::GetConfiguration().LoadFromJsonString(
        R"({"Enabled": true, "AdvertisementWarningEnabled": true, "AdvertisementWarningShowOnce": true})");
    EXPECT_THAT(openings(3), testing::ElementsAre(true, false, false));

    AdvertisementHelper::GetConfiguration().LoadFromJsonString(
        R"({"Enabled": true, "AdvertisementWarningEnabled": true, "AdvertisementWarningFrequency": 0})");
    // The count is not cleared this time: a frequency of 0 is never due, whatever the number of
    // openings.
    EXPECT_THAT(openings(2), testing::ElementsAre(false, false));
}

TEST_F(AdRules, TheGateQuestionsFollowTheBirthYearAndTheCountryLists) {
    EXPECT_TRUE(AdvertisementHelper::IsUnderage()) << "without a birth year the user counts as a child";
    Save().Save(AdvertisementHelper::BirthYearSaveKey, 2015);
    EXPECT_TRUE(AdvertisementHelper::IsUnderage()) << "nine in 2024";
    // In 2024 this makes fourteen, so the age limit lies somewhere above nine and no higher than
    // fourteen.
    Save().Save(AdvertisementHelper::BirthYearSaveKey, 2010);
    EXPECT_FALSE(AdvertisementHelper::IsUnderage());

    // Asks for the client's real country so that the last list below is sure to hold it, while ZZ
    // serves as a country the client is not in. An enabling list without the client's country
    // turns the gate off, a disabling list without it leaves the gate on, and a disabling list
    // with it turns the gate off.
    const std::string country = DataServerClient::GetClientCountryCode();
    AdvertisementHelper::GetConfiguration().LoadFromJsonString(
        R"({"Enabled": true, "FilterActions": {"EnabledMixedAudienceAgeGate": {"Countries": ["ZZ"]}}})");
    EXPECT_FALSE(AdvertisementHelper::IsAdvertisementMixedAudienceGateEnabledByCountry());
    AdvertisementHelper::GetConfiguration().LoadFromJsonString(
        R"({"Enabled": true, "FilterActions": {"DisabledMixedAudienceAgeGate": {"Countries": ["ZZ"]}}})");
    EXPECT_TRUE(AdvertisementHelper::IsAdvertisementMixedAudienceGateEnabledByCountry());
    AdvertisementHelper::GetConfiguration().LoadFromJsonString(
        R"({"Enabled": true, "ChallengeType": "CustomMixedAudienceGate", "FilterActions": {"DisabledMixedAudienceAgeGate": {"Countries": [")" +
        country + R"("]}}})");
    EXPECT_FALSE(AdvertisementHelper::IsAdvertisementMixedAudienceGateEnabledByCountry());
    // The action follows from ChallengeType alone: it is the mixed audience one here even though
    // the country list has just switched that gate off.
    EXPECT_EQ(AdvertisementHelper::GetFlowAction(), "GO_TO_MIXED_AUDIENCE_AGE_GATE");
}

TEST_F(AdRules, AKeyFileIsSignedByTheDigestOfItsIds) {
    // The two literals join into one text, "cakepieMasterKeys.testads": the ids in file order with
    // nothing between them, then the key's name. The name is written with a dot here and with a
    // slash in the path, and the hash is in lower-case hex, so a change to any of these breaks the
    // match.
    const std::string digest = Encoding::ToLowerHex(Digest::Of(DigestKind::Sha512, "cakepie"
                                                                                   "MasterKeys.testads"));
    WriteContent("resources/MasterKeys/testads.json", R"({"ids": ["cake", "pie"], "hash": ")" + digest + R"("})");
    m_Wrapper->LoadMasterKey();
    ASSERT_TRUE(m_Wrapper->GetMasterKey()->IsSupported());
    EXPECT_THAT(m_Wrapper->GetMasterKey()->GetAppKeys(), testing::ElementsAre("cake", "pie"));
    EXPECT_TRUE(m_Wrapper->GetMasterKey()->SecuritySignMatch());

    // A key whose file does not exist reports itself as not supported.
    EXPECT_FALSE(MasterKey("MasterKeys/none").IsSupported());
    WriteContent("resources/MasterKeys/edited.json", R"({"ids": ["cake", "tart"], "hash": ")" + digest + R"("})");
    MasterKey edited("MasterKeys/edited");
    // Loaded under the name the digest was made with, so the changed id is the one difference that
    // can break the match.
    edited.Load("MasterKeys.testads");
    EXPECT_FALSE(edited.SecuritySignMatch()) << "an edited id list no longer matches";
    // A key file with a matching signature does not by itself make the service's SDK key valid;
    // the two answers are separate.
    EXPECT_FALSE(m_Wrapper->IsSdkKeyValid());
}

}
}
