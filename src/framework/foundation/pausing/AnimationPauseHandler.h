#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class ClipPlayer;
}

namespace Kelto {

/// Freezes the playing clip players for the length of the global pause.
class AnimationPauseHandler {
public:
    static void Initialize();
    static void OnPaused();
    static void OnResumed();

private:
    static inline std::vector<Ref<ClipPlayer>> s_animations;
};

}
