/*
 * Base behaviour for events that are built up first and logged later: it holds the telemetry event
 * and an optional delay timer that raises `DelayComplete`.
 */
#include "framework/telemetry/events/Event.h"

namespace Kelto::Analytics::Events {

void Event::Create() {
    if (GetEventName().empty()) throw InvalidOperationError("EventName cannot be null or empty");
    // A repeated call keeps the existing event and its properties.
    if (!_event) _event.emplace(GetEventName());
}

void Event::AddProperty(const std::string& key, const std::string& value) {
    if (_event) _event->AddParameter(key, value);
}

// With 3 left on the timer, a delay of 5 is ignored, while a delay of 2 replaces the timer.
void Event::DelayBy(float duration) {
    // Of several delays, the one that ends first counts.
    if (_timer && _timer->IsStarted() && _timer->GetTimeRemaining() <= duration) return;
    _timer = std::make_unique<AutoTimer>(duration);
    _timer->Completed.Add(this, [this](ITimer&) { DelayComplete(); });
    _timer->Start();
}

void Event::Dispose() {
    if (_timer) _timer->Dispose();
    DelayComplete.Clear();
}

}
