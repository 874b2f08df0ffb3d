#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/slush/SlushBowl.h"
#include "game/items/slush/SlushMixture.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/finishing/DoughvaleEatingStepPayoff.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/ingredients/AddStrawStepView.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <functional>

namespace Kelto::Baking::DrinkStepTests {

/// A glass of milk with a straw, drunk on the plain counter or on the frosty one.
class DrinkStepTest : public Testing::StepRecipeTest {
protected:
    Ref<DoughvaleDrinkStepView> Start(int sceneSetup, const std::function<void()>& decorate = {},
                                      const std::string& glass = "Glass_2") {
        StartRecipe("Milkshake", fmt::format(R"(
            <recipe>
              <Components><Component name="SlushGlass" prefabName="{1}" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="SlushGlass" /></components></Empty>
                <AddStraw stepNickName="Straw" anchorType="Straw" itemPrefabPath="Straw">
                  <components><component name="SlushGlass" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="Straws"><ScrollItem name="StrawMint" /></ScrollData></Tray>
                </AddStraw>
                <Drink stepNickName="Drink" sceneSetupIndex="{0}">
                  <components><component name="SlushGlass" tag="EatableObject" /></components>
                </Drink>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)",
                                             sceneSetup, glass));
        const RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
        m_Glass = bowls.find("SlushGlass")->second.As<GlassBowl>();
        RecipeManager::Instance()->AddIngredientToRecipe("Milk", 200, BakingEnums::eIngredientUnit::ML);
        m_Glass->AddIngredient("Milk", 200);
        // A slush glass is filled by its machine.
        if (const Ref<SlushBowl> slush = m_Glass.As<SlushBowl>()) {
            slush->SetColor(Color(0.5f, 0.6f, 1, 1));
            slush->Fill(1);
        }
        const Ref<AddStrawStepView> straw = WaitForScreen<AddStrawStepView>();
        if (!straw) return nullptr;
        const Ref<UI::Scrollers::ItemContainer> container =
            SceneObject::Create("Dragged")->AddComponent<UI::Scrollers::ItemContainer>();
        container->ItemID = "StrawMint";
        straw->OnItemTouchTap(container);
        container->GetObject().DestroyNow();
        if (decorate) decorate();
        NextStep();
        const Ref<DoughvaleDrinkStepView> view = WaitForScreen<DoughvaleDrinkStepView>();
        if (view && view->GetObject().FindChild("Payoff")) {
            EXPECT_TRUE(StepUntil(
                [&] {
                    return !view->GetObject()
                                .FindChild("Payoff")
                                ->GetComponent<DoughvaleEatingStepPayoff>()
                                ->IsRunning();
                },
                8));
        }
        StepSeconds(1);
        return view;
    }

    Vector2 StrawPoint(const Ref<DrinkStepView>& view) const {
        EXPECT_EQ(view->GetDrinkables().size(), 1u);
        return Vector2(view->GetDrinkables().front()->GetObject().GetPosition()) + Vector2(8, 150);
    }

    float RimAlpha() const {
        const Ref<Renderer> rim = m_Glass->GetIcing()->GetComponentInChildren<Renderer>();
        return rim->GetMaterial()->GetColor().a;
    }

    /// What was photographed on top of the drink, on the bite canvas.
    static float ToppingsAlpha(const Ref<DrinkStepView>& view) {
        return view->GetCanvas()->Renderer->GetMaterial()->GetColor().a;
    }

    /// Where the drink's surface is drawn at a level, in the world, once the glass has stood in its place.
    float SurfaceHeight(float ratio) const {
        const Ref<DynamicMixture> mixture =
            m_Glass->GetBowlContentController()->CurrentBowlContent().As<DynamicMixture>();
        return mixture->GetPositionAtRatio(ratio).y;
    }

    /// A treat of the decorations' atlas laid on the glass, among the things eaten, where the decorating step puts
    /// them; the caller places it.
    Ref<SceneObject> AddTreat(const std::string& sprite, float scale) {
        const Ref<SceneObject> anchor = m_Glass->GetDecorativeAnchor();
        EXPECT_TRUE(anchor) << "the glass has no place for treats";
        if (!anchor) return nullptr;
        const Ref<SceneObject> treat = Build(fmt::format(
            R"(<Object name="{0}" layer="{1}" scale="{2}"><KeltoSprite sprite="Decorations/{0}" /></Object>)", sprite,
            EatStepView::EATABLE_LAYER, scale));
        treat->SetParent(anchor, eKeep::LOCAL_POSE);
        return treat;
    }

