#pragma once

#include "engine/animation/AnimationDriver.h"
#include "engine/animation/TimelineClip.h"

namespace Engine {

/// Plays the `TimelineClip`s on its object and below it, once. At the end it stops and rewinds.
class TimelinePlayer : public AnimationDriver {
public:
    static void Describe(Fields<TimelinePlayer>& fields);

    /// To the end of the last clip.
    double GetDuration() const;
    double GetTime() const { return m_Time; }
    void SetTime(double time) { m_Time = time; }
    bool IsPlaying() const { return m_IsPlaying; }

    /// Goes on from the present time.
    void Play();
    void Pause();
    /// Rewinds, and ends the clips' behaviours.
    void Stop();
    /// Shows the present time without playing.
    void Evaluate();

protected:
    void Advance(float seconds) override;
    void WhenActivated() override;
    void WhenDeactivated() override { Stop(); }

private:
    struct Entry {
        double Start;
        double Duration;
        std::unique_ptr<TimelineBehaviour> Behaviour;
        bool IsPlaying = false;
    };
    using Graph = std::vector<Entry>;

    void BuildGraph();
    void PauseClips(const std::shared_ptr<Graph>& graph) const;
    void Tell(Entry& entry, void (TimelineBehaviour::*moment)(const TimelineFrame&)) const;

    bool m_PlayAutomatically = false;
    double m_Time = 0;
    bool m_IsPlaying = false;
    /// Shared with a walk in progress, since a behaviour may stop the timeline.
    std::shared_ptr<Graph> m_Graph;
};

}
