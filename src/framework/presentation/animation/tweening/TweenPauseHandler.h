#pragma once

namespace Kelto::Tweening {

/// Has every tween follow the global pause.
class TweenPauseHandler {
public:
    static void Initialize();
    static void OnPaused();
    /// Also resumes the tweens that their owners had paused.
    static void OnResumed();
};

}
