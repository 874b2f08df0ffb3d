#include "FinishingFixture.h"
#include "engine/platform/SettingsFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "framework/ui/components/scrollers/transform/TransformableController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/rendering/Outline.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DecoratingTrayController.h"
#include "game/props/trays/DoughvaleTabButtonGroup.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "play/DrawnPlacement.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"
#include "support/HeardClips.h"

#include <limits>
#include <map>

namespace Kelto::Baking::FinishingTests {

using UI::Scrollers::DroppedItem;
using UI::Scrollers::ScrollItemController;
using UI::Scrollers::TransformableController;

constexpr const char* DECORATING = R"(
    <Decorating stepNickName="Decorate" minRequired="3" decorativeType="NonEatable" stickerStartScale="1.5">
      <components><component name="Cupcake" tag="DecoratingObject" /></components>
      <Tray prefab="DecoratingTray" tabsPrefab="DecoratingTabs">
        <ScrollData name="0_Fruit" spriteAtlas="Decorations" itemPrefab="StickerScrollDataItem">
          <ScrollItem name="FruitCherry" /><ScrollItem name="FruitKiwi" /><ScrollItem name="FruitStrawberry" />
          <ScrollItem name="FruitRaspberry" /></ScrollData>
        <ScrollData name="1_Candles" spriteAtlas="Decorations"><ScrollItem name="CandleStar" /></ScrollData>
      </Tray>
    </Decorating>)";

class DecoratingStepTest : public FinishingTest {
protected:
    Ref<DoughvaleDecoratingStepView> Start(std::string_view dessertChildren = {},
                                           std::string_view besideDecorations = {},
                                           std::string_view cakeLayer = "Eatable") {
        Play(DECORATING, dessertChildren, cakeLayer, besideDecorations);
        const auto view = WaitForStep<DoughvaleDecoratingStepView>("Decorate");
        StepSeconds(1.5f);
        return view;
    }

    static Vector2 WhereIs(const Ref<RecipeStepViewBase>& view, const std::string& itemId) {
        const Ref<ScrollItemController> scroller =
            view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return Vector2(container->GetObject().GetPosition());
        ADD_FAILURE() << "no " << itemId << " in the tray";
        return {};
    }

    static bool IsNextShown(const Ref<RecipeStepViewBase>& view) {
        return view->GetNextButton()->GetObject().IsActiveInHierarchy();
    }

    static std::vector<Ref<DroppedItem>> OnDessert(const Ref<DecoratingStepView>& view) {
        return view->GetDecoratingTarget()->GetDecorativeAnchor()->GetComponentsInChildren<DroppedItem>();
    }

    static float AddedCount(const Ref<RecipeStepViewBase>& view) {
        float count = 0;
        for (const auto& [id, quantity] : view->GetRecipeStep()->GetAddedItems())
            count += quantity;
        return count;
    }

    /// Taps the cherry in the tray twelve times and expects every treat to have landed within `within`.
    void ExpectTappedCherriesLandWithin(const Ref<DoughvaleDecoratingStepView>& view, const Bounds& within) {
        const Vector2 cherry = WhereIs(view, "FruitCherry");
        for (int tap = 0; tap < 12; ++tap) {
            Tap(cherry);
            Step();
        }
        const auto stickers = view->GetStage()->GetStickersOnStage();
        ASSERT_EQ(stickers.size(), 12u);
        for (const auto& sticker : stickers) {
            const Vector3 at = sticker->GetObject().GetPosition();
            EXPECT_TRUE(at.x > within.GetMin().x && at.x < within.GetMax().x && at.y > within.GetMin().y &&
                        at.y < within.GetMax().y)
                << "a treat at " << at.x << ", " << at.y;
        }
    }
};

TEST_F(DecoratingStepTest, TheNextButtonFollowsTheRequiredCountAndTheStickersStayOnTheDessert) {
    SettingsFile::Set("device.memoryMegabytes", "512");
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<Gameplay::Stickers::StickerOnStageManager> stage = view->GetStage();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->MaxNbSticker, DecoratingStepView::MAX_DECORATIVE_ITEM);
    EXPECT_FALSE(IsNextShown(view));

    Tap(WhereIs(view, "FruitCherry"));
    Tap(WhereIs(view, "FruitKiwi"));
    Step(2);
    EXPECT_FALSE(IsNextShown(view)) << "two of three";
    Tap(WhereIs(view, "FruitStrawberry"));
    Step(2);
    EXPECT_TRUE(IsNextShown(view));
    Testing::Screenshot("decorating-three-stickers");

    stage->RemoveSticker(stage->GetStickersOnStage().front()->GetObject());
    Step(2);
    EXPECT_FALSE(IsNextShown(view)) << "one was taken away";
    EXPECT_FLOAT_EQ(AddedCount(view), 2);
    // The raspberry lies past the tray's end until the list is scrolled, and takes no touch there.
    Tap(WhereIs(view, "FruitKiwi"));
    Step(2);
    EXPECT_TRUE(IsNextShown(view));
    EXPECT_EQ(RecipeManager::Instance()->GetBakeStepEvent().NumDecorationsAdded, 4);
    EXPECT_EQ(RecipeManager::Instance()->GetBakeStepEvent().NumDecorationsRemoved, 1);

    Tap(Vector2(view->GetNextButton()->GetObject().GetPosition()));
    const auto after = WaitForStep<RecipeStepViewBase>("After");
    ASSERT_TRUE(after);
    const Ref<RecipeItem> cupcake = RecipeManager::Instance()->GetRecipeItem("Cupcake");
    const auto stickers = cupcake->GetDecorativeAnchor()->GetComponentsInChildren<DroppedItem>();
    ASSERT_EQ(stickers.size(), 3u) << "they left with the dessert";
    for (const Ref<DroppedItem>& sticker : stickers) {
        const auto gesture =
            sticker->GetObject().GetComponentInChildren<TransformableController>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(gesture);
        EXPECT_FALSE(gesture->IsEnabled) << "no longer draggable once the step is over";
    }
}

