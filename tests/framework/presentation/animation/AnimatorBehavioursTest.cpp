/*
 * Tests the behaviours attached to animator states: event invokers, timed moments, parameter
 * modifiers, random events, periodic triggers and snapshots. The fixture builds an animator with
 * two one-second clips and puts the behaviours under test on the state "Stir". Listeners append
 * words to a diary, which is compared as a whole after a known number of steps. Steps of a quarter
 * second add up exactly in binary, so loop ends and key times are hit without rounding.
 */
#include "engine/scene/Instantiate.h"
#include "framework/presentation/animation/AnimatorStateSnapshot.h"
#include "framework/presentation/animation/behaviours/AnimatorMoment.h"
#include "framework/presentation/animation/behaviours/AnimatorStateEventHandler.h"
#include "framework/presentation/animation/behaviours/AnimatorStateEventInvoker.h"
#include "framework/presentation/animation/behaviours/RandomScriptableEventInvoker.h"
#include "support/EngineTest.h"

using namespace Kelto;

namespace Testing {

// Overrides every callback with a distinct word, so an event that its flags should have held back
// would appear in the diary.
class DiaryStateHandler : public AnimatorStateEventHandler {
public:
    std::string Diary;

private:
    void OnStateEntered(IAnimatorBehaviour&, IAnimatorStateEventArgs&) override { Diary += "enter "; }
    void OnStateExited(IAnimatorBehaviour&, IAnimatorStateEventArgs&) override { Diary += "exit "; }
    void OnStateIK(IAnimatorBehaviour&, IAnimatorStateEventArgs&) override { Diary += "ik "; }
    void OnStateMoved(IAnimatorBehaviour&, IAnimatorStateEventArgs&) override { Diary += "move "; }
    void OnStateUpdated(IAnimatorBehaviour&, IAnimatorStateEventArgs&) override { Diary += "update "; }
    void OnStateMachineEntered(IAnimatorBehaviour&, IAnimatorStateMachineEventArgs&) override { Diary += "group "; }
    void OnStateMachineExited(IAnimatorBehaviour&, IAnimatorStateMachineEventArgs&) override { Diary += "ungroup "; }
};

// Lets the XML passed to Load create this handler by its type name.
REGISTER_TYPE(DiaryStateHandler, AnimatorStateEventHandler);

namespace {

class AnimatorBehavioursTest : public EngineTest {
protected:
    /// The behaviours are those of "Stir", a loop of one second.
    void Load(std::string_view behaviours, std::string_view components = "", std::string_view events = "") {
        // The format takes components, events, behaviours, which is not the order of Load's
        // parameters. Components land beside the animator, events inside the "Stir" clip and
        // behaviours inside the "Stir" state.
        m_Animator = Build(fmt::format(R"(<Object>{}<Animator><controller><AnimatorController>
              <Parameter name="Pick" />
              <Clip name="Stir" length="1" wrap="Loop">{}</Clip><Clip name="Rest" length="1" />
              <State name="Stir" group="Work"><behaviours>{}</behaviours></State>
            </AnimatorController></controller></Animator></Object>)",
                                       components, events, behaviours))
                         ->GetComponent<Animator>();
    }

    void Note(AnimatorStateEvent& event, std::string word) {
        // The word is captured by value because the listener outlives this call. The number after
        // it is the loop the state was in, so "loop2" marks the end of the second pass.
        event.Add(Unowned([this, word](IAnimatorBehaviour& sender, IAnimatorStateEventArgs&) {
            m_Diary += fmt::format("{}{} ", word, sender.GetIteration());
        }));
    }

