#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {

/// Where a clip of a timeline stands.
struct TimelineFrame {
    /// Rises by one each frame.
    std::uint64_t FrameId = 0;
    /// From the clip's start, in seconds.
    double Time = 0;
    double Duration = 0;
};

/// What one clip does during one run of its timeline.
class TimelineBehaviour {
public:
    virtual ~TimelineBehaviour() = default;

    virtual void OnGraphStart(const TimelineFrame&) {}
    virtual void OnClipPlay(const TimelineFrame&) {}
    virtual void OnFrame(const TimelineFrame&) {}
    /// The playhead has left the clip, or the timeline was paused or stopped inside it.
    virtual void OnClipPause(const TimelineFrame&) {}
};

/// A stretch of the `TimelinePlayer` on this object or above it. As a component, it can refer to objects of the scene.
class TimelineClip : public Component {
public:
    static void Describe(Fields<TimelineClip>& fields);

    double GetStart() const { return m_Start; }
    double GetDuration() const { return m_Duration; }

    virtual std::unique_ptr<TimelineBehaviour> CreateBehaviour() = 0;

private:
    float m_Start = 0;
    float m_Duration = 0;
};

}
