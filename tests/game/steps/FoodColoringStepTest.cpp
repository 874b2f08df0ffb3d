/*
 * Plays the food colouring step on a mixing bowl and checks it through taps, drags, drawn bounds
 * and the bowl's own drop counts. Play starts a recipe with the step between two empty ones, and
 * FindView stores its view in m_View, which the other helpers read, so it must succeed before they
 * are used. Choose taps a colour in the tray and hands over to WaitForDropper, and Drop then taps
 * the dropper it returned. Since drops, slides and tray changes take time, the tests step the game
 * between an action and its check.
 */
#include "engine/audio/AudioClip.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddFoodColoringStepView.h"
#include "support/Drawn.h"

namespace Kelto::Baking::FoodColoringStepTests {

using UI::Scrollers::ItemContainer;

/// The mint bowl on the real counter, with a tray of the colours given.
class FoodColoringStepTest : public Testing::StepRecipeTest {
protected:
    // requiredDrops is the whole attribute, such as requiredDrops="3", and not just its number; an
    // empty string leaves the attribute out of the step. withSponge is written as true or false
    // into useClearItem, which puts the item with the ID Clear into the tray.
    void Play(const std::string& colors, const std::string& requiredDrops, bool withSponge = false) {
        StartRecipe("Coloring", fmt::format(R"(
            <recipe>
              <Components><Component name="Bowl" prefabName="MixingBowl" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="Bowl" /></components></Empty>
                <AddFoodColoring stepNickName="Color" {} foodColoringIngredient="CUPCAKES2_COLOR_INGREDIENT"
                                 instructionSectionKey="CUPCAKES2_COLOR">
                  <components><component name="Bowl" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="FoodColoring" useClearItem="{}">{}</ScrollData></Tray>
                </AddFoodColoring>
                <Empty stepNickName="After"><components><component name="Bowl" /></components></Empty>
              </steps>
            </recipe>)",
                                            requiredDrops, withSponge, colors));
        // A fatal failure in a helper only returns from that helper. The wrapper makes Play return
        // too, and tests that wrap Play in the same way stop before they use an empty m_View.
        ASSERT_NO_FATAL_FAILURE(FindView());
    }

    // Must be called again after the flow has left the step and come back, since m_View otherwise
    // still refers to the view of the earlier visit. It returns once the step is PLAYING, so that
    // the taps that follow find it ready.
    void FindView() {
        m_View = GetFlow()->GetCurrentView().As<AddFoodColoringStepViewBase>();
        ASSERT_TRUE(m_View);
        ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
    }

    // Compares IDs and skips empty slots. It gives null when no container holds the item, so
    // callers that use the result at once rely on the item being in their tray.
    Ref<ItemContainer> Container(const std::string& itemId) const {
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return container;
        return nullptr;
    }

    /// Taps the item in the tray, and waits for its dropper.
    Ref<FoodColoringIngredientObject> Choose(const std::string& color) {
        // The position is read after this wait, so the tap goes where the item is by then.
        StepSeconds(0.5f);
        const Ref<ItemContainer> container = Container(color);
        EXPECT_TRUE(container) << "no " << color << " in the tray";
        if (!container) return nullptr;
        Tap(Vector2(container->GetObject().GetPosition()));
        return WaitForDropper(color);
    }

    // Waits for three things together: a dropper is selected, it has this colour and it is active.
    // The colour matters when one dropper replaces another, as the earlier one may still be
    // selected. After a timeout the result may be null or another colour's dropper.
    Ref<FoodColoringIngredientObject> WaitForDropper(const std::string& color) {
        Ref<FoodColoringIngredientObject> dropper;
        EXPECT_TRUE(StepUntil(
            [&] {
                dropper = m_View->GetSelectedFoodColoringIngredient();
                return dropper && dropper->GetItemID() == color && dropper->IsActive();
            },
            4))
            << "the " << color << " dropper never came in";
        // Selected and active can already be true while the dropper slides in, so this second
        // gives it time to come to rest.
        StepSeconds(1);
        return dropper;
    }

    /// Taps the dropper and waits for the drop to land.
    void Drop(const Ref<FoodColoringIngredientObject>& dropper) {
        // The touchable object's position is read anew for each tap, as it is the part that takes
        // touches and it may have moved.
        Tap(Vector2(dropper->GetTouchableObject()->GetObject().GetPosition()));
        StepSeconds(0.7f);
    }

    // A colour missing from the bowl counts as 0, which at() alone would answer with an exception.
    float Drops(const std::string& color) const {
        const auto& coloring = m_View->GetBowl()->GetFoodColoringIngredients();
        return coloring.contains(color) ? coloring.at(color) : 0;
    }

