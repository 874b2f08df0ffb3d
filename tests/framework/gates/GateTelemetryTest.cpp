/*
 * Checks what the gates report to telemetry and how mail is handed to the mail program.
 * AgeGateTelemetry gathers properties in a static bag and fills the gaps with defaults when an
 * event is sent; the recorder keeps the event names in order and the parameters by event name.
 * Because the bag and the list of installed apps outlive a test, the fixture empties them
 * afterwards.
 */
#include "framework/data/saving/SaveManager.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/gates/email/EmailManager.h"
#include "framework/telemetry/TelemetryHooks.h"
#include "support/EngineTest.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::AgeGates;

namespace {

class GateTelemetryTest : public ManualEngineTest {
protected:
    void SetUp() override {
        // Options have to be set before Start(), which brings the engine up with them.
        Options.RunsSceneHooks = true;
        Start();
    }

    void TearDown() override {
        // Values left in the static bag would take the place of the defaults that the next test
        // expects.
        AgeGateTelemetry::ClearAgeGateTelemetry();
        AgeGateTelemetry::SetListOfInstalledApps("");
        ManualEngineTest::TearDown();
    }

    // As a member it exists before SetUp() runs and until after TearDown(), so it spans the
    // engine's whole run.
    TelemetryRecorder Telemetry;
};

}

TEST_F(GateTelemetryTest, AnAttemptFillsTheBagsGapsAndASettingsGateHasNoInstalledApp) {
    std::vector<std::string> attempts;
    // Kept in a variable because the same callback is added twice and then removed. It refers to
    // the local list, so it must be removed before the test ends.
    const Callback<void(const std::string&)> handler(
        Unowned([&](const std::string& count) { attempts.push_back(count); }));
    AgeGateTelemetry::AddOnAttemptGateEvent(handler);
    AgeGateTelemetry::AddOnAttemptGateEvent(handler);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPoint, "SettingsButton");
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::AppName, "Settings");
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::Attempts, "1");
    AgeGateTelemetry::AttemptAgeGate();
    AgeGateTelemetry::RemoveOnAttemptGateEvent(handler);

    const TelemetryParameters& sent = Telemetry.Parameters["AttemptGate"];
    // Three entries were set above and the other nine are defaults, which differ by key:
    // "Unknown", "N/A" or "NotCrossPromo". The whole container is compared, so an extra or missing
    // key fails too.
    const TelemetryParameters expected{
        {"entry_point", "SettingsButton"},
        {"entry_point_details", "N/A"},
        {"gate_type", "Unknown"},
        {"app_name", "Settings"},
        {"attempts", "1"},
        {"attempt_images", "NotCrossPromo"},
        {"attempt_correct_answer", "NotCrossPromo"},
        {"hub_type", "NotCrossPromo"},
        {"creative_name", "NotCrossPromo"},
        {"app_currently_installed", "N/A"},
        {"duration", "Unknown"},
        {"attempt_result", "Unknown"},
    };
    EXPECT_EQ(sent.values_container(), expected.values_container());
    EXPECT_EQ(attempts, std::vector<std::string>{"1"}) << "one handler, told once";
}

TEST_F(GateTelemetryTest, ClosingAnExitGateReportsUnknownsAndTheExactInstalledName) {
    // Nothing was added to the bag, so counts come out as "0" and texts as "Unknown". Unlike the
    // settings gate, this one reports "false" for the installed app, not "N/A".
    AgeGateTelemetry::CloseExitGate();
    TelemetryParameters sent = Telemetry.Parameters["CloseExitGate"];
    EXPECT_EQ(sent.at("attempts"), "0");
    EXPECT_EQ(sent.at("parent_position_number"), "0");
    EXPECT_EQ(sent.at("app_currently_installed"), "false");
    EXPECT_EQ(sent.at("entry_point"), "Unknown");
    EXPECT_EQ(sent.at("close_reason"), "Unknown");
    EXPECT_EQ(sent.size(), 14u);

    AgeGateTelemetry::SetListOfInstalledApps("a,b");
    // The list is split at the comma and compared name by name: "b" is an entry, "ab" is not, and
    // neither is "a,b", which a plain text search would have found. Each pass overwrites the app
    // name of the one before.
    for (const auto& [app, installed] : {std::pair{"b", "true"}, {"ab", "false"}, {"a,b", "false"}}) {
        AgeGateTelemetry::AddProperty(AgeGateTelemetry::AppName, app);
        AgeGateTelemetry::OpenExitGate();
        EXPECT_EQ(Telemetry.Parameters["OpenExitGate"].at("app_currently_installed"), installed) << app;
    }
}

TEST_F(GateTelemetryTest, ResultsAreLoggedByKindAndTheAgeOutcomeOnce) {
    // The result number picks the last word of the name: 0 is Closed, 1 is Failed and 2 is
    // Success. The last argument goes in front, giving "Menu.AgeGate.Sequence.Failed", and a
    // second event is named after the view.
    AgeGates::Telemetry::TelemetryEvents::LogResult("AgeGateView", "Settings", AgeGateChallengeType::Sequence, 1, 2,
                                                    "Menu");
    EXPECT_EQ(Telemetry.Names, (std::vector<std::string>{"Menu.AgeGate.Sequence.Failed", "AgeGate"}));
    EXPECT_EQ(Telemetry.Parameters["AgeGate"].at("Failed Attempts"), "2");
    EXPECT_EQ(Telemetry.Parameters["AgeGate"].at("Age Gate Result"), "Failed");

    Telemetry.Names.clear();
    // A successful Age challenge adds the two MixedGate events to the usual pair, while a closed
    // one sends just the pair; hence six names from two calls.
    AgeGates::Telemetry::TelemetryEvents::LogResult("Legal", "", AgeGateChallengeType::Age, 2, 0, "");
    AgeGates::Telemetry::TelemetryEvents::LogResult("Legal", "", AgeGateChallengeType::Age, 0, 0, "");
    EXPECT_EQ(Telemetry.Names, (std::vector<std::string>{"AgeGate.Age.Success", "Legal", "MixedGate.UnderAge",
                                                         "MixedGate", "AgeGate.Age.Closed", "Legal"}));
    EXPECT_EQ(Telemetry.Parameters["MixedGate"].at("IsUnderage"), "True");
}

TEST_F(GateTelemetryTest, TheConsolesMailGoesToTheMailProgram) {
    // The hook is a callable that may be unset, so it is tested before it is called.
    ASSERT_TRUE(Analytics::TelemetryHooks::SendEmail);
    Analytics::TelemetryHooks::SendEmail("qa@example.org", "Events", "One & two");
    ASSERT_EQ(OpenedUrls.size(), 1u);
    // The ampersand in the text must become %26, or it would end the body field and start another.
    EXPECT_EQ(OpenedUrls[0], "mailto:qa%40example.org?subject=Events&body=One%20%26%20two");

    // The attachment is written into the body as text: after "Look" come two line breaks (%0A%0A),
    // then "card.png: /tmp/card.png" in escaped form.
    Email::EmailManager::SendEmail("a@example.org", "Card", "Look", true, "/tmp/card.png", "card.png", "image/png",
                                   false);
    ASSERT_EQ(OpenedUrls.size(), 2u);
    EXPECT_THAT(OpenedUrls[1], testing::EndsWith("body=Look%0A%0Acard.png%3A%20%2Ftmp%2Fcard.png"));
}

}
