/*
 * Plays a whole recipe by touch, as a test registered by hand for each recipe and mode. The main
 * loop asks the flow which view is showing, then chooses an appliance, runs the touch script that
 * suits the step, or stops once the menu is back. In the going-home mode a step met for the first
 * time is left half-way and the dessert starts over, so a step counter that restarts and a set of
 * numbers that does not together decide what is played next. The scripts wait on the game's own
 * state before they touch, and the loop then waits for the step's view to go.
 */
#include "engine/physics/BoxCollider.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/steps/ingredients/AddIngredientsStepView.h"
#include "game/steps/processing/MixingStepView.h"
#include "game/steps/processing/MixingTool.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

#include <set>

namespace Testing {

using namespace Kelto::Baking;
using Doughvale::MainMenu::MainMenuDessert;
using Doughvale::MainMenu::MainMenuView;
using Engine::Ref;
using Engine::Vector2;

namespace {

// These two points are tapped as they stand, unlike the other targets, whose positions are read
// from the scene. They must follow the buttons if the layout changes.
constexpr Vector2 NEXT_BUTTON{420, -290};
constexpr Vector2 EXIT_BUTTON{440, -290};

/// Plays a recipe from the title, through the menu, to its card and back, touching the screen as a child does. It
/// looks up where things are, then only presses, drags and waits, and keeps a picture of the start, middle and end
/// of every step under "build/shots/<recipe>/".
class PlayRecipe : public FlowTest {
public:
    /// With `goHome`, the child also leaves each step once for the menu, half-way, and starts the dessert again.
    PlayRecipe(std::string recipe, bool goHome) : m_Recipe(std::move(recipe)), m_GoHome(goHome) {}

    void TestBody() override {
        BootGame();
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15)) << "no menu after the title";
        WaitForFlow();
        ASSERT_NO_FATAL_FAILURE(TapDessert());
        // No list of steps is kept here: each pass reads the current view again, so a recipe may
        // have any number of steps and appliance menus.
        while (!HasFatalFailure()) {
            const std::string key = GetViewKey();
            if (key == "MAIN_MENU") break;
            if (key == "APPLIANCE_MENU") {
                ASSERT_NO_FATAL_FAILURE(ChooseAppliance());
                continue;
            }
            const Ref<RecipeStepViewBase> view = GetStepView();
            ASSERT_TRUE(view) << "the recipe left its steps for " << key;
            // The reference turns false when the view is destroyed, so it is tested before the
            // state is read.
            ASSERT_TRUE(StepUntil([&] {
                return !view || view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING;
            })) << "the step "
                << key << " never began";
            const std::string name = fmt::format("{:02}-{}", ++m_StepCount, view->GetRecipeStep()->GetStepName());
            // The card is ruled out before the insert, so its number never enters the set. The
            // insert succeeds only the first time a number is seen: step 1 is left, then on the
            // second run step 1 is played and step 2 is left, and so on, one step further each
            // time.
            if (m_GoHome && !view.As<FinalStepView>() && m_WentHomeFrom.insert(m_StepCount).second) {
                ASSERT_NO_FATAL_FAILURE(GoHomeMidStep(view, name));
                continue;
            }
            Shot(name, "1-start");
            PlayStep(view, name);
            // A failed assertion inside PlayStep returns from that method alone, so the failure
            // has to be looked for here before waiting on the step.
            if (HasFatalFailure()) return;
            ASSERT_TRUE(StepUntil([&] { return !view; }, 20)) << "the step " << name << " never ended";
            WaitForFlow();
        }
        EXPECT_EQ(GetViewKey(), "MAIN_MENU");
        EXPECT_FALSE(RecipeManager::Instance()->GetRecipe());
        EXPECT_GE(m_StepCount, 2);
        // The counter holds the steps of the last, complete run, card included, and the set holds
        // one number for each step left half-way, hence the difference of one.
        if (m_GoHome) EXPECT_EQ(static_cast<int>(m_WentHomeFrom.size()), m_StepCount - 1) << "every step but the card";
    }

private:
    static Ref<RecipeStepViewBase> GetStepView() { return GetFlow()->GetCurrentView().As<RecipeStepViewBase>(); }

