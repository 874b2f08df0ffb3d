#pragma once

#include "engine/core/Callback.h"

#include <typeindex>

namespace Engine {

/// The phases of a frame, in order.
enum class ePhase {
    INPUT,        ///< Input, posted work, messages, scene loads, finished requests.
    FIXED_UPDATE, ///< `EachFixedStep`, 50 times a second.
    PRE_UPDATE,
    UPDATE,      ///< `EachFrame`, then routines.
    ANIMATION,   ///< Tweens, clips, animators, particles.
    LATE_UPDATE, ///< `AfterFrame`.
    LAYOUT,
    RENDER,       ///< Only in frames that are drawn.
    DEBUG_DRAW,   ///< Only in frames that are drawn.
    END_OF_FRAME, ///< End-of-frame waits; deferred destruction follows the phase.
};

/// The steps that make up each phase. Steps may be added and removed at any time, also by themselves: one added to the
/// running phase first runs in the next frame. A step whose owner is gone is dropped.
class FrameLoop {
public:
    /// Tells apart steps that share an identity.
    using StepId = int;

    static StepId Append(ePhase phase, std::type_index identity, Callback<> step);
    /// Throws `ArgumentOutOfRangeError` for an index outside the phase's list.
    static StepId Insert(ePhase phase, int index, std::type_index identity, Callback<> step);

    /// Removes the first step with this identity, if there is one.
    static void Remove(ePhase phase, std::type_index identity);
    static void Remove(StepId id);

    /// -1 when there is none.
    static int IndexOf(ePhase phase, std::type_index identity);

private:
    friend class Application;

    static void Run(ePhase phase);
    static void Clear();
};

}
