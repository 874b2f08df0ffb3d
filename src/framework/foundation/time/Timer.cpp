/*
 * Counts a duration down in steps: starting rewinds and arms the timer, each update subtracts one
 * delta, and the step that reaches zero disarms it and raises the done events.
 */
#include "framework/foundation/time/Timer.h"

#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto {

void Timer::Start() {
    Reset();
    _isStarted = true;
}

void Timer::Start(float time) {
    _startTime = time;
    Start();
}

void Timer::Stop() {
    _isStarted = false;
    _isDone = false;
    _timeLeft = _startTime;
}

void Timer::Resume() {
    _isPaused = false;
    if (!_isStarted) Start();
}

void Timer::Reset() {
    Stop();
    _isPaused = false;
    _doneTimeOver = 0;
}

void Timer::Update() {
    if (!_isStarted || _isPaused || (_isHandlingPauseManager && PauseManager::Instance()->IsPaused())) return;

    _timeLeft -= GetDeltaTime();
    if (_timeLeft > 0) return OnUpdate();

    _doneTimeOver = -_timeLeft;
    _timeLeft = 0;
    _isStarted = false;
    _isDone = true;

    // An owner may well drop its timer on hearing that it is done.
    const Ref<Timer> self = this;
    // The state is final before the handlers run, so one that calls Start here begins a new
    // countdown that nothing below undoes.
    OnDone();
    if (self) OnTimerDone(*this);
}

}
