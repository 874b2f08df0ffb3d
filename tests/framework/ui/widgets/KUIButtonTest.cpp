/*
 * Drives a KUIButton with simulated fingers and with direct handler calls, counting its events in
 * m_Heard. The main question is when Released is raised: at the lift while the finger stayed under
 * the drag threshold of KUIEventSystem, otherwise at the click, and never twice for one tap. Other
 * tests cover the frame check of KUIButtonAds, the button's own interactable flag against that of
 * a CanvasGroup, and a button without a style mask. Tests that need no threshold, or no event
 * system, first switch off the one from the fixture.
 */
#include "framework/ui/widgets/KUIButton.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/widgets/KUIEventSystem.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/Pictures.h"
#include "support/RenderTest.h"

namespace Kelto::UI {

/// A 200 x 100 button in the middle of an overlay canvas whose units are the screen's pixels, and an event system
/// that turns a move of 12 pixels into a drag.
class KUIButtonTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        AddCamera();
        m_Events = SceneObject::Create("Events")->AddComponent<KUIEventSystem>();
        m_Events->SetDragThreshold(12);
        const Ref<SceneObject> canvas = Build(R"(<Object name="Canvas"><UiCanvas /><CanvasGroup />
            <Object name="Button"><RectTransform sizeDelta="200 100" /><Image color="#FFFFFF" />
              <KUIButton targetGraphic="." text="Label" defaultStyleMask="2147483647">
                <colors normalColor="#FFFFFF" highlightedColor="#FFFFFF" pressedColor="#808080" disabledColor="#FF0000"
                        fadeDuration="0" /></KUIButton>
              <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" />
                <KUIText text="Bake" color="#4A2B18" /></Object>
            </Object></Object>)");
        m_Button = canvas->FindChild("Button")->GetComponent<KUIButton>();
        ColorBlock labels;
        labels.NormalColor = Color::FromBytes(74, 43, 24);
        // Blue for the label against red for the background, so a disabled button shows which
        // colour block each part took its tint from.
        labels.DisabledColor = Color::FromBytes(0, 0, 255);
        // Differs from the fadeDuration of 0 in the markup, so that a test can tell whose pace the
        // label follows.
        labels.FadeDuration = 3;
        m_Button->SetForegroundColors(labels);
        for (const char* name : {"pressed", "released", "selected", "deselected"})
            m_Heard[name] = 0;
        m_Button->Pressed.Add(Unowned([this](IKUIButton&) { ++m_Heard["pressed"]; }));
        m_Button->Released.Add(Unowned([this](IKUIButton&) { ++m_Heard["released"]; }));
        m_Button->Selected.Add(Unowned([this](IKUIButton&) { ++m_Heard["selected"]; }));
        m_Button->Deselected.Add(Unowned([this](IKUIButton&) { ++m_Heard["deselected"]; }));
        Step();
    }

    /// A finger that lands in the middle and lifts `offset` pixels away.
    void TapMoving(Vector2 offset) {
        // Positions count from the middle of the screen, where the button is centred. It reaches
        // 100 pixels to either side, so the offsets used here still lift on the button.
        Press({0, 0});
        MoveTo(offset);
        Release();
        Step();
    }

    Ref<KUIEventSystem> m_Events;
    Ref<KUIButton> m_Button;
    std::map<std::string, int> m_Heard;
};

TEST_F(KUIButtonTest, ATapReleasesOnceWhetherAtTheLiftOrAtTheClick) {
    TapMoving({0, 0});
    EXPECT_EQ(m_Heard["released"], 1) << "at the lift; the click that follows raises nothing";
    EXPECT_EQ(m_Heard["pressed"], 1);

    // The counts add up over the whole test, so each further tap has to raise the total by exactly
    // one.
    TapMoving({11, 0});
    EXPECT_EQ(m_Heard["released"], 2) << "1 pixel short of the threshold";

    TapMoving({12, 0});
    EXPECT_EQ(m_Heard["released"], 3) << "at the threshold, from the click";

    // With an event system that knows no threshold in inches, only the click releases.
    m_Events->GetObject().SetActive(false);
    SceneObject::Create("Plain")->AddComponent<Engine::EventSystem>();
    Step();
    TapMoving({0, 0});
    EXPECT_EQ(m_Heard["released"], 4);
}