    /// How many hint hands are drawn now.
    static int HandsShown() {
        int shown = 0;
        for (const Ref<HintAnimation>& hint : Engine::FindComponents<HintAnimation>())
            if (const Ref<SceneObject> hand = hint->GetObject().FindDescendant("Hand"))
                shown += hand->IsActiveInHierarchy() ? 1 : 0;
        return shown;
    }

    Ref<GlassBowl> m_Glass;
};

TEST_F(DrinkStepTest, HoldingTheStrawDrinksItDownTheRimFadesAndTheResetFillsItAgain) {
    const Ref<DoughvaleDrinkStepView> view = Start(0);
    ASSERT_TRUE(view);
    EXPECT_NEAR(view->GetDrinkRatio(), 1, 0.01f);
    const Vector2 straw = StrawPoint(view);
    const float servedToppings = view->GetCanvas()->GetObject().GetPosition().y;
    const Ref<SceneObject> cream = m_Glass->GetIcing()->FindChild("SwirlAnchor");
    const Ref<SceneObject> rim = m_Glass->GetIcing()->FindChild("Rim");
    ASSERT_TRUE(cream && rim);
    const float servedCream = cream->GetPosition().y;
    const float servedRim = rim->GetPosition().y;
    const float front = m_Glass->GetObject().FindChild("Front")->GetPosition().z;

    Press(straw);
    StepSeconds(1);
    EXPECT_TRUE(view->IsDrinking());
    EXPECT_NEAR(view->GetDrinkRatio(), 1 - 0.35f, 0.03f) << "a steady 0.35 a second";
    const float servedSurface = SurfaceHeight(1);
    EXPECT_TRUE(view->GetNextButton()->GetObject().IsActiveInHierarchy());
    EXPECT_TRUE(AudioManager::Instance()->IsLoopingSFXPlaying(DrinkStepView::DRINKING_LOOP_TAG));
    Release();
    const float released = view->GetDrinkRatio();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(view->GetDrinkRatio(), released) << "the game's screen stops the moment the finger leaves";
    EXPECT_FLOAT_EQ(RimAlpha(), 1);

    Press(straw);
    EXPECT_TRUE(StepUntil([&] { return view->GetDrinkRatio() < 0.3f; }, 3));
    Testing::Screenshot("DrinkStep/Sipping");
    const float sunk = servedSurface - SurfaceHeight(view->GetDrinkRatio());
    EXPECT_GT(sunk, 20) << "most of the drink is gone";
    EXPECT_NEAR(servedToppings - view->GetCanvas()->GetObject().GetPosition().y, sunk, 0.5f)
        << "what lies on top rides down on the drink instead of hanging at the rim";
    EXPECT_NEAR(servedCream - cream->GetPosition().y, sunk, 0.5f);
    EXPECT_FLOAT_EQ(rim->GetPosition().y, servedRim) << "the sugar rim stays on the glass's mouth";
    // Down in the glass, the cream and what lies on it are seen through the glass's front, its print over them, and
    // in front of the drink.
    EXPECT_GT(cream->GetPosition().z, front);
    EXPECT_GT(view->GetCanvas()->GetObject().GetPosition().z, front);
    EXPECT_LT(view->GetCanvas()->GetObject().GetPosition().z, cream->GetPosition().z) << "the treats lie on the cream";
    EXPECT_LT(
        cream->GetPosition().z,
        m_Glass->GetObject().FindDescendant("Fill")->GetComponentInChildren<Renderer>()->GetObject().GetPosition().z);
    {
        // The glass is narrower down there, and the cream with it, inside the walls.
        const Ref<DynamicMixture> mixture =
            m_Glass->GetBowlContentController()->CurrentBowlContent().As<DynamicMixture>();
        const float inside =
            2 * std::abs(mixture->GetPositionAtRatio(view->GetDrinkRatio()).x - cream->GetPosition().x);
        EXPECT_LE(Testing::GetDrawnBounds(*cream).Size.x, inside + 2);
    }
    EXPECT_TRUE(StepUntil([&] { return view->GetDrinkRatio() < 0.15f; }, 3));
    EXPECT_GT(RimAlpha(), 0.1f) << "the rim fades with the last quarter";
    EXPECT_LT(RimAlpha(), 0.9f);
    EXPECT_TRUE(StepUntil([&] { return view->IsDrinkFinished(); }, 3));
    EXPECT_LE(view->GetDrinkRatio(), DrinkStepView::RATIO_TO_CONSIDER_FINISHED);
    EXPECT_FLOAT_EQ(RimAlpha(), 0) << "the rim and the cream are gone with the last of the drink, not left as a smear";
    EXPECT_FLOAT_EQ(ToppingsAlpha(view), 0) << "what lies on top goes down with the drink and is gone with it";
    {
        // The last of it lies between the walls near the foot, where the glass is narrowest, rather than as wide as
        // the rim.
        const Ref<DynamicMixture> mixture =
            m_Glass->GetBowlContentController()->CurrentBowlContent().As<DynamicMixture>();
        const float inside =
            2 * std::abs(mixture->GetPositionAtRatio(view->GetDrinkRatio()).x - m_Glass->GetObject().GetPosition().x);
        const Ref<SceneObject> fill = m_Glass->GetObject().FindDescendant("Fill");
        ASSERT_TRUE(fill);
        EXPECT_LE(Testing::GetDrawnBounds(*fill).Size.x, inside + 2);
    }
    const float finished = view->GetDrinkRatio();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(view->GetDrinkRatio(), finished) << "nothing is left to drink";
    Release();
    EXPECT_FALSE(view->GetResetButton()->GetObject().IsActiveInHierarchy());
    StepSeconds(1.1f);
    ASSERT_TRUE(view->GetResetButton()->GetObject().IsActiveInHierarchy()) << "a second after the slurp";
    StepSeconds(8);
    EXPECT_EQ(HandsShown(), 0) << "a finished drink has no hand on its straw, nor on the glass";

    Tap(Vector2(view->GetResetButton()->GetObject().GetPosition()));
    Step();
    EXPECT_NEAR(view->GetDrinkRatio(), 1, 0.01f);
    EXPECT_FLOAT_EQ(RimAlpha(), 1);
    EXPECT_FLOAT_EQ(ToppingsAlpha(view), 1);
    EXPECT_NEAR(view->GetCanvas()->GetObject().GetPosition().y, servedToppings, 0.01f) << "back on the full glass";
    EXPECT_NEAR(cream->GetPosition().y, servedCream, 0.01f);
    EXPECT_LT(view->GetCanvas()->GetObject().GetPosition().z, front) << "on the full glass, above its mouth";
    EXPECT_FALSE(view->IsDrinkFinished());
    EXPECT_FALSE(view->GetResetButton()->GetObject().IsActiveInHierarchy());
}