TEST_F(DecoratingStepTest, ASmallDeviceTakesFifteenStickersAndARefusedOneIsNoDecoration) {
    SettingsFile::Set("device.memoryMegabytes", "511");
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetStage()->MaxNbSticker, DecoratingStepView::MAX_DECORATIVE_ITEM_LOW_END);
    const Vector2 cherry = WhereIs(view, "FruitCherry");
    for (int tap = 0; tap < 17; ++tap) {
        Tap(cherry);
        Step();
    }
    EXPECT_EQ(view->GetStage()->GetStickersOnStage().size(), 15u);
    EXPECT_FLOAT_EQ(AddedCount(view), 15) << "a refused sticker is no decoration";
    EXPECT_EQ(view->GetDecorations().size(), 15u);
}

TEST_F(DecoratingStepTest, ATappedTreatLandsOnTheDessertAndNeverBesideIt) {
    // A tall stick standing up out of the dessert, as an apple's does: a treat hanging on it would float in the air.
    const Ref<DoughvaleDecoratingStepView> view = Start({}, R"(
        <Object name="Stick" position="0 420 1" scale="0.2 4 1"><KeltoSprite
          atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
        </Object>)");
    ASSERT_TRUE(view);
    // Lowered, the dessert leaves the spot where tapped treats land above itself, by its stick.
    SceneObject& dessert = view->GetDecoratingTarget()->GetObject();
    dessert.SetPosition(dessert.GetPosition() - Vector3(0, 400, 0));
    const Bounds cake = dessert.FindChild("Decorations/Cake")->GetComponent<Renderer>()->GetBounds();
    ExpectTappedCherriesLandWithin(view, cake);
}

// A dessert that stands away from where tapped treats land, as the cake pops' balls high above it, takes them spread
// over the top of its middle, where they all came down on its edge nearest that spot, piled on its corners.
TEST_F(DecoratingStepTest, TappedTreatsSpreadOverADessertThatStandsAwayFromTheirSpot) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    SceneObject& dessert = view->GetDecoratingTarget()->GetObject();
    dessert.SetPosition(dessert.GetPosition() + Vector3(0, 260, 0));
    const Bounds cake = dessert.FindChild("Decorations/Cake")->GetComponent<Renderer>()->GetBounds();
    ExpectTappedCherriesLandWithin(view, cake);
    std::map<std::pair<int, int>, int> spots;
    float lowest = cake.GetMax().y, highest = cake.GetMin().y, sum = 0;
    const auto stickers = view->GetStage()->GetStickersOnStage();
    for (const auto& sticker : stickers) {
        const Vector3 at = sticker->GetObject().GetPosition();
        ++spots[{static_cast<int>(at.x / 8), static_cast<int>(at.y / 8)}];
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        sum += at.y;
    }
    for (const auto& [spot, count] : spots)
        EXPECT_LT(count, 3) << count << " treats on one spot at " << spot.first * 8 << ", " << spot.second * 8;
    EXPECT_GT(highest - lowest, 0.15f * cake.Size.y) << "the treats all land along one edge";
    EXPECT_GT(sum / static_cast<float>(stickers.size()), cake.Center.y) << "the treats land low on the dessert";
}

// Tapped treats land on what is eaten, as the doughnuts on their mould, not on the bare mould between them (the cake
// here), and each apart from those already there, where they came down on each other.
TEST_F(DecoratingStepTest, TappedTreatsLandApartOnWhatIsEaten) {
    const Ref<DoughvaleDecoratingStepView> view = Start(R"(
        <Object name="Left" layer="Eatable" position="-120 30 -1" scale="0.55 0.55 1"><KeltoSprite
          atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
        </Object>
        <Object name="Right" layer="Eatable" position="120 30 -1" scale="0.55 0.55 1"><KeltoSprite
          atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
        </Object>)",
                                                        {}, "Default");
    ASSERT_TRUE(view);
    SceneObject& dessert = view->GetDecoratingTarget()->GetObject();
    std::vector<Bounds> eaten;
    for (const char* name : {"Decorations/Left", "Decorations/Right"})
        eaten.push_back(dessert.FindChild(name)->GetComponent<Renderer>()->GetBounds());
    const Vector2 cherry = WhereIs(view, "FruitCherry");
    for (int tap = 0; tap < 6; ++tap) {
        Tap(cherry);
        Step();
    }
    std::vector<Vector2> landed;
    for (const auto& sticker : view->GetStage()->GetStickersOnStage())
        landed.emplace_back(sticker->GetObject().GetPosition());
    ASSERT_EQ(landed.size(), 6u);
    for (const Vector2& at : landed)
        EXPECT_TRUE(std::ranges::any_of(eaten,
                                        [&](const Bounds& part) {
                                            return part.Contains({at.x, at.y, part.Center.z});
                                        }))
            << "a treat on the bare mould at " << at.x << ", " << at.y;
    float closest = FLT_MAX;
    for (size_t a = 0; a < landed.size(); ++a)
        for (size_t b = a + 1; b < landed.size(); ++b)
            closest = std::min(closest, glm::distance(landed[a], landed[b]));
    EXPECT_GT(closest, 40) << "two treats came down " << closest << " units apart, on each other";
}

