/*
 * Plays the TestPicks recipe from the choice of a flavour to the step named After, with presses,
 * drags and taps at positions read from the live scene. Begin waits for each step in turn to be
 * playing and hands back its view; TrayItem finds where an item lies in that view's tray, and
 * PourIntoBowl carries an ingredient to the bowl and sees it emptied. The steps must be played in
 * the recipe's order, as each one starts from what the step before has left.
 */
#include "engine/physics/BoxCollider.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/IngredientEgg.h"
#include "game/items/IngredientObject.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/cupcakes/TransferPlate.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"
#include "game/steps/ingredients/AddToAnchorsStepView.h"
#include "game/steps/ingredients/ChooseIngredientStepView.h"
#include "game/steps/ingredients/SpoonTransferStepView.h"
#include "support/Pictures.h"

namespace Kelto::Baking::PicksRecipeTests {

/// The recipe of picks, played by touch alone through the real screens, with no error logged.
class PicksRecipeTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override { PlayRecipe("TestPicks"); }

    template <class View>
    Ref<View> Begin(const std::string& nickName) {
        // A fatal assertion cannot stand in a function that returns a value, so a timeout is only
        // recorded here and the callers assert on the view they get.
        Ref<View> view;
        EXPECT_TRUE(StepUntil(
            [&] {
                view = GetFlow()->GetCurrentView().As<View>();
                // The cast gives null while a view of another type is up, so it is tested before
                // the step is asked for its name.
                return view && view->GetRecipeStep()->GetStepNickName() == nickName &&
                       view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING;
            },
            10))
            << "no " << nickName << " step";
        return view;
    }

