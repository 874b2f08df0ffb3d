#pragma once

#include "engine/animation/WrapMode.h"

#include <vector>

namespace Engine {

class AnimationClip;
struct ClipEvent;

/// A position in a clip, which finds the events that it passes: once per crossing, in either direction.
class Playhead {
public:
    /// As set and played; it runs on past the clip's length except with `Once`.
    float GetTime() const { return static_cast<float>(m_Time); }
    /// Jumps, passing no events.
    void SetTime(float time) { m_Time = time; }
    /// Has the next move count the events of the very time it leaves from.
    void Arm() { m_IsArmed = true; }

    /// The time within the clip.
    float GetClipTime(float length, eWrapMode wrap) const;
    bool IsAtEnd(float length, float speed) const { return speed > 0 ? m_Time >= length : speed < 0 && m_Time <= 0; }

    /// Moves, and gives the events passed in their order. With `Once` it stops at either end.
    std::vector<const ClipEvent*> Move(const AnimationClip& clip, eWrapMode wrap, float step);

private:
    double m_Time = 0;
    bool m_IsArmed = false;
};

}
