/*
 * Exercises toggle groups, directional pads and sliders by pressing, moving and lifting a finger
 * over controls built from markup. What the controls announce is gathered as words in a Notes
 * observer, and the tests compare the whole string, so order and repetition matter as much as
 * content. Taking the words also clears them, which splits a test into separate stretches. The
 * toggles are checked by ear as well, through two distinct tones.
 */
#include "framework/audio/AudioManagerFixture.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/ToggleButtonGroup.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/buttons/UIDirectionalButton.h"
#include "framework/ui/components/buttons/UISlider.h"
#include "framework/ui/components/buttons/UIToggleButton.h"

namespace Testing {
namespace {

using namespace Kelto;
using testing::ElementsAre;

/// Writes down what reaches it, one word a notification.
class Notes : public Tracked, public IObserver {
public:
    std::string Heard;

    // The payload is tried against the known types in turn; an unknown one adds just the space. A
    // float is written with two decimals, so 17.5 reads "17.50".
    void OnNotify(Ref<ISubject>, const std::any& args) override {
        if (const auto state = ValueAs<ButtonComponentState>(args)) Heard += EnumName(*state);
        if (const auto direction = ValueAs<UIButtonDirection>(args)) Heard += EnumName(*direction);
        if (const auto id = ValueAs<int>(args)) Heard += fmt::format("#{}", *id);
        if (const auto value = ValueAs<float>(args)) Heard += fmt::format("{:.2f}", *value);
        Heard += " ";
    }

    // Hands over the words and leaves the string empty, so the next check sees just what came
    // after this one.
    std::string Take() { return std::exchange(Heard, {}); }
};

class ControlsTest : public AudioManagerFixture {
protected:
    // Two different tones, so that Heard can tell which of the two sounds is playing.
    static constexpr float ON = 600, OFF = 900;

    void SetUp() override {
        AudioManagerFixture::SetUp();
        CameraManager::Init();
        Step();
    }

    // The id goes into both the object name and uIButtonID, which is the number a group announces
    // as "#2".
    Ref<UIToggleButton> AddToggle(int id, float x, bool isOn) {
        const auto toggle =
            Build(fmt::format(R"(<Object name="Tab{0}" position="{1} 0 0"><BoxCollider size="120 120 1"/>
            <KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Home"/>
            <UIToggleButton uIButtonID="{0}" buttonOn="{2}" buttonOnSpriteName="SpeakerPressed"
                            buttonOffSpriteName="Speaker" /></Object>)",
                              id, x, isOn))
                ->GetComponent<UIToggleButton>();
        // A toggle plays ButtonFireSFX when a tap turns it on and ButtonIsDownSFX when a tap turns
        // it off.
        toggle->ButtonFireSFX = MakeTone(ON, 1, 0.1f);
        toggle->ButtonIsDownSFX = MakeTone(OFF, 1, 0.1f);
        return toggle;
    }

    static std::string FaceOf(Ref<UIToggleButton> toggle) { return toggle->Sprite->GetCurrentSprite(); }

