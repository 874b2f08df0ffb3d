#include "framework/telemetry/timedevents/TelemetryTimer.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/foundation/collections/ValueConversion.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Analytics::TimedEvents {

namespace {

std::string Quote(std::string_view field) { return "\"" + Strings::Replace(field, "\"", "\"\"") + "\""; }

}

TelemetryTimer::TelemetryTimer(std::string eventName, std::string parametersJson)
    : _eventName(std::move(eventName)), _parametersJson(std::move(parametersJson)) {}

TelemetryParameters TelemetryTimer::GetParametersDictionary() const {
    TelemetryParameters parameters;
    const JsonValue json = Json::KeltoJson::JSONDecode(_parametersJson);
    if (const Hashtable* table = json.AsTable()) {
        for (const auto& [key, value] : *table)
            if (!value.IsNull()) parameters[key] = CastValue<std::string>(value);
    }
    return parameters;
}

std::string TelemetryTimer::GetParametersString() const {
    const JsonValue json = Json::KeltoJson::JSONDecode(_parametersJson);
    const Hashtable* table = json.AsTable();
    if (!table) return "";
    std::map<std::string, std::string> sorted;
    for (const auto& [key, value] : *table)
        if (key != EventIdKey) sorted[key] = value.ToString();
    std::string text;
    for (const auto& [key, value] : sorted)
        text += fmt::format("{}: {}{}", key, value, ParametersDelimiter);
    if (text.ends_with(ParametersDelimiter)) text.resize(text.size() - std::string_view(ParametersDelimiter).size());
    return text;
}

void TelemetryTimer::Reset() {
    _accumulatedTime = 0;
    _isStarted = false;
}

void TelemetryTimer::Start(bool reset) {
    if (reset) _accumulatedTime = 0;
    _isStarted = true;
}

void TelemetryTimer::Advance(float unscaledDelta) {
    if (!_isStarted || (_isHandlingPauseManager && PauseManager::Instance()->IsPaused())) return;
    if (unscaledDelta > LongestStep) {
        KeltoTelemetry::LogEvent("DEBUG.Timer.DeltaTime", {{"AccumulatedTime", Strings::ToText(_accumulatedTime)},
                                                           {"UnscaledDeltaTime", Strings::ToText(unscaledDelta)},
                                                           {"EventName", _eventName}});
        return;
    }
    _accumulatedTime += unscaledDelta;
}

Hashtable TelemetryTimer::ToHashtable() const {
    return {{EventNameKey, _eventName},
            {AccumulatedTimeKey, _accumulatedTime},
            {ParametersJsonKey, _parametersJson},
            {EventIdKey, _eventId}};
}

void TelemetryTimer::FromHashtable(const Hashtable* hashtable) {
    if (!hashtable) return;
    if (hashtable->contains(EventNameKey)) _eventName = GetValue(*hashtable, EventNameKey, _eventName);
    if (hashtable->contains(AccumulatedTimeKey))
        _accumulatedTime = GetValue(*hashtable, AccumulatedTimeKey, _accumulatedTime);
    if (hashtable->contains(ParametersJsonKey))
        _parametersJson = GetValue(*hashtable, ParametersJsonKey, _parametersJson);
    if (hashtable->contains(EventIdKey)) _eventId = GetValue(*hashtable, EventIdKey, _eventId);
}

TimedEventsLogger::TimedEventsLogger(const std::string& fileName)
    : _logFileName(Paths::ChangeExtension(fileName, ".csv")) {}

std::string TimedEventsLogger::GetLogFilePath() const {
    return Paths::Combine(DataFolders::GetPersistent(), _logFileName);
}

std::string TimedEventsLogger::FormatLine(const TelemetryTimer& timer, const DateTime& now) {
    return Strings::Join(std::vector{Quote(now.ToString("yyyy/MM/dd")), Quote(now.ToString("hh:mm:ss")),
                                     Quote(timer.GetEventName()), Quote(Strings::ToText(timer.GetAccumulatedTime())),
                                     Quote(timer.GetEventId()), Quote(timer.GetParametersString())},
                         ",");
}

void TimedEventsLogger::LogEvent(const TelemetryTimer& timer) {
    if (!_isEnabled || _logFileName.empty()) return;
    const std::string path = GetLogFilePath();
    Guarded("Writing a timed event", [&] {
        if (_maxLogLineCount > 0 && FileSystem::FileExists(path)) {
            std::vector<std::string> lines = Strings::Split(FileSystem::ReadText(path), '\n');
            if (!lines.empty() && lines.back().empty()) lines.pop_back();
            if (std::ssize(lines) >= _maxLogLineCount) {
                lines.erase(lines.begin(), lines.end() - (_maxLogLineCount - 1));
                FileSystem::Write(path, lines.empty() ? "" : Strings::Join(lines, "\n") + "\n");
            }
        }
        FileSystem::Append(path, FormatLine(timer, Clock::LocalNow()) + "\n");
    });
}

void TimedEventsLogger::DeleteLogFile() {
    const std::string path = GetLogFilePath();
    if (FileSystem::FileExists(path)) FileSystem::DeleteFile(path);
}

}
