/*
 * Tests when the clock may be trusted: a time server's answer is saved, and a later launch weighs
 * the device clock against it. LaunchTrustedAtNoon creates such a saved answer in a launch of its
 * own; the test then starts a second launch, with or without servers, and moves the device clock,
 * the saved values or the server's time. StartClock sets up the objects in their required order,
 * and coming back from the background makes the clock look at the device and ask the servers
 * again. The margin in play is six hours, both for the device's distance and for the answer's age.
 */
#include "framework/data/time/ValidatedTime.h"

#include "engine/core/Clock.h"
#include "engine/storage/Preferences.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/time/ValidatedTimeConfiguration.h"
#include "framework/foundation/time/UpdateRunner.h"
#include "support/Online.h"

namespace Kelto::ValidatedTimeTests {

using eMode = Servers::TimeServer::eMode;

const DateTime NOON(2031, 5, 6, 12, 0, 0);

// Global because the handlers are added in a static method, which has no fixture to write to.
std::vector<bool> g_TrustChanges;
int g_Responses = 0;

class ValidatedClock : public Testing::ManualEngineTest {
protected:
    /// In the order of a real launch: the clock first, then saving.
    static void StartClock(DateTime deviceTime) {
        // The two hours are the offset of local time, so noon UTC reads as 14:00.
        Clock::Fix(deviceTime, TimeSpan::FromHours(2));
        // Both handlers are added before the clock is created, so that they cannot miss a change
        // made during its start.
        ValidatedTime::TrustChanged.Add([](bool isTrusted) { g_TrustChanges.push_back(isTrusted); });
        ValidatedTime::ResponseReceived.Add([](Ref<ValidatedTime>) { ++g_Responses; });
        UpdateRunner::CreateInstance();
        ValidatedTime::PrewarmInstance();
        SaveManager::PrewarmInstance();
    }

    static void ComeBackFromBackground() {
        Application::SetPaused(true);
        Application::SetPaused(false);
    }

    /// A first launch that gets its answer, saved for the next.
    void LaunchTrustedAtNoon() {
        // The servers live only inside this launch. A second launch without an Online object of
        // its own has to judge by the saved answer alone.
        RunLaunch([this] {
            Testing::Online servers(*this);
            servers.Time.SetTime(NOON);
            StartClock(NOON);
            ASSERT_TRUE(StepUntilReal(&ValidatedTime::IsTrusted));
        });
    }

