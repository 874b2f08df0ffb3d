/*
 * Feeds dessert layers their ratios and events by hand and reads back alpha, scale, renderer state
 * or the top of a flight. The props are built from XML and given a Step before they are used, and
 * no recipe is loaded. The scoop, the coulis and the butter show their progress as numbers that
 * follow directly from the ratio passed in.
 */
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "game/props/layers/DessertLayerItem.h"
#include "support/EngineTest.h"

#include <limits>

namespace Kelto::Baking::DessertLayersTests {

class DessertLayersTest : public Testing::EngineTest {};

// The dropped picture starts at scale zero, so the first cases grow it from nothing and its scale
// equals the ratio.
constexpr const char* BALL = R"(
    <Object name="Ball">
      <IceCreamBall scooped="Scooped" dropped="Dropped" />
      <Object name="Scooped"><KeltoSprite atlasData="SpriteAtlas/Sundae/SundaeData" currentSprite="ScoopScooped" /></Object>
      <Object name="Dropped" scale="0 0 0"><KeltoSprite atlasData="SpriteAtlas/Sundae/SundaeData" currentSprite="ScoopDropped" /></Object>
    </Object>)";

TEST_F(DessertLayersTest, TheScoopCrossFadesAsItFallsAndItsScaleNeverCollapsesToZero) {
    const Ref<IceCreamBall> ball = Build(BALL)->GetComponent<IceCreamBall>();
    Step();
    struct Case {
        float Ratio, Scooped, Dropped, Scale;
    };
    // For a float, min() is the smallest positive normal value, not the most negative one.
    // EXPECT_FLOAT_EQ allows 4 units in the last place, so a scale of exactly zero would still
    // fail against it.
    const float tiny = std::numeric_limits<float>::min();
    // The alphas are 1 - ratio and ratio with no clamping: 1.5 gives -0.5 and 1.5, while the scale
    // stops at 1.
    for (const Case& c : {Case{0, 1, 0, tiny}, Case{0.25f, 0.75f, 0.25f, 0.25f}, Case{1.5f, -0.5f, 1.5f, 1}}) {
        SCOPED_TRACE(c.Ratio);
        ball->SetDroppedRatio(c.Ratio);
        EXPECT_FLOAT_EQ(ball->GetScooped()->GetAlpha(), c.Scooped);
        EXPECT_FLOAT_EQ(ball->GetDropped()->GetAlpha(), c.Dropped);
        EXPECT_FLOAT_EQ(ball->GetDropped()->GetObject().GetLocalScale().x, c.Scale) << "only the scale is clamped";
    }
    // With a scale saved, the drop grows from it.
    ball->GetDropped()->GetObject().SetLocalScale(Vector3(0.5f));
    ball->SaveLocalScale();
    // Half of the way from the saved 0.5 to full size: 0.5 + (1 - 0.5) * 0.5 = 0.75.
    ball->SetDroppedRatio(0.5f);
    EXPECT_FLOAT_EQ(ball->GetDropped()->GetObject().GetLocalScale().y, 0.75f);
}

TEST_F(DessertLayersTest, TheCoulisFadesInAndGrowsWithThePour) {
    const Ref<CoulisLayer> coulis = Build(R"(
        <Object name="Coulis"><CoulisLayer coulis="Container/Sauce" container="Container" />
          <Object name="Container" scale="1 1 1">
            <Object name="Sauce"><KeltoSprite atlasData="SpriteAtlas/Sundae/SundaeData" currentSprite="Coulis" /></Object>
          </Object></Object>)")
                                        ->GetComponent<CoulisLayer>();
    Step();
    const Ref<SceneObject> container = coulis->GetObject().FindChild("Container");
    const Ref<KeltoSprite> sauce = container->FindChild("Sauce")->GetComponent<KeltoSprite>();
    // The XML gives the container a scale of 1, so the zero comes from the layer itself.
    EXPECT_EQ(container->GetLocalScale(), Vector3(0)) << "nothing shows before the pour";
    coulis->SetDropRatio(0.5f);
    EXPECT_FLOAT_EQ(sauce->GetAlpha(), 0.5f);
    EXPECT_EQ(container->GetLocalScale(), Vector3(0.5f));
}

TEST_F(DessertLayersTest, TheFlightRisesOverTheDessertOrAHundredAboveItsStart) {
    // This box reaches up to -35 + 65 = 30, above the second arc's top of -50, which shows that
    // the item does not find the dessert merely because it is in the scene.
    const Ref<SceneObject> dessert =
        Build(R"(<Object name="Dessert" position="0 -35 0"><BoxCollider size="200 130 10" /></Object>)");
    const Ref<DessertLayerItem> item =
        Build(R"(<Object name="Spoon"><BoxCollider size="50 50 1" /><IceCreamSpoon /></Object>)")
            ->GetComponent<DessertLayerItem>();
    Step();
    // Outside a recipe the item has no dessert: the arc only rises.
    EXPECT_EQ(item->FlightTop({0, 0, -5}, {200, -50, 0}), Vector3(100, 100, 0));
    // The top lies midway across, (0 + 200) / 2 = 100, and a hundred above the start: -150 + 100 =
    // -50. Its depth is 0 although the start is at -5.
    EXPECT_EQ(item->FlightTop({0, -150, -5}, {200, -50, 0}), Vector3(100, -50, 0));
    ASSERT_TRUE(dessert->GetComponent<Collider>());
}

// The braces are filled by fmt with the delay, so the XML may hold no other braces.
constexpr const char* BUTTER = R"(
    <Object name="Butter">
      <DoughvaleButterLayer layerSprites="A, B" revealStartDelay="{}" />
      <Object name="A"><KeltoSprite atlasData="SpriteAtlas/Ingredients/IngredientsData" currentSprite="ButterPiece" /></Object>
      <Object name="B"><KeltoSprite atlasData="SpriteAtlas/Ingredients/IngredientsData" currentSprite="ButterPiece" /></Object>
    </Object>)";

TEST_F(DessertLayersTest, ButterLayersShowAfterTheDropAndTheDelayFadeWithMixingAndHideAtItsEnd) {
    for (const float delay : {0.f, 1.f}) {
        SCOPED_TRACE(delay);
        const Ref<DoughvaleButterLayer> butter =
            Build(fmt::format(fmt::runtime(BUTTER), delay))->GetComponent<DoughvaleButterLayer>();
        const Ref<KeltoSprite> a = butter->GetObject().FindChild("A")->GetComponent<KeltoSprite>();
        Step();
        EXPECT_FALSE(a->GetMeshRenderer()->IsEnabled());
        butter->OnDropped();
        EXPECT_TRUE(butter->IsRevealing());
        // Hidden at 0.45 s past the delay and shown at 0.55 s, so the drop itself takes about half
        // a second before the delay's end counts.
        StepSeconds(delay + 0.45f);
        EXPECT_FALSE(a->GetMeshRenderer()->IsEnabled()) << "not yet";
        StepSeconds(0.1f);
        EXPECT_TRUE(a->GetMeshRenderer()->IsEnabled());
        butter->OnMixed(0.25f);
        EXPECT_FLOAT_EQ(a->GetAlpha(), 0.75f);
        butter->OnMixingEnded();
        EXPECT_FALSE(a->GetMeshRenderer()->IsEnabled());
        butter->Reset();
        EXPECT_FALSE(butter->IsRevealing());
        EXPECT_EQ(butter->GetLayerIndex(), 0);
    }
}

}
