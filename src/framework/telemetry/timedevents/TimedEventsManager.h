#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Tracked.h"
#include "framework/telemetry/timedevents/TelemetryTimer.h"

namespace Kelto::Analytics::TimedEvents {

/// Measures named activities across runs: one timer per name, advanced every frame, saved every few seconds with a
/// hash that shows tampering, and reported to `OnEventEnded` (by default, a line of a CSV file) when the activity
/// ends or its time passes `FlushThreshold`.
///
///     m_Timers = std::make_unique<TimedEventsManager>("RecipeBookTimers");
///     m_Timers->StartTimedEvent("BrowseRecipes");
class TimedEventsManager : public Engine::Tracked {
public:
    static constexpr const char* Tag = "TimedEventsManager";

    /// Reports and removes the timers left over from the last run, unless told otherwise.
    explicit TimedEventsManager(std::string saveManagerKey = "TimedTelemetryEvents");
    ~TimedEventsManager() override;
    TimedEventsManager(const TimedEventsManager&) = delete;
    TimedEventsManager& operator=(const TimedEventsManager&) = delete;

    Event<const TelemetryTimer&> OnEventEnded;
    Event<> OnLoadValidationFailed;

    static std::string GetMd5HashString(std::string_view input);
    static std::string GetParametersString(const TelemetryParameters* parameters);

    TimedEventsLogger& GetLogger() { return _logger; }
    const OrderedMap<std::string, TelemetryTimer>& GetTimers() const { return _eventTimers; }
    std::string GetTimerValidationHashKey() const { return _saveManagerKey + "Validation"; }
    const std::string& GetSessionId() const { return _sessionId; }

    bool IsDebugEnabled() const { return _isDebugEnabled; }
    void SetDebugEnabled(bool isEnabled) { _isDebugEnabled = isEnabled; }
    bool IsLoggingEnabled() const { return _isLoggingEnabled; }
    void SetLoggingEnabled(bool isEnabled);
    bool IsHandlingPauseManager() const { return _isHandlingPauseManager; }
    void SetHandlingPauseManager(bool isHandling) { _isHandlingPauseManager = isHandling; }
    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool isPaused) { _isPaused = isPaused; }
    /// In seconds; 0 for never.
    void SetAutoFlushInterval(float seconds) { _autoFlushInterval = seconds; }
    void SetAutoSaveInterval(float seconds) { _autoSaveInterval = seconds; }
    /// In seconds; 0 for never. A timer that passes it is reported and starts again from 0.
    void SetFlushThreshold(float seconds) { _flushThreshold = seconds; }

    /// The parameters gain "EVENT_ID".
    void StartTimedEvent(const std::string& eventName, TelemetryParameters* parameters = nullptr);
    void EndTimedEvent(const std::string& eventName, const TelemetryParameters* parameters = nullptr);
    void FlushTimedEvent(const std::string& eventName);
    void RemoveTimedEvent(const std::string& eventName);
    void FlushSavedTimers();
    void ClearTimers();
    void SaveTimers(const std::string& key, const OrderedMap<std::string, TelemetryTimer>& eventTimers);
    OrderedMap<std::string, TelemetryTimer> LoadTimers(const std::string& key);

    void Step();

private:
    bool WarnIfUninitialized(const std::string& eventName) const;
    std::string GetEventId(const std::string& sessionId);
    std::string ComputeSessionId() const;
    template <class... Args>
    void DebugLog(std::string_view format, const Args&... args) const;

    Engine::DateTime _initializationTime;
    TimedEventsLogger _logger;
    OrderedMap<std::string, TelemetryTimer> _eventTimers;
    std::vector<std::string> _thresholdedTimers;
    bool _isDebugEnabled = false;
    bool _isLoggingEnabled = true;
    bool _isHandlingPauseManager = false;
    bool _isInitialized = false;
    bool _isPaused = false;
    bool _shouldFlushOnInitialization = true;
    float _autoFlushInterval = 0;
    float _autoFlushTimer = 0;
    float _autoSaveInterval = 5;
    float _autoSaveTimer = 0;
    float _flushThreshold = 0;
    int _eventCount = 0;
    std::string _saveManagerKey;
    std::string _sessionId;
    Engine::FrameLoop::StepId _step{};
};

}
