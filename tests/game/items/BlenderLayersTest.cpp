/*
 * Stacks ingredient layers in a blender jar and checks where they land, what a full jar does to
 * them, and how their pictures appear and fade. The fixture builds a bare stack between two
 * anchors. Its Add makes a layer with a box of a given height and hands it to that stack, which
 * moves the layer into place, so a test reads the result from the layer's own position. The order
 * of Add calls is therefore the order of the pile. The timed tests step the engine to just before
 * and just after a moment, and the last one follows ice cubes instead of layers.
 */
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/blender/IceCubeLayerIngredient.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::BlenderLayersTests {

/// A jar's stack, from 0 to 300 high at depth 10, and layers with boxes of any height.
class BlenderLayersTest : public Testing::EngineTest {
protected:
    // The bottom anchor has its own x and z and the top anchor only a height, so a test can tell
    // that layers take their x and depth from the bottom one.
    void SetUp() override {
        EngineTest::SetUp();
        m_Stack = Build(R"(
            <Object name="Layers"><BlenderLayerController minLayer="Bottom" maxLayer="Top" />
              <Object name="Bottom" position="5 0 10" /><Object name="Top" position="0 300 0" /></Object>)")
                      ->GetComponent<BlenderLayerController>();
    }

    // The layer starts at 400 400, well away from the jar, so a right position can only come from
    // the stack. Its box centre lies 4 above its origin, which shows whether the stack goes by the
    // box or by the object.
    Ref<BlenderLayer> Add(float height) {
        const Ref<BlenderLayer> layer = Build(fmt::format(R"(
            <Object position="400 400 0"><BlenderLayer layerSprites="Pieces" spriteNamePrefix="Chunks" />
              <BoxCollider size="160 {} 1" center="0 4" />
              <Object name="Pieces"><KeltoSprite atlasData="SpriteAtlas/BlenderChunks/BlenderChunksData" currentSprite="Chunks1" /></Object>
            </Object>)",
                                                          height))
                                            ->GetComponent<BlenderLayer>();
        m_Stack->OnSpecialIngredientAdded(layer);
        return layer;
    }

    // Holds only for layers made by Add, whose box centre is 4 up: a first layer 100 high must
    // stand at y 46, as 46 + 4 - 50 = 0.
    static float BottomOf(const BlenderLayer& layer, float height) {
        return layer.GetObject().GetPosition().y + 4 - height / 2;
    }

    // The list keeps its slots and the references in them go empty. A layer with no slots at all
    // would also count as emptied.
    static bool IsEmptied(const BlenderLayer& layer) {
        return std::ranges::all_of(layer.GetLayerSprites(), [](const Ref<KeltoSprite>& sprite) { return !sprite; });
    }

    Ref<BlenderLayerController> m_Stack;
};

TEST_F(BlenderLayersTest, LayersSettleOnEachOtherAndSinkOnlyWhenTallEnough) {
    const Ref<BlenderLayer> first = Add(100);
    EXPECT_FLOAT_EQ(BottomOf(*first, 100), 0) << "the first box sits on the bottom anchor";
    EXPECT_FLOAT_EQ(first->GetObject().GetPosition().x, 5);
    EXPECT_FLOAT_EQ(first->GetObject().GetPosition().z, 10);

    // The first box reaches from 0 to 100, so the second starts at 80 and ends at 180. Each
    // further layer also comes 0.5 lower in z, from 10 to 9.5 to 9.
    const Ref<BlenderLayer> second = Add(100);
    EXPECT_FLOAT_EQ(BottomOf(*second, 100), 100 - 20) << "a box as tall sinks a fifth into the one below";
    EXPECT_FLOAT_EQ(second->GetObject().GetPosition().z, 9.5f);

    const Ref<BlenderLayer> thin = Add(15);
    EXPECT_FLOAT_EQ(BottomOf(*thin, 15), 180) << "a thin one rests on top";
    EXPECT_FLOAT_EQ(thin->GetObject().GetPosition().z, 9);
    EXPECT_EQ(m_Stack->GetLastLayerPosition(), thin->GetObject().GetPosition());
    // The pile now ends at 180 + 15 = 195. Another 50 stays below the top anchor at 300, while 120
    // goes past it even if it sinks a little into the thin layer.
    EXPECT_FALSE(m_Stack->IsExceedingOnAdd(50));
    EXPECT_TRUE(m_Stack->IsExceedingOnAdd(120));

    // Something that is no layer is not stacked.
    const Ref<SpecialIngredient> piece =
        Build("<Object><SpecialIngredient /></Object>")->GetComponent<SpecialIngredient>();
    m_Stack->OnSpecialIngredientAdded(piece);
    EXPECT_EQ(m_Stack->GetLayers().size(), 3u);
}

