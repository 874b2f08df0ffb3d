#include "FinishingFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/SettingsFile.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/presentation/rendering/Outline.h"
#include "game/props/layers/DessertLayerItem.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DoughvaleTrayController.h"
#include "game/steps/finishing/SprinklesCanvas.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "game/steps/layers/LayerStepViews.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"

namespace Kelto::Baking::FinishingTests {

/// An icing and, over it, the sprinkles canvas, in a topping 256 units wide: one unit is one texel.
constexpr const char* TOPPING = R"(
    <Object name="Topping" position="0 80 -2">
      <Object name="Icing" scale="256 128 1">
        <MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Reveal Canvas" /></material></MeshRenderer>
        <IcingCanvas renderer="." canvasSize="256" height="128" canvasColor="1 1 1 1" isEnabled="false" />
      </Object>
      <Object name="Sprinkles" position="0 0 -1" scale="256 128 1">
        <MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Sprinkles Canvas" /></material></MeshRenderer>
        <BoxCollider size="1 1 1" />
        <SprinklesCanvas renderer="." canvasSize="256" height="128" canvasColor="0 0 0 0" brushColor="#FFFFFF" icingCanvas="../Icing"
                         enabledOnLowEndDevices="{}" />
      </Object>
    </Object>)";

class SprinklesStepTest : public FinishingTest {
protected:
    Ref<DoughvaleSprinklesStepView> Start(std::string_view canvasParent = "Decorations/Topping",
                                          bool onLowEndDevices = true, std::string_view topping = {}) {
        Play(fmt::format(R"(
            <Sprinkles stepNickName="Sprinkle" canvasParent="{}">
              <components><component name="Cupcake" tag="SprinkleObject" /></components>
              <Tray prefab="SprinklesTray"><ScrollData name="0_Sprinkles" scrollDataPrefab="SprinklesScrollData" highlightSelected="true"
                    useClearItem="true" clearItemPrefab="SprinklesClear" /></Tray>
            </Sprinkles>)",
                         canvasParent),
             topping.empty() ? fmt::format(fmt::runtime(TOPPING), onLowEndDevices) : std::string(topping));
        const auto view = WaitForStep<DoughvaleSprinklesStepView>("Sprinkle");
        StepSeconds(1.5f);
        return view;
    }

    /// The tray's shaker `id` in the step's tray, or nothing.
    static Ref<ItemContainer> FindShaker(const DoughvaleSprinklesStepView& view, std::string_view id) {
        const auto scroller = view.GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                return container;
        return nullptr;
    }

    /// The sprinkles step of a real dessert, the component "Treat", between two empty steps and after the steps
    /// `before`, with the step's own further attributes `attributes`.
    void PlayOn(std::string_view prefab, std::string_view canvasParent, std::string_view before = {},
                std::string_view attributes = {}) {
        StartRecipe("Finishing", fmt::format(R"(
            <recipe>
              <Components><Component name="Treat" prefabName="{}" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="Treat" /></components></Empty>
                {}
                <Sprinkles stepNickName="Sprinkle" canvasParent="{}" {}>
                  <components><component name="Treat" tag="SprinkleObject" /></components>
                  <Tray prefab="SprinklesTray"><ScrollData name="0_Sprinkles" scrollDataPrefab="SprinklesScrollData" highlightSelected="true"
                        useClearItem="true" clearItemPrefab="SprinklesClear" /></Tray>
                </Sprinkles>
                <Empty stepNickName="After"><components><component name="Treat" /></components></Empty>
              </steps>
            </recipe>)",
                                             prefab, before, canvasParent, attributes));
    }
    Ref<DoughvaleSprinklesStepView> StartOn(std::string_view prefab, std::string_view canvasParent) {
        PlayOn(prefab, canvasParent);
        return WaitForStep<DoughvaleSprinklesStepView>("Sprinkle");
    }

    /// How many texels of the canvas hold sprinkles.
    static int CountSprinkled(const SprinklesCanvas& canvas) {
        const auto pixels = canvas.GetTexture2D();
        int count = 0;
        for (int y = 0; pixels && y < pixels->GetHeight(); ++y)
            for (int x = 0; x < pixels->GetWidth(); ++x)
                count += pixels->GetPixel(x, y).a > 0.5f;
        return count;
    }

    static Vector2 WhereIs(const Ref<RecipeStepViewBase>& view, const std::string& itemId) {
        const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return Vector2(container->GetObject().GetPosition());
        ADD_FAILURE() << "no " << itemId << " in the tray";
        return {};
    }

    static std::vector<std::string> Added(const Ref<RecipeStepViewBase>& view) {
        std::vector<std::string> ids;
        for (const auto& [id, quantity] : view->GetRecipeStep()->GetAddedItems()) {
            EXPECT_FLOAT_EQ(quantity, 1) << id;
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(SprinklesStepTest, EachKindCountsOnceAndTheSpongeWipesItAll) {
    const Ref<DoughvaleSprinklesStepView> view = Start();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetCanvases().size(), 1u);
    EXPECT_TRUE(view->GetNextButton()->GetObject().IsActiveInHierarchy()) << "sprinkles are not a must";
    EXPECT_EQ(view->GetCurrentSprinklesItem(), "Rainbow") << "the tray's first shaker";

    const Vector2 topping{0, 60};
    for (int pass = 0; pass < 2; ++pass) {
        Press(topping + Vector2(-100, 0));
        MoveTo(topping + Vector2(100, 0), 0.4f);
        Release();
        Step();
    }
    EXPECT_EQ(Added(view), std::vector<std::string>{"Rainbow"});
    Testing::Screenshot("sprinkles-rainbow");

    Tap(WhereIs(view, "Hearts"));
    Step();
    EXPECT_EQ(view->GetCurrentSprinklesItem(), "Hearts");
    Press(topping);
    MoveTo(topping + Vector2(0, 30), 0.2f);
    Release();
    Step();
    EXPECT_EQ(Added(view), (std::vector<std::string>{"Rainbow", "Hearts"}));

    // The sponge is at the far end of the tray, out of sight: the tray hands its tap on.
    const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == "Clear")
            view->OnItemTouchTap(container);
    Step();
    EXPECT_TRUE(Added(view).empty());
    EXPECT_EQ(view->GetCurrentSprinklesItem(), "");
    EXPECT_FALSE(view->GetCanvases().front()->IsEnabled()) << "nothing to sprinkle until a shaker is chosen";
    EXPECT_EQ(view->GetRecipeStep()->GetInstruction(), "") << "no instruction without sprinkles";
}