TEST_F(DrinkStepTest, TheStrawHandAndTheTapHandOverTheTreatsShowOneAtATime) {
    const Ref<DoughvaleDrinkStepView> view = Start(0);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->GetEatHint());
    int most = 0;
    bool tapShown = false;
    for (float waited = 0; waited < 16; waited += 0.1f) {
        StepSeconds(0.1f);
        most = std::max(most, HandsShown());
        if (const Ref<SceneObject> hand = view->GetEatHint()->FindDescendant("Hand"))
            tapShown = tapShown || hand->IsActiveInHierarchy();
    }
    EXPECT_EQ(most, 1) << "two hands at once, one on the straw and one on the glass";
    EXPECT_TRUE(tapShown) << "the tap hand over the treats still shows between the straw hand's showings";
}

/// A cherry hung on the glass halfway down, on its side or in front of its middle, and berries on the top. The photo
/// of the cherry goes down only once the surface has passed it, and then with it, so that the cherry ends inside the
/// glass, where it was taken down the glass by the whole drop, under its foot and onto the counter. The glass was moved
/// after it was filled, as it is on its way to the drinking counter. The berries, parted from it, go down with the top
/// from the first sip, both in sight, where the berries and the cherry faded together as the top sank away.
struct HungTreat {
    float Across = 0;
    bool WithBerries = true;
    /// A glass with cream on its rim, or a slush glass with its heap on the top.
    const char* Glass = "Glass_2";
    /// The counter it is drunk on; the last one shows a slush glass larger than its machine holds it.
    int Counter = 0;
    /// Hung on the glass's rim at its side, its middle on the rim, as a treat let go at the glass's side is: it stays
    /// there, in sight until the last of the drink, where it went down the glass with the drink once the drink was
    /// below it, to hang outside the narrowing wall by the glass's foot.
    bool OnRim = false;
};

class HungTreatTest : public DrinkStepTest, public testing::WithParamInterface<HungTreat> {};