TEST_F(BlenderLayersTest, AFullJarEmptiesWhatOverflowsUntilTheOverflowIsTakenOut) {
    const Ref<BlenderLayer> base = Add(150);
    // The sink is a fifth of the box below, here 30, so this layer reaches from 120 to 320 and
    // passes the top at 300. Only the layer that overflows loses its pieces, not the one under it.
    const Ref<BlenderLayer> over = Add(200);
    EXPECT_TRUE(m_Stack->IsTopReached());
    EXPECT_TRUE(IsEmptied(*over));
    EXPECT_FALSE(IsEmptied(*base));
    EXPECT_TRUE(m_Stack->IsExceedingOnAdd(0));
    const Ref<BlenderLayer> late = Add(10);
    EXPECT_TRUE(IsEmptied(*late)) << "a full jar takes nothing more";

    // Going back takes the layers out again: an emptied jar is no longer full, and new layers stack.
    m_Stack->OnSpecialIngredientRemoved(late);
    // Taking out the late layer changes nothing, because the one that reaches 320 is still in the
    // pile. Once that goes too, the pile ends at 150 again.
    EXPECT_TRUE(m_Stack->IsTopReached());
    m_Stack->OnSpecialIngredientRemoved(over);
    EXPECT_FALSE(m_Stack->IsTopReached());
    EXPECT_FALSE(m_Stack->IsExceedingOnAdd(20));
    const Ref<BlenderLayer> again = Add(40);
    EXPECT_FALSE(IsEmptied(*again));
    // The sink of 30 comes from the 150 below and not from the new layer's own 40, which would
    // give 8.
    EXPECT_FLOAT_EQ(BottomOf(*again, 40), 150 - 30);
}

// A poured band keeps its pieces when the jar is already full; it still lands in the jar, under its top, and not
// where it was made, outside.
TEST_F(BlenderLayersTest, AMixtureBandPouredIntoAFullJarSettlesUnderItsTop) {
    Add(150);
    Add(200);
    ASSERT_TRUE(m_Stack->IsTopReached());
    // The band's box is 60 high and centred on its origin, so its top is 30 above its position and
    // it has to come to rest at y 270.
    const Ref<BlenderMixtureLayer> band = Build(R"(
        <Object position="-500 400 0"><BlenderMixtureLayer layerSprites="Pieces" /><BoxCollider size="160 60 1" />
          <Object name="Pieces"><KeltoSprite atlasData="SpriteAtlas/BlenderChunks/BlenderChunksData" currentSprite="Chunks1" /></Object>
        </Object>)")
                                              ->GetComponent<BlenderMixtureLayer>();
    m_Stack->OnSpecialIngredientAdded(band);
    EXPECT_FALSE(IsEmptied(*band));
    const Vector3 at = band->GetObject().GetPosition();
    EXPECT_FLOAT_EQ(at.x, 5) << "over the jar's middle";
    EXPECT_FLOAT_EQ(at.y + 30, 300) << "its top at the jar's top";
}

