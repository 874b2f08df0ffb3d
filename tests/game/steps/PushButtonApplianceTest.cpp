/*
 * Builds ovens and freezers from one template, feeds them button states by hand and checks the
 * meter, lamp, state and notices that result. Make sets up an appliance and subscribes the shared
 * Heard to it; Send and HoldUntil then drive it, and the frames stepped in between let the meter
 * fill, drain or finish. A button state is acted on at once while follow-ups such as the wait for
 * a reset take frames, so the order of Send and Step matters. Notices pile up across appliances
 * until a test clears them.
 */
#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/steps/appliances/MoldInOven.h"
#include "game/steps/appliances/Oven.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::PushButtonApplianceTests {

using eState = PushButtonApplianceTool::eState;
using eActionEvent = PushButtonApplianceTool::eActionEvent;
using Button = ButtonComponentState;
using testing::ElementsAre;

/// Everything an appliance tells its observers, in order, by name.
class Heard : public Tracked, public IObserver {
public:
    std::vector<std::string> Notices;

    // The argument may hold one of several types. The pointer form of any_cast gives null on a
    // mismatch instead of throwing, so each type is tried in turn, and a notice of some other type
    // leaves no entry in the list.
    void OnNotify(Ref<ISubject>, const std::any& args) override {
        if (const auto* state = std::any_cast<eState>(&args))
            Notices.push_back(std::string(GetEnumTable(*state).GetName(static_cast<std::int64_t>(*state))));
        else if (const auto* action = std::any_cast<eActionEvent>(&args))
            Notices.push_back(*action == eActionEvent::TAP ? "tap" : "press");
        else if (const auto* end = std::any_cast<bool>(&args))
            Notices.push_back(*end ? "end:true" : "end:false");
    }
    int Count(std::string_view notice) const { return static_cast<int>(std::ranges::count(Notices, notice)); }
};

/// A bare appliance of the given class with a button, a lamp and a meter, and template values of its own.
constexpr const char* APPLIANCE = R"(
    <Object name="Appliance">
      <{} activationButton="Button" miniCheckmarkOn="Lamp" meter="Meter" {} />
      <Object name="Button"><BoxCollider size="100 100 1" /><UIButton /></Object>
      <Object name="Lamp"><KeltoSprite sprite="Hints/TapRing" /></Object>
      <Object name="Meter"><PushButtonApplianceToolMeter needle="Needle" minAnchor="Min" maxAnchor="Max" />
        <Object name="Min" /><Object name="Max" position="0 200 0" /><Object name="Needle" position="30 0 0" />
      </Object>
    </Object>)";

class PushButtonApplianceTest : public Testing::EngineTest {
protected:
    // The type fills the tag name and the attributes go in as raw XML, so they must be complete
    // name="value" pairs. A second call points m_Appliance at the new appliance but neither
    // destroys the earlier one nor clears m_Heard.
    Ref<PushButtonApplianceTool> Make(std::string_view type, std::string_view attributes = "") {
        m_Appliance =
            Build(fmt::format(fmt::runtime(APPLIANCE), type, attributes))->GetComponent<PushButtonApplianceTool>();
        Step();
        m_Appliance->Init(nullptr);
        // Registered after the first frame and Init, so whatever the set-up itself announces stays
        // out of the list and the first entry comes from the test's own input.
        m_Appliance->RegisterObserver(&m_Heard);
        return m_Appliance;
    }

    // Calls the observer method directly with the activation button as the subject, so no touch is
    // simulated and the result can be checked without stepping a frame.
    void Send(Button state) { m_Appliance->OnNotify(m_Appliance->GetActivationButton(), state); }
    // Returns with the button still down, so the caller chooses how to let go. The ratio can end
    // up to one frame's gain past the target. After 600 frames it gives up without a failure,
    // which is why callers check the state next.
    void HoldUntil(float ratio) {
        Send(Button::ButtonDown);
        for (int frame = 0; frame < 600 && m_Appliance->GetCompletionRatio() < ratio; ++frame) {
            Step();
            Send(Button::ButtonDown);
        }
    }
    Renderer& Lamp() const { return *m_Appliance->GetObject().FindChild("Lamp")->GetComponent<Renderer>(); }
    // The anchors differ only in height, 0 for Min and 200 for Max, so y alone gives the reading:
    // a ratio of 0.5 puts the needle at 100.
    float Needle() const { return m_Appliance->GetObject().FindChild("Meter/Needle")->GetPosition().y; }

    Ref<PushButtonApplianceTool> m_Appliance;
    Heard m_Heard;
};

