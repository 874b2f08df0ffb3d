#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/Shadow.h"
#include "game/props/desserts/AssembleController.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "game/props/layers/DessertLayerItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/layers/LayerStepViews.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <set>

namespace Kelto::Baking::LayerStepsTests {

using LayerState = DessertLayerIngredient::eLayerIngredientState;

/// The real sundae, layer cake, layers and scenes, in a small recipe that starts right before the steps under test.
class LayerStepsTest : public Testing::StepRecipeTest {
protected:
    /// A recipe of one cake of this template and one step on it, between two empty ones that hold the cake.
    void PlayOnCake(std::string_view recipe, std::string_view cake, std::string_view step) {
        StartRecipe(std::string(recipe), fmt::format(R"(
            <recipe>
              <Components><Component name="Cake" prefabName="{}" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                {}
                <Empty stepNickName="After"><components><component name="Cake" /></components></Empty>
              </steps>
            </recipe>)",
                                                     cake, step));
    }

    void Play(std::string_view steps) {
        StartRecipe("Layers", fmt::format(R"(
            <recipe>
              <Components>
                <Component name="Sundae" prefabName="Sundae" type="DESSERT" />
                <Component name="Cake" prefabName="LayerCake" type="DESSERT" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                {}
                <Empty stepNickName="After"><components><component name="Sundae" /><component name="Cake" /></components></Empty>
              </steps>
            </recipe>)",
                                          steps));
    }

    static Ref<LayeredDessert> Sundae() {
        return RecipeManager::Instance()->GetRecipeItem<LayeredDessert>("Sundae",
                                                                        BakingEnums::eComponentTypes::DESSERT);
    }

    static Vector2 At(const SceneObject& object) { return Vector2(object.GetPosition()); }

    /// The sundae's ice-cream step with a vanilla and a strawberry tub.
    Ref<AddDessertLayerStepViewBase> PlayTwoTubs() {
        Play(R"(<AddDessertLayer stepNickName="IceCream" layerIndex="1" amount="1">
                  <components><component name="Sundae" /></components>
                  <LayerIngredient name="IceCream" localizationKey="LAYER_ICE_CREAM" />
                  <LayerIngredient name="StrawberryIceCream" localizationKey="LAYER_STRAWBERRY_ICE_CREAM" />
                </AddDessertLayer>)");
        return WaitForScreen<AddDessertLayerStepViewBase>();
    }

    /// The first of two tubs chosen by a tap, and the hand's showing of its scoop carried to the glass, watched to its
    /// end; none when no hand showed it.
    std::optional<Testing::HandCarry> ChooseATubAndWatchItsScoopCarried(const Ref<AddDessertLayerStepViewBase>& view,
                                                                        Ref<IceCreamDessertLayerIngredient>& tub) {
        tub = view->GetLayerIngredients().front().As<IceCreamDessertLayerIngredient>();
        if (!tub || !tub->GetSpoon()) return std::nullopt;
        Tap(At(tub->GetObject()));
        EXPECT_EQ(tub->CurrentLayerState(), LayerState::DRAGGING);
        return Testing::WatchHandCarry(view->GetObject(), tub->GetSpoon()->GetObject(), [&] { Step(); });
    }

    /// The sundae's ice-cream step with its four tubs, as the brownie sundae offers them; or a step before it, from
    /// which the test goes on to it.
    void PlayFourTubs(bool stopBefore = false) {
        Play(std::string(stopBefore ? R"(<Empty stepNickName="Waiting" />)" : "") +
             R"(<AddDessertLayer stepNickName="IceCream" layerIndex="1" amount="1" addToRecipeIngredientList="true">
                  <components><component name="Sundae" /></components>
                  <LayerIngredient name="IceCream" localizationKey="LAYER_ICE_CREAM" />
                  <LayerIngredient name="StrawberryIceCream" localizationKey="LAYER_STRAWBERRY_ICE_CREAM" />
                  <LayerIngredient name="MintIceCream" localizationKey="LAYER_MINT_ICE_CREAM" />
                  <LayerIngredient name="ChocolateIceCream" localizationKey="LAYER_CHOCOLATE_ICE_CREAM" />
                </AddDessertLayer>)");
    }

    /// The tub itself: its spoon goes over the glass with each scoop.
    static Ref<SceneObject> TubOf(const Ref<DessertLayerIngredient>& layer) {
        const Ref<SceneObject> tub = layer ? layer->GetObject().FindChild("Tub") : nullptr;
        return tub && tub->IsActiveInHierarchy() ? tub : nullptr;
    }

    static bool Overlap(const Bounds& one, const Bounds& other) {
        const float width = std::min(one.GetMax().x, other.GetMax().x) - std::max(one.GetMin().x, other.GetMin().x);
        const float height = std::min(one.GetMax().y, other.GetMax().y) - std::max(one.GetMin().y, other.GetMin().y);
        return one.Size.x > 0 && other.Size.x > 0 && width > 10 && height > 10;
    }

    /// The sundae's brownie step, with its slab of brownie on its board.
    Ref<BrowniePiecesDessertLayerIngredient> PlayBrownie() {
        Play(R"(<AddDessertLayer stepNickName="Brownie" layerIndex="0" amount="3">
                  <components><component name="Sundae" /></components>
                  <LayerIngredient name="BrowniePieces" localizationKey="LAYER_BROWNIE" />
                </AddDessertLayer>)");
        const Ref<AddDessertLayerStepViewBase> view = WaitForScreen<AddDessertLayerStepViewBase>();
        return view ? view->GetLayerIngredients().front().As<BrowniePiecesDessertLayerIngredient>() : nullptr;
    }
};

TEST_F(LayerStepsTest, BrowniePiecesLandOneFingerAtATimeAndTheLayerEndsOnlyOnceTheLastHasLanded) {
    Play(R"(<AddDessertLayer stepNickName="Brownie" layerIndex="0" amount="3">
              <components><component name="Sundae" /></components>
              <LayerIngredient name="BrowniePieces" localizationKey="LAYER_BROWNIE" />
              <LayerIngredient name="BrowniePieces" localizationKey="IGNORED" />
            </AddDessertLayer>)");
    const Ref<AddDessertLayerStepViewBase> view = WaitForScreen<AddDessertLayerStepViewBase>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetLayerIngredients().size(), 1u) << "a repeated name is read once";
    const auto brownie = view->GetLayerIngredients().front().As<BrowniePiecesDessertLayerIngredient>();
    ASSERT_TRUE(brownie);
    const Ref<BrowniePiece> slab = brownie->GetSelectedPiece();
    ASSERT_TRUE(slab);
    const Ref<SceneObject> anchor = view->GetCurrentDessertPieceAnchor();
    ASSERT_TRUE(anchor) << "a single layer is chosen as the step loads";
    EXPECT_EQ(anchor, Sundae()->GetPiece(0)->GetLayerAnchor(0));
    EXPECT_EQ(view->GetRecipeStep()->GetAddedItems().at("BrowniePieces"), 1);
    EXPECT_EQ(view->GetStep()->GetInstruction(), "@brownie @pieces") << "the card names the layer before any touch";
    Testing::Screenshot("Layers/Brownie-1-start");
    const Ref<SceneObject> inside = Sundae()->GetObject().FindDescendant("Glass");
    ASSERT_TRUE(inside);
    for (const Ref<Renderer>& layer : inside->GetComponentsInChildren<Renderer>())
        EXPECT_FALSE(Testing::IsDrawn(*layer)) << "the empty glass shows " << layer->GetObject().GetName();
    const Vector2 slabHome = At(slab->GetObject());
    const Vector2 glass = At(Sundae()->GetObject());

    // Let go on the open counter: the piece goes back to the slab and is gone; nothing is poured.
    Press(slabHome);
    const Ref<SceneObject> stray = slab->GetCurrentInstance();
    ASSERT_TRUE(stray);
    Press(slabHome + Vector2(30, 0), 1);
    EXPECT_EQ(slab->GetCurrentInstance(), stray) << "a second finger takes no second piece";
    Release(1);
    MoveTo({-100, -300}, 0.2f);
    Release();
    EXPECT_FALSE(slab->GetCurrentInstance());
    EXPECT_EQ(slab->GetPiecesGoingBack().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return slab->GetPiecesGoingBack().empty(); }, 2));
    EXPECT_FALSE(stray) << "the stray piece is gone";
    EXPECT_EQ(brownie->GetCurrentAmount(), 0);
    EXPECT_NEAR(glm::distance(At(slab->GetObject()), slabHome), 0, 1) << "the slab snaps back";

    for (int piece = 1; piece <= 3; ++piece) {
        Press(slabHome);
        MoveTo(glass, 0.2f);
        Release();
        EXPECT_EQ(brownie->GetCurrentAmount(), piece);
        EXPECT_EQ(brownie->GetDroppingPieceCount(), 1) << "piece " << piece << " is in flight";
        EXPECT_EQ(GetNickName(), "Brownie") << "nothing ends while a piece flies";
        ASSERT_TRUE(StepUntil([&] { return brownie->GetDroppingPieceCount() == 0; }, 2));
        if (piece == 2) Testing::Screenshot("Layers/Brownie-2-middle");
    }
    Testing::Screenshot("Layers/Brownie-3-end");
    EXPECT_EQ(brownie->CurrentLayerState(), LayerState::DONE);
    for (const Ref<DoughvaleDragHint>& hand : FindComponents<DoughvaleDragHint>())
        EXPECT_FALSE(hand->IsArmed() || hand->IsAnimating()) << "a hand still asks for a piece once the layer is done";
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "stuck on " << GetNickName();
    EXPECT_FALSE(slab->GetComponent<Collider>()->IsEnabled()) << "no fourth piece can be taken";

    // Past the last piece place, the last one serves again.
    Ref<SceneObject> last;
    for (int place = 4; place <= 6; ++place)
        last = brownie->GetPieceAnchor();
    ASSERT_TRUE(last);
    EXPECT_EQ(brownie->GetPieceAnchor(), last);
    EXPECT_EQ(brownie->GetPieceAnchor(), last);
}