TEST_F(BlenderLayersTest, FramesRevealAfterTheDelayAndFadeWhileBlending) {
    const Ref<BlenderLayer> layer = Build(R"(
        <Object><BlenderLayer layerSprites="Pieces" spriteNamePrefix="Chunks" revealStartDelay="1" />
          <Object name="Pieces"><KeltoSprite atlasData="SpriteAtlas/BlenderChunks/BlenderChunksData" currentSprite="Chunks1" /></Object>
        </Object>)")
                                        ->GetComponent<BlenderLayer>();
    const Ref<KeltoSprite> sprite = layer->GetLayerSprites().front();
    const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer();
    EXPECT_FALSE(renderer->IsEnabled()) << "nothing shows before the drop";
    layer->OnDropped();
    // The steps stop 0.05 s either side of the expected moment, at 1.45 s and 1.55 s, so frame
    // rounding cannot decide the result.
    StepSeconds(1.45f);
    EXPECT_FALSE(renderer->IsEnabled());
    StepSeconds(0.1f);
    EXPECT_TRUE(renderer->IsEnabled()) << "the first frame comes 1.5 s after the drop";
    EXPECT_EQ(sprite->GetCurrentSprite(), "Chunks1");
    // This makes 3.05 s since the drop. With half a second to a frame, the four pictures come at
    // 1.5, 2, 2.5 and 3 s.
    StepSeconds(1.5f);
    EXPECT_EQ(sprite->GetCurrentSprite(), "Chunks4");
    EXPECT_FALSE(layer->IsRevealing()) << "it stops at the atlas's last frame";

    // The argument is how far the fade has gone, so 0.4 leaves an alpha of 0.6. Zero is a special
    // case: it switches the renderer off instead of leaving the layer fully drawn.
    layer->Hide(0.4f);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.6f);
    layer->Hide(0);
    EXPECT_FALSE(renderer->IsEnabled());
    layer->Show();
    EXPECT_TRUE(renderer->IsEnabled());
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 1);
    EXPECT_EQ(sprite->GetCurrentSprite(), "Chunks4");

    const Ref<BlenderMixtureLayer> poured = Build(R"(
        <Object><BlenderMixtureLayer layerSprites="Pieces" />
          <Object name="Pieces"><KeltoSprite atlasData="SpriteAtlas/BlenderChunks/BlenderChunksData" currentSprite="Chunks2" /></Object>
        </Object>)")
                                                ->GetComponent<BlenderMixtureLayer>();
    poured->Reset();
    EXPECT_TRUE(poured->GetLayerSprites().front()->GetMeshRenderer()->IsEnabled()) << "a poured layer always shows";
}

/// Pressed, the processor's blade starts and what lies in the jar fades over the first half second: in the frame of
/// the press, before any time has been blended, it is all still drawn, and it never vanishes to come back.
TEST_F(BlenderLayersTest, WhatLiesInTheJarFadesFromThePressAndIsNeverSwitchedOffBeforeIt) {
    const Ref<BlenderContentController> jar = Build(R"(<Object template="Prefabs/GameScene/Bowl/FoodProcessorBowl" />)")
                                                  ->GetComponent<BlenderContentController>();
    Step();
    ASSERT_TRUE(jar && jar->GetBlenderLayerController());
    const Ref<BlenderLayer> butter = Add(40);
    // Add has put the layer in the fixture's stack, so it is taken out there before the jar's own
    // stack receives it.
    m_Stack->OnSpecialIngredientRemoved(butter);
    jar->GetBlenderLayerController()->OnSpecialIngredientAdded(butter);
    // Pieces are undrawn until their drop is revealed, so without this the first readings would be
    // false for the wrong reason.
    butter->Show();
    const Ref<KeltoSprite> sprite = butter->GetLayerSprites().front();
    const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer();
    std::vector<std::pair<bool, float>> seen;
    // The alpha falls as 1 - timer / 0.5, so 0.25 gives 0.5. At 0.6 the fade is over and the
    // renderer goes off, with the alpha left where it was.
    for (const float timer : {0.0f, 0.0f, 0.25f, 0.6f}) {
        jar->UpdateBlendingAnimation(0.2f, timer, 3);
        seen.emplace_back(renderer->IsEnabled(), sprite->GetAlpha());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, float>>{{true, 1}, {true, 1}, {true, 0.5f}, {false, 0.5f}}));
}