TEST_P(HungTreatTest, ATreatOnTheGlassIsNotTakenUnderTheSurface) {
    const auto [across, withBerries, glass, counter, onRim] = GetParam();
    float cherryBottom = 0;
    Ref<SceneObject> hungCherry, topBerries;
    const Ref<DoughvaleDrinkStepView> view = Start(
        counter,
        [&] {
            m_Glass->GetObject().SetPosition(m_Glass->GetObject().GetPosition() + Vector3(0, 200, 0));
            for (const auto& [name, height] : {std::pair{"FruitCherry", 0.0f}, {"FruitBlueberries", 170.0f}}) {
                if (height != 0 && !withBerries) continue;
                const Ref<SceneObject> treat = AddTreat(name, 0.5f);
                ASSERT_TRUE(treat);
                treat->SetPosition(m_Glass->GetObject().GetPosition() + Vector3(height == 0 ? across : 0, height, -5));
                if (onRim && height == 0) {
                    // Its middle on the rim, where the drink's walls end, as the decorating step hangs it there.
                    const Ref<DynamicMixture> drink =
                        m_Glass->GetBowlContentController()->CurrentBowlContent().As<DynamicMixture>();
                    drink->SetMixtureRatio(drink->GetCurrentMixtureRatio(), false);
                    const Vector3 at = treat->GetPosition();
                    treat->SetPosition({at.x, SurfaceHeight(1), at.z});
                }
                (height == 0 ? hungCherry : topBerries) = treat;
                if (height == 0)
                    cherryBottom =
                        treat->GetComponent<Renderer>()->GetBounds().GetMin().y - m_Glass->GetObject().GetPosition().y;
            }
        },
        glass);
    ASSERT_TRUE(view);
    if (!onRim) {
        ASSERT_LT(cherryBottom, 0) << "the cherry hangs below the glass's middle";
    }
    const float served = view->GetCanvas()->GetObject().GetPosition().y;
    const float foot = Testing::GetDrawnBounds(m_Glass->GetObject()).GetMin().y;
    const float servedCherry = m_Glass->GetObject().GetPosition().y + cherryBottom;
    std::optional<std::pair<float, float>> first;
    Press(StrawPoint(view));
    for (int frame = 0; frame < 240 && !view->IsDrinkFinished(); ++frame) {
        Step();
        // The photo is parted between the cherry and the berries where they stand on this counter, not where the
        // glass stood before it was carried here: no slice of the berries stays behind on the glass's side.
        if (frame == 0 && withBerries && view->GetTopPhoto()) {
            const float cut = view->GetCanvas()->Renderer->GetMaterial()->GetFloat("_PositionTop");
            EXPECT_LE(cut, topBerries->GetComponent<Renderer>()->GetBounds().GetMin().y + 1) << "through the berries";
            EXPECT_GE(cut, hungCherry->GetComponent<Renderer>()->GetBounds().GetMax().y - 1) << "through the cherry";
        }
        const float lowered = served - view->GetCanvas()->GetObject().GetPosition().y;
        const float cherry = m_Glass->GetObject().GetPosition().y + cherryBottom - lowered;
        ASSERT_GE(cherry, std::min(servedCherry, SurfaceHeight(view->GetDrinkRatio())) - 1)
            << "taken under the surface, frame " << frame;
        ASSERT_GT(cherry, foot) << "taken down the glass below its foot, frame " << frame;
        if (onRim) {
            ASSERT_LT(lowered, 1) << "the cherry hung on the rim goes down the glass, frame " << frame;
        }
        if (view->GetDrinkRatio() <= DrinkStepView::RATIO_FOR_ICING_TO_DISSAPEAR) continue;
        ASSERT_GT(ToppingsAlpha(view), 0.95f) << "the cherry fades, frame " << frame;
        if (!withBerries) continue;
        // The berries on the top go down with it, seen, rather than float over it or fade with the cherry.
        const Ref<Renderer> berries = view->GetTopPhoto();
        ASSERT_TRUE(berries) << "the berries on the top are not parted from the cherry on the glass";
        ASSERT_GT(berries->GetMaterial()->GetColor().a, 0.95f) << "the berries fade, frame " << frame;
        const float surface = SurfaceHeight(view->GetDrinkRatio()), at = berries->GetObject().GetPosition().y;
        if (!first) first = {surface, at};
        ASSERT_NEAR(first->second - at, first->first - surface, 2)
            << "the berries do not go down with the top, frame " << frame;
    }
    Release();
    if (!onRim) {
        EXPECT_GT(served - view->GetCanvas()->GetObject().GetPosition().y, 10) << "it stays hanging as it was served";
    }
    // Hung on the glass apart from the berries on the top, it is there to the end, where the last of the drink took
    // it away with them.
    if (withBerries && view->IsDrinkFinished()) {
        EXPECT_GT(ToppingsAlpha(view), 0.95f) << "the cherry hung on the glass is gone at the end";
    }
}