/// A piece let go over the glass's mouth drops straight in, rather than hopping up to hang on the rim for most of its
/// flight; let go down by the glass's foot, below its place, it still rises over the rim.
TEST_F(LayerStepsTest, ABrowniePieceLetGoOverTheGlassDropsStraightInAndOneLetGoLowRisesOverTheRim) {
    const Ref<BrowniePiecesDessertLayerIngredient> brownie = PlayBrownie();
    ASSERT_TRUE(brownie);
    const Ref<BrowniePiece> slab = brownie->GetSelectedPiece();
    const Ref<SceneObject> rim = Sundae()->GetObject().FindDescendant("Rim");
    ASSERT_TRUE(slab && rim);
    const Vector2 slabHome = At(slab->GetObject());
    const Vector2 glass = At(Sundae()->GetObject());
    const float rimHeight = rim->GetPosition().y;
    struct Case {
        const char* Where;
        Vector2 LetGo;
        bool Rises;
    };
    for (const Case& c : {Case{"in the glass's middle", glass, false},
                          Case{"just under the rim", Vector2(glass.x + 40, rimHeight - 10), false},
                          Case{"by the foot", glass - Vector2(0, 100), true}}) {
        SCOPED_TRACE(c.Where);
        Press(slabHome);
        MoveTo(c.LetGo, 0.2f);
        const Ref<SceneObject> piece = slab->GetCurrentInstance();
        ASSERT_TRUE(piece);
        const float start = piece->GetPosition().y;
        Release();
        ASSERT_EQ(brownie->GetDroppingPieceCount(), 1);
        float highest = start;
        while (brownie->GetDroppingPieceCount() > 0) {
            StepSeconds(0.02f);
            if (piece) highest = std::max(highest, piece->GetPosition().y);
        }
        if (c.Rises)
            EXPECT_GE(highest, rimHeight) << "the piece went through the glass rather than over its rim";
        else
            EXPECT_LE(highest, start + 1) << "the piece rose " << highest - start << " units before it fell in";
    }
}

/// The piece a child holds over the sundae is drawn in front of the glass while the slab stays on its board; the first
/// piece let go lies on the bottom of the glass's bowl, where it hung at mid-height against the left wall, and the next
/// two lie lower than the glass's middle, on either side of it.
TEST_F(LayerStepsTest, OnePieceIsCarriedInFrontOfTheGlassAndThePiecesLieFromTheBowlsBottomUp) {
    const Ref<BrowniePiecesDessertLayerIngredient> brownie = PlayBrownie();
    ASSERT_TRUE(brownie && brownie->GetSelectedPiece());
    const Ref<BrowniePiece> slab = brownie->GetSelectedPiece();
    const SceneObject& sundae = Sundae()->GetObject();
    const Vector2 slabHome = At(slab->GetObject());
    Ref<SceneObject> board;
    for (const Ref<Sprites::KeltoSprite>& sprite : brownie->GetComponentsInChildren<Sprites::KeltoSprite>())
        if (sprite->GetCurrentSprite() == "BrownieSlab") board = &sprite->GetObject();
    ASSERT_TRUE(board) << "no slab on its board";
    const Vector2 boardHome(Testing::GetDrawnBounds(*board).Center);
    const Vector2 glass = At(sundae);
    // The glass's bowl is drawn down to 86 units under its middle, its pivot.
    const float bowlBottom = glass.y - 86 * sundae.GetWorldScale().y;
    std::vector<Bounds> pieces;
    for (int piece = 0; piece < 3; ++piece) {
        Press(slabHome);
        MoveTo(glass, 0.2f);
        if (piece == 0) {
            float nearestGlass = std::numeric_limits<float>::max();
            for (const Ref<Renderer>& renderer : sundae.GetComponentsInChildren<Renderer>())
                if (Testing::IsDrawn(*renderer))
                    nearestGlass = std::min(nearestGlass, renderer->GetBounds().GetMin().z);
            ASSERT_TRUE(slab->GetCurrentInstance());
            EXPECT_LT(Testing::GetDrawnBounds(*slab->GetCurrentInstance()).GetMax().z, nearestGlass)
                << "the piece held over the glass is drawn inside it";
            // The finger carries one piece: the slab and its board stay where they lie, where the whole slab went
            // over the glass with the piece.
            EXPECT_LT(glm::distance(Vector2(Testing::GetDrawnBounds(*board).Center), boardHome), 1)
                << "the slab on its board is carried along with the piece";
            Testing::Screenshot("Layers/Brownie-piece-held");
        }
        const Ref<SceneObject> taken = slab->GetCurrentInstance();
        ASSERT_TRUE(taken);
        Release();
        ASSERT_TRUE(StepUntil([&] { return brownie->GetDroppingPieceCount() == 0; }, 2));
        pieces.push_back(Testing::GetDrawnBounds(*taken));
    }
    Testing::Screenshot("Layers/Brownie-heap");
    EXPECT_NEAR(pieces[0].GetMin().y, bowlBottom, 12) << "the first piece does not lie on the bowl's bottom";
    EXPECT_NEAR(pieces[0].Center.x, glass.x, 4) << "the first piece lies off the bowl's middle";
    for (int piece = 1; piece < 3; ++piece)
        EXPECT_LT(pieces[static_cast<size_t>(piece)].Center.y, glass.y) << "piece " << piece + 1 << " hangs high";
    EXPECT_LT(pieces[1].Center.x, glass.x) << "the second piece is not to the left of the first";
    EXPECT_GT(pieces[2].Center.x, glass.x) << "the third piece is not to the right of the first";
}