    bool IsNextButtonShown() const { return m_View->GetNextButton()->GetObject().IsActiveInHierarchy(); }

    Ref<AddFoodColoringStepViewBase> m_View;
};

TEST_F(FoodColoringStepTest, TheBowlHoldsOneColourAtATimeWithItsDropSoundsInTurn) {
    ASSERT_NO_FATAL_FAILURE(Play(R"(<ScrollItem name="FoodColoringPink" /><ScrollItem name="FoodColoringBlue" />
                                    <ScrollItem name="FoodColoringGreen" />)",
                                 R"(requiredDrops="3")", true));
    EXPECT_TRUE(IsNextButtonShown()) << "with several colours the child may go on at once";
    EXPECT_EQ(m_View->GetTrayController()->GetTrayState(), BakingTrayController::eState::OPENED);
    const Ref<AudioManager> audio = AudioManager::Instance();
    std::vector<std::shared_ptr<AudioClip>> drips;
    for (const char* key : {"Audio/SFX/Drip1", "Audio/SFX/Drip2", "Audio/SFX/Drip3"})
        drips.push_back(Resources::Load<AudioClip>(key));
    // Gives the index of the first drip sound now playing, or -1 for silence, so that a list of
    // these numbers shows the order of the sounds.
    const auto playing = [&] {
        for (size_t index = 0; index < drips.size(); ++index)
            if (audio->IsSFXPlaying(drips[index])) return static_cast<int>(index);
        return -1;
    };

    const Ref<FoodColoringIngredientObject> pink = Choose("FoodColoringPink");
    ASSERT_TRUE(pink);
    std::vector<int> sounds;
    for (int tap = 0; tap < 2; ++tap) {
        Tap(Vector2(pink->GetTouchableObject()->GetObject().GetPosition()));
        // Waiting for the count itself, rather than a fixed time, samples the sound right as the
        // drop lands. The expected count is tap + 1: 1 after the first tap, 2 after the second.
        ASSERT_TRUE(StepUntil([&] { return Drops("FoodColoringPink") == static_cast<float>(tap + 1); }, 2));

        sounds.push_back(playing());
    }
    // The drops are counted in three places that must agree: the bowl, the step's added items and
    // the recipe's current ingredients.
    EXPECT_EQ(m_View->GetRecipeStep()->GetAddedItems().at("FoodColoringPink"), 2);
    EXPECT_FLOAT_EQ(RecipeManager::Instance()->GetCurrentRecipeIngredients().at("FoodColoringPink").GetQuantity(), 2);

    // Another colour takes the first one's place, and the bowl starts again from none.
    const Ref<FoodColoringIngredientObject> blue = Choose("FoodColoringBlue");
    ASSERT_TRUE(blue);
    // The reference turns false once its object is destroyed, so this waits for the dropper to be
    // gone, not merely hidden.
    EXPECT_TRUE(StepUntil([&] { return !pink; }, 3)) << "the pink dropper slid out and went";
    EXPECT_EQ(Drops("FoodColoringPink"), 0);
    EXPECT_FALSE(m_View->GetRecipeStep()->GetAddedItems().contains("FoodColoringPink"));
    EXPECT_EQ(m_View->GetSelectedFoodColoringIngredient(), blue) << "the dropper that came in stays current";
    // The last drop sends it away: it leaves along the counter, its tip coming down to the foot of the bowl, not at
    // the height where it waited.
    const float bowlFoot =
        Testing::GetDrawnBounds(m_View->GetBowl()->GetObject(), Testing::eDrawnParts::OwnPicture).GetMin().y;
    // Starts far above any real height, so the first measurement replaces it. If the dropper were
    // never measured on the screen, the comparison with the bowl's foot would fail.
    float lowest = 1e9f;
    // Serves as both measurement and stop condition: each call lowers the minimum while the
    // dropper's centre is on the screen, and it returns true once the dropper is destroyed. Frames
    // off the screen are left out, since only the way along the counter counts.
    const auto watchDropper = [&] {
        if (!blue) return true;
        const Engine::Bounds drawn = Testing::GetDrawnBounds(blue->GetTouchableObject()->GetObject());
        if (Testing::IsOnScreen(Vector2(drawn.Center))) lowest = std::min(lowest, drawn.GetMin().y);
        return false;
    };
    for (int tap = 0; tap < 3; ++tap) {
        Tap(Vector2(blue->GetTouchableObject()->GetObject().GetPosition()));
        // Steps for up to 0.7 seconds while measuring, so the start of the exit after the third
        // drop is not missed. Whether the dropper is gone by then does not matter here; that is
        // checked after the loop.
        static_cast<void>(StepUntil(watchDropper, 0.7f));
        sounds.push_back(playing());
    }
    EXPECT_EQ(Drops("FoodColoringBlue"), 3);
    // Pink's two drops gave 0 and 1. Blue's three gave 0, 1 and 2, where sounds that ran on from
    // pink would have begun with 2.
    EXPECT_EQ(sounds, (std::vector<int>{0, 1, 0, 1, 2})) << "a new colour begins the sounds again";
    EXPECT_TRUE(StepUntil(watchDropper, 3)) << "an empty dropper slides out";
    EXPECT_NEAR(lowest, bowlFoot, 30) << "the dropper left with its tip off the foot of the bowl";
    EXPECT_EQ(Drops("FoodColoringBlue"), 3) << "its drops stay in the bowl";
    EXPECT_EQ(m_View->GetRecipeStep()->GetIngredientText(), "A few drops of @blue food colouring.")
        << "the card names the colour";
    EXPECT_EQ(m_View->GetRecipeStep()->GetInstruction(), "Add a few drops of @blue colouring and stir again");

    // The sponge takes the colour back out.
    Tap(Vector2(Container("Clear")->GetObject().GetPosition()));
    // One step is enough: the bowl, the selected dropper and the step's added items must all be
    // cleared together, without waiting for a slide.
    Step();
    EXPECT_TRUE(m_View->GetBowl()->GetFoodColoringIngredients().empty());
    EXPECT_FALSE(m_View->GetSelectedFoodColoringIngredient());
    EXPECT_TRUE(m_View->GetRecipeStep()->GetAddedItems().empty());
}

