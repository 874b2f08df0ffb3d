/*
 * Checks what the game reports about itself at launch: the launch events, the user properties with
 * device and build details, the days since the last launch, and the store's country and currency.
 * The first two tests go through the whole start-up scene with Launch and compare the records of
 * the analytics client. The other two start only the engine and the save, then call the static
 * telemetry classes directly. Those classes remember values between calls, so the order of the
 * steps within a test matters.
 */
#include "engine/platform/Bridge.h"
#include "engine/platform/SettingsFile.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/initialization/AppInitializer.h"
#include "framework/telemetry/TelemetryFixtures.h"
#include "framework/telemetry/launch/LaunchTelemetryAction.h"
#include "framework/telemetry/launch/TelemetryLocationInfo.h"
#include "framework/telemetry/locale/StoreLocale.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"
#include "support/EngineTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::Analytics {
namespace {

using testing::ElementsAre;

class LaunchTelemetry : public Testing::ManualEngineTest {
protected:
    // Sets the options before Start so that the run begins in the start-up scene with its hooks,
    // then steps until the initializer is done.
    void Launch() {
        Options.FirstScene = Options.StartUpScene;
        Options.RunsSceneHooks = true;
        Start();
        const Ref<AppInitializer> driver = FindComponent<AppInitializer>();
        // An initializer that no longer exists counts as finished. If none was found in the first
        // place, the wait ends at once.
        ASSERT_TRUE(StepUntil([&] { return !driver || driver->HasFinished(); }, 3));
        // TakeLog gives the number of matching log lines, so zero means that no module logged a
        // failure.
        EXPECT_EQ(TakeLog("Initializer: "), 0) << "a module failed";
    }
};

TEST_F(LaunchTelemetry, ARealLaunchWritesItsEventsInOrderAndOnlyThoseTheListsLetThrough) {
    // Created before the launch so that it hears the events from the very first one.
    Testing::TelemetryRecorder recorder;
    Launch();
    // This list comes from the client's records, behind the filter, while the recorder listens on
    // the telemetry side.
    EXPECT_THAT(Testing::ReadLoggedEvents(GetFolder()),
                ElementsAre("Session_User_Type", "Settings.Settings_Language", "Settings.Settings_Music",
                            "Settings.Settings_SoundEffects", "Settings.Settings_VoiceOvers"));
    EXPECT_EQ(recorder.Parameters["Settings.Settings_Language"].at("result"), "en");
    EXPECT_EQ(recorder.Count("Timer.AppLaunchToHome"), 0) << "a timed event is not an event";

    // Each call replaces the table, so the loop leaves the last set of properties that was sent.
    Hashtable properties;
    for (const auto& call : Testing::ReadAnalyticsCalls(GetFolder()))
        if (call.Operation == "setUserProperties") properties = *call.GetTable(0);
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"PLATFORM", "Google"},
                                                                    {"LOCATION", "XXX"},
                                                                    {"LANGUAGE", "en"},
                                                                    {"DEVICE_LOCATION", "US"},
                                                                    {"NB_DAYS_SINCE_LAST_LOGIN", "0"},
                                                                    {"BUILD_NUMBER", "1"},
                                                                    {"APP_VERSION", "1.0.0"}})
        EXPECT_EQ(GetValue(properties, key, ""), value) << key;
    // The location is written to the save as well as sent as a property.
    EXPECT_EQ(SaveManager::Instance()->Load(TelemetryLocationInfo::StoreLocationKey, ""), "XXX");
}

TEST_F(LaunchTelemetry, ABuildWithoutAVersionCodeIsADevelopmentBuild) {
    // Cleared before the launch, since the build number goes out with the launch properties. With
    // the setting untouched it is 1, as the test above shows.
    SettingsFile::Set("app.versionCode", "");
    Testing::TelemetryRecorder recorder;
    Launch();
    EXPECT_EQ(recorder.Count("Session_User_Type"), 1) << "the launch events go out all the same";
    Hashtable properties;
    for (const auto& call : Testing::ReadAnalyticsCalls(GetFolder()))
        if (call.Operation == "setUserProperties") properties = *call.GetTable(0);
    EXPECT_EQ(GetValue(properties, "BUILD_NUMBER", ""), "dev");
}