/// A scoop let go over the glass's middle, under the place of its ball, takes the ball up to it without its rising to
/// hang on the rim first.
TEST_F(LayerStepsTest, AScoopLetGoInTheGlassUnderItsPlaceTakesTheBallStraightToIt) {
    Play(R"(<AddDessertLayer stepNickName="IceCream" layerIndex="1" amount="1">
              <components><component name="Sundae" /></components>
              <LayerIngredient name="IceCream" localizationKey="LAYER_ICE_CREAM" />
            </AddDessertLayer>)");
    const Ref<AddDessertLayerStepViewBase> view = WaitForScreen<AddDessertLayerStepViewBase>();
    ASSERT_TRUE(view);
    const auto tub = view->GetLayerIngredients().front().As<IceCreamDessertLayerIngredient>();
    ASSERT_TRUE(tub && tub->GetSpoon() && tub->GetSpoon()->GetIceCreamBall());
    const Ref<SceneObject> place = Sundae()->GetPiece(0)->GetLayerAnchor(1);
    const Ref<SceneObject> ball = &tub->GetSpoon()->GetIceCreamBall()->GetObject();
    ASSERT_TRUE(place);
    const Vector2 glass = At(Sundae()->GetObject());
    Drag(At(tub->GetSpoon()->GetObject()), glass, 0.3f);
    ASSERT_EQ(tub->CurrentLayerState(), LayerState::POURING);
    const float start = ball->GetPosition().y;
    ASSERT_LT(start, place->GetPosition().y) << "let go under the ball's place";
    float highest = start;
    while (ball && tub->CurrentLayerState() == LayerState::POURING) {
        StepSeconds(0.02f);
        if (ball) highest = std::max(highest, ball->GetPosition().y);
    }
    EXPECT_LE(highest, place->GetPosition().y + 1)
        << "the ball rose " << highest - place->GetPosition().y << " units over its place before it settled";
}

TEST_F(LayerStepsTest, TheIceCreamIsChosenByATouchAndEachScoopLetsTheDessertTakeTheNextUntilTheAmount) {
    Play(R"(<AddDessertLayer stepNickName="IceCream" layerIndex="1" amount="2" addToRecipeIngredientList="false">
              <components><component name="Sundae" /></components>
              <LayerIngredient name="IceCream" localizationKey="LAYER_ICE_CREAM" />
              <LayerIngredient name="BrowniePieces" localizationKey="LAYER_BROWNIE" />
            </AddDessertLayer>)");
    const Ref<AddDessertLayerStepViewBase> view = WaitForScreen<AddDessertLayerStepViewBase>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetLayerIngredients().size(), 2u);
    EXPECT_FALSE(view->GetCurrentDessertPieceAnchor()) << "two choices wait for the child";
    const auto tub = view->GetLayerIngredients().front().As<IceCreamDessertLayerIngredient>();
    const Ref<DessertLayerIngredient> other = view->GetLayerIngredients().back();
    ASSERT_TRUE(tub);
    const Ref<IceCreamSpoon> spoon = tub->GetSpoon();
    ASSERT_TRUE(spoon);
    EXPECT_FALSE(spoon->GetObject().IsActiveSelf());

    Testing::Screenshot("Layers/IceCream-1-start");
    Tap(At(tub->GetObject()));
    EXPECT_EQ(view->GetCurrentDessertPieceAnchor(), Sundae()->GetPiece(0)->GetLayerAnchor(1));
    EXPECT_TRUE(spoon->GetObject().IsActiveSelf());
    EXPECT_EQ(tub->CurrentLayerState(), LayerState::DRAGGING);
    EXPECT_TRUE(view->GetStep()->SelectedLayerIngredientType().empty());
    EXPECT_EQ(view->GetStep()->GetInstruction(), "");
    EXPECT_EQ(view->GetRecipeStep()->GetAddedItems().at("IceCream"), 1) << "recorded all the same";
    ASSERT_TRUE(StepUntil([&] { return other->GetItemState() == RecipeItem::eItemState::HIDDEN; }, 3))
        << "the other slides out";

    const Ref<Collider> dessertCollider = Sundae()->GetComponent<Collider>();
    const Vector2 inTheTub = At(spoon->GetObject());
    for (int scoop = 1; scoop <= 2; ++scoop) {
        Drag(At(spoon->GetObject()), At(Sundae()->GetObject()), 0.3f);
        EXPECT_EQ(tub->GetCurrentAmount(), scoop);
        // Let go over the glass, the spoon goes back into its tub, where it hung in the air over the glass.
        EXPECT_TRUE(StepUntil([&] { return glm::distance(At(spoon->GetObject()), inTheTub) < 2; }, 1))
            << "the spoon stays where it was let go";
        EXPECT_FALSE(dessertCollider->IsEnabled()) << "no second drop during the fall";
        ASSERT_TRUE(StepUntil([&] { return tub->CurrentLayerState() != LayerState::POURING; }, 2));
        if (scoop == 1) {
            Testing::Screenshot("Layers/IceCream-2-middle");
            EXPECT_TRUE(dessertCollider->IsEnabled()) << "the dessert takes the next scoop";
            EXPECT_EQ(GetNickName(), "IceCream");
        }
    }
    EXPECT_FLOAT_EQ(spoon->GetIceCreamBall()->GetDropped()->GetAlpha(), 1);
    Testing::Screenshot("Layers/IceCream-3-end");
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "stuck on " << GetNickName();
}

/// The layers offered come in, and those not taken go, along their own side of the counter: a tub or the brownie
/// block that slid across the glass was drawn over its foot. One that leaves past the chosen tub passes behind it.
class LayerChoiceTest : public LayerStepsTest, public testing::WithParamInterface<size_t> {};

TEST_P(LayerChoiceTest, TheLayersOfferedComeAndGoBesideTheGlassAndBehindTheChosenOne) {
    PlayFourTubs();
    const Ref<AddDessertLayerStepViewBase> view = WaitForScreen<AddDessertLayerStepViewBase>();
    ASSERT_TRUE(view);
    ASSERT_LT(GetParam(), view->GetLayerIngredients().size());
    const Ref<SceneObject> glass = Sundae()->GetObject().FindChild("Cup");
    ASSERT_TRUE(glass);
    const auto tubOf = &LayerStepsTest::TubOf;
    const auto overlap = &LayerStepsTest::Overlap;
    const auto tub = view->GetLayerIngredients()[GetParam()].As<IceCreamDessertLayerIngredient>();
    ASSERT_TRUE(tub && tub->GetSpoon());
    bool chosen = false;
    std::set<std::string> crossed;
    const auto look = [&] {
        const Bounds cup = Testing::GetDrawnBounds(*glass);
        const Ref<SceneObject> taken = tubOf(tub);
        for (const Ref<DessertLayerIngredient>& layer : view->GetLayerIngredients()) {
            const Ref<SceneObject> picture = tubOf(layer);
            if (!picture) continue;
            const Bounds drawn = Testing::GetDrawnBounds(*picture);
            if (overlap(drawn, cup)) crossed.insert(layer->GetObject().GetName() + " over the glass");
            if (chosen && taken && layer != Ref<DessertLayerIngredient>(tub) &&
                picture->GetPosition().z <= taken->GetPosition().z && overlap(drawn, Testing::GetDrawnBounds(*taken)))
                crossed.insert(layer->GetObject().GetName() + " over the chosen tub");
        }
        return false;
    };
    (void)StepUntil(look, 3);
    Tap(At(tub->GetObject()));
    chosen = true;
    (void)StepUntil(look, 2);
    Drag(At(tub->GetSpoon()->GetObject()), At(Sundae()->GetObject()), 0.3f);
    ASSERT_TRUE(StepUntil([&] { return look() || GetNickName() == "After"; }, 8)) << "stuck on " << GetNickName();
    EXPECT_TRUE(crossed.empty()) << "drawn " << fmt::format("{}", fmt::join(crossed, ", "));
}

// The first place, in front nearest the glass, and the one behind on the far side, which the others leave past.
INSTANTIATE_TEST_SUITE_P(Places, LayerChoiceTest, testing::Values(0u, 1u));