TEST_F(FoodColoringStepTest, ALoneColourComesInByItselfAndTheNextButtonWaitsForItsDrops) {
    ASSERT_NO_FATAL_FAILURE(Play(R"(<ScrollItem name="FoodColoringYellow" />)", R"(requiredDrops="3")"));
    const Ref<FoodColoringIngredientObject> yellow = WaitForDropper("FoodColoringYellow");
    ASSERT_TRUE(yellow);
    EXPECT_EQ(m_View->GetTrayController()->GetTrayState(), BakingTrayController::eState::CLOSED)
        << "a lone colour comes without its tray";
    Drop(yellow);
    Drop(yellow);
    // Two drops of the three required are in. The next call goes straight to the view, because the
    // closed tray offers nothing to tap.
    EXPECT_FALSE(IsNextButtonShown());
    // Choosing the colour again gives a full dropper and empties the bowl: three drops are needed once more.
    m_View->OnItemTouchTap(Container("FoodColoringYellow"));
    EXPECT_EQ(Drops("FoodColoringYellow"), 0);
    // The reference from before is still used here, so the same dropper must be refilled and not
    // replaced by a new one.
    EXPECT_EQ(yellow->GetTapCount(), 0);
    Drop(yellow);
    Drop(yellow);
    // Four drops have fallen by now, but only the two since the reset count, so the button stays
    // hidden. The next drop makes three and shows it.
    EXPECT_FALSE(IsNextButtonShown());
    Drop(yellow);
    EXPECT_TRUE(IsNextButtonShown());
    EXPECT_EQ(Drops("FoodColoringYellow"), 3);

    // Coming back from the next step leaves no colour and no dropper.
    Tap({420, -290});
    // The way back only means something once the flow has really reached the next step, so a tap
    // that missed the button stops the test here.
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Color"; }, 10));
    ASSERT_NO_FATAL_FAILURE(FindView());
    EXPECT_TRUE(m_View->GetRecipeStep()->GetAddedItems().empty());
    EXPECT_EQ(Drops("FoodColoringYellow"), 0);
}

// The empty second argument leaves requiredDrops out of the step altogether. The button must then
// be hidden at 0 drops and shown at 1.
TEST_F(FoodColoringStepTest, WithoutARequiredCountOneDropShowsTheNextButton) {
    ASSERT_NO_FATAL_FAILURE(Play(R"(<ScrollItem name="FoodColoringPurple" />)", ""));
    const Ref<FoodColoringIngredientObject> purple = WaitForDropper("FoodColoringPurple");
    ASSERT_TRUE(purple);
    EXPECT_FALSE(IsNextButtonShown());
    Drop(purple);
    EXPECT_TRUE(IsNextButtonShown());
}

