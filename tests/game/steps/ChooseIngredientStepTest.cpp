/*
 * Plays the screen where one of several jars or jugs is chosen, in recipes started from inline
 * XML. The fixture writes plain jar prefabs, starts a recipe with a choose step followed by an add
 * step, and waits until the choose view is playing; its tests then press a jar where it stands and
 * step the game until the flow has moved on. Jars are watched through Refs, which turn false once
 * their object is destroyed. The last test uses no fixture of its own and instead follows four
 * jugs step by step as they come in.
 */
#include "engine/physics/BoxCollider.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddIngredientsStepView.h"
#include "game/steps/ingredients/ChooseIngredientStepView.h"
#include "support/Drawn.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>

namespace Kelto::Baking::ChooseIngredientStepTests {

/// A jar to choose: a touchable lid over a picture, and nothing more.
constexpr std::string_view JAR = R"(
    <Object name="Jar">
      <IngredientObject touchableObject="Lid" />
      <Object name="Lid"><BoxCollider size="140 180 1" /><BakingTouchableObject /></Object>
    </Object>)";

/// Three flavours to choose and the add step that takes the choice.
class ChooseIngredientStepTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        // The prefabs must be written before the recipe starts, because its choose step makes its
        // jars from them. The three names are the ones expected to be offered.
        for (const char* name : {"Sugar", "Flour", "Butter"})
            WriteContent(std::string("resources/Prefabs/GameScene/IngredientObject/") + name + ".xml", JAR);
        // The second Flour and the name Unheard are there to be dropped. Sugar, Flour and Butter
        // remain, with indices 0, 1 and 2 in the view, which is what the tests press by.
        StartRecipe("Choose", R"(
            <recipe>
              <Components><Component name="Bowl" prefabName="MixingBowl" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <ChooseIngredient stepNickName="Choose">
                  <components><component name="Bowl" /></components>
                  <ingredients>
                    <ingredient name="Sugar"><quantity value="1" type="CUP" /></ingredient>
                    <ingredient name="Flour"><quantity value="2" type="CUP" /></ingredient>
                    <ingredient name="Flour"><quantity value="9" type="CUP" /></ingredient>
                    <ingredient name="Unheard"><quantity value="1" type="CUP" /></ingredient>
                    <ingredient name="Butter"><quantity value="1/2" type="CUP" /></ingredient>
                  </ingredients>
                </ChooseIngredient>
                <AddIngredients stepNickName="Add" prefabPath="IngredientObject">
                  <components><component name="Bowl" /></components>
                </AddIngredients>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)");
        // StartRecipe leaves the flow on the second step of the recipe, here the choose step, so
        // the current view can be cast at once.
        m_View = GetFlow()->GetCurrentView().As<ChooseIngredientStepViewBase>();
        ASSERT_TRUE(m_View);
        ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }, 8));
    }

    // Reads the position afresh on each call, so it follows a jar that has moved. The index is not
    // checked: it must be that of a jar still alive in m_View.
    Vector2 At(int index) const {
        return Vector2(m_View->GetIngredientObjects()[index]->GetTouchableObject()->GetObject().GetPosition());
    }

    /// Presses the jar and wanders over it, as a small hand does, before letting go.
    void PressAndWander(int index) {
        Press(At(index));
        // The four moves end at an offset of (24, -16), small against a lid of 140 by 180, so the
        // finger wanders over the jar it pressed. Each move starts from the jar's present
        // position.
        for (int move = 1; move <= 4; ++move)
            MoveTo(At(index) + Vector2(6.f * move, -4.f * move), 0.05f);
        Release();
    }

    // Belongs to one visit to the choose step. After going back to that step it has to be fetched
    // again, since At() reads the jars through it.
    Ref<ChooseIngredientStepViewBase> m_View;
};

TEST_F(ChooseIngredientStepTest, EachFlavourHasItsButtonInFrontAndARepeatOrUnknownNameIsLeftOut) {
    const auto& offered = m_View->GetStep()->ToChooseIngredientsList();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered.at("Flour").GetQuantity(), 2) << "the first entry of a repeated name holds";
    const auto& buttons = m_View->GetSelectionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // A button's ID, its place in the list and its jar's place in the list must agree. The button
    // hangs under the touchable lid, one unit in front of it, and its collider takes the lid's own
    // size from the prefab.
    for (int index = 0; index < 3; ++index) {
        const Ref<IngredientObject> jar = m_View->GetIngredientObjects()[index];
        EXPECT_EQ(buttons[index]->UIButtonID, index);
        EXPECT_EQ(buttons[index]->GetObject().GetParent(), &jar->GetTouchableObject()->GetObject());
        EXPECT_EQ(buttons[index]->GetObject().GetLocalPosition(), Vector3(0, 0, -1));
        EXPECT_EQ(buttons[index]->GetObject().GetComponent<BoxCollider>()->GetSize(), Vector3(140, 180, 1));
    }
}

