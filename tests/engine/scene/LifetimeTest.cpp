/*
 * Checks the order in which components get their hooks, run their routines and go away. Each
 * HookProbe notes its calls in the one list s_Calls, and a test can hang a function on a hook to
 * act from inside it. Tests make their probes, often clear the first notes with Settle, step some
 * frames, and compare what TakeCalls returns with the exact order expected. As the list is shared,
 * notes that nobody takes turn up in the next check.
 */
#include "engine/reflection/Fields.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lifetime = Testing::EngineTest;

std::vector<std::string> s_Calls;

std::vector<std::string> TakeCalls() { return std::exchange(s_Calls, {}); }

/// Notes each hook as "name:hook", and runs what the test has given for it.
class HookProbe : public Component {
public:
    static void Describe(Fields<HookProbe>& fields) { fields.Method("Note", &HookProbe::Note); }

    std::map<std::string, std::function<void()>> On;

    void Note(const std::string& hook) {
        // The note comes before the function given for the hook, so a hook that throws or destroys
        // its object is still on record.
        s_Calls.push_back(GetName() + ":" + hook);
        if (On.contains(hook)) On[hook]();
    }

    // The text is taken by value because the routine goes on after the caller's string is gone; a
    // reference would dangle past the co_await.
    Routine NoteAfter(Wait wait, std::string what) {
        co_await wait;
        Note(what);
    }

    Routine Nest() {
        Note("before");
        co_await NoteAfter(NextFrame(), "inner");
        Note("after");
        co_await NextFrame();
        Note("last");
    }

    Routine Join(RoutineHandle other) {
        co_await other;
        Note("joined");
    }

protected:
    void WhenCreated() override { Note("created"); }
    void WhenEnabled() override { Note("enabled"); }
    void WhenStarted() override { Note("started"); }
    void WhenDisabled() override { Note("disabled"); }
    void WhenDestroyed() override { Note("destroyed"); }
    void WhenAppPaused(bool) override { Note("paused"); }
    void WhenAppQuits() override { Note("quits"); }
    void EachFrame() override {
        // Noted only when a test asks for it, as otherwise each stepped frame would add to the
        // expected lists.
        if (On.contains("frame")) Note("frame");
    }
    void AfterFrame() override {
        if (On.contains("late")) Note("late");
    }
};

REGISTER_TYPE(HookProbe, Component);

Ref<HookProbe> MakeProbe(const char* name, Ref<SceneObject> parent = {}) {
    return SceneObject::Create(name, parent)->AddComponent<HookProbe>();
}

void Settle(Lifetime& test) {
    test.Step();
    TakeCalls();
}

TEST_F(Lifetime, HooksRunInTheirOrder) {
    const auto root = Build(R"(<Object name="A"><HookProbe/>
                                 <Object name="B"><HookProbe enabled="false"/></Object>
                                 <Object name="C" active="false"><HookProbe/></Object></Object>)");
    // B's probe is disabled but its object is active, so it is created and not enabled, and later
    // destroyed without being disabled. C's object is inactive, so its probe gets no hook at all,
    // not even at the end.
    EXPECT_THAT(TakeCalls(), ElementsAre("A:created", "B:created", "A:enabled"));

    const Ref<HookProbe> a = root->GetComponent<HookProbe>();
    a->On["frame"] = a->On["late"] = [] {};
    a->StartRoutine(a->NoteAfter(EndOfFrame(), "end"));
    a->StartRoutine(a->NoteAfter(NextFrame(), "routine"));
    // Destroy waits for the end of the frame, so a full frame still runs, in which a routine
    // waiting for the next frame comes between EachFrame and AfterFrame.
    root->Destroy();
    EXPECT_TRUE(a);
    Step();

    EXPECT_THAT(TakeCalls(), ElementsAre("A:started", "A:frame", "A:routine", "A:late", "A:end", "A:disabled",
                                         "A:destroyed", "B:destroyed"));
    EXPECT_FALSE(root || a);
}

TEST_F(Lifetime, StoppingPausesQuitsAndDestroys) {
    MakeProbe("Kept")->GetObject().KeepAcrossScenes();
    MakeProbe("A");
    TakeCalls();
    Stop();
    EXPECT_THAT(TakeCalls(), ElementsAre("A:paused", "Kept:paused", "A:quits", "Kept:quits", "A:disabled",
                                         "A:destroyed", "Kept:disabled", "Kept:destroyed"));
}

TEST_F(Lifetime, AnObjectCanDestroyItselfAndItsParentFromItsOwnHooks) {
    const Ref<HookProbe> parent = MakeProbe("Parent");
    const Ref<HookProbe> child = MakeProbe("Child", parent->GetObject());
    const Ref<HookProbe> spared = MakeProbe("Spared", parent->GetObject());
    Settle(*this);

    child->On["destroyed"] = [&] { parent->GetObject().DestroyNow(); };
    parent->On["destroyed"] = [&] { spared->GetObject().SetParent(nullptr); };
    // The function holds a plain pointer, as a Ref would read as unset once the object is
    // destroyed. The component itself must outlast its own running hook, which the last note
    // shows.
    child->On["frame"] = [self = child.Get()] {
        self->GetObject().DestroyNow();
        self->Note("still here");
    };
    Step(2);

    // Destruction nests here: Child's destroyed hook takes Parent down, Parent's moves Spared out
    // in time, and then control returns to Child's frame hook. Spared is disabled along with
    // Parent and enabled again as a root.
    EXPECT_THAT(TakeCalls(), ElementsAre("Child:frame", "Child:disabled", "Child:destroyed", "Parent:disabled",
                                         "Spared:disabled", "Parent:destroyed", "Spared:enabled", "Child:still here"));
    EXPECT_FALSE(parent || child);
    EXPECT_TRUE(spared->IsActiveAndEnabled());
}

