/*
 * Runs callbacks after a frame or after some seconds, from one update hook that is there only
 * while calls are pending. Frame calls wait in a queue that becomes the current list at the end of
 * `Update`, so they run in the update after that. Timed calls sit in the slots of a vector:
 * cancelling merely marks a slot finished, and a new call takes a finished slot before the vector
 * grows.
 */
#include "framework/foundation/time/DelayCall.h"

#include "framework/foundation/BuildInfo.h"
#include "framework/foundation/time/PlayerLoopHooks.h"

namespace Kelto {

namespace {

std::string DescribeCaller(const std::source_location& caller) {
    return fmt::format("{}:{}:{}", caller.file_name(), caller.line(), caller.function_name());
}

}

std::vector<DelayCall::FrameDelayedCall> DelayCall::s_delayedInvoke;
std::vector<DelayCall::FrameDelayedCall> DelayCall::s_queuedDelayedInvoke;
std::vector<DelayCall::TimeDelayedCall> DelayCall::s_timeDelayedCalls;

void DelayCall::ByOneFrame(Callback<> callback, std::source_location caller) {
    s_queuedDelayedInvoke.push_back({std::move(callback), caller});
    Subscribe();
}

int DelayCall::BySeconds(float length, Callback<> callback, std::string tag, std::source_location caller) {
    const auto finished = std::ranges::find_if(s_timeDelayedCalls, &TimeDelayedCall::IsComplete);
    TimeDelayedCall& call = finished != s_timeDelayedCalls.end() ? *finished : s_timeDelayedCalls.emplace_back();
    call = {length, false, GetNextID(), std::move(tag), std::move(callback), caller};
    s_timedCallsUpdateSubscribed = true;
    Subscribe();
    return call.ID;
}

bool DelayCall::CancelWithID(int callID) {
    for (TimeDelayedCall& call : s_timeDelayedCalls) {
        // A finished slot keeps its old id until it is taken again, so it must not count as found.
        if (call.IsComplete || call.ID != callID) continue;
        call.IsComplete = true;
        return true;
    }
    return false;
}

bool DelayCall::CancelWithTag(std::string_view tag) {
    // Calls made without a tag hold an empty one, so an empty tag would otherwise cancel them all.
    if (tag.empty()) return false;
    bool hasFound = false;
    for (TimeDelayedCall& call : s_timeDelayedCalls)
        if (!call.IsComplete && call.Tag == tag) hasFound = call.IsComplete = true;
    return hasFound;
}

int DelayCall::GetNextID() {
    // The counter has 16 bits: after 65535 it wraps to 0, which is skipped.
    if (++s_nextID == 0) s_nextID = 1;
    return s_nextID;
}

void DelayCall::Subscribe() {
    if (!std::exchange(s_subscribed, true)) PlayerLoopHooks::AddSubsystem<ePhase::UPDATE>(typeid(DelayCall), &Update);
}

void DelayCall::Update() {
    if (s_timedCallsUpdateSubscribed) UpdateTimedCalls();
    UpdateFrameCalls();
    // Checked after both passes, as a frame callback may have added a timed call.
    if (s_timedCallsUpdateSubscribed || !s_delayedInvoke.empty()) return;
    PlayerLoopHooks::RemoveSubsystem<ePhase::UPDATE>(typeid(DelayCall));
    s_subscribed = false;
}

void DelayCall::UpdateTimedCalls() {
    bool hasSeenPending = false;
    // Goes by index and reads the size anew, since a callback may append a call and so move the
    // vector's contents.
    for (size_t index = 0; index < s_timeDelayedCalls.size(); ++index) {
        if (s_timeDelayedCalls[index].IsComplete) continue;
        hasSeenPending = true;
        Tick(index, Time::Delta());
    }
    s_timedCallsUpdateSubscribed = hasSeenPending;
}

void DelayCall::Tick(size_t index, float delta) {
    if ((s_timeDelayedCalls[index].SecondsRemaining -= delta) > 0) return;

    // The copy keeps the callback alive while it runs, whatever happens to its slot.
    const TimeDelayedCall due = s_timeDelayedCalls[index];
    try {
        due.Function();
    } catch (const std::exception& error) {
        Log::Error("Unable to invoke delayed call '{}' as an exception was thrown.",
                   BuildInfo::IsDevelopmentBuild() ? DescribeCaller(due.Caller) : "[Non-Debug Build]");
        Log::Exception(error);
    }

    // A callback that cancels itself frees its entry, which a new call may have taken since.
    TimeDelayedCall& entry = s_timeDelayedCalls[index];
    if (entry.ID != due.ID) return;
    entry.Function = nullptr;
    entry.IsComplete = true;
}

void DelayCall::UpdateFrameCalls() {
    for (const FrameDelayedCall& call : s_delayedInvoke) {
        try {
            call.Function();
            continue;
        } catch (const MissingObjectError&) {
            Log::Error("{}: the engine object assigned to the delayed callback has been destroyed. Cancel requests "
                       "that are no longer needed before cleaning up.",
                       DescribeCaller(call.Caller));
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
        break;
    }
    // A call queued by a callback above is moved here too, so it runs in the next update and the
    // loop's own list does not change under it.
    s_delayedInvoke = std::exchange(s_queuedDelayedInvoke, {});
}

}
