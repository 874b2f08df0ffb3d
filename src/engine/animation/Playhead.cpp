/*
 * Advances a time that may run past the clip and collects the events between the old and the new
 * position. A repeating clip is treated as laps laid end to end, so an event has one place on the
 * time line for each lap.
 */
#include "engine/animation/Playhead.h"

#include "engine/animation/AnimationClip.h"

namespace Engine {

namespace {

/// Keeps rounding in the sum of frame times from costing a clip one more frame.
constexpr double CLIP_SLACK = 1e-5;

// A clip without length does not repeat, which keeps `Move` from dividing by zero.
bool Repeats(float length, eWrapMode wrap) {
    return length > 0 && (wrap == eWrapMode::Loop || wrap == eWrapMode::PingPong);
}

}

float Playhead::GetClipTime(float length, eWrapMode wrap) const {
    if (!Repeats(length, wrap)) return Math::Clamp(GetTime(), 0, length);
    return wrap == eWrapMode::Loop ? Math::Repeat(GetTime(), length) : Math::PingPong(GetTime(), length);
}

std::vector<const ClipEvent*> Playhead::Move(const AnimationClip& clip, eWrapMode wrap, float step) {
    const double length = clip.GetLength();
    const bool repeats = Repeats(clip.GetLength(), wrap);
    const bool stops = !repeats && wrap != eWrapMode::ClampForever;
    const double from = stops ? std::clamp(m_Time, 0.0, length) : m_Time;
    m_Time = from + step;
    if (stops && step > 0 && m_Time > length - CLIP_SLACK) m_Time = length;
    if (stops && step < 0 && m_Time < CLIP_SLACK) m_Time = 0;

    const bool isArmed = std::exchange(m_IsArmed, false);
    const auto [low, high] = std::minmax(from, m_Time);
    // Starts one lap early when `low` is on a boundary, since an event at the clip's end shares
    // that time with the next lap's start. With length 2, a move from 4 to 4.5 looks at laps 1 and
    // 2.
    const int firstLap = repeats ? Math::CeilToInt(low / length) - 1 : 0;
    const int lastLap = repeats ? Math::FloorToInt(high / length) : 0;

    std::vector<std::pair<double, const ClipEvent*>> passed;
    for (int lap = firstLap; lap <= lastLap; ++lap) {
        const bool isReturn = wrap == eWrapMode::PingPong && lap % 2 != 0;
        for (const ClipEvent& event : clip.GetEvents()) {
            // The two turning points of a ping-pong belong to the outward lap alone.
            if (isReturn && (event.Time <= 0 || event.Time >= length)) continue;
            // Odd ping-pong laps are mirrored: with length 2, an event at 0.5 falls at 3.5 in lap
            // 1.
            const double time = lap * length + (isReturn ? length - event.Time : event.Time);
            // An event at the starting time was already given by the move that arrived there,
            // unless the playhead is armed. Laps below 0 stay excluded, or an armed loop at time 0
            // would raise the events of its end.
            const bool isLeftBehind = time == from && (!isArmed || lap < 0);
            if (time >= low && time <= high && !isLeftBehind) passed.emplace_back(time, &event);
        }
    }
    std::ranges::stable_sort(passed, {}, [](const auto& crossing) { return crossing.first; });
    if (step < 0) std::ranges::reverse(passed);

    std::vector<const ClipEvent*> events;
    events.reserve(passed.size());
    for (const auto& crossing : passed)
        events.push_back(crossing.second);
    return events;
}

}