// Once the middle of the dessert holds all the treats it can, the next ones land apart on the rest of it, where they
// came down on those already there; only a dessert covered all over takes them touching.
TEST_F(DecoratingStepTest, TappedTreatsPastTheMiddlesRoomLandApartOnTheRestOfTheDessert) {
    // Treats as small beside the cupcake as they are on a dessert of the game's.
    std::string step = DECORATING;
    step.replace(step.find("stickerStartScale=\"1.5\""), 23, "stickerStartScale=\"0.5\"");
    Play(step);
    const auto view = WaitForStep<DoughvaleDecoratingStepView>("Decorate");
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    const Vector2 cherry = WhereIs(view, "FruitCherry");
    constexpr int TREATS = 12;
    for (int tap = 0; tap < TREATS; ++tap) {
        Tap(cherry);
        Step();
    }
    std::vector<Bounds> drawn;
    for (const auto& sticker : view->GetStage()->GetStickersOnStage())
        drawn.push_back(Testing::GetDrawnBounds(sticker->GetObject()));
    ASSERT_EQ(drawn.size(), static_cast<size_t>(TREATS));
    // The corners of a treat's box are empty: each is looked at without its outer tenth on every side.
    const auto inner = [](const Bounds& box) {
        return Bounds{{box.Center.x, box.Center.y, 0}, {box.Size.x * 0.8f, box.Size.y * 0.8f, 1}};
    };
    int touching = 0;
    for (size_t a = 0; a < drawn.size(); ++a)
        for (size_t b = a + 1; b < drawn.size(); ++b)
            touching += inner(drawn[a]).Intersects(inner(drawn[b]));
    if (touching) Testing::Screenshot("decorating-twelve-treats");
    EXPECT_EQ(touching, 0) << touching << " pairs of treats touch on a dessert with room for them";
    // And each lies on the cupcake's picture, not in the air beside its rounded top: the screen under its middle
    // changes when the cupcake is hidden.
    for (const auto& sticker : view->GetStage()->GetStickersOnStage())
        sticker->GetObject().SetActive(false);
    const Testing::ScreenPicture withCake = Testing::DrawScreen();
    SceneObject& cake = *view->GetDecoratingTarget()->GetObject().FindChild("Decorations/Cake");
    cake.SetActive(false);
    const Testing::ScreenPicture without = Testing::DrawScreen();
    cake.SetActive(true);
    for (const Bounds& treat : drawn) {
        const Color on = withCake.At(Vector2(treat.Center)), off = without.At(Vector2(treat.Center));
        EXPECT_GT(std::abs(on.r - off.r) + std::abs(on.g - off.g) + std::abs(on.b - off.b), 0.05f)
            << "a treat in the air at " << treat.Center.x << ", " << treat.Center.y;
    }
}

TEST_F(DecoratingStepTest, ATappedTreatLandsOnAGlassAndNotBesideItsStraw) {
    // A glass has nothing under its decorating anchor: its picture stands beside it, with a straw leaning out of it
    // high above the rim, where a treat would hang in the air over the wall.
    const Ref<DoughvaleDecoratingStepView> view = Start({}, R"(
        <Object name="StrawPlace" position="120 200 1"><StrawAnchor anchorType="Straw" />
          <Object name="Straw" position="0 300 0" scale="0.2 4 1"><KeltoSprite
            atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
          </Object>
        </Object>)");
    ASSERT_TRUE(view);
    SceneObject& dessert = view->GetDecoratingTarget()->GetObject();
    const Ref<SceneObject> glass = dessert.FindChild("Decorations/Cake");
    ASSERT_TRUE(glass);
    glass->SetParent(&dessert);
    dessert.SetPosition(dessert.GetPosition() - Vector3(0, 300, 0));
    const Bounds body = glass->GetComponent<Renderer>()->GetBounds();
    ExpectTappedCherriesLandWithin(view, body);
}

/// A glass's shadow lies wider than the glass on the counter: a treat let go at the glass's edge slides onto the glass,
/// not only as far in as the shadow's end, where it stayed half beside the glass.
TEST_F(DecoratingStepTest, ATreatLetGoAtAGlasssEdgeSlidesOntoTheGlassAndNotOntoItsShadow) {
    const Ref<DoughvaleDecoratingStepView> view = Start(
        {}, R"(<Object name="Shadow" template="Prefabs/GameScene/Props/Shadow" position="0 -120 2" scale="4 1 1" />)");
    ASSERT_TRUE(view);
    SceneObject& dessert = view->GetDecoratingTarget()->GetObject();
    const Ref<SceneObject> glass = dessert.FindChild("Decorations/Cake");
    ASSERT_TRUE(glass);
    glass->SetParent(&dessert);
    StepSeconds(1);
    const Bounds body = glass->GetComponent<Renderer>()->GetBounds();
    const Vector2 kiwi = WhereIs(view, "FruitKiwi");
    Press(kiwi);
    MoveTo(kiwi + Vector2(0, 60), 0.1f);
    MoveTo({body.GetMax().x - 4, body.Center.y}, 0.3f);
    Release();
    StepSeconds(0.5f);
    ASSERT_EQ(view->GetStage()->GetStickersOnStage().size(), 1u);
    const Bounds placed = Testing::GetDrawnBounds(view->GetStage()->GetStickersOnStage().front()->GetObject());
    EXPECT_LE(placed.GetMax().x, body.GetMax().x + 1)
        << "the kiwi reaches " << placed.GetMax().x - body.GetMax().x << " units past the glass, over its shadow";
}

