/*
 * Checks the height of a liquid's surface in a cup, and of a solid layer in the variant that has
 * one. The cup's walls are edge colliders with round numbers, so expected heights can be worked
 * out by hand from the ratio and the tilt of the Turn object. The liquid follows its ratio up and
 * down, while the solid layer keeps the highest level it was given through
 * UpdateContentAverageTint.
 */
#include "game/items/mixtures/DynamicLiquidMixture.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::DynamicLiquidMixtureTests {

/// A straight-walled cup 200 wide and 100 deep; the reference wall is the left one, lip first.
constexpr const char* CUP = R"(
    <Object name="Cup">
      <DynamicLiquidMixture pouringAnimation="." refPath="Left" facingPath="Right" rotationComponent="Turn"
                            liquidTopObject="Point" liquidTopAsset="Surface" liquidAsset="Body" />
      <ClipPlayer />
      <Object name="Turn" />
      <Object name="Left"><EdgeCollider2D points="-100 100, -100 0" /></Object>
      <Object name="Right"><EdgeCollider2D points="100 100, 100 0" /></Object>
      <Object name="Point" />
      <Object name="Surface"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
      <Object name="Body"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
    </Object>)";

class DynamicLiquidMixtureTest : public Testing::EngineTest {};

TEST_F(DynamicLiquidMixtureTest, TheSurfaceClimbsTheWallWithTheRatioAndTheTilt) {
    const Ref<DynamicLiquidMixture> cup = Build(CUP)->GetComponent<DynamicLiquidMixture>();
    Step();
    const Ref<SceneObject> turn = cup->GetObject().FindChild("Turn");
    // Without tilt the rows fit 80 x (ratio - 0.05) / 0.95, never below 0: 0.525 gives 80 x 0.5 =
    // 40, and 0.03 lies under the threshold and gives 0. A tilt of 45 out of the wall's 90 degrees
    // adds 50, so 40 becomes 90.
    struct Case {
        float Ratio;
        float Tilt;
        float Height;
    };
    // Untilted, ratio 1 reaches 80 % of the wall; tilting half way to the wall's angle adds half the wall.
    for (const Case& row : {Case{1, 0, 80}, Case{0.525f, 0, 40}, Case{0.525f, 45, 90}, Case{0.03f, 0, 0}}) {
        // The tilt is set before the ratio, so the height is worked out with the new angle already
        // in place.
        turn->SetLocalAngle(row.Tilt);
        cup->SetMixtureRatio(row.Ratio);
        EXPECT_NEAR(cup->GetTopAssetHeight(), row.Height, 0.01f) << row.Ratio << " " << row.Tilt;
    }

    turn->SetLocalAngle(0);
    cup->SetMixtureRatio(0.525f);
    const Ref<SceneObject> surface = cup->GetObject().FindChild("Surface");
    // Level, centred between the walls, as wide as the cup.
    EXPECT_NEAR(surface->GetPosition().x, 0, 0.01f);
    // The walls stand 200 apart, so the value is half the width, from the middle to one wall.
    EXPECT_NEAR(cup->GetDistanceBetweenEdges(), 100, 0.01f);
    const Ref<Renderer> body = cup->GetObject().FindChild("Body")->GetComponent<Renderer>();
    EXPECT_TRUE(body->IsEnabled());
    // The material gets the surface height as its upper limit, the same 40 as in the table above.
    EXPECT_NEAR(body->GetMaterial()->GetFloat("_PositionMax"), 40, 0.01f);
    // An empty cup hides the liquid's body altogether.
    cup->SetMixtureRatio(0);
    EXPECT_FALSE(body->IsEnabled());
}

}

namespace Kelto::Baking::DynamicLiquidMixtureTests {

TEST_F(DynamicLiquidMixtureTest, ASolidLayerNeverGoesDownAndReappearsAfterBeingEmpty) {
    std::string cup = CUP;
    const std::string from = R"(<DynamicLiquidMixture )";
    // Swaps the start of the tag for the solid variant and keeps the liquid attributes that follow
    // it.
    cup.replace(
        cup.find(from), from.size(),
        R"(<DynamicLiquidSolidMixture solidTopObject="SolidPoint" solidAsset="Solid" solidTopAssetContainer="SolidTop"
                                              solidTopAsset="SolidTop/Picture" )");
    // Replaces the last closing tag, 9 characters long, with the extra children and a new closing
    // tag. Searching from the end makes them children of the cup itself.
    cup.replace(cup.rfind("</Object>"), 9, R"(
      <Object name="SolidPoint" />
      <Object name="Solid"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
      <Object name="SolidTop">
        <Object name="Picture"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
      </Object>
    </Object>)");
    const Ref<DynamicLiquidSolidMixture> mixture = Build(cup)->GetComponent<DynamicLiquidSolidMixture>();
    Step();
    const Ref<SceneObject> top = mixture->GetObject().FindChild("SolidTop");
    // Empty, the top keeps a scale above 0, so it can grow again when solids come in.
    mixture->SetSolidRatio(0);
    EXPECT_GT(top->GetLocalScale().x, 0);
    // The second argument is the solid ratio. At 0.5 the expected height comes to about 21.3 of
    // the wall's 100.
    mixture->UpdateContentAverageTint(0, 0.5f, Color::White());
    // At 0.5 the solid climbs 0.45 x 0.45 / 0.95 of the wall, and spans it.
    EXPECT_NEAR(mixture->GetObject().FindChild("SolidPoint")->GetPosition().y, 100 * 0.45f * 0.45f / 0.95f, 0.01f);
    EXPECT_GT(top->GetLocalScale().x, 1);
    // A lower ratio is ignored: after 0.2 the layer still reports 0.5.
    mixture->UpdateContentAverageTint(0, 0.2f, Color::White());
    EXPECT_FLOAT_EQ(mixture->GetSolidRatio(), 0.5f);
}

}