    /// Begins the step as a child would, taps the home button, and starts the dessert again from the menu.
    void GoHomeMidStep(Ref<RecipeStepViewBase> view, const std::string& name) {
        // An ingredient step is left with its first ingredient already dragged to the bowl; other
        // steps are simply left to run for a second.
        if (const Ref<AddIngredientsStepViewBase> adding = view.As<AddIngredientsStepViewBase>()) {
            const Ref<IngredientObject> first = adding->GetIngredientObjects().front();
            ASSERT_TRUE(StepUntil([&] { return first->IsActive(); }, 5));
            Drag(Vector2(first->GetTouchableObject()->GetObject().GetPosition()),
                 Vector2(adding->BowlInView()->GetDraggingZone()->GetObject().GetPosition()), 0.4f);
            StepSeconds(0.4f);
        } else {
            StepSeconds(1);
        }
        const Ref<BakingPausePanelController> panel = BakingPausePanelController::Instance();
        ASSERT_TRUE(panel && panel->GetPausePanelContainer()) << "no home button on " << name;
        // The panel can still be hidden when the step is under way, and the button's position is
        // only worth tapping once it shows.
        ASSERT_TRUE(StepUntil([&] { return !panel->IsHidden(); }, 3)) << "the home button never came down on " << name;
        const Ref<DoughvalePausePanelController> home =
            panel->GetPausePanelContainer()->GetComponent<DoughvalePausePanelController>();
        Tap(Vector2(home->GetHomeButton()->GetObject().GetPosition()));
        WaitForFlow();
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "home from " << name;
        EXPECT_FALSE(RecipeManager::Instance()->GetRecipe());
        WaitForFlow();
        StepSeconds(0.5f);
        // The new run must number its steps from 1 again. Without this the first step would come
        // back under a fresh number, count as not yet left, and send the child home over and over.
        m_StepCount = 0;
        ASSERT_NO_FATAL_FAILURE(TapDessert());
    }

    void Shot(const std::string& step, const std::string& moment) {
        // The mode is part of the folder's name, so the two tests of one recipe do not overwrite
        // each other's pictures.
        Screenshot(fmt::format("{}{}/{}-{}", m_Recipe, m_GoHome ? "-going-home" : "", step, moment));
    }

    void TapDessert() {
        const Ref<MainMenuView> menu = GetFlow()->GetCurrentView().As<MainMenuView>();
        ASSERT_TRUE(menu);
        for (const Ref<MainMenuDessert>& dessert : menu->GetMainMenuContext()->GetDesserts())
            if (dessert->GetTag()->GetDessertId() == m_Recipe) {
                // The tap lands a little above the anchor. The view key is checked afterwards, so
                // a tap that opens nothing fails here rather than as a confusing end of the main
                // loop.
                Tap(Vector2(dessert->GetAssetAnchor()->GetObject().GetPosition()) + Vector2(0, 20));
                WaitForFlow();
                ASSERT_NE(GetViewKey(), "MAIN_MENU") << "the menu's " << m_Recipe << " started nothing";
                return;
            }
        FAIL() << "the menu shows no " << m_Recipe;
    }

    /// The first of the appliances on offer.
    void ChooseAppliance() {
        StepSeconds(0.5f);
        // The number is borrowed from the step to come without raising the counter: after step 3
        // the picture is "04-Appliances", and the next step is 04 as well.
        Shot(fmt::format("{:02}-Appliances", m_StepCount + 1), "1-start");
        const std::vector<Ref<ApplianceButton>> buttons =
            GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<ApplianceButton>();
        ASSERT_FALSE(buttons.empty()) << "an appliance menu with nothing to choose";
        Tap(Vector2(buttons.front()->GetObject().GetPosition()));
        WaitForFlow();
    }

    /// The touch script of the step's kind.
    void PlayStep(Ref<RecipeStepViewBase> view, const std::string& name) {
        // The first kind that matches wins, and whatever matches none is taken to end with a next
        // button. A new kind of step with its own gesture needs its line above that fallback.
        if (const Ref<AddIngredientsStepViewBase> adding = view.As<AddIngredientsStepViewBase>())
            return PlayAddIngredients(adding, name);
        if (const Ref<MixingStepView> mixing = view.As<MixingStepView>()) return PlayMixing(mixing, name);
        if (view.As<FinalStepView>()) return PlayCard(name);
        PlayNextButton(view, name);
    }