/// The four tubs come in from the right together, two behind and two in front, and each pair shares its row: the
/// one bound for the far end of its row slid in over the one that stops near the edge, and so did those that leave.
TEST_F(LayerStepsTest, TheTubsComeInAndGoAsARowWithoutPassingOverOneAnother) {
    PlayFourTubs(true);
    ASSERT_EQ(GetNickName(), "Waiting");
    RecipeManager::Instance()->GoToNextStep();
    Ref<AddDessertLayerStepViewBase> view;
    std::set<std::string> crossed;
    const auto look = [&] {
        view = GetFlow()->GetCurrentView().As<AddDessertLayerStepViewBase>();
        if (!view) return false;
        const std::vector<Ref<DessertLayerIngredient>>& layers = view->GetLayerIngredients();
        const float edge = StepItemPositionner::GetScreenEdge(false);
        for (size_t one = 0; one < layers.size(); ++one)
            for (size_t other = one + 1; other < layers.size(); ++other) {
                const Ref<SceneObject> first = TubOf(layers[one]), second = TubOf(layers[other]);
                if (!first || !second) continue;
                const Bounds a = Testing::GetDrawnBounds(*first), b = Testing::GetDrawnBounds(*second);
                if (Overlap(a, b) && std::max(a.GetMin().x, b.GetMin().x) < edge)
                    crossed.insert(layers[one]->GetObject().GetName() + " and " + layers[other]->GetObject().GetName());
            }
        return false;
    };
    const auto allAre = [&](RecipeItem::eItemState state, bool skipFirst) {
        look();
        if (!view || view->GetLayerIngredients().size() != 4) return false;
        return std::ranges::all_of(
            view->GetLayerIngredients() | std::views::drop(skipFirst ? 1 : 0),
            [&](const Ref<DessertLayerIngredient>& layer) { return layer && layer->GetItemState() == state; });
    };
    ASSERT_TRUE(StepUntil([&] { return allAre(RecipeItem::eItemState::DISPLAYED, false); }, 5)) << "the tubs came in";
    EXPECT_TRUE(crossed.empty()) << "coming in, drawn over each other: " << fmt::format("{}", fmt::join(crossed, ", "));
    crossed.clear();
    Tap(At(view->GetLayerIngredients().front()->GetObject()));
    ASSERT_TRUE(StepUntil([&] { return allAre(RecipeItem::eItemState::HIDDEN, true); }, 5)) << "the others went";
    EXPECT_TRUE(crossed.empty()) << "going, drawn over each other: " << fmt::format("{}", fmt::join(crossed, ", "));
}

struct CoulisCase {
    const char* Attributes;
    bool NamesALayer;
};

class CoulisStepTest : public LayerStepsTest, public testing::WithParamInterface<CoulisCase> {};

TEST_P(CoulisStepTest, TheCoulisPoursInHalfASecondOntoItsLayerOrTheDessertItselfAndTheSpoonEndsInTheGlass) {
    const CoulisCase& c = GetParam();
    Play(fmt::format(R"(<AddCoulisLayer stepNickName="Coulis" {}>
                          <components><component name="Sundae" /></components></AddCoulisLayer>)",
                     c.Attributes));
    const Ref<AddCoulisLayerStepViewBase> view = WaitForScreen<AddCoulisLayerStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<CoulisLayer> coulis = view->GetCoulisLayer();
    ASSERT_TRUE(coulis);
    const Ref<SceneObject> expected =
        c.NamesALayer ? Sundae()->GetPiece(0)->GetLayerAnchor(2) : Ref<SceneObject>(&Sundae()->GetObject());
    EXPECT_EQ(coulis->GetObject().GetParent(), expected);
    EXPECT_EQ(TakeLog("the layer goes on the dessert itself"), c.NamesALayer ? 0 : 1);
    const Ref<CoulisSpoon> spoon = view->GetSpoon();
    ASSERT_TRUE(spoon->GetCollider()->IsEnabled());

    Testing::Screenshot("Layers/Coulis-1-start");
    Press(At(spoon->GetCollider()->GetObject()));
    Release();
    EXPECT_TRUE(view->IsDropping());
    EXPECT_FALSE(spoon->GetCollider()->IsEnabled()) << "a second touch does nothing";
    StepSeconds(0.1f);
    Testing::Screenshot("Layers/Coulis-2-middle");
    // Mid-pour the spoon's tilt, its coulis and the dessert's coulis all follow one ratio.
    const float ratio = spoon->GetObject().GetLocalEulerAngles().z / CoulisSpoon::FINAL_DROPPING_ANGLE;
    EXPECT_GT(ratio, 0.1f);
    EXPECT_LT(ratio, 0.5f);
    EXPECT_NEAR(spoon->GetObject().FindDescendant("Container")->GetLocalScale().x, 1 - ratio, 1e-3);
    EXPECT_NEAR(coulis->GetObject().FindChild("Container")->GetLocalScale().x, ratio, 1e-3);
    StepSeconds(0.5f);
    EXPECT_FALSE(view->IsDropping());
    EXPECT_NEAR(coulis->GetObject().FindChild("Container")->GetLocalScale().x, 1, 1e-4);
    EXPECT_EQ(GetNickName(), "Coulis");
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 4)) << "stuck on " << GetNickName();
    EXPECT_TRUE(spoon->GetObject().IsInside(Sundae()->GetObject())) << "the spoon stays in the glass";
    // Its bowl lies down in the glass, clear of its sides and under its rim; only the handle leans out.
    const Ref<SceneObject> bowl = spoon->GetObject().FindDescendant("Picture");
    const Ref<SceneObject> cup = Sundae()->GetObject().FindChild("Cup");
    ASSERT_TRUE(bowl && cup);
    constexpr float BOWL_RADIUS = 44, WALL = 12;
    const Bounds glass = Testing::GetDrawnBounds(*cup);
    const Vector2 at = At(*bowl);
    EXPECT_GE(at.x - BOWL_RADIUS, glass.GetMin().x + WALL) << "the spoon's bowl lies over the glass's left side";
    EXPECT_LE(at.x + BOWL_RADIUS, glass.GetMax().x - WALL)
        << "the spoon's bowl reaches " << at.x + BOWL_RADIUS - (glass.GetMax().x - WALL)
        << " units over the glass's right side";
    EXPECT_LE(at.y + BOWL_RADIUS, glass.GetMax().y) << "the spoon's bowl stands up over the rim";
    // It stands in the glass: drawn behind the rim, and the sauce on its layer, in front of the glass's back, where
    // it was drawn over the whole sundae.
    const Ref<SceneObject> rim = Sundae()->GetObject().FindChild("Rim");
    const Ref<SceneObject> sauce = coulis->GetObject().FindDescendant("Sauce");
    ASSERT_TRUE(rim && sauce);
    for (const Ref<Renderer>& part : spoon->GetObject().GetComponentsInChildren<Renderer>()) {
        const float z = part->GetObject().GetPosition().z;
        EXPECT_GT(z, rim->GetPosition().z) << part->GetObject().GetName() << " is drawn over the glass's rim";
        if (c.NamesALayer) {
            EXPECT_GT(z, sauce->GetPosition().z) << part->GetObject().GetName() << " is drawn over the sauce";
        }
        EXPECT_LT(z, cup->GetPosition().z) << part->GetObject().GetName() << " is drawn behind the glass";
    }
    Testing::Screenshot("Layers/Coulis-3-end");
}

INSTANTIATE_TEST_SUITE_P(Layers, CoulisStepTest,
                         testing::Values(CoulisCase{R"(pieceIndex="0" layerIndex="2")", true}, CoulisCase{"", false}),
                         [](const testing::TestParamInfo<CoulisCase>& info) {
                             return info.param.NamesALayer ? "OnALayer" : "OnTheDessert";
                         });