/// A drink's glass narrows towards its foot, and the box round it is as wide as its rim: a cherry let go at its side,
/// halfway down, goes up onto the glass's top, whole within the rim, where it stayed half beside the glass in the air.
TEST_F(DecoratingStepTest, ATreatLetGoAtTheSideOfANarrowingGlassGoesOntoItsTop) {
    Options.WindowSize = Vector2Int(1560, 720);
    StartRecipe("Finishing", fmt::format(R"(
        <recipe>
          <Components><Component name="SlushGlass" prefabName="Glass_1" type="BOWL" /></Components>
          <steps>
            <Empty stepNickName="Before"><components><component name="SlushGlass" /></components></Empty>
            {}
            <Empty stepNickName="After"><components><component name="SlushGlass" /></components></Empty>
          </steps>
        </recipe>)",
                                         R"(
    <Decorating stepNickName="Decorate" minRequired="1" decorativeType="NonEatable" stickerStartScale="0.6"
                maxStickerScale="1.2">
      <components><component name="SlushGlass" tag="DecoratingObject" /></components>
      <Tray prefab="DecoratingTray" tabsPrefab="DecoratingTabs">
        <ScrollData name="0_Fruit" spriteAtlas="Decorations" itemPrefab="StickerScrollDataItem">
          <ScrollItem name="FruitCherry" /><ScrollItem name="FruitKiwi" /></ScrollData>
      </Tray>
    </Decorating>)"));
    const auto view = WaitForStep<DoughvaleDecoratingStepView>("Decorate");
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    SceneObject& glass = view->GetDecoratingTarget()->GetObject();
    const Ref<DynamicMixture> content = glass.GetComponentInChildren<DynamicMixture>();
    ASSERT_TRUE(content && !content->GetCurrentReferenceLines().empty());
    const Bounds front = glass.FindChild("Front")->GetComponent<Renderer>()->GetBounds();
    // The glass's left wall, from its rim down to its foot.
    const std::vector<Line> walls = content->GetCurrentReferenceLines();
    const auto wallAt = [&](float y) {
        const Line& wall = *std::ranges::min_element(
            walls, {}, [&](const Line& line) { return std::abs((line.P1.y + line.P2.y) / 2 - y); });
        return wall.GetX(y);
    };
    float rim = -FLT_MAX;
    for (const Line& line : walls)
        rim = std::max({rim, line.P1.y, line.P2.y});
    const Vector2 cherry = WhereIs(view, "FruitCherry");
    Press(cherry);
    MoveTo(cherry + Vector2(0, 60), 0.1f);
    MoveTo({wallAt(front.Center.y - 40) + 4, front.Center.y - 40}, 0.3f);
    Release();
    StepSeconds(0.5f);
    ASSERT_EQ(view->GetStage()->GetStickersOnStage().size(), 1u) << "let go on the glass's side it goes back";
    const Bounds placed = Testing::GetDrawnBounds(view->GetStage()->GetStickersOnStage().front()->GetObject());
    Testing::Screenshot("decorating-glass-side");
    EXPECT_NEAR(placed.Center.y, rim, 2) << "the cherry let go at the glass's side did not go up onto its top";
    EXPECT_GE(placed.GetMin().x, wallAt(rim) - 1)
        << "the cherry hangs " << wallAt(rim) - placed.GetMin().x << " units beside the glass's rim";
    EXPECT_LE(placed.GetMax().x, 2 * front.Center.x - wallAt(rim) + 1);
}

/// Two pieces standing apart under icing laid over both, as crispy squares on their plate: a treat let go over the gap
/// between them slides onto the top of the nearer one, where it stayed over the gap, in the air over the plate.
TEST_F(DecoratingStepTest, ATreatLetGoBetweenPiecesStandingApartSlidesOntoTheNearerOne) {
    const Ref<DoughvaleDecoratingStepView> view = Start(R"(
        <Object name="Other" layer="Eatable" scale="1.6 1.6 1"><KeltoSprite
          atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
        </Object>
        <Object name="Icing" layer="Eatable"><MeshRenderer mesh="Quad"><material><Material shader="Engine/Tinted" />
        </material></MeshRenderer></Object>)");
    ASSERT_TRUE(view);
    SceneObject& dessert = view->GetDecoratingTarget()->GetObject();
    const Ref<SceneObject> cake = dessert.FindChild("Decorations/Cake"), other = dessert.FindChild("Decorations/Other");
    ASSERT_TRUE(cake && other);
    const Bounds left = cake->GetComponent<Renderer>()->GetBounds();
    constexpr float GAP = 120;
    other->SetPosition(cake->GetPosition() + Vector3(left.Size.x + GAP, 0, 0));
    const Ref<SceneObject> icing = dessert.FindChild("Decorations/Icing");
    icing->SetPosition({left.GetMax().x + GAP / 2, left.Center.y, cake->GetPosition().z - 1});
    icing->SetLocalScale({2 * left.Size.x + GAP - 20, left.Size.y / 2, 1});
    StepSeconds(1);
    const Bounds right = other->GetComponent<Renderer>()->GetBounds();
    const Vector2 kiwi = WhereIs(view, "FruitKiwi");
    Press(kiwi);
    MoveTo(kiwi + Vector2(0, 60), 0.1f);
    MoveTo({left.GetMax().x + GAP / 2 - 10, left.Center.y}, 0.3f);
    Release();
    StepSeconds(0.5f);
    ASSERT_EQ(view->GetStage()->GetStickersOnStage().size(), 1u) << "over the gap it goes back to the tray";
    const Bounds placed = Testing::GetDrawnBounds(view->GetStage()->GetStickersOnStage().front()->GetObject());
    EXPECT_LE(placed.GetMax().x, left.GetMax().x + 1)
        << "the kiwi reaches " << placed.GetMax().x - left.GetMax().x << " units past the nearer piece, over the gap";
    EXPECT_GE(placed.GetMin().x, left.GetMin().x - 1);
    EXPECT_LT(placed.GetMax().x, right.GetMin().x);
}

