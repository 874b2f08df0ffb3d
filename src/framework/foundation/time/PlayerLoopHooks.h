#pragma once

#include "engine/core/FrameLoop.h"
#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Runs code that is not a component once a frame, under an identity by which it is removed again.
///
///     PlayerLoopHooks::AddSubsystem<ePhase::UPDATE>(typeid(Display), {this, &Display::Poll});
class PlayerLoopHooks {
public:
    /// After everything that is already in the phase. An identity that is added twice runs twice.
    template <ePhase Phase>
    static void AddSubsystem(std::type_index type, Callback<> updateDelegate) {
        FrameLoop::Append(Phase, type, std::move(updateDelegate));
    }

    template <ePhase Phase>
    static void InsertSubsystem(std::type_index type, int index, Callback<> updateDelegate) {
        FrameLoop::Insert(Phase, index, type, std::move(updateDelegate));
    }

    /// Removes the first hook with this identity, if there is one.
    template <ePhase Phase>
    static void RemoveSubsystem(std::type_index type) {
        FrameLoop::Remove(Phase, type);
    }

    /// -1 when there is none.
    template <ePhase Phase>
    static int GetSubsystemIndex(std::type_index type) {
        return FrameLoop::IndexOf(Phase, type);
    }
};

}