INSTANTIATE_TEST_SUITE_P(Cherries, HungTreatTest,
                         testing::Values(HungTreat{70, true}, HungTreat{0, true}, HungTreat{0, false},
                                         HungTreat{70, true, "SlushGlasses/SlushGlass_1"},
                                         HungTreat{70, true, "SlushGlasses/SlushGlass_1", 2},
                                         HungTreat{-70, false, "Glass_2", 0, true}));

/// A treat let go at the side of a slush glass is put on the top with its middle at the rim, as on a glass with cream
/// there; but a slush has no cream on its rim, and the treat lies in the heap: it goes down with the heap, seen, rather
/// than stay at the mouth over an emptying glass.
TEST_F(DrinkStepTest, ATreatAtTheRimOfASlushGoesDownWithItsHeap) {
    Ref<SceneObject> cherry;
    const Ref<DoughvaleDrinkStepView> view = Start(
        2,
        [&] {
            cherry = AddTreat("FruitCherry", 0.5f);
            ASSERT_TRUE(cherry);
            const Ref<DynamicMixture> drink =
                m_Glass->GetBowlContentController()->CurrentBowlContent().As<DynamicMixture>();
            drink->SetMixtureRatio(drink->GetCurrentMixtureRatio(), false);
            cherry->SetPosition({m_Glass->GetObject().GetPosition().x - 70, SurfaceHeight(1), -5});
        },
        "SlushGlasses/SlushGlass_1");
    ASSERT_TRUE(view);
    SceneObject& photo = view->GetCanvas()->GetObject();
    const Ref<SlushMixture> slush = m_Glass->GetBowlContentController()->CurrentBowlContent().As<SlushMixture>();
    ASSERT_TRUE(slush && slush->GetSlushTopController());
    SceneObject& heap = slush->GetSlushTopController()->GetObject();
    const float served = photo.GetPosition().y, heapServed = heap.GetPosition().y;
    Press(StrawPoint(view));
    for (int frame = 0; frame < 400 && view->GetDrinkRatio() > DrinkStepView::RATIO_FOR_ICING_TO_DISSAPEAR; ++frame)
        Step();
    Release();
    const float sunk = heapServed - heap.GetPosition().y;
    ASSERT_GT(sunk, 60) << "the heap went down";
    EXPECT_GE(served - photo.GetPosition().y, sunk - 3) << "the cherry stays at the mouth as the heap goes down";
    EXPECT_GT(ToppingsAlpha(view), 0.95f) << "the cherry fades before the last quarter";
}

TEST_F(DrinkStepTest, ATreatLyingOnTheTopSinksWithItAndStaysSeenUntilTheLastOfIt) {
    float cherryTop = 0;
    const Ref<DoughvaleDrinkStepView> view = Start(0, [&] {
        // Set on the middle of the top, half sunk into it: its foot lies below the surface of the full drink.
        const Ref<SceneObject> cherry = AddTreat("FruitCherry", 0.5f);
        ASSERT_TRUE(cherry);
        const Bounds drawn = cherry->GetComponent<Renderer>()->GetBounds();
        cherry->SetPosition({m_Glass->GetObject().GetPosition().x, SurfaceHeight(1) + drawn.Size.y / 4, -5});
        cherryTop = cherry->GetComponent<Renderer>()->GetBounds().GetMax().y;
    });
    ASSERT_TRUE(view);
    ASSERT_GT(cherryTop, SurfaceHeight(1)) << "the cherry rises above the full drink";
    const float served = view->GetCanvas()->GetObject().GetPosition().y;
    const float full = SurfaceHeight(view->GetDrinkRatio());
    Press(StrawPoint(view));
    for (int frame = 0; frame < 240 && view->GetDrinkRatio() > DrinkStepView::RATIO_FOR_ICING_TO_DISSAPEAR; ++frame)
        Step();
    Release();
    const float sunk = full - SurfaceHeight(view->GetDrinkRatio());
    ASSERT_GT(sunk, 2 * DrinkStepView::HELD_PHOTO_FADE) << "the drink went down";
    EXPECT_GE(served - view->GetCanvas()->GetObject().GetPosition().y, sunk - 2) << "it stays up as the top sinks";
    EXPECT_GT(ToppingsAlpha(view), 0.95f) << "it fades while the top under it is still there";
}

