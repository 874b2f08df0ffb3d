/*
 * Checks that choosing an arrangement of a step's scene switches the others off, and that the
 * decorating arrangement places stickers and fits the stage to the dessert. The scenes are small
 * trees whose attributes name other objects by path. The choice goes through RecipeHooks, so the
 * hooks are installed before it is made.
 */
#include "game/props/scenes/SceneSetup.h"

#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "game/props/PropsInitializer.h"
#include "game/recipe/RecipeHooks.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::SceneSetupTests {

class SceneSetupTest : public Testing::EngineTest {};

TEST_F(SceneSetupTest, OnlyTheChosenArrangementIsOnWithItsBackground) {
    PropsInitializer::InstallHooks();
    // The wall is a sibling of the pantry and not its child, so switching the pantry off does not
    // hide it by itself; the arrangement has to switch its background too.
    const Ref<SceneObject> scene = Build(R"(<Object name="Step">
        <Object name="Pantry"><AddDessertLayerSceneSetup background="../Wall" ingredientAnchors="Left, Right" />
          <Object name="Left" position="20 10 0" /><Object name="Right" position="100 50 0" /></Object>
        <Object name="Oven"><BakingConventionnalSceneSetup toolAnchor="." /></Object>
        <Object name="Wall" /></Object>)");
    Step();
    const auto pantry = scene->FindChild("Pantry")->GetComponent<AddDessertLayerSceneSetup>();
    // The hint is the first anchor named, at (20, 10). The middle of both would be (60, 30).
    const auto oven = scene->FindChild("Oven")->GetComponent<BakingConventionnalSceneSetup>();
    // The hand starts where the first layer stands, which is there whether one layer is offered or all of them.
    EXPECT_EQ(pantry->GetIngredientHintPosition(), Vector3(20, 10, 0));

    const std::vector<Ref<SceneSetup>> setups{pantry, oven};
    RecipeHooks::SceneSetupChosen(setups, oven);
    EXPECT_FALSE(pantry->GetObject().IsActiveInHierarchy());
    EXPECT_TRUE(oven->GetObject().IsActiveInHierarchy());
    EXPECT_FALSE(scene->FindChild("Wall")->IsActiveSelf()) << "the background goes with its arrangement";
    RecipeHooks::SceneSetupChosen(setups, pantry);
    EXPECT_TRUE(scene->FindChild("Wall")->IsActiveSelf());
    // With no arrangement chosen, all of those in the list go off.
    RecipeHooks::SceneSetupChosen(setups, nullptr);
    EXPECT_FALSE(pantry->GetObject().IsActiveInHierarchy());
    EXPECT_FALSE(oven->GetObject().IsActiveInHierarchy());
}

TEST_F(SceneSetupTest, ATappedStickerLandsNearTheDessertAndTheStageFitsTheDessert) {
    const Ref<SceneObject> scene = Build(R"(<Object name="Decorating">
        <DoughvaleDecoratingSceneSetup dessertAnchor="Cake" defaultStickerPosition="Sticker" onStageManager="Stage"
                                       adjustStickerManagerDepth="true" stickerManagerDepth="-7" />
        <Object name="Cake" scale="2 2 1" /><Object name="Sticker" position="10 20 -3" />
        <Object name="Stage"><StickerOnStageManager /></Object></Object>)");
    Step();
    const auto setup = scene->GetComponent<DoughvaleDecoratingSceneSetup>();
    // Each call may give another spot, so fifty are drawn. They stay within 150 units of the
    // sticker marker, with 0.01 for rounding, and keep its depth exactly.
    for (int i = 0; i < 50; ++i) {
        const Vector3 at = setup->GetAnchor()->GetPosition();
        EXPECT_LE(glm::distance(Vector2(at), Vector2(10, 20)), 150.01f);
        EXPECT_EQ(at.z, -3);
    }
    // The stage takes the cake's scale of (2, 2, 1) and the depth from stickerManagerDepth, which
    // applies here because adjustStickerManagerDepth is on.
    setup->InitScale();
    const auto stage = scene->FindChild("Stage")->GetComponent<Gameplay::Stickers::StickerOnStageManager>();
    EXPECT_EQ(stage->GetStickerCanvasScale(), Vector3(2, 2, 1));
    EXPECT_EQ(stage->GetObject().GetPosition().z, -7);
}

}