/// The chosen shaker stands in its golden rim in the tray, from the first one on; a shaker dragged out over the
/// dessert leaves its rim in the tray, around the shaker that stays there.
TEST_F(SprinklesStepTest, TheChosenShakerStandsInARimThatStaysInTheTray) {
    const Ref<DoughvaleSprinklesStepView> view = Start();
    ASSERT_TRUE(view);
    const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    const auto rimOf = [&](const std::string& itemId) -> Ref<SceneObject> {
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                if (const auto item = container->GetScrollDataItem().As<DoughvaleScrollDataItem>())
                    return item->GetSpriteOutline() ? item->GetSpriteOutline()->GetOutlineAnchor() : nullptr;
        return nullptr;
    };
    const auto shows = [](const Ref<SceneObject>& rim) {
        const Ref<Outline> outline = rim ? rim->GetComponent<Outline>() : nullptr;
        return outline && rim->IsActiveInHierarchy() && outline->GetRenderTexture();
    };
    ASSERT_TRUE(rimOf("Rainbow")) << "the shakers have no rim";
    EXPECT_TRUE(shows(rimOf("Rainbow"))) << "the first shaker, chosen at the start";
    Tap(WhereIs(view, "Hearts"));
    Step();
    EXPECT_TRUE(shows(rimOf("Hearts")));
    EXPECT_FALSE(shows(rimOf("Rainbow")));

    const Vector2 pearls = WhereIs(view, "Pearls");
    Press(pearls);
    MoveTo({0, 60}, 0.4f);
    Step();
    const Ref<SceneObject> rim = rimOf("Pearls");
    ASSERT_TRUE(shows(rim)) << "the dragged shaker is not the chosen one";
    const Vector3 atRim = rim->GetPosition();
    EXPECT_LT(glm::distance(Vector2(atRim), pearls), 40) << "the rim left the tray with the shaker";
    Release();
    StepSeconds(0.5f);
    EXPECT_TRUE(shows(rimOf("Pearls")));
    EXPECT_LT(glm::distance(Vector2(rimOf("Pearls")->GetPosition()), pearls), 40);
}

/// A child drags a shaker out of the tray and shakes it over the dessert: sprinkles land there, and count, while a
/// shaker carried about away from the dessert scatters none.
TEST_F(SprinklesStepTest, AShakerDraggedOverTheDessertAndShakenSprinklesIt) {
    const Ref<DoughvaleSprinklesStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    const auto painted = [&] { return CountSprinkled(*canvas); };
    const Vector2 pearls = WhereIs(view, "Pearls");
    Press(pearls);
    MoveTo(pearls + Vector2(120, 80), 0.3f);
    MoveTo(pearls + Vector2(60, 100), 0.3f);
    Step();
    EXPECT_EQ(painted(), 0) << "sprinkles fell beside the dessert";
    EXPECT_TRUE(Added(view).empty());

    const Vector2 over{0, 70};
    MoveTo(over, 0.4f);
    for (int shake = 0; shake < 4; ++shake) {
        MoveTo(over + Vector2(0, 30), 0.1f);
        MoveTo(over, 0.1f);
    }
    Step();
    EXPECT_GT(painted(), 0) << "the shaken shaker left no sprinkles on the dessert";
    EXPECT_EQ(Added(view), std::vector<std::string>{"Pearls"});
    Release();
    StepSeconds(0.5f);
    EXPECT_FALSE(view->IsSFXPlaying()) << "the sprinkling goes on after the shaker is put down";
}

