#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// A countdown that its owner advances by calling `Update` every frame. See also `AutoTimer`.
class Timer : public Tracked {
public:
    explicit Timer(float time = 0, bool useUnscaledTime = false)
        : UseUnscaledTime(useUnscaledTime), _timeLeft(time), _startTime(time) {}

    Event<> OnDone;
    Event<Timer&> OnTimerDone;
    /// Raised by every step that counts down without finishing.
    Event<> OnUpdate;

    void Start();
    void Start(float time);
    void Restart() { Start(); }
    void Stop();
    void Pause() { _isPaused = true; }
    /// Starts the timer if it is not running.
    void Resume();
    void Reset();
    void Update();

    float GetTimeLeft() const { return _timeLeft; }
    void SetTimeLeft(float seconds) { _timeLeft = seconds; }
    /// By how much the last step overshot zero.
    float GetDoneTimeOver() const { return _doneTimeOver; }
    void SetDoneTimeOver(float seconds) { _doneTimeOver = seconds; }
    /// The duration.
    float GetStartTime() const { return _startTime; }
    void SetStartTime(float seconds) { _startTime = seconds; }
    float GetTimeSpent() const { return _startTime - _timeLeft; }
    /// From 0 at the start to 1 at the end.
    float GetRatio() const { return _startTime == 0 ? 1 : Math::Clamp01(1 - _timeLeft / _startTime); }
    virtual float GetDeltaTime() const { return UseUnscaledTime ? Time::UnscaledDelta() : Time::Delta(); }

    bool IsPaused() const { return _isPaused; }
    void SetPaused(bool isPaused) { _isPaused = isPaused; }
    bool IsStarted() const { return _isStarted; }
    void SetStarted(bool isStarted) { _isStarted = isStarted; }
    bool IsDone() const { return _isDone; }
    void SetDone(bool isDone) { _isDone = isDone; }
    /// Whether the timer stands still while the game is paused.
    bool IsHandlingPauseManager() const { return _isHandlingPauseManager; }
    void SetHandlingPauseManager(bool isHandling) { _isHandlingPauseManager = isHandling; }

protected:
    bool UseUnscaledTime;

private:
    float _timeLeft;
    float _doneTimeOver = 0;
    float _startTime;
    bool _isPaused = false;
    bool _isStarted = false;
    bool _isHandlingPauseManager = false;
    bool _isDone = false;
};

}
