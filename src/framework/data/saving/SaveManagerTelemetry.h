#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

#include <deque>

namespace Kelto::Saving {

class InvalidSignatureException;

enum class SavingTelemetryEventType {
    MismatchedHash,
    MismatchedLegacyHash,
    HashWriteException,
    SaveFileWriteException,
    HashReadException,
    SaveFileReadException,
    ModuleUpdateSuccess,
    ModuleUpdateFailure,
    LegacyLoadingFailure,
};
ENUM_NAMES(SavingTelemetryEventType, MismatchedHash, MismatchedLegacyHash, HashWriteException, SaveFileWriteException,
           HashReadException, SaveFileReadException, ModuleUpdateSuccess, ModuleUpdateFailure, LegacyLoadingFailure)

/// Saving never stops the app: its failures become events in this queue.
class SaveManagerTelemetry {
public:
    /// An event that waits for the telemetry library to send it.
    struct TelemetryEvent {
        bool IsWhitelistIgnored = false;
        std::string Name;
        Engine::OrderedMap<std::string, std::string> Parameters;
    };

    static constexpr const char* FirstLaunchEvent = "FirstLaunch";

    static inline Engine::Event<> EventQueued;

    static std::deque<TelemetryEvent>& GetQueuedEvents();
    /// This platform has no cloud key-value store, so whatever is set, false is recorded.
    static bool GetCloudEnabled() { return s_IsCloudEnabled; }
    static void SetCloudEnabled(bool) { s_IsCloudEnabled = false; }
    static bool IsCloudEnabled() { return GetCloudEnabled(); }

    static void LogEvent(const std::string& logType, SavingTelemetryEventType eventType,
                         Engine::OrderedMap<std::string, std::string> parameters = {});
    static void LogException(const std::string& logType, SavingTelemetryEventType eventType,
                             const std::exception& exception);
    static void LogException(const std::string& logType, const InvalidSignatureException& exception);

    /// Runs the work and returns whether it got through. A failure is reported as `failureType`, or as a mismatched
    /// hash when it is one.
    static bool Attempt(const std::string& logType, SavingTelemetryEventType failureType,
                        const std::function<void()>& work);

private:
    static inline bool s_IsCloudEnabled = false;
};

}