/// A child holds the shaker just over the doughnut tray's back row, as a real shaker is held over what it sprinkles,
/// and shakes it from the first ring to the last: sprinkles land on the rings at both ends as on the middle one, on a
/// phone's wide screen as well.
TEST_F(SprinklesStepTest, AShakerHeldJustOverTheDoughnutsSprinklesEachRingItPasses) {
    Options.WindowSize = {1560, 720};
    const Ref<DoughvaleSprinklesStepView> view =
        Start("Decorations/Topping", true,
              R"(<Object name="Topping" position="0 40 -2" template="Prefabs/GameScene/IcingCanvas/DoughnutGlaze" />)");
    ASSERT_TRUE(view && !view->GetCanvases().empty());
    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    const Engine::Bounds drawn = canvas->Renderer->GetBounds();
    // Painted texels in each third of the canvas, left to right.
    const auto paintedThirds = [&] {
        std::array<int, 3> thirds{};
        const auto pixels = canvas->GetTexture2D();
        for (int y = 0; pixels && y < pixels->GetHeight(); ++y)
            for (int x = 0; x < pixels->GetWidth(); ++x)
                if (pixels->GetPixel(x, y).a > 0.5f) ++thirds[std::min(x * 3 / pixels->GetWidth(), 2)];
        return thirds;
    };
    const Ref<ItemContainer> pearlsShaker = FindShaker(*view, "Pearls");
    ASSERT_TRUE(pearlsShaker);
    const Ref<SceneObject> shaker = &pearlsShaker->GetObject();
    // Up out of the tray and round the doughnuts' side, clear of them.
    const Vector2 pearls = WhereIs(view, "Pearls");
    Press(pearls);
    const Vector2 aside(drawn.GetMin().x - 150, drawn.GetMax().y + 150);
    MoveTo({pearls.x, pearls.y + 150}, 0.3f);
    MoveTo({aside.x, pearls.y + 150}, 0.3f);
    MoveTo(aside, 0.3f);
    Step();
    ASSERT_EQ(paintedThirds(), (std::array<int, 3>{})) << "sprinkles fell beside the doughnuts";
    // The shaker's foot on the back rings' top edge, 70 units over the tray's middle, its body over the tray's rim.
    const float foot = Testing::GetDrawnBounds(*shaker).GetMin().y - aside.y;
    const float held = drawn.Center.y + 90 - foot;
    for (const float x : {-190.0f, 190.0f, -190.0f})
        MoveTo(Vector2(drawn.Center.x + x, held), 0.8f);
    Testing::Screenshot("sprinkles-along-the-doughnuts");
    Release();
    Step();
    const std::array<int, 3> thirds = paintedThirds();
    for (int third = 0; third < 3; ++third)
        EXPECT_GT(thirds[third], 0) << "no sprinkles fell on the back ring of third " << third;
}

/// A child shakes pearls to and fro over the layer cake's iced top, from its back to its front: each stamp lands whole
/// on the top, where stamps that fell at the very front edge, or the back, were cut through there and their pearls
/// stood over the icing's rim.
TEST_F(SprinklesStepTest, PearlsShakenOverTheCakesTopLandWholeOnIt) {
    Options.WindowSize = {1560, 720};
    const Ref<DoughvaleSprinklesStepView> view =
        Start("Decorations/Topping", true,
              R"(<Object name="Topping" position="0 40 -2" template="Prefabs/GameScene/IcingCanvas/CakeIcing" />)");
    ASSERT_TRUE(view && !view->GetCanvases().empty());
    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    const auto shape = std::dynamic_pointer_cast<Engine::Texture2D>(
        canvas->Renderer->GetSharedMaterial()->GetTexture(SprinklesCanvas::SHAPE_TEXTURE));
    ASSERT_TRUE(shape);
    const Engine::Bounds top = canvas->GetSprinkledArea();
    const Ref<ItemContainer> pearlsShaker = FindShaker(*view, "Pearls");
    ASSERT_TRUE(pearlsShaker);
    const Ref<SceneObject> shaker = &pearlsShaker->GetObject();
    const Vector2 pearls = WhereIs(view, "Pearls");
    Press(pearls);
    const Vector2 lifted(pearls.x, pearls.y + 150);
    MoveTo(lifted, 0.3f);
    const float foot = Testing::GetDrawnBounds(*shaker).GetMin().y - lifted.y;
    // The shaker's foot over the back, the middle and the front of the top, to and fro across its middle part.
    for (const float share : {0.9f, 0.5f, 0.15f, 0.9f, 0.5f, 0.15f})
        for (const float x : {-0.3f, 0.3f})
            MoveTo(Vector2(top.Center.x + x * top.Size.x, top.GetMin().y + share * top.Size.y - foot), 0.6f);
    Release();
    Step();
    // Each sprinkled texel of the canvas, within the top's shape or beside it, as the canvas's quad shows it.
    const SceneObject& quad = canvas->Renderer->GetObject();
    const auto isOnTop = [&](Vector2 texel) {
        const Vector3 local = quad.InverseTransformPoint(canvas->TexturePositionToWorldPosition(texel));
        return shape->GetPixelBilinear(local.x + 0.5f, local.y + 0.5f).a > 0.5f;
    };
    int on = 0, past = 0;
    const auto pixels = canvas->GetTexture2D();
    ASSERT_TRUE(pixels);
    for (int y = 0; y < pixels->GetHeight(); ++y)
        for (int x = 0; x < pixels->GetWidth(); ++x)
            if (pixels->GetPixel(x, y).a > 0.5f)
                ++(isOnTop(Vector2(static_cast<float>(x), static_cast<float>(y))) ? on : past);
    ASSERT_GT(on, 1000) << "the shaker left hardly any sprinkles on the top";
    EXPECT_LT(past, on / 100) << past << " sprinkled texels lie past the top's edge, against " << on << " on it";
}