TEST_F(KUIButtonTest, AReleaseThatNoClickFollowedDoesNotSwallowTheNextTap) {
    // A press whose click never comes, as when the finger is taken away after the lift.
    PointerEventData pointer;
    m_Button->OnPointerEnter(pointer);
    m_Button->OnPointerDown(pointer);
    m_Button->OnPointerUp(pointer);
    // The lift has already released, so the button must ignore the click that normally follows.
    // That memory has to end with this press.
    EXPECT_EQ(m_Heard["released"], 1);

    // The next tap releases at its click, since this event system has no threshold of its own.
    m_Events->GetObject().SetActive(false);
    SceneObject::Create("Plain")->AddComponent<Engine::EventSystem>();
    Step();
    TapMoving({0, 0});
    // A mark left over from the first press would swallow this click and keep the count at 1.
    EXPECT_EQ(m_Heard["released"], 2);
}

TEST_F(KUIButtonTest, AnAdvertisementButtonTakesOnlyAPressThatBeginsInItsFrame) {
    const Ref<SceneObject> canvas = Build(R"(<Object name="AdCanvas"><UiCanvas />
        <Object name="Ad"><RectTransform anchoredPosition="0 -250" sizeDelta="200 100" /><Image />
          <KUIButtonAds targetGraphic="." /></Object></Object>)");
    const Ref<KUIButtonAds> button = canvas->FindChild("Ad")->GetComponent<KUIButtonAds>();
    int pressed = 0;
    button->Pressed.Add(Unowned([&](IKUIButton&) { ++pressed; }));
    Step();
    PointerEventData pointer;
    button->OnPointerEnter(pointer);
    button->OnPointerDown(pointer);
    EXPECT_EQ(pressed, 0) << "no finger came down in this frame";
    // The finger comes down on the ad's own centre, 250 pixels below the middle. The fixture's
    // button reaches only 50 pixels down, so it cannot take the press instead.
    Press({0, -250});
    Release();
    EXPECT_EQ(pressed, 1);
}

TEST_F(KUIButtonTest, WithoutAnEnabledEventSystemPressesAreHeardButNothingIsReleased) {
    m_Events->SetEnabled(false);
    PointerEventData pointer;
    m_Button->OnPointerEnter(pointer);
    m_Button->OnPointerDown(pointer);
    m_Button->OnPointerUp(pointer);
    m_Button->OnPointerClick(pointer);
    // Submit is the route without a pointer. Released is checked after all three routes, the lift,
    // the click and the submit, since none of them may raise it here.
    m_Button->OnSubmit();
    EXPECT_EQ(m_Heard["pressed"], 1);
    EXPECT_GE(m_Heard["selected"], 1);
    EXPECT_EQ(m_Heard["released"], 0);
}

TEST_F(KUIButtonTest, OnlyACanvasGroupShowsTheDisabledColoursAndTheLabelFollowsTheBackgroundPace) {
    const Ref<KUIText> label = m_Button->GetText();
    m_Button->SetInteractable(false);
    // Setting the flag to the value it already has must not bring in the disabled colours either.
    m_Button->SetInteractable(false);
    Step();
    EXPECT_THAT(label->GetTint(), Testing::IsColor(Color::FromBytes(74, 43, 24)))
        << "its own flag leaves the label as it was";
    TapMoving({0, 0});
    EXPECT_EQ(m_Heard["pressed"] + m_Heard["released"], 0);

    // The button's own flag goes back on first, so the disabled colours checked below can only
    // come from the group.
    m_Button->SetInteractable(true);
    m_Button->GetObject().GetParent()->GetComponent<CanvasGroup>()->SetInteractable(false);
    Step();
    // The background's fade is instant, so the label's is too, though its own block asks for three seconds.
    EXPECT_THAT(m_Button->GetTargetGraphic()->GetTint(), Testing::IsColor({1, 0, 0}));
    EXPECT_THAT(label->GetTint(), Testing::IsColor({0, 0, 1}));
}

TEST_F(KUIButtonTest, AButtonWithoutAStyleMaskKeepsItsBackgroundButItsLabelIsStyled) {
    const Ref<SceneObject> object = Build(R"(<Object name="Plain"><UiCanvas />
        <Object name="Button"><RectTransform sizeDelta="200 100" /><Image color="#FFFFFF" />
          <KUIButton targetGraphic="." text="Label" transition="NONE" />
          <Object name="Label"><RectTransform /><KUIText text="Bake" /></Object></Object></Object>)");
    const Ref<KUIButton> button = object->FindChild("Button")->GetComponent<KUIButton>();
    // One green block goes to both parts, so a background that stays white beside a green label
    // shows that only the label took it.
    ColorBlock colors;
    colors.NormalColor = Color(0, 1, 0);
    colors.FadeDuration = 0;
    button->SetBackgroundColors(colors);
    button->SetForegroundColors(colors);
    Step();
    EXPECT_THAT(button->GetTargetGraphic()->GetTint(), Testing::IsColor(Color::White()));
    EXPECT_THAT(button->GetText()->GetTint(), Testing::IsColor({0, 1, 0}));
}

}
