/*
 * Holds the program's choice of current logger, and writes to the engine's log what the switch and
 * the level filter let through.
 */
#include "framework/foundation/logging/EngineLogger.h"

namespace Kelto {

EngineLogger& EngineLogger::GetDefault() {
    // Never deleted, so the reference stays valid even for static objects that log while the
    // program ends.
    static auto* const s_default = new EngineLogger;
    return *s_default;
}

ILogger& EngineLogger::GetCurrent() { return s_current ? *s_current : GetDefault(); }

void EngineLogger::SetCurrent(std::shared_ptr<ILogger> logger) { s_current = std::move(logger); }

void EngineLogger::Log(eLogLevel level, std::string_view tag, std::string_view message, const Tracked*) {
    // Before "::" C++ looks up only types and namespaces, so this means the engine's Log and not
    // the method of that name.
    if (IsLogTypeAllowed(level)) Log::Write(level, tag, message);
}

void EngineLogger::LogException(const std::exception& exception, const Tracked*) {
    if (IsLogTypeAllowed(eLogLevel::EXCEPTION)) Log::Exception(exception);
}

}
