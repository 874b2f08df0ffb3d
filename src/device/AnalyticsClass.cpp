#include "device/Plugins.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/FailureRun.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <unistd.h>

#include <mutex>
#include <utility>
#include <vector>

// The analytics client uploads nothing. It lists each operation as a line of JSON in analytics/operations.jsonl, and
// keeps the user properties that a server would hold in analytics/user-properties.json. Tables arrive as JSON text.
namespace DesktopDevice {

namespace {

constexpr std::int64_t LARGEST_OPERATIONS_FILE = 4 << 20;

std::string GetAnalyticsPath(std::string_view name) {
    return Paths::Combine(DataFolders::GetRoot(), "analytics", name);
}

/// Analytics must never stop the game, so a full disk only costs the record. The records reach the disk on the
/// background thread, in the order of the calls, since each is synced and a frame must not wait for the disk.
void TryRecording(std::function<void()> record) {
    BackgroundWork::Post([record = std::move(record)] {
        static FailureRun recording(eLogLevel::WARNING, "Recording analytics");
        try {
            record();
            recording.Succeed();
        } catch (const IoError& error) {
            recording.Fail(error);
        }
    });
}

void RecordOperation(const char* name, std::initializer_list<StrictJson> arguments) {
    StrictJson list = StrictJson::Array();
    for (const StrictJson& argument : arguments)
        list.Add(argument);
    TryRecording([name, list = std::move(list), path = GetAnalyticsPath("operations.jsonl"),
                  old = GetAnalyticsPath("operations.old.jsonl")] {
        if (FileSystem::FileExists(path) && FileSystem::GetFileSize(path) > LARGEST_OPERATIONS_FILE)
            FileSystem::Move(path, old);
        FileSystem::Append(path, StrictJson::Object().Set("operation", name).Set("arguments", list).ToString() + "\n");
    });
}

/// The changes of the stored properties that no write has taken yet. A write is on its way whenever there are any,
/// and takes all that came meanwhile, so that a burst of changes, as at the launch, costs one write.
struct WaitingChanges {
    std::mutex Lock;
    std::vector<std::function<void(StrictJson&)>> Changes;
    /// A child made by `fork` has none of its parent's writes on their way.
    pid_t Process = getpid();
};

WaitingChanges& GetWaitingChanges() {
    static WaitingChanges waiting;
    return waiting;
}

/// On the background thread: runs the waiting changes on the stored properties, in their order, and writes them back
/// once when they changed something.
void WriteUserProperties(const std::string& path) {
    WaitingChanges& waiting = GetWaitingChanges();
    std::vector<std::function<void(StrictJson&)>> changes;
    {
        const std::scoped_lock lock(waiting.Lock);
        changes = std::exchange(waiting.Changes, {});
    }
    const std::string before = FileSystem::FileExists(path) ? FileSystem::ReadText(path) : "{}";
    StrictJson properties = StrictJson::TryParse(before).value_or(StrictJson());
    if (properties.GetKind() != StrictJson::Kind::Object) properties = StrictJson::Object();
    for (const auto& change : changes)
        change(properties);
    if (const std::string after = properties.ToString(true); after != before) FileSystem::Write(path, after);
}

/// Runs `change` on the stored properties, and writes them back when it changed something.
void ChangeUserProperties(std::function<void(StrictJson&)> change) {
    WaitingChanges& waiting = GetWaitingChanges();
    {
        const std::scoped_lock lock(waiting.Lock);
        if (waiting.Process != getpid()) {
            waiting.Changes.clear();
            waiting.Process = getpid();
        }
        waiting.Changes.push_back(std::move(change));
        if (waiting.Changes.size() > 1) return;
    }
    TryRecording([path = GetAnalyticsPath("user-properties.json")] { WriteUserProperties(path); });
}

void DefineAnalyticsSetUp(BridgeObject& client) {
    client.Define("setTrackingOptions", [](const std::string& options) {
        RecordOperation("setTrackingOptions", {StrictJson::Parse(options)});
    });
    client.Define("enableCoppaControl", [] { RecordOperation("enableCoppaControl", {}); });
    client.Define("trackSessionEvents", [](bool isOn) { RecordOperation("trackSessionEvents", {isOn}); });
    client.Define("initialize", [](const std::string& key, const std::optional<std::string>& userId) {
        RecordOperation("initialize", {key, userId ? StrictJson(*userId) : StrictJson()});
    });
    client.Define("setServerUrl", [](const std::string& url) { RecordOperation("setServerUrl", {url}); });
    client.Define("setLogging", [](bool isOn) { RecordOperation("setLogging", {isOn}); });
}

void DefineAnalyticsProperties(BridgeObject& client) {
    client.Define("setUserPropertyOnce", [](const std::string& key, const std::string& value) {
        RecordOperation("setUserPropertyOnce", {key, value});
        ChangeUserProperties([key, value](StrictJson& properties) {
            if (properties[key].IsNull()) properties.Set(key, value);
        });
    });
    client.Define("addToUserProperty", [](const std::string& key, int amount) {
        RecordOperation("addToUserProperty", {key, amount});
        ChangeUserProperties([key, amount](StrictJson& properties) {
            const bool isNumber = properties[key].GetKind() == StrictJson::Kind::Integer;
            properties.Set(key, (isNumber ? properties[key].AsInt64() : 0) + amount);
        });
    });
    client.Define("setUserProperties", [](const std::string& json) {
        const StrictJson table = StrictJson::Parse(json);
        RecordOperation("setUserProperties", {table});
        ChangeUserProperties([table](StrictJson& properties) {
            for (const auto& member : table.GetMembers())
                properties.Set(member.name, member.value);
        });
    });
    for (const char* name : {"addTableToUserProperty", "appendTableToUserProperty"})
        client.Define(name, [name](const std::string& key, const std::string& json) {
            RecordOperation(name, {key, StrictJson::Parse(json)});
        });
}

}

void InstallAnalyticsClass() {
    BridgeObject& client = Bridge::DefineClass("com.kelto.analytics.AnalyticsClient");
    DefineAnalyticsSetUp(client);
    DefineAnalyticsProperties(client);
    client.Define("logEvent", [](const std::string& name, const std::optional<std::string>& properties) {
        RecordOperation("logEvent", {name, StrictJson::Parse(properties.value_or(""))});
    });
}

}