// Catches the dropper between the screen's edge and its resting place, so WaitForDropper cannot be
// used: its extra second would let the slide end.
TEST_F(FoodColoringStepTest, ADropperTappedWhileItSlidesInLetsItsDropFall) {
    ASSERT_NO_FATAL_FAILURE(Play(R"(<ScrollItem name="FoodColoringPink" />)", R"(requiredDrops="1")"));
    Ref<FoodColoringIngredientObject> pink;
    // Once it shows on the screen, on its way from the edge.
    ASSERT_TRUE(StepUntil(
        [&] {
            pink = m_View->GetSelectedFoodColoringIngredient();
            return pink && pink->GetObject().GetPosition().x < 400;
        },
        3));
    // The middle of the dropper's glass, below the top of its bulb.
    const Vector2 sliding = Vector2(pink->GetTouchableObject()->GetObject().GetPosition()) + Vector2(0, -90);
    // Guards the test's own premise: with less than 20 units left to go, the tap would land on a
    // dropper as good as at rest and prove nothing about the slide.
    ASSERT_GT(glm::distance(Vector2(pink->GetObject().GetPosition()), Vector2(pink->GetDisplayPosition())), 20)
        << "the dropper is still on its way";
    Tap(sliding);
    ASSERT_TRUE(StepUntil([&] { return Drops("FoodColoringPink") == 1; }, 3)) << "the tap on its way was lost";
    EXPECT_TRUE(StepUntil([&] { return IsNextButtonShown(); }, 2));
    // Once it rests at the bowl it goes on taking taps.
    ASSERT_TRUE(StepUntil([&] { return pink->GetItemState() == RecipeItem::eItemState::DISPLAYED; }, 3));
    // The one required drop has already fallen, so this also shows that the dropper takes taps
    // beyond the required count.
    Drop(pink);
    EXPECT_EQ(Drops("FoodColoringPink"), 2);
}

TEST_F(FoodColoringStepTest, ADropperCarriedOutOfTheTrayIsSeenAtItsOwnSizeAndGoesOnFromWhereItWasLetGo) {
    Play(R"(<ScrollItem name="FoodColoringPink" /><ScrollItem name="FoodColoringBlue" />)", "requiredDrops=\"1\"");
    StepSeconds(0.5f);
    const Ref<ItemContainer> pink = Container("FoodColoringPink");
    ASSERT_TRUE(pink);
    // Measured before the press, while the small picture is still drawn in the tray; during the
    // carry its height must be 0.
    const float inTray = Testing::GetDrawnBounds(pink->GetObject()).Size.y;
    const Vector2 grip(pink->GetObject().GetPosition());
    Press(grip);
    // The first move lifts the item up out of the tray, and the second carries it on to the place
    // where it is let go.
    MoveTo(grip + Vector2(0, 160), 0.3f);
    const Vector2 letGo(-250, 120);
    MoveTo(letGo, 0.3f);
    // What the finger carries is the dropper, as large as it will be over the bowl, and drawn once.
    std::vector<Engine::Bounds> carried;
    for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>())
        if (Testing::IsDrawn(*renderer) && renderer->GetObject().GetName() == "Glass")
            carried.push_back(renderer->GetBounds());
    // Fatal, because front() below needs an element. Two would mean that the dropper is drawn
    // twice, and none that the finger carries nothing.
    ASSERT_EQ(carried.size(), 1u) << "not one dropper's glass is drawn under the finger";
    EXPECT_LT(glm::distance(Vector2(carried.front().Center), letGo), 150) << "the dropper is not under the finger";
    EXPECT_FALSE(Testing::GetDrawnBounds(pink->GetObject()).Size.y > 0) << "the colour's small picture is carried too";
    Release();
    Step();
    const Ref<FoodColoringIngredientObject> dropper = m_View->GetSelectedFoodColoringIngredient();
    ASSERT_TRUE(dropper) << "the dropper let go of was not chosen";
    const SceneObject& glass = *dropper->GetObject().FindDescendant("Glass");
    // Checked one step after the release, before the dropper has had time to travel to the bowl,
    // so a jump to the screen's edge would show as a large distance.
    EXPECT_LT(glm::distance(Vector2(glass.GetPosition()), Vector2(carried.front().Center)), 60)
        << "the dropper let go of jumped away from the finger";
    ASSERT_TRUE(WaitForDropper("FoodColoringPink"));
    const float overBowl = Testing::GetDrawnBounds(dropper->GetTouchableObject()->GetObject()).Size.y;
    // Compares the same part, the glass, under the finger and at rest over the bowl, so that other
    // parts of the dropper cannot distort the sizes.
    EXPECT_NEAR(carried.front().Size.y, glass.GetComponent<Engine::Renderer>()->GetBounds().Size.y, 2)
        << "carried, the dropper had another size than over the bowl";
    EXPECT_GT(overBowl, inTray * 1.5f);
    Drop(dropper);
    EXPECT_EQ(Drops("FoodColoringPink"), 1);
    // Counts droppers in the whole scene, so one left over from the carry would be found even if
    // it were not the selected one.
    EXPECT_EQ(Engine::FindComponents<FoodColoringIngredientObject>().size(), 1u) << "a second dropper was left behind";
}

