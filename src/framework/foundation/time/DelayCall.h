#pragma once

#include "framework/foundation/Kelto.h"

#include <source_location>

namespace Kelto {

/// Calls back later, at the end of a frame's update phase. It counts scaled time and ignores the global pause.
class DelayCall {
public:
    /// Cannot be cancelled.
    static void ByOneFrame(Callback<> callback, std::source_location caller = std::source_location::current());

    /// Returns the call's id, from 1 to 65535.
    static int BySeconds(float length, Callback<> callback, std::string tag = {},
                         std::source_location caller = std::source_location::current());

    /// These two tell whether they found a pending call. An empty tag finds none.
    static bool CancelWithID(int callID);
    static bool CancelWithTag(std::string_view tag);

private:
    struct FrameDelayedCall {
        Callback<> Function;
        std::source_location Caller;
    };

    struct TimeDelayedCall {
        float SecondsRemaining = 0;
        bool IsComplete = false;
        int ID = 0;
        std::string Tag;
        Callback<> Function;
        std::source_location Caller;
    };

    static int GetNextID();
    static void Subscribe();
    static void Update();
    static void UpdateTimedCalls();
    static void Tick(size_t index, float delta);
    static void UpdateFrameCalls();

    static std::vector<FrameDelayedCall> s_delayedInvoke;
    static std::vector<FrameDelayedCall> s_queuedDelayedInvoke;
    static std::vector<TimeDelayedCall> s_timeDelayedCalls;
    static inline bool s_subscribed = false;
    static inline bool s_timedCallsUpdateSubscribed = false;
    static inline std::uint16_t s_nextID = 0;
};

}