TEST_F(LayerStepsTest, TheChocolateCakesTopWaitsAsideWhileTheSauceGoesOnAndTheSpoonIsPutAwayAfter) {
    PlayOnCake("Filled", "ChocolateLayerCake", R"(<AddCoulisLayer stepNickName="Fill" pieceIndex="0" layerIndex="0">
              <components><component name="Cake" /></components></AddCoulisLayer>)");
    const Ref<AddCoulisLayerStepViewBase> view = WaitForScreen<AddCoulisLayerStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<CoulisSpoon> spoon = view->GetSpoon();
    const Ref<SceneObject> cake = RecipeManager::Instance()
                                      ->GetRecipeItem<LayeredDessert>("Cake", BakingEnums::eComponentTypes::DESSERT)
                                      ->GetObject()
                                      .FindChild("Cake");
    ASSERT_TRUE(cake);
    const Ref<SceneObject> top = cake->FindChild("Top");
    const Ref<SceneObject> layer = cake->FindChild("Bottom");
    const Ref<SceneObject> bottom = layer ? layer->FindChild("Sponge") : nullptr;
    ASSERT_TRUE(top && bottom);
    // Nothing of the cake hangs over its filling while the spoon pours onto it, where the top sponge hovered with the
    // spoon lying across its side; the spoon itself hovers over the bottom sponge's top, and pours there.
    const auto look = [&](const char* moment) {
        const float filling = Testing::GetDrawnBounds(*bottom).GetMax().y;
        EXPECT_LE(Testing::GetDrawnBounds(*cake, Testing::eDrawnParts::OwnPicture).GetMax().y, filling + 4)
            << "something hangs over the filling, " << moment;
        EXPECT_FALSE(top->IsActiveInHierarchy()) << moment;
    };
    look("before the pour");
    EXPECT_GT(Testing::GetDrawnBounds(spoon->GetObject()).GetMin().y, Testing::GetDrawnBounds(*bottom).Center.y)
        << "the spoon hovers in the sponge";
    Press(At(spoon->GetCollider()->GetObject()));
    Release();
    ASSERT_TRUE(StepUntil([&] { return !view->IsDropping(); }, 1));
    look("as the sauce goes on");
    EXPECT_TRUE(spoon->GetObject().IsActiveInHierarchy()) << "it is put away as the sauce goes on";
    // Emptied, it stays over the sponge until the step leaves, where it went down into the cake as into a sundae's
    // glass, its bowl drawn below the sponge over the stand's plate.
    float lowest = std::numeric_limits<float>::max();
    ASSERT_TRUE(StepUntil(
        [&] {
            if (spoon->GetObject().IsActiveInHierarchy())
                lowest = std::min(lowest, Testing::GetDrawnBounds(spoon->GetObject()).GetMin().y);
            return GetNickName() == "After";
        },
        4))
        << "stuck on " << GetNickName();
    EXPECT_GT(lowest, Testing::GetDrawnBounds(*bottom).Center.y) << "the emptied spoon goes down through the sponge";
    Step();
    ASSERT_TRUE(spoon && top);
    EXPECT_FALSE(spoon->GetObject().IsActiveInHierarchy()) << "no spoon is left in the cake";
    EXPECT_TRUE(top->IsActiveInHierarchy()) << "the top sponge is not back for the stacking";
}

TEST_F(LayerStepsTest, TheCakeIsPutTogetherAgainAfterComingBackAndAStepWithNothingToAssembleGoesOn) {
    Play(
        R"(<Assembling stepNickName="Nothing" assemblingType="Cream"><components><component name="Cake" /></components></Assembling>
            <Assembling stepNickName="Stack" assemblingType="Sponge"><components><component name="Cake" /></components></Assembling>)");
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        const Ref<AssemblingStepViewBase> view = WaitForScreen<AssemblingStepViewBase>();
        ASSERT_TRUE(view);
        ASSERT_EQ(view->GetAssembleControllers().size(), 1u);
        const Ref<AssembleController> controller = view->GetAssembleControllers().front();
        EXPECT_FALSE(controller->IsAssembled()) << "the top layer is apart again";
        ASSERT_TRUE(StepUntil([&] { return controller->IsEnabled(); }, 3));
        const Ref<SceneObject> top = controller->GetObject().GetParent()->FindChild("Top");
        if (visit == 0) Testing::Screenshot("Layers/Assembling-1-start");
        // The layer comes down under the finger, short of where it snaps into place, and goes on into its place.
        const Vector2 start = At(*top);
        Press(start);
        MoveTo(start - Vector2(0, 30), 0.15f);
        EXPECT_NEAR(At(*top).y, start.y - 30, 2) << "the layer does not follow the finger";
        MoveTo(start - Vector2(0, 220), 0.15f);
        Release();
        if (visit == 0) Testing::Screenshot("Layers/Assembling-2-middle");
        ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "stuck on " << GetNickName();
        EXPECT_TRUE(controller->IsAssembled());
        EXPECT_EQ(TakeLog("nothing to assemble"), visit == 0 ? 1 : 0) << "the step before logs and goes on";
        if (visit == 0) {
            RecipeManager::Instance()->GoToPreviousStep();
            WaitForFlow();
        }
    }
}

}

#include "engine/render/Renderer.h"
#include "support/Drawn.h"

namespace Kelto::Baking::LayerStepsTests {

// Left alone with the top layer held apart, the child is shown the way down again and again, never waiting long
// with the layer hanging there and nothing to tell it what to do.
TEST_F(LayerStepsTest, TheHandShowsTheLayerTheWayDownAgainBeforeLong) {
    Play(
        R"(<Assembling stepNickName="Stack" assemblingType="Sponge"><components><component name="Cake" /></components></Assembling>)");
    const Ref<AssemblingStepViewBase> view = WaitForScreen<AssemblingStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<AssembleController> controller = view->GetAssembleControllers().front();
    ASSERT_TRUE(StepUntil([&] { return controller->IsEnabled(); }, 3));
    const Ref<SceneObject> hand = view->GetObject().FindChild("Hint");
    ASSERT_TRUE(hand);
    float longestGap = 0, gap = 0;
    for (float elapsed = 0; elapsed < 15; elapsed += Time::FRAME) {
        const bool drawn = std::ranges::any_of(hand->GetComponentsInChildren<Renderer>(),
                                               [](const Ref<Renderer>& part) { return Testing::IsDrawn(*part); });
        gap = drawn ? 0 : gap + Time::FRAME;
        longestGap = std::max(longestGap, gap);
        Step();
    }
    EXPECT_LT(longestGap, 3) << "the layer hung that long, in seconds, with no hand";
}

}

namespace Kelto::Baking::LayerStepsTests {

// A finger that only taps the waiting layer puts nothing together, but the layer answers at once: it sounds and dips
// toward its place and springs back, and the hand goes on showing the way down. Quick taps never walk it away.
TEST_F(LayerStepsTest, ATapOnTheWaitingLayerDipsItTowardItsPlaceAndLeavesItWaiting) {
    Play(
        R"(<Assembling stepNickName="Stack" assemblingType="Sponge"><components><component name="Cake" /></components></Assembling>)");
    const Ref<AssemblingStepViewBase> view = WaitForScreen<AssemblingStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<AssembleController> controller = view->GetAssembleControllers().front();
    ASSERT_TRUE(StepUntil([&] { return controller->IsEnabled(); }, 3));
    const Ref<SceneObject> top = controller->GetTopLayer();
    const Ref<SceneObject> hint = view->GetObject().FindChild("Hint");
    const Vector2 rest = At(*top);
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        Press(rest);
        float lowest = rest.y;
        for (int frame = 0; frame < 8; ++frame) {
            Step();
            lowest = std::min(lowest, At(*top).y);
        }
        EXPECT_TRUE(AudioManager::Instance()->IsSFXPlaying(AudioManager::LoadSFXClip("Squish", false)));
        Release();
        EXPECT_LT(lowest, rest.y - AssembleController::TOUCH_NUDGE / 2) << "the layer did not dip under the finger";
        EXPECT_GE(lowest, rest.y - AssembleController::TOUCH_NUDGE - 1) << "it dipped further than a nudge";
    }
    StepSeconds(1);
    EXPECT_NEAR(At(*top).y, rest.y, 0.5f) << "the layer did not spring back to where it waits";
    EXPECT_FALSE(controller->IsAssembling() || controller->IsAssembled());
    EXPECT_TRUE(hint->IsActiveInHierarchy()) << "the hand went away for a tap";
    EXPECT_EQ(GetNickName(), "Stack");

    // Taken during a dip, the layer still comes down with the finger from where it was taken.
    Press(rest);
    Step();
    MoveTo(rest - Vector2(0, 30), 0.15f);
    EXPECT_NEAR(At(*top).y, rest.y - 30, 2);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6));
}

}

