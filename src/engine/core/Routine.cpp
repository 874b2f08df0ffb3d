/*
 * Runs coroutines in steps, from a shared list of started runs. Starting one adds it to the list
 * and advances it at once to its first wait; later passes resume the runs whose wait is over. A
 * run resumes the innermost nested routine first, and takes its next wait from whichever frame
 * suspended last. Ended runs stay listed until they are dropped in a separate step, while handles
 * hold weak pointers and so do not keep a run alive.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <optional>
#include <vector>

namespace Engine {

/// One started routine, with the wait that it is in.
class RoutineRun {
public:
    RoutineRun(Ref<const Tracked> owner, Routine routine, std::function<bool()> isHeld)
        : m_Owner(owner), m_Routine(std::move(routine)), m_IsHeld(std::move(isHeld)) {}

    // The list is allocated once and not freed at exit, so static destruction does not destroy
    // coroutine frames left in it.
    static std::vector<std::shared_ptr<RoutineRun>>& All() {
        static auto* runs = new std::vector<std::shared_ptr<RoutineRun>>;
        return *runs;
    }

    bool IsRunning() const { return !m_IsStopped && m_Owner; }
    Wait::eKind GetWaitKind() const { return m_Wait.Kind; }

    void Stop() {
        m_IsStopped = true;
        // A frame must not be destroyed while it executes, so a stop from inside sets the flag
        // alone and `AdvanceIfDue` frees the frame afterwards.
        if (!m_IsInside) m_Routine.reset();
    }

    void AdvanceIfDue() {
        m_IsInside = true;
        try {
            if (IsRunning() && IsDue()) {
                // A held routine is armed again without advancing: a two-second wait that ends
                // while held starts another two seconds.
                if (!m_IsHeld || !m_IsHeld()) Advance();
                Arm();
            }
        } catch (const std::exception& error) {
            Log::Exception(error, m_Owner ? m_Owner->GetLogName() : "Routine");
            m_IsStopped = true;
        }
        m_IsInside = false;
        if (!IsRunning()) Stop();
    }

private:
    bool IsDue() const {
        using enum Wait::eKind;
        // The caller of `Resume` sets the pace of these two kinds, so they may run several times
        // in one frame.
        if (m_Wait.Kind == FIXED_STEP || m_Wait.Kind == END_OF_FRAME) return true;
        if (Time::Frame() == m_ArmedFrame) return false;
        if (m_Wait.Kind == CONDITION) return m_Wait.IsOver();
        return GetWaitClock() >= m_Deadline;
    }

    double GetWaitClock() const { return m_Wait.Kind == Wait::eKind::REAL_SECONDS ? Time::Real() : Time::Now(); }

    void Arm() {
        m_ArmedFrame = Time::Frame();
        m_Deadline = GetWaitClock() + m_Wait.Seconds;
    }

    void Advance() {
        const Routine::Frame frame = m_Routine->m_Frame;
        // False means that the outermost frame has ended. Its stored error, if any, is thrown on
        // to `AdvanceIfDue`, which logs it.
        if (RunToWait(frame)) return;
        m_IsStopped = true;
        if (frame.promise().Failure) std::rethrow_exception(frame.promise().Failure);
    }

    /// Runs the innermost nested routine first. Returns false when the frame has ended.
    bool RunToWait(Routine::Frame frame) {
        Routine::promise_type& promise = frame.promise();
        while (IsRunning()) {
            // Once the nested routine ends, the outer frame resumes in the same call, unless the
            // run was stopped meanwhile. If that frame then awaits another routine, the loop goes
            // round to start it.
            if (promise.Nested && (RunToWait(promise.Nested->m_Frame) || !IsRunning())) break;
            frame.resume();
            if (frame.done()) return false;
            if (!promise.Nested) {
                m_Wait = promise.Current;
                break;
            }
        }
        return true;
    }

    Ref<const Tracked> m_Owner;
    std::optional<Routine> m_Routine;
    std::function<bool()> m_IsHeld;
    Wait m_Wait;
    double m_Deadline = 0;
    int m_ArmedFrame = -1;
    bool m_IsStopped = false;
    bool m_IsInside = false;
};

Wait WaitUntil(std::function<bool()> condition) { return Wait(Wait::eKind::CONDITION, 0, std::move(condition)); }

Wait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

bool RoutineHandle::IsRunning() const {
    const auto run = m_Run.lock();
    return run && run->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto run = m_Run.lock()) run->Stop();
}

Routine::~Routine() {
    if (m_Frame) m_Frame.destroy();
}

Routine::promise_type::promise_type() = default;
Routine::promise_type::~promise_type() = default;

Routine::WaitAwaiter Routine::promise_type::await_transform(const Wait& wait) {
    Current = wait;
    // A condition that already holds makes the awaiter ready, so the coroutine goes on without
    // suspending.
    return {wait.IsOver && wait.IsOver()};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    return await_transform(WaitWhile([other] { return other.IsRunning(); }));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& operation) {
    return await_transform(WaitUntil([operation] { return !operation || operation->IsDone(); }));
}

Routine::NestedAwaiter Routine::promise_type::await_transform(Routine nested) {
    Nested = std::make_unique<Routine>(std::move(nested));
    return {*this};
}

void Routine::NestedAwaiter::await_resume() const {
    // Taking the nested routine out keeps `RunToWait` from entering its finished frame again. The
    // copied exception pointer keeps the error alive while that frame is destroyed.
    const std::unique_ptr<Routine> nested = std::move(Outer.Nested);
    if (const std::exception_ptr failure = nested->m_Frame.promise().Failure) std::rethrow_exception(failure);
}

RoutineHandle Routines::Start(Ref<const Tracked> owner, Routine routine, std::function<bool()> isHeld) {
    const auto run = std::make_shared<RoutineRun>(owner, std::move(routine), std::move(isHeld));
    RoutineRun::All().push_back(run);
    run->AdvanceIfDue();
    return RoutineHandle(run);
}

void Routines::ResumeAfterUpdate() {
    // The pass walks a copy, because a resumed routine may start others and so grow the list. The
    // comparison relies on the enum's order: the kinds up to CONDITION are the ones tested once a
    // frame.
    for (const auto& run : std::vector(RoutineRun::All()))
        if (run->GetWaitKind() <= Wait::eKind::CONDITION) run->AdvanceIfDue();
}

void Routines::DropEnded() {
    // The copy lets go last: the destructors of a routine's locals may start other routines.
    const auto before = RoutineRun::All();
    std::erase_if(RoutineRun::All(), [](const auto& run) { return !run->IsRunning(); });
}

void Routines::Resume(Wait::eKind kind) {
    for (const auto& run : std::vector(RoutineRun::All()))
        if (run->GetWaitKind() == kind) run->AdvanceIfDue();
}

// The list is already empty when the old runs are destroyed, so destructors that start routines
// add to a valid list.
void Routines::Clear() { std::exchange(RoutineRun::All(), {}); }

}
