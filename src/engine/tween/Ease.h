#pragma once

#include "engine/core/Enums.h"

namespace Engine {

/// The pace of a change. IN starts slowly, OUT ends slowly; BACK and ELASTIC overshoot; STEP jumps at the very end.
enum class eEase {
    LINEAR,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    OUT_ELASTIC,
    OUT_BOUNCE,
    STEP,
};
ENUM_NAMES(eEase, LINEAR, IN_SINE, OUT_SINE, IN_OUT_SINE, IN_QUAD, OUT_QUAD, IN_OUT_QUAD, IN_CUBIC, OUT_CUBIC,
           IN_OUT_CUBIC, IN_BACK, OUT_BACK, IN_OUT_BACK, OUT_ELASTIC, OUT_BOUNCE, STEP)

/// How far a change has come at this share of its time: exactly 0 up to the start and exactly 1 from the end on.
float Eased(eEase ease, float ratio);

/// Reads "OUT_BACK" or "outBack".
std::optional<eEase> ParseEase(std::string_view name);

}
