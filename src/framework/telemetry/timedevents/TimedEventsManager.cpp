#include "framework/telemetry/timedevents/TimedEventsManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Analytics::TimedEvents {

namespace {

/// Ties the hash to this app, so that a save copied from another one does not pass.
std::string GetHashSalt() { return SettingsFile::GetText("app.identifier"); }

std::string Seconds(float seconds) { return fmt::format("{:.6f}", seconds); }

}

TimedEventsManager::TimedEventsManager(std::string saveManagerKey)
    : _initializationTime(Clock::LocalNow()), _logger(saveManagerKey), _saveManagerKey(std::move(saveManagerKey)) {
    _step = FrameLoop::Append(ePhase::UPDATE, typeid(TimedEventsManager), {this, &TimedEventsManager::Step});
    OnEventEnded.Add(this, [this](const TelemetryTimer& timer) { _logger.LogEvent(timer); });
    _sessionId = ComputeSessionId();
    _isInitialized = true;
    if (_shouldFlushOnInitialization) FlushSavedTimers();
}

TimedEventsManager::~TimedEventsManager() {
    FrameLoop::Remove(_step);
    OnEventEnded.Clear();
}

std::string TimedEventsManager::GetMd5HashString(std::string_view input) {
    return Encoding::ToUpperHex(Digest::Of(DigestKind::Md5, input));
}

std::string TimedEventsManager::GetParametersString(const TelemetryParameters* parameters) {
    if (!parameters || parameters->empty()) return "";
    std::string text;
    for (const auto& [key, value] : *parameters)
        text += fmt::format(" {}: {},", key, value);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(',') + 1);
    return text;
}

void TimedEventsManager::SetLoggingEnabled(bool isEnabled) {
    _isLoggingEnabled = isEnabled;
    _logger.SetEnabled(isEnabled);
}

bool TimedEventsManager::WarnIfUninitialized(const std::string& eventName) const {
    if (_isInitialized) return false;
    Vevazez::LogWarning(Tag, "A TimedEventsManager is uninitialized for event " + eventName + ".");
    return true;
}

std::string TimedEventsManager::ComputeSessionId() const {
    return GetMd5HashString(DeviceFacts::GetUniqueIdentifier() + std::to_string(_initializationTime.GetTicks()));
}

std::string TimedEventsManager::GetEventId(const std::string& sessionId) {
    return sessionId + "_" + std::to_string(_eventCount++);
}

template <class... Args>
void TimedEventsManager::DebugLog(std::string_view format, const Args&... args) const {
    if (_isDebugEnabled) Vevazez::Log(Tag, "[" + _saveManagerKey + "] " + fmt::format(fmt::runtime(format), args...));
}

void TimedEventsManager::Step() {
    _autoSaveTimer += Time::Delta();
    if (_autoSaveTimer >= _autoSaveInterval) {
        _autoSaveTimer = 0;
        SaveTimers(_saveManagerKey, _eventTimers);
    }
    if (!_isInitialized || _isPaused || (_isHandlingPauseManager && PauseManager::Instance()->IsPaused())) return;

    if (_autoFlushInterval != 0) {
        _autoFlushTimer += Time::Delta();
        if (_autoFlushTimer >= _autoFlushInterval) {
            _autoFlushTimer = 0;
            FlushSavedTimers();
        }
    }
    _thresholdedTimers.clear();
    for (auto entry = _eventTimers.begin(); entry != _eventTimers.end(); ++entry) {
        TelemetryTimer& timer = entry.value();
        timer.Advance(Time::UnscaledDelta());
        if (_flushThreshold > 0 && timer.GetAccumulatedTime() > _flushThreshold)
            _thresholdedTimers.push_back(entry->first);
    }
    for (const std::string& name : std::vector(_thresholdedTimers))
        FlushTimedEvent(name);
}

void TimedEventsManager::StartTimedEvent(const std::string& eventName, TelemetryParameters* parameters) {
    if (WarnIfUninitialized(eventName) || eventName.empty()) return;
    EndTimedEvent(eventName);

    auto kept = _eventTimers.find(eventName);
    if (kept == _eventTimers.end()) {
        TelemetryParameters ownParameters;
        TelemetryParameters& table = parameters ? *parameters : ownParameters;
        const bool hadEntries = !table.empty();
        const std::string id = GetEventId(_sessionId);
        table[TelemetryTimer::EventIdKey] = id;
        TelemetryTimer timer(eventName, Json::KeltoJson::JSONEncode(JsonValue(table)));
        timer.SetEventId(id);
        timer.SetHandlingPauseManager(_isHandlingPauseManager);
        timer.Start(true);
        _eventTimers[eventName] = std::move(timer);
        DebugLog(hadEntries || parameters ? "Started timed event \"{}\" ({})" : "Started timed event \"{}\"{}",
                 eventName, hadEntries || parameters ? GetParametersString(&table) : "");
    } else {
        kept.value().Start();
        DebugLog("Resumed timed event \"{}\" ({})...", eventName, Seconds(kept->second.GetAccumulatedTime()));
    }
}