namespace Kelto::Baking::LayerStepsTests {

// Once an ice cream is chosen, the hand takes its scoop out of the tub and carries it to the glass: the scoop's
// picture goes with the finger, where the hand went to the glass alone and the scoop stayed in the tub. A child who
// presses the scoop where the hand holds it takes it there, and it drops its ball into the glass.
TEST_F(LayerStepsTest, TheHandCarriesTheChosenScoopToTheGlass) {
    const Ref<AddDessertLayerStepViewBase> view = PlayTwoTubs();
    ASSERT_TRUE(view);
    Ref<IceCreamDessertLayerIngredient> tub;
    const std::optional<Testing::HandCarry> carry = ChooseATubAndWatchItsScoopCarried(view, tub);
    ASSERT_TRUE(carry) << "no hand showed the scoop the way";
    const SceneObject& scoop = tub->GetSpoon()->GetObject();
    const auto picture = [&] {
        return Vector2(Testing::GetDrawnBounds(scoop, Testing::eDrawnParts::OwnPicture).Center);
    };
    const Vector2 rest = carry->PressedAt + carry->Grip;
    ASSERT_GT(carry->Furthest, 150) << "the hand did not go to the glass";
    EXPECT_LT(carry->OffFinger, 6) << "the hand goes to the glass without the scoop, its picture up to "
                                   << carry->OffFinger << " units off the finger";
    ASSERT_TRUE(StepUntil([&] { return glm::distance(picture(), rest) < 1; }, 1)) << "the scoop is not back in its tub";

    TakeWhereTheHandHoldsIt(view->GetObject(), picture, *carry, "scoop");
    if (HasFatalFailure()) return;
    MoveTo(At(Sundae()->GetObject()), 0.3f);
    Release();
    EXPECT_EQ(tub->GetCurrentAmount(), 1) << "the scoop taken where the hand held it dropped nothing in the glass";
}

/// A child who watched the hand carry the scoop to the glass and reaches for it there long after the scoop went back to
/// its tub, before the hand comes again, takes it there and drops its ball in.
TEST_F(LayerStepsTest, TheScoopIsTakenWhereTheHandLeftItOverTheGlassLongAfterTheHandHasGone) {
    const Ref<AddDessertLayerStepViewBase> view = PlayTwoTubs();
    ASSERT_TRUE(view);
    Ref<IceCreamDessertLayerIngredient> tub;
    const std::optional<Testing::HandCarry> carry = ChooseATubAndWatchItsScoopCarried(view, tub);
    ASSERT_TRUE(carry) << "no hand showed the scoop the way";
    const SceneObject& scoop = tub->GetSpoon()->GetObject();
    for (float waited = 0; waited < HandCarriedPictures::REACH_TIME * 2; waited += Engine::Time::FRAME) {
        Step();
        ASSERT_FALSE(Testing::FindDrawnFinger(view->GetObject())) << "the hand came again after " << waited << " s";
    }
    const Vector2 heldAt = carry->Way.back();
    Press(heldAt);
    MoveTo(heldAt + Vector2(-10, 0), 0.1f);
    const Vector2 drawn(Testing::GetDrawnBounds(scoop, Testing::eDrawnParts::OwnPicture).Center);
    EXPECT_LT(glm::distance(drawn - (heldAt + Vector2(-10, 0)), carry->Grip), 6)
        << "the scoop did not come under the finger where the hand had left it";
    MoveTo(At(Sundae()->GetObject()), 0.3f);
    Release();
    StepSeconds(0.5f);
    EXPECT_EQ(tub->GetCurrentAmount(), 1) << "the scoop taken where the hand left it dropped nothing in the glass";
}

TEST_F(LayerStepsTest, EachScoopRestsInItsTub) {
    const Ref<AddDessertLayerStepViewBase> view = PlayTwoTubs();
    ASSERT_TRUE(view);
    StepSeconds(1);
    for (const auto& ingredient : view->GetLayerIngredients()) {
        const auto tub = ingredient.As<IceCreamDessertLayerIngredient>();
        ASSERT_TRUE(tub && tub->GetSpoon());
        // The scoop comes out when its tub is chosen.
        Tap(At(tub->GetObject()));
        StepSeconds(1);
        Testing::Screenshot("Layers/ScoopInTub-" + tub->GetObject().GetName());
        const Ref<SceneObject> tubPicture = tub->GetObject().FindChild("Tub");
        ASSERT_TRUE(tubPicture);
        const Bounds around = Testing::GetDrawnBounds(*tubPicture);
        const Bounds scoop = Testing::GetDrawnBounds(tub->GetSpoon()->GetObject(), Testing::eDrawnParts::OwnPicture);
        // Standing in the ice cream, the scoop may rise above the rim but not reach out past the tub's sides.
        EXPECT_GE(scoop.GetMin().x, around.GetMin().x - 10)
            << tub->GetObject().GetName() << "'s scoop reaches out to the left";
        EXPECT_LE(scoop.GetMax().x, around.GetMax().x + 10)
            << tub->GetObject().GetName() << "'s scoop reaches " << scoop.GetMax().x - around.GetMax().x
            << " units past the tub's right side";
    }
}

}

namespace Kelto::Baking::LayerStepsTests {

// The hand takes the second layer where it waits over the cake and carries it down onto the cake: its first picture
// presses the waiting layer, not the lower one, and the layer's picture goes down under its finger, where the hand
// went down alone and read as a tap on the lower layer.
TEST_F(LayerStepsTest, TheHandCarriesTheWaitingLayerDownOntoTheCake) {
    Play(
        R"(<Assembling stepNickName="Stack" assemblingType="Sponge"><components><component name="Cake" /></components></Assembling>)");
    const Ref<AssemblingStepViewBase> view = WaitForScreen<AssemblingStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<AssembleController> controller = view->GetAssembleControllers().front();
    ASSERT_TRUE(StepUntil([&] { return controller->IsEnabled(); }, 3));
    const SceneObject& top = *controller->GetTopLayer();
    const Bounds waiting = top.GetComponent<Collider>()->GetBounds();
    const float drop = top.GetPosition().y - controller->GetAssembledAnchor()->GetPosition().y;
    const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), top, [&] { Step(); });
    ASSERT_TRUE(carry) << "no hand showed the layer the way";
    EXPECT_TRUE(waiting.Contains({carry->PressedAt.x, carry->PressedAt.y, waiting.Center.z}))
        << "the hand first pressed " << carry->PressedAt.x << ", " << carry->PressedAt.y << ", off the waiting layer";
    EXPECT_LT(carry->OffFinger, 6) << "the hand goes down without the layer, its picture up to " << carry->OffFinger
                                   << " units off the finger";
    EXPECT_NEAR(carry->PressedAt.y - carry->Way.back().y, drop, 4) << "the hand does not end where the layer goes";
    EXPECT_FALSE(controller->IsAssembled()) << "the hand put the layer on for the child";

    // Done as the hand showed it, the layer goes on.
    Press(carry->PressedAt);
    MoveTo(carry->Way.back(), 0.4f);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "stuck on " << GetNickName();
}

}

namespace Kelto::Baking::LayerStepsTests {

/// A child who presses the scoop's ball where the hand has just lifted it, still over the tub where the scoop's
/// place and its picture overlap, takes it where it sees it: the ball stays under the finger rather than jumping
/// back into the tub beside it.
TEST_F(LayerStepsTest, TheScoopPressedWhereTheHandHasJustLiftedItStaysUnderTheFinger) {
    const Ref<AddDessertLayerStepViewBase> view = PlayTwoTubs();
    ASSERT_TRUE(view);
    const auto tub = view->GetLayerIngredients().front().As<IceCreamDessertLayerIngredient>();
    ASSERT_TRUE(tub && tub->GetSpoon());
    Tap(At(tub->GetObject()));
    const Ref<SceneObject> ball = tub->GetSpoon()->GetObject().FindDescendant("Ball");
    ASSERT_TRUE(ball);
    const Vector2 rest = Testing::GetDrawnCentre(*ball);
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Testing::GetDrawnCentre(*ball), rest) > 60; }, 12))
        << "the hand does not lift the scoop";
    const Vector2 drawn = Testing::GetDrawnCentre(*ball);
    Press(drawn);
    MoveTo(drawn + Vector2(-40, -20), 0.2f);
    const Vector2 now = Testing::GetDrawnCentre(*ball);
    EXPECT_LT(glm::distance(now, drawn + Vector2(-40, -20)), 8)
        << "the ball pressed at " << drawn.x << ", " << drawn.y << " is drawn at " << now.x << ", " << now.y
        << ", away from the finger";
    MoveTo(At(Sundae()->GetObject()), 0.3f);
    Release();
    EXPECT_EQ(tub->GetCurrentAmount(), 1) << "the scoop taken where it was drawn dropped nothing in the glass";
}

}

