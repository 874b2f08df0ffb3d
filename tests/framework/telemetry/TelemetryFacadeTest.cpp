/*
 * Tests KeltoTelemetry and what stands behind it: services, user properties, contexts, typed
 * events, the install referrer and the clocks. SetUp adds a service that notes what it is given,
 * while a recorder listens beside it, so a test can tell what was announced from what a service
 * accepted. A service first holds events in a queue. LogInitEvents plays the queue back and ends
 * it, which is why several tests call it before they look for events in the service. Delays and
 * store answers only move on when a test steps the engine.
 */
#include "engine/core/Clock.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/KeltoTelemetryWrapperConfiguration.h"
#include "framework/telemetry/events/Event.h"
#include "framework/telemetry/events/IEventService.h"
#include "framework/telemetry/referrer/GooglePlayInstallReferrerClient.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"
#include "framework/telemetry/time/DurationTracker.h"
#include "support/EngineTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::Analytics {
namespace {

using testing::ElementsAre;

/// Notes what reaches it, and takes only names that start with "Keep".
class NotingTelemetryService : public TelemetryService {
public:
    std::vector<std::string> Queued;
    std::vector<std::string> Logged;
    std::vector<std::string> Timed;

    std::string GetName() const override { return "Noting"; }
    // The queue belongs to the base class and is optional. Once it has been given up, nothing can
    // be held any more.
    bool CanQueueEvents() const override { return QueuedEvents.has_value(); }
    bool CanLogEvent(const std::string& name) const override { return name.starts_with("Keep"); }
    // Passes the event on to the base class, whose queue is what LogInitEvents later plays back.
    void QueueEvent(const std::string& name, const TelemetryParameters& parameters) override {
        Queued.push_back(name);
        TelemetryService::QueueEvent(name, parameters);
    }
    void LogEvent(const std::string& name, const TelemetryParameters&) override { Logged.push_back(name); }
    void StartTimedEvent(const std::string& name, const TelemetryParameters&) override { Timed.push_back(name); }
    void EndTimedEvent(const std::string&, const TelemetryParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void RemoveUserProperty(const std::string&) override {}
    void AddUserProperty(const std::string&, const TelemetryParameters&) override {}
    void AppendUserProperty(const std::string&, const TelemetryParameters&) override {}
    void UpdateUserProperties() override {}
};

// A typed event with nothing but a name; its properties are added by the test.
class CakeEaten : public Events::Event {
public:
    std::string GetEventName() const override { return "CakeEaten"; }
};

class Telemetry : public Testing::ManualEngineTest {
protected:
    void SetUp() override {
        // Without a list of services, every registered one is active.
        WriteContent("resources/Configs/Telemetry_GooglePlay.json", R"({"TimerCutoff": 100})");
        Start();
        SaveManager::PrewarmInstance();
        KeltoTelemetry::GetConfiguration();
        TelemetryServiceManager::Add(Service);
    }