    Ref<Animator> m_Animator;
    std::string m_Diary;
};

TEST_F(AnimatorBehavioursTest, AnInvokerReportsLoopsAndBothEndsOfItsFades) {
    Load(R"(<AnimatorStateEventInvoker id="Stirring"
              flags="OnStateEnter | OnStateExit | OnStateTransitionInEnded | OnStateTransitionOutStarted" />)");
    // The id is written "Stirring" in the XML, so this lookup also shows that case does not
    // matter.
    const auto invoker = AnimatorBehaviour::Find<AnimatorStateEventInvoker>(m_Animator, "STIRRING");
    Note(invoker->StateEntered, "enter");
    // The flags leave out OnStateUpdate, so "update" must never appear in the diary. Loops have no
    // flag in the list either, yet they are reported.
    Note(invoker->StateUpdated, "update");
    Note(invoker->StateTransitionInEnded, "in");
    Note(invoker->Looped, "loop");
    Note(invoker->StateTransitionOutStarted, "out");
    Note(invoker->StateExited, "exit");
    // The copy enters "Stir" first. If it shared behaviours with the original, its events would
    // reach the listeners attached above.
    Instantiate(m_Animator)->Play("Stir");

    m_Animator->CrossFade("Stir", 0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(m_Diary, "enter0 ") << "the copy has behaviours of its own";
    // Brings the total to 2.25 seconds: the fade in ends at 0.5 and loops end at 1 and 2. The fade
    // out then starts in loop 2, and the exit is heard after its half second has passed.
    Step(8, 0.25f);
    m_Animator->CrossFade("Rest", 0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(m_Diary, "enter0 in0 loop1 loop2 out2 ");
    Step(2, 0.25f);
    EXPECT_EQ(m_Diary, "enter0 in0 loop1 loop2 out2 exit2 ");
}

TEST_F(AnimatorBehavioursTest, AHandlerHearsItsFlagsWhileEnabled) {
    // The invoker raises updates but the handler's own flags omit them, so none are written. The
    // ids "S" and "s" match regardless of case.
    Load(
        R"(<AnimatorStateEventInvoker id="S" flags="OnStateEnter|OnStateUpdate|OnStateExit|OnStateMachineEnter|OnStateMachineExit" />)",
        R"(<DiaryStateHandler animator="." behaviourID="s" flags="OnStateEnter|OnStateExit|OnStateMachineEnter|OnStateMachineExit" />)");
    const auto handler = m_Animator->GetComponent<DiaryStateHandler>();
    // Playing "Stir" twice exits and enters the state again without leaving its group. "Rest" is
    // outside the group, which gives the single "ungroup".
    for (const char* state : {"Stir", "Stir", "Rest"}) {
        m_Animator->Play(state);
        Step();
    }
    handler->SetEnabled(false);
    m_Animator->Play("Stir");
    Step();
    EXPECT_EQ(handler->Diary, "group enter exit enter exit ungroup ");
}

TEST_F(AnimatorBehavioursTest, MomentsFireByLoopAndParameter) {
    Load(R"(<AnimatorMoment id="even" normalizedTime="0.5" iterationInterval="2" />
            <AnimatorMoment id="once" normalizedTime="0.75" isOneShot="true" />
            <AnimatorMoment id="window" useParameter="true" parameterName="Pick" parameterMaxValue="1" />)");
    // The moment's id serves as the diary word, so the text shows which moment fired and in which
    // loop.
    for (const auto& moment : m_Animator->GetBehaviours<AnimatorMoment>())
        Note(moment->Triggered, moment->GetID());
    // Pick equals parameterMaxValue here and "window" stays silent, so the upper bound is
    // exclusive.
    m_Animator->SetFloat("Pick", 1);
    m_Animator->Play("Stir");
    // Runs to 3.25 seconds. "even" fires in loops 0 and 2, "once" in loop 0 alone, and "window"
    // follows in loop 3 after Pick drops to 0.
    Step(13, 0.25f);
    m_Animator->SetFloat("Pick", 0);
    Step(2, 0.25f);
    EXPECT_EQ(m_Diary, "even0 once0 even2 window3 ");
}

TEST_F(AnimatorBehavioursTest, ModifiersDrawBothBoundsAndResetTriggers) {
    Load(R"(<IntParameterRandomizer flags="OnStateUpdate" parameter="Pick" minValue="1" maxValue="3" />
            <ResetTriggerModifier flags="OnStateEnter" resetAllTriggers="true" />)");
    m_Animator->SetTrigger("Stir");
    // Both triggers are set before a frame runs. Entering "Stir" resets them all, so "Rest" is
    // never taken and the state must still be "Stir" at the end.
    m_Animator->SetTrigger("Rest");
    std::set<int> drawn;
    // Fifty even draws would miss one of three values about five times in a billion runs, so the
    // set can be compared exactly.
    for (int i = 0; i < 50; ++i) {
        Step();
        drawn.insert(m_Animator->GetInteger("Pick"));
    }
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2, 3));
    EXPECT_TRUE(m_Animator->GetCurrentStateInfo(0).IsName("Stir"));
}

TEST_F(AnimatorBehavioursTest, RandomEventsComeOnceARound) {
    // Both lists live outside the loops because they carry the state from draw to draw. Later
    // rounds can pass only if the drawn events become available again.
    RandomScriptableEventInvoker::Events options, discards;
    for (const char letter : {'a', 'b', 'c'}) {
        const auto event = std::make_shared<ScriptableEvent<int>>();
        event->Invoked.Add(Unowned([this, letter](int) { m_Diary += letter; }));
        options.push_back(event);
    }
    for (int round = 0; round < 5; ++round) {
        for (int draw = 0; draw < 3; ++draw)
            RandomScriptableEventInvoker::InvokeRandom(Random::Source(), options, discards);
        // The order within a round is random, so it is left out of the comparison.
        EXPECT_THAT(std::exchange(m_Diary, ""), testing::UnorderedElementsAre('a', 'b', 'c'));
    }
}

TEST_F(AnimatorBehavioursTest, TheInvokerDrawsFromItsOwnGenerator) {
    // The assets are written before Load, whose events attribute refers to them by name.
    for (const char* name : {"Hop", "Skip"})
        WriteContent(fmt::format("resources/{}.xml", name), "<ScriptableAnimatorStateEvent />");
    Load(R"(<RandomScriptableEventInvoker flags="OnStateUpdate" events="Hop, Skip" />)");
    m_Animator->SetTrigger("Stir");
    int raised = 0;
    for (const char* name : {"Hop", "Skip"})
        std::dynamic_pointer_cast<ScriptableAnimatorStateEvent>(Resources::Load<ScriptableEventBase>(name))
            ->Invoked.Add(Unowned([&raised](AnimatorStateEventArgs) { ++raised; }));
    Random::Seed(5);
    Step(12);
    // Shows that the invoker really drew during the steps; otherwise the comparison of generators
    // below would pass without proving anything.
    ASSERT_GE(raised, 10);
    // Seeded with 5 and stepped twelve times, the shared generator must give the same next number
    // as one freshly seeded with 5.
    const std::uint64_t next = Random::Source().Next();
    Random::Seed(5);
    EXPECT_EQ(next, Random::Source().Next()) << "the game's draws are as they would be without it";
}

TEST_F(AnimatorBehavioursTest, APeriodicTriggerStartsAClipWhoseKeyRaisesAnEventAsset) {
    WriteContent("resources/Landed.xml", "<ScriptableAnimatorStateEvent />");
    // The first trigger comes after one second and the next ones every half second. Each restarts
    // "Stir", so its event at time 0 is raised again.
    Load("", R"(<PeriodicTrigger animators="." parameter="Stir" interval="1" minInterval="0.5" maxInterval="0.5" />
         <AnimatorStateEventInvokerBehaviour animator="."><stringEventPairs><ScriptableStringAnimatorEventPairings>
           <stringEventPairs><Item key="Land" animatorStateEvent="Landed" /></stringEventPairs>
         </ScriptableStringAnimatorEventPairings></stringEventPairs></AnimatorStateEventInvokerBehaviour>)",
         R"(<Event at="0" call="InvokeEvent" with="Land" /><Event at="0" call="InvokeEvent" with="land" />)");
    Resources::Load<ScriptableAnimatorStateEvent>("Landed")->Invoked.Add(Unowned([this](AnimatorStateEventArgs args) {
        if (args.StateInfo.IsName("Stir")) m_Diary += "!";
    }));
    for (int i = 0; i < 8; ++i) {
        m_Diary += ".";
        Step(1, 0.25f);
    }
    // A dot stands for a quarter second, so the marks fall at 1, 1.5 and 2 seconds. There is one
    // mark each time although the clip calls both "Land" and "land": the key's case matters.
    EXPECT_EQ(m_Diary, "....!..!..!");
}

TEST_F(AnimatorBehavioursTest, ASnapshotBringsBackTheStateAndItsTime) {
    Load("");
    AnimatorStateSnapshotStack stack(m_Animator);
    m_Animator->Play("Stir");
    Step(2, 0.25f);
    stack.RecordState();
    m_Animator->Play("Rest");
    Step();
    EXPECT_TRUE(stack.RestoreState());
    // One state was recorded, so the second restore finds the stack empty and returns false.
    EXPECT_FALSE(stack.RestoreState());
    Step(1, 0.25f);
    // The full name is made of the layer, the group and the state.
    EXPECT_TRUE(m_Animator->GetCurrentStateInfo(0).IsName("Base.Work.Stir"));
    // Recorded at 0.5 and advanced by 0.25; the time spent in "Rest" must not count.
    EXPECT_EQ(m_Animator->GetCurrentStateInfo(0).NormalizedTime, 0.75f);
}

}

}
