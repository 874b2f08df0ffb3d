#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Where log entries go. `context` is the object that an entry is about, if any.
class ILogger {
public:
    virtual ~ILogger() = default;

    /// An empty tag means none.
    virtual void Log(eLogLevel level, std::string_view tag, std::string_view message, const Tracked* context) = 0;
    virtual void LogException(const std::exception& exception, const Tracked* context) = 0;

    virtual bool IsLogTypeAllowed(eLogLevel level) const = 0;
    virtual bool IsLogEnabled() const = 0;
    virtual void SetLogEnabled(bool isEnabled) = 0;
    /// The lowest level that is written.
    virtual eLogLevel GetFilterLevel() const = 0;
    virtual void SetFilterLevel(eLogLevel level) = 0;
};

/// A logger whose entries can be switched off by tag.
class ITagLogger {
public:
    virtual ~ITagLogger() = default;

    virtual bool IsTagEnabled(std::string_view tag) const = 0;
    virtual void SetTagEnabled(std::string_view tag, bool isEnabled) = 0;
};

/// The platform's own log.
class INativeLogger {
public:
    virtual ~INativeLogger() = default;

    virtual void Log(std::string_view tag, std::string_view message) = 0;
};

}
