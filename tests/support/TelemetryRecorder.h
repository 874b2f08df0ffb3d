#pragma once

#include "framework/telemetry/KeltoTelemetry.h"

namespace Testing {

/// Collects the telemetry events that are logged while it lives, whitelisted or not.
class TelemetryRecorder : public Engine::Tracked, public Kelto::Analytics::IEventHandler {
public:
    TelemetryRecorder() { Kelto::KeltoTelemetry::AddEventHandler(this); }

    std::vector<std::string> Names;
    /// The latest parameters of each event.
    std::map<std::string, Kelto::TelemetryParameters> Parameters;

    int Count(const std::string& name) const { return static_cast<int>(std::ranges::count(Names, name)); }

private:
    void OnEventLogged(const std::string& name, const Kelto::TelemetryParameters& parameters, bool) override {
        Names.push_back(name);
        Parameters[name] = parameters;
    }
};

}
