#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/ItemsFixture.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/slush/SlushBowl.h"
#include "game/items/slush/SlushCanvas.h"
#include "game/items/slush/SlushMixture.h"
#include "support/Drawn.h"

namespace Kelto::Baking::SlushGlassTests {

/// A straight glass 200 wide and 200 deep whose slush is painted into a canvas and topped by a heap.
constexpr const char* GLASS = R"(
    <Object name="Glass">
      <SlushBowl skipAverageTint="false" />
      <BowlContentController bowlContents="Slush:SlushMixture" />
      <Object name="Slush">
        <SlushMixture pouringAnimation="." refPath="Left" facingPath="Right" liquidTopObject="Point"
                      liquidTopAsset="Surface" liquidAsset="Body" slushCanvas="Canvas" movingBrushTarget="Brush"
                      slushTopController="Heap" />
        <ClipPlayer />
        <Object name="Left"><EdgeCollider2D points="-100 200, -100 0" /></Object>
        <Object name="Right"><EdgeCollider2D points="100 200, 100 0" /></Object>
        <Object name="Point" />
        <Object name="Brush" position="0 0 0" />
        <Object name="Surface"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Body"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Canvas">
          <SlushCanvas renderer="Picture:MeshRenderer" collider2D="Area:BoxCollider2D" canvasSize="64"
                       brushTexture="Textures/Brushes/Round" brushScale="0.15" canvasColor="0 0 0 0" />
          <Object name="Picture" position="0 100 0" scale="200 200 1">
            <MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Clip Height Alpha" /></material></MeshRenderer>
          </Object>
          <Object name="Area" position="0 100 0"><BoxCollider2D size="200 200" /></Object>
        </Object>
        <Object name="Heap">
          <BrindlewickSlushTopController slushStaticAnimation="Still:ClipPlayer" slushLoopingAnimation="Wobble:ClipPlayer" />
          <Object name="Still">
            <ClipPlayer><Clip name="FirstPileSlush" length="2"><Track of="Pile" scale="0.1, 1" /></Clip></ClipPlayer>
            <Object name="Pile"><MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Icing" /></material></MeshRenderer></Object>
          </Object>
          <Object name="Wobble" active="false">
            <ClipPlayer><Clip name="Wobble" length="1" wrap="Loop"><Track y="0, 4, 0" /></Clip></ClipPlayer>
            <MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Icing" /></material></MeshRenderer>
          </Object>
        </Object>
      </Object>
    </Object>)";

class SlushGlassTest : public ItemsTests::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        m_Glass = Build(GLASS)->GetComponent<SlushBowl>();
        Step();
        m_Slush = m_Glass->GetSlushMixture();
        ASSERT_TRUE(m_Slush);
    }

    Ref<SlushBowl> m_Glass;
    Ref<SlushMixture> m_Slush;
};

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color GREEN{0, 1, 0, 1};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

TEST_F(SlushGlassTest, TheFirstColourIsTakenAtOnceAndLaterOnesBlendInWhileTheGlassFills) {
    const Ref<SlushCanvas> canvas = m_Slush->GetSlushCanvas();
    m_Glass->SetColor(RED);
    EXPECT_TRUE(Near(canvas->GetBrushColor(), RED));

    m_Glass->SetColor(BLUE);
    // A change takes 1 / 1.6 s of filling: half way after 0.3125 s, in hue (magenta), not in red and blue.
    for (int i = 0; i < 19; ++i) {
        m_Glass->Fill(0.3f);
        Step();
    }
    const Color halfway = canvas->GetBrushColor();
    EXPECT_GT(halfway.r, 0.5f);
    EXPECT_GT(halfway.b, 0.5f);
    EXPECT_LT(halfway.g, 0.1f);

    // A change begun during another goes on from the colour reached.
    m_Glass->SetColor(GREEN);
    EXPECT_TRUE(Near(m_Slush->GetLiquidTopCurrentColor(), halfway));
    for (int i = 0; i < 45; ++i) {
        m_Glass->Fill(0.3f);
        Step();
    }
    EXPECT_TRUE(Near(canvas->GetBrushColor(), GREEN));
}