    /// Each ingredient in turn, into the bowl, and waits while it pours.
    void PlayAddIngredients(Ref<AddIngredientsStepViewBase> view, const std::string& name) {
        const std::vector<Ref<IngredientObject>> ingredients = view->GetIngredientObjects();
        ASSERT_FALSE(ingredients.empty());
        const Vector2 bowl = view->BowlInView()->GetDraggingZone()->GetObject().GetPosition();
        for (size_t index = 0; index < ingredients.size(); ++index) {
            const Ref<IngredientObject> ingredient = ingredients[index];
            ASSERT_TRUE(StepUntil([&] { return ingredient->IsActive(); }, 5)) << "ingredient " << index << " waits";
            Press(Vector2(ingredient->GetTouchableObject()->GetObject().GetPosition()));
            MoveTo(bowl, 0.5f);
            Release();
            using enum IngredientObject::eIngredientObjectState;
            const bool last = index + 1 == ingredients.size();
            // Pouring counts as over when the ingredient is back to NONE, or when it or the whole
            // view is gone, since the step may close after the last one.
            ASSERT_TRUE(StepUntil([&] { return !ingredient || !view || ingredient->GetCurrentState() == NONE; }, 8))
                << ingredient->GetIngredientType() << " never poured";
            // Halves round down: of five ingredients the picture follows the second, and a single
            // ingredient gives no middle picture.
            if (index + 1 == ingredients.size() / 2) Shot(name, "2-middle");
            if (last) Shot(name, "3-end");
        }
    }

    /// Takes the tool once it is in the bowl and stirs round until the bowl is mixed, then lets go.
    void PlayMixing(Ref<MixingStepView> view, const std::string& name) {
        const Ref<MixingTool> tool = view->GetMixingTool();
        ASSERT_TRUE(tool);
        const Ref<BakingTouchableObject> handle = tool->GetTouchableObject();
        ASSERT_TRUE(StepUntil([&] { return handle && handle->GetObject().IsActiveInHierarchy(); }, 8))
            << "the tool never came down into the bowl";
        const Vector2 grip = Vector2(handle->GetObject().GetPosition());
        const Vector2 centre = Vector2(tool->GetScalableMixture()->GetLiquidVolume()->GetPicture()->GetPosition());
        Press(grip);
        // This is the ellipse's point at 0 degrees, so the first move of the stirring, to 15
        // degrees, carries on without a jump.
        MoveTo(centre + Vector2(110, 0), 0.2f);
        // A turn is 24 moves of a thirtieth of a second, 0.8 seconds, so stirring gives up after
        // about 13 seconds. The ratio is read only between turns. An unfinished bowl is not
        // reported here but by the main loop, when the step fails to end.
        for (int turn = 0; turn < 16 && view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING;
             ++turn) {
            for (int degrees = 15; degrees <= 360; degrees += 15) {
                const float radians = glm::radians(static_cast<float>(degrees));
                MoveTo(centre + Vector2(std::cos(radians) * 110, std::sin(radians) * 40), 1.0f / 30);
            }
            if (turn == 4) Shot(name, "2-middle");
            if (tool && tool->MixedRatio() >= 1) break;
        }
        Release();
        StepSeconds(0.3f);
        Shot(name, "3-end");
    }

    void PlayNextButton(Ref<RecipeStepViewBase> view, const std::string& name) {
        StepSeconds(1);
        Shot(name, "2-middle");
        // If the view goes away by itself the condition stays false, and the wait ends in this
        // failure.
        ASSERT_TRUE(StepUntil([&] { return view && view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 15))
            << "no next button on " << name;
        StepSeconds(0.5f);
        Shot(name, "3-end");
        Tap(NEXT_BUTTON);
    }

    void PlayCard(const std::string& name) {
        StepSeconds(1);
        Shot(name, "2-middle");
        Drag({0, -100}, {0, 250}, 0.6f);
        StepSeconds(1);
        Shot(name, "3-end");
        // The card leaves by its own button, at a different place from the next button of other
        // steps.
        Tap(EXIT_BUTTON);
    }

    std::string m_Recipe;
    bool m_GoHome = false;
    // Step numbers already left half-way; they outlast each restart of the dessert, while the
    // counter below does not.
    std::set<int> m_WentHomeFrom;
    int m_StepCount = 0;
};

/// One row per dessert: `ctest -R Play.<recipe>`, and `PlayGoingHome.<recipe>` for leaving each step half-way.
const bool s_Registered = [] {
    // This runs while the program's statics are set up, because GoogleTest needs its tests
    // registered before it starts running them. The factories are called later, so each holds its
    // own copy of the pointer, which stays good as it points to a literal.
    for (const char* recipe : {"Cupcakes2"}) {
        testing::RegisterTest("Play", recipe, nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> PlayRecipe* { return new PlayRecipe(recipe, false); });
        testing::RegisterTest("PlayGoingHome", recipe, nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> PlayRecipe* { return new PlayRecipe(recipe, true); });
    }
    return true;
}();

}

}
