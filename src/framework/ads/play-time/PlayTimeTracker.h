#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {
class AutoTimer;
class ITimer;
}

namespace Kelto::Advertising {

/// Adds a minute of play at the end of every full period. It runs on unscaled time and ignores the game's pause, so
/// only a stopped app stops it.
class PlayTimeTracker : public Tracked {
public:
    explicit PlayTimeTracker(float seconds);
    ~PlayTimeTracker() override;

    void StartTimer();
    void StopTimer();
    void Dispose();
    bool IsStarted() const;

private:
    void OnTimerDone(ITimer& timer);

    std::unique_ptr<AutoTimer> _adTimer;
};

}