namespace Kelto::Baking::LayerStepsTests {

/// Where over the glass's picture a child lets the scoop's ball go, as a share of the way from the picture's middle
/// to its edges, and whether the ice cream drops in there.
struct ScoopDrop {
    const char* Name;
    Vector2 Share;
    bool DropsIn = true;
};

class ScoopDropTest : public LayerStepsTest, public testing::WithParamInterface<ScoopDrop> {};

/// The scoop's ball let go anywhere over the glass as it is drawn, its rim and its foot too, or just over its rim, as a
/// child holds it over the glass's mouth, drops into it; let go beside the glass, the scoop goes back to its tub.
TEST_P(ScoopDropTest, TheScoopsBallLetGoOverTheGlassPictureDropsIn) {
    const ScoopDrop& drop = GetParam();
    const Ref<AddDessertLayerStepViewBase> view = PlayTwoTubs();
    ASSERT_TRUE(view);
    const auto tub = view->GetLayerIngredients().back().As<IceCreamDessertLayerIngredient>();
    ASSERT_TRUE(tub && tub->GetSpoon() && tub->GetSpoon()->GetIceCreamBall());
    Tap(At(tub->GetObject()));
    ASSERT_EQ(tub->CurrentLayerState(), LayerState::DRAGGING);
    StepSeconds(0.5f);
    const Ref<SceneObject> cup = Sundae()->GetObject().FindChild("Cup");
    ASSERT_TRUE(cup);
    const Bounds glass = Testing::GetDrawnBounds(*cup);
    const Vector2 target = Vector2(glass.Center) + Vector2(glass.Size) * 0.5f * drop.Share;
    const SceneObject& ball = tub->GetSpoon()->GetIceCreamBall()->GetObject();
    HandCarriedPictures::PutBackUnder(tub->GetSpoon()->GetObject());
    const Vector2 grip = Testing::GetDrawnCentre(ball);
    Press(grip);
    MoveTo(target, 0.4f);
    const Vector2 drawn = Testing::GetDrawnCentre(ball);
    Release();
    if (drop.DropsIn)
        EXPECT_EQ(tub->CurrentLayerState(), LayerState::POURING)
            << "the ball let go at " << drawn.x << ", " << drawn.y << " over the glass drawn from " << glass.GetMin().x
            << ", " << glass.GetMin().y << " to " << glass.GetMax().x << ", " << glass.GetMax().y << " went back";
    else
        EXPECT_EQ(tub->CurrentLayerState(), LayerState::DRAGGING) << "the ball let go beside the glass dropped in";
    StepSeconds(1);
    Testing::Screenshot(std::string("Layers/ScoopDrop-") + drop.Name);
}

INSTANTIATE_TEST_SUITE_P(Places, ScoopDropTest,
                         testing::Values(ScoopDrop{"RimMiddle", {0, 0.9f}}, ScoopDrop{"RimLeft", {-0.85f, 0.85f}},
                                         ScoopDrop{"RimRight", {0.85f, 0.85f}}, ScoopDrop{"Middle", {0, 0}},
                                         ScoopDrop{"Foot", {0, -0.85f}}, ScoopDrop{"OverRim", {0, 1.25f}},
                                         ScoopDrop{"Beside", {1.6f, 0}, false}),
                         [](const testing::TestParamInfo<ScoopDrop>& info) { return info.param.Name; });

}

namespace Kelto::Baking::LayerStepsTests {

/// Once its tub is chosen the scoop rests in the tub until it is taken: drawn away from there only while a hand is
/// drawn holding it, never left hanging in the air between the tub and the glass.
TEST_F(LayerStepsTest, TheChosenScoopIsDrawnAwayFromItsTubOnlyInTheHandsHold) {
    const Ref<AddDessertLayerStepViewBase> view = PlayTwoTubs();
    ASSERT_TRUE(view);
    const auto tub = view->GetLayerIngredients().back().As<IceCreamDessertLayerIngredient>();
    ASSERT_TRUE(tub && tub->GetSpoon() && tub->GetSpoon()->GetIceCreamBall());
    Tap(At(tub->GetObject()));
    const SceneObject& ball = tub->GetSpoon()->GetIceCreamBall()->GetObject();
    const Vector2 rest = Testing::GetDrawnCentre(ball);
    int carried = 0, alone = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        if (glm::distance(Testing::GetDrawnCentre(ball), rest) < 30) continue;
        ++carried;
        if (Testing::FindDrawnFinger(view->GetObject())) continue;
        if (alone++ == 0) Testing::Screenshot("Layers/ScoopAlone");
    }
    EXPECT_GT(carried, 0) << "no hand carried the scoop";
    EXPECT_EQ(alone, 0) << "the scoop hung away from its tub with no hand in " << alone << " of " << carried
                        << " frames";
}

}

