/*
 * Drives a TimedEventsManager named "Baking" through stepped time and checks the CSV it writes and
 * the timers it keeps. A test starts the engine and prewarms the SaveManager before building the
 * manager, because unfinished timers pass through saves. Rows are read back through one helper, so
 * a check on their number shows whether a timer was reported or is still waiting. The last test
 * chains three launches, each picking up the save and CSV left by the one before.
 */
#include "engine/core/Strings.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/telemetry/timedevents/TimedEventsManager.h"
#include "support/EngineTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::Analytics::TimedEvents {
namespace {

class TimedEvents : public Testing::ManualEngineTest {
protected:
    std::vector<std::string> ReadCsv() const {
        // A CSV that does not exist yet reads as no rows, the same as an empty one.
        const std::string path = GetFolder() / "data/files/Baking.csv";
        if (!FileSystem::FileExists(path)) return {};
        std::vector<std::string> lines = Strings::Split(FileSystem::ReadText(path), '\n');
        // Text that ends in a newline splits into one extra empty piece; without dropping it, one
        // written row would count as two.
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
};

TEST_F(TimedEvents, AnEndedActivityBecomesOneCsvLineWithItsQuotesDoubled) {
    Start();
    SaveManager::PrewarmInstance();
    TimedEventsManager timers("Baking");
    TelemetryParameters parameters{{"Cake", R"(The "Big" One)"}};
    timers.StartTimedEvent("Bake", &parameters);
    // The parameters go in by pointer because starting the event writes EVENT_ID back into the
    // caller's map. The suffix counts from 0.
    EXPECT_EQ(parameters.at("EVENT_ID"), timers.GetSessionId() + "_0");
    StepSeconds(3);
    timers.EndTimedEvent("Bake");

    const auto lines = ReadCsv();
    ASSERT_EQ(lines.size(), 1u);
    // Stepping by frames may land slightly short of 3 seconds, hence 2.9 or 3.0, and the clock may
    // show second 03 or 04.
    EXPECT_THAT(lines[0], testing::MatchesRegex(R"("2024/03/11","12:00:0[34]","Bake","(2\.9|3\.0)[0-9]*",)"
                                                R"("[0-9A-F]{32}_0","Cake: The ""Big"" One")"));
    EXPECT_TRUE(timers.GetTimers().empty());
}

TEST_F(TimedEvents, PastTheThresholdATimerReportsAndGoesOnWhileBelowItWaits) {
    Start();
    SaveManager::PrewarmInstance();
    TimedEventsManager timers("Baking");
    timers.SetFlushThreshold(10);
    timers.StartTimedEvent("Knead");
    StepSeconds(10.5f);
    // The threshold of 10 is crossed during these 10.5 seconds: one row is written and the timer
    // runs on with the remaining half second or so.
    EXPECT_EQ(ReadCsv().size(), 1u);
    EXPECT_LT(timers.GetTimers().at("Knead").GetAccumulatedTime(), 1);

    StepSeconds(4);
    timers.EndTimedEvent("Knead");
    EXPECT_EQ(ReadCsv().size(), 1u) << "below the threshold an ended timer is kept";
    // Starting the same name again resumes the kept time: about 0.5 left over, plus 4, plus the
    // next 1, gives 5.5.
    timers.StartTimedEvent("Knead");
    StepSeconds(1);
    EXPECT_NEAR(timers.GetTimers().at("Knead").GetAccumulatedTime(), 5.5f, 0.1f);

    // A frame longer than a second is the app in the background, and counts for nothing.
    Step(1, 2);
    EXPECT_NEAR(timers.GetTimers().at("Knead").GetAccumulatedTime(), 5.5f, 0.1f);
}

TEST_F(TimedEvents, TimersLeftFromTheLastRunAreReportedUnlessTheirSaveWasEdited) {
    // This launch ends with Decorate still running, so nothing but its saved state can carry the
    // timer over.
    RunLaunch([&] {
        SaveManager::PrewarmInstance();
        TimedEventsManager timers("Baking");
        timers.StartTimedEvent("Decorate");
        StepSeconds(6);
    });
    RunLaunch([&] {
        SaveManager::PrewarmInstance();
        TimedEventsManager timers("Baking");
        EXPECT_TRUE(timers.GetTimers().empty());
        const auto lines = ReadCsv();
        ASSERT_EQ(lines.size(), 1u);
        // The timer ran for 6 seconds but is reported with about 5, so time since the last save is
        // lost when a launch ends.
        EXPECT_THAT(lines[0], testing::ContainsRegex(R"("Decorate","(4\.9|5\.0)[0-9]*")"))
            << "the timer as it was last saved";

        timers.StartTimedEvent("Decorate");
        StepSeconds(6);
    });
    RunLaunch([&] {
        SaveManager::PrewarmInstance();
        const std::string saved = SaveManager::Instance()->Load("Baking", "");
        // Puts a 9 in front of the stored number, so 5.0 would become 95.0. The text still parses;
        // it is the hash that no longer matches.
        SaveManager::Instance()->Save("Baking",
                                      Strings::Replace(saved, R"("ACCUMULATED_TIME":)", R"("ACCUMULATED_TIME":9)"));
        // The recorder has to exist before the manager, since the failed load is reported while
        // the manager is being constructed.
        Testing::TelemetryRecorder recorder;
        TimedEventsManager timers("Baking");
        EXPECT_EQ(recorder.Parameters["DEBUG"]["TYPE"], "Failed to load timed events. Invalid hash.");
        EXPECT_TRUE(timers.GetTimers().empty());
        EXPECT_EQ(ReadCsv().size(), 1u) << "an edited save is dropped, not reported";
    });
}

}
}