/// A treat tapped onto the top near its left or right edge, over the rim, goes down with the drink between the glass's
/// walls, which narrow towards its foot, as the cream under it does: it rode down as wide as it was served, half
/// outside the wall, on the plain counter and on the smoothie's, where the glass stands larger.
class EdgeTreatTest : public DrinkStepTest, public testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(EdgeTreatTest, ATreatAtTheTopsEdgeGoesDownInsideTheWalls) {
    const auto [counter, side] = GetParam();
    Ref<SceneObject> heart;
    Vector3 corner;
    const Ref<DoughvaleDrinkStepView> view = Start(counter, [&] {
        heart = AddTreat("SweetJellyHeart", 0.6f);
        ASSERT_TRUE(heart);
        // Its middle over the rim's end, its foot a little into the top, as a tap near the edge of the cream sets it.
        const SceneObject& glass = m_Glass->GetObject();
        const float mouth = std::abs(
            m_Glass->GetBowlContentController()->CurrentBowlContent().As<DynamicMixture>()->GetPositionAtRatio(1).x -
            glass.GetPosition().x);
        const Bounds drawn = heart->GetComponent<Renderer>()->GetBounds();
        heart->SetPosition({glass.GetPosition().x + side * mouth * 0.95f, SurfaceHeight(1) + drawn.Size.y * 0.4f, -5});
        // On the glass, which is carried to the drinking counter after this.
        const Bounds drawnThere = heart->GetComponent<Renderer>()->GetBounds();
        corner = glass.InverseTransformPoint(
            {side < 0 ? drawnThere.GetMin().x : drawnThere.GetMax().x, drawnThere.GetMin().y, 0});
    });
    ASSERT_TRUE(view);
    // The heart's outer corner at its foot, as served on the drinking counter.
    const Vector3 served = m_Glass->GetObject().TransformPoint(corner);
    SceneObject& photo = view->GetCanvas()->GetObject();
    const Engine::Matrix4 toServed = glm::inverse(photo.GetWorldMatrix());
    const Ref<DynamicMixture> mixture = m_Glass->GetBowlContentController()->CurrentBowlContent().As<DynamicMixture>();
    // Where the wall is at a height, from the drink's own line along it.
    const auto wall = [&](float height) {
        float low = 0, high = 1;
        for (int halving = 0; halving < 30; ++halving) {
            const float middle = (low + high) / 2;
            (mixture->GetPositionAtRatio(middle).y < height ? low : high) = middle;
        }
        return std::abs(mixture->GetPositionAtRatio(low).x - m_Glass->GetObject().GetPosition().x);
    };
    const float rim = mixture->GetPositionAtRatio(1).y;
    float deepest = 0;
    Press(StrawPoint(view));
    for (int frame = 0; frame < 400 && view->GetDrinkRatio() > DrinkStepView::RATIO_FOR_ICING_TO_DISSAPEAR; ++frame) {
        Step();
        // Where the photo draws the corner now.
        const Vector3 now = Math::TransformPoint(photo.GetWorldMatrix() * toServed, served);
        const float under = rim - now.y;
        if (under < DrinkStepView::SINK_TO_FIT) continue;
        deepest = std::max(deepest, under);
        const float out = std::abs(now.x - m_Glass->GetObject().GetPosition().x) - wall(now.y);
        ASSERT_LE(out, 2) << "the heart is drawn " << out << " outside the glass's wall, " << under << " below its rim";
    }
    Release();
    EXPECT_GT(deepest, 60) << "the heart never went down into the glass";
    EXPECT_GT(ToppingsAlpha(view), 0.95f) << "the heart fades before the last quarter";
    Testing::Screenshot(fmt::format("DrinkStep/EdgeTreat{}{}", counter, side < 0 ? "Left" : "Right"));
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeTreatTest, testing::Combine(testing::Values(0, 1), testing::Values(-1.0f, 1.0f)));

/// The hand that shows how to drink presses on the straw's top, which shows above the drink, and a finger put where
/// it pressed, or a little off it, drinks: on the plain counter and on the frosty one, where the glass stands lower.
class DrinkHandTest : public DrinkStepTest, public testing::WithParamInterface<int> {};