TEST_F(DecoratingStepTest, ATreatInTheTrayAnswersTheFingerAsItLandsAndATapIsHeardOnce) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    std::vector<std::string> placing;
    for (int n = 1; n <= DecoratingDraggableItemContainer::TAP_SFX_COUNT; ++n)
        placing.push_back(fmt::format(fmt::runtime(DecoratingDraggableItemContainer::TAP_SFX_FORMAT), n));
    const Ref<ScrollItemController> scroller =
        view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    const auto containerOf = [&](const std::string& itemId) -> Ref<UI::Scrollers::ItemContainer> {
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return container;
        return nullptr;
    };
    const Ref<UI::Scrollers::ItemContainer> cherry = containerOf("FruitCherry");
    ASSERT_TRUE(cherry);
    const float rest = cherry->GetObject().GetLocalScale().x;
    Testing::HeardClips heard;

    // Held down: heard and swollen at once; let go, the tap places the cherry without a second sound.
    Press(WhereIs(view, "FruitCherry"));
    Step();
    EXPECT_EQ(heard.Count(placing), 1) << "a finger held on the cherry is silent";
    EXPECT_GT(cherry->GetObject().GetLocalScale().x, rest * 1.05f) << "a finger held on the cherry leaves it still";
    StepSeconds(0.6f);
    Release();
    StepSeconds(0.3f);
    EXPECT_EQ(view->GetStage()->GetStickersOnStage().size(), 1u) << "the tap places the cherry";
    EXPECT_EQ(heard.Count(placing), 1) << "the tap is heard again as the finger lifts";
    EXPECT_FLOAT_EQ(cherry->GetObject().GetLocalScale().x, rest) << "the cherry stays swollen";

    // A finger that slides the strip along places nothing, and was heard as it landed.
    heard.Clear();
    const Vector2 kiwi = WhereIs(view, "FruitKiwi");
    Press(kiwi);
    Step();
    MoveTo(kiwi + Vector2(-160, 0), 0.3f);
    Release();
    StepSeconds(0.3f);
    EXPECT_EQ(heard.Count(placing), 1) << "a finger that slid the strip was silent";
}

/// The treat that the child taps stands in a golden rim in the tray until another is tapped; what lands on the dessert
/// has none.
TEST_F(DecoratingStepTest, TheTappedTreatStandsInAGoldenRimInTheTray) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    // Points just outside each picture in the tray, once it has grown as the chosen one, above, below and to either
    // side.
    const auto ringOf = [&](const std::string& itemId) {
        const Ref<ScrollItemController> scroller =
            view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        std::vector<Vector2> ring;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId) {
                const Bounds box = container->Item->GetComponent<Renderer>()->GetBounds();
                const Vector2 grown = Vector2(box.Size) * 0.06f + 4.0f;
                ring = {{box.GetMin().x - grown.x, box.Center.y},
                        {box.GetMax().x + grown.x, box.Center.y},
                        {box.Center.x, box.GetMin().y - grown.y},
                        {box.Center.x, box.GetMax().y + grown.y}};
            }
        return ring;
    };
    const auto golden = [](const Testing::ScreenPicture& picture, const Testing::ScreenPicture& plain,
                           const std::vector<Vector2>& ring) {
        int count = 0;
        for (const Vector2& point : ring) {
            const Color now = picture.At(point), before = plain.At(point);
            count += now.r > 0.8f && now.g > 0.6f && before.b - now.b > 0.12f;
        }
        return count;
    };
    const std::vector<Vector2> cherry = ringOf("FruitCherry"), kiwi = ringOf("FruitKiwi");
    ASSERT_FALSE(cherry.empty());
    ASSERT_FALSE(kiwi.empty());
    // The tray as it looks with no rim, taken between two showings of the hint: the hand, leaning in beside the item it
    // taps, would otherwise cover a point of the kiwi's ring, and its white read as the colour the rim changes.
    const auto handShown = [&] {
        for (const Ref<HintAnimation>& hint : view->GetObject().GetComponentsInChildren<HintAnimation>())
            if (hint->IsAnimating()) return true;
        return false;
    };
    ASSERT_TRUE(StepUntil([&] { return !handShown(); }, 8)) << "the hint's hand never went";
    const Testing::ScreenPicture plain = Testing::DrawScreen();
    Tap(WhereIs(view, "FruitCherry"));
    StepSeconds(0.3f);
    const Testing::ScreenPicture first = Testing::Screenshot("decorating-rim-cherry");
    EXPECT_GE(golden(first, plain, cherry), 2) << "the tapped cherry has no rim";
    EXPECT_EQ(golden(first, plain, kiwi), 0);
    Tap(WhereIs(view, "FruitKiwi"));
    StepSeconds(0.3f);
    const Testing::ScreenPicture second = Testing::Screenshot("decorating-rim-kiwi");
    EXPECT_GE(golden(second, plain, kiwi), 2) << "the rim does not move to the kiwi";
    EXPECT_EQ(golden(second, plain, cherry), 0) << "the cherry keeps its rim";
    for (const Ref<DroppedItem>& treat : OnDessert(view))
        EXPECT_FALSE(treat->GetObject().GetComponentInChildren<Outline>()) << "a treat on the dessert has a rim";
}

TEST_F(DecoratingStepTest, GoingBackTakesOnlyTheStepsOwnStickersOffTheDessertAndOthersStayPut) {
    const auto sticker = [](const char* name, const char* layer) {
        return fmt::format(R"(<Object name="{0}" position="0 60 -1"><DroppedItem />
            <Object name="Visual" layer="{1}"><KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData"
              currentSprite="CandleStar" /></Object></Object>)",
                           name, layer);
    };
    const Ref<DoughvaleDecoratingStepView> view =
        Start(sticker("Candle", "NonEatable") + sticker("Cherry", "Eatable") + sticker("Painted", "Face"));
    ASSERT_TRUE(view);
    std::vector<std::string> staying;
    for (const Ref<DroppedItem>& item : OnDessert(view))
        staying.push_back(item->GetObject().GetName());
    EXPECT_THAT(staying, testing::ElementsAre("Painted")) << "another layer is left on the dessert";
    EXPECT_EQ(view->GetStage()->GetObject().GetComponentsInChildren<DroppedItem>().size(), 2u);

    for (int tap = 0; tap < 3; ++tap)
        Tap(WhereIs(view, "FruitCherry"));
    Step(2);
    Tap(Vector2(view->GetNextButton()->GetObject().GetPosition()));
    ASSERT_TRUE(WaitForStep<RecipeStepViewBase>("After"));
    GoBack();
    const Ref<DoughvaleDecoratingStepView> again = WaitForStep<DoughvaleDecoratingStepView>("Decorate");
    ASSERT_TRUE(again);
    std::vector<std::string> layers;
    for (const Ref<DroppedItem>& item : again->GetStage()->GetObject().GetComponentsInChildren<DroppedItem>())
        layers.push_back(Layers::GetName(item->GetObject().GetChild(0)->GetLayer()));
    EXPECT_EQ(std::ranges::count(layers, "NonEatable"), 0) << "the step's own candle was taken off";
    EXPECT_EQ(std::ranges::count(layers, "Eatable"), 4) << "the cherry and the three tapped on";
}