TEST_F(SlushGlassTest, TheGlassFillsAtItsSpeedUntilFullAndItsPaintedSlushShowsFromAFewPercent) {
    const Ref<Renderer> painted = m_Slush->GetSlushCanvas()->Renderer;
    m_Glass->SetColor(RED);
    m_Glass->Fill(0.04f);
    EXPECT_FALSE(painted->IsEnabled());
    m_Glass->Fill(0.5f);
    EXPECT_TRUE(painted->IsEnabled());
    // Cut off at the surface, which stands at 80 % of the glass at a ratio of 1.
    EXPECT_NEAR(painted->GetMaterial()->GetFloat("_PositionTop"), m_Slush->GetTopAssetHeight(), 0.01f);

    // Filled for one frame of a second from 0.95, it passes 1 and stops.
    Step(1, 9.5f);
    m_Glass->Fill();
    EXPECT_NEAR(m_Glass->GetFillRatio(), 0.95f, 0.001f);
    Step(1, 1);
    m_Glass->Fill();
    EXPECT_NEAR(m_Glass->GetFillRatio(), 1.05f, 0.001f);
    m_Glass->Fill();
    EXPECT_NEAR(m_Glass->GetFillRatio(), 1.05f, 0.001f);
}

TEST_F(SlushGlassTest, TheBrushSwingsBelowTheSurfaceAndPaintsOnlyWhileFilling) {
    m_Glass->SetColor(RED);
    const Ref<SceneObject> brush = m_Slush->GetMovingBrushTarget();
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    for (int i = 0; i < 120; ++i) {
        m_Glass->Fill(0.5f);
        Step();
        const Vector3 at = brush->GetPosition();
        const float surface = m_Slush->GetObject().FindChild("Surface")->GetPosition().y;
        lowest = std::min(lowest, at.y - surface);
        highest = std::max(highest, at.y - surface);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
    }
    // From 10 below the surface to 5 above it, and across most of the glass.
    EXPECT_GE(lowest, -10.01f);
    EXPECT_LE(highest, 5.01f);
    EXPECT_LT(left, -50);
    EXPECT_GT(right, 50);

    m_Slush->SetIsFilling(false);
    const Vector3 resting = brush->GetPosition();
    m_Glass->Fill(0.6f);
    EXPECT_EQ(brush->GetPosition(), resting);
}

TEST_F(SlushGlassTest, TheHeapTakesItsFullPoseAtFivePercentAndThenWobbles) {
    const Ref<BrindlewickSlushTopController> heap =
        m_Slush->GetSlushTopController().As<BrindlewickSlushTopController>();
    const Ref<ClipState> pile = heap->GetStaticAnimation()->GetState("FirstPileSlush");
    m_Glass->SetColor(BLUE);
    m_Glass->Fill(0.025f);
    EXPECT_NEAR(pile->GetTime(), 1, 0.001f) << "half of the pose";
    EXPECT_FALSE(heap->GetLoopingAnimation()->IsPlaying());
    m_Glass->Fill(0.3f);
    EXPECT_NEAR(pile->GetTime(), 2, 0.001f);
    EXPECT_TRUE(heap->GetLoopingAnimation()->IsPlaying());
    Step();
    const auto material =
        heap->GetStaticAnimation()->GetObject().FindChild("Pile")->GetComponent<MeshRenderer>()->GetMaterial();
    EXPECT_TRUE(Near(material->GetColor("_BaseColor"), BLUE));
    EXPECT_GT(material->GetColor("_HighlightColor").g, 0.2f) << "lightened";
    EXPECT_LT(material->GetColor("_OutlineColor").b, 0.9f) << "darkened";
}

// The glass of the game: its heap sits on the slush from the first spoonful to the rim, where it stood at the rim over
// a glass still nearly empty.
TEST_F(SlushGlassTest, TheGamesHeapSitsOnTheSlushAsTheGlassFills) {
    const Ref<SlushBowl> glass =
        Build(R"(<Object name="Game" template="Prefabs/GameScene/Bowl/SlushGlass" />)")->GetComponent<SlushBowl>();
    Step();
    const Ref<SlushMixture> slush = glass->GetSlushMixture();
    ASSERT_TRUE(slush);
    const SceneObject& point = *slush->GetObject().FindChild("Point");
    const Ref<Renderer> pile = slush->GetObject().FindDescendant("Pile")->GetComponent<Renderer>();
    glass->SetColor(BLUE);
    const SceneObject& inside = slush->GetObject();
    for (const float fill : {0.05f, 0.1f, 0.5f, 1.0f}) {
        glass->Fill(fill);
        Step();
        const float bottom = pile->GetBounds().GetMin().y, surface = point.GetPosition().y;
        EXPECT_NEAR(bottom, surface, 20) << "at " << fill << " of the glass the heap's foot is at " << bottom
                                         << " and the slush's surface at " << surface;
        // The walls run from 57 either side of the middle at the foot to 74 at the rim; the heap lies between them
        // where the surface stands, a few points of its rounded outline aside.
        const Vector3 low = inside.InverseTransformPoint(pile->GetBounds().GetMin());
        const Vector3 high = inside.InverseTransformPoint(pile->GetBounds().GetMax());
        const float level = inside.InverseTransformPoint(point.GetPosition()).y;
        const float wall = 57 + 17 * std::clamp((level + 96) / 192, 0.0f, 1.0f);
        EXPECT_GE(low.x, -wall - 6) << "at " << fill << " the heap pokes out through the left wall";
        EXPECT_LE(high.x, wall + 6) << "at " << fill << " the heap pokes out through the right wall";
    }
}