    bool AwaitAnswer() {
        // Taking the log removes what it matches, so a test that has already had an answer must
        // take that line first, or this returns at once with the old one.
        return StepUntilReal([this] { return TakeLog("NTP Time Received") > 0; });
    }
};

TEST_F(ValidatedClock, BecomesTrustedByAnAnswerAndThenIgnoresTheDeviceAndOlderAnswers) {
    Start();
    Testing::Online servers(*this);
    servers.Time.SetTime(NOON);
    // The device starts nine days behind the server, so the jump to the right date can only come
    // from the answer.
    StartClock(NOON.AddDays(-9));
    EXPECT_EQ(ValidatedTime::Instance()->ToString(),
              R"(IsTrusted="False", LocalTime="04/27/2031 14:00:00", UtcTime="04/27/2031 12:00:00")");

    ASSERT_TRUE(StepUntilReal(&ValidatedTime::IsTrusted));
    EXPECT_THAT(g_TrustChanges, testing::IsEmpty()) << "weighed while the answer's saves were still queued";
    EXPECT_TRUE(SaveManager::Instance()->ContainsEncryptedKey(ValidatedTime::UtcServerTimeKey));
    EXPECT_FALSE(Preferences::HasKey(ValidatedTime::UtcServerTimeKey));
    EXPECT_FALSE(Preferences::HasKey(ValidatedTime::SecondsSinceServerResponseKey));

    StepSeconds(10);
    TakeLog("NTP Time Received");
    const int responses = g_Responses;
    // The server now lies a day in the past and the device thirty days in the future. The answer
    // arrives but is older than the one held, so it raises no response event and moves nothing.
    servers.Time.SetTime(NOON.AddDays(-1));
    Clock::Fix(NOON.AddDays(30));
    ComeBackFromBackground();
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_EQ(g_Responses, responses);
    EXPECT_EQ(ValidatedTime::GetUtcTime().GetDate(), NOON.GetDate());
    EXPECT_TRUE(ValidatedTime::IsTrusted());
}

TEST_F(ValidatedClock, StaysUntrustedThroughBadAnswers) {
    Start();
    Testing::Online servers(*this);
    // Set before the start so that the first request already gets a bad answer.
    servers.Time.SetMode(eMode::TRUNCATED);
    StartClock(NOON);
    int expectedRequests = 0;
    for (const eMode mode : {eMode::TRUNCATED, eMode::UNSYNCHRONIZED, eMode::SILENT}) {
        servers.Time.SetMode(mode);
        ComeBackFromBackground();
        // The server's count runs on through all the rounds, so the target goes 5, 10, 15.
        expectedRequests += 5;
        ASSERT_TRUE(StepUntilReal([&] { return servers.Time.GetRequestCount() >= expectedRequests; }));
        // Leaves time for the last answer of the round to be handled, or for its absence to be
        // noticed.
        StepSeconds(2);
        EXPECT_FALSE(ValidatedTime::IsTrusted());
        EXPECT_EQ(ValidatedTime::GetUtcTime().GetYear(), NOON.GetYear()) << "a bad answer moved the clock";
    }
    EXPECT_EQ(g_Responses, 0);
}

TEST_F(ValidatedClock, TrustOutlastsARestartUntilTheDeviceStraysOrTheAnswerAges) {
    LaunchTrustedAtNoon();
    Start();
    // 6.1 hours from the saved answer is just outside the margin; the 5.9 hours used next are just
    // inside it.
    StartClock(NOON.AddHours(6.1));
    EXPECT_FALSE(ValidatedTime::IsTrusted());

    // From here the device is near enough for twelve hours; the answer is old after 72 steps of five minutes.
    Clock::Fix(NOON.AddHours(-5.9));
    ComeBackFromBackground();
    Step(2, 0.25f);
    // Four frames make a second, so this is 84008 frames or 21002 seconds, just past the 70th step
    // of 300 seconds. The 1200 frames after the check add one more step, and with it the answer is
    // too old.
    Step(70 * 300 * 4 + 8, 0.25f);
    EXPECT_TRUE(ValidatedTime::IsTrusted());
    Step(300 * 4, 0.25f);
    EXPECT_FALSE(ValidatedTime::IsTrusted());
    // Trust came and went in this launch without a server's answer, and no TrustChanged event told
    // of it.
    EXPECT_THAT(g_TrustChanges, testing::IsEmpty());
}

TEST_F(ValidatedClock, TrustFollowsEveryChangeOfTheSavedAnswerAndOfTheClock) {
    LaunchTrustedAtNoon();
    Start();
    StartClock(NOON);
    Step();
    ASSERT_TRUE(ValidatedTime::IsTrusted());
    const Ref<SaveManager> saves = SaveManager::Instance();
    const std::string serverTime = ValidatedTime::UtcServerTimeKey;
    const std::string aged = ValidatedTime::SecondsSinceServerResponseKey;
    const std::string farOff = NOON.AddDays(-2).ToString();
    // Each change in turn, and whether the clock is trusted once it is made. The clock keeps what it read of the two
    // values between frames, so each is weighed twice: at once, and after a frame.
    const struct {
        const char* Change;
        std::function<void()> Make;
        bool IsTrusted;
    } changes[] = {
        {"an answer two days off saved", [&] { saves->Save(serverTime, farOff); }, false},
        {"the noon answer saved again", [&] { saves->Save(serverTime, NOON.ToString()); }, true},
        {"the answer aged to the margin", [&] { saves->Save(aged, 6 * 3600); }, false},
        {"the age cleared", [&] { saves->Save(aged, "0"); }, true},
        {"an override of the answer", [&] { saves->GetOverrides()[serverTime] = farOff; }, false},
        {"the override taken away", [&] { saves->GetOverrides().erase(serverTime); }, true},
        {"the device clock seven hours on, with no answer in this run",
         [&] {
             Clock::Fix(NOON.AddHours(7));
             ComeBackFromBackground();
         },
         false},
        {"the device clock back at noon",
         [&] {
             Clock::Fix(NOON);
             ComeBackFromBackground();
         },
         true},
        {"the answer removed", [&] { saves->Remove(serverTime); }, false},
        // No longer secure, the value lives in the preference store, which may change behind the save manager.
        {"the answer written straight into the preferences",
         [&] { Preferences::SetString(serverTime, NOON.ToString()); }, true},
    };
    // The rows build on each other: a change that takes trust away is undone by the next one, so
    // they cannot be reordered or run alone. An age of 6 * 3600 seconds equals the margin exactly
    // and already counts as too old.
    for (const auto& change : changes) {
        change.Make();
        EXPECT_EQ(ValidatedTime::IsTrusted(), change.IsTrusted) << change.Change;
        Step();
        EXPECT_EQ(ValidatedTime::IsTrusted(), change.IsTrusted) << change.Change << ", a frame later";
    }

    // A queued write counts from the frame that applies it, as it is read from then on.
    saves->SaveThreadSafe(serverTime, farOff);
    EXPECT_TRUE(ValidatedTime::IsTrusted()) << "weighed against the queued value before it was applied";
    Step();
    EXPECT_FALSE(ValidatedTime::IsTrusted()) << "the applied value was not weighed";
}

TEST_F(ValidatedClock, AnAnswerNearTheSavedOneTellsThatTrustCameBack) {
    LaunchTrustedAtNoon();
    Start();
    Testing::Online servers(*this);
    servers.Time.SetTime(NOON.AddHours(1));
    // Three days off, the device is far outside the margin and the launch starts untrusted. The
    // server's answer is one hour from the saved one, well within six hours, so trust returns and
    // is announced.
    StartClock(NOON.AddDays(3));
    ASSERT_TRUE(AwaitAnswer());
    ASSERT_FALSE(g_TrustChanges.empty()) << "the device stood three days off, and the answer lies near the saved one";
    EXPECT_THAT(g_TrustChanges, testing::Each(true));
}

TEST_F(ValidatedClock, ReadsItsMarginFromTheConfiguration) {
    Start();
    const auto configuration = DynamicConfiguration::Create<ValidatedTimeConfiguration>();
    configuration->LoadFromJsonString(R"({"RefreshInterval": 60, "ErrorMargin": {"Hours": 1, "Minutes": 30}})");
    EXPECT_EQ(configuration->ErrorMargin, TimeSpan::FromMinutes(90));
    EXPECT_EQ(configuration->RefreshInterval, 60);
    // A margin that is not an object falls back to six hours. The interval is not mentioned and
    // returns to 300 instead of keeping 60, so a load starts from the defaults and not from the
    // values loaded before.
    configuration->LoadFromJsonString(R"({"ErrorMargin": 5})");
    EXPECT_EQ(configuration->ErrorMargin, TimeSpan::FromHours(6));
    EXPECT_EQ(configuration->RefreshInterval, 300);
}

}