TEST_F(DecoratingStepTest, AStickerDraggedOutOfTheTrayTakesTheStartScaleAndIsPlacedWhereItIsLetGo) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    const Vector2 kiwi = WhereIs(view, "FruitKiwi");
    Press(kiwi);
    MoveTo(kiwi + Vector2(0, 60), 0.1f);
    MoveTo({40, 60}, 0.3f);
    bool sawScale = false;
    for (const auto& container :
         view->GetTrayController()->GetObject().GetComponentsInChildren<UI::Scrollers::ItemContainer>())
        sawScale |=
            container->ItemID == "FruitKiwi" && std::abs(container->GetObject().GetWorldScale().x - 1.5f) < 1e-3f;
    EXPECT_TRUE(sawScale) << "the dragged sticker is as large as a placed one";
    Release();
    Step(2);
    const auto placed = view->GetStage()->GetStickersOnStage();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed.front()->GetObject().GetPosition().x, 40, 30);
    EXPECT_EQ(view->GetDecorations(), std::vector<std::string>{"FruitKiwi"});
}

}

namespace Kelto::Baking::FinishingTests {

TEST_F(DecoratingStepTest, ATreatLetGoBesideTheDessertGoesBackToTheTrayAndOneAtItsEdgeSlidesOnWhole) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    const Bounds cake =
        view->GetDecoratingTarget()->GetObject().FindChild("Decorations/Cake")->GetComponent<Renderer>()->GetBounds();
    const Vector2 beside(cake.GetMax().x + 120, cake.Center.y);
    const Vector2 onCake(cake.Center.x, cake.Center.y);
    const auto drag = [this](Vector2 from, Vector2 to) {
        Press(from);
        MoveTo(from + Vector2(0, 60), 0.1f);
        MoveTo(to, 0.3f);
        Release();
        Step(2);
    };

    const Vector2 kiwi = WhereIs(view, "FruitKiwi");
    drag(kiwi, beside);
    EXPECT_TRUE(view->GetStage()->GetStickersOnStage().empty()) << "a kiwi hangs in the air beside the dessert";
    EXPECT_TRUE(view->GetDecorations().empty());
    EXPECT_FLOAT_EQ(AddedCount(view), 0);
    StepSeconds(1);
    EXPECT_NEAR(WhereIs(view, "FruitKiwi").x, kiwi.x, 1) << "the kiwi is back in its tray";

    drag(kiwi, onCake);
    ASSERT_EQ(view->GetStage()->GetStickersOnStage().size(), 1u) << "on the dessert it stays";
    const Vector2 placed(view->GetStage()->GetStickersOnStage().front()->GetObject().GetPosition());
    drag(placed, beside);
    EXPECT_TRUE(view->GetStage()->GetStickersOnStage().empty())
        << "a placed kiwi moved off the dessert stays in the air";
    EXPECT_TRUE(view->GetDecorations().empty());
    EXPECT_FLOAT_EQ(AddedCount(view), 0);

    // Let go at the dessert's edge, it slides in to lie whole on it, rather than half beside it in the air.
    drag(kiwi, {cake.GetMax().x - 4, cake.Center.y});
    ASSERT_EQ(view->GetStage()->GetStickersOnStage().size(), 1u) << "at the dessert's edge it stays";
    StepSeconds(0.5f);
    const Bounds atEdge = Testing::GetDrawnBounds(view->GetStage()->GetStickersOnStage().front()->GetObject());
    EXPECT_LE(atEdge.GetMax().x, cake.GetMax().x + 1)
        << "the kiwi let go at the dessert's edge reaches " << atEdge.GetMax().x - cake.GetMax().x << " units past it";
    EXPECT_GT(atEdge.GetMax().x, cake.GetMax().x - atEdge.Size.x) << "the kiwi slid further in than it needed";
}

}

namespace Kelto::Baking::FinishingTests {

TEST_F(DecoratingStepTest, ATreatPulledOutOfTheTrayIsDrawnOverTheTraysBandAndTabsAllTheWayUp) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    // The selected tab stands forward of the others; the strawberry is pulled out across the band, onto that tab and
    // up past it, a little at a time.
    const Ref<SceneObject> tab = FindComponents<DoughvaleTabButtonGroup>().at(0)->GetObject().FindChild("Tab0");
    ASSERT_TRUE(tab);
    const Vector2 strawberry = WhereIs(view, "FruitStrawberry");
    const Vector2 onTab(tab->GetPosition());
    Press(strawberry);
    MoveTo(strawberry + Vector2(0, 10), 0.05f);
    for (int step = 1; step <= 16; ++step) {
        const float along = static_cast<float>(step) / 12;
        const Vector2 at =
            along <= 1 ? strawberry + (onTab - strawberry) * along : onTab + Vector2(0, 150 * (along - 1));
        MoveTo(at, 0.05f);
        for (const std::string& fault : Testing::FindTrayPartsOverItsItems())
            ADD_FAILURE() << "at " << at.x << ", " << at.y << ": " << fault;
    }
    Release();
}

