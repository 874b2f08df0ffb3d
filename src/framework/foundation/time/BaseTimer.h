#pragma once

#include "framework/foundation/time/ITimer.h"

namespace Kelto {

/// What `AutoTimer` and `Timing::Timer` share: all but who advances them.
class BaseTimer : public Tracked, public ITimer {
public:
    BaseTimer(const BaseTimer&) = delete;
    BaseTimer& operator=(const BaseTimer&) = delete;

    float GetDuration() const { return _duration; }
    void SetDuration(float seconds) override { _duration = seconds; }
    float GetTimeElapsed() const override { return _duration - _timeRemaining; }
    /// Below zero by the overshoot once the timer has completed.
    float GetTimeRemaining() const override { return _timeRemaining; }

    bool IsStarted() const override { return _isStarted; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsPaused() const { return _isPaused; }
    bool IsDisposed() const { return _isDisposed; }

    /// Whether a running timer stands still while the game is paused.
    void SetHandlingPauseManager(bool isHandling);

    void Reset() override;
    void Start() override;
    /// Keeps the time remaining.
    void Stop() override;
    void Pause();
    /// Starts the timer if it is not running.
    void Resume();
    /// Drops every listener and subscription. Destroying the timer does as much.
    virtual void Dispose();

protected:
    BaseTimer(float startTime, bool useUnscaledTime);

    void UpdateTime();

private:
    void OnTimerComplete();
    void OnGamePaused();
    void OnGameResumed();

    float _duration;
    float _timeRemaining;
    bool _useUnscaledTime;
    bool _isHandlingPauseManager = false;
    bool _isPausedByGame = false;
    bool _isDisposed = false;
    bool _isCompleted = false;
    bool _isPaused = false;
    bool _isStarted = false;
};

}
