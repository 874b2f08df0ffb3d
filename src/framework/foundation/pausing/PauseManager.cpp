/*
 * Switches the global pause on and off, telling event subscribers, state machines and registered
 * listeners in a fixed order that Resume mirrors.
 */
#include "framework/foundation/pausing/PauseManager.h"

#include "framework/foundation/patterns/Context.h"
#include "framework/foundation/pausing/PausableComponent.h"

namespace Kelto {

void PauseManager::Pause() {
    if (_isPaused) return;
    // Subscribers still see the game as running here, while listeners below are told with the flag
    // already set.
    Paused();
    _isPaused = true;
    Context::SetPaused(true);
    TellListeners(&PausableComponent::PauseBegin);
}

void PauseManager::Resume() {
    if (!_isPaused) return;
    // Listeners hear first, while IsGamePaused is still true; Resumed comes once it is false.
    TellListeners(&PausableComponent::PauseEnd);
    _isPaused = false;
    Context::SetPaused(false);
    Resumed();
}

void PauseManager::RegisterListener(PausableComponent* pausable) { _listeners.emplace_back(pausable); }

void PauseManager::UnregisterListener(PausableComponent* pausable) {
    const auto found = std::find(_listeners.begin(), _listeners.end(), pausable);
    if (found != _listeners.end()) _listeners.erase(found);
}

void PauseManager::TellListeners(void (PausableComponent::*notice)()) {
    // By index, since listeners may come and go on the way.
    for (size_t index = 0; index < _listeners.size(); ++index) // NOLINT(modernize-loop-convert)
        if (PausableComponent* listener = _listeners[index].Get()) (listener->*notice)();
}

}