TEST_F(DecoratingStepTest, TheTraysColouredBorderIsDrawnOnItsShelfAndNowhereBesideIt) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<SceneObject> border = view->GetTrayController()->GetObject().FindChild("Body/Border");
    ASSERT_TRUE(border && border->GetComponent<Renderer>() && Testing::IsDrawn(*border->GetComponent<Renderer>()));
    for (const std::string& fault : Testing::FindTrayBordersOffShelves())
        ADD_FAILURE() << fault;
}

TEST_F(DecoratingStepTest, AStickerDraggedOverOnesOnTheDessertIsDrawnInFrontOfThem) {
    const Ref<DoughvaleDecoratingStepView> view = Start();
    ASSERT_TRUE(view);
    const Vector2 cherry = WhereIs(view, "FruitCherry");
    for (int tap = 0; tap < 3; ++tap) {
        Tap(cherry);
        StepSeconds(0.5f);
    }
    const auto placed = view->GetStage()->GetStickersOnStage();
    ASSERT_EQ(placed.size(), 3u);
    // The nearest of what the placed treats draw.
    float nearest = std::numeric_limits<float>::max();
    for (const auto& sticker : placed)
        for (const Ref<Engine::Renderer>& renderer : sticker->GetObject().GetComponentsInChildren<Engine::Renderer>())
            nearest = std::min(nearest, renderer->GetObject().GetPosition().z);
    const Vector2 kiwi = WhereIs(view, "FruitKiwi");
    Press(kiwi);
    MoveTo(kiwi + Vector2(0, 60), 0.1f);
    MoveTo(Vector2(placed.front()->GetObject().GetPosition()), 0.3f);
    StepSeconds(0.2f);
    bool sawDragged = false;
    for (const auto& container :
         view->GetTrayController()->GetObject().GetComponentsInChildren<UI::Scrollers::ItemContainer>())
        if (container->ItemID == "FruitKiwi" && container->GetObject().GetPosition().y > kiwi.y + 100) {
            sawDragged = true;
            for (const Ref<Engine::Renderer>& renderer :
                 container->GetObject().GetComponentsInChildren<Engine::Renderer>())
                EXPECT_LT(renderer->GetObject().GetPosition().z, nearest)
                    << "the dragged kiwi's " << renderer->GetObject().GetName() << " is drawn behind a cherry";
        }
    EXPECT_TRUE(sawDragged) << "no kiwi under the finger";
    Release();
    Step(2);
}

/// The tallest stickers, the candles with their flames, stand in the tray under the band that the tabs stand on.
TEST_F(DecoratingStepTest, TheCandlesStandInTheTrayUnderTheBandOfTheTabs) {
    Play(R"(
    <Decorating stepNickName="Decorate" minRequired="1" decorativeType="NonEatable">
      <components><component name="Cupcake" tag="DecoratingObject" /></components>
      <Tray prefab="DecoratingTray" tabsPrefab="DecoratingTabs">
        <ScrollData name="2_Candles" spriteAtlas="Decorations" itemPrefab="CandleScrollDataItem">
          <ScrollItem name="CandleStar" /><ScrollItem name="CandleStripes" /><ScrollItem name="CandleHeart" />
          <ScrollItem name="CandleRainbow" /><ScrollItem name="CandleTwist" /></ScrollData>
      </Tray>
    </Decorating>)",
         {}, "Eatable", {});
    const Ref<DoughvaleDecoratingStepView> view = WaitForStep<DoughvaleDecoratingStepView>("Decorate");
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    Testing::Screenshot("decorating-candles");
    EXPECT_THAT(Testing::FindTrayItemsOverBands(), testing::IsEmpty());
    // A finger on one swells it, and it still stands under the band.
    Press(WhereIs(view, "CandleStripes"));
    StepSeconds(0.3f);
    Testing::Screenshot("decorating-candle-pressed");
    EXPECT_THAT(Testing::FindTrayItemsOverBands(), testing::IsEmpty());
    Release();
}
}

