/*
 * Keeps one step in the frame loop while the component is enabled, and uses m_IsActivated to tell
 * a freeze from a stop.
 */
#include "engine/animation/AnimationDriver.h"

#include "engine/core/Time.h"

namespace Engine {

void AnimationDriver::WhenEnabled() {
    m_Step = FrameLoop::Append(ePhase::ANIMATION, typeid(*this), {this, [this] { Advance(Time::Delta()); }});
    if (!std::exchange(m_IsActivated, true)) WhenActivated();
}

void AnimationDriver::WhenDisabled() {
    FrameLoop::Remove(m_Step);
    // With the object still active, just the component was disabled. The flag stays true, so
    // enabling it again resumes without WhenActivated.
    if (GetObject().IsActiveInHierarchy()) return;
    m_IsActivated = false;
    WhenDeactivated();
}

}