TEST_F(PushButtonApplianceTest, EachTapLandsInTheZoneOfItsRatioAndTheZonesStartAtTheirThresholds) {
    // Step is what one tap adds. From an empty meter it is also the ratio reached, so the cases
    // pin the borders: green starts at exactly 0.5, still holds at 0.73 and ends at 0.74, and a
    // full meter is a failure straight away.
    struct Case {
        float Step;
        eState State;
        bool LampOn;
    };
    for (const Case& tap :
         {Case{0.49f, eState::NORMAL, false}, Case{0.5f, eState::OK, true}, Case{0.73f, eState::OK, true},
          Case{0.74f, eState::FAILING, false}, Case{1, eState::FAIL, false}}) {
        Make("Freezer", fmt::format("mechanic=\"TAP\" completionRatioIncrementStep=\"{}\"", tap.Step));
        Send(Button::ButtonDown);
        EXPECT_EQ(m_Appliance->GetCurrentState(), tap.State) << tap.Step;
        EXPECT_EQ(Lamp().IsEnabled(), tap.LampOn) << tap.Step;
        EXPECT_EQ(m_Heard.Count("tap"), 1);
        Step();
        // Compared with the ratio as it is after the frame, since the meter may have moved on from
        // the tapped value by then.
        EXPECT_FLOAT_EQ(Needle(), m_Appliance->GetCompletionRatio() * 200) << "the needle follows the meter";
        m_Appliance->GetObject().DestroyNow();
        // Without this the next case would count the taps of the earlier ones as well.
        m_Heard.Notices.clear();
    }
}

TEST_F(PushButtonApplianceTest, HoldingIntoTheGreenAndLettingGoBakesOnceWhateverTheButtonDoesAfter) {
    Make("Oven");
    HoldUntil(0.3f);
    Send(Button::ButtonFire);
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::NORMAL) << "letting go below the green changes nothing";
    // At the oven's drain of 0.5 a second the 0.3 is gone after about 0.6 s, so one second is
    // enough to reach zero.
    StepSeconds(1);
    EXPECT_EQ(m_Appliance->GetCompletionRatio(), 0) << "and the meter drains";

    HoldUntil(0.6f);
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::OK);
    Send(Button::ButtonUp);
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::SUCCESS);
    // Two complete press and release pairs, one ended by a cancel and one by a click, sent while
    // the success is still playing out.
    for (const Button slip : {Button::ButtonDown, Button::ButtonCancel, Button::ButtonDown, Button::ButtonFire}) {
        Step();
        Send(slip);
    }
    EXPECT_TRUE(StepUntil([&] { return m_Heard.Count("end:true") > 0; }, 5));
    // Leaves time for a second ending to show up, which the exact list below would then catch.
    StepSeconds(0.5f);
    EXPECT_THAT(m_Heard.Notices, ElementsAre("press", "press", "OK", "SUCCESS", "FINISHED", "end:true", "CHANGE_STEP"))
        << "sliding off and back after the success neither presses again nor ends twice";
    EXPECT_FALSE(m_Appliance->GetActivationButton()->IsEnabled);
}

TEST_F(PushButtonApplianceTest, OverheatingFailsOnceWaitsAndAResetStartsAfresh) {
    Make("Oven");
    HoldUntil(0.75f);
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::FAILING);
    // A cancel, as when the finger slides off, counts as letting go just like ButtonUp and
    // ButtonFire.
    Send(Button::ButtonCancel);
    Step(2);
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::WAITING_FOR_RESET) << "letting go there fails";
    for (const Button slip : {Button::ButtonDown, Button::ButtonFire, Button::ButtonDown, Button::ButtonUp}) {
        Send(slip);
        Step();
    }
    EXPECT_EQ(m_Heard.Count("end:false"), 1);
    EXPECT_EQ(m_Heard.Count("FAIL"), 1);
    EXPECT_EQ(m_Heard.Count("press"), 1) << "the button is deaf until the reset";

    m_Appliance->Reset();
    // Init has to follow Reset before the appliance is used again. The observer from Make stays
    // registered, so the totals run on and the next failure is the second "end:false".
    m_Appliance->Init(nullptr);
    Step();
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::NORMAL);
    EXPECT_EQ(m_Appliance->GetCompletionRatio(), 0);
    EXPECT_TRUE(m_Appliance->GetActivationButton()->IsEnabled);
    HoldUntil(1);
    Step(2);
    EXPECT_EQ(m_Heard.Count("end:false"), 2) << "holding on fails at a full meter";
}

