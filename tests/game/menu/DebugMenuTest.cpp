/*
 * Drives the testers' debug screen through the real game: the way in from the main menu, the
 * progression and order panels, and the way back. The fixture writes recipes, progression and the
 * development build setting before any test boots the game, since the corner button depends on
 * that setting. OpenDebugMenu then brings a test to the open screen, where it compares the labels
 * with the live progression and orders. The game's pause is shared state that the screen takes on
 * entry and has to hand back as it found it.
 */
#include "engine/platform/SettingsFile.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/InputField.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/menu/MenuTestSupport.h"
#include "game/menu/debug/DebugMenus.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Doughvale::DebugMenu;
using Engine::Ref;
using Engine::SceneObject;

namespace {

/// The testers' screen over the real game, in a development build, with the cupcakes taking orders.
class DebugMenuTest : public ProgressionFixture {
protected:
    DebugMenuTest() {
        WriteRecipes({"Cupcakes2"});
        WriteProgression(R"({"Recipes": ["Cupcakes2"]})",
                         R"({"Tiers": {"Tier0": {}, "Tier1": {"Friends": ["Fennolet"]}}})");
        Engine::SettingsFile::Set("app.developmentBuild", "true");
    }

    void OpenDebugMenu() {
        BootGame();
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
        WaitForFlow();
        // A fatal failure inside a helper leaves only that helper; the wrapper makes this method
        // stop as well, before it looks for a button that a card may cover.
        ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
        // The menu's corner button, which a development build shows.
        const Ref<SceneObject> button = SceneObject::Find("MainMenu/Interface/DebugCanvas/DebugAnchor/DebugButton");
        ASSERT_TRUE(button && button->IsActiveInHierarchy()) << "no way in for testers";
        Tap(Engine::Vector2(button->GetPosition()));
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "DEBUG_MENU");
        Step();
    }

    static std::string TextOf(const std::string& path) {
        return SceneObject::Find("DebugMenu/" + path)->GetComponent<Engine::TextMesh>()->GetText();
    }

    static Ref<DebugProgressionMenu> ProgressionMenu() {
        return SceneObject::Find("DebugMenu/Progression")->GetComponent<DebugProgressionMenu>();
    }
};

TEST_F(DebugMenuTest, ShowsAndChangesTheProgressionWhileTheGameHoldsStill) {
    OpenDebugMenu();
    EXPECT_TRUE(Kelto::PauseManager::Instance()->IsPaused());
    EXPECT_EQ(TextOf("Progression/Level"), "Level: 1");
    // The target is read from the progression, so the label is checked without fixing the number
    // of stars a level needs.
    const int levelStars = Progression()->GetCurrentLevelStars();
    EXPECT_EQ(TextOf("Progression/Stars"), fmt::format("Stars: 0 of {}", levelStars));
    // This tap lands on the control that adds one star, and the label is read again after a step.
    Tap({-320, 150});
    Step();
    EXPECT_EQ(TextOf("Progression/Stars"), fmt::format("Stars: 1 of {}", levelStars));
    Screenshot("DebugMenu");

    // Only a whole number in a field made for them sets the level.
    const auto input =
        Build(R"(<Object><InputField contentType="INTEGER_NUMBER" /></Object>)")->GetComponent<Engine::InputField>();
    for (const char* entry : {"", "two"}) {
        input->SetText(entry);
        ProgressionMenu()->SetToDesiredLevel(input);
        EXPECT_EQ(Progression()->GetCurrentLevel(), 1) << "'" << entry << "'";
    }
    // The text "3" is a valid level, yet it is refused while the field accepts any text. The same
    // text works once the type is switched back, so the content type decides here.
    input->SetContentType(Engine::eContentType::STANDARD);
    input->SetText("3");
    ProgressionMenu()->SetToDesiredLevel(input);
    EXPECT_EQ(Progression()->GetCurrentLevel(), 1) << "a field for any text";
    input->SetContentType(Engine::eContentType::INTEGER_NUMBER);
    ProgressionMenu()->SetToDesiredLevel(input);
    EXPECT_EQ(Progression()->GetCurrentLevel(), 3);

    Tap({440, 300});
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    EXPECT_FALSE(Kelto::PauseManager::Instance()->IsPaused());
}

TEST_F(DebugMenuTest, ListsTheDaysOrdersAndLeavesAPauseItFound) {
    OpenDebugMenu();
    const size_t count = Orders()->GetOrders().size();
    ASSERT_GE(count, 1u);
    // Rows are numbered from 0, so with at most four orders the last possible row is Order3 and
    // Order4 must be missing.
    ASSERT_LT(count, 5u);
    EXPECT_EQ(TextOf("Orders/Order0/Title"), "Order - 0\nCupcakes2");
    EXPECT_THAT(TextOf("Orders/Order0/Stars"), testing::EndsWith("\n Completed: False"));
    EXPECT_FALSE(SceneObject::Find("DebugMenu/Orders/Order4")) << "a row for each order, no more";

    GetFlow()->TriggerAction("GO_TO_MAIN_MENU");
    WaitForFlow();
    // The pause is taken before the debug screen opens. Leaving must not release it, unlike in the
    // first test, where the game was running on entry and runs again afterwards.
    Kelto::PauseManager::Instance()->Pause();
    DebugMenuButton::GoToDebugMenu();
    WaitForFlow();
    GetFlow()->TriggerAction("GO_TO_MAIN_MENU");
    WaitForFlow();
    EXPECT_TRUE(Kelto::PauseManager::Instance()->IsPaused()) << "paused before, paused after";
}

TEST_F(DebugMenuTest, PlayersNeverReachIt) {
    // Replaces the constructor's "true" and has to come before BootGame. Three ways in are then
    // tried: the menu's canvas, a button built by hand and a direct call.
    Engine::SettingsFile::Set("app.developmentBuild", "false");
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
    WaitForFlow();
    ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
    const Ref<SceneObject> canvas = GetFlow()->GetCurrentView()->GetObject().FindChild("Interface/DebugCanvas");
    ASSERT_TRUE(canvas);
    // Looks at the canvas's own active flag, so a hidden parent could not make this pass.
    EXPECT_FALSE(canvas->IsActiveSelf()) << "the testers' button shows in a player's build";
    Build(R"(<Object name="DebugButton"><DebugMenuButton /></Object>)");
    // The button is gone after one step, not necessarily as soon as it is built.
    Step();
    EXPECT_FALSE(SceneObject::Find("DebugButton")) << "the button takes itself away";
    // The static call needs no button, so the request itself must also be ignored in a player's
    // build; the view stays on the main menu.
    DebugMenuButton::GoToDebugMenu();
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
}

}

}