TEST_P(DrinkHandTest, AFingerWhereTheHandPressesDrinks) {
    const Ref<DoughvaleDrinkStepView> view = Start(GetParam());
    ASSERT_TRUE(view);
    const Ref<SceneObject> hint = view->GetObject().FindChild("DrinkHint");
    ASSERT_TRUE(hint);
    Ref<SceneObject> finger;
    ASSERT_TRUE(StepUntil(
        [&] {
            finger = hint->FindDescendant("Finger");
            return finger && finger->IsActiveInHierarchy();
        },
        10));
    const Vector2 pressed(finger->GetPosition());
    const Engine::Bounds straw = Testing::GetDrawnBounds(view->GetDrinkables().front()->GetObject());
    EXPECT_GT(pressed.y, straw.GetMax().y - 80) << "the hand presses near the straw's top";
    EXPECT_LT(pressed.y, straw.GetMax().y + 10);
    // A child's finger lands about where the hand's did, a little above, below or beside it.
    for (const Vector2& off : {Vector2(0, 0), Vector2(0, 30), Vector2(0, -30), Vector2(30, 0), Vector2(-30, 0)}) {
        Press(pressed + off);
        StepSeconds(0.3f);
        EXPECT_TRUE(view->IsDrinking()) << "nothing is drunk " << off.x << " " << off.y
                                        << " from where the hand pressed";
        Release();
        StepSeconds(0.5f);
    }
}

// Drinking is a hold: the hand keeps its finger down on the straw, its ring widening, and a child who presses where
// it pressed and as long as it stayed down drinks it all on the plain counter. On the frosty one, where a long sip
// freezes, the hand lets go before that: each copy of it drinks without freezing, and a few drink it all.
TEST_P(DrinkHandTest, AChildWhoHoldsTheStrawAsTheHandDoesDrinksItAll) {
    const Ref<DoughvaleDrinkStepView> view = Start(GetParam());
    ASSERT_TRUE(view);
    const Ref<SceneObject> hint = view->GetObject().FindChild("DrinkHint");
    ASSERT_TRUE(hint);
    const auto pressedFinger = [&]() -> Ref<SceneObject> {
        const Ref<SceneObject> finger = hint->FindDescendant("Finger");
        const Ref<Sprites::KeltoSprite> sprite = finger ? finger->GetComponent<Sprites::KeltoSprite>() : nullptr;
        const Ref<Renderer> drawn = finger ? finger->GetComponent<Renderer>() : nullptr;
        return sprite && drawn && Testing::IsDrawn(*drawn) && sprite->GetCurrentSprite() == "HandPressed" ? finger
                                                                                                          : nullptr;
    };
    // From the start of a showing, whatever the celebration left of the one before.
    Ref<SceneObject> finger;
    ASSERT_TRUE(StepUntil([&] { return !pressedFinger(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return (finger = pressedFinger()) != nullptr; }, 10)) << "no hand presses the straw";
    const Vector2 pressed(finger->GetPosition());
    const Ref<SceneObject> ring = finger->GetParent()->FindChild("Ring");
    const Ref<SceneObject> clock = finger->GetParent()->FindChild("Fill");
    ASSERT_TRUE(ring);
    // How much of the hold the hand shows: the share of its clock ring filled, else how far its ring has widened.
    const auto shownHeld = [&] {
        const Ref<Renderer> fill = clock ? clock->GetComponent<Renderer>() : nullptr;
        return fill ? 1 - fill->GetMaterial()->GetFloat("_Cutoff") : ring->GetLocalScale().x;
    };
    const float pressedAt = Time::Now();
    StepSeconds(0.5f);
    const float ringLanded = shownHeld();
    float ringAtLift = ringLanded;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!pressedFinger()) return true;
            ringAtLift = shownHeld();
            return false;
        },
        10))
        << "the hand never lets go";
    const float held = Time::Now() - pressedAt;
    EXPECT_GT(ringAtLift, ringLanded + 0.2f) << "the ring stands still while the finger is down, as for a tap";
    EXPECT_NEAR(view->GetDrinkRatio(), 1, 0.01f) << "the hand drank";

    const int copies = GetParam() == 0 ? 1 : 3;
    for (int copy = 0; copy < copies && !view->IsDrinkFinished(); ++copy) {
        const float before = view->GetDrinkRatio();
        Press(pressed);
        StepSeconds(held);
        EXPECT_FALSE(view->IsFrozen()) << "held " << held << " s where the hand held, and the drink froze";
        Release();
        EXPECT_TRUE(view->IsDrinkFinished() || view->GetDrinkRatio() < before - 0.3f)
            << "a hold as long as the hand's drank only " << before - view->GetDrinkRatio();
        // The child waits for the hand to show again.
        StepSeconds(6);
    }
    EXPECT_TRUE(view->IsDrinkFinished()) << "held " << copies << " times " << held << " s where the hand held, and "
                                         << view->GetDrinkRatio() << " of the drink is left";
}

