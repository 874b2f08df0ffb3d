#include "StepRecipeFixture.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/sweets/CandyApple.h"
#include "game/steps/finishing/DippingStepView.h"

namespace Kelto::Baking::DippingStepTests {

/// A candy apple to dip and a pot of syrup, between two empty steps.
class DippingStepTest : public Testing::StepRecipeTest {
protected:
    Ref<DippingStepViewBase> Open() {
        WriteContent("resources/Prefabs/GameScene/Dessert/TestApple.xml", R"(
            <Object name="TestApple">
              <CandyApple appleGlazedLayers="Body/Glaze:MeshRenderer" dripLayer="Body/Drip" />
              <DippingController dippingAngle="0 0 20" />
              <Object name="Body"><BoxCollider size="160 160 1" /><BakingTouchableObject />
                <Object name="Glaze"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
                  <MeshRenderer><material><Material shader="Kelto Studios/Icing" /></material></MeshRenderer></Object>
                <Object name="Drip"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
                </Object>
              </Object>
            </Object>)");
        WriteContent("resources/Prefabs/GameScene/Bowl/TestPot.xml", R"(
            <Object name="TestPot">
              <Bowl addIngredientAnchor="Anchor" draggingZone="Zone" />
              <SaucerPanContentController bowlContents="Content" bottomTransform="Bottom" />
              <Object name="Anchor" position="0 160 0" /><Object name="Bottom" position="0 20 0" />
              <Object name="Zone"><BoxCollider size="300 300 1" center="0 120 0" /></Object>
              <Object name="Content"><BowlContent /></Object>
            </Object>)");
        StartRecipe("Dipping", R"(
            <recipe>
              <Components>
                <Component name="Apple" prefabName="TestApple" type="DESSERT" />
                <Component name="Pot" prefabName="TestPot" type="BOWL" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                <Dipping stepNickName="Dip"><components><component name="Apple" /><component name="Pot" /></components>
                </Dipping>
                <Empty stepNickName="After"><components><component name="Apple" /></components></Empty>
              </steps>
            </recipe>)");
        return WaitForScreen<DippingStepViewBase>();
    }
    static Vector2 Where(const Ref<SceneObject>& object) { return Vector2(object->GetPosition()); }
};

TEST_F(DippingStepTest, AnAppleLetGoOutsideThePotGlidesBackAndOneDippedInItFinishesTheStep) {
    const Ref<DippingStepViewBase> view = Open();
    ASSERT_TRUE(view);
    const Ref<CandyApple> apple = view->GetDessert().As<CandyApple>();
    ASSERT_TRUE(apple && view->GetDippableObject() == Ref<RecipeItem>(apple));
    const Ref<SceneObject> body = apple->GetObject().FindChild("Body");
    const Ref<DippingController> controller = apple->GetObject().GetComponent<DippingController>();
    EXPECT_FALSE(apple->IsDipped()) << "it comes in bare";
    const Vector2 rest = Where(body);
    const Vector2 pot = Where(view->GetBowl()->GetAddIngredientAnchor());

    // Let go far from the pot, it glides back, upright, and waits to be taken again.
    Press(rest);
    MoveTo(rest + Vector2(0, 250), 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::IDLE; }, 5));
    EXPECT_NEAR(glm::distance(Where(body), rest), 0, 0.5f);
    EXPECT_NEAR(body->GetEulerAngles().z, 0, 0.5f);
    EXPECT_TRUE(controller->IsActive());
    EXPECT_EQ(GetNickName(), "Dip");

    // Brought over the pot, it is taken from the finger at once, dipped in the pot's colour, and the step ends.
    Press(rest);
    MoveTo(pot, 0.4f);
    EXPECT_NE(controller->GetCurrentState(), DippingController::eDippingState::DRAGGED);
    Release();
    ASSERT_TRUE(StepUntil([&] { return apple->IsDipped(); }, 5));
    EXPECT_EQ(apple->GetDessertMainColor(), view->GetBowl()->GetAverageTint());
    ASSERT_TRUE(StepUntil([&] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    EXPECT_TRUE(apple->IsDipped()) << "the glaze stays on for the next steps";
}

}