    /// The tray's item of that id, once the tray has opened; none when the tray does not show it.
    std::optional<Vector2> TrayItem(const Ref<RecipeStepViewBase>& view, const std::string& id) {
        const Ref<BakingTrayController> tray = view->GetTrayController();
        if (!tray || !StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 5))
            return std::nullopt;
        StepSeconds(0.6f);
        const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
        // Run again after each sweep, because sweeping moves the items. Containers that are null
        // or inactive are passed over, so an item no longer shown counts as absent.
        const auto find = [&]() -> std::optional<Vector2> {
            for (int i = 0; i < scroller->GetContainerCount(); ++i)
                if (const auto container = scroller->GetItemContainer(i);
                    container && container->ItemID == id && container->GetObject().IsActiveInHierarchy())
                    return Vector2(container->GetObject().GetPosition());
            return std::nullopt;
        };
        std::optional<Vector2> at = find();
        // An item past the tray's end takes no touch: the child sweeps the list along until it shows.
        const float end =
            std::max(scroller->BeginClippingPoint->GetPosition().x, scroller->EndClippingPoint->GetPosition().x);
        // With the end at x = 400, an item at 380 lies past 360 and is swept, while one at 350 is
        // returned at once. Three sweeps at most, and none once the item is no longer found.
        for (int sweep = 0; sweep < 3 && at && at->x > end - 40; ++sweep) {
            const Vector2 strip(scroller->GetObject().GetPosition());
            Press(strip);
            MoveTo(strip - Vector2(250, 0), 0.4f);
            Release();
            StepSeconds(1.5f);
            at = find();
        }
        return at;
    }

    // The assertions leave only this helper when they fail, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. It returns once the ingredient is back in
    // state NONE or gone, so the next one can be poured straight after.
    void PourIntoBowl(const Ref<IngredientObject>& ingredient, const Ref<Bowl>& bowl) {
        ASSERT_TRUE(StepUntil([&] { return ingredient && ingredient->IsActive(); }, 5));
        Press(Vector2(ingredient->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(Vector2(bowl->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
        Release();
        // An egg cracks on the rim and waits over the bowl for a tap.
        if (const Ref<IngredientEgg> egg = ingredient.As<IngredientEgg>()) {
            // The wait also ends if the egg is gone, hence the second check before the tap.
            ASSERT_TRUE(StepUntil([&] { return !egg || egg->IsTapEnabled(); }, 4)) << "the egg never cracked";
            if (egg) Tap(Vector2(egg->GetTouchableObject()->GetObject().GetPosition()));
        }
        using enum IngredientObject::eIngredientObjectState;
        // A block of butter waits over the bowl, and each tap cuts a piece into it until it is all in.
        if (const Ref<TappableIngredientObject> block = ingredient.As<TappableIngredientObject>()) {
            ASSERT_TRUE(StepUntil([&] { return !block || block->GetCurrentState() == ADD_INGREDIENTS; }, 4))
                << "the butter never reached the bowl";
            // The state is read anew before each tap, so tapping stops as soon as the block has
            // left ADD_INGREDIENTS. The cap of 12 keeps a block that never finishes from looping
            // forever; the wait below then decides.
            for (int tap = 0; block && block->GetCurrentState() == ADD_INGREDIENTS && tap < 12; ++tap) {
                Tap(Vector2(block->GetTouchableObject()->GetObject().GetPosition()));
                StepSeconds(0.3f);
            }
        }
        ASSERT_TRUE(StepUntil([&] { return !ingredient || ingredient->GetCurrentState() == NONE; }, 8));
    }
};

TEST_F(PicksRecipeTest, AFlavourTwoPicksFourSpoonfulsAndThreeToppersPlayThroughByTouch) {
    const auto choose = Begin<ChooseIngredientStepViewBase>("Flavour");
    ASSERT_TRUE(choose);
    Testing::Screenshot("picks/1-choose");
    // The third choice is taken to be the butter; the check for "Butter" after the pour bears this
    // out.
    const Ref<IngredientObject> butter = choose->GetIngredientObjects()[2];
    Tap(Vector2(butter->GetTouchableObject()->GetObject().GetPosition()));

    const auto add = Begin<AddIngredientsStepView>("AddFlavour");
    ASSERT_TRUE(add);
    ASSERT_EQ(add->GetIngredientObjects().size(), 2u) << "the egg and the butter chosen";
    // Loops over a copy, so that pouring may change the view's own list without upsetting the
    // loop.
    for (const Ref<IngredientObject>& ingredient : std::vector(add->GetIngredientObjects()))
        ASSERT_NO_FATAL_FAILURE(PourIntoBowl(ingredient, add->BowlInView()));
    EXPECT_TRUE(add->GetStep()->AddedIngredientsForInstruction().contains("Butter"));

    const auto picks = Begin<AddDynamicIngredientsStepViewBase>("Picks");
    ASSERT_TRUE(picks);
    EXPECT_TRUE(picks->GetNextButton()->GetObject().IsActiveInHierarchy())
        << "before the first pick, the child may go on";
    for (const char* id : {"Sugar", "Milk"}) {
        const std::optional<Vector2> item = TrayItem(picks, id);
        ASSERT_TRUE(item) << id;
        Tap(*item);
        ASSERT_TRUE(StepUntil([&] { return picks->GetSelectedIngredientObject() != nullptr; }, 2)) << id;
        if (std::string(id) == "Milk") Testing::Screenshot("picks/2-pick");
        ASSERT_NO_FATAL_FAILURE(PourIntoBowl(picks->GetSelectedIngredientObject(), picks->BowlInView()));
        if (std::string(id) == "Sugar") {
            // The first pick must be let go of before the tray is searched again, since TrayItem
            // needs the tray open.
            ASSERT_TRUE(StepUntil([&] { return !picks->IsItemSelected(); }, 5)) << "the tray comes back";
            EXPECT_FALSE(TrayItem(picks, "Sugar")) << "a used item leaves the tray";
            // Next shows while nothing is picked and is hidden after one pick. The second pick has
            // no such checks: with it the step ends by itself, and Spoon follows without a tap on
            // Next.
            EXPECT_FALSE(picks->GetNextButton()->GetObject().IsActiveInHierarchy());
        }
    }

    const auto spoon = Begin<SpoonTransferStepViewBase>("Spoon");
    ASSERT_TRUE(spoon);
    const Ref<TransferPlate> plate = spoon->GetReceiver().As<TransferPlate>();
    const Ref<BowlAndSpoon> giver = spoon->GetGiver();
    // Four spoonfuls, into the anchors at index 3 down to 0. The spoon is pressed only once its
    // bowl is IDLE again, so each transfer is over before the next begins.
    for (int cup = 3; cup >= 0; --cup) {
        ASSERT_TRUE(StepUntil([&] { return giver->GetCurrentState() == BowlAndSpoon::eObjectState::IDLE; }, 6));
        Press(Vector2(giver->GetSpoon()->GetObject().GetPosition()));
        MoveTo(Vector2(plate->GetAnchors()[cup]->GetDraggingZone()->GetObject().GetPosition()), 0.3f);
        Release();
    }

    const auto toppers = Begin<AddToAnchorsStepViewBase>("Toppers");
    ASSERT_TRUE(toppers);
    for (const char* id : {"Rose", "Lilac", "Sky"}) {
        const std::optional<Vector2> item = TrayItem(toppers, id);
        ASSERT_TRUE(item) << id;
        Tap(*item);
        // A tap is enough here: no topper is dragged, and the test names no anchor for it. The
        // pause leaves time between one topper and the next search of the tray.
        StepSeconds(1.2f);
    }
    Testing::Screenshot("picks/3-toppers");
    // Unlike the picks, this step is left through Next, which must be showing after the third
    // topper.
    ASSERT_TRUE(toppers->GetNextButton()->GetObject().IsActiveInHierarchy());
    Tap(Vector2(toppers->GetNextButton()->GetObject().GetPosition()));
    // Asks the recipe itself for the step's name, as no view of After is needed.
    ASSERT_TRUE(
        StepUntil([] { return RecipeManager::Instance()->GetCurrentRecipeStep()->GetStepNickName() == "After"; }));
}

}
