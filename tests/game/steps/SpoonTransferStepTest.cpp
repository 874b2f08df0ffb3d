#include "engine/physics/BoxCollider.h"
#include "game/items/cupcakes/TransferPlate.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/SpoonTransferStepView.h"
#include "support/Pictures.h"

namespace Kelto::Baking::SpoonTransferStepTests {

using State = BowlAndSpoon::eObjectState;

/// The game's bowl and spoon and its plate of four cups, on the real counter.
class SpoonTransferStepTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        WriteContent("resources/XML/Recipes/Spooning.xml", R"(
            <recipe>
              <Components>
                <Component name="Bowl" prefabName="MixingBowl" type="BOWL" />
                <Component name="Giver" prefabName="BowlAndSpoon" type="RECIPE_ITEM" />
                <Component name="Plate" prefabName="TransferPlate" type="RECIPE_ITEM" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                <SpoonTransfer stepNickName="Spoon">
                  <components><component name="Giver" tag="GiverObject" /><component name="Plate" tag="ReceiverObject" /></components>
                </SpoonTransfer>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)");
        Boot();
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("Spooning"));
        WaitForFlow();
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
        m_View = GetFlow()->GetCurrentView().As<SpoonTransferStepViewBase>();
        ASSERT_TRUE(m_View);
        m_Giver = m_View->GetGiver();
        m_Plate = m_View->GetReceiver().As<TransferPlate>();
        ASSERT_TRUE(m_Giver && m_Plate);
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 8))
            << "the spoon never scooped";
    }

    Vector2 SpoonAt() const { return Vector2(m_Giver->GetSpoon()->GetObject().GetPosition()); }
    Vector2 CupAt(int index) const {
        return Vector2(m_Plate->GetAnchors()[index]->GetDraggingZone()->GetObject().GetPosition());
    }

    Ref<SpoonTransferStepViewBase> m_View;
    Ref<BowlAndSpoon> m_Giver;
    Ref<TransferPlate> m_Plate;
};

TEST_F(SpoonTransferStepTest, EachCupTakesOneSpoonfulAndTheStepEndsAfterTheLastGlideBack) {
    const Vector2 home = SpoonAt();
    // From the nearest cup to the farthest, so that the spoon's way crosses only filled ones.
    for (int cup = 0; cup < 4; ++cup) {
        Press(SpoonAt());
        MoveTo(CupAt(3 - cup), 0.3f);
        ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() != State::DRAGGED; }, 1)) << "cup " << cup;
        // The spoon has been taken from the finger: it glides, pours and comes back by itself.
        MoveTo(CupAt(3 - cup) + Vector2(0, 300), 0.1f);
        Release();
        EXPECT_EQ(m_Plate->GetNumberOfRecipientsUnfilled(), 3 - cup) << "reaching a cup fills it at once";
        const Ref<SceneObject> filling = m_Plate->GetAnchors()[3 - cup]->GetObject().FindDescendant("Filling");
        EXPECT_TRUE(StepUntil([&] { return filling->IsActiveSelf(); }, 3)) << "cup " << 3 - cup << " shows no batter";
        if (cup == 1) Testing::Screenshot("spoon-transfer/2-pouring");
        if (cup < 3) {
            ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 6)) << "cup " << cup;
            EXPECT_EQ(GetNickName(), "Spoon") << "more cups to fill";
            EXPECT_NEAR(glm::distance(SpoonAt(), home), 0, 1);
        }
    }
    Testing::Screenshot("spoon-transfer/3-end");
    for (const Ref<SpoonTransferAnchor>& cup : m_Plate->GetAnchors())
        EXPECT_TRUE(cup->GetObject().FindDescendant("Filling")->IsActiveSelf())
            << cup->GetObject().GetName() << " shows no batter";
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
}

TEST_F(SpoonTransferStepTest, ASpoonDroppedOnTheCounterComesBackFullAndASecondFingerCannotTakeIt) {
    const Vector2 home = SpoonAt();
    Press(home);
    MoveTo(home + Vector2(0, 260), 0.2f);
    Press(home, 1);
    Release(1);
    Release();
    EXPECT_EQ(m_Giver->GetCurrentState(), State::MOVE_BACK_TO_START_ANCHOR);
    ASSERT_TRUE(StepUntil([&] { return m_Giver->GetCurrentState() == State::IDLE; }, 3));
    EXPECT_NEAR(glm::distance(SpoonAt(), home), 0, 1);
    EXPECT_EQ(m_Plate->GetNumberOfRecipientsUnfilled(), 4) << "nothing was filled";
    EXPECT_TRUE(m_Giver->GetSpoon()->GetObject().FindDescendant("Spoonful")->IsActiveSelf())
        << "the spoonful is still on the spoon";
}

TEST_F(SpoonTransferStepTest, TheGlideTakesItsTimeFromItsLength) {
    EXPECT_FLOAT_EQ(m_Giver->GlideDuration(800), 0.6f);
    EXPECT_FLOAT_EQ(m_Giver->GetAnimationTime(), BowlAndSpoon::ANIMATION_TIME);
}

}