    // Kept by the fixture so that the tests can read its lists after it has been handed to the
    // manager.
    std::shared_ptr<NotingTelemetryService> Service = std::make_shared<NotingTelemetryService>();
    Testing::TelemetryRecorder Recorder;
};

TEST_F(Telemetry, ADisabledServiceHoldsTheFirstTwentyOneEventsAndThenOnlyWhatItMayLog) {
    Service->SetEnabled(false);
    // Odd numbers give names the service accepts, even ones names it refuses.
    for (int index = 0; index < 25; ++index)
        KeltoTelemetry::LogEvent(index % 2 ? "Keep" + std::to_string(index) : "Drop" + std::to_string(index));
    EXPECT_EQ(Recorder.Names.size(), 25u) << "handlers hear of every event";

    Service->SetEnabled(true);
    Service->LogInitEvents();
    // The queue took numbers 0 to 20. Of these the ten odd ones, Keep1 to Keep19, pass CanLogEvent
    // on the way out. Keep21 and Keep23 came after the queue was full and are lost.
    EXPECT_EQ(Service->Logged.size(), 10u);
    EXPECT_EQ(Service->Logged.front(), "Keep1");
    EXPECT_EQ(Service->Logged.back(), "Keep19");
    // Playing the events back also ends the queue, even though the service is still in use.
    EXPECT_FALSE(Service->CanQueueEvents());

    Service->SetEnabled(false);
    KeltoTelemetry::LogEvent("KeepLate");
    EXPECT_EQ(Service->Logged.size(), 10u) << "with the queue gone, a disabled service loses the event";
}

TEST_F(Telemetry, NamesWithEmptyPiecesAreFilledInButRecordedAsLogged) {
    KeltoTelemetry::GetConfiguration().IsEventNameCollectionEnabled = true;
    // Nothing is waiting yet; the call only ends the queue, so the events below go straight to the
    // service.
    Service->LogInitEvents();
    // The gap between the two dots is an empty piece and becomes UNKNOWN on its way to the
    // service.
    KeltoTelemetry::LogEvent("Keep..Menu");
    KeltoTelemetry::LogEvent("Keep..Menu", {}, true);
    // The event goes out under the name DEBUG, and the caller's own TYPE is kept. The service
    // refuses that name, so it is missing from the list below.
    KeltoTelemetry::LogDebug("Oven", {{"TYPE", "Mine"}});
    EXPECT_THAT(Service->Logged, ElementsAre("Keep.UNKNOWN.Menu", "Keep.UNKNOWN.Menu"));
    EXPECT_EQ(Recorder.Parameters["DEBUG"].at("TYPE"), "Mine");

    // The file is keyed by the name as it was logged, gap included. The 1 is the mark for having
    // ignored the whitelist and not a count: Keep..Menu was logged twice and DEBUG once.
    const JsonValue names =
        Json::KeltoJson::JSONDecode(FileSystem::ReadText(KeltoTelemetry::GetTelemetryEventsFilePath()));
    EXPECT_EQ(Json::KeltoJson::JSONEncode(names), R"({"Keep..Menu":1, "DEBUG":1})");
}

TEST_F(Telemetry, TheListOfServicesPicksByTheEndOfTheClassName) {
    // Replaces the set of active services and returns how many are active now.
    const auto pick = [&](const std::vector<std::string>& names, bool useAll) {
        TelemetryServiceManager::UpdateActiveServices(names, useAll);
        return TelemetryServiceManager::GetListOfServices().size();
    };
    // With an empty list the flag decides between all and none. The short name and the full class
    // name both pick the service.
    EXPECT_EQ(pick({}, true), 1u);
    EXPECT_EQ(pick({}, false), 0u);
    EXPECT_EQ(pick({"Noting"}, false), 1u);
    EXPECT_EQ(pick({"NotingTelemetryService"}, false), 1u);
    EXPECT_EQ(pick({"Amplitude"}, false), 0u);

    // The last pick left no service active, so this shows that timed events ignore the selection.
    KeltoTelemetry::StartTimedEvent("Bake");
    EXPECT_THAT(Service->Timed, ElementsAre("Bake")) << "timed events reach inactive services too";
}

TEST_F(Telemetry, UserPropertiesAreKeptInUpperCaseAndAFixedValueHidesAFunction) {
    // Both spellings lead to one property. The fixed 3 was set first, and the function added
    // afterwards does not replace it.
    KeltoTelemetry::SetUserProperty("level", std::optional<std::string>("3"));
    KeltoTelemetry::SetUserProperty("LEVEL", Callback<std::string()>(Unowned([] { return std::string("9"); })));
    // An optional without a value is stored as the text "null", whereas a JSON null in the table
    // below sets nothing at all. The number 5 becomes text.
    KeltoTelemetry::SetUserProperty("Missing", std::optional<std::string>());
    KeltoTelemetry::SetUserProperties({{"Null", JsonValue()}, {"Stars", 5}});
    EXPECT_EQ(TelemetryServiceManager::GetUserProperty("Level"), "3");
    EXPECT_EQ(TelemetryServiceManager::GetUserProperty("MISSING"), "null");
    EXPECT_EQ(TelemetryServiceManager::GetUserProperty("stars"), "5");
    EXPECT_FALSE(TelemetryServiceManager::GetUserProperty("NULL"));
}

TEST_F(Telemetry, AContextLogsItsEventsWhenItEndsAndAUniqueEventReplacesTheOthers) {
    Service->LogInitEvents();
    // Contexts nest, and the full name joins them from the outermost inwards with a dot after
    // each.
    KeltoTelemetry::StartContext(TelemetryContext("Menu"));
    KeltoTelemetry::StartContext(TelemetryContext("Settings"));
    EXPECT_EQ(KeltoTelemetry::GetFullContext(), "Menu.Settings.");
    KeltoTelemetry::GetCurrentContext()->AddEvent(TelemetryEvent("KeepFirst"));
    // The flag marks the event as unique, which throws out KeepFirst, already waiting in the
    // context. KeepAfter is added later and stays.
    KeltoTelemetry::GetCurrentContext()->AddEvent(TelemetryEvent("KeepOnly", true));
    KeltoTelemetry::GetCurrentContext()->AddEvent(TelemetryEvent("KeepAfter"));
    // Ends the inner context only: its events are logged now and Menu is current again.
    KeltoTelemetry::EndContext();
    EXPECT_THAT(Service->Logged, ElementsAre("KeepOnly", "KeepAfter"));
    EXPECT_EQ(KeltoTelemetry::GetFullContext(), "Menu.");

    // Clearing drops the context along with its waiting events, so the count stays at two.
    KeltoTelemetry::GetCurrentContext()->AddEvent(TelemetryEvent("KeepNever"));
    KeltoTelemetry::ClearContext();
    EXPECT_EQ(Service->Logged.size(), 2u);
}

TEST_F(Telemetry, ATypedEventCollectsUntilLoggedAndADelayStillTakesLateProperties) {
    Service->LogInitEvents();
    KeltoTelemetry::Initialize();
    const auto events = CoreServices::Get<IEventService>();
    ASSERT_TRUE(events);
    events->Get<CakeEaten>()->AddProperty("Bites", "7");
    // Until the event is logged, Get returns the same object, which is how properties from
    // different places come together.
    EXPECT_EQ(events->Get<CakeEaten>(), events->Get<CakeEaten>());
    // Two seconds are asked for. After one the event is still open and takes Crumbs; after two and
    // a half it has gone out with both properties.
    events->LogEventWithDelay<CakeEaten>(2);
    StepSeconds(1);
    events->Get<CakeEaten>()->AddProperty("Crumbs", "many");
    EXPECT_EQ(Recorder.Count("CakeEaten"), 0);
    StepSeconds(1.5f);
    ASSERT_EQ(Recorder.Count("CakeEaten"), 1);
    EXPECT_EQ(Recorder.Parameters["CakeEaten"].size(), 2u);
    // Logging closes the collected event, so Get now returns a fresh one without the old
    // properties.
    EXPECT_FALSE(events->Get<CakeEaten>()->GetTelemetryEvent()->GetParameters().contains("Bites"));
}

TEST_F(Telemetry, TheInstallReferrerIsAskedForOnceAndReportedWithWholeTimestamps) {
    // This setting is what the device's store answers with, so it has to be there before the
    // request.
    SettingsFile::Set("device.installReferrer", R"({"GooglePlayInstant": false, "InstallReferrer": "utm_source=friend",
        "InstallBeginTimestampSeconds": 1710158400, "ReferrerClickTimestampSeconds": 1710158000})");
    GooglePlayInstallReferrerClient client;
    int heard = 0;
    client.DetailsReceived.Add(Unowned([&](const GooglePlayInstallReferrerDetails&) { ++heard; }));
    // The answer arrives only while the engine steps, so the second request is made while the
    // first is still open.
    client.RequestDetails();
    client.RequestDetails();
    Step(2);
    ASSERT_EQ(heard, 1) << "two requests before the connection is up share one answer";
    ASSERT_TRUE(client.GetDetails());
    EXPECT_EQ(client.GetDetails()->InstallReferrer, "utm_source=friend");