TEST_F(ChooseIngredientStepTest, TheFirstPressChoosesOnceAndTheChosenJarReachesTheAddStep) {
    // A copy of the list, because the view that owns the original goes away when the step changes
    // while the Refs are still needed.
    const std::vector<Ref<IngredientObject>> jars = m_View->GetIngredientObjects();
    // Static, because the handler added below is not removed here: a captured local would dangle
    // if the handler were called after the test returned. The count is set to zero by hand since a
    // static keeps its value if the test runs again.
    static int steps;
    steps = 0;
    RecipeManager::Instance()->OnRecipeStepStarted.Add([](Ref<RecipeStep>) { ++steps; });
    PressAndWander(1);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Add"; }, 8)) << "stuck on " << GetNickName();
    EXPECT_EQ(steps, 1) << "a wandering finger asks for the next step once";

    const Ref<AddIngredientsStepViewBase> add = GetFlow()->GetCurrentView().As<AddIngredientsStepViewBase>();
    ASSERT_TRUE(add);
    ASSERT_EQ(add->GetIngredientObjects().size(), 1u);
    // Compares the Refs themselves: the add step must receive the same object and not a new jar of
    // the same flavour.
    EXPECT_EQ(add->GetIngredientObjects().front(), jars[1]) << "the very jar chosen comes along";
    EXPECT_EQ(jars[1]->GetRecipeIngredient().GetIngredientType(), "Flour");
    EXPECT_TRUE(StepUntil([&] { return !jars[0] && !jars[2]; }, 3)) << "the jars not chosen go with their screen";
}

/// The jars stand in a row beside the bowl, which stays for the next step: the ones not chosen slide away on their
/// own side of the screen, and never across the bowl's rim.
TEST_F(ChooseIngredientStepTest, TheJarsNotChosenLeaveWithoutCrossingTheBowl) {
    const std::vector<Ref<IngredientObject>> jars = m_View->GetIngredientObjects();
    const Ref<Bowl> bowl = m_View->BowlInView();
    ASSERT_TRUE(bowl);
    // Measured once before the press, which is enough because the bowl stays in place for the next
    // step.
    const Bounds drawnBowl = Testing::GetDrawnBounds(bowl->GetObject());
    // A precondition for the last check: if a jar already reached over the bowl's left edge while
    // standing still, its way out would prove nothing.
    for (const Ref<IngredientObject>& jar : jars)
        ASSERT_LT(Testing::GetDrawnBounds(jar->GetObject()).GetMax().x, drawnBowl.GetMin().x) << "the row stands clear";
    PressAndWander(1);
    float farthest = -1e9f;
    // The condition also does the measuring. Each time it runs it records how far right the two
    // jars left behind reach, and it ends the wait once both are destroyed. They may vanish at
    // different moments, so each is tested for null before its bounds are read.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int index : {0, 2})
                if (jars[index] && jars[index]->GetObject().IsActiveInHierarchy())
                    farthest = std::max(farthest, Testing::GetDrawnBounds(jars[index]->GetObject()).GetMax().x);
            return !jars[0] && !jars[2];
        },
        8));
    EXPECT_LT(farthest, drawnBowl.GetMin().x) << "a jar not chosen slid over the bowl on its way out";
}

// Chooses Sugar, goes on to the add step, returns through the pause and chooses Sugar again. The
// table of kept ingredients goes by name, so the second jar must take the place of the first, and
// the first must be destroyed and not just dropped from the table.
TEST_F(ChooseIngredientStepTest, ChoosingTheSameFlavourAfterGoingBackKeepsOneJar) {
    PressAndWander(0);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Add"; }, 8));
    const Ref<RecipeItem> first = RecipeManager::Instance()->GetPersistantIngredients().at("Sugar");
    WaitForFlow();
    const Ref<RecipeStepViewBase> add = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
    ASSERT_TRUE(StepUntil([&] { return add->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }, 8));
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Choose"; }, 8));
    WaitForFlow();
    // Going back opens the choose step again, so the view and its jars are looked up anew before
    // the second press.
    m_View = GetFlow()->GetCurrentView().As<ChooseIngredientStepViewBase>();
    ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }, 8));
    PressAndWander(0);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Add"; }, 8));
    const RecipeManager::ItemTable& kept = RecipeManager::Instance()->GetPersistantIngredients();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept.at("Sugar"), first);
    // Gives the replaced jar time to be destroyed before its Ref is checked.
    Step(2);
    EXPECT_FALSE(first) << "the older jar is gone, not left behind in the scene";
}

}