TEST_F(BlenderLayersTest, IceCubesDropInOneByOneAndStandStillDuringAPause) {
    const Ref<IceCubeLayerIngredient> ice = Build(R"(
        <Object><IceCubeLayerIngredient iceCubes="A, B, C, D, E" revealDelayTime="0.5" iceCubesBottomOffset="3" />
          <Object name="A" position="0 -40" active="false"><KeltoSprite atlasData="SpriteAtlas/Blender/BlenderData" currentSprite="IceCube" /></Object>
          <Object name="B" position="0 -40" active="false"><KeltoSprite atlasData="SpriteAtlas/Blender/BlenderData" currentSprite="IceCube" /></Object>
          <Object name="C" position="0 0" active="false"><KeltoSprite atlasData="SpriteAtlas/Blender/BlenderData" currentSprite="IceCube" /></Object>
          <Object name="D" position="0 30" active="false"><KeltoSprite atlasData="SpriteAtlas/Blender/BlenderData" currentSprite="IceCube" /></Object>
          <Object name="E" position="0 30" active="false"><KeltoSprite atlasData="SpriteAtlas/Blender/BlenderData" currentSprite="IceCube" /></Object>
        </Object>)")
                                                ->GetComponent<IceCubeLayerIngredient>();
    // The cubes start as inactive objects, so the reveal is counted by active objects and not by
    // enabled renderers.
    const auto shown = [&] {
        return std::ranges::count_if(
            ice->GetIceCubes(), [](const Ref<KeltoSprite>& cube) { return cube->GetObject().IsActiveInHierarchy(); });
    };
    EXPECT_FLOAT_EQ(ice->GetTimeBetweenReveal(), 0.5f);
    // Taken from the drawn mesh, so the heights below hold for any picture size. One cube is
    // enough, as all five use the same sprite.
    const float half = ice->GetIceCubes().front()->GetMeshRenderer()->GetBounds().Size.y / 2;
    EXPECT_FLOAT_EQ(ice->GetLowestIceCubeHeight(), -40 - half + 3);
    EXPECT_FLOAT_EQ(ice->GetHighestIceCubePosition(), 30 + half);

    ice->OnDropped();
    StepSeconds(0.45f);
    EXPECT_EQ(shown(), 0) << "the cubes wait for the delay";
    StepSeconds(0.1f);
    EXPECT_EQ(shown(), 1);
    PauseManager::Instance()->Pause();
    StepSeconds(2);
    EXPECT_EQ(shown(), 1) << "a pause holds the reveal";
    PauseManager::Instance()->Resume();
    // The two paused seconds do not count, so this is 1.05 s of running time and only the second
    // cube is due.
    StepSeconds(0.5f);
    EXPECT_EQ(shown(), 2);
    StepSeconds(2.1f);
    EXPECT_EQ(shown(), 5);
    EXPECT_EQ(TakeLog("Timer over"), 1);

    // The smallest fade still keeps every cube active, and only an exact 0 switches them off.
    ice->Hide(0.0001f);
    EXPECT_EQ(shown(), 5);
    EXPECT_FLOAT_EQ(ice->GetIceCubes().front()->GetAlpha(), 0.9999f);
    ice->Hide(0);
    EXPECT_EQ(shown(), 0);
    ice->Show();
    EXPECT_EQ(shown(), 5);

    ice->RemoveContent();
    EXPECT_TRUE(ice->GetIceCubes().empty());
    ice->Reset();
    ice->OnDropped();
    StepSeconds(1);
    EXPECT_FALSE(ice->IsRevealing()) << "with no cubes left there is nothing to reveal";
}

}
