#pragma once

#include "engine/core/Ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class AsyncOperation;
class RoutineRun;

/// What a routine waits for. A plain value, so the same wait can be armed again.
class Wait {
public:
    enum class eKind { FRAME, SECONDS, REAL_SECONDS, CONDITION, FIXED_STEP, END_OF_FRAME };

    explicit Wait(eKind kind = eKind::FRAME, float seconds = 0, std::function<bool()> isOver = {})
        : Kind(kind), Seconds(seconds), IsOver(std::move(isOver)) {}

    eKind Kind;
    float Seconds;
    std::function<bool()> IsOver;
};

inline Wait NextFrame() { return Wait(); }
inline Wait NextFixedStep() { return Wait(Wait::eKind::FIXED_STEP); }
inline Wait EndOfFrame() { return Wait(Wait::eKind::END_OF_FRAME); }
/// At least until the next frame.
inline Wait WaitSeconds(float seconds) { return Wait(Wait::eKind::SECONDS, seconds); }
inline Wait WaitRealSeconds(float seconds) { return Wait(Wait::eKind::REAL_SECONDS, seconds); }
/// These test once a frame, and do not wait at all when there is nothing to wait for.
Wait WaitUntil(std::function<bool()> condition);
Wait WaitWhile(std::function<bool()> condition);

/// A started routine. It is true for as long as the routine runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : m_Run(std::move(run)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// Safe at any time. Stopped from inside, the routine still runs up to its next wait.
    void Stop() const;

private:
    std::weak_ptr<RoutineRun> m_Run;
};

/// Work that spans frames: a member function that takes its parameters by value, started with `StartRoutine`.
/// It can `co_await` a `Wait`, another `Routine`, a `RoutineHandle` or an `AsyncOperation`.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        bool IsOver;

        bool await_ready() const noexcept { return IsOver; }
        void await_suspend(Frame) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        promise_type& Outer;

        bool await_ready() const noexcept { return false; }
        void await_suspend(Frame) const noexcept {}
        /// Passes on the error that ended the nested routine.
        void await_resume() const;
    };

    struct promise_type {
        Wait Current;
        std::unique_ptr<Routine> Nested;
        std::exception_ptr Failure;

        promise_type();
        ~promise_type();

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { Failure = std::current_exception(); }

        WaitAwaiter await_transform(const Wait& wait);
        WaitAwaiter await_transform(const RoutineHandle& other);
        WaitAwaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
        NestedAwaiter await_transform(Routine nested);
    };

    Routine(Routine&& other) noexcept : m_Frame(std::exchange(other.m_Frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend class RoutineRun;

    explicit Routine(Frame frame) : m_Frame(frame) {}

    Frame m_Frame;
};

class Routines {
public:
    /// Runs the routine up to its first wait, and on from there until it ends or its owner is gone. Components use
    /// their own `StartRoutine`. While `isHeld` answers true the routine does not advance, and repeats its last wait.
    static RoutineHandle Start(Ref<const Tracked> owner, Routine routine, std::function<bool()> isHeld = {});

private:
    friend class World;

    static void ResumeAfterUpdate();
    static void Resume(Wait::eKind kind);
    static void DropEnded();
    static void Clear();
};

}