namespace Kelto::Baking::ChooseIngredientStepTests {

using FlavourRowTest = Testing::StepRecipeTest;

/// The princess cake's four fruit jugs come in from the left as one row, keeping their spacing: the jug bound for
/// the far end of the row slid in over the ones that stop nearer the edge.
TEST_F(FlavourRowTest, TheJugsComeInAsARowWithoutPassingOverOneAnother) {
    // Two empty steps come first because StartRecipe stops at the second one. The choose step is
    // then entered by the test itself, which can watch the jugs from the start of their way in.
    StartRecipe("Flavours", R"(
        <recipe>
          <Components><Component name="Bowl" prefabName="MixingBowl" type="BOWL" /></Components>
          <steps>
            <Empty stepNickName="Before" />
            <Empty stepNickName="Waiting" />
            <ChooseIngredient stepNickName="Flavour">
              <components><component name="Bowl" /></components>
              <ingredients>
                <ingredient name="StrawberryPuree"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="BlueberryPuree"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="RaspberryPuree"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="CherryPuree"><quantity value="1/2" type="CUP" /></ingredient>
              </ingredients>
            </ChooseIngredient>
            <Empty stepNickName="After" />
          </steps>
        </recipe>)");
    ASSERT_EQ(GetNickName(), "Waiting");
    RecipeManager::Instance()->GoToNextStep();
    // A set, since the same pair may overlap through many steps and should be reported once.
    std::set<std::string> crossed;
    Ref<ChooseIngredientStepViewBase> view;
    // Runs at each step of the wait: it notes the pairs drawn over each other and returns true
    // once all four jugs are displayed. Until the view exists and holds four jugs there is nothing
    // to compare.
    const auto settled = [&] {
        view = GetFlow()->GetCurrentView().As<ChooseIngredientStepViewBase>();
        if (!view || view->GetIngredientObjects().size() != 4) return false;
        const std::vector<Ref<IngredientObject>>& jugs = view->GetIngredientObjects();
        const float edge = StepItemPositionner::GetScreenEdge(true);
        for (size_t one = 0; one < jugs.size(); ++one)
            for (size_t other = one + 1; other < jugs.size(); ++other) {
                if (!jugs[one] || !jugs[other]) continue;
                const Bounds a = Testing::GetDrawnBounds(jugs[one]->GetObject(), Testing::eDrawnParts::OwnPicture);
                const Bounds b = Testing::GetDrawnBounds(jugs[other]->GetObject(), Testing::eDrawnParts::OwnPicture);
                // The width shared by both pictures, negative when there is a gap. With one from 0
                // to 100 and the other from 80 to 180 it is 100 - 80 = 20, which counts as
                // crossing; if the other starts at 120 it is -20. Height is not looked at, as the
                // jugs move in one row.
                const float width = std::min(a.GetMax().x, b.GetMax().x) - std::max(a.GetMin().x, b.GetMin().x);
                // Skips pictures with no width, overlaps of 10 or less, and overlaps that lie
                // wholly beyond the screen edge, where they can't be seen.
                if (a.Size.x > 0 && b.Size.x > 0 && width > 10 && std::min(a.GetMax().x, b.GetMax().x) > edge)
                    crossed.insert(jugs[one]->GetObject().GetName() + " and " + jugs[other]->GetObject().GetName());
            }
        return std::ranges::all_of(jugs, [](const Ref<IngredientObject>& jug) {
            return jug && jug->GetItemState() == RecipeItem::eItemState::DISPLAYED;
        });
    };
    ASSERT_TRUE(StepUntil(settled, 6)) << "the jugs came in";
    EXPECT_TRUE(crossed.empty()) << "coming in, drawn over each other: " << fmt::format("{}", fmt::join(crossed, ", "));
}

}
