/*
 * Checks delayed calls, timers and pausing by letting callbacks append short marks to g_Calls and
 * comparing the whole string. Steps have fixed lengths, so it is known in which frame something
 * falls due. Order within a frame matters as much as the frame itself: auto timers run before the
 * components' update, and delayed calls after it. PauseManager is shared by the pausing tests and
 * by the timers that opt in to it.
 */
#include "framework/foundation/pausing/PausableComponent.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/pausing/StoppableRoutine.h"
#include "framework/foundation/time/AutoTimer.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/foundation/time/PlayerLoopHooks.h"
#include "framework/foundation/time/Timer.h"
#include "framework/foundation/time/UpdateRunner.h"
#include "support/EngineTest.h"

namespace Kelto::TimeTests {

using DelayedCalls = Testing::EngineTest;
using Timers = Testing::EngineTest;
using Pausing = Testing::EngineTest;

std::string g_Calls;

Callback<> Note(std::string text) {
    return Unowned([text] { g_Calls += text; });
}

std::string TakeCalls() { return std::exchange(g_Calls, ""); }

// Notes whether the game counts as paused at the moment of the call, and uses the same note for
// resuming. Its routines show how pausing affects a loop that waits for frames and one that waits
// for the pause to end.
struct Worker : Component, IPausable {
    void OnPause() override { g_Calls += fmt::format(" listener:{}", PauseManager::Instance()->IsPaused()); }
    void OnResume() override { OnPause(); }

    Routine Count(std::string text) {
        for (;;) {
            g_Calls += text;
            co_await NextFrame();
        }
    }

