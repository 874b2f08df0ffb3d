/*
 * Checks the play-time figures over several launches on fixed days. Launch sets the clock, readies
 * the save store, runs the start-up module and makes the telemetry's call before it lets time
 * pass, then hands the figures to the test's check. Stored values carry over between the launches
 * of one test, so the expected numbers build on one another and the order of launches matters.
 */
#include "engine/core/Clock.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/AdvertisementHelperInitializer.h"
#include "framework/ads/play-time/PlayTimeTrackerEvents.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/saving/SaveManagerTelemetry.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/telemetry/TelemetryHooks.h"
#include "support/EngineTest.h"

namespace Kelto::Advertising {
namespace {

using Analytics::TelemetryHooks;

class PlayTime : public ::Testing::ManualEngineTest {
protected:
    /// One launch on that day: the start-up module, then the launch telemetry's call, then some play.
    void Launch(DateTime day, float secondsOfPlay, const std::function<void(const TelemetryHooks::PlayTime&)>& check) {
        RunLaunch([&] {
            // The clock is fixed before the start-up module runs, so that the launch is recorded
            // on the intended day.
            Clock::Fix(day);
            Saving::SaveManager::PrewarmInstance();
            AdvertisementHelperInitializer initializer;
            initializer.Initialize();
            TelemetryHooks::PlayTimeDue();
            StepSeconds(secondsOfPlay);
            check(TelemetryHooks::GetPlayTime());
            // What the telemetry records once the first launch has been reported.
            Saving::SaveManager::Instance()->Save(Saving::SaveManagerTelemetry::FirstLaunchEvent, false);
        });
    }
};

TEST_F(PlayTime, MinutesSessionsAndDaysAddUpAcrossLaunches) {
    // 125 seconds hold two full minutes, and the 61 seconds of the next launch add one more, which
    // makes 3.
    Launch(DateTime(2023, 12, 10, 9), 125, [](const TelemetryHooks::PlayTime& played) {
        EXPECT_EQ(played.TotalMinutes, 2) << "only full minutes count";
        EXPECT_EQ(played.SessionsOfCurrentInstall, 1);
        EXPECT_EQ(played.ActiveDays, 1);
        EXPECT_EQ(played.Active30DayMonths, 1);
    });
    Launch(DateTime(2023, 12, 10, 18), 61, [](const TelemetryHooks::PlayTime& played) {
        EXPECT_EQ(played.TotalMinutes, 3);
        EXPECT_EQ(played.SessionsOfCurrentInstall, 2);
        EXPECT_EQ(played.ActiveDays, 1) << "the same day again";
    });
    // From 10 December to 9 January is 21 + 9 = 30 days, still within the first 30-day month,
    // although January is already the second calendar month. One day later the second 30-day month
    // begins.
    Launch(DateTime(2024, 1, 9, 8), 0, [](const TelemetryHooks::PlayTime& played) {
        EXPECT_EQ(played.ActiveDays, 2);
        EXPECT_EQ(played.ActiveCalendarMonths, 2);
        EXPECT_EQ(played.Active30DayMonths, 1) << "30 days since 10 December";
        EXPECT_EQ(played.TotalMinutes, 3);
    });
    Launch(DateTime(2024, 1, 10, 8), 0, [](const TelemetryHooks::PlayTime& played) {
        EXPECT_EQ(played.Active30DayMonths, 2) << "31 days";
        EXPECT_EQ(played.SessionsOfCurrentInstall, 4);
        EXPECT_EQ(played.ActiveCalendarMonths, 2);
    });
}

TEST_F(PlayTime, TheGamesPauseDoesNotStopTheCountAndAReinstallKeepsTheTotal) {
    // Launch plays for 0 seconds here because the pause must be in place before time passes, so
    // the check does the stepping itself.
    Launch(DateTime(2024, 3, 11, 12), 0, [&](const TelemetryHooks::PlayTime&) {
        PauseManager::Instance()->Pause();
        // Ten minutes are 600 seconds. The extra half second keeps the summed steps from ending
        // just short of the tenth.
        StepSeconds(600.5f);
        const TelemetryHooks::PlayTime played = TelemetryHooks::GetPlayTime();
        EXPECT_EQ(played.TotalMinutes, 10);
        EXPECT_EQ(played.DailyPlayTime, 0) << "stored, never written";
        EXPECT_EQ(AdvertisementHelper::GetPlayTimeTracker()->IsStarted(), true);
    });
    // A reinstallation starts the save store afresh, while the user-data store outlasts it.
    RunLaunch([&] {
        // Launch would not do here, since it saves FirstLaunchEvent again at its end and would
        // undo the removal.
        Saving::SaveManager::PrewarmInstance();
        Saving::SaveManager::Instance()->Remove(Saving::SaveManagerTelemetry::FirstLaunchEvent);
        Saving::SaveManager::Instance()->Remove(PlayTimeTrackerEvents::LastLaunchDateKey);
    });
    Launch(DateTime(2024, 3, 12, 12), 0, [](const TelemetryHooks::PlayTime& played) {
        EXPECT_EQ(played.TotalMinutes, 10);
        EXPECT_EQ(played.MinutesOfCurrentInstall, 0);
        EXPECT_EQ(played.SessionsOfCurrentInstall, 1);
    });
}

TEST_F(PlayTime, APeriodBeforeTheRecordIsLoadedIsDroppedWithAnError) {
    Start();
    // The start-up module has not run in this test, so the update finds no loaded record.
    PlayTimeTrackerEvents::UpdatePlayTimeTelemetry();
    EXPECT_EQ(TakeLog("PlayTimeTracking not initialized"), 1);
}

}
}
