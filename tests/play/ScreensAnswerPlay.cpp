#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/widgets/KUIButton.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuScroller.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/mainmenu/PressSpring.h"
#include "play/TouchAnswers.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

#include <algorithm>

namespace Testing {

using Engine::Rect;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// A child presses everything on the menu, the recipe book and the grown-ups' gate that looks as if it could be
/// pressed, and slides its finger off before it lifts, so that nothing opens: each press is heard and seen at once.
class ScreensAnswerPlay : public FlowTest {
protected:
    /// How far the picture under the finger must change, at the least, for the press to be seen.
    static constexpr float SEEN_CHANGE = 0.01f;

    TouchAnswers m_Answers;

    void StepFrame(float delta) override {
        FlowTest::StepFrame(delta);
        for (const std::string& silence : m_Answers.AfterFrame(GetViewKey()))
            ADD_FAILURE() << silence;
    }

    static Rect OnScreen(const Rect& area) {
        const Vector2 edge(SCREEN_HALF_WIDTH - 1, SCREEN_HALF_HEIGHT - 1);
        return Rect::FromMinMax(glm::clamp(area.GetMin(), -edge, edge), glm::clamp(area.GetMax(), -edge, edge));
    }

    /// Presses the middle of `area`, looks at it a moment later, and leaves by sliding up or down to `away`.
    void ExpectAnswer(const std::string& what, const Rect& area, Vector2 away) {
        const std::string key = GetViewKey();
        const Rect seen = OnScreen(area);
        const ScreenPicture before = DrawScreen();
        Press(seen.GetCenter());
        Step(5);
        const ScreenPicture pressed = DrawScreen();
        EXPECT_GT(pressed.GetChangeFrom(before, seen), SEEN_CHANGE) << key << ": " << what << " pressed showed nothing";
        MoveTo(away, 0.15f);
        Release();
        StepSeconds(0.6f);
        ASSERT_EQ(GetViewKey(), key) << "a press slid off " << what << " left " << key;
    }

    static Rect Around(Vector2 centre, Vector2 size) {
        return Rect::FromMinMax(centre - size / 2.0f, centre + size / 2.0f);
    }

    static Rect AreaOf(const Engine::Collider& collider) {
        const Engine::Bounds bounds = collider.GetBounds();
        return Rect::FromMinMax(Vector2(bounds.GetMin()), Vector2(bounds.GetMax()));
    }
};

TEST_F(ScreensAnswerPlay, EveryPressOnTheMenuTheBookAndTheGateIsHeardAndSeen) {
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
    WaitForFlow();
    PassTheNewDessertsCard();
    // The new desserts' confetti falls away while a finger under the awning keeps the strip still.
    Press({0, 350});
    StepSeconds(4);
    Release();
    const Ref<Doughvale::MainMenu::MainMenuView> menu =
        GetFlow()->GetCurrentView().As<Doughvale::MainMenu::MainMenuView>();
    ASSERT_TRUE(menu);

    // The strip away from its desserts, and every button on screen.
    ExpectAnswer("the strip under the awning", Around({0, 330}, {140, 80}), {0, 0});
    int buttons = 0;
    for (const Ref<Kelto::UI::Components::UIButton>& button :
         menu->GetObject().GetComponentsInChildren<Kelto::UI::Components::UIButton>()) {
        const Ref<Engine::Collider> collider = button->GetObject().GetComponent<Engine::Collider>();
        if (!collider || !button->IsEnabled || !IsOnScreen(AreaOf(*collider).GetCenter())) continue;
        const Rect area = AreaOf(*collider);
        // Up and off a dessert, down and off the buttons in the upper corners.
        const Vector2 away(area.GetCenter().x, area.GetCenter().y < 0 ? 370 : -200);
        ExpectAnswer(button->GetObject().GetPath(), area, away);
        ++buttons;
    }
    EXPECT_GE(buttons, 3) << "the menu showed too few of its buttons";

    // A heart plaque between two stands, brought to the middle.
    std::vector<float> stands;
    for (const Ref<Doughvale::MainMenu::MainMenuDessert>& dessert : menu->GetMainMenuContext()->GetDesserts())
        stands.push_back(dessert->GetObject().GetPosition().x);
    Ref<Engine::SceneObject> plaque;
    for (const Ref<Doughvale::MainMenu::PressSpring>& spring :
         Engine::FindComponents<Doughvale::MainMenu::PressSpring>()) {
        const float x = spring->GetObject().GetPosition().x;
        if (!plaque && x > stands.front() && x < stands.back() &&
            std::ranges::all_of(stands, [&](float stand) { return std::abs(stand - x) > 270; }))
            plaque = &spring->GetObject();
    }
    ASSERT_TRUE(plaque) << "no heart plaque shows between two stands";
    menu->GetScroller()->SnapTo(-plaque->GetPosition().x);
    const Vector2 at(plaque->GetPosition());
    ExpectAnswer("a heart plaque", Around(at, {150, 70}), at + Vector2(0, 300));

    // The recipe book, and its way home.
    Tap({-430, 300});
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
    StepSeconds(1);
    for (const Ref<Kelto::UI::Components::UIButton>& button :
         GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<Kelto::UI::Components::UIButton>()) {
        const Ref<Engine::Collider> collider = button->GetObject().GetComponent<Engine::Collider>();
        if (!collider || !IsOnScreen(AreaOf(*collider).GetCenter())) continue;
        ExpectAnswer(button->GetObject().GetPath(), AreaOf(*collider), {0, -200});
    }
    PressKey(Engine::eKey::BACK);
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "MAIN_MENU");

    // The grown-ups' gate before the settings: its keys and its close button.
    Tap({430, 300});
    WaitForFlow();
    StepSeconds(1);
    const std::string gate = GetViewKey();
    ASSERT_NE(gate, "MAIN_MENU") << "the settings button asked nothing";
    int keys = 0;
    for (const Ref<Kelto::UI::KUIButton>& key :
         GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<Kelto::UI::KUIButton>()) {
        const Ref<Engine::RectTransform> rect = key->GetObject().GetComponent<Engine::RectTransform>();
        if (!key->GetTargetGraphic() || !rect) continue;
        const Rect area = rect->GetWorldRect();
        if (!IsOnScreen(area.GetCenter()) || area.GetSize().x > 400) continue;
        ExpectAnswer(key->GetObject().GetPath(), area, {area.GetCenter().x, -370});
        ++keys;
    }
    EXPECT_GE(keys, 11) << "the gate showed too few of its keys";
}

}

}
