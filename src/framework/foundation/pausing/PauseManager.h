#pragma once

#include "framework/foundation/services/Singleton.h"

namespace Kelto {

class PausableComponent;

/// The one global pause. The engine's clocks keep running: whatever must stand still follows this.
class PauseManager : public Singleton<PauseManager> {
public:
    /// Raised before the pause takes effect and the listeners are told.
    static inline Event<> Paused;
    /// Raised after the listeners have been told and the pause has ended.
    static inline Event<> Resumed;

    bool IsPaused() const { return _isPaused; }
    /// Whether the game stands paused now; false before the manager exists.
    static bool IsGamePaused() { return !IsInstanceNull() && Instance()->IsPaused(); }
    /// Pauses are not counted: one `Resume` ends any number of them.
    void Pause();
    void Resume();

    /// A pause that is already in progress is not announced to the new listener.
    void RegisterListener(PausableComponent* pausable);
    void UnregisterListener(PausableComponent* pausable);

private:
    void TellListeners(void (PausableComponent::*notice)());

    std::vector<Ref<PausableComponent>> _listeners;
    bool _isPaused = false;
};

}
