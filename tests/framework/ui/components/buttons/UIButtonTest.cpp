/*
 * Follows a UIButton through presses, slides, lifts and cancels, and checks what its observers,
 * callbacks, sprites, sounds and telemetry make of each. Most tests build the same "Next" button
 * through the fixture and compare the notifications gathered in its log as one string. Those
 * strings spell out the contract: a press ends in a fire or a cancel, and which one depends on
 * where and how the finger leaves. The last test runs the same press and lift over the button
 * prefabs.
 */
#include "framework/ui/components/buttons/UIButton.h"

#include "framework/audio/AudioManagerFixture.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchHandlerBehaviour.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/components/buttons/effects/UIButtonScaleAndOffsetEffect.h"
#include "support/TelemetryRecorder.h"

namespace Testing {
namespace {

using namespace Kelto;

/// Writes down what a button tells its observers, and what reaches its callbacks.
class ButtonLog : public Tracked, public IObserver {
public:
    std::string Heard;

    // Logs each state by name and any other payload as "other". While a state is being delivered
    // the sender must report that same state itself, so an observer may read it from the button
    // instead of the argument.
    void OnNotify(Ref<ISubject> subject, const std::any& args) override {
        const auto state = ValueAs<ButtonComponentState>(args);
        Heard += fmt::format("{} ", state ? EnumName(*state) : "other");
        if (const Ref<UIButton> button = subject.As<UIButton>(); button && state) {
            EXPECT_EQ(button->GetButtonComponentState(), *state) << "the state is idle only after the notification";
        }
    }

    // Empties the log as it returns it, so that each check covers just the steps since the
    // previous one.
    std::string Take() { return std::exchange(Heard, {}); }
};

class UIButtonTest : public AudioManagerFixture {
protected:
    static constexpr float DOWN = 600, FIRE = 900;

    void SetUp() override {
        AudioManagerFixture::SetUp();
        CameraManager::Init();
        Step();
    }

    /// The "Next" button of the step screens, at the centre, with its icon and a down and a fire sound.
    Ref<UIButton> AddNext(std::string_view attributes = "") {
        // The extra attributes are pasted into the UIButton tag, which is how a test sets
        // cancelThreshold or telemetryEnabled before the button starts.
        const auto object = Build(fmt::format(R"(<Object name="Next"><BoxCollider size="160 160 1"/>
            <UIButton iconObject="Arrow" iconObjectDownOffset="0 -8 0" buttonUpSpriteName="Next"
                      buttonDownSpriteName="NextPressed" buttonDisableSpriteName="NextDisabled" {} />
            <Object name="Face"><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Check"/></Object>
            <Object name="Arrow" position="10 20 -1" /></Object>)",
                                              attributes));
        // Lets the button start. The face is built showing "Check", so seeing "Next" afterwards
        // proves that the start set it.
        Step();
        const auto button = object->GetComponent<UIButton>();
        button->ButtonDownSFX = MakeTone(DOWN, 1, 0.1f);
        button->ButtonFireSFX = MakeTone(FIRE, 1, 0.1f);
        // Observed from here on, so nothing sent during the start reaches the log. Buttons added
        // by the same test share this log.
        button->RegisterObserver(&Log);
        return button;
    }

    static std::string FaceOf(Ref<UIButton> button) { return button->Sprite->GetCurrentSprite(); }
    static Vector3 ArrowOf(Ref<UIButton> button) { return button->IconObject->GetLocalPosition(); }