/// The sprinkling loop stops as the finger lifts; a child's quick tap on the dessert is still heard, with a shake,
/// while a finger that sprinkled for a while ends with the loop alone.
TEST_F(SprinklesStepTest, AQuickTapOnTheDessertIsHeardWithAShake) {
    const Ref<DoughvaleSprinklesStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<AudioManager> audio = AudioManager::Instance();
    const auto shake = AudioManager::LoadSFXClip("Shake", false);
    ASSERT_TRUE(shake);
    struct Touch {
        const char* name;
        float held;
        bool shakes;
    };
    for (const Touch& touch : {Touch{"a tap", 0.1f, true}, Touch{"a long stroke", 0.8f, false}}) {
        audio->StopSFX();
        const Vector2 topping{-60, 60};
        Press(topping);
        Step();
        EXPECT_TRUE(view->IsSFXPlaying()) << touch.name;
        MoveTo(topping + Vector2(60, 0), touch.held);
        Release();
        Step();
        EXPECT_FALSE(view->IsSFXPlaying()) << touch.name << ": the loop outlives the finger";
        EXPECT_EQ(audio->IsSFXPlaying(shake), touch.shakes) << touch.name;
        StepSeconds(0.5f);
    }
}

TEST_F(SprinklesStepTest, AStampLandsEachTimeTheFingerHasTravelledMoreThanTheThreshold) {
    const Ref<DoughvaleSprinklesStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    const Vector2 start{-60, 80};
    Press(start);
    std::vector<float> distances;
    for (int move = 1; move <= 6; ++move) {
        MoveTo(start + Vector2(4.0f * move, 0));
        distances.push_back(canvas->GetDistanceSinceLastRender());
    }
    // 12 units pass the threshold of 10: a stamp, and the rest is dropped.
    EXPECT_THAT(distances, testing::Pointwise(testing::FloatNear(0.5f), std::vector<float>{4, 8, 0, 4, 8, 0}));
    MoveTo({-60, 300});
    EXPECT_FALSE(canvas->GetTouchIsInsideTexture());
    EXPECT_NEAR(canvas->GetDistanceSinceLastRender(), 0, 0.5f) << "travel outside the icing adds nothing";
    Release();
}

/// Sprinkles shaken over one doughnut and then over another do not fall in the same pattern twice: each stamp of the
/// game's glaze lies turned its own way.
TEST_F(SprinklesStepTest, TheSameSprinklesFallEachTimeInAPatternOfTheirOwn) {
    Play(R"(
        <Sprinkles stepNickName="Sprinkle" canvasParent="Decorations/Topping">
          <components><component name="Cupcake" tag="SprinkleObject" /></components>
          <Tray prefab="SprinklesTray"><ScrollData name="0_Sprinkles" scrollDataPrefab="SprinklesScrollData" highlightSelected="true"
                useClearItem="true" clearItemPrefab="SprinklesClear" /></Tray>
        </Sprinkles>)",
         R"(<Object name="Topping" position="0 80 -2" template="Prefabs/GameScene/IcingCanvas/DoughnutGlaze" />)");
    const auto view = WaitForStep<DoughvaleSprinklesStepView>("Sprinkle");
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    ASSERT_EQ(view->GetCanvases().size(), 1u);
    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    // The middles of the back left and the front right doughnuts.
    const std::vector<Vector2> rings{{-190, 150}, {190, 10}};
    std::vector<Vector2> texels;
    for (const Vector2& ring : rings) {
        Tap(ring);
        Step();
        bool inside = false;
        texels.push_back(
            canvas->WorldPositionToTexturePosition(Vector3(ring, 0), CameraManager::FindMainCamera(), inside));
        EXPECT_TRUE(inside);
    }
    const auto pixels = canvas->GetTexture2D();
    ASSERT_TRUE(pixels);
    constexpr int REACH = 14;
    int sprinkled = 0, different = 0;
    for (int dy = -REACH; dy <= REACH; ++dy)
        for (int dx = -REACH; dx <= REACH; ++dx) {
            const float first =
                pixels->GetPixel(static_cast<int>(texels[0].x) + dx, static_cast<int>(texels[0].y) + dy).a;
            const float second =
                pixels->GetPixel(static_cast<int>(texels[1].x) + dx, static_cast<int>(texels[1].y) + dy).a;
            sprinkled += first > 0.5f;
            different += std::abs(first - second) > 0.5f;
        }
    EXPECT_GT(sprinkled, 20) << "no sprinkles fell on the first doughnut";
    EXPECT_GT(different, sprinkled / 3) << "the sprinkles fell alike on both doughnuts";
}