namespace Kelto::Baking::FinishingTests {

struct TappedOnSquares {
    const char* Name;
    const char* Scroll;
    std::vector<std::string> Items;
};

class TappedOnSquaresTest : public DecoratingStepTest, public testing::WithParamInterface<TappedOnSquares> {};

// Tapped in the tray, a treat lands on the top of a crispy square, where a child puts it: a candle stands there with
// its foot on the top, not on the square's front face with its stick down at the plate, and a large fruit lies on it
// rather than hanging low over the front face, below the back square's foot.
TEST_P(TappedOnSquaresTest, ATappedTreatLandsOnASquaresTop) {
    StartRecipe("Squares", fmt::format(R"(
        <recipe>
          <Components><Component name="Squares" prefabName="CrispySquares" type="DESSERT" /></Components>
          <steps>
            <Empty stepNickName="Before"><components><component name="Squares" /></components></Empty>
            <Decorating stepNickName="Decorate" sceneSetupIndex="7" decorativeType="NonEatable" minRequired="1"
                        stickerStartScale="0.6" maxStickerScale="1.2">
              <components><component name="Squares" tag="DecoratingObject" /></components>
              <Tray prefab="DecoratingTray" tabsPrefab="DecoratingTabs">{}</Tray>
            </Decorating>
            <Empty stepNickName="After"><components><component name="Squares" /></components></Empty>
          </steps>
        </recipe>)",
                                       GetParam().Scroll));
    const auto view = WaitForStep<DoughvaleDecoratingStepView>("Decorate");
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    SceneObject& dessert = view->GetDecoratingTarget()->GetObject();
    std::vector<Bounds> squares;
    for (const char* name : {"BackLeft", "BackRight", "FrontLeft", "FrontRight"})
        squares.push_back(Testing::GetDrawnBounds(*dessert.FindDescendant(name)));
    for (int round = 0; round < 3; ++round)
        for (const std::string& item : GetParam().Items) {
            Tap(WhereIs(view, item));
            StepSeconds(0.3f);
        }
    StepSeconds(1);
    Testing::Screenshot(fmt::format("decorating-squares-tapped-{}", GetParam().Name));
    const auto stickers = view->GetStage()->GetStickersOnStage();
    ASSERT_EQ(stickers.size(), 3 * GetParam().Items.size());
    for (const auto& sticker : stickers) {
        const Bounds drawn = Testing::GetDrawnBounds(sticker->GetObject());
        // The square it stands on is the nearest one whose width it is over, the front one where two are.
        std::optional<Bounds> under;
        for (const Bounds& square : squares)
            if (drawn.Center.x > square.GetMin().x && drawn.Center.x < square.GetMax().x &&
                drawn.GetMin().y < square.GetMax().y && (!under || square.Center.y < under->Center.y))
                under = square;
        ASSERT_TRUE(under) << "a treat at " << drawn.Center.x << ", " << drawn.Center.y << " over no square";
        // A square's top ends where its front face begins, a little below the middle of its picture.
        EXPECT_GT(drawn.GetMin().y, under->Center.y)
            << "a treat's foot at " << drawn.GetMin().y << " on the front face of the square standing at "
            << under->Center.x << ", " << under->Center.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Treats, TappedOnSquaresTest,
    testing::Values(
        TappedOnSquares{"Candles",
                        R"(<ScrollData name="0_Candles" spriteAtlas="Decorations" itemPrefab="CandleScrollDataItem">
                             <ScrollItem name="CandleStar" /><ScrollItem name="CandleStripes" /></ScrollData>)",
                        {"CandleStar", "CandleStripes"}},
        TappedOnSquares{"Fruit",
                        R"(<ScrollData name="0_Fruit" spriteAtlas="Decorations" itemPrefab="StickerScrollDataItem">
                             <ScrollItem name="FruitStrawberry" /><ScrollItem name="FruitKiwi" /></ScrollData>)",
                        {"FruitStrawberry", "FruitKiwi"}}),
    [](const testing::TestParamInfo<TappedOnSquares>& param) { return std::string(param.param.Name); });

}

namespace Kelto::Baking::FinishingTests {

/// The real princess cake, played by touch from its stacking to its decorating, whatever the places drawn.
class FigureOnTheCakeTest : public DecoratingStepTest, public testing::WithParamInterface<unsigned> {};

// The figure that the child stood on the princess cake stays in sight: treats tapped in the tray go beside it, where
// one could land over it and hide it whole, as blueberries over the unicorn's body.
TEST_P(FigureOnTheCakeTest, TappedTreatsGoBesideTheFigure) {
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("PrincessCake2"));
    WaitForFlow();
    RecipeManager::Instance()->GetRecipe()->GetSelectedAppliances()["Oven"] = "Oven";
    for (const char* step : {"Flavour", "AddFlavour", "Mix", "Grease", "Pour", "ChooseOven", "Bake", "Stack"})
        ASSERT_NO_FATAL_FAILURE(NextStep()) << step;
    ASSERT_TRUE(WaitForScreen<RecipeStepViewBase>());
    StepSeconds(1.5f);
    SceneObject& cake = RecipeManager::Instance()->GetRecipeItem("Princess")->GetObject();
    const Bounds top = Testing::GetDrawnBounds(*cake.FindDescendant("Cake")->FindChild("Top"));
    const Bounds bottom = Testing::GetDrawnBounds(*cake.FindDescendant("Cake")->FindChild("Bottom"));
    Press(Vector2(top.Center));
    MoveTo(Vector2(bottom.Center.x, bottom.GetMax().y + 20), 0.8f);
    StepSeconds(0.3f);
    Release();
    StepSeconds(3);
    const auto figures = WaitForScreen<RecipeStepViewBase>();
    ASSERT_TRUE(figures && GetNickName() == "Figure") << "on " << GetNickName();
    StepSeconds(1.5f);
    Tap(WhereIs(figures, "FigureUnicorn"));
    StepSeconds(2);
    NextStep();
    StepSeconds(2);
    NextStep();
    const auto view = WaitForScreen<DoughvaleDecoratingStepView>();
    ASSERT_TRUE(view);
    StepSeconds(1.5f);
    const Ref<SceneObject> unicorn = cake.FindDescendant("Figure")->GetChild(0);
    ASSERT_TRUE(unicorn) << "no figure on the cake";
    const Bounds figure = Testing::GetDrawnBounds(*unicorn);

    Random::Seed(GetParam());
    for (const char* item : {"FruitStrawberry", "FruitCherry", "FruitBlueberries"}) {
        Tap(WhereIs(view, item));
        StepSeconds(0.6f);
    }
    StepSeconds(1);
    Testing::Screenshot(fmt::format("decorating-princess-figure-{}", GetParam()));
    const auto stickers = view->GetStage()->GetStickersOnStage();
    ASSERT_EQ(stickers.size(), 3u);
    for (const auto& sticker : stickers) {
        const Bounds drawn = Testing::GetDrawnBounds(sticker->GetObject());
        const Vector2 over = glm::max(glm::min(Vector2(drawn.GetMax()), Vector2(figure.GetMax())) -
                                          glm::max(Vector2(drawn.GetMin()), Vector2(figure.GetMin())),
                                      Vector2(0));
        // The boxes' empty corners may meet; a treat over the figure lies half or more within its box.
        EXPECT_LT(over.x * over.y / (drawn.Size.x * drawn.Size.y), 0.35f)
            << "a treat at " << drawn.Center.x << ", " << drawn.Center.y << " over the figure at " << figure.Center.x
            << ", " << figure.Center.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FigureOnTheCakeTest, testing::Range(1u, 5u));

}
