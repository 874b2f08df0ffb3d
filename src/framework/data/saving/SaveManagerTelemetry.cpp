/*
 * Turns saving failures into events in a shared queue and tells listeners through EventQueued.
 * Attempt runs a piece of work, catches the exceptions it throws and passes them to the fitting
 * LogException, which builds the parameters for LogEvent.
 */
#include "framework/data/saving/SaveManagerTelemetry.h"

#include "engine/core/TypeName.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/AppInfo.h"
#include "framework/data/saving/files/InvalidSignatureException.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Saving {

using namespace Engine;

std::deque<SaveManagerTelemetry::TelemetryEvent>& SaveManagerTelemetry::GetQueuedEvents() {
    static std::deque<TelemetryEvent> events;
    return events;
}

void SaveManagerTelemetry::LogEvent(const std::string& logType, SavingTelemetryEventType eventType,
                                    OrderedMap<std::string, std::string> parameters) {
    // Written last, so these two replace parameters of the same name from the caller.
    parameters["eventType"] = EnumName(eventType);
    parameters["TYPE"] = logType;
    GetQueuedEvents().push_back({.IsWhitelistIgnored = true, .Name = "DEBUG", .Parameters = std::move(parameters)});
    // Raised after the event is in the queue, so that handlers find it there.
    EventQueued();
}

void SaveManagerTelemetry::LogException(const std::string& logType, SavingTelemetryEventType eventType,
                                        const std::exception& exception) {
    if (AppInfo::IsDevelopmentBuild()) Vevazez::LogException(logType, exception);
    LogEvent(logType, eventType,
             {{"EXCEPTION", fmt::format("{}: {}", FullTypeName(typeid(exception)), exception.what())}});
}

void SaveManagerTelemetry::LogException(const std::string& logType, const InvalidSignatureException& exception) {
    const auto asText = [](const InvalidSignatureException::Digest& digest) {
        // A missing digest is sent as the word "null" and not left out.
        return digest ? Encoding::ToBase64(*digest) : "null";
    };
    LogEvent(logType, SavingTelemetryEventType::MismatchedHash,
             {{"expectedSignature", asText(exception.GetExpectedSignature())},
              {"signature", asText(exception.GetSignature())},
              {"signedData", exception.GetSignedData()}});
}

bool SaveManagerTelemetry::Attempt(const std::string& logType, SavingTelemetryEventType failureType,
                                   const std::function<void()>& work) {
    // The signature mismatch is caught first, or the general handler would report it under
    // failureType. Something thrown that is no std::exception passes through to the caller.
    try {
        work();
        return true;
    } catch (const InvalidSignatureException& mismatch) {
        Log::Write(eLogLevel::WARNING, logType, mismatch.what());
        LogException(logType, mismatch);
    } catch (const std::exception& error) {
        Log::Write(eLogLevel::WARNING, logType, error.what());
        LogException(logType, failureType, error);
    }
    return false;
}

}
