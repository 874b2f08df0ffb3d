#pragma once

#include "engine/core/Callback.h"
#include "engine/tween/Ease.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// The settings and progress behind a `Tween`. Times are doubles so that long, endless tweens keep their pace.
struct TweenRun {
    struct Member {
        double Start;
        std::shared_ptr<TweenRun> Run;
    };

    Handle Target;
    Handle TagObject;
    std::string TagText;

    std::function<float()> Begin;
    std::function<void(float)> Show;
    /// A series' tweens, by start time.
    std::vector<Member> Members;

    double Duration = 0;
    /// Above zero, the duration follows from the distance.
    float Rate = 0;
    double Delay = 0;
    int Laps = 1;
    eEase Ease = eEase::OUT_QUAD;
    bool IsUnscaled = false;
    Callback<> Begun, Stepped, Ended;

    int BirthFrame = 0;
    double Elapsed = 0;
    bool IsPaused = false;
    bool IsInSeries = false;

    bool IsLive() const;
    /// Delay and laps included; an endless tween counts one lap.
    double GetTotalLength() const;

    /// Reads the start values, and from them the duration of a tween with a rate.
    void Measure();
    /// Plays on to this time since the tween was made.
    void Reach(double time);
    void Finish();
    void Stop();

private:
    void Start();
    void PlayLap(double time);
    void Rewind();

    int m_Lap = 0;
    bool m_HasStartValues = false;
    bool m_HasStarted = false;
    bool m_IsFinishing = false;
    bool m_HasEnded = false;
    bool m_IsStopped = false;
};

}
