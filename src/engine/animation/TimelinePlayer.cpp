/*
 * Moves a playhead over the clips below this object and tells their behaviours when it enters,
 * stays in or leaves them. The first `Play` or `Evaluate` builds the behaviours, and they last
 * until `Stop`. A behaviour may call back into the player, so each walk holds the graph by a
 * pointer of its own.
 */
#include "engine/animation/TimelinePlayer.h"

#include "engine/core/Time.h"

namespace Engine {

REGISTER_TYPE(TimelinePlayer, Component);

void TimelinePlayer::Describe(Fields<TimelinePlayer>& fields) {
    fields.Optional("playAutomatically", &TimelinePlayer::m_PlayAutomatically);
}

// Reads the clips afresh rather than the graph, so it works before anything has played.
double TimelinePlayer::GetDuration() const {
    double duration = 0;
    for (const Ref<TimelineClip>& clip : GetComponentsInChildren<TimelineClip>(eSearch::INCLUDE_INACTIVE))
        duration = std::max(duration, clip->GetStart() + clip->GetDuration());
    return duration;
}

void TimelinePlayer::Play() {
    m_IsPlaying = true;
    BuildGraph();
}

void TimelinePlayer::Pause() {
    m_IsPlaying = false;
    // The graph stays, with its clips marked as left, so playing on sends `OnClipPlay` again.
    PauseClips(std::shared_ptr(m_Graph));
}

void TimelinePlayer::Stop() {
    m_IsPlaying = false;
    // The graph is detached first, so a nested `Stop` finds nothing to do. The time is reset last,
    // so the clips are still told where they stopped.
    PauseClips(std::exchange(m_Graph, nullptr));
    m_Time = 0;
}

void TimelinePlayer::Evaluate() {
    BuildGraph();
    const std::shared_ptr<Graph> graph = m_Graph;
    // Ends the walk as soon as a behaviour has stopped the timeline or had its graph replaced.
    for (size_t i = 0; graph && graph == m_Graph && i < graph->size(); ++i) {
        Entry& entry = (*graph)[i];
        // The end is exclusive: of clips at 0 to 2 and 2 to 3, only the second plays at time 2.
        const bool isInside = m_Time >= entry.Start && m_Time < entry.Start + entry.Duration;
        // The flag changes before the call, so a stop from within `OnClipPlay` also pauses this
        // clip, and `OnFrame` is then skipped.
        if (std::exchange(entry.IsPlaying, isInside) != isInside)
            Tell(entry, isInside ? &TimelineBehaviour::OnClipPlay : &TimelineBehaviour::OnClipPause);
        if (entry.IsPlaying) Tell(entry, &TimelineBehaviour::OnFrame);
    }
}

void TimelinePlayer::Advance(float seconds) {
    if (!m_IsPlaying) return;
    m_Time += seconds;
    if (m_Time >= GetDuration())
        Stop();
    else
        Evaluate();
}

void TimelinePlayer::WhenActivated() {
    if (m_PlayAutomatically) Play();
}

void TimelinePlayer::BuildGraph() {
    if (m_Graph) return;
    // Stored before any behaviour is created or told, so a nested call returns early instead of
    // building a second graph.
    const auto graph = m_Graph = std::make_shared<Graph>();
    for (const Ref<TimelineClip>& clip : GetComponentsInChildren<TimelineClip>(eSearch::INCLUDE_INACTIVE))
        graph->push_back({clip->GetStart(), clip->GetDuration(), clip->CreateBehaviour()});
    for (Entry& entry : *graph)
        Tell(entry, &TimelineBehaviour::OnGraphStart);
}

void TimelinePlayer::PauseClips(const std::shared_ptr<Graph>& graph) const {
    if (!graph) return;
    for (Entry& entry : *graph)
        if (std::exchange(entry.IsPlaying, false)) Tell(entry, &TimelineBehaviour::OnClipPause);
}

void TimelinePlayer::Tell(Entry& entry, void (TimelineBehaviour::*moment)(const TimelineFrame&)) const {
    const TimelineFrame frame{static_cast<std::uint64_t>(Time::Frame()),
                              std::clamp(m_Time - entry.Start, 0.0, entry.Duration), entry.Duration};
    Guarded("Timeline", [&] { ((*entry.Behaviour).*moment)(frame); });
}

}