TEST_F(SprinklesStepTest, AToppingThatTheDessertLacksLeavesTheStepWithoutCanvases) {
    const Ref<DoughvaleSprinklesStepView> view = Start("NoSuchTopping");
    ASSERT_TRUE(view);
    EXPECT_EQ(TakeLog("has no part NoSuchTopping"), 1);
    EXPECT_TRUE(view->GetCanvases().empty());
    Tap(Vector2(view->GetNextButton()->GetObject().GetPosition()));
    EXPECT_TRUE(WaitForStep<RecipeStepViewBase>("After"));
}

TEST_F(SprinklesStepTest, ASmallDeviceTakesAwayACanvasMarkedOffForIt) {
    SettingsFile::Set("device.memoryMegabytes", "511");
    const Ref<DoughvaleSprinklesStepView> view = Start("Decorations/Topping", false);
    ASSERT_TRUE(view);
    const Ref<SceneObject> sprinkles =
        RecipeManager::Instance()->GetRecipeItem("Cupcake")->GetObject().FindChild("Decorations/Topping/Sprinkles");
    ASSERT_TRUE(sprinkles);
    EXPECT_FALSE(sprinkles->IsActiveSelf());
}

TEST(SprinklesText, AnInstructionIsFormattedWithoutArgumentsOrShownAsItIs) {
    struct Case {
        const char* Text;
        const char* Shown;
    };
    for (const Case& text : {Case{"Shake the sprinkles", "Shake the sprinkles"}, Case{"a {{b}} c", "a {b} c"},
                             Case{"Add {0} sprinkles", "Add {0} sprinkles"}, Case{"a stray { brace", "a stray { brace"},
                             Case{"and } this", "and } this"}})
        EXPECT_EQ(SprinklesRecipeStep::FormatWithoutArguments(text.Text), text.Shown) << text.Text;
}

TEST(SprinklesText, TheParticleHintEmitsByAreaWithAMinimum) {
    EXPECT_NEAR(SprinklesHint::EmissionRate({400, 300}), 11.05f, 0.01f);
    EXPECT_FLOAT_EQ(SprinklesHint::EmissionRate({100, 100}), SprinklesHint::MIN_EMISSION);
}

// The cake pop close up stands whole above the sprinkles' tray, as the pop stood on the counter on its plate, where its
// stick ran down behind the tray and out under its front.
TEST_F(SprinklesStepTest, TheCakePopCloseUpStandsClearOfTheTray) {
    ASSERT_TRUE(StartOn("CakePopZoomIn", "Pop/Sprinkles"));
    StepSeconds(1.5f);
    EXPECT_THAT(Testing::FindTraysOverItems(), testing::IsEmpty());
    EXPECT_THAT(Testing::FindMisplacedItems(), testing::IsEmpty());
}

/// A child holds the shaker over the sundae, its foot just above the glass's rim, as a real shaker is held, and shakes
/// it gently to and fro for two seconds: sprinkles fall down onto the scoop of ice cream and are seen all over it,
/// where they stayed at the shaker's foot, in the air above the scoop, and none was seen. Out of the tray, the shaker
/// is drawn in front of the glass, and the tray glows on it alone.
/// The sundae's sprinkles step, after a scoop of ice cream: its screen, the scoop as drawn, and the pearls' shaker in
/// the tray.
struct SundaeSprinkles {
    Ref<DoughvaleSprinklesStepView> View;
    Ref<SceneObject> Sundae;
    Engine::Bounds Scoop;
    Ref<ItemContainer> Pearls;
};

class SundaeSprinklesTest : public SprinklesStepTest {
protected:
    void SetUp() override {
        SprinklesStepTest::SetUp();
        if (!HasFatalFailure()) StartOnScoop();
    }

    void StartOnScoop() {
        PlayOn("Sundae", "Treat/Topping", R"(
            <AddDessertLayer stepNickName="IceCream" layerIndex="1">
              <components><component name="Treat" /></components>
              <LayerIngredient name="IceCream" localizationKey="LAYER_ICE_CREAM" />
            </AddDessertLayer>)");
        const Ref<AddDessertLayerStepViewBase> layer = WaitForScreen<AddDessertLayerStepViewBase>();
        ASSERT_TRUE(layer);
        const auto tub = layer->GetLayerIngredients().front().As<IceCreamDessertLayerIngredient>();
        ASSERT_TRUE(tub && tub->GetSpoon());
        const Ref<SceneObject> sundae = &RecipeManager::Instance()->GetRecipeItem("Treat")->GetObject();
        StepSeconds(0.5f);
        Drag(Vector2(tub->GetSpoon()->GetObject().GetPosition()), Vector2(sundae->GetPosition()), 0.3f);
        const auto view = WaitForStep<DoughvaleSprinklesStepView>("Sprinkle");
        ASSERT_TRUE(view);
        StepSeconds(1.5f);
        const Ref<SceneObject> iceCream = sundae->FindDescendant("IceCream");
        ASSERT_TRUE(iceCream);
        const Engine::Bounds scoop = Testing::GetDrawnBounds(*iceCream);
        const Ref<ItemContainer> pearls = FindShaker(*view, "Pearls");
        ASSERT_TRUE(pearls);
        m_Sundae = {view, sundae, scoop, pearls};
    }

