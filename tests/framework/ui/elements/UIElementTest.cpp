/*
 * Checks how a UI element plays its show and hide transitions, and how the service that registers
 * elements finds and hides them. Elements are built from XML with their transitions inside, then
 * driven by Show and Hide while the test steps time forward. Position, scale and the raised events
 * tell which transition ran, where it began and whether it was allowed to finish. Most of the
 * cases concern one request arriving while another is waiting or under way.
 */
#include "framework/ui/elements/UIElement.h"

#include "support/EngineTest.h"

namespace Kelto::UI {

class UIElementTest : public Testing::EngineTest {
protected:
    Ref<UIElementBehaviour> MakeElement(std::string_view transitions, bool isActive = true) {
        const Ref<SceneObject> object = Build(fmt::format(
            R"(<Object name="Badge" active="{}"><UIElementBehaviour id="Badge">{}</UIElementBehaviour></Object>)",
            isActive, transitions));
        return object->GetComponent<UIElementBehaviour>();
    }
};

TEST_F(UIElementTest, AMoveThatOvershootsStopsAtItsTargetAndAShowInterruptsAHide) {
    const Ref<UIElementBehaviour> element = MakeElement(R"(
        <showTransition><MoveTransitionAsset duration="0.5" easeType="OUT_BACK" isRelative="true" target="0 200 0" /></showTransition>
        <hideTransition><MoveTransitionAsset duration="0.5" isRelative="true" target="0 -200 0" /></hideTransition>)");
    std::vector<std::string> heard;
    element->Shown.Add(Unowned([&](IUIElement&) { heard.push_back("shown"); }));
    element->Hidden.Add(Unowned([&](IUIElement&) { heard.push_back("hidden"); }));
    element->Show();
    // OUT_BACK easing runs past its end value before settling, so the final position alone would
    // not reveal an overshoot; the highest point over all frames does.
    float highest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        highest = std::max(highest, element->GetObject().GetLocalPosition().y);
    }
    EXPECT_FLOAT_EQ(element->GetObject().GetLocalPosition().y, 200);
    EXPECT_LE(highest, 200.001f) << "the overshoot is cut at the target";

    element->Hide();
    // Half of the 0.5 second hide, so the element is caught on its way down from 200.
    StepSeconds(0.25f);
    const float halfway = element->GetObject().GetLocalPosition().y;
    element->Show();
    Step();
    EXPECT_GT(element->GetObject().GetLocalPosition().y, halfway) << "the show starts where the hide stopped";
    // One step may cover just part of the 200 units. A jump to the end, or back to the old resting
    // place, would break this bound.
    EXPECT_LT(element->GetObject().GetLocalPosition().y, halfway + 60);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(element->GetObject().GetLocalPosition().y, halfway + 200) << "relative to where it began";
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "shown"})) << "the stopped hide says nothing";
}

TEST_F(UIElementTest, RequestsBeforeCreationRunHideFirstAndAPulseRestoresItsScaleOnce) {
    // The object starts inactive, so the element is not yet created when Hide and Show are called
    // and both requests have to wait.
    const Ref<UIElementBehaviour> element = MakeElement(R"(
        <showTransition><PulseTransitionAsset duration="0.1" target="2 2 1" pulseCount="3" pulseInterval="0.1" /></showTransition>
        <hideTransition><ScaleTransitionAsset duration="0.2" target="0 0 1" /></hideTransition>)",
                                                        false);
    int hideStarts = 0, shown = 0;
    element->HideTransitionStarted.Add(Unowned([&] { ++hideStarts; }));
    element->Shown.Add(Unowned([&](IUIElement&) { ++shown; }));
    element->Hide();
    element->Show();
    // Activation creates the element and runs the waiting requests. The hide does start, which the
    // count proves, and the show then takes over from it.
    element->GetObject().SetActive(true);
    EXPECT_EQ(hideStarts, 1);
    // Halfway through the first pulse of 0.1 seconds, where the scale is well on its way from 1 to
    // 2.
    StepSeconds(0.05f);
    EXPECT_GT(element->GetObject().GetLocalScale().x, 1.2f) << "pulsing";
    // Three pulses of 0.1 seconds with 0.1 between them need about half a second, so all are over
    // by now; Shown must come once for the whole series, not once a pulse.
    StepSeconds(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(element->GetObject().GetLocalScale(), Vector3(1));
}

TEST_F(UIElementTest, HidingAnElementWhosePulseNeverStartedLeavesItsScaleAlone) {
    const Ref<UIElementBehaviour> element = MakeElement(R"(
        <showTransition><PulseTransitionAsset duration="0.1" target="3 3 1" /></showTransition>
        <hideTransition><MoveTransitionAsset duration="0.1" target="0 -100 0" /></hideTransition>)");
    // This scale is set without any show having run. If hiding made the pulse put back a scale it
    // had never recorded, the 2 2 1 would be lost.
    element->GetObject().SetLocalScale({2, 2, 1});
    element->Hide();
    StepSeconds(0.2f);
    EXPECT_EQ(element->GetObject().GetLocalScale(), Vector3(2, 2, 1));
}

TEST_F(UIElementTest, TheRegistryFindsByIdInAnyCaseAndHidesEachElementOnce) {
    UIService service;
    const Ref<UIElementBehaviour> badge =
        MakeElement(R"(<hideTransition><ScaleTransitionAsset duration="1" /></hideTransition>)");
    const Ref<UIElementBehaviour> other =
        MakeElement(R"(<hideTransition><ScaleTransitionAsset duration="1" /></hideTransition>)");
    // MakeElement gives both elements the id Badge, so this one is renamed before it is
    // registered.
    other->SetID("Other");
    int hides = 0;
    badge->HideTransitionStarted.Add(Unowned([&] { ++hides; }));
    service.Add(Ref<IUIElement>(badge.Get()));
    // Adding the same element again must not make HideAllExcept start its hide twice.
    service.Add(Ref<IUIElement>(badge.Get()));
    service.Add(Ref<IUIElement>(other.Get()));
    EXPECT_EQ(service.Get("BADGE"), Ref<IUIElement>(badge.Get()));
    service.HideAllExcept({Ref<IUIElement>(other.Get())});
    EXPECT_EQ(hides, 1);
    EXPECT_THROW(service.Add(Ref<IUIElement>()), ArgumentNullError);
}

}
