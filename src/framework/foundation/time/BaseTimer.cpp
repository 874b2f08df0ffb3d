/*
 * Counts a duration down while the timer is started and not paused. Whoever drives it must call
 * `UpdateTime` once a frame, since that subtracts the frame's delta. A pause by the game is marked
 * apart from a pause by the caller, so that the game's resuming lifts only its own.
 */
#include "framework/foundation/time/BaseTimer.h"

#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto {

BaseTimer::BaseTimer(float startTime, bool useUnscaledTime)
    : _duration(startTime), _timeRemaining(startTime), _useUnscaledTime(useUnscaledTime) {}

void BaseTimer::SetHandlingPauseManager(bool isHandling) {
    // Asking for the current state again does nothing, so the handlers are not added twice.
    if (std::exchange(_isHandlingPauseManager, isHandling) == isHandling) return;
    if (isHandling) {
        PauseManager::Paused.Add(this, &BaseTimer::OnGamePaused);
        PauseManager::Resumed.Add(this, &BaseTimer::OnGameResumed);
    } else {
        PauseManager::Paused.Remove(this, &BaseTimer::OnGamePaused);
        PauseManager::Resumed.Remove(this, &BaseTimer::OnGameResumed);
    }
}

void BaseTimer::Reset() {
    _isCompleted = _isPaused = _isPausedByGame = _isStarted = false;
    _timeRemaining = _duration;
}

void BaseTimer::Start() {
    Reset();
    _isStarted = true;
}

void BaseTimer::Stop() { _isStarted = _isCompleted = false; }

void BaseTimer::Pause() {
    _isPaused = true;
    // Takes the pause over from the game, so that `OnGameResumed` leaves it in place.
    _isPausedByGame = false;
}

void BaseTimer::Resume() {
    _isPaused = _isPausedByGame = false;
    if (!_isStarted) Start();
}

void BaseTimer::Dispose() {
    if (std::exchange(_isDisposed, true)) return;
    Completed.Clear();
    SetHandlingPauseManager(false);
}

void BaseTimer::UpdateTime() {
    if (!_isStarted || _isPaused) return;
    _timeRemaining -= _useUnscaledTime ? Time::UnscaledDelta() : Time::Delta();
    if (_timeRemaining <= 0) OnTimerComplete();
}

void BaseTimer::OnTimerComplete() {
    // The flags are settled before the event, so a listener may call `Start` to run the timer
    // again.
    _isStarted = false;
    _isCompleted = true;
    Completed(*this);
}

void BaseTimer::OnGamePaused() {
    if (_isStarted && !_isPaused) _isPaused = _isPausedByGame = true;
}

void BaseTimer::OnGameResumed() {
    if (_isPausedByGame) _isPaused = _isPausedByGame = false;
}

}
