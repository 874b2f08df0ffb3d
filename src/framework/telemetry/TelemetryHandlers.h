#pragma once

#include "framework/telemetry/TelemetryEvent.h"

// Onlookers of `KeltoTelemetry`. They hear of everything, whether or not a service takes it.
namespace Kelto::Analytics {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;

    virtual void OnEventLogged(const std::string& name, const TelemetryParameters& parameters, bool isWhitelisted) = 0;
};

/// Told of each name in the event-name file, at start-up.
class ISavedEventHandler {
public:
    virtual ~ISavedEventHandler() = default;

    virtual void OnEventLoaded(const std::string& name, const TelemetryParameters& parameters, bool isWhitelisted) = 0;
};

class ITimedEventHandler {
public:
    virtual ~ITimedEventHandler() = default;

    virtual void OnTimedEventEnded(const std::string& name, const TelemetryParameters& parameters,
                                   bool isWhitelisted) = 0;
    virtual void OnTimedEventStarted(const std::string& name, const TelemetryParameters& parameters,
                                     bool isWhitelisted) = 0;
};

class IUserPropertyHandler {
public:
    virtual ~IUserPropertyHandler() = default;

    virtual void OnUserPropertyUpdated(const std::string& name, const std::string& value) = 0;
    virtual void OnUserPropertyUpdated(const std::string& name, const TelemetryParameters& parameters) = 0;
};

}
