/*
 * Sends touches and keys through the event system into small canvases built from markup, and
 * checks who hears of them. PointerProbe records the raw events in one shared list, while counters
 * on Button::Clicked show what the buttons made of them. Positions are pixels counted from the
 * lower left corner, so each tap can be matched by hand with the rectangles in the markup. The
 * later tests leave the pointer aside and follow the selection as keys move it.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTest.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down every pointer event that reaches its object.
class PointerProbe : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // One list for all probes, so that the order between objects shows. It outlives each test and
    // has to be cleared.
    static inline std::vector<std::string> Heard;

    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }

private:
    // Gives entries such as "click Card".
    void Write(std::string_view event) { Heard.push_back(fmt::format("{} {}", event, GetName())); }
};

// The markup below creates the probe by this name.
REGISTER_TYPE(PointerProbe, Component);

class EventSystemTest : public UiTest {
protected:
    /// A card at (100, 100) to (300, 300) inside a panel that listens too.
    Ref<SceneObject> BuildCard() {
        return BuildCanvas(R"(
          <Object name="Panel"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="400 400" />
            <PointerProbe />
            <Object name="Card">
              <RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100" sizeDelta="200 200" />
              <Image /><PointerProbe />
            </Object>
          </Object>)");
    }

    /// Buttons in a scroll view that drags up and down.
    Ref<SceneObject> BuildScroller(int dragThreshold) {
        // The button ends up at x 150 to 350 and y 250 to 350. Without inertia or limits to the
        // movement, the content shifts by exactly as much as the pointer.
        EventSystem::GetCurrent()->SetDragThreshold(dragThreshold);
        return BuildCanvas(R"(
          <Object name="View">
            <RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100" sizeDelta="300 300" />
            <Image color="#202020" /><RectMask />
            <ScrollRect horizontal="false" movementType="UNRESTRICTED" inertia="false" content="Content" />
            <Object name="Content">
              <RectTransform anchorMin="0 1" anchorMax="1 1" pivot="0.5 1" sizeDelta="0 900" />
              <Object name="Button"><RectTransform anchorMin="0 1" anchorMax="0 1" pivot="0 1"
                                                   anchoredPosition="50 -50" sizeDelta="200 100" />
                <Image /><Button /><PointerProbe /></Object>
            </Object>
          </Object>)");
    }

    void TearDown() override {
        // Otherwise the next test would start with the events of this one.
        PointerProbe::Heard.clear();
        UiTest::TearDown();
    }
};

TEST_F(EventSystemTest, ATouchEntersBeforeItPressesAndLeavesAfterTheClick) {
    BuildCard();
    Tap(AtPixel({200, 200}));
    // Entering and leaving reach the card and then the panel around it, but press, release and
    // click go only to the nearest listener, the card.
    EXPECT_THAT(PointerProbe::Heard, ElementsAre("enter Card", "enter Panel", "down Card", "up Card", "click Card",
                                                 "exit Card", "exit Panel"));

    // Released elsewhere: the press still gets its release after the pointer has left, but there is no click.
    PointerProbe::Heard.clear();
    Press(AtPixel({200, 200}));
    // Inside the panel's rectangle but outside the card, so both are left.
    MoveTo(AtPixel({350, 200}));
    Release();
    EXPECT_THAT(PointerProbe::Heard,
                ElementsAre("enter Card", "enter Panel", "down Card", "exit Card", "exit Panel", "up Card"));

    // Outside the card the panel has no graphic to be hit.
    PointerProbe::Heard.clear();
    Tap(AtPixel({350, 200}));
    EXPECT_THAT(PointerProbe::Heard, IsEmpty());
}

TEST_F(EventSystemTest, ADragTakesThePressAwayFromAButtonAtTheWholePixelThreshold) {
    struct Case {
        float Pixels;
        bool Clicks;
    };
    // One pixel below the threshold, exactly on it, and well past it. Reaching the threshold is
    // already a drag.
    for (const Case test : {Case{9, true}, Case{10, false}, Case{40, false}}) {
        PointerProbe::Heard.clear();
        const auto root = BuildScroller(10);
        const auto button = root->FindChild("View/Content/Button")->GetComponent<Button>();
        int clicks = 0;
        button->Clicked.Add(Unowned([&] { ++clicks; }));
        const float top = RectOf(root, "View/Content").GetMax().y;

        Press(AtPixel({150, 300}));
        EXPECT_TRUE(button->IsPointerDown());
        MoveTo(AtPixel({150, 300 + test.Pixels}), 0.1f);
        // Past the threshold the button loses the press at once, not only when the pointer is
        // released.
        EXPECT_EQ(button->IsPointerDown(), test.Clicks) << test.Pixels;
        Release();

        EXPECT_EQ(clicks, test.Clicks ? 1 : 0) << test.Pixels;
        EXPECT_EQ(std::ranges::count(PointerProbe::Heard, "up Button"), 1) << "let go once, whoever took the press";
        // A drag moves the content by the whole distance, with the pixels up to the threshold
        // included.
        EXPECT_NEAR(RectOf(root, "View/Content").GetMax().y - top, test.Clicks ? 0 : test.Pixels, 0.01f);
        // The next round builds its scroller in the same place.
        root->DestroyNow();
    }
}

TEST_F(EventSystemTest, OnlyTheCurrentSystemWorksAndAnotherTakesOverWhenItIsSwitchedOff) {
    const auto root = BuildCard();
    const Ref<EventSystem> first = EventSystem::GetCurrent();
    // Added while the first is enabled, so it has to wait its turn.
    const auto second = SceneObject::Create("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::GetCurrent(), first) << "the first enabled stays current";
    Tap(AtPixel({200, 200}));
    EXPECT_EQ(std::ranges::count(PointerProbe::Heard, "click Card"), 1) << "one system, one click";

    first->SetEnabled(false);
    EXPECT_EQ(EventSystem::GetCurrent(), second);
    Tap(AtPixel({200, 200}));
    EXPECT_EQ(std::ranges::count(PointerProbe::Heard, "click Card"), 2);

    // The first is still off, so nobody can take over. The second stays current although it is
    // disabled, which is why IsCurrentEnabled is a question of its own.
    second->SetEnabled(false);
    EXPECT_EQ(EventSystem::GetCurrent(), second);
    EXPECT_FALSE(EventSystem::IsCurrentEnabled());
    Tap(AtPixel({200, 200}));
    EXPECT_EQ(std::ranges::count(PointerProbe::Heard, "click Card"), 2) << "none works while the current is off";

    // Switching on an enabled system replaces a current one that is off.
    first->SetEnabled(true);
    EXPECT_EQ(EventSystem::GetCurrent(), first);
    EXPECT_TRUE(EventSystem::IsCurrentEnabled());
    EXPECT_EQ(FindComponents<EventSystem>().size(), 2) << "they can be found, to be switched";
    (void)root;
}

TEST_F(EventSystemTest, GroupsMasksAndTheRaycastFlagDecideWhatIsHit) {
    const auto root = BuildCanvas(R"(
      <Object name="Group"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="600 600" />
        <CanvasGroup />
        <Object name="Button"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="200 200" />
          <Image /><Button /></Object>
        <Object name="Glass"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="200 200" />
          <Image raycastTarget="false" /></Object>
        <Object name="Window"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="300 0"
                                             sizeDelta="100 100" /><RectMask />
          <Object name="Big"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="300 300" />
            <Image /><PointerProbe /></Object>
        </Object>
      </Object>)");
    const auto button = root->FindChild("Group/Button")->GetComponent<Button>();
    const auto group = root->FindChild("Group")->GetComponent<CanvasGroup>();
    int clicks = 0;
    button->Clicked.Add(Unowned([&] { ++clicks; }));

    // Glass comes after the button and covers it completely, but its image isn't a raycast target.
    Tap(AtPixel({100, 100}));
    EXPECT_EQ(clicks, 1) << "through the glass";
    // The group is an ancestor: the button's own setting stays as it was, yet it no longer counts
    // as interactable.
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    Tap(AtPixel({100, 100}));
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    group->SetBlockingRaycasts(false);
    Step();
    // A group that doesn't block takes everything below it out of the hit test, so nothing at all
    // is found here, unlike with the group that was merely not interactable.
    EXPECT_TRUE(EventSystem::GetCurrent()->RaycastAll(Vector2(100, 100)).empty());
    group->SetBlockingRaycasts(true);
    Step();
    // The button's image alone; the glass is still left out.
    EXPECT_EQ(EventSystem::GetCurrent()->RaycastAll(Vector2(100, 100)).size(), 1);

    Tap(AtPixel({350, 50}));
    // Big reaches from x 300 to 600, but its mask ends at 400. The tap at 350 counts and this one
    // is cut off.
    Tap(AtPixel({450, 50}));
    EXPECT_EQ(std::ranges::count(PointerProbe::Heard, "click Big"), 1) << "only inside the mask";
}

TEST_F(EventSystemTest, AnOverlayTakesTouchesBeforeACanvasInTheWorld) {
    const auto overlay = BuildCanvas(R"(
      <Object name="Over"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100"
                                         sizeDelta="200 200" /><Image /><Button /></Object>)");
    const auto world =
        BuildCanvas(R"(<Object name="Sign"><RectTransform sizeDelta="200 200" /><Image /><Button /></Object>)",
                    R"(<RectTransform sizeDelta="200 200" /><UiCanvas renderMode="WORLD" />)");
    // The sign is 200 wide around its centre, so it covers -512 to -312 and -384 to -184 in the
    // world. Seen by a camera centred on a 1024 by 768 window, that is pixels 0 to 200 each way.
    // The overlay starts at 100, so (50, 50) meets only the sign and (150, 150) meets both.
    world->SetPosition({-412, -284, 0});
    Step();
    int over = 0, sign = 0;
    overlay->FindChild("Over")->GetComponent<Button>()->Clicked.Add(Unowned([&] { ++over; }));
    world->FindChild("Sign")->GetComponent<Button>()->Clicked.Add(Unowned([&] { ++sign; }));
    Tap(AtPixel({50, 50}));
    EXPECT_EQ(sign, 1) << "through the game's camera";
    Tap(AtPixel({150, 150}));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(sign, 1) << "under the overlay";
    EXPECT_THAT(world->FindChild("Sign")->GetComponent<RectTransform>()->GetWorldCorners()[0], Vector3(-512, -384, 0));
}

TEST_F(EventSystemTest, KeysNavigateExplicitlyAndSubmitClicks) {
    const auto root = BuildCanvas(R"(
      <Object name="Menu"><RectTransform sizeDelta="600 600" />
        <Object name="A"><RectTransform anchoredPosition="0 200" /><Image /><Button>
          <navigation mode="EXPLICIT" selectOnDown="../C" /></Button></Object>
        <Object name="B"><RectTransform anchoredPosition="0 100" /><Image /><Button /></Object>
        <Object name="C"><RectTransform anchoredPosition="0 -200" /><Image /><Button>
          <navigation mode="EXPLICIT" selectOnUp="../A" /></Button></Object>
      </Object>)");
    const Ref<EventSystem> system = EventSystem::GetCurrent();
    // This only names where to begin; nothing is selected until the first key arrives, and that
    // key does no more than select it.
    system->SetFirstSelected(root->FindChild("Menu/A"));
    int clicks = 0;
    root->FindChild("Menu/C")->GetComponent<Button>()->Clicked.Add(Unowned([&] { ++clicks; }));

    PressKey(eKey::DOWN);
    EXPECT_EQ(system->GetSelected(), root->FindChild("Menu/A")) << "the first key selects the first";
    // B lies nearer in this direction, but the explicit link leads to C.
    PressKey(eKey::DOWN);
    EXPECT_EQ(system->GetSelected(), root->FindChild("Menu/C")) << "past B, as written";
    // An explicit link replaces the search by position, so a direction without one leaves the
    // selection alone.
    PressKey(eKey::LEFT);
    EXPECT_EQ(system->GetSelected(), root->FindChild("Menu/C")) << "nothing written that way";
    EXPECT_TRUE(root->FindChild("Menu/C")->GetComponent<Button>()->HasSelection());
    PressKey(eKey::SUBMIT);
    EXPECT_EQ(clicks, 1);

    // Without explicit links, the nearest one that way.
    system->SetSelected(root->FindChild("Menu/B"));
    // B has no navigation element and searches by position: A is above it, C below.
    PressKey(eKey::UP);
    EXPECT_EQ(system->GetSelected(), root->FindChild("Menu/A"));
    EXPECT_FALSE(root->FindChild("Menu/B")->GetComponent<Button>()->HasSelection());
}

TEST_F(EventSystemTest, ARowNavigatesAlongItsAxisAndWrapsAround) {
    const auto root = BuildCanvas(R"(
      <Object name="Row"><RectTransform sizeDelta="600 200" />
        <Object name="A"><RectTransform anchoredPosition="-200 0" /><Image />
          <Button><navigation mode="HORIZONTAL" wrapAround="true" /></Button></Object>
        <Object name="B"><RectTransform anchoredPosition="0 0" /><Image />
          <Button><navigation mode="HORIZONTAL" wrapAround="true" /></Button></Object>
        <Object name="C"><RectTransform anchoredPosition="200 0" /><Image />
          <Button><navigation mode="HORIZONTAL" wrapAround="true" /></Button></Object>
        <Object name="Above"><RectTransform anchoredPosition="200 150" /><Image /><Button /></Object>
      </Object>)");
    const Ref<EventSystem> system = EventSystem::GetCurrent();
    system->SetSelected(root->FindChild("Row/B"));
    PressKey(eKey::RIGHT);
    EXPECT_EQ(system->GetSelected(), root->FindChild("Row/C"));
    // Above stands directly over C, but a horizontal button ignores up and down.
    PressKey(eKey::UP);
    EXPECT_EQ(system->GetSelected(), root->FindChild("Row/C")) << "not across its axis";
    // Nothing in the row lies further right, so wrapAround leads to the far left end.
    PressKey(eKey::RIGHT);
    EXPECT_EQ(system->GetSelected(), root->FindChild("Row/A")) << "round to the first";
}

}
}