// The big freezer's green band lasts the same time whether the game draws its frames quickly or slowly.
TEST_F(PushButtonApplianceTest, AHeldButtonStaysInTheGreenAsLongAtAnyFramePace) {
    for (const float frame : {1.0f / 60, 1.0f / 20, 1.0f / 8}) {
        Make("ImprovedFreezer");
        // Counts game time, not frames, for as long as the state lasts, and stops at 5 s if it
        // never changes. The second call goes on from where the first one left the meter.
        const auto holdWhile = [&](eState state) {
            float held = 0;
            for (; held < 5 && m_Appliance->GetCurrentState() == state; held += frame) {
                Send(Button::ButtonDown);
                Step(1, frame);
            }
            return held;
        };
        const float toGreen = holdWhile(eState::NORMAL);
        const float inGreen = holdWhile(eState::OK);
        // The meter gains 0.6 a second and green runs from 0.5 to 0.74, hence the two quotients,
        // about 0.83 s and 0.4 s. A state can only change on a frame, so one frame is the
        // tolerance: at 1/8 s each gains 0.075, and green is reached after 7 frames, or 0.875 s.
        EXPECT_NEAR(toGreen, 0.5f / 0.6f, frame) << "a frame of " << frame << " s";
        EXPECT_NEAR(inGreen, 0.24f / 0.6f, frame) << "a frame of " << frame << " s";
        m_Appliance->GetObject().DestroyNow();
        m_Heard.Notices.clear();
    }
}

TEST_F(PushButtonApplianceTest, TappingKeepsTheMeterInTheGreenLongEnoughOrOverfillsIt) {
    Make("Freezer", "mechanic=\"TAP\"");
    Send(Button::ButtonDown);
    Send(Button::ButtonDown);
    EXPECT_FLOAT_EQ(m_Appliance->GetCompletionRatio(), 0.25f) << "a held button is one tap";
    Send(Button::ButtonUp);
    Send(Button::ButtonDown);
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::OK) << "sliding back on is a new tap";
    // A tap each time the meter has dropped a little below the green keeps it there until it has been there long
    // enough; a tap at the very edge would overshoot into the red.
    for (int frame = 0; frame < 300 && m_Appliance->GetCurrentState() != eState::SUCCESS; ++frame) {
        Step();
        // Below 0.49 a tap of 0.25 lands under 0.74 and stays green; from 0.49 upwards it would
        // reach the red.
        if (m_Appliance->GetCurrentState() == eState::NORMAL && m_Appliance->GetCompletionRatio() < 0.49f) {
            Send(Button::ButtonUp);
            Send(Button::ButtonDown);
        }
    }
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::SUCCESS);
    // One visit to the green lasts at most 0.24 ÷ 0.5 = 0.48 s before the meter drains out of it,
    // so the 0.7 s must add up over several taps.
    EXPECT_GE(m_Appliance->GetTimeSpentInOkState(), 0.7f);

    Make("Freezer", "mechanic=\"TAP\"");
    // No frame passes between the taps, so nothing drains and the ratio goes exactly 0.25, 0.5,
    // 0.75, jumping over the rest of the green.
    for (int tap = 0; tap < 3; ++tap) {
        Send(Button::ButtonUp);
        Send(Button::ButtonDown);
    }
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::FAILING) << "from 0.5 to 0.75";
    Step();
    EXPECT_EQ(m_Appliance->GetCompletionRatio(), 1) << "failing gains a whole tap every frame";
    Step();
    EXPECT_EQ(m_Appliance->GetCurrentState(), eState::WAITING_FOR_RESET);
}

TEST_F(PushButtonApplianceTest, TheMechanicDecidesTheEventsAndEachKindItsRates) {
    Make("Oven");
    Send(Button::ButtonDown);
    Send(Button::ButtonUp);
    EXPECT_THAT(m_Heard.Notices, ElementsAre("press")) << "holding never sends a tap";

    struct Case {
        const char* Type;
        const char* Attributes;
        float Increment;
        float Decrement;
    };
    // The improved kinds fill faster and drain slower. The 0.1 in the template is overruled by the
    // improved oven, which keeps 0.6, but is respected by the improved freezer; the drain is the
    // same either way.
    for (const Case& kind :
         {Case{"Oven", "", 0.25f, 0.5f}, Case{"ImprovedOven", "completionRatioIncrementStep=\"0.1\"", 0.6f, 0.2f},
          Case{"Freezer", "", 0.25f, 0.5f}, Case{"ImprovedFreezer", "", 0.6f, 0.2f},
          Case{"ImprovedFreezer", "completionRatioIncrementStep=\"0.1\"", 0.1f, 0.2f}}) {
        Make(kind.Type, kind.Attributes);
        EXPECT_FLOAT_EQ(m_Appliance->GetCompletionRatioIncrementStep(), kind.Increment) << kind.Type << kind.Attributes;
        EXPECT_FLOAT_EQ(m_Appliance->GetCompletionRatioDecrementStep(), kind.Decrement) << kind.Type << kind.Attributes;
    }
}

}