    /// Shakes the shaker held at `held` a little to and fro, as a child does, and puts it back over where it was
    /// `taken`.
    void ShakeGentlyAndPutBack(Vector2 held, Vector2 taken) {
        for (int stroke = 0; stroke < 6; ++stroke) {
            MoveTo(held + Vector2(-12, 0), 0.17f);
            MoveTo(held + Vector2(12, 0), 0.17f);
        }
        MoveTo(taken + Vector2(0, 100), 0.3f);
        Release();
        StepSeconds(1);
    }

    SundaeSprinkles m_Sundae;
};

TEST_F(SundaeSprinklesTest, AGentleShakeJustOverTheSundaesIceCreamSprinklesIt) {
    const auto& [view, sundae, scoop, pearls] = m_Sundae;
    const Engine::Rect onScoop = Engine::Rect::FromMinMax(Vector2(scoop.GetMin()), Vector2(scoop.GetMax()));
    const Vector2 taken(pearls->GetObject().GetPosition());
    Press(taken);
    MoveTo(taken + Vector2(0, 100), 0.3f);
    const float foot = Testing::GetDrawnBounds(pearls->GetObject()).GetMin().y - (taken.y + 100);
    // Over the glass, as a real shaker is held: its foot just above the rim.
    const Ref<SceneObject> rim = sundae->FindChild("Rim");
    ASSERT_TRUE(rim);
    const Vector2 held(scoop.Center.x, Testing::GetDrawnBounds(*rim).GetMax().y + 10 - foot);
    MoveTo(held, 0.4f);
    float nearestDessert = std::numeric_limits<float>::max();
    for (const Ref<Renderer>& renderer : sundae->GetComponentsInChildren<Renderer>())
        if (Testing::IsDrawn(*renderer)) nearestDessert = std::min(nearestDessert, renderer->GetBounds().GetMin().z);
    EXPECT_LT(Testing::GetDrawnBounds(pearls->GetObject()).GetMax().z, nearestDessert)
        << "the shaker is drawn down inside the glass";
    int glowing = 0;
    for (const auto& item : view->GetTrayController()->GetTrayDataController()->GetCurrentScrollData()->ComponentList)
        glowing += item && item->ItemIsHighlighted;
    EXPECT_EQ(glowing, 1) << "the tray glows on the shaker chosen when the step opened as well";
    const Testing::ScreenPicture before = Testing::DrawScreen();
    ShakeGentlyAndPutBack(held, taken);
    const float sprinkled = Testing::DrawScreen().GetChangeFrom(before, onScoop);
    EXPECT_GT(sprinkled, 0.12f) << "a gentle shake over the scoop left sprinkles on " << sprinkled * 100 << " % of it";
}

/// A child carries the shaker's picture to the middle of the scoop, as it puts any item onto what it goes on, its foot
/// hanging down in front of the glass: shaken there, it sprinkles the scoop under it, where nothing fell.
TEST_F(SundaeSprinklesTest, AShakerHeldWithItsMiddleOverTheScoopSprinklesIt) {
    const Ref<DoughvaleSprinklesStepView>& view = m_Sundae.View;
    const Ref<ItemContainer>& pearls = m_Sundae.Pearls;
    ASSERT_FALSE(view->GetCanvases().empty());
    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    const Vector2 taken(pearls->GetObject().GetPosition());
    Press(taken);
    MoveTo(taken + Vector2(0, 100), 0.3f);
    const Vector2 middle = Vector2(Testing::GetDrawnBounds(pearls->GetObject()).Center) - (taken + Vector2(0, 100));
    const Vector2 held = Vector2(m_Sundae.Scoop.Center) - middle;
    MoveTo(held, 0.4f);
    ASSERT_LT(Testing::GetDrawnBounds(pearls->GetObject()).GetMin().y, canvas->GetSprinkledArea().GetMin().y)
        << "the shaker's foot is over the top that takes sprinkles";
    ShakeGentlyAndPutBack(held, taken);
    EXPECT_GT(CountSprinkled(*canvas), 0) << "the shaker shaken over the scoop left no sprinkles on it";
    EXPECT_EQ(Added(view), std::vector<std::string>{"Pearls"});
}

}

