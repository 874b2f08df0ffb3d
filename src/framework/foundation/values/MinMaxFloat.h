#pragma once

#include "engine/core/Math.h"

namespace Kelto::Types {

/// A range of floats, which may run downwards.
struct MinMaxFloat {
    float Min = 0;
    float Max = 0;

    /// The ratio is kept within 0..1.
    constexpr float Lerp(float ratio) const { return Engine::Math::Lerp(Min, Max, ratio); }
};

}
