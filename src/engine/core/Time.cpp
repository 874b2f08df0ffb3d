/*
 * Keeps one set of clocks that each `BeginFrame` moves forward and the getters read. The scaled
 * time gained is then used up in fixed steps: `NextFixedStep` has to be called until it returns
 * false, since `Delta` reports the length of a step until then. `Start` resets everything, the
 * scale included.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {

struct FrameClocks {
    std::chrono::steady_clock::time_point Start;
    bool FollowsFrames = true;
    bool InFixedStep = false;
    int Frame = 0;
    float Scale = 1;
    float RealPace = 1;
    float Delta = Time::FRAME;
    float UnscaledDelta = Time::FRAME;
    double Scaled = 0;
    double Unscaled = 0;
    double Real = 0;
    double Fixed = 0;
    double SceneLoad = 0;
};

// Set up at compile time, so static objects may read the clocks before `Start`.
constinit FrameClocks s_Clocks;

}

float Time::Delta() { return s_Clocks.InFixedStep ? FIXED_STEP : s_Clocks.Delta; }
float Time::UnscaledDelta() { return s_Clocks.UnscaledDelta; }
float Time::Now() { return static_cast<float>(s_Clocks.Scaled); }
float Time::Unscaled() { return static_cast<float>(s_Clocks.Unscaled); }
float Time::SinceSceneLoad() { return static_cast<float>(s_Clocks.Scaled - s_Clocks.SceneLoad); }
int Time::Frame() { return s_Clocks.Frame; }
float Time::GetScale() { return s_Clocks.Scale; }
// A negative scale becomes 0, which stops scaled time and with it the fixed steps. A new scale
// counts from the next `BeginFrame`.
void Time::SetScale(float scale) { s_Clocks.Scale = std::max(scale, 0.0f); }
void Time::SetRealPace(float pace) { s_Clocks.RealPace = std::max(pace, 0.0f); }

double Time::Real() {
    if (s_Clocks.FollowsFrames) return s_Clocks.Real;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s_Clocks.Start).count();
}

void Time::Start(bool followsFrames) {
    s_Clocks = {.Start = std::chrono::steady_clock::now(), .FollowsFrames = followsFrames};
}

// At most 16 * 0.02 = 0.32 seconds of fixed steps stay due, so a frame of one second at scale 1
// leads to about 16 steps, not 50.
void Time::BeginFrame(float delta) {
    ++s_Clocks.Frame;
    s_Clocks.UnscaledDelta = delta;
    s_Clocks.Delta = delta * s_Clocks.Scale;
    s_Clocks.Unscaled += s_Clocks.UnscaledDelta;
    s_Clocks.Real += static_cast<double>(delta) * s_Clocks.RealPace;
    s_Clocks.Scaled += s_Clocks.Delta;
    // After a very long frame, fixed steps are dropped rather than caught up with.
    s_Clocks.Fixed = std::max(s_Clocks.Fixed, s_Clocks.Scaled - 16 * FIXED_STEP);
}

bool Time::NextFixedStep() {
    s_Clocks.InFixedStep = s_Clocks.Fixed + FIXED_STEP <= s_Clocks.Scaled;
    if (s_Clocks.InFixedStep) s_Clocks.Fixed += FIXED_STEP;
    return s_Clocks.InFixedStep;
}

void Time::MarkSceneLoad() { s_Clocks.SceneLoad = s_Clocks.Scaled; }

}