namespace Kelto::Baking::FinishingTests {

/// A dessert whose sprinkles step a child plays, and the part of it under which its sprinkles lie.
struct SprinkledDessert {
    const char* Prefab;
    const char* CanvasParent;
    int ScreenWidth;
};

class ShakerOnASlantTest : public SprinklesStepTest, public testing::WithParamInterface<SprinkledDessert> {};

/// A child takes a shaker of the low tray and carries it up on a slant to the dessert that stands well to its side, the
/// way a finger goes, the first moves mostly sideways: the shaker comes out and sprinkles the dessert, where the tray
/// took the finger for a scroll and slid along under it. The tray rests with no shaker cut in two by either of its
/// ends: when the step opens, after the shaker is put back, and after a swipe along it.
TEST_P(ShakerOnASlantTest, AShakerCarriedOnASlantComesOutAndTheTrayRestsOnWholeShakers) {
    Options.WindowSize = {GetParam().ScreenWidth, 720};
    const auto view = StartOn(GetParam().Prefab, GetParam().CanvasParent);
    ASSERT_TRUE(view && !view->GetCanvases().empty());
    StepSeconds(1.5f);
    const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    // The shakers drawn in the tray now, each by the picture of its shaker.
    const auto shown = [&] {
        std::vector<Engine::Bounds> shakers;
        for (int i = 0; i < scroller->GetContainerCount(); ++i) {
            const auto container = scroller->GetItemContainer(i);
            const auto sprite =
                container ? container->GetObject().GetComponentInChildren<SprinklesDragSprite>() : nullptr;
            const auto picture =
                sprite && sprite->GetSprite() ? sprite->GetSprite()->GetObject().GetComponent<Renderer>() : nullptr;
            if (picture && Testing::IsDrawn(*picture)) shakers.push_back(picture->GetBounds());
        }
        std::ranges::sort(shakers, {}, [](const Engine::Bounds& bounds) { return bounds.Center.x; });
        return shakers;
    };
    const float begin = scroller->BeginClippingPoint->GetPosition().x,
                end = scroller->EndClippingPoint->GetPosition().x;
    const auto cut = [&] {
        std::vector<float> cutAt;
        for (const Engine::Bounds& shaker : shown())
            for (const float edge : {begin, end})
                if (shaker.GetMin().x < edge - 2 && shaker.GetMax().x > edge + 2) cutAt.push_back(shaker.Center.x);
        return cutAt;
    };
    EXPECT_THAT(cut(), testing::IsEmpty()) << "a shaker is cut by the tray's end when the step opens";

    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    const auto painted = [&] { return CountSprinkled(*canvas); };
    // The shaker in the tray furthest to the dessert's right, carried to it leftwards, the way the tray can scroll.
    const Vector2 top(canvas->GetSprinkledArea().Center.x, canvas->GetSprinkledArea().GetMax().y + 40);
    std::optional<Vector2> taken;
    for (const Engine::Bounds& shaker : shown())
        if (shaker.GetMax().x < end) taken = Vector2(shaker.Center);
    ASSERT_TRUE(taken && taken->x > top.x + 100) << "no shaker in the tray to the dessert's right";
    const Vector2 first = *taken;
    Press(first);
    MoveTo(first + Vector2(-90, 20), 0.25f);
    MoveTo(top, 0.5f);
    for (int shake = 0; shake < 4; ++shake) {
        MoveTo(top + Vector2(-30, 0), 0.12f);
        MoveTo(top + Vector2(30, 0), 0.12f);
    }
    Step();
    EXPECT_GT(painted(), 0) << "the shaker carried on a slant left no sprinkles on the dessert";
    EXPECT_FALSE(view->GetRecipeStep()->GetAddedItems().empty());
    Release();
    StepSeconds(2);
    EXPECT_THAT(cut(), testing::IsEmpty()) << "the tray came to rest with a shaker cut by its end";

    // A sideways swipe along the tray scrolls it, and it rests on whole shakers again.
    const Vector2 middle((begin + end) / 2, first.y);
    Press(middle + Vector2(60, 0));
    MoveTo(middle - Vector2(60, 0), 0.8f);
    StepSeconds(0.2f);
    Release();
    StepSeconds(2);
    EXPECT_THAT(cut(), testing::IsEmpty()) << "the tray came to rest with a shaker cut by its end after a scroll";
}

INSTANTIATE_TEST_SUITE_P(Desserts, ShakerOnASlantTest,
                         testing::Values(SprinkledDessert{"CandyApple", "Apple", 1560},
                                         SprinkledDessert{"CandyApple", "Apple", 1280},
                                         SprinkledDessert{"CakePopZoomIn", "Pop/Sprinkles", 1280}),
                         [](const testing::TestParamInfo<SprinkledDessert>& info) {
                             return std::string(info.param.Prefab) + std::to_string(info.param.ScreenWidth);
                         });

}

