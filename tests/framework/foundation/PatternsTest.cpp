/*
 * Checks the small building blocks that game code is assembled from: observers, state machines,
 * pools, caches, event assets and undoable commands. The probe types append to g_Heard whenever
 * they are called, so a single string shows both what ran and in which order. Most scenes are
 * built from XML, which is why the probes are registered by name. Tests that look at several
 * stages empty the string in between with std::exchange.
 */
#include "framework/foundation/commands/CommandInvoker.h"
#include "framework/foundation/commands/SetValueCommand.h"
#include "framework/foundation/events/ScriptableEventHandler.h"
#include "framework/foundation/events/ScriptableEventInvoker.h"
#include "framework/foundation/patterns/Context.h"
#include "framework/foundation/patterns/Observer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/pooling/InstanceCache.h"
#include "framework/foundation/pooling/SceneObjectPool.h"
#include "support/EngineTest.h"

namespace Kelto::PatternsTests {

using Patterns = Testing::EngineTest;

enum class eBell { RING, LEAVE };
// Has the same name and number as eBell::RING, to show that observers compare the type of the
// argument as well as its value.
enum class eOther { RING };

std::string g_Heard;

// Hears both bells, and on LEAVE unregisters itself while the subject is still going through its
// observers. That changes the list in the middle of a notification.
struct Ear : Observer {
    void OnNotify(Ref<ISubject> subject, const std::any& args) override {
        if (ValueIs(args, eBell::RING, eBell::LEAVE)) g_Heard += GetName();
        if (ValueIs(args, eBell::LEAVE)) subject.As<Subject>()->UnregisterObserver(this);
    }
};
REGISTER_TYPE(Ear, Observer);

// Notes each stage of a state's life together with its id. The begin and end overrides call the
// base first, so that the state's own bookkeeping still happens.
struct LoudState : State {
    void OnBegin() override {
        State::OnBegin();
        g_Heard += " begin" + GetStateId();
    }
    void OnEnd() override {
        State::OnEnd();
        g_Heard += " end" + GetStateId();
    }
    void UpdateState() override { g_Heard += " update" + GetStateId(); }
    void LateUpdateState() override { g_Heard += " late" + GetStateId(); }
};
REGISTER_TYPE(LoudState, State);

// The generic event, invoker and handler need concrete types before they can be registered and
// written as XML elements.
struct CountEvent : ScriptableEvent<int> {};
struct CountInvoker : ScriptableEventInvoker<int> {};
struct CountHandler : ScriptableEventHandler<int> {};
struct Lamp : Component {
    static void Describe(Fields<Lamp>& fields) { fields.Method("Blink", &Lamp::Blink); }
    void Blink(const std::string& text) { g_Heard += text; }
};
REGISTER_TYPE(CountEvent, Asset);
REGISTER_TYPE(CountInvoker, Component);
REGISTER_TYPE(CountHandler, Component);
REGISTER_TYPE(Lamp, Component);

// The base command reads the old name through GetValue and writes names through SetValue, so
// undoing needs no code here.
struct Rename : SetValueCommand<Ref<SceneObject>, std::string> {
    using SetValueCommand::SetValueCommand;
    std::string GetValue(const Ref<SceneObject>& object) const override { return object->GetName(); }
    void SetValue(const Ref<SceneObject>& object, const std::string& name) override { object->SetName(name); }
};

TEST_F(Patterns, ObserversHearOnceInOrderAndNeverWhenDead) {
    // The ear in "a" lists a subject that is destroyed before the first step, and then the bell
    // twice. It must skip the dead one and still hear each ring only once.
    const auto root = Build(R"(<Object name="Bell"><Subject/>
        <Object name="a"><Ear subjectsList="../Gone, .., .."/></Object><Object name="b"><Ear subjectsList=".."/></Object>
        <Object name="c"><Ear subjectsList=".."/></Object><Object name="d"><Ear subjectsList=".."/></Object>
        <Object name="Gone"><Subject/></Object></Object>)");
    root->FindChild("Gone")->DestroyNow();
    Step();
    const auto hear = [bell = root->GetComponent<Subject>()](const std::any& args) {
        bell->NotifyObservers(args);
        return std::exchange(g_Heard, "");
    };

    EXPECT_EQ(hear(eBell::RING), "abcd");
    // None of these is an eBell: another enum, a plain int and an empty value. All must pass
    // without an error.
    EXPECT_EQ(hear(eOther::RING) + hear(0) + hear({}), "");
    root->FindChild("d")->DestroyNow();
    // When "a" leaves, the list a, b, c becomes b, c while the position moves on to 1, so "c" is
    // next and "b" is missed. "c" then leaves too, which is why the last ring reaches only "b".
    EXPECT_EQ(hear(eBell::LEAVE), "ac") << "whoever follows one that leaves is passed over";
    EXPECT_EQ(hear(eBell::RING), "b");
}

TEST_F(Patterns, StatesFollowOneAnotherAndStandStillInAPause) {
    const auto context = Build(R"(<Object name="Machine"><Context states="A, B"/>
        <Object name="A"><LoudState stateId="A" nextStateID="B"/></Object>
        <Object name="B"><LoudState stateId="B" nextStateID="Nowhere"/></Object></Object>)")
                             ->GetComponent<Context>();
    Step();
    context->SetCurrentState("A");
    context->GetCurrentState()->OnStateDone = [] { g_Heard += " done"; };
    // Being done is only a mark; the change of state waits for the next update. The pause comes
    // before that update, so nothing more is heard until the game resumes.
    context->GetCurrentState()->SetDone(true);
    PauseManager::Instance()->Pause();
    Step();
    EXPECT_EQ(g_Heard, " beginA");

    PauseManager::Instance()->Resume();
    Step();
    // The callback, the end of A and the beginning of B fall in one frame, and B is already
    // updated in it. A is never updated, as it was done before its first update.
    EXPECT_EQ(std::exchange(g_Heard, ""), " beginA done endA beginB updateB lateB");
    EXPECT_EQ(context->GetPreviousStateId(), "A");

    // B names a next state that does not exist. It gets no further updates once done, and it ends
    // only once.
    context->GetCurrentState()->SetDone(true);
    Step(2);
    context->SetCurrentState("A");
    // A was marked done in its first run, and beginning again clears the mark. Choosing the
    // current state once more is no empty call: it ends and restarts it.
    EXPECT_FALSE(context->GetCurrentState()->IsDone());
    context->SetCurrentState("A");
    EXPECT_EQ(g_Heard, " endB beginA endA beginA");
}

TEST_F(Patterns, APoolParksAndHandsOutItsCopies) {
    WriteContent("resources/Cherry.xml", R"(<Object name="Cherry"/>)");
    const auto pool =
        Build(R"(<Object name="Jar"><SceneObjectPool template="@Cherry"/></Object>)")->GetComponent<SceneObjectPool>();
    const Ref<SceneObject> cherry = pool->Get();
    EXPECT_EQ(cherry->GetPath(), "Cherry");
    EXPECT_TRUE(cherry->IsActiveSelf());

    // A copy can return itself through its tag, without knowing the pool. It is then parked,
    // inactive, below the pool's object, and a second release is an error.
    cherry->GetComponent<SceneObjectPoolTag>()->Release();
    EXPECT_EQ(cherry->GetPath(), "Jar/SceneObjectPool/Cherry");
    EXPECT_FALSE(cherry->IsActiveSelf());
    EXPECT_THROW(pool->Release(cherry), Error);
    EXPECT_EQ(pool->Get(), cherry);

    pool->Fill(2);
    // The second gradual fill replaces the aim of the first. After one frame of 0.3 s there are 4
    // copies, of which the cherry is in use and 3 are parked. A second later 4 are parked, so the
    // aim does not count the copy in use.
    pool->TemporalFill(5, 9);
    pool->TemporalFill(4, 0.1f);
    Step(1, 0.3f);
    EXPECT_EQ(pool->GetCountAll(), 4);
    StepSeconds(1);
    EXPECT_EQ(pool->GetCountInactive(), 4);

    // Clearing destroys the parked copies but not the one handed out, whose tag is the one left.
    // The step lets the destruction take effect, and the search includes inactive objects so that
    // a parked leftover would be found.
    pool->Clear();
    Step();
    EXPECT_THAT(FindComponents<SceneObjectPoolTag>(eSearch::INCLUDE_INACTIVE), testing::SizeIs(1));
}

TEST_F(Patterns, TheCacheKeepsOneCopyOfEachTemplate) {
    const Ref<SceneObject> original = SceneObject::Create("Original");
    InstanceCache<SceneObject> cache;
    const Ref<SceneObject> copy = cache.GetInstance(original);
    EXPECT_EQ(cache.GetInstance(original), copy);
    EXPECT_EQ(cache.GetAsset(copy), original);
    // The lookup runs from copy to template only, so a template itself finds nothing.
    EXPECT_FALSE(cache.GetAsset(original));

    cache.Dispose();
    Step();
    // The reference turns empty because its object was destroyed, not because it was reset here.
    EXPECT_FALSE(copy);
    EXPECT_THROW(cache.Dispose(), InvalidOperationError);
}

TEST_F(Patterns, AnEventAssetReachesEnabledHandlersOnce) {
    WriteContent("resources/Count.xml", "<CountEvent/>");
    const auto root = Build(R"(<Object name="Root"><CountInvoker event="Count"/><Lamp/>
        <CountHandler event="Count"><response><Call target="." method="Blink" argument="*"/></response></CountHandler></Object>)");
    const auto handler = root->GetComponent<CountHandler>();
    const auto invoker = root->GetComponent<CountInvoker>();
    handler->Response.Add([](int count) { g_Heard += std::to_string(count); });

    invoker->Invoke(1);
    handler->SetEnabled(false);
    // Assigning the same event to a disabled handler must not subscribe it again, or the 2 would
    // be heard.
    handler->SetEvent(handler->GetEvent());
    invoker->Invoke(2);
    handler->SetEnabled(true);
    // Invoking without an argument passes the default int, 0. The call from the XML runs before
    // the one added in code, so each event is heard as "*" and then its number.
    handler->GetEvent()->Invoke();
    EXPECT_EQ(g_Heard, "*1*0");
}

TEST_F(Patterns, CommandsAreUndoneLastFirst) {
    const Ref<SceneObject> object = SceneObject::Create("start");
    CommandInvoker invoker;
    invoker.Execute(std::make_shared<Rename>(object, "a"));
    invoker.Execute(std::make_shared<Rename>(object, "b"));
    invoker.RevertPrevious();
    invoker.Execute(std::make_shared<Rename>(object, "c"));
    // The names run start, a, b, back to a, then c. The undone "b" has left the history, so going
    // back from "c" gives "a" and "start", after which RevertPrevious returns false and ends the
    // loop.
    std::string names = object->GetName();
    while (invoker.RevertPrevious())
        names += " " + object->GetName();
    EXPECT_EQ(names, "c a start");
}

}