TEST_F(Lifetime, AnErrorStopsOneHookAndNamesItsObject) {
    const Ref<HookProbe> faulty = MakeProbe("Lid", SceneObject::Create("Jar"));
    const Ref<HookProbe> sound = MakeProbe("Sound");
    Settle(*this);
    faulty->On["frame"] = faulty->On["inner"] = [] { Ref<SceneObject>()->SetActive(true); };
    sound->On["frame"] = [] {};
    faulty->StartRoutine(faulty->Nest());
    Step();

    // There is no "Lid:after", since the error in the inner routine ends the outer one too, and
    // Sound still gets its frame. The log counts two errors, one from the frame hook and one from
    // the routine.
    EXPECT_THAT(TakeCalls(), ElementsAre("Lid:before", "Lid:frame", "Sound:frame", "Lid:inner"));
    EXPECT_EQ(TakeLog("Jar/Lid (HookProbe): MissingObjectError: Ref<Engine::SceneObject> is not set"), 2);
}

TEST_F(Lifetime, RoutinesNestAndStopFromInside) {
    const Ref<HookProbe> probe = MakeProbe("A");
    Settle(*this);
    const RoutineHandle nest = probe->StartRoutine(probe->Nest());
    probe->StartRoutine(probe->Join(nest));
    // Stopping from inside lets the routine run on to its next co_await, so "last" is not reached.
    // Join takes the stop as an end and goes on.
    probe->On["after"] = [&] { nest.Stop(); };
    EXPECT_THAT(TakeCalls(), ElementsAre("A:before"));

    Step(3);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:inner", "A:after", "A:joined"));
}

TEST_F(Lifetime, RoutinesAndCallbacksEndWithTheirOwner) {
    const std::function<void(HookProbe&)> endings[] = {
        [](HookProbe& probe) { probe.SetEnabled(false); },
        [](HookProbe& probe) { probe.GetObject().SetActive(false); },
        [](HookProbe& probe) { probe.DestroyComponent(); },
    };
    for (const auto& end : endings) {
        const Ref<HookProbe> probe = MakeProbe("A");
        const RoutineHandle routine = probe->StartRoutine(probe->NoteAfter(WaitSeconds(0.1f), "woke"));
        end(*probe);
        Settle(*this);
        StepSeconds(0.2f);
        EXPECT_FALSE(routine);
        EXPECT_THAT(TakeCalls(), IsEmpty());
    }

    const Ref<HookProbe> probe = MakeProbe("B");
    const Callback<void(const std::string&)> note(probe, &HookProbe::Note);
    probe->GetObject().DestroyNow();
    TakeCalls();
    note("called");
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Lifetime, AHeldRoutineRepeatsItsLastWait) {
    const Ref<HookProbe> probe = MakeProbe("A");
    Settle(*this);
    bool isHeld = false;
    // The wait of 1 second comes due while isHeld is true, so it is waited again. Nothing is noted
    // 1.9 seconds after the start, and the note is there by 2.1.
    probe->StartRoutine(probe->NoteAfter(WaitSeconds(1), "woke"), [&] { return isHeld; });
    isHeld = true;
    StepSeconds(1.1f);
    isHeld = false;
    StepSeconds(0.8f);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    StepSeconds(0.2f);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:woke"));
}

TEST_F(Lifetime, TwoScenesOfOneNameAreToldApart) {
    WriteContent("scenes/Rooms/Pantry.xml", R"(<Scene><Object name="Shelf"><HookProbe/></Object></Scene>)");
    const auto first = Scenes::Load("Pantry"), second = Scenes::Load("Pantry");
    EXPECT_FALSE(first->IsDone());
    // The list has one Shelf's calls, so the first scene is complete and reported before the
    // second one's hooks begin.
    first->WhenDone([] { EXPECT_THAT(TakeCalls(), ElementsAre("Shelf:created", "Shelf:enabled", "Shelf:started")); });
    Step();

    const Ref<SceneObject> oldShelf = first->Result->GetRoots().at(0), newShelf = second->Result->GetRoots().at(0);
    // Freed starts out as a child of the first scene's shelf; once it has no parent it no longer
    // goes with that shelf, and it outlives the unload in the active scene.
    const Ref<SceneObject> freed = SceneObject::Create("Freed", oldShelf);
    freed->SetParent(nullptr);
    Scenes::Unload(first->Result);
    Step();

    EXPECT_FALSE(oldShelf || first->Result);
    EXPECT_EQ(SceneObject::Find("Shelf"), newShelf);
    EXPECT_EQ(freed->GetScene(), Scenes::GetActive());
}

TEST_F(Lifetime, MessagesArriveInTheNextFrame) {
    MakeProbe("A");
    Settle(*this);
    Messages::Send("A", "Note", "hello");
    EXPECT_THAT(TakeCalls(), IsEmpty());
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("A:hello"));
}

}
}