TEST_F(LaunchTelemetry, DaysSinceTheLastLaunchAreWholeAndNeverNegative) {
    Start();
    SaveManager::PrewarmInstance();
    // The clock stands at 2024-03-11 12:00.
    for (const auto& [saved, days] :
         std::initializer_list<std::pair<const char*, const char*>>{{"", "0"},
                                                                    {"03/08/2024", "3"},
                                                                    {"03/20/2024", "0"},
                                                                    {"2024-03-10 06:00:00", "1"},
                                                                    {"last tuesday", "0"}}) {
        // Every round saves a date, drops the remembered answer and asks again. From 8 March, read
        // month first, to noon on the 11th is three and a half days, which gives 3. From 6:00 on
        // the 10th it is 30 hours, which gives 1. No date, a future date and unreadable text give
        // 0.
        SaveManager::Instance()->Save(LaunchTelemetryAction::LastLaunchDateKey, saved);
        LaunchTelemetryAction::ForgetDaysSinceLastLaunch();
        EXPECT_EQ(LaunchTelemetryAction::GetDaysSinceLastLaunch(), days) << saved;
        // Asking also moves the saved date to today, so a second calculation in the same run would
        // give 0.
        EXPECT_EQ(SaveManager::Instance()->Load(LaunchTelemetryAction::LastLaunchDateKey, ""), "03/11/2024");
    }
    // Without the call to ForgetDaysSinceLastLaunch the new date is ignored: it lies ten days
    // back, but the 0 from the last round is returned.
    SaveManager::Instance()->Save(LaunchTelemetryAction::LastLaunchDateKey, "03/01/2024");
    EXPECT_EQ(LaunchTelemetryAction::GetDaysSinceLastLaunch(), "0") << "worked out once a run";
}

TEST_F(LaunchTelemetry, TheStoreLocaleChangesOnlyForNewCodesAndIsSavedAsTheLocation) {
    Start();
    SaveManager::PrewarmInstance();
    // The function below captures this by reference, so assigning to it later changes what the
    // store answers.
    std::string country = "ca";
    const auto store = Bridge::GetClass(AndroidLocalizationInterop::ExtensionsClass);
    store->Define("GetCountryCode", [&] { return country; });
    // The amount comes before the sign and the country, a layout that makes the store's own
    // formatting easy to recognise at the end.
    store->Define("FormatCurrencyString", [](double amount) { return fmt::format("{:.2f} $ CA", amount); });
    int changes = 0;
    StoreLocalization::LocaleChanged.Add(Unowned([&](const StoreLocale&) { ++changes; }));
    // Initialised before the store localization, so it is in place when the first locale arrives.
    TelemetryLocationInfo::Initialize();

    // The second call finds the same codes, so only one change is announced. The lower-case
    // country is stored as CA, and since no currency function was defined the currency becomes
    // XXX.
    StoreLocalization::Initialize();
    StoreLocalization::Initialize();
    EXPECT_EQ(StoreLocalization::GetLocale().GetCountryCode(), "CA");
    EXPECT_EQ(StoreLocalization::GetLocale().GetCurrencyCode(), "XXX");
    EXPECT_EQ(changes, 1);

    // An empty country turns into XX. That differs from CA, so it counts as a change.
    country = "";
    StoreLocalization::Refresh();
    EXPECT_EQ(StoreLocalization::GetLocale().GetCountryCode(), "XX");
    EXPECT_EQ(changes, 2);

    // The location follows the currency code and not the country: CAD, not CA.
    StoreLocalization::UpdateLocale("CA", "CAD");
    EXPECT_EQ(TelemetryLocationInfo::GetStoreLocation(), "CAD");
    EXPECT_EQ(StoreLocalization::GetLocale().FormatCurrencyString(2.5), "2.50 $ CA") << "prices come from the store";
}

}
}