namespace Kelto::Baking::LayerStepsTests {

// The layer cakes stand at the back of the counter and their top sponge waits on the counter beside the stand, on its
// own shadow, where the princess cake's waited in front of the stand and rose over its stem and the chocolate cake's
// hung in the air over its bottom one; the hand takes it across onto the cake, behind the stand and in front of
// nothing of the cake on its way, and done as the hand shows it, the layer goes on and its shadow goes.
class TopBesideTheStandTest : public LayerStepsTest, public testing::WithParamInterface<const char*> {};

TEST_P(TopBesideTheStandTest, TheCakesTopWaitsBesideTheStandAndTheHandTakesItAcrossBehind) {
    PlayOnCake("Stacked", GetParam(),
               R"(<Assembling stepNickName="Stack" assemblingType="Sponge" sceneSetupIndex="1">
              <components><component name="Cake" /></components></Assembling>)");
    const Ref<AssemblingStepViewBase> view = WaitForScreen<AssemblingStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<AssembleController> controller = view->GetAssembleControllers().front();
    ASSERT_TRUE(StepUntil([&] { return controller->IsEnabled(); }, 3));
    StepSeconds(0.5f);
    Testing::Screenshot(std::string("Layers/Stack-1-start-") + GetParam());
    const SceneObject& top = *controller->GetTopLayer();
    const Bounds layer = Testing::GetDrawnBounds(top, Testing::eDrawnParts::OwnPicture);
    const Ref<SceneObject> foot = top.GetParent()->GetParent()->FindChild("Stand");
    ASSERT_TRUE(foot);
    EXPECT_LT(layer.GetMin().y, Testing::COUNTER_TOP - 100) << "the layer does not rest on the counter";
    const Ref<SceneObject> plate = top.GetParent()->GetParent()->FindChild("Plate");
    ASSERT_TRUE(plate);
    const Bounds stand = Testing::GetDrawnBounds(*plate);
    EXPECT_GT(layer.GetMin().x, stand.GetMax().x) << "the layer is not beside the stand";
    EXPECT_GT(layer.GetMin().y, Testing::GetDrawnBounds(*foot).GetMin().y) << "the layer is in front of the stand";
    // Whatever of the cake it passes on its way, and that of the hand's way, is drawn over it.
    const auto nearestOfCake = [&] {
        float nearest = std::numeric_limits<float>::max();
        for (const SceneObject* part : {foot.Get(), plate.Get(), top.GetParent()->FindChild("Bottom").Get()})
            for (const Ref<Renderer>& renderer : part->GetComponentsInChildren<Renderer>())
                nearest = std::min(nearest, renderer->GetObject().GetPosition().z);
        return nearest;
    };
    const float cakeDepth = nearestOfCake();
    const Ref<Shadow> shadow = controller->GetWaitingShadow();
    ASSERT_TRUE(shadow);
    const Bounds under = Testing::GetDrawnBounds(shadow->GetObject());
    EXPECT_GT(under.Size.x, 0) << "the waiting layer casts no shadow";
    EXPECT_NEAR(under.GetMax().y, layer.GetMin().y, 30) << "the layer's shadow is not under it";

    const Vector2 way = Vector2(controller->GetWayEnd() - top.GetPosition());
    const float rise = way.y;
    ASSERT_GT(rise, 150);
    ASSERT_LT(way.x, -300);
    // The hand stands upright all the way, from where it takes the layer low on the counter, never on its side.
    const Ref<SceneObject> hand = view->GetObject().FindDescendant("Hand");
    ASSERT_TRUE(hand);
    float leant = 0;
    // Carried up onto the cake by the hand, the layer leaves the counter as it does in a child's fingers: its shadow
    // there fades rather than lying under nothing.
    const Ref<Renderer> shade = shadow->GetObject().GetComponent<Renderer>();
    ASSERT_TRUE(shade);
    float shadedAway = 0;
    float inFront = std::numeric_limits<float>::max();
    const Ref<SceneObject> sponge = controller->GetTopLayer()->FindChild("Sponge");
    ASSERT_TRUE(sponge);
    const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), top, [&] {
        Step();
        inFront = std::min(inFront, sponge->GetPosition().z);
        if (Testing::FindDrawnFinger(view->GetObject()))
            leant = std::max({leant, std::abs(Math::DeltaAngle(0, hand->GetLocalEulerAngles().z)),
                              hand->GetLocalScale().y < 0 ? 180.0f : 0.0f});
        const Bounds drawn = Testing::GetDrawnBounds(top, Testing::eDrawnParts::OwnPicture);
        if (drawn.GetMin().y > layer.GetMin().y + rise * 0.75f && Testing::IsDrawn(*shade))
            shadedAway = std::max(shadedAway, shade->GetMaterial()->GetColor().a);
    });
    ASSERT_TRUE(carry) << "no hand showed the layer the way";
    EXPECT_LT(leant, 1) << "the hand leant over " << leant << " degrees on its way";
    EXPECT_LT(shadedAway, 0.3f) << "the shadow stays on the counter while the hand has the layer on the cake";
    EXPECT_TRUE(StepUntil([&] { return shade->GetMaterial()->GetColor().a > 0.95f; }, 8))
        << "the shadow does not come back under the layer once the hand has gone";
    EXPECT_GT(inFront, cakeDepth) << "the hand carries the layer in front of the cake";
    EXPECT_NEAR(carry->Way.back().y - carry->PressedAt.y, rise, 4) << "the hand does not end where the layer goes";
    EXPECT_NEAR(carry->Way.back().x - carry->PressedAt.x, way.x, 4) << "the hand does not end where the layer goes";
    Press(carry->PressedAt);
    float layerInFront = std::numeric_limits<float>::max();
    for (int frame = 1; frame <= 24; ++frame) {
        MoveTo(carry->PressedAt + (carry->Way.back() - carry->PressedAt) * (static_cast<float>(frame) / 24));
        Step();
        if (top.GetPosition().y < controller->GetWayEnd().y - 1)
            layerInFront = std::min(layerInFront, top.GetPosition().z);
    }
    Release();
    EXPECT_GT(layerInFront, cakeDepth) << "the layer comes in front of the cake before it is over it";
    EXPECT_TRUE(StepUntil([&] { return controller->IsAssembled(); }, 1));
    EXPECT_LT(top.GetPosition().z, cakeDepth) << "the layer on the cake is not in front of it";
    StepSeconds(0.5f);
    EXPECT_FALSE(Testing::IsDrawn(*shadow->GetObject().GetComponent<Renderer>())) << "the shadow stays behind";
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "stuck on " << GetNickName();
}

INSTANTIATE_TEST_SUITE_P(Cakes, TopBesideTheStandTest, testing::Values("PrincessLayerCake", "ChocolateLayerCake"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}

namespace Kelto::Baking::LayerStepsTests {

/// A child who presses a tub that is not chosen yet and drags on to the glass, as the hand shows it, takes the scoop
/// that the press brings out: it goes with the finger and drops into the glass, where the first drag carried nothing
/// and only a second one, from the scoop itself, brought ice cream.
TEST_F(LayerStepsTest, TheFingerThatChoosesATubCarriesItsScoopOnToTheGlass) {
    const Ref<AddDessertLayerStepViewBase> view = PlayTwoTubs();
    ASSERT_TRUE(view);
    const auto tub = view->GetLayerIngredients().back().As<IceCreamDessertLayerIngredient>();
    ASSERT_TRUE(tub && tub->GetSpoon() && tub->GetSpoon()->GetIceCreamBall());
    StepSeconds(1);
    const SceneObject& ball = tub->GetSpoon()->GetIceCreamBall()->GetObject();
    const Vector2 pressed = At(tub->GetObject());
    Press(pressed);
    Step();
    const Vector2 grip = Testing::GetDrawnCentre(ball) - pressed;
    const Vector2 glass = At(Sundae()->GetObject());
    MoveTo(glass, 0.3f);
    const Vector2 carried = Testing::GetDrawnCentre(ball) - glass;
    EXPECT_LT(glm::distance(carried, grip), 4) << "the scoop stayed behind in its tub";
    Release();
    EXPECT_EQ(tub->GetCurrentAmount(), 1) << "the drag that chose the tub dropped nothing in the glass";
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "stuck on " << GetNickName();
}

}

namespace Kelto::Baking::LayerStepsTests {

/// Before a tub is chosen, the hand that shows the way presses a tub and carries to the glass the scoop that the
/// press brings out, where it went to the glass with nothing in its hold; the scoop it carries is a picture only, gone
/// with the hand, and doing what the hand showed drops ice cream into the glass.
TEST_F(LayerStepsTest, BeforeATubIsChosenTheHandCarriesTheScoopThatPressingItBringsOut) {
    PlayFourTubs();
    const Ref<AddDessertLayerStepViewBase> view = WaitForScreen<AddDessertLayerStepViewBase>();
    ASSERT_TRUE(view);
    const auto drawnScoops = [] {
        std::vector<Vector2> scoops;
        for (const Ref<Sprites::KeltoSprite>& sprite : Engine::FindComponents<Sprites::KeltoSprite>())
            if (const Ref<Engine::Renderer> picture = sprite->GetObject().GetComponent<Engine::Renderer>();
                sprite->GetCurrentSprite() == "ScoopScooped" && picture && Testing::IsDrawn(*picture))
                scoops.push_back(Testing::GetDrawnCentre(sprite->GetObject()));
        return scoops;
    };
    std::optional<Vector2> pressed;
    Vector2 last{0};
    float farthest = 0, carriedOff = 0;
    ASSERT_TRUE(StepUntil([&] { return Testing::FindDrawnFinger(view->GetObject()).has_value(); }, 8))
        << "no hand showed the way";
    while (const std::optional<Vector2> finger = Testing::FindDrawnFinger(view->GetObject())) {
        if (!pressed) pressed = finger;
        last = *finger;
        const std::vector<Vector2> scoops = drawnScoops();
        const float off = glm::distance(*finger, *pressed);
        if (off > 150) {
            carriedOff = std::max(carriedOff, off);
            ASSERT_EQ(scoops.size(), 1u) << "the hand goes " << off
                                         << " units toward the glass with nothing in its hold";
            farthest = std::max(farthest, glm::distance(scoops.front(), *finger));
        }
        Step();
    }
    ASSERT_GT(carriedOff, 150) << "the hand did not go to the glass";
    EXPECT_LT(farthest, 120) << "the scoop is drawn up to " << farthest << " units from the hand's finger";
    StepSeconds(0.5f);
    EXPECT_TRUE(drawnScoops().empty()) << "a scoop is left drawn once the hand has gone";
    for (const Ref<DessertLayerIngredient>& layer : view->GetLayerIngredients())
        EXPECT_EQ(layer->CurrentLayerState(), LayerState::CHOOSING)
            << "the hand chose " << layer->GetObject().GetName();

    Press(*pressed);
    MoveTo(last, 0.4f);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6))
        << "what the hand showed is stuck on " << GetNickName();
}

}