void TimedEventsManager::EndTimedEvent(const std::string& eventName, const TelemetryParameters*) {
    if (WarnIfUninitialized(eventName) || eventName.empty()) return;
    auto found = _eventTimers.find(eventName);
    if (found == _eventTimers.end()) return;
    TelemetryTimer& timer = found.value();
    timer.Stop();

    const float time = timer.GetAccumulatedTime();
    const int cutoff = KeltoTelemetry::GetTimerCutoffThreshold();
    if (time > static_cast<float>(cutoff)) {
        _eventTimers.erase(found);
        Vevazez::LogError(Tag, "Removed timed event " + eventName + " (over cutoff: " + Strings::ToText(time) + " / " +
                                   Strings::ToText(cutoff) + ").");
        return;
    }
    if (time < _flushThreshold) {
        DebugLog("Ended timed event \"{}\" without flush (below threshold: {} / {}).", eventName, Seconds(time),
                 Seconds(_flushThreshold));
        return;
    }
    FlushTimedEvent(eventName);
    DebugLog("Ended timed event \"{}\" ({}).", eventName, Seconds(time));
}

void TimedEventsManager::FlushTimedEvent(const std::string& eventName) {
    if (WarnIfUninitialized(eventName) || eventName.empty()) return;
    const auto found = _eventTimers.find(eventName);
    if (found == _eventTimers.end()) return;
    // The listeners may change the table, so they get a copy.
    const TelemetryTimer flushed = found->second;
    OnEventEnded(flushed);
    DebugLog("Flushed timed event \"{}\" ({}).", eventName, Seconds(flushed.GetAccumulatedTime()));

    auto still = _eventTimers.find(eventName);
    if (still == _eventTimers.end()) return;
    if (still->second.IsStarted())
        still.value().Start(true);
    else
        _eventTimers.erase(still);
}

void TimedEventsManager::RemoveTimedEvent(const std::string& eventName) {
    if (WarnIfUninitialized(eventName)) return;
    _eventTimers.erase(eventName);
}

void TimedEventsManager::FlushSavedTimers() {
    for (const auto& [name, timer] : LoadTimers(_saveManagerKey))
        if (!_eventTimers.contains(name)) _eventTimers[name] = timer;
    if (!_eventTimers.empty()) DebugLog("Flushing {} timed events...", _eventTimers.size());
    std::vector<std::string> names;
    for (const auto& entry : _eventTimers)
        names.push_back(entry.first);
    for (const std::string& name : names)
        FlushTimedEvent(name);
    SaveTimers(_saveManagerKey, _eventTimers);
}

void TimedEventsManager::ClearTimers() {
    _eventTimers.clear();
    SaveTimers(_saveManagerKey, _eventTimers);
}

void TimedEventsManager::SaveTimers(const std::string& key,
                                    const OrderedMap<std::string, TelemetryTimer>& eventTimers) {
    Hashtable saved;
    for (const auto& [name, timer] : eventTimers)
        saved[name] = timer.ToHashtable();
    const std::string json = Json::KeltoJson::JSONEncode(saved);
    const auto saves = SaveManager::Instance();
    if (!json.empty()) saves->Save(key, json, true);
    saves->Save(GetTimerValidationHashKey(), GetMd5HashString(GetHashSalt() + json), true);
    for (const auto& [name, timer] : eventTimers)
        DebugLog("Saved timed event \"{}\" ({}).", name, Seconds(timer.GetAccumulatedTime()));
    if (!eventTimers.empty()) DebugLog("Saved {} timed events.", eventTimers.size());
}

OrderedMap<std::string, TelemetryTimer> TimedEventsManager::LoadTimers(const std::string& key) {
    const auto saves = SaveManager::Instance();
    saves->Load();
    const std::string json = saves->Load(key, "");
    const std::string hash = saves->Load(GetTimerValidationHashKey(), "");
    if (!json.empty() && Strings::ToUpper(hash) != GetMd5HashString(GetHashSalt() + json)) {
        DebugLog("Failed to load timed events.");
        KeltoTelemetry::LogDebug("Failed to load timed events. Invalid hash.");
        OnLoadValidationFailed();
        return {};
    }
    OrderedMap<std::string, TelemetryTimer> timers;
    const JsonValue document = Json::KeltoJson::JSONDecode(json);
    if (const Hashtable* table = document.AsTable()) {
        for (const auto& [name, value] : *table) {
            if (value.IsNull()) continue;
            TelemetryTimer timer(name, "");
            timer.FromHashtable(value.AsTable());
            DebugLog("Loaded timed event \"{}\" ({}).", name, Seconds(timer.GetAccumulatedTime()));
            timers[name] = std::move(timer);
        }
    }
    if (!timers.empty()) DebugLog("Loaded {} timed events.", timers.size());
    return timers;
}

}
