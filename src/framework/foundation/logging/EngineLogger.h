#pragma once

#include "framework/foundation/logging/ILogger.h"

namespace Kelto {

/// The logger that writes to the engine's log. It is the current one until another is put in its place.
class EngineLogger final : public ILogger {
public:
    static EngineLogger& GetDefault();
    static ILogger& GetCurrent();
    /// Null puts the default back.
    static void SetCurrent(std::shared_ptr<ILogger> logger);

    void Log(eLogLevel level, std::string_view tag, std::string_view message, const Tracked* context) override;
    void LogException(const std::exception& exception, const Tracked* context) override;

    bool IsLogTypeAllowed(eLogLevel level) const override { return _isLogEnabled && level >= _filterLevel; }
    bool IsLogEnabled() const override { return _isLogEnabled; }
    void SetLogEnabled(bool isEnabled) override { _isLogEnabled = isEnabled; }
    eLogLevel GetFilterLevel() const override { return _filterLevel; }
    void SetFilterLevel(eLogLevel level) override { _filterLevel = level; }

private:
    static inline std::shared_ptr<ILogger> s_current;

    bool _isLogEnabled = true;
    eLogLevel _filterLevel = eLogLevel::INFO;
};

}