namespace Kelto::Baking::FinishingTests {

class SprinklesHandTest : public SprinklesStepTest, public testing::WithParamInterface<SprinkledDessert> {};

/// The hand that shows the sprinkling rubs a finger to and fro over the dessert's top, further than its own width, with
/// sprinkles of the chosen kind falling from the finger, so that it reads as a rub that sprinkles and not as a tap; a
/// finger that goes the hand's way sprinkles the dessert, and is heard.
TEST_P(SprinklesHandTest, TheHandRubsTheTopWithSprinklesFallingAndCopyingItSprinkles) {
    Options.WindowSize = {GetParam().ScreenWidth, 720};
    const auto view = StartOn(GetParam().Prefab, GetParam().CanvasParent);
    ASSERT_TRUE(view && !view->GetCanvases().empty());
    const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
    const Ref<ParticleSystem> falling = canvas->GetFallingSprinkles();
    ASSERT_TRUE(falling) << "no sprinkles to fall from the hand's finger";
    const Engine::Bounds top = canvas->GetSprinkledArea();
    const auto pressedFinger = [&]() -> std::optional<Vector2> {
        for (const auto& sprite : canvas->GetHandHint()->GetComponentsInChildren<Sprites::KeltoSprite>()) {
            const Ref<Renderer> drawn = sprite->GetObject().GetComponent<Renderer>();
            if (drawn && Testing::IsDrawn(*drawn) && sprite->GetCurrentSprite() == "HandDown")
                return Vector2(sprite->GetObject().GetParent()->GetPosition());
        }
        return std::nullopt;
    };
    std::vector<Vector2> path;
    int fell = 0;
    float lowest = FLT_MAX;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::optional<Vector2> finger = pressedFinger();
            if (finger) {
                path.push_back(*finger);
                fell = std::max(fell, falling->GetParticleCount());
                for (const Particle& particle : falling->GetParticles())
                    lowest = std::min(lowest, particle.Position.y - finger->y);
            }
            return !finger && !path.empty();
        },
        10))
        << "no hand rubbed the top and lifted";
    const auto [left, right] = std::ranges::minmax(path, {}, [](Vector2 at) { return at.x; });
    EXPECT_GT(right.x - left.x, top.Size.x * 0.5f) << "the hand's rub is too short to tell from a tap";
    EXPECT_TRUE(top.Contains({path.front().x, path.front().y, top.Center.z}))
        << "the hand presses beside the top, at " << path.front().x << ", " << path.front().y << ", not within "
        << top.GetMin().x << ", " << top.GetMin().y << " to " << top.GetMax().x << ", " << top.GetMax().y;
    EXPECT_GT(fell, 3) << "no sprinkles fall from the hand's finger";
    EXPECT_LT(lowest, -10) << "the sprinkles by the hand's finger do not fall";
    EXPECT_EQ(falling->GetParticleCount(), 0) << "sprinkles stay in the air once the hand has gone";

    bool heard = false;
    Press(path.front());
    for (const Vector2& point : path) {
        MoveTo(point, Engine::Time::FRAME);
        heard = heard || view->IsSFXPlaying();
    }
    Release();
    StepSeconds(0.3f);
    EXPECT_GT(CountSprinkled(*canvas), 0) << "a finger that went the hand's way left no sprinkles";
    EXPECT_FALSE(view->GetRecipeStep()->GetAddedItems().empty());
    EXPECT_TRUE(heard) << "a finger that went the hand's way was silent";
}

INSTANTIATE_TEST_SUITE_P(Desserts, SprinklesHandTest,
                         testing::Values(SprinkledDessert{"CandyApple", "Apple", 1280},
                                         SprinkledDessert{"CakePopZoomIn", "Pop/Sprinkles", 1560}),
                         [](const testing::TestParamInfo<SprinkledDessert>& info) {
                             return std::string(info.param.Prefab) + std::to_string(info.param.ScreenWidth);
                         });

}

namespace Kelto::Baking::FinishingTests {

// The cupcakes' tin on the counter stands whole above the sprinkles' tray and clear of its rim, where the tray's shelf
// hid the tin's foot.
TEST_F(SprinklesStepTest, TheCupcakeTinStandsWholeAboveTheTray) {
    PlayOn("BakedCupcakes", "Cakes/IcingAnchor", {}, R"(sceneSetupIndex="3")");
    const auto view = WaitForStep<DoughvaleSprinklesStepView>("Sprinkle");
    ASSERT_TRUE(view);
    StepSeconds(2);
    const Ref<SceneObject> shelf = view->GetTrayController()->GetObject().FindDescendant("Shelf");
    ASSERT_TRUE(shelf);
    const Engine::Bounds tin = Testing::GetDrawnBounds(RecipeManager::Instance()->GetRecipeItem("Treat")->GetObject(),
                                                       Testing::eDrawnParts::OwnPicture);
    EXPECT_GE(tin.GetMin().y, Testing::GetDrawnBounds(*shelf).GetMax().y) << "the tray's shelf hides the tin's foot";
    EXPECT_THAT(Testing::FindTraysOverItems(), testing::IsEmpty());
    EXPECT_THAT(Testing::FindItemsOnTrayRims(), testing::IsEmpty())
        << "clear of the tray, the tin seems to stand on it";
}

}
