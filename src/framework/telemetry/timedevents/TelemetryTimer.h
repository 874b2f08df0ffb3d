#pragma once

#include "engine/core/DateTime.h"
#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/foundation/collections/JsonValue.h"
#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Analytics::TimedEvents {

/// How long one named activity has lasted, in unscaled seconds, across runs of the app.
class TelemetryTimer {
public:
    static constexpr const char* EventIdKey = "EVENT_ID";
    static constexpr const char* EventNameKey = "EVENT_NAME";
    static constexpr const char* AccumulatedTimeKey = "ACCUMULATED_TIME";
    static constexpr const char* ParametersJsonKey = "PARAMETERS_JSON";
    static constexpr const char* ParametersDelimiter = "; ";
    /// A longer frame is not counted: the app was most likely in the background.
    static constexpr float LongestStep = 1;

    TelemetryTimer() = default;
    TelemetryTimer(std::string eventName, std::string parametersJson);

    bool IsHandlingPauseManager() const { return _isHandlingPauseManager; }
    void SetHandlingPauseManager(bool isHandling) { _isHandlingPauseManager = isHandling; }
    bool IsStarted() const { return _isStarted; }
    float GetAccumulatedTime() const { return _accumulatedTime; }
    void SetAccumulatedTime(float seconds) { _accumulatedTime = seconds; }
    const std::string& GetEventId() const { return _eventId; }
    void SetEventId(std::string id) { _eventId = std::move(id); }
    const std::string& GetEventName() const { return _eventName; }
    const std::string& GetParametersJson() const { return _parametersJson; }

    /// Throws `InvalidCastError` for a member that is not text; members without a value are left out.
    TelemetryParameters GetParametersDictionary() const;
    /// "key: value" by key, without the event id, separated by "; ".
    std::string GetParametersString() const;

    void Reset();
    void Start(bool reset = false);
    void Stop() { _isStarted = false; }
    void Advance(float unscaledDelta);

    Hashtable ToHashtable() const;
    void FromHashtable(const Hashtable* hashtable);

private:
    bool _isHandlingPauseManager = false;
    bool _isStarted = false;
    float _accumulatedTime = 0;
    std::string _eventId;
    std::string _eventName;
    std::string _parametersJson;
};

/// Writes each timer that ends as a line of a CSV file in the persistent folder.
class TimedEventsLogger {
public:
    explicit TimedEventsLogger(const std::string& fileName);

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    /// 0 for no limit.
    void SetMaxLogLineCount(int count) { _maxLogLineCount = count; }
    std::string GetLogFilePath() const;

    /// "date","time","name","seconds","id","parameters"; quotes inside a field are doubled.
    static std::string FormatLine(const TelemetryTimer& timer, const Engine::DateTime& now);

    void LogEvent(const TelemetryTimer& timer);
    void DeleteLogFile();

private:
    bool _isEnabled = true;
    int _maxLogLineCount = 0;
    std::string _logFileName = "TimedTelemetryEvents.csv";
};

}
