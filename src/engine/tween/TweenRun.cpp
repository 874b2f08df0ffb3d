/*
 * Advances a tween or a series of tweens to an absolute time, however large the step. Reach starts
 * the run once its delay is over, plays each lap the time covers and raises the callbacks; a
 * series passes its eased time on to its members' Reach. Callbacks can stop the run, so IsLive is
 * checked again before going on.
 */
#include "engine/tween/TweenRun.h"

#include "engine/core/Log.h"

#include <limits>
#include <ranges>

namespace Engine {

namespace {

/// Keeps rounding in the sum of frame times from costing a tween one more frame.
constexpr double TWEEN_SLACK = 1e-5;

void CallBackFromTween(const Callback<>& callback) { Guarded("Tween", callback); }

}

bool TweenRun::IsLive() const { return !m_HasEnded && !m_IsStopped && (Target.IsNull() || Target.IsAlive()); }

double TweenRun::GetTotalLength() const { return Delay + Duration * std::max(Laps, 1); }

void TweenRun::Measure() {
    const float distance = Begin ? Begin() : 0;
    if (Rate > 0) Duration = distance / Rate;
}

void TweenRun::Reach(double time) {
    time -= Delay;
    if (time < -TWEEN_SLACK || !IsLive()) return;
    if (!m_HasStarted) Start();

    bool isAtEnd = false;
    while (IsLive()) {
        // With Duration 2 and time 5, two laps play to their end and the third stands at 1.
        const double inLap = time - m_Lap * Duration;
        const bool isLapOver = inLap >= Duration - TWEEN_SLACK;
        PlayLap(isLapOver ? Duration : std::max(inLap, 0.0));
        if (!isLapOver || !IsLive()) break;
        isAtEnd = Laps >= 0 && m_Lap + 1 >= Laps;
        if (isAtEnd) break;
        ++m_Lap;
        // Last to first, so that where members share a value the earliest one's start is shown
        // last.
        for (const Member& member : Members | std::views::reverse)
            member.Run->Rewind();
        // An endless lap without length is over at once and would loop forever.
        if (Duration <= 0 && Laps < 0) break;
    }

    if (IsLive()) CallBackFromTween(Stepped);
    if (!isAtEnd || !IsLive()) return;
    m_HasEnded = true;
    CallBackFromTween(Ended);
}

void TweenRun::Finish() {
    if (std::exchange(m_IsFinishing, true)) return;
    // An endless run ends with its current lap.
    if (Laps < 0) Laps = m_Lap + 1;
    Reach(std::numeric_limits<double>::max());
}

void TweenRun::Stop() {
    m_IsStopped = true;
    for (const Member& member : Members)
        member.Run->Stop();
}

void TweenRun::Start() {
    m_HasStarted = true;
    CallBackFromTween(Begun);
    // Rewind keeps m_HasStartValues, so later laps reuse the first start values.
    if (IsLive() && !std::exchange(m_HasStartValues, true)) Measure();
}

void TweenRun::PlayLap(double time) {
    const float ratio = Duration > 0 ? Eased(Ease, static_cast<float>(time / Duration)) : 1;
    if (Show) Show(ratio);
    const double position = Ease == eEase::LINEAR ? time : Duration * std::max(ratio, 0.0f);
    // By index: a member's callback may add to the series.
    for (size_t i = 0; i < Members.size() && IsLive(); ++i) {
        // The copy keeps the run alive if a callback changes the vector.
        const Member member = Members[i];
        member.Run->Reach(position - member.Start);
    }
}

void TweenRun::Rewind() {
    m_HasEnded = false;
    m_Lap = 0;
    if (!std::exchange(m_HasStarted, false) || !IsLive()) return;
    for (const Member& member : Members | std::views::reverse)
        member.Run->Rewind();
    if (Show) Show(0);
}

}