    Notes Told;
};

TEST_F(ControlsTest, AGroupKeepsTheLastTappedToggleOn) {
    const std::vector toggles{AddToggle(1, -200, true), AddToggle(2, 0, false), AddToggle(3, 200, false)};
    const auto group = Build("<Object><ToggleButtonGroup /></Object>")->GetComponent<ToggleButtonGroup>();
    group->ToggleButtons = toggles;
    Step();
    // One observer listens to both the group and the second toggle, so their notifications land in
    // one string in the order they were sent.
    group->RegisterObserver(&Told);
    toggles[1]->RegisterObserver(&Told);
    EXPECT_EQ(FaceOf(toggles[0]), "SpeakerPressed");
    EXPECT_EQ(FaceOf(toggles[1]), "Speaker");

    Press({0, 0});
    EXPECT_EQ(FaceOf(toggles[1]), "SpeakerPressed") << "an off toggle looks on while pressed";
    EXPECT_TRUE(toggles[1]->IsTouchLocked());
    // The collider reaches 60 units up from the centre, so 300 is well off the toggle, and its
    // face falls back to what ButtonOn says.
    MoveTo({0, 300});
    EXPECT_EQ(FaceOf(toggles[1]), "Speaker");
    MoveTo({0, 0});
    Release();
    // The id arrives before ButtonFire: a listener that hears "#2" may not have heard the toggle's
    // own fire yet.
    EXPECT_EQ(Told.Take(), "ButtonDown ButtonUp ButtonDown #2 ButtonFire ");
    EXPECT_FALSE(toggles[1]->IsTouchLocked());
    EXPECT_GT(Heard(ON), 0.1f);
    EXPECT_THAT((std::vector{toggles[0]->ButtonOn, toggles[1]->ButtonOn, toggles[2]->ButtonOn}),
                ElementsAre(false, true, false));
    EXPECT_EQ(FaceOf(toggles[0]), "Speaker");

    StepSeconds(1);
    // Tapping the toggle that is already on must not leave the group with none on.
    Tap({0, 0});
    EXPECT_GT(Heard(OFF), 0.1f) << "it turned off in its own fire";
    EXPECT_TRUE(toggles[1]->ButtonOn) << "and the group turned it on again";
    EXPECT_EQ(FaceOf(toggles[1]), "SpeakerPressed");
}

// The pad's collider spans x from -200 to 200 and its sign picks the half. Left and Right have no
// colliders of their own, so what they report comes from the pad and not from the finger.
TEST_F(ControlsTest, APadHoldsDownTheButtonOfItsHalfAndFiresNeither) {
    const auto pad = Build(R"(<Object name="Pad"><BoxCollider size="400 200 1"/>
        <UIDirectionalButton buttonLeft="Left" buttonRight="Right" />
        <Object name="Left" position="-300 0 0"><UIButton /></Object>
        <Object name="Right" position="300 0 0"><UIButton /></Object></Object>)")
                         ->GetComponent<UIDirectionalButton>();
    Step();
    Notes left, right;
    pad->ButtonLeft->RegisterObserver(&left);
    pad->ButtonRight->RegisterObserver(&right);
    pad->RegisterObserver(&Told);

    Press({-100, 0});
    // Still in the left half, so the pad announces no new direction.
    MoveTo({-50, 10});
    MoveTo({100, 0});
    MoveTo({100, 300});
    MoveTo({150, 0});
    Release();
    EXPECT_EQ(Told.Take(), "Left Right None Right None ");
    EXPECT_EQ(left.Take(), "ButtonDown ButtonCancel ButtonCancel ButtonCancel ");
    // One word for each of the five directions: cancel for Left, down, cancel for None, down,
    // cancel for None. The first cancel comes without a down before it, so observers must accept
    // that. No ButtonFire appears, although the finger lifts on the right half.
    EXPECT_EQ(right.Take(), "ButtonCancel ButtonDown ButtonCancel ButtonDown ButtonCancel ");
    EXPECT_EQ(pad->GetCurrentDirection(), UIButtonDirection::None);
    TakeLog("Dir: ");
}

TEST_F(ControlsTest, ASliderFollowsTheFingerBetweenItsBoundsAndItsStepButtons) {
    for (const bool isReversed : {false, true}) {
        SCOPED_TRACE(isReversed ? "maximum on the left" : "maximum on the right");
        // Swaps the two bounds by flipping their sign, so the expected knob positions can be
        // written once for both layouts.
        const float side = isReversed ? -1 : 1;
        const auto root = Build(fmt::format(R"(<Object name="Volume" position="0 -100 0"><BoxCollider size="500 80 1"/>
            <UISlider minBound="Min" maxBound="Max" slider="Knob" minValue="10" maxValue="20" initialRatio="0.25"
                      minButton="Less" maxButton="More" />
            <Object name="Min" position="{0} 0 0" /><Object name="Max" position="{1} 0 0" />
            <Object name="Knob" position="0 0 -1"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData"
                                                               currentSprite="Dot"/></Object>
            <Object name="Less" position="-300 0 0"><BoxCollider size="80 80 1"/><UIButton /></Object>
            <Object name="More" position="300 0 0"><BoxCollider size="80 80 1"/><UIButton /></Object></Object>)",
                                            -200 * side, 200 * side));
        const auto slider = root->GetComponent<UISlider>();
        slider->RegisterObserver(&Told);
        const auto knob = root->FindChild("Knob");
        // A ratio of 0.25 between 10 and 20 is 12.5, and the knob stands a quarter of the way
        // along: -200 + 0.25 * 400 = -100, mirrored to 100 when reversed.
        EXPECT_FLOAT_EQ(slider->GetCurrentValue(), 12.5f);
        EXPECT_FLOAT_EQ(knob->GetPosition().x, -100 * side);
        EXPECT_EQ(knob->GetPosition().z, -1) << "the knob keeps its depth";

        Press({100, -100});
        // Past the bound at -200 but still on the collider, which ends at -250, so the slider
        // keeps the finger and has to clamp.
        MoveTo({-240, -100});
        Release();
        if (isReversed) {
            EXPECT_EQ(Told.Take(), "10.00 10.00 ") << "a touch left of the minimum is ratio 0";
        } else {
            // At x = 100 the ratio is (100 + 200) / 400 = 0.75, giving 17.5. At -240 it is clamped
            // to 0, giving 10.
            EXPECT_EQ(Told.Take(), "17.50 10.00 ");
            EXPECT_FLOAT_EQ(knob->GetPosition().x, -200);
        }

        // The drag left the ratio at 0. A button repeats ButtonDown for a move that stays on it,
        // so this press and two moves make three steps of 0.4 * Time::FRAME.
        Press({300, -100});
        MoveTo({305, -100});
        MoveTo({310, -100});
        Release();
        EXPECT_NEAR(slider->GetRatio(), 3 * 0.4f * Time::FRAME, 1e-4f) << "a step for each down of the button";
        // 40 lies above the maximum of 20 and is clamped to it.
        slider->SetCurrentValue(40);
        EXPECT_FLOAT_EQ(slider->GetRatio(), 1);
        // The next pass builds its slider in the same place, so this one must be gone, and the
        // words left from the step buttons must not leak into its checks.
        root->DestroyNow();
        Told.Take();
    }
}

}
}