    // Known details are answered at once, without the store.
    SettingsFile::Set("device.installReferrer", "");
    // The store has nothing to say now, and no step follows the request, so the answer must come
    // from the details kept by the first client.
    GooglePlayInstallReferrerClient later;
    later.DetailsReceived.Add(Unowned([&](const GooglePlayInstallReferrerDetails&) { ++heard; }));
    later.RequestDetails();
    EXPECT_EQ(heard, 2);

    KeltoTelemetry::Initialize();
    Step(2);
    ASSERT_EQ(Recorder.Count("InstallReferral"), 1);
    // The timestamp is sent as plain digits, without a decimal part or an exponent.
    EXPECT_EQ(Recorder.Parameters["InstallReferral"].at("InstallBeginTimestampSeconds"), "1710158400");
}

TEST_F(Telemetry, ADurationCountsWholeSecondsOnTheDevicesClockAndDatesComeFromTheValidatedOne) {
    Downloads::DurationTracker tracker;
    const double now = Downloads::Timestamp::GetUnixTimestamp();
    // The start counts as zero, so the elapsed time equals the present timestamp. The two match
    // exactly because the clock stands still between steps.
    EXPECT_EQ(tracker.End(), now) << "one that never began measures from 1970";
    tracker.Begin();
    StepSeconds(2.5f);
    // Fractions are cut off: 2.5 seconds give 2, and 3.5 give 3 where rounding would give 4.
    EXPECT_EQ(tracker.CurrentTimeElapsed(), 2);
    StepSeconds(1);
    EXPECT_EQ(tracker.End(), 3);
    // The date and time carry no time of day, only the day, which is taken from the validated
    // clock.
    EXPECT_EQ(Downloads::Timestamp::GetDateTime().GetTimeOfDay(), TimeSpan());
    EXPECT_EQ(Downloads::Timestamp::GetDateTime().GetDate(), ValidatedTime::GetUtcTime().GetDate());
}

}
}