// The machine pours on past a brim-full glass, to a fill of 1.14: the heap keeps under the rim until then and heaps up
// over it only with that last of the pour, where it stood as high over a glass let go of at 1.05, which the machine
// asks more of, as over a full one.
TEST_F(SlushGlassTest, TheGamesHeapStandsOverTheRimOnlyOnceTheGlassHasTakenAllItsPour) {
    const Ref<SlushBowl> glass =
        Build(R"(<Object name="Game" template="Prefabs/GameScene/Bowl/SlushGlass" />)")->GetComponent<SlushBowl>();
    Step();
    const Ref<SlushMixture> slush = glass->GetSlushMixture();
    ASSERT_TRUE(slush);
    glass->SetColor(BLUE);
    const SceneObject& inside = slush->GetObject();
    const auto overRim = [&](float fill) {
        glass->Fill(fill);
        Step();
        const Vector3 top = Testing::GetDrawnBounds(*slush->GetObject().FindChild("Heap")).GetMax();
        return inside.InverseTransformPoint(top).y - 96;
    };
    const float full = overRim(1.14f);
    EXPECT_GT(full, 20) << "the full glass is not heaped over its rim";
    for (const float fill : {0.6f, 0.9f, 1.0f, 1.05f}) {
        const float over = overRim(fill);
        EXPECT_LT(over, full - 15) << "at a fill of " << fill << " the heap stands " << over
                                   << " over the rim, as over a full glass, " << full;
    }
    // Once it no longer fills, the glass shows its whole heap, as every later step shows it.
    slush->SetIsFilling(false);
    EXPECT_NEAR(overRim(1), full, 2);
}

TEST_F(SlushGlassTest, AGlassThatSkipsItsTintKeepsItsColour) {
    const auto surfaceColor = [&] {
        return m_Slush->GetObject().FindChild("Surface")->GetComponent<Sprites::KeltoSprite>()->GetColor();
    };
    m_Glass->AddIngredient("Milk", 100, true);
    const Color white = surfaceColor();
    m_Glass->SetSkipAverageTint(true);
    m_Glass->AddIngredient("Vanilla", 100, true);
    EXPECT_TRUE(Near(surfaceColor(), white));
    m_Glass->SetSkipAverageTint(false);
    m_Glass->UpdateAverageTint();
    EXPECT_LT(surfaceColor().r, white.r - 0.1f) << "the vanilla darkens it once the glass takes its tint again";
}

}

namespace Kelto::Baking::SlushGlassTests {

TEST_F(SlushGlassTest, FlavoursPouredOneAfterAnotherLieInBandsFromTheBottomUp) {
    m_Glass->SetColor(RED);
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 300) m_Glass->SetColor(BLUE);
        m_Glass->Fill(static_cast<float>(frame) / 600);
        Step();
    }
    const auto painted = m_Slush->GetSlushCanvas()->GetTexture2D();
    const auto rowOf = [&](int y) {
        std::string row;
        for (int x = 8; x < 56; x += 8) {
            const Color texel = painted->GetPixel(x, y);
            row += texel.a < 0.1f ? '.' : texel.r > texel.b ? 'R' : 'B';
        }
        return row;
    };
    // The first half of the pour at the bottom, the second above it, and nothing above the surface.
    EXPECT_EQ(rowOf(6), "RRRRRR");
    EXPECT_EQ(rowOf(34), "BBBBBB");
    EXPECT_EQ(rowOf(62), "......");
}

}
