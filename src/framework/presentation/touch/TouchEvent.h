#pragma once

#include "engine/input/Input.h"
#include "framework/foundation/Kelto.h"

namespace Kelto {

/// The order in which receivers are offered a touch, first to last.
enum class TouchPriority {
    Critical,
    Interface1,
    Interface2,
    Interface3,
    Interface4,
    Interface5,
    Interface6,
    High,
    High2,
    Medium,
    Low,
    Low2,
    Lowest
};
ENUM_NAMES(TouchPriority, Critical, Interface1, Interface2, Interface3, Interface4, Interface5, Interface6, High, High2,
           Medium, Low, Low2, Lowest)

/// One report of one finger. Positions are screen pixels from the bottom left; the mouse is finger 0.
struct TouchEvent {
    int FingerId = 0;
    Vector2 Position{0};
    Vector2 DeltaPosition{0};
    float DeltaTime = 0;
    int TapCount = 0;
    eFingerPhase Phase = eFingerPhase::BEGAN;
};

}