INSTANTIATE_TEST_SUITE_P(Counters, DrinkHandTest, testing::Values(0, 1));

TEST_F(DrinkStepTest, AQuickSecondTouchDoesNotDrink) {
    const Ref<DoughvaleDrinkStepView> view = Start(0);
    ASSERT_TRUE(view);
    const Vector2 straw = StrawPoint(view);
    Press(straw);
    StepSeconds(0.1f);
    Release();
    StepSeconds(0.1f);
    Press(straw);
    StepSeconds(0.2f);
    EXPECT_FALSE(view->IsDrinking()) << "0.2 s after the last touch";
    Release();
    StepSeconds(0.4f);
    Press(straw);
    Step();
    EXPECT_TRUE(view->IsDrinking());
    Release();
}

TEST_F(DrinkStepTest, ALongSipFreezesTheDrinkUntilTheFrostHasMeltedBelowHalf) {
    const Ref<DoughvaleDrinkStepView> view = Start(1);
    ASSERT_TRUE(view);
    const Ref<SceneObject> frost = view->GetObject().FindChild("Frost");
    ASSERT_TRUE(frost->IsActiveInHierarchy()) << "the frosty counter shows its frost and meter";
    const Vector2 straw = StrawPoint(view);
    // The thermometer beside the glass stands full while nothing is frozen and empties as the frost comes.
    const Ref<SceneObject> meter = view->GetObject().FindChild("FreezeMeter");
    ASSERT_TRUE(meter && meter->IsActiveInHierarchy());
    const std::shared_ptr<Material> fill = meter->FindChild("Fill")->GetComponent<Renderer>()->GetMaterial();
    const float top = meter->FindChild("Top")->GetPosition().y;
    const float bottom = meter->FindChild("Bottom")->GetPosition().y;
    const auto meterShows = [&] { return (fill->GetFloat("_PositionMax") - bottom) / (top - bottom); };
    EXPECT_NEAR(meterShows(), 1, 0.01f);
    const Color warm = fill->GetColor("_BaseColor");

    Press(straw);
    StepSeconds(1);
    EXPECT_LE(view->GetFreezeRatio(), 0) << "the first second is free";
    EXPECT_NEAR(meterShows(), 1, 0.01f);
    StepSeconds(1);
    EXPECT_NEAR(view->GetFreezeRatio(), 0.4f, 0.02f) << "the frosty counter's frost comes at 0.4 a second";
    EXPECT_NEAR(view->GetDrinkSpeed(), 0.35f * (1 - view->GetFreezeRatio()), 0.01f) << "the frost slows the drinking";
    EXPECT_NEAR(frost->GetComponent<Renderer>()->GetMaterial()->GetColor().a, view->GetFreezeRatio(), 0.01f);
    EXPECT_NEAR(meterShows(), 1 - view->GetFreezeRatio(), 0.01f);
    EXPECT_NE(fill->GetColor("_BaseColor"), warm) << "the meter turns towards its frozen colour";
    ASSERT_TRUE(StepUntil([&] { return view->IsFrozen() || view->IsDrinkFinished(); }, 12));
    ASSERT_TRUE(view->IsFrozen()) << "the drink lasts long enough to freeze, at " << view->GetDrinkRatio();
    EXPECT_FLOAT_EQ(view->GetFreezeRatio(), 1);
    EXPECT_NEAR(meterShows(), 0, 0.01f);
    Testing::Screenshot("DrinkStep/Frozen");
    const float frozen = view->GetDrinkRatio();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(view->GetDrinkRatio(), frozen) << "a frozen drink does not go down";
    Release();
    StepSeconds(1);
    Press(straw);
    Step();
    EXPECT_FALSE(view->IsDrinking()) << "still frozen at " << view->GetFreezeRatio();
    Release();
    ASSERT_TRUE(StepUntil([&] { return !view->IsFrozen(); }, 3));
    EXPECT_LE(view->GetFreezeRatio(), 0.5f);
    EXPECT_GT(view->GetFreezeRatio(), 0.45f) << "it thaws as soon as it is at half";
    Press(straw);
    Step();
    EXPECT_TRUE(view->IsDrinking());
    Release();
}

}