    Routine NoteAfterPause() {
        co_await WaitIfPaused();
        g_Calls += "w";
    }
};
REGISTER_TYPE(Worker, Component);

TEST_F(DelayedCalls, RunAtTheEndOfTheUpdateTimedOnesFirst) {
    UpdateRunner::CreateInstance();
    UpdateRunner::UpdateCallback.Add(Note("("));
    UpdateRunner::LateUpdateCallback.Add(Note(")"));
    DelayCall::ByOneFrame([] {
        g_Calls += "f";
        DelayCall::ByOneFrame(Note("g"));
    });
    DelayCall::BySeconds(0.15f, [] {
        g_Calls += "t";
        DelayCall::BySeconds(0, Note("u"));
    });
    Step(4, 0.1f);
    // Frame 1 runs nothing, as one-frame calls wait for the next frame. At 0.2 s "t" is due, and
    // the "u" it adds with no delay still joins the same timed pass, before "f". The "g" added by
    // "f" has to wait another frame.
    EXPECT_EQ(TakeCalls(), "()(tuf)(g)()");
    // Once no calls are left, the subsystem has removed itself from the loop.
    EXPECT_EQ(PlayerLoopHooks::GetSubsystemIndex<ePhase::UPDATE>(typeid(DelayCall)), -1);
}

TEST_F(DelayedCalls, AreCancelledByIdTagOrTheirOwnersEnd) {
    const int first = DelayCall::BySeconds(0, Note("1"));
    DelayCall::BySeconds(0, Note("2"), "tag");
    DelayCall::BySeconds(0, Note("3"), "tag");
    const int kept = DelayCall::BySeconds(0, Note("4"));
    {
        Tracked owner;
        DelayCall::BySeconds(0, {&owner, [] { g_Calls += "5"; }});
    }
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(DelayCall::CancelWithID(first));
    EXPECT_TRUE(DelayCall::CancelWithTag("tag"));
    // An empty tag means no tag, so it cannot cancel the untagged calls.
    EXPECT_FALSE(DelayCall::CancelWithTag(""));
    Step();
    EXPECT_EQ(TakeCalls(), "4");
    EXPECT_FALSE(DelayCall::CancelWithID(kept));

    // Five ids have been used so far. This uses up the rest to 65535, cancelling each call at
    // once, and the next id starts again at 1, not 0.
    for (int id = 6; id <= 65535; ++id)
        DelayCall::CancelWithID(DelayCall::BySeconds(1, Note("x")));
    EXPECT_EQ(DelayCall::BySeconds(1, Note("x")), 1);
}

TEST_F(DelayedCalls, OneCanCancelItselfAndScheduleAgain) {
    DelayCall::BySeconds(
        0,
        [] {
            // Cancels its own tag while it is running. This must neither upset the pass nor affect
            // the call scheduled afterwards under the same tag.
            DelayCall::CancelWithTag("again");
            DelayCall::BySeconds(0, Note("second"), "again");
        },
        "again");
    Step(2);
    EXPECT_EQ(TakeCalls(), "second");
}

TEST_F(DelayedCalls, AFailureEndsAFrameBatchButNotTheTimedPass) {
    // A timed call that throws is logged with the "Unable to invoke" message, and the next one
    // still runs. In the one-frame batch the empty reference throws as well, but there the rest is
    // dropped, so "batch" is never heard.
    DelayCall::BySeconds(0, [] { throw Error("timed failure"); });
    DelayCall::BySeconds(0, Note("timed"));
    DelayCall::ByOneFrame([] { Ref<SceneObject>()->Destroy(); });
    DelayCall::ByOneFrame(Note("batch"));
    Step(3);
    EXPECT_EQ(TakeCalls(), "timed");
    EXPECT_EQ(TakeLog("Unable to invoke delayed call '[Non-Debug Build]' as an exception was thrown."), 1);
    EXPECT_EQ(TakeLog("timed failure"), 1);
    EXPECT_EQ(TakeLog("has been destroyed"), 1);
}

TEST_F(Timers, AnOwnersTimerCountsDownAndReportsItsOvershoot) {
    Timer timer(0.25f);
    timer.SetHandlingPauseManager(true);
    timer.OnUpdate.Add(Note("."));
    timer.OnDone.Add(Note("done"));
    // A plain Timer does not run by itself; its owner has to connect Update to the loop.
    PlayerLoopHooks::AddSubsystem<ePhase::UPDATE>(typeid(Timer), {&timer, &Timer::Update});
    // The timer has not been resumed yet, so these two frames do not count.
    Step(2, 0.1f);
    timer.Resume();
    Step(1, 0.1f);
    PauseManager::Instance()->Pause();
    Step(5, 0.1f);
    // Only the frame before the pause counted: 0.1 / 0.25 = 0.4.
    EXPECT_FLOAT_EQ(timer.GetRatio(), 0.4f);

    PauseManager::Instance()->Resume();
    Step(5, 0.1f);
    // The time reaches 0.2 and then 0.3. The finishing frame reports done in place of an update,
    // and the overshoot is 0.3 - 0.25 = 0.05.
    EXPECT_EQ(TakeCalls(), "..done");
    EXPECT_TRUE(timer.IsDone());
    EXPECT_NEAR(timer.GetDoneTimeOver(), 0.05f, 1e-6f);
}

TEST_F(Timers, AnAutoTimerRunsBeforeTheComponentsUntilDisposed) {
    UpdateRunner::CreateInstance();
    UpdateRunner::UpdateCallback.Add(Note("."));
    AutoTimer scaled(0.15f), unscaled(0.15f, true);
    scaled.Start();
    unscaled.Start();
    unscaled.Completed.Add([](ITimer&) { g_Calls += "done"; });
    // At scale 0 only the unscaled timer advances. It passes 0.15 s in the second frame, and
    // "done" comes before that frame's dot because timers run ahead of the update callbacks.
    Time::SetScale(0);
    Step(3, 0.1f);
    EXPECT_EQ(TakeCalls(), ".done..");

    Time::SetScale(1);
    scaled.Dispose();
    Step(3, 0.1f);
    EXPECT_EQ(scaled.GetTimeElapsed(), 0);
}

TEST_F(Timers, TheEndOfAPauseResumesOnlyThoseThatItStopped) {
    // Four cases at the moment of the pause: counting, never started, already finished, and
    // stopped by its owner. The end of the pause may restart only the first.
    AutoTimer running(1), idle(1), completed(0), heldByOwner(1);
    for (AutoTimer* timer : {&running, &idle, &completed, &heldByOwner}) {
        timer->SetHandlingPauseManager(true);
        if (timer != &idle) timer->Start();
    }
    heldByOwner.Pause();
    Step(1, 0.1f);
    PauseManager::Instance()->Pause();
    // Two seconds pass, longer than any of the timers, so one that ignored the pause would have
    // finished.
    Step(20, 0.1f);
    PauseManager::Instance()->Resume();
    EXPECT_FALSE(idle.IsStarted() || completed.IsStarted());
    Step(1, 0.1f);
    EXPECT_NEAR(running.GetTimeElapsed(), 0.2f, 1e-6f);
    EXPECT_EQ(heldByOwner.GetTimeElapsed(), 0);

    // Called directly, Resume also starts a timer that was never started.
    idle.Resume();
    EXPECT_TRUE(idle.IsStarted());
}

TEST_F(Pausing, ListenersHearInsideThePauseAndSubscribersOutside) {
    const auto worker = SceneObject::Create("Worker")->AddComponent<Worker>();
    // A scene object is not an IPausable component, so it is refused.
    EXPECT_THROW(PausableComponent(&worker->GetObject()), Error);
    PausableComponent pausable(worker.Get());
    const auto subscriber = [] { g_Calls += fmt::format(" event:{}", PauseManager::Instance()->IsPaused()); };
    PauseManager::Paused.Add(subscriber);
    PauseManager::Resumed.Add(subscriber);

    PauseManager::Instance()->Pause();
    PauseManager::Instance()->Pause();
    PauseManager::Instance()->Resume();
    pausable.Unregister();
    PauseManager::Instance()->Pause();
    // Subscribers are told before the pause begins and after it has ended, listeners in between,
    // while it holds. The second Pause changes nothing and is silent, and after Unregister only
    // the subscriber is heard.
    EXPECT_EQ(TakeCalls(), " event:false listener:true listener:true event:false event:false");
}

TEST_F(Pausing, HoldsOnlyPausableRoutines) {
    const auto worker = SceneObject::Create("Worker")->AddComponent<Worker>();
    PauseManager::Instance()->Pause();
    const StoppableRoutine pausable = StartStoppableRoutine(worker, worker->Count("p"));
    const StoppableRoutine steady = StartStoppableRoutine(worker, worker->Count("s"), false);
    worker->StartRoutine(worker->NoteAfterPause());
    Step(2);
    // A routine runs up to its first wait when started, so two frames give three marks. The
    // pausable one does not even get that far during the pause.
    EXPECT_EQ(TakeCalls(), "sss");

    steady.Stop();
    PauseManager::Instance()->Resume();
    Step(2);
    EXPECT_EQ(TakeCalls(), "pwp");
    // A handle counts as true while its routine is running, and as false once it has been stopped.
    EXPECT_TRUE(pausable && !steady);
}

}
