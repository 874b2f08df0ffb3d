/*
 * Drives the on-screen telemetry console as a tester would: events are logged through
 * KeltoTelemetry, then the drawn texts are read, buttons clicked and the wheel turned. SetUp
 * switches the window on in the configuration and adds the component, so entries logged afterwards
 * reach it. The last test leaves the drawing aside and checks the mail text built from the
 * collected event names.
 */
#include "framework/telemetry/console/TelemetryConsole.h"

#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/KeltoTelemetryWrapperConfiguration.h"
#include "support/DebugWindows.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::Analytics {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class TelemetryConsoleTest : public Testing::ManualEngineTest {
protected:
    // The document is written before Start so that the setting is there when the configuration
    // loads; the component comes last.
    void SetUp() override {
        WriteContent("resources/Configs/Telemetry_GooglePlay.json", R"({"ShowConsoleWindow": true})");
        Start();
        Build(R"(<Object><TelemetryConsole /></Object>)");
    }
};

TEST_F(TelemetryConsoleTest, ListsWhatTheFacadeReportsAndCountsEachNameOnce) {
    for (int time = 0; time < 2; ++time)
        KeltoTelemetry::LogEvent("CompleteCake", {{"Recipe", "Lemon drizzle"}});
    KeltoTelemetry::LogEvent("SaveRecipe");
    KeltoTelemetry::SetUserProperty("FAVOURITE_CAKE", "Lemon");

    std::vector<std::string> texts = Testing::ReadDebugTexts();
    // Three events were logged under two names, and the counter shows names.
    EXPECT_THAT(texts, Contains(HasSubstr("Event count for Current Session: 2")));
    EXPECT_THAT(texts, Contains("FAVOURITE_CAKE=Lemon"));
    // Parameters are hidden until the tester asks for them.
    EXPECT_THAT(texts, Not(Contains(HasSubstr("Recipe="))));

    // The label carries the current state, so it also proves that the option was off before the
    // click. The choice is stored in the preferences.
    Testing::ClickDebugButton("Parameters: False");
    EXPECT_EQ(Preferences::GetInt(TelemetryConsole::ShowParametersKey), 1);
    texts = Testing::ReadDebugTexts();
    EXPECT_THAT(texts, Contains("   Recipe=Lemon drizzle"));
    Testing::Screenshot("telemetry-console");

    Testing::ClickDebugButton("User Properties: True");
    EXPECT_THAT(Testing::ReadDebugTexts(), Not(Contains("FAVOURITE_CAKE=Lemon")));
}

TEST_F(TelemetryConsoleTest, ANewEntryShowsTheEndAndTheTesterCanScrollBack) {
    // Forty entries are more than the window shows at once, so the list has to scroll. The
    // two-digit numbers keep every name distinct.
    for (int number = 0; number < 40; ++number)
        KeltoTelemetry::LogEvent(fmt::format("Step{:02}", number));
    const auto find = [](std::string_view text) -> std::optional<Rect> {
        // Called for its effect: it brings the items up to date before they are searched.
        Testing::ReadDebugTexts();
        for (const DebugGui::Item& item : DebugGui::GetItems())
            if (item.Text == text) return item.Area;
        return std::nullopt;
    };
    const std::optional<Rect> pinned = find("Step39");
    ASSERT_TRUE(pinned);

    // The pointer has to be over the list for the wheel to scroll it.
    InputFeed::MouseMove(pinned->GetCenter());
    for (int turn = 0; turn < 20; ++turn) {
        InputFeed::MouseWheel({0, 1});
        // Reading the texts after each turn lets the console take the turn in before the next one.
        Testing::ReadDebugTexts();
    }
    const float scrolled = find("Step39")->y;
    EXPECT_LT(scrolled, pinned->y - 100) << "scrolled back towards the start";
    EXPECT_EQ(find("Step39")->y, scrolled) << "and it stays there";

    KeltoTelemetry::LogEvent("Step40");
    // The new last entry sits where the old last one was, which shows that the list jumped back to
    // its end.
    EXPECT_NEAR(find("Step40")->y, pinned->y, 1) << "a new entry shows the end";
}

TEST_F(TelemetryConsoleTest, TheQaMailTellsWhichNamesIgnoredTheWhitelist) {
    // Switched on before logging, because names are only gathered while it is set.
    KeltoTelemetry::GetConfiguration().IsEventNameCollectionEnabled = true;
    KeltoTelemetry::LogEvent("CompleteCake");
    // The third argument lets the event pass the whitelist, and the long form of the mail shows it
    // as 1.
    KeltoTelemetry::LogEvent("DEBUG", {}, true);
    EXPECT_EQ(TelemetryConsole::GetEmailBody(false), "CompleteCake\nDEBUG\n");
    EXPECT_EQ(TelemetryConsole::GetEmailBody(true), "CompleteCake(0)\nDEBUG(1)\n");
}

}
}
