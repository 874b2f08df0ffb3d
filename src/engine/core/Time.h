#pragma once

namespace Engine {

/// The frame clocks, in seconds. All but `Real` stand still within a frame. For dates, see `Clock`.
class Time {
public:
    static constexpr float FRAME = 1.0f / 60;
    static constexpr float FIXED_STEP = 0.02f;

    /// The scaled length of this frame; inside a fixed step, the length of that step.
    static float Delta();
    static float UnscaledDelta();
    static float Now();
    static float Unscaled();
    static float SinceSceneLoad();
    /// Since start-up, time in the background included. In tests it follows the frames.
    static double Real();
    static int Frame();

    static float GetScale();
    static void SetScale(float scale);
    /// For tests that stand in for a slow machine: while the clocks follow the frames, `Real` runs this many times as
    /// fast as the frames do.
    static void SetRealPace(float pace);

private:
    friend class Application;
    friend class Scenes;
    friend class World;

    static void Start(bool followsFrames);
    static void BeginFrame(float delta);
    /// Enters the next fixed step that is due, or leaves the last one and returns false.
    static bool NextFixedStep();
    static void MarkSceneLoad();
};

}