TEST_F(FoodColoringStepTest, AColourIsDrawnInTheTrayOnlyWhileItsDropperIsNotOut) {
    Play(R"(<ScrollItem name="FoodColoringPink" /><ScrollItem name="FoodColoringBlue" />)", "requiredDrops=\"1\"");
    // Judges by what is drawn: a container stays in the tray while its dropper is out, but its
    // picture then has no height. The colour must be one of the tray's, as the container is used
    // unchecked.
    const auto isInTray = [&](const std::string& color) {
        return Testing::GetDrawnBounds(Container(color)->GetObject()).Size.y > 0;
    };
    const Ref<FoodColoringIngredientObject> pink = Choose("FoodColoringPink");
    ASSERT_TRUE(pink);
    EXPECT_FALSE(isInTray("FoodColoringPink")) << "the pink bottle is drawn in the tray and over the bowl at once";
    EXPECT_TRUE(isInTray("FoodColoringBlue"));
    // Another colour sends the first one back to the tray and takes its own place.
    ASSERT_TRUE(Choose("FoodColoringBlue"));
    // Choose returned only after blue's dropper had come in, so by now the two colours must have
    // changed places in the tray.
    EXPECT_TRUE(isInTray("FoodColoringPink"));
    EXPECT_FALSE(isInTray("FoodColoringBlue"));
    // Carried out and let go of over the bowl, it stays out of the tray too.
    const Vector2 grip(Container("FoodColoringPink")->GetObject().GetPosition());
    Press(grip);
    MoveTo(grip + Vector2(0, 200), 0.3f);
    Release();
    ASSERT_TRUE(WaitForDropper("FoodColoringPink"));
    EXPECT_FALSE(isInTray("FoodColoringPink"));
    EXPECT_TRUE(isInTray("FoodColoringBlue"));
    // Its drops used up, the dropper goes, and the colour is back where it was taken from.
    const Ref<FoodColoringIngredientObject> carried = m_View->GetSelectedFoodColoringIngredient();
    // The loop uses the view's own limit, so the dropper is emptied whatever that number is. The
    // count required here is only 1, which shows the next button but does not send the dropper
    // away.
    for (int drop = 0; drop < AddFoodColoringStepViewBase::MAX_NUMBER_OF_DROP; ++drop)
        Drop(carried);
    EXPECT_TRUE(StepUntil([&] { return !m_View->GetSelectedFoodColoringIngredient(); }, 3)) << "the dropper never went";
    EXPECT_TRUE(isInTray("FoodColoringPink"));
}

TEST_F(FoodColoringStepTest, ADropperOverTheBowlStaysWhereItWaitsWhenDraggedAndDropsAsForATap) {
    ASSERT_NO_FATAL_FAILURE(Play(R"(<ScrollItem name="FoodColoringPink" />)", R"(requiredDrops="1")"));
    const Ref<FoodColoringIngredientObject> pink = WaitForDropper("FoodColoringPink");
    ASSERT_TRUE(pink);
    const SceneObject& touch = pink->GetTouchableObject()->GetObject();
    // The centre of the drawn picture is kept as the resting place, since it shows what a child
    // sees move; the checks below allow it 5 units.
    const Vector2 waiting = Testing::GetDrawnCentre(touch);
    // A child drags the dropper down into the bowl, as if to squeeze it there.
    Press(Vector2(touch.GetPosition()));
    MoveTo(Vector2(touch.GetPosition()) + Vector2(-20, -160), 0.4f);
    // Checked while the finger is still down, as a dropper that followed it and sprang back on
    // release would otherwise go unnoticed.
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(touch), waiting), 5) << "the dropper went with the finger";
    Release();
    EXPECT_TRUE(StepUntil([&] { return Drops("FoodColoringPink") == 1; }, 2)) << "letting go of it dropped nothing";
    EXPECT_TRUE(IsNextButtonShown());
    // It stays over the bowl for its next drops, with the hand tapping where it is.
    EXPECT_TRUE(StepUntil([&] { return Testing::IsAnyHandDrawn(); }, 4)) << "no hand shows the next tap";
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(touch), waiting), 5);
    Drop(pink);
    // One drop comes from letting go after the drag and one from the tap, so a drag must count as
    // exactly one.
    EXPECT_EQ(Drops("FoodColoringPink"), 2);
}

}
