#pragma once

#include "engine/animation/WrapMode.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

/// How a `KeltoAnimator` plays one animation: `Play("Stir", {.Queue = true, .WrapMode = eWrapMode::Loop})`.
struct AnimationParameters {
    /// Fades to the animation instead of cutting to it.
    bool Crossfade = false;
    std::optional<float> CrossfadeDuration = {};
    bool Queue = false;
    /// Stays the speed of later animations too.
    std::optional<float> Speed = {};
    std::optional<eWrapMode> WrapMode = {};
    /// False keeps the queue and, for `Stop`, the callbacks.
    bool ClearQueue = true;
    /// Takes the animation's name. Also called when `Play` interrupts the animation.
    Callback<void(const std::string&)> ClipEndedCallback = {};
    /// Reported as ended when this animation starts; `Play` writes it.
    std::string LastAnimationName = {};
};

}