    ButtonLog Log;
};

TEST_F(UIButtonTest, FollowsTheFingerOffAndBackAndFiresWhereItLifts) {
    const auto button = AddNext();
    std::string callbacks;
    const auto note = [&](const char* what) { return Unowned([&callbacks, what] { callbacks += what; }); };
    button->ButtonDownResponse.Add(note("d"));
    button->ButtonUpResponse.Add(note("u"));
    button->ButtonFiredResponse.Add(note("f"));
    button->ButtonCancelResponse.Add(note("c"));
    EXPECT_EQ(FaceOf(button), "Next") << "the start shows the up sprite";

    Press({0, 0});
    EXPECT_EQ(FaceOf(button), "NextPressed");
    // The down offset is added to the resting place: 20 - 8 = 12 in y, with x and z unchanged.
    EXPECT_EQ(ArrowOf(button), Vector3(10, 12, -1));
    EXPECT_GT(Heard(DOWN), 0.1f);
    MoveTo({300, 0});
    EXPECT_EQ(FaceOf(button), "Next");
    EXPECT_EQ(ArrowOf(button), Vector3(10, 20, -1));
    MoveTo({20, 0});
    EXPECT_EQ(FaceOf(button), "NextPressed");
    Release();
    // Sliding off sends ButtonUp and sliding back a second ButtonDown. The lift sends ButtonFire
    // with no ButtonUp before it, so code that pairs downs with ups must also count a fire as an
    // ending.
    EXPECT_EQ(Log.Take(), "ButtonDown ButtonUp ButtonDown ButtonFire ");
    EXPECT_EQ(callbacks, "dudf");
    EXPECT_EQ(FaceOf(button), "Next");
    EXPECT_EQ(ArrowOf(button), Vector3(10, 20, -1));
    EXPECT_EQ(button->GetButtonComponentState(), ButtonComponentState::ButtonIdle);
    Step();
    EXPECT_GT(Heard(FIRE), 0.1f);

    Press({0, 0});
    MoveTo({400, 0});
    Release();
    // Leaving the button sends ButtonUp at once; the cancel follows when the finger lifts outside.
    EXPECT_EQ(Log.Take(), "ButtonDown ButtonUp ButtonCancel ") << "lifted off the button";
}

TEST_F(UIButtonTest, ARefusedPressClaimsNothingAndLeavesTheFingerToWhatIsBehind) {
    for (const bool byTouchable : {false, true}) {
        SCOPED_TRACE(byTouchable ? "inactive touchable" : "disabled button");
        const auto button = AddNext();
        // Lies 10 units behind the button and is larger, so it gets the touch just when the button
        // in front refuses it.
        const auto behind = Build(R"(<Object position="0 0 10"><BoxCollider size="400 400 1"/>
            <TouchHandlerBehaviour /></Object>)")
                                ->GetComponent<TouchHandlerBehaviour>();
        int behindHeard = 0;
        behind->TouchStarted.Add(Unowned([&](ITouchHandler&, const TouchEvent&) { ++behindHeard; }));
        // Two ways to refuse a press: an inactive touchable keeps the normal face, while a
        // disabled button changes to the disabled sprite.
        if (byTouchable)
            button->SetActive(false);
        else
            button->SetEnabled(false);

        Tap({0, 0});
        Step();
        EXPECT_EQ(Log.Take(), "");
        EXPECT_EQ(behindHeard, 1);
        EXPECT_LT(Heard(DOWN), 0.01f);
        EXPECT_EQ(FaceOf(button), byTouchable ? "Next" : "NextDisabled");

        // Called directly, without a finger, to look at the choice of face alone. The cancel takes
        // the enabled flag into account and the up does not.
        button->OnButtonCancel();
        EXPECT_EQ(FaceOf(button), byTouchable ? "Next" : "NextDisabled") << "a cancel keeps the disabled face";
        button->OnButtonUp();
        EXPECT_EQ(FaceOf(button), "Next") << "an up shows the up face whatever the button says";
        Log.Take();
        // Both objects must go before the next pass, or they would take or count its touches.
        button->GetObject().DestroyNow();
        behind->GetObject().DestroyNow();
    }
}

TEST_F(UIButtonTest, ACancelThresholdOrACancelLeavesTheLiftFiringNothing) {
    const auto button = AddNext(R"(cancelThreshold="40")");
    // Pixels for one world unit. The threshold is measured in pixels and MoveTo takes world units:
    // at 2 pixels a unit, 39 pixels would be a move of 19.5.
    const float pixels = ToPixels({1, 0}).x - ToPixels({0, 0}).x;
    Press({0, 0});
    MoveTo({39 / pixels, 0});
    // The second ButtonDown comes from the move itself, as the finger is still on the button.
    EXPECT_EQ(Log.Take(), "ButtonDown ButtonDown ") << "short of the threshold";
    MoveTo({41 / pixels, 0});
    // Crossing the threshold sends the cancel first and then an up, and the press is over although
    // the finger is still on the button.
    EXPECT_EQ(Log.Take(), "ButtonCancel ButtonUp ");
    Release();
    EXPECT_EQ(Log.Take(), "");

    button->SetCancelThreshold(0);
    Press({0, 0});
    // 60 units stay within the collider's half width of 80, so the lift counts as one on the
    // button.
    MoveTo({60, 0});
    Release();
    EXPECT_EQ(Log.Take(), "ButtonDown ButtonDown ButtonFire ") << "0 never cancels";

    Press({0, 0});
    button->CancelButton();
    // Unlike the threshold, CancelButton sends no ButtonUp after its cancel.
    EXPECT_EQ(Log.Take(), "ButtonDown ButtonCancel ");
    MoveTo({10, 0});
    Release();
    EXPECT_EQ(Log.Take(), "") << "the finger was let go";
}

TEST_F(UIButtonTest, FiresOnlyOnceTheLastFingerOverItLifts) {
    AddNext();
    // The second argument tells the fingers apart; both rest on the button.
    Press({-30, 0}, 0);
    Press({30, 0}, 1);
    Log.Take();
    Release(0);
    // The other finger still holds the button, so lifting the first one sends nothing at all.
    EXPECT_EQ(Log.Take(), "");
    Release(1);
    EXPECT_EQ(Log.Take(), "ButtonFire ");
}

TEST_F(UIButtonTest, LogsItsTapBeforeItsCallbacksAndSound) {
    const auto button = AddNext(R"(telemetryEnabled="true")");
    TelemetryRecorder recorder;
    std::vector<std::string> loggedAtCallback;
    // Copies the recorded names at the moment the callback runs, which shows what had been logged
    // by then and not merely by the end of the tap.
    button->ButtonFiredResponse.Add(Unowned([&] {
        // Silence can be expected on the first tap alone; on the second, the sound of the first
        // may still be playing.
        if (loggedAtCallback.empty()) {
            EXPECT_LT(Heard(FIRE), 0.01f);
        }
        loggedAtCallback = recorder.Names;
    }));

    KeltoTelemetry::StartContext(TelemetryContext("MainMenu"));
    Tap({0, 0});
    // The name is built from the context, the object's name and the ending: "MainMenu" + "." +
    // "Next" + "_Tapped".
    EXPECT_THAT(loggedAtCallback, testing::ElementsAre("MainMenu.Next_Tapped"));
    EXPECT_GT(Heard(FIRE), 0.1f);

    KeltoTelemetry::ClearContext();
    Tap({0, 0});
    EXPECT_EQ(TakeLog("context"), 1) << "the lookup complains of the empty stack";
    // With no context the prefix and its dot are dropped, but the tap is still logged.
    EXPECT_THAT(recorder.Names, testing::ElementsAre("MainMenu.Next_Tapped", "Next_Tapped"));
}

TEST_F(UIButtonTest, OtherNotificationsPassUnchanged) {
    const auto button = AddNext();
    button->NotifyObservers(std::string("hello"));
    // The button is idle, so the ButtonFire passed in is replaced by ButtonIdle. A state cannot be
    // faked by notifying it by hand.
    button->NotifyObservers(ButtonComponentState::ButtonFire);
    EXPECT_EQ(Log.Take(), "other ButtonIdle ") << "a boxed state sends the current one";
    // IsFired needs both things to hold: the subject is this very button and the state is
    // ButtonFire.
    EXPECT_FALSE(button->IsFired(button.As<ISubject>(), ButtonComponentState::ButtonDown));
    EXPECT_TRUE(button->IsFired(button.As<ISubject>(), ButtonComponentState::ButtonFire));
    const auto other = AddNext();
    EXPECT_FALSE(other->IsFired(button.As<ISubject>(), ButtonComponentState::ButtonFire));
}

TEST_F(UIButtonTest, EffectsRestoreScaleAndPositionAfterEveryEnding) {
    const auto button = AddNext();
    // Placed at z = -2, in front of the Next button, so the pad takes the touches at the centre.
    const auto effect = Build(R"(<Object name="Pad" position="0 0 -2"><BoxCollider size="100 100 1"/><UIButton />
        <UIButtonScaleAndOffsetEffect offset="0 -6 0" useScaleByFactor="true" scaleByFactor="0.9" /></Object>)");
    Step();
    // Taken once, before the first press, and compared exactly in every round, so an ending that
    // left even a small shift behind would show.
    const Vector3 rest = effect->GetLocalPosition();
    // The three ways a press can end: a lift on the button, a slide off it, and a cancel from
    // code.
    const std::vector<std::function<void()>> endings{[&] { Release(); },
                                                     [&] {
                                                         MoveTo({300, 0});
                                                     },
                                                     [&] { effect->GetComponent<UIButton>()->CancelButton(); }};
    for (std::size_t ending = 0; ending < endings.size(); ++ending) {
        SCOPED_TRACE(ending);
        Press({0, 0});
        EXPECT_EQ(effect->GetLocalPosition(), rest + Vector3(0, -6, 0));
        EXPECT_EQ(effect->GetLocalScale(), Vector3(0.9f));
        endings[ending]();
        EXPECT_EQ(effect->GetLocalPosition(), rest);
        EXPECT_EQ(effect->GetLocalScale(), Vector3(1));
        // The first ending has already lifted the finger; the other two leave it down, and the
        // next press needs it free.
        if (ending > 0) Release();
    }
    EXPECT_EQ(Log.Take(), "") << "the pad in front swallowed every finger";
    (void)button;
}

}
}

namespace Testing {
namespace {

TEST_F(UIButtonTest, EveryReadyMadeButtonSinksUnderTheFingerAndFires) {
    const std::vector<std::string> keys = Resources::ListKeys("Prefabs/Buttons");
    // Guards against an empty list, with which the loop would pass without checking anything.
    // Adding or removing a prefab means changing this number.
    EXPECT_EQ(keys.size(), 12u);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto button = Instantiate(Resources::Load<SceneObject>(key))->GetComponent<UIButton>();
        Step();
        int fired = 0;
        button->ButtonFiredResponse.Add(Unowned([&] { ++fired; }));
        Press({0, 0});
        // Checks for any shrinking and not a set factor, so prefabs may differ in how far they
        // sink.
        EXPECT_LT(button->GetObject().GetLocalScale().x, 1);
        EXPECT_THAT(button->Sprite->GetCurrentSprite(), testing::EndsWith("Pressed"));
        Release();
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(button->GetObject().GetLocalScale().x, 1);
        EXPECT_TRUE(button->ButtonDownSFX && button->ButtonFireSFX);
        // The prefabs all answer a press at the centre, so the previous one has to be out of the
        // way.
        button->GetObject().DestroyNow();
    }
}

}
}
