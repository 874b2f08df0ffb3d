/*
 * Builds small canvases from markup and checks how buttons, toggles, sliders, dropdowns and input
 * fields answer touches, keys and calls from code. Each test finds its components by path, hooks a
 * listener or reads state, feeds input at overlay pixels, and compares what the widget holds with
 * what it reported. The markup's anchors sit mostly at the lower left corner, so positions and
 * sizes there can be read directly as pixels, and the numbers in the taps follow from them. Within
 * a test the steps build on each other, so their order matters.
 */
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTest.h"

namespace Testing {
namespace {

using testing::ElementsAre;

/// A method that a scene's button can call by name.
class Counter : public Component {
public:
    // The scene's Call finds Add by this name, and its argument, written as text, arrives as the
    // int that Add takes.
    static void Describe(Fields<Counter>& fields) { fields.Method("Add", &Counter::Add); }

    void Add(int amount) { Total += amount; }

    int Total = 0;
};

// Makes the type known by name, so that the markup can hold a Counter element.
REGISTER_TYPE(Counter, Component);

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, AButtonCallsWhatItsSceneNamesAndCanBePressedWithoutATouch) {
    const auto root = BuildCanvas(R"(
      <Object name="Counter"><Counter /></Object>
      <Object name="Go"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="100 100" /><Image />
        <Button><clicked><Call on="../Counter" method="Add" argument="2" /></clicked></Button></Object>)");
    const auto counter = root->FindChild("Counter")->GetComponent<Counter>();
    const auto button = root->FindChild("Go")->GetComponent<Button>();
    Tap(AtPixel({50, 50}));
    EXPECT_EQ(counter->Total, 2);
    button->Press();
    EXPECT_EQ(counter->Total, 4);
    // Being interactable gates both ways in: neither Press nor a tap adds to the total from here
    // on.
    button->SetInteractable(false);
    button->Press();
    Tap(AtPixel({50, 50}));
    EXPECT_EQ(counter->Total, 4) << "not while it is not interactable";
}

TEST_F(WidgetsTest, ASpriteSwapShowsThePressedPictureOnlyWhileTheFingerIsOnIt) {
    const auto root = BuildCanvas(R"(
      <Object name="Go"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="100 100" /><Image />
        <Button transition="SPRITE_SWAP" /></Object>)");
    const auto image = root->FindChild("Go")->GetComponent<Image>();
    const auto button = root->FindChild("Go")->GetComponent<Button>();
    const auto up = Sprite::FromTexture(MakeTexture({RED}));
    const auto down = Sprite::FromTexture(MakeTexture({BLUE}));
    // The image's own sprite is the one shown at rest. The sprite state names a picture only for
    // being pressed, so leaving that state has to bring this one back.
    image->SetSprite(up);
    button->SetTargetGraphic(image);
    SpriteState sprites;
    sprites.PressedSprite = down;
    button->SetSpriteState(sprites);

    Press(AtPixel({50, 50}));
    EXPECT_EQ(image->GetSprite(), down);
    // The button covers x from 0 to 100, so 300 is off it with the finger still down. Coming back
    // to 50 shows the pressed picture again without a new press.
    MoveTo(AtPixel({300, 50}));
    EXPECT_EQ(image->GetSprite(), up) << "off the button";
    MoveTo(AtPixel({50, 50}));
    EXPECT_EQ(image->GetSprite(), down);
    Release();
    EXPECT_EQ(image->GetSprite(), up);
}

TEST_F(WidgetsTest, AToggleGroupKeepsOneOnUnlessItMaySwitchAllOff) {
    const auto root = BuildCanvas(R"(
      <Object name="Languages"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="400 100" />
        <ToggleGroup />
        <Object name="English"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="100 100" />
          <Image /><Toggle isOn="true" group=".." graphic="Check" />
          <Object name="Check"><RectTransform sizeDelta="50 50" /><Image color="#00FF00" /></Object></Object>
        <Object name="French"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="200 0"
                                             sizeDelta="100 100" />
          <Image /><Toggle group=".." /></Object>
      </Object>)");
    const auto english = root->FindChild("Languages/English")->GetComponent<Toggle>();
    const auto french = root->FindChild("Languages/French")->GetComponent<Toggle>();
    const auto group = root->FindChild("Languages")->GetComponent<ToggleGroup>();
    std::vector<std::string> heard;
    english->ValueChanged.Add(Unowned([&](bool isOn) { heard.push_back(fmt::format("English {}", isOn)); }));
    french->ValueChanged.Add(Unowned([&](bool isOn) { heard.push_back(fmt::format("French {}", isOn)); }));

    // French covers x from 200 to 300. Turning it on makes the group turn English off, and
    // listeners hear the loss before the gain.
    Tap(AtPixel({250, 50}));
    EXPECT_THAT(heard, ElementsAre("English false", "French true"));
    EXPECT_THAT(group->GetActiveToggles(), ElementsAre(french));
    // The check mark fades over time, so its alpha is read only after some has passed.
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(root->FindChild("Languages/English/Check")->GetComponent<Image>()->GetTint().a, 0)
        << "the check mark fades out";

    Tap(AtPixel({250, 50}));
    EXPECT_TRUE(french->IsOn()) << "the last one on stays on";
    // The same tap that did nothing before now turns French off, which leaves the group with none
    // on.
    group->SetAllowingSwitchOff(true);
    Tap(AtPixel({250, 50}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, ASliderFollowsTheFingerInWholeStepsAndTheKeys) {
    const auto root = BuildCanvas(R"(
      <Object name="Volume"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100"
                                           sizeDelta="400 40" />
        <Image /><Slider fillRect="Fill" handleRect="Area/Handle" maxValue="4" wholeNumbers="true" />
        <Object name="Fill"><RectTransform anchorMin="0 0" anchorMax="0 1" sizeDelta="0 0" /><Image /></Object>
        <Object name="Area"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" />
          <Object name="Handle"><RectTransform anchorMin="0 0" anchorMax="0 1" sizeDelta="20 0" /><Image /></Object>
        </Object>
      </Object>)");
    const auto slider = root->FindChild("Volume")->GetComponent<Slider>();
    std::vector<float> values;
    slider->ValueChanged.Add(Unowned([&](float value) { values.push_back(value); }));

    // The track covers x from 100 to 500. The press lies 290 / 400 = 72.5% along it, which is 2.9
    // of 4 and rounds to 3.
    Press(AtPixel({390, 120}));
    EXPECT_EQ(slider->GetValue(), 3) << "pressed at 72%";
    // Here the finger is 60 / 400 = 15% along, which is 0.6 of 4 and rounds to 1.
    MoveTo(AtPixel({160, 120}), 0.1f);
    Release();
    EXPECT_EQ(slider->GetValue(), 1);
    // Only the 3 is looked for, since the move may pass through other whole values on its way to
    // 1.
    EXPECT_THAT(values, testing::Contains(3.0f));
    // A value of 1 out of 4 fills a quarter of the 400 pixels, and the handle is centred where the
    // fill ends, at 100 + 100.
    EXPECT_EQ(RectOf(root, "Volume/Fill"), (Rect{100, 100, 100, 40}));
    EXPECT_FLOAT_EQ(RectOf(root, "Volume/Area/Handle").GetCenter().x, 200);

    // The slider has to be selected for the arrow key to reach it. One press moves it by one whole
    // step.
    slider->Select();
    PressKey(eKey::RIGHT);
    EXPECT_EQ(slider->GetValue(), 2);
    // Values set by code are held to the range too: 99 becomes the maximum.
    slider->SetValue(99);
    EXPECT_EQ(slider->GetValue(), 4);
}

TEST_F(WidgetsTest, ADropdownListsItsOptionsAndClosesOnAChoiceOrATapElsewhere) {
    const auto root = BuildCanvas(R"(
      <Object name="Flavour"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 1" anchoredPosition="100 600"
                                            sizeDelta="300 60" />
        <Image /><Dropdown template="List" captionText="Label" itemText="List/Item/Label">
          <options><Option text="Vanilla" /><Option text="Lemon" /><Option text="Cocoa" /></options></Dropdown>
        <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" />
          <Text fontSize="30" /></Object>
        <Object name="List"><RectTransform anchorMin="0 0" anchorMax="1 0" pivot="0.5 1" sizeDelta="0 180" />
          <Image color="#EEEEEE" />
          <Object name="Item"><RectTransform anchorMin="0 1" anchorMax="1 1" pivot="0.5 1" sizeDelta="0 60" />
            <Image /><Toggle />
            <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" />
              <Text fontSize="30" color="#000000" /></Object></Object>
        </Object>
      </Object>)");
    const auto dropdown = root->FindChild("Flavour")->GetComponent<Dropdown>();
    // No option has the index -1, so a listener that is not called cannot pass for a choice.
    int chosen = -1;
    dropdown->ValueChanged.Add(Unowned([&](int value) { chosen = value; }));
    // Before any touch the caption already shows the first option and the template is inactive.
    EXPECT_EQ(root->FindChild("Flavour/Label")->GetComponent<Text>()->GetText(), "Vanilla");
    EXPECT_FALSE(root->FindChild("Flavour/List")->IsActiveSelf());

    Tap(AtPixel({250, 570}));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The open list is an object of its own under this name, apart from the template called List.
    // It has one child for each option.
    const auto list = root->FindDescendant("Dropdown List");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetComponent<RectTransform>()->GetWorldRect(), (Rect{100, 360, 300, 180})) << "below the caption";
    EXPECT_EQ(list->GetChildCount(), 3);
    Screenshot("ui-dropdown");

    // The caption covers y from 540 to 600 and the list hangs below it, down to 360. With rows of
    // 60 the third option lies between 360 and 420, so 390 picks index 2.
    Tap(AtPixel({250, 390}));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(dropdown->GetCurrentText(), "Cocoa");
    EXPECT_EQ(root->FindChild("Flavour/Label")->GetComponent<Text>()->GetText(), "Cocoa");
    // The list is looked for only after a step, which gives its closing time to take effect.
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(root->FindDescendant("Dropdown List"));

    Tap(AtPixel({250, 570}));
    // This point is outside both caption and list, so it closes the list and leaves the value at
    // 2.
    Tap(AtPixel({800, 100}));
    Step();
    EXPECT_FALSE(dropdown->IsExpanded()) << "a tap elsewhere closes it";
    EXPECT_EQ(dropdown->GetValue(), 2);
}

TEST_F(WidgetsTest, AnIntegerFieldTakesOnlyDigitsAndReportsTheEndOfEditing) {
    const auto root = BuildCanvas(R"(
      <Object name="Level"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="200 60" />
        <Image /><InputField textComponent="Text" placeholder="Hint" contentType="INTEGER_NUMBER" characterLimit="4" />
        <Object name="Text"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" /><Text color="#000000" /></Object>
        <Object name="Hint"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" /><Text text="Level" /></Object>
      </Object>)");
    const auto field = root->FindChild("Level")->GetComponent<InputField>();
    std::vector<std::string> ended;
    field->EditEnded.Add(Unowned([&](const std::string& text) { ended.push_back(text); }));

    Tap(AtPixel({100, 30}));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_FALSE(root->FindChild("Level/Hint")->GetComponent<Text>()->IsEnabled());
    // Letters are dropped one by one instead of the whole text being refused. The minus counts
    // towards the limit, so -123 is already full and the next text changes nothing.
    InputFeed::Text("-1a2b3");
    Step();
    EXPECT_EQ(field->GetText(), "-123");
    InputFeed::Text("45");
    Step();
    EXPECT_EQ(field->GetText(), "-123") << "four characters at most";
    PressKey(eKey::BACKSPACE);
    EXPECT_EQ(field->GetInteger(), -12);
    // Submitting gives up the focus and reports the text once, as it stands after the backspace.
    PressKey(eKey::SUBMIT);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, ElementsAre("-12"));
    EXPECT_EQ(root->FindChild("Level/Text")->GetComponent<Text>()->GetText(), "-12");

    // Text set by code passes through the same filter: a minus is kept only at the front, so the
    // second character goes.
    field->SetText("7-7");
    EXPECT_EQ(field->GetText(), "77");
    // An empty field has no integer, which is told apart from zero.
    field->SetText("");
    EXPECT_EQ(field->GetInteger(), std::nullopt);
}

}
}
