#include "FinishingFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/FrameLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/props/desserts/ToppedDessert.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "game/props/layers/DessertLayerItem.h"
#include "game/props/moulds/BerryDoughnuts.h"
#include "game/props/moulds/Crumbs.h"
#include "game/props/moulds/DonutMold.h"
#include "game/props/sweets/CandyApple.h"
#include "game/props/sweets/CrispySquares.h"
#include "game/props/sweets/FruitPop.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/ConfettiMaker.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/finishing/DoughvaleEatingStepPayoff.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/ingredients/AddStickCandyAppleStepView.h"
#include "game/steps/layers/LayerStepViews.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"

#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

namespace Kelto::Baking::FinishingTests {

constexpr const char* EATING = R"(
    <DoughvaleEating stepNickName="Eat">
      <components><component name="Cupcake" tag="EatableObject" /></components>
    </DoughvaleEating>)";

/// Eats along a line of the world with a narrow stroke of the canvas's brush, as earlier bites would have. Its stamps
/// are square in the canvas's texels, not round on the screen as a bite's, so that the band it eats ends straight.
void EatAlong(const Ref<EatingCanvas>& canvas, Vector2 from, Vector2 to, float wide = 12) {
    const bool keepsRound = std::exchange(canvas->KeepsStampsRound, false);
    const float scale = canvas->GetBrushScale();
    canvas->SetBrushScale(scale * wide / canvas->GetBrushWorldWidth());
    bool isInside = false;
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    canvas->RenderLine(canvas->WorldPositionToTexturePosition(Vector3(from, 0), camera, isInside),
                       canvas->WorldPositionToTexturePosition(Vector3(to, 0), camera, isInside));
    canvas->SetBrushScale(scale);
    canvas->KeepsStampsRound = keepsRound;
}

class EatingStepTest : public FinishingTest {
protected:
    /// Past the celebration and the fading of the decorations, when the child may bite.
    Ref<DoughvaleEatingStepView> Start(std::string_view step = EATING, std::string_view dessertChildren = {},
                                       std::string_view besideDecorations = {},
                                       std::string_view cakeLayer = "Eatable") {
        Play(step, dessertChildren, cakeLayer, besideDecorations);
        const auto view = WaitForStep<DoughvaleEatingStepView>("Eat");
        if (view) {
            EXPECT_TRUE(StepUntil([&] { return !view->GetPayoff()->IsRunning(); }, 8));
        }
        StepSeconds(1);
        return view;
    }

    static bool IsShown(const Ref<UIButton>& button) { return button->GetObject().IsActiveInHierarchy(); }

    /// Past the confetti, a dessert of a cupcake's picture stretched as given, alone on the counter: the step's own
    /// cupcake is a decoration here, faded before the photo.
    Ref<DoughvaleEatingStepView> StartStretchedDessert(float wide, float high) {
        return StartAlone(fmt::format(
            R"(<Object name="Stretched" layer="Eatable" position="0 0 -1" scale="{} {} 1"><KeltoSprite
              atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
              </Object>)",
            wide, high));
    }

    /// Past the confetti, a dessert of these parts alone on the counter.
    Ref<DoughvaleEatingStepView> StartAlone(std::string_view parts) {
        const Ref<DoughvaleEatingStepView> view = Start(EATING, parts, {}, "Default");
        if (view) {
            EXPECT_TRUE(StepUntil([] { return ConfettiInTheAir() == 0; }, 8));
        }
        return view;
    }

    struct Ring {
        Ref<DoughvaleEatingStepView> View;
        /// Where the middle of its hole is, up the screen.
        float Middle = 0;
    };

    /// Past the confetti, a doughnut's ring alone on the counter, scaled as given.
    Ring StartRing(Vector2 scale) {
        Ring ring{StartAlone(fmt::format(R"(<Object name="Ring" layer="Eatable" position="0 -60 -1" scale="{} {} 1">
            <KeltoSprite atlasData="SpriteAtlas/Doughnuts/DoughnutsData" currentSprite="DoughnutRing" /></Object>)",
                                         scale.x, scale.y))};
        if (ring.View) ring.Middle = ring.View->GetRecipeItem()->GetObject().FindDescendant("Ring")->GetPosition().y;
        return ring;
    }

    /// Past the confetti, a dessert of the game's own prefab alone between two empty steps.
    Ref<DoughvaleEatingStepView> StartPrefab(std::string_view prefab) {
        StartRecipe("Prefab", fmt::format(R"(<recipe><Components><Component name="Treat" prefabName="{}"
          type="DESSERT" /></Components><steps><Empty stepNickName="Before"><components><component name="Treat" />
          </components></Empty><DoughvaleEating stepNickName="Eat"><components><component name="Treat"
          tag="EatableObject" /></components></DoughvaleEating><Empty stepNickName="After"><components>
          <component name="Treat" /></components></Empty></steps></recipe>)",
                                          prefab));
        return WaitPastTheConfetti();
    }

    /// The cake pops alone between two empty steps, once they may be bitten: their canvas, or null.
    Ref<EatingCanvas> StartCakePops() {
        const Ref<DoughvaleEatingStepView> view = StartPrefab("CakePopBouquet");
        return view ? view->GetCanvas() : nullptr;
    }

    /// Puts the whole treat back on its canvas, with its bites counted afresh, and draws it.
    Testing::ScreenPicture PutBackWhole(const Ref<EatingCanvas>& canvas) {
        canvas->Enable(canvas->GetEatable());
        canvas->Clear(Color(0, 0, 0, 0));
        StepSeconds(0.5f);
        return Testing::DrawScreen();
    }

    /// The box round the whole treat as drawn, its lower left corner and its size, if any of it is drawn.
    static std::optional<std::pair<Vector2, Vector2>> FindTreatBox(const DoughvaleEatingStepView& view) {
        const std::vector<Testing::DrawnPiece> whole = Testing::FindDrawnPiecesOfTreat(view);
        if (whole.empty()) return std::nullopt;
        return std::pair{whole.front().Min, whole.front().Max - whole.front().Min};
    }

    /// The game's own prefab on its eating step's plate, as its recipe has it, and the dessert of that kind on it once
    /// it is there, before the eating step, to be readied as the recipe's earlier steps would; null when none came.
    template <class T>
    Ref<T> StartOwnEatingStep(std::string_view prefab) {
        StartRecipe("ToEat", fmt::format(R"(<recipe><Components><Component name="Treat" prefabName="{}"
          type="DESSERT" /></Components><steps><Empty stepNickName="Start" /><Empty stepNickName="Before"><components>
          <component name="Treat" /></components></Empty>
          <DoughvaleEating stepNickName="Eat" sceneSetupIndex="1"><components><component name="Treat"
          tag="EatableObject" /></components></DoughvaleEating><Empty stepNickName="After"><components>
          <component name="Treat" /></components></Empty></steps></recipe>)",
                                         prefab));
        const auto treats = [] { return FindComponents<T>(Engine::eSearch::INCLUDE_INACTIVE); };
        if (!StepUntil([&] { return !treats().empty(); }, 10)) {
            ADD_FAILURE() << "no " << prefab << " on " << GetNickName();
            return nullptr;
        }
        return treats().front();
    }

    /// The eating step once its celebration and confetti are over.
    Ref<DoughvaleEatingStepView> WaitPastTheConfetti() {
        const Ref<DoughvaleEatingStepView> view = WaitForStep<DoughvaleEatingStepView>("Eat");
        if (view) {
            EXPECT_TRUE(StepUntil([&] { return !view->GetPayoff()->IsRunning(); }, 8));
            EXPECT_TRUE(StepUntil([] { return ConfettiInTheAir() == 0; }, 8));
            StepSeconds(1);
        }
        return view;
    }

    /// A plain block of the dessert: its picture is a grey box, 176 by 120 with its outline, times the scale.
    static std::string Block(Vector2 middle, Vector2 scale, std::string_view name = "Block") {
        return fmt::format(R"(<Object name="{}" layer="Eatable" position="{} {} -1" scale="{} {} 1"><KeltoSprite
              atlasData="SpriteAtlas/FruitPop/FruitPopData" currentSprite="PopBandMiddle" /></Object>)",
                           name, middle.x, middle.y, scale.x, scale.y);
    }

    /// Whether a picture shows the dessert at a point: there it is not the colour that the kitchen shows with the
    /// dessert's canvas left out, as drawn now.
    static std::function<bool(const Testing::ScreenPicture&, Vector2)> FindsDessert(const Ref<EatingCanvas>& canvas) {
        canvas->Renderer->SetEnabled(false);
        const Testing::ScreenPicture kitchen = Testing::DrawScreen();
        canvas->Renderer->SetEnabled(true);
        return [kitchen](const Testing::ScreenPicture& picture, Vector2 point) {
            return !testing::Value(picture.At(point), Testing::IsColor(kitchen.At(point), 0.05f));
        };
    }

    /// Down the middle of a doughnut's hole as drawn, where the ring's front begins under the hole and where it ends
    /// over the mould; the two are the same where no ring is drawn in front of the hole.
    static std::pair<float, float>
    FindRingFront(const std::function<bool(const Testing::ScreenPicture&, Vector2)>& isDessert,
                  const Testing::ScreenPicture& whole, Vector2 middle) {
        float below = middle.y;
        while (!isDessert(whole, {middle.x, below}) && below > middle.y - 60)
            --below;
        float front = below;
        while (isDessert(whole, {middle.x, front}) && front > below - 80)
            --front;
        return {below, front};
    }

    /// How far round a strawberry `EatRoundStrawberry` eats, and how much of the cake it leaves beside it.
    static constexpr float MOAT = 28, CLEAR = 6;

    /// Eats the cake all round a strawberry that stands on it and under it, as earlier bites would have, and leaves
    /// the fruit in the air; answers where the fruit is drawn.
    static Bounds EatRoundStrawberry(const Ref<EatingCanvas>& canvas, Vector2 middle, float scale) {
        // The strawberry's picture is 88 by 106.
        const Bounds fruit{Vector3(middle, 0), Vector3(88 * scale, 106 * scale, 0)};
        const float left = fruit.GetMin().x, right = fruit.GetMax().x, low = fruit.GetMin().y, high = fruit.GetMax().y;
        for (float y = low - MOAT; y <= high + MOAT; y += 4) {
            if (y < low - CLEAR || y > high + CLEAR) {
                EatAlong(canvas, {left - MOAT, y}, {right + MOAT, y});
            } else {
                EatAlong(canvas, {left - MOAT, y}, {left - CLEAR, y});
                EatAlong(canvas, {right + CLEAR, y}, {right + MOAT, y});
            }
        }
        return fruit;
    }

    static int ConfettiInTheAir() {
        int count = 0;
        for (const auto& maker : FindComponents<ConfettiMaker>())
            for (const auto& emitter : maker->GetObject().GetComponentsInChildren<ParticleSystem>())
                count += emitter->GetParticleCount();
        return count;
    }

    static int CrumbsInTheAir(const Ref<EatingCanvas>& canvas) {
        int count = 0;
        for (const auto& emitter : canvas->GetCrumbs()->GetObject().GetComponentsInChildren<ParticleSystem>())
            count += emitter->GetParticleCount();
        return count;
    }

    /// The cake pops, bitten in turn where given, as a child bites where it sees them: what the bites leave of them at
    /// each of `gone` goes, and at each of `staying` stays.
    void ExpectBittenCakePops(const std::vector<Vector2>& bites, const std::vector<Vector2>& gone,
                              const std::vector<Vector2>& staying) {
        const Ref<EatingCanvas> canvas = StartCakePops();
        ASSERT_TRUE(canvas);
        const auto isDessert = FindsDessert(canvas);
        const Testing::ScreenPicture whole = Testing::DrawScreen();
        for (const Vector2& point : gone)
            ASSERT_TRUE(isDessert(whole, point)) << point.x << ", " << point.y;
        for (const Vector2& bite : bites) {
            Tap(bite);
            Step();
            StepSeconds(1.2f);
        }
        const Testing::ScreenPicture eaten = Testing::Screenshot("eating-pops-as-seen");
        for (const Vector2& point : gone)
            EXPECT_FALSE(isDessert(eaten, point)) << "what the bites left stands at " << point.x << ", " << point.y;
        for (const Vector2& point : staying)
            EXPECT_TRUE(isDessert(eaten, point)) << "the pop at " << point.x << ", " << point.y << " went";
    }
};

TEST_F(EatingStepTest, OnlyTapsOnTheDessertBiteAndTheLastBiteEatsItAllAndBringsTheResetButton) {
    const Ref<DoughvaleEatingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Ref<Gameplay::Drawing::CanvasEvaluation> measure = canvas->GetEvaluation();
    ASSERT_TRUE(view->GetEatableTexture()) << "the photo was taken";
    ASSERT_GT(measure->GetCheckPointCount(), 50) << "the photo's opaque pixels carry the checkpoints";
    EXPECT_FALSE(view->GetEatableParent()->IsActiveSelf()) << "the photo stands in for the dessert";
    EXPECT_FALSE(IsShown(view->GetNextButton()));

    Tap({-420, 250});
    Step();
    EXPECT_EQ(measure->GetHitCount(), 0);
    EXPECT_EQ(CrumbsInTheAir(canvas), 0);
    EXPECT_FALSE(IsShown(view->GetNextButton())) << "a tap beside the dessert bites nothing";

    Tap({0, 40});
    Step();
    const int firstBite = measure->GetHitCount();
    EXPECT_GT(firstBite, 0);
    EXPECT_EQ(CrumbsInTheAir(canvas), 9) << "three crumbs from each of three emitters";
    EXPECT_TRUE(IsShown(view->GetNextButton()));
    Tap({0, 40});
    Step();
    EXPECT_EQ(measure->GetHitCount(), firstBite) << "an eaten spot bites nothing more";
    Testing::Screenshot("eating-first-bite");

    for (float y = 220; y > -260 && !(measure->GetPercentage() >= 1); y -= 40)
        for (float x = -240; x <= 240 && !(measure->GetPercentage() >= 1); x += 40) {
            Tap({x, y});
            Step();
        }
    ASSERT_GE(measure->GetPercentage(), 1) << "all eaten";
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_FALSE(IsShown(view->GetResetButton())) << "not before a second";
    StepSeconds(0.9f);
    EXPECT_FALSE(IsShown(view->GetResetButton()));
    StepSeconds(0.2f);
    EXPECT_TRUE(IsShown(view->GetResetButton()));
    const std::shared_ptr<Texture2D> painted = canvas->GetTexture2D();
    EXPECT_EQ(painted->GetPixel(painted->GetWidth() / 2, painted->GetHeight() / 2), Color(1, 1, 1, 1));
    Testing::Screenshot("eating-all-eaten");

    const int checkpoints = measure->GetCheckPointCount();
    Tap(Vector2(view->GetResetButton()->GetObject().GetPosition()));
    Step(2);
    EXPECT_FALSE(IsShown(view->GetResetButton()));
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_EQ(measure->GetHitCount(), 0);
    EXPECT_EQ(measure->GetCheckPointCount(), checkpoints) << "the same photo, the same checkpoints";
    EXPECT_TRUE(IsShown(view->GetNextButton())) << "it stays";
}

/// The bite canvas is a square texture stretched over the whole screen: a bite is round on it all the same, on the
/// tablet's screen and on wide phones alike.
class RoundBiteTest : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(RoundBiteTest, ABitesHoleIsAsWideAsItIsHigh) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const Vector2 bite(0, 40);
    ASSERT_TRUE(isDessert(Testing::DrawScreen(), bite));
    Tap(bite);
    Step();
    StepSeconds(1);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-round-bite");
    // How far the hole reaches from the bitten spot each way, along its middle row and column.
    const auto reach = [&](Vector2 way) {
        float far = 0;
        while (!isDessert(eaten, bite + way * (far + 1)) && far < 300)
            far += 1;
        return far;
    };
    const float wide = reach({-1, 0}) + reach({1, 0}), high = reach({0, -1}) + reach({0, 1});
    ASSERT_GT(high, 30) << "the bite left a hole";
    EXPECT_NEAR(wide / high, 1, 0.2f) << "the hole is " << wide << " wide and " << high << " high";
    EXPECT_NEAR(canvas->GetBrushWorldWidth(), canvas->GetBrushWorldHeight(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RoundBiteTest,
                         testing::Values(Engine::Vector2Int{1024, 768}, Engine::Vector2Int{1280, 720},
                                         Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

TEST_F(EatingStepTest, ABitesCrumbsHopALittleOverItAndFallBackDown) {
    const Ref<DoughvaleEatingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Vector2 bite{0, 40};
    Tap(bite);
    Step();
    ASSERT_GT(CrumbsInTheAir(canvas), 0);
    float highest = bite.y, lowest = bite.y;
    for (int frame = 0; frame < 60 && CrumbsInTheAir(canvas) > 0; ++frame) {
        for (const auto& emitter : canvas->GetCrumbs()->GetObject().GetComponentsInChildren<ParticleSystem>())
            for (const auto& crumb : emitter->GetParticles()) {
                highest = std::max(highest, crumb.Position.y);
                lowest = std::min(lowest, crumb.Position.y);
            }
        Step();
    }
    EXPECT_LT(highest, bite.y + 120) << "the crumbs fly up away from the bite";
    EXPECT_LT(lowest, bite.y - 10) << "the crumbs do not fall";
}

/// Long enough for a wobble of the treat to run out.
void WaitOutWobble(const std::function<void()>& step) {
    for (int frame = 0; frame < 60 * EatingCanvas::NIBBLE_WOBBLE_SECONDS + 2; ++frame)
        step();
}

/// What a tap made heard and seen: a bite's crunch, the nibble of a tap that bites nothing, and whether the treat
/// wobbled under it.
struct TapAnswer {
    bool Crunch = false;
    bool Nibble = false;
    bool Wobble = false;
};

TapAnswer WatchTap(const Ref<EatingCanvas>& canvas, Vector2 point, const std::function<void()>& step,
                   const std::function<void(Vector2)>& tap) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->StopSFX();
    WaitOutWobble(step);
    const Vector3 rest = canvas->Renderer->GetObject().GetPosition();
    tap(point);
    TapAnswer answer;
    answer.Nibble = audio->IsSFXPlaying(AudioManager::LoadSFXClip("Nibble", false));
    answer.Crunch = std::ranges::any_of(
        std::vector<std::string>{"Crunch1", "Crunch2", "Crunch3", "Munch"},
        [&](const std::string& clip) { return audio->IsSFXPlaying(AudioManager::LoadSFXClip(clip, false)); });
    for (int frame = 0; frame < 12; ++frame) {
        step();
        answer.Wobble = answer.Wobble || glm::distance(canvas->Renderer->GetObject().GetPosition(), rest) > 2;
    }
    WaitOutWobble(step);
    EXPECT_EQ(canvas->Renderer->GetObject().GetPosition(), rest) << "the treat came back to rest";
    return answer;
}

TEST_F(EatingStepTest, AnEatenSpotTappedAgainAnswersWithANibbleWhereATapBesideTheDessertStaysStill) {
    const Ref<DoughvaleEatingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    ASSERT_TRUE(AudioManager::LoadSFXClip("Nibble", false));
    const auto watch = [&](Vector2 point) {
        return WatchTap(
            canvas, point, [&] { Step(); }, [&](Vector2 at) { Tap(at); });
    };
    const TapAnswer beside = watch({-420, 250});
    EXPECT_FALSE(beside.Crunch || beside.Nibble || beside.Wobble) << "the counter beside the dessert answered";
    const TapAnswer bite = watch({0, 40});
    EXPECT_TRUE(bite.Crunch);
    EXPECT_FALSE(bite.Nibble || bite.Wobble) << "a bite wobbled the treat";
    const int bitten = canvas->GetEvaluation()->GetHitCount();
    const TapAnswer eaten = watch({0, 40});
    EXPECT_TRUE(eaten.Nibble) << "the eaten spot was silent";
    EXPECT_TRUE(eaten.Wobble) << "the treat stood still under the finger";
    EXPECT_FALSE(eaten.Crunch) << "the eaten spot sounded bitten again";
    EXPECT_EQ(canvas->GetEvaluation()->GetHitCount(), bitten);
}

TEST_F(EatingStepTest, ATapInTheHoleOfADoughnutAnswersAsTheDoughnutWouldWithoutABite) {
    const auto [view, middle] = StartRing({3, 5});
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const Testing::ScreenPicture ring = Testing::DrawScreen();
    // The hole: blank in the middle of the ring, with the ring drawn over, under and on each side of it.
    std::vector<float> blank;
    for (float y = middle - 150; y <= middle + 150; y += 1)
        if (!isDessert(ring, {0, y})) blank.push_back(y);
    ASSERT_GT(blank.size(), 10u) << "the ring is drawn without a hole";
    const std::optional<Vector2> hole = Vector2(0, (blank.front() + blank.back()) / 2);
    for (const Vector2& way : {Vector2(120, 0), Vector2(-120, 0), Vector2(0, 90), Vector2(0, -90)})
        ASSERT_TRUE(isDessert(ring, *hole + way)) << "the ring is not drawn round the hole";
    struct Case {
        const char* Name;
        Vector2 At;
        bool Bites, Answers;
    };
    const std::vector<Case> cases{
        {"beside the ring", {-430, 250}, false, false},
        {"in its hole", *hole, false, true},
        {"on the ring", *hole + Vector2(-130, 0), true, false},
    };
    for (const Case& row : cases) {
        const int before = canvas->GetEvaluation()->GetHitCount();
        const TapAnswer answer = WatchTap(
            canvas, row.At, [&] { Step(); }, [&](Vector2 at) { Tap(at); });
        EXPECT_EQ(canvas->GetEvaluation()->GetHitCount() > before, row.Bites) << row.Name;
        EXPECT_EQ(answer.Crunch, row.Bites) << row.Name;
        EXPECT_EQ(answer.Nibble, row.Answers) << row.Name;
        EXPECT_EQ(answer.Wobble, row.Answers) << row.Name;
    }
    Testing::Screenshot("eating-doughnut-hole");
}

// A doughnut drawn small has a bite smaller than its hole is wide: the finger in its hole still covers the ring.
TEST_F(EatingStepTest, ATapInTheSmallHoleOfASmallDoughnutBitesTheRingRoundIt) {
    const auto [view, middle] = StartRing({0.7f, 0.25f});
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const Testing::ScreenPicture ring = Testing::DrawScreen();
    // The blank across the middle of the hole, out to the ring on each side.
    std::vector<float> across;
    for (float x = 0; !isDessert(ring, {x, middle}) && x < 200; ++x)
        across.push_back(x);
    for (float x = -1; !isDessert(ring, {x, middle}) && x > -200; --x)
        across.insert(across.begin(), x);
    ASSERT_FALSE(across.empty()) << "the ring is drawn without a hole";
    Tap({-480, 300});
    Step();
    const float hole = across.back() - across.front();
    ASSERT_GT(hole, canvas->GetBrushWorldWidth()) << "the bite reaches across the hole";
    ASSERT_LT(hole, 90) << "the hole is wider than a finger";

    const int before = canvas->GetEvaluation()->GetHitCount();
    const TapAnswer answer = WatchTap(
        canvas, {(across.front() + across.back()) / 2, middle}, [&] { Step(); }, [&](Vector2 at) { Tap(at); });
    EXPECT_GT(canvas->GetEvaluation()->GetHitCount(), before) << "the ring round the hole took no bite";
    EXPECT_TRUE(answer.Crunch) << "the tap in the hole was not heard as a bite";
}

// A tap in the hole of a doughnut lying in its mould takes a round mouthful out of the ring in front of the hole, as a
// tap on the ring does, where it took a chip off the edge of the hole and a thin cut on through the ring.
TEST_F(EatingStepTest, ATapInTheHoleOfADoughnutInItsMouldTakesAMouthfulOfTheRingInFront) {
    const Ref<DoughvaleEatingStepView> view = StartPrefab("BerryDoughnuts");
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const Vector2 middle(view->GetRecipeItem()->GetObject().FindChild("Rings/Ring3")->GetPosition());
    const Testing::ScreenPicture whole = Testing::DrawScreen();
    const auto [below, front] = FindRingFront(isDessert, whole, middle);
    ASSERT_GT(below - front, 10) << "no ring is drawn in front of the hole";
    Tap(middle);
    StepSeconds(1.2f);
    // Along the middle of the ring's front, the widest run eaten by the tap.
    const Testing::ScreenPicture bitten = Testing::DrawScreen();
    const float row = (below + front) / 2;
    float widest = 0, run = 0;
    for (float x = middle.x - 70; x <= middle.x + 70; ++x) {
        run = isDessert(whole, {x, row}) && !isDessert(bitten, {x, row}) ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    Testing::Screenshot("eating-doughnut-mould-hole");
    EXPECT_GT(widest, canvas->GetBrushWorldWidth() / 2)
        << "the tap in the hole ate only " << widest << " units across the ring's front, a bite is "
        << canvas->GetBrushWorldWidth();
}

TEST_F(EatingStepTest, WhatOnlyTheTreatHoldsUpStaysThroughTheBitesFadesWithTheLastAndComesBackWithTheReset) {
    const Ref<DoughvaleEatingStepView> view = Start(EATING, {}, R"(
        <Object name="Stick" position="0 200 2"><FadesWhenEaten />
          <KeltoSprite atlasData="SpriteAtlas/FruitPop/FruitPopData" currentSprite="PopStick" /></Object>)");
    ASSERT_TRUE(view);
    const Ref<SceneObject> stick = view->GetRecipeItem()->GetObject().FindChild("Stick");
    ASSERT_TRUE(stick);
    const Ref<KeltoSprite> sprite = stick->GetComponent<KeltoSprite>();
    const Ref<Gameplay::Drawing::CanvasEvaluation> measure = view->GetCanvas()->GetEvaluation();
    Tap({0, 40});
    Step();
    ASSERT_GT(measure->GetHitCount(), 0);
    EXPECT_TRUE(stick->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1) << "a bite leaves the treat to hold it";
    for (float y = 220; y > -260 && !(measure->GetPercentage() >= 1); y -= 40)
        for (float x = -240; x <= 240 && !(measure->GetPercentage() >= 1); x += 40) {
            Tap({x, y});
            Step();
        }
    ASSERT_GE(measure->GetPercentage(), 1);
    StepSeconds(0.2f);
    EXPECT_TRUE(stick->IsActiveInHierarchy());
    EXPECT_LT(sprite->GetColor().a, 1) << "it fades";
    EXPECT_GT(sprite->GetColor().a, 0);
    StepSeconds(0.9f);
    EXPECT_FALSE(stick->IsActiveInHierarchy()) << "gone with the treat";
    ASSERT_TRUE(IsShown(view->GetResetButton()));
    Tap(Vector2(view->GetResetButton()->GetObject().GetPosition()));
    Step(2);
    EXPECT_TRUE(stick->IsActiveInHierarchy()) << "back with the whole treat";
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1);
}

TEST_F(EatingStepTest, AStickThatTheTreatStoodUpFallsOntoWhereItStoodWithTheLastBiteAndStandsAgainWithTheReset) {
    const Ref<DoughvaleEatingStepView> view = Start(EATING, {}, R"(
        <Object name="Rest" position="-60 -150 1" rotation="0 0 -90" />
        <Object name="Stick" position="0 200 2"><LiesDownWhenEaten restingPlace="../Rest" />
          <KeltoSprite atlasData="SpriteAtlas/FruitPop/FruitPopData" currentSprite="PopStick" /></Object>)");
    ASSERT_TRUE(view);
    const Ref<SceneObject> item = &view->GetRecipeItem()->GetObject();
    const Ref<SceneObject> stick = item->FindChild("Stick");
    ASSERT_TRUE(stick);
    const Vector3 standing = stick->GetPosition();
    const Ref<Gameplay::Drawing::CanvasEvaluation> measure = view->GetCanvas()->GetEvaluation();
    Tap({0, 40});
    Step();
    ASSERT_GT(measure->GetHitCount(), 0);
    EXPECT_EQ(stick->GetPosition(), standing) << "a bite leaves the treat to hold it up";
    for (float y = 220; y > -260 && !(measure->GetPercentage() >= 1); y -= 40)
        for (float x = -240; x <= 240 && !(measure->GetPercentage() >= 1); x += 40) {
            Tap({x, y});
            Step();
        }
    ASSERT_GE(measure->GetPercentage(), 1);
    StepSeconds(1);
    const Ref<SceneObject> rest = item->FindChild("Rest");
    EXPECT_LT(glm::distance(stick->GetPosition(), rest->GetPosition()), 0.5f) << "it lies where the treat stood";
    EXPECT_NEAR(std::remainder(stick->GetAngle() + 90, 360.0f), 0, 0.5f) << "it lies across";
    EXPECT_TRUE(stick->IsActiveInHierarchy()) << "it stays, lying";
    ASSERT_TRUE(IsShown(view->GetResetButton()));
    Tap(Vector2(view->GetResetButton()->GetObject().GetPosition()));
    Step(2);
    EXPECT_EQ(stick->GetPosition(), standing) << "up again in the whole treat";
    EXPECT_NEAR(std::remainder(stick->GetAngle(), 360.0f), 0, 0.01f);
}

TEST_F(EatingStepTest, ABiteTakesTheDessertAwayAndShowsTheKitchenBehindIt) {
    const Ref<DoughvaleEatingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Vector2 bite{0, 40};
    const std::vector<Vector2> bitten{bite, bite + Vector2(-12, 0), bite + Vector2(12, 0), bite + Vector2(0, -12),
                                      bite + Vector2(0, 12)};
    // The celebration's confetti still falls for a while; a piece caught over the dessert in one picture and not
    // in the other would read as a bite or as a stain.
    ASSERT_TRUE(StepUntil([] { return ConfettiInTheAir() == 0; }, 8));
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    canvas->Renderer->SetEnabled(false);
    const Testing::ScreenPicture kitchen = Testing::DrawScreen();
    canvas->Renderer->SetEnabled(true);
    for (const Vector2& point : bitten)
        ASSERT_THAT(dessert.At(point), testing::Not(Testing::IsColor(kitchen.At(point), 0.05f)))
            << "the dessert is drawn there";

    Tap(bite);
    Step();
    ASSERT_GT(canvas->GetEvaluation()->GetHitCount(), 0);
    StepSeconds(1.5f); // until the crumbs have fallen away
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-bite-shows-the-kitchen");
    for (const Vector2& point : bitten)
        EXPECT_THAT(eaten.At(point), Testing::IsColor(kitchen.At(point), 0.03f))
            << "at " << point.x << ", " << point.y << " the bite shows what is behind the dessert";
    const Vector2 uneaten{0, -150};
    EXPECT_THAT(eaten.At(uneaten), Testing::IsColor(dessert.At(uneaten), 0.03f)) << "the rest of it stays";
}

TEST_F(EatingStepTest, ABiteTakesWhatStandsOnTheBittenSpotButNeitherATallRestNorWhatStandsApart) {
    // A cherry on a stick of its own, well above the cake with air between them.
    const Ref<DoughvaleEatingStepView> view =
        Start(EATING, R"(<Object name="Cherry" layer="Eatable" position="0 330 -1" scale="0.3 0.3 1"><KeltoSprite
              atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
              </Object>)");
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    const auto isDessert = FindsDessert(canvas);
    const auto topAt = [&](float x) {
        // A white sprinkle may look like the wall behind: a step over it goes on.
        float top = -100;
        while (isDessert(dessert, {x, top + 4}) || isDessert(dessert, {x, top + 14}) ||
               isDessert(dessert, {x, top + 24}))
            top += 4;
        return top;
    };
    const float low = topAt(-40), high = topAt(0);

    ASSERT_GT(low, 120) << "the cake stands well above the first bite";
    ASSERT_TRUE(isDessert(dessert, {0, 330}));

    // Low in the cake, a bite is a bite's shape: the cake a bite's height over it, and the tall rest, stand on their
    // own. Near the top, it takes the thin strip that is left over it too, and opens to the top.
    // A tap beside the cake bites nothing, and sets the bite's size for this cake.
    Tap({-500, 300});
    Step();
    const float tall = canvas->GetBrushWorldHeight();
    ASSERT_GT(tall, 40);
    ASSERT_GT(low, -100 + 1.5f * tall) << "the cake stands more than a bite over the low bite";
    struct Case {
        Vector2 Bite;
        std::vector<Vector2> Eaten;
        std::vector<Vector2> Kept;
    };
    const std::vector<Case> cases{
        {{-40, -100},
         {{-40, -100}, {-40, -100 + tall * 0.3f}},
         {{-40, -100 + tall}, {-40, low - 10}, {100, 0}, {0, 330}, {-40, -200}}},
        {{0, high - tall / 2 - 16}, {{0, high - 30}, {0, high - 6}}, {{0, 330}, {-120, 0}, {120, 0}}},
    };
    for (const Case& row : cases) {
        for (const Vector2& point : row.Eaten) {
            ASSERT_TRUE(isDessert(dessert, point)) << point.x << ", " << point.y;
        }
        for (const Vector2& point : row.Kept) {
            ASSERT_TRUE(isDessert(dessert, point)) << point.x << ", " << point.y;
        }
    }
    for (const Case& row : cases) {
        const int before = canvas->GetEvaluation()->GetHitCount();
        Tap(row.Bite);
        Step();
        StepSeconds(1.5f);
        const Testing::ScreenPicture eaten = Testing::Screenshot("eating-bite-takes-what-stands-on-it");
        for (const Vector2& point : row.Eaten)
            EXPECT_FALSE(isDessert(eaten, point))
                << "bitten at " << row.Bite.y << ", the cake over it at " << point.x << ", " << point.y << " stays";
        for (const Vector2& point : row.Kept)
            EXPECT_TRUE(isDessert(eaten, point))
                << "bitten at " << row.Bite.y << ", the dessert at " << point.x << ", " << point.y << " went";
        EXPECT_GT(canvas->GetEvaluation()->GetHitCount(), before) << "the measure counts the bite";
    }
}

TEST_F(EatingStepTest, ATreatLeftStandingOnNothingButBittenHolesGoesWithTheNextBite) {
    // Two strawberries set on the frosting's front: a small one, and one taller than a bite though narrower, as the
    // chocolate cake's. A bite is round, and a strawberry taller than it is wide.
    struct Treat {
        float Scale;
        Vector2 Middle;
    };
    const std::vector<Treat> treats{{0.6f, {-90, 20}}, {0.8f, {30, 20}}};
    std::string parts;
    for (const Treat& treat : treats)
        parts += fmt::format(R"(<Object name="Treat" layer="Eatable" position="{} {} -1" scale="{} {} 1"><KeltoSprite
              atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="FruitStrawberry" /></Object>)",
                             treat.Middle.x, treat.Middle.y, treat.Scale, treat.Scale);
    const Ref<DoughvaleEatingStepView> view = Start(EATING, parts);
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    Tap({60, -100});
    Step();
    StepSeconds(2);
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    const auto isDessert = FindsDessert(canvas);
    // Earlier bites have eaten the cake all round each fruit and under it, and left the fruit in the air.
    std::vector<Bounds> fruits;
    for (const Treat& treat : treats) {
        ASSERT_TRUE(isDessert(dessert, treat.Middle));
        fruits.push_back(EatRoundStrawberry(canvas, treat.Middle, treat.Scale));
    }
    ASSERT_GT(fruits.back().Size.y + 2 * CLEAR, canvas->GetBrushWorldHeight()) << "the tall one is taller than a bite";
    ASSERT_LT(fruits.back().Size.x + 2 * CLEAR, canvas->GetBrushWorldWidth()) << "and narrower";
    StepSeconds(0.5f);
    const Testing::ScreenPicture hanging = Testing::DrawScreen();
    for (const Bounds& fruit : fruits) {
        ASSERT_FALSE(isDessert(hanging, {fruit.Center.x, fruit.GetMin().y - MOAT / 2})) << "the cake under it is eaten";
        ASSERT_TRUE(isDessert(hanging, Vector2(fruit.Center))) << "the fruit is drawn over the hole";
    }

    // A bite far from the fruit, down on the paper cup.
    const Vector2 bite(40, -170);
    ASSERT_TRUE(isDessert(hanging, bite));
    Tap(bite);
    Step();
    StepSeconds(1);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-fruit-over-a-hole");
    for (const Bounds& fruit : fruits) {
        const Vector2 middle(fruit.Center);
        for (const Vector2& part :
             {middle, Vector2(middle.x, fruit.GetMax().y - 8), Vector2(middle.x, fruit.GetMin().y + 8)})
            EXPECT_FALSE(isDessert(eaten, part)) << "the fruit hangs in the air at " << part.x << ", " << part.y;
    }
    for (const Vector2& kept : {Vector2(-200, 0), Vector2(0, -150)})
        if (isDessert(dessert, kept)) {
            EXPECT_TRUE(isDessert(eaten, kept)) << "the cake at " << kept.x << ", " << kept.y << " went";
        }
}

// What a bite leaves hanging goes in the frame after it, seen as the canvas is then: what was eaten between the two, as
// by another finger, counts too.
TEST_F(EatingStepTest, WhatIsEatenWhileABitesLeftoversAreLookedForCountsForWhatItLeavesHanging) {
    // A strawberry narrower than a bite, which would stand on its own if it were larger both ways.
    const Vector2 middle(30, 20);
    constexpr float SCALE = 0.8f;
    const Ref<DoughvaleEatingStepView> view = Start(
        EATING, fmt::format(R"(<Object name="Treat" layer="Eatable" position="{} {} -1" scale="{} {} 1"><KeltoSprite
              atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="FruitStrawberry" /></Object>)",
                            middle.x, middle.y, SCALE, SCALE));
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    Tap({60, -100});
    StepSeconds(2);
    const auto isDessert = FindsDessert(canvas);
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    ASSERT_TRUE(isDessert(dessert, middle));
    ASSERT_TRUE(isDessert(dessert, {-120, 0}));

    // The bite far from the fruit lands in one frame, and the next looks at what it leaves; the cake round the fruit
    // is eaten before what that look found is taken.
    Press({40, -170});
    Step();
    const Bounds fruit = EatRoundStrawberry(canvas, middle, SCALE);
    ASSERT_LT(fruit.Size.x + 2 * CLEAR, canvas->GetBrushWorldWidth()) << "the fruit left is narrower than a bite";
    Step(3);
    const Testing::ScreenPicture eaten = Testing::DrawScreen();
    Release();
    EXPECT_FALSE(isDessert(eaten, middle)) << "the fruit eaten round after the bite's frame hangs in the air";
    EXPECT_TRUE(isDessert(eaten, {-120, 0})) << "the cake away from the bites went";
}

// A piece that goes may have held up another, as the coat of the pop at the back rests on the coat of the one in
// front: the same bite takes that one too, and what stood on it in turn.
TEST_F(EatingStepTest, WhatStoodOnlyOnAPieceThatGoesHangingGoesWithTheSameBite) {
    // A wide base on the counter, and two small blocks stacked over it across narrow seams of air.
    const Ref<DoughvaleEatingStepView> view =
        StartAlone(Block({0, -150}, {2, 2}) + Block({0, 2}, {0.4f, 0.4f}) + Block({0, 58}, {0.4f, 0.4f}));
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    // A tap beside the dessert bites nothing, and sets the bite's size for it.
    Tap({-480, 300});
    Step();
    ASSERT_GT(canvas->GetBrushWorldHeight(), 48) << "each small block is no taller than a bite";
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    const auto isDessert = FindsDessert(canvas);
    const Vector2 lower(0, 2), upper(0, 58), base(-150, -150);
    for (const Vector2& point : {lower, upper, base})
        ASSERT_TRUE(isDessert(dessert, point)) << point.x << ", " << point.y;
    // Earlier bites have eaten the top of the base under the lower block.
    for (float y = -70; y <= -26; y += 4)
        EatAlong(canvas, {-60, y}, {60, y});
    StepSeconds(0.5f);
    ASSERT_FALSE(isDessert(Testing::DrawScreen(), {0, -40})) << "the base under the blocks is eaten";

    Tap({120, -220});
    Step();
    StepSeconds(1);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-what-stood-on-a-hanging-piece");
    EXPECT_FALSE(isDessert(eaten, lower)) << "the lower block hangs over the hole";
    EXPECT_FALSE(isDessert(eaten, upper)) << "the upper block stands on nothing once the lower one went";
    EXPECT_TRUE(isDessert(eaten, base)) << "the base went";
}

// What bites leave of a dessert's foot on what it stands on, as the rim of a doughnut in its mould, goes with a bite
// beside it when it is a thin strip; a taller rest of the foot stands.
TEST_F(EatingStepTest, AThinStripLeftOfTheFootBesideHolesGoesWithTheNextBite) {
    // A wide, low block on the counter.
    const Ref<DoughvaleEatingStepView> view = StartAlone(Block({0, -150}, {3, 1}));
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    Tap({-480, 300});
    Step();
    const auto isDessert = FindsDessert(canvas);
    // Its picture reaches 60 under its middle and 60 over it.
    const float middle = view->GetRecipeItem()->GetObject().FindDescendant("Block")->GetPosition().y;
    const float FLOOR = middle - 60;
    struct Case {
        float Left;
        float Tall;
        bool Taken;
    };
    // Earlier bites have eaten all round a strip of the foot a hundred units wide, and over it.
    const std::vector<Case> cases{{-200, 20, true}, {40, 48, false}};
    for (const Case& row : cases) {
        const float right = row.Left + 100, top = FLOOR + row.Tall;
        for (float y = top + 4; y <= middle + 64; y += 4)
            EatAlong(canvas, {row.Left - 10, y}, {right + 10, y});
        for (float y = FLOOR - 4; y <= top + 4; y += 4) {
            EatAlong(canvas, {row.Left - 22, y}, {row.Left - 6, y});
            EatAlong(canvas, {right + 6, y}, {right + 22, y});
        }
    }
    StepSeconds(0.5f);
    const Testing::ScreenPicture holed = Testing::DrawScreen();
    for (const Case& row : cases) {
        ASSERT_TRUE(isDessert(holed, {row.Left + 50, FLOOR + row.Tall / 2})) << "the strip is drawn at " << row.Left;
        ASSERT_FALSE(isDessert(holed, {row.Left + 50, FLOOR + row.Tall + 12})) << "it is eaten over at " << row.Left;
    }
    const Vector2 bite(0, middle + 30);
    ASSERT_TRUE(isDessert(holed, bite));

    Tap(bite);
    Step();
    StepSeconds(1);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-strip-of-the-foot");
    EXPECT_FALSE(isDessert(eaten, bite)) << "the bite took nothing";
    for (const Case& row : cases)
        EXPECT_NE(isDessert(eaten, {row.Left + 50, FLOOR + row.Tall / 2}), row.Taken)
            << "a strip " << row.Tall << " tall of the foot at " << row.Left
            << (row.Taken ? " stays beside the holes" : " went, though it is tall");
    EXPECT_TRUE(isDessert(eaten, {-245, middle})) << "the rest of the block went";
}

// The soft rim of a bite eats the picture under it only nearly through: with nothing left beside it, the treat would
// show there faintly, as a speck in the air. Here the whole canvas is eaten so, as if by such rims.
TEST_F(EatingStepTest, WhatABiteLeftShowingFaintlyGoesOnceNothingStaysBesideIt) {
    const Ref<DoughvaleEatingStepView> view = StartAlone(Block({0, -100}, {1.5f, 1.5f}));
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    const float middle = view->GetRecipeItem()->GetObject().FindDescendant("Block")->GetPosition().y;
    // Its picture reaches 132 to each side of its middle and 90 over and under it, outline and all.
    std::vector<Vector2> parts;
    for (float x = -120; x <= 120; x += 40)
        for (float y = middle - 80; y <= middle + 80; y += 40)
            parts.emplace_back(x, y);
    canvas->Clear(Color(1, 1, 1, 0.8f));
    const Testing::ScreenPicture faint = Testing::DrawScreen();
    for (const Vector2& part : parts) {
        ASSERT_TRUE(isDessert(faint, part)) << "the block shows faintly at " << part.x << ", " << part.y;
        ASSERT_THAT(faint.At(part), testing::Not(Testing::IsColor(dessert.At(part), 0.05f)));
    }

    Tap({100, middle});
    Step();
    StepSeconds(1.5f);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-faintly-eaten");
    for (const Vector2& part : parts)
        EXPECT_FALSE(isDessert(eaten, part)) << "the block still shows faintly at " << part.x << ", " << part.y;
}

// A treat held up from inside, as a pop on its stick: a rest of it stands only where it reaches the stick, however tall
// it is; without anything that holds it known, a tall rest stands on its own.
TEST_F(EatingStepTest, ARestOfATreatHeldUpFromInsideStandsOnlyWhereItReachesWhatHoldsIt) {
    // A tall block, as the ball of a pop.
    const Ref<DoughvaleEatingStepView> view = StartAlone(Block({0, -20}, {1.5f, 3}));
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    Tap({-480, 300});
    Step();
    const float tall = canvas->GetBrushWorldHeight();
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    const auto isDessert = FindsDessert(canvas);
    // The block's picture reaches 180 over its middle and 180 under it.
    const float middle = view->GetRecipeItem()->GetObject().FindDescendant("Block")->GetPosition().y;
    const float TOP = middle + 176, BOTTOM = middle - 176;
    const float gap = TOP - 1.5f * tall;
    ASSERT_GT(gap - tall, BOTTOM + tall) << "the block stands well under the gap";
    const Vector2 rest(0, (TOP + gap) / 2 + 10);
    ASSERT_TRUE(isDessert(dessert, rest));
    struct Case {
        const char* Name;
        std::optional<float> StickTop;
        bool Stays;
        /// How wide earlier bites left the rest over the stick, in bites; the whole block's width when not given.
        std::optional<float> RestWide = std::nullopt;
    };
    const std::vector<Case> cases{
        {"nothing known to hold it", std::nullopt, true},
        {"a stick up into the rest", gap + tall, true},
        {"a stick that ends under the gap", gap - tall, false},
        {"a stick that only touches the rest's foot", gap + 22, false},
        // As the part of the back pop that showed between the front two, or a sliver that a bite left over a stick.
        {"a stick up into a rest narrower than half a bite", gap + tall, false, 0.4f},
        {"a stick up into a rest wider than half a bite", gap + tall, true, 0.7f},
    };
    for (const Case& row : cases) {
        canvas->Enable(canvas->GetEatable());
        canvas->Clear(Color(0, 0, 0, 0));
        std::vector<Bounds> holders;
        if (row.StickTop) holders.push_back(Bounds::FromMinMax({-4, BOTTOM - 40, 0}, {4, *row.StickTop, 1}));
        canvas->SetHolders(holders);
        // Earlier bites went right across the block, and left its top over a gap.
        for (float y = gap - 12; y <= gap + 12; y += 4)
            EatAlong(canvas, {-200, y}, {200, y});
        // And, for some, its sides, from the gap to the top.
        if (row.RestWide) {
            const float half = *row.RestWide * canvas->GetBrushWorldWidth() / 2;
            for (float x = half + 6; x <= 200; x += 8) {
                EatAlong(canvas, {x, gap}, {x, TOP + 20});
                EatAlong(canvas, {-x, gap}, {-x, TOP + 20});
            }
        }
        StepSeconds(0.5f);
        ASSERT_TRUE(isDessert(Testing::DrawScreen(), rest)) << row.Name;
        const Vector2 bite(60, BOTTOM + tall);
        Tap(bite);
        Step();
        StepSeconds(1);
        const Testing::ScreenPicture eaten = Testing::Screenshot("eating-rest-held-from-inside");
        EXPECT_FALSE(isDessert(eaten, bite)) << row.Name << ": the bite took nothing";
        EXPECT_EQ(isDessert(eaten, rest), row.Stays)
            << row.Name << ": the rest over the gap " << (row.Stays ? "went" : "hangs in the air");
        EXPECT_TRUE(isDessert(eaten, {-60, BOTTOM + 20})) << row.Name << ": the foot of the block went";
    }
}

// The cake pops stand in their cup on sticks of their own, each stick running up into its ball past the middle, the
// back one's long stick behind the front two: once a front pop is eaten up past the tip of its stick, what is left of
// its coat goes too, though it touches the back pop's, and the back pop stays whole; a bite into the back pop between
// the front ones leaves its top on its stick, which runs on up into it. Once both front pops are eaten, the tops of
// their coats under the middle of the back pop go with them, and the back pop stays on its stick.
TEST_F(EatingStepTest, WhatAPopsStickNoLongerHoldsGoesThoughItTouchesThePopsBesideIt) {
    struct Case {
        const char* Name;
        std::vector<Vector2> Bites, Gone, Staying;
    };
    // The left pop's ball and the far side of its coat, the top of the back pop, the right pop's coat and the left
    // pop's.
    const Vector2 ball(-70, 64), coat(-120, 134), back(0, 194), right(80, 134), left(-90, 134);
    // The tops of the front pops' coats, under the middle of the back pop.
    const Vector2 leftTop(-42, 162), rightTop(42, 162);
    const std::vector<Case> cases{
        {"the left pop eaten past its stick's tip",
         {{-55, 50}, {-85, 70}, {-25, 70}, {-70, 110}},
         {ball, coat},
         {back, right}},
        {"the back pop bitten between the front ones", {{0, 130}}, {}, {back, left, right}},
        {"both front pops eaten",
         {{-70, 64}, {-100, 100}, {-60, 120}, {70, 64}, {100, 100}, {60, 120}},
         {leftTop, rightTop},
         {back}},
    };
    const Ref<EatingCanvas> canvas = StartCakePops();
    ASSERT_TRUE(canvas);
    const auto isDessert = FindsDessert(canvas);
    for (const Case& row : cases) {
        const Testing::ScreenPicture whole = PutBackWhole(canvas);
        for (const Vector2& point : {ball, coat, back, right, left, leftTop, rightTop})
            ASSERT_TRUE(isDessert(whole, point)) << point.x << ", " << point.y;
        for (const Vector2& bite : row.Bites) {
            Tap(bite);
            Step();
            StepSeconds(1);
        }
        const Testing::ScreenPicture eaten = Testing::Screenshot("eating-pops-held");
        EXPECT_FALSE(isDessert(eaten, row.Bites.front())) << row.Name << ": the bites took nothing";
        for (const Vector2& point : row.Gone)
            EXPECT_FALSE(isDessert(eaten, point))
                << row.Name << ": what no stick holds hangs at " << point.x << ", " << point.y;
        for (const Vector2& point : row.Staying)
            EXPECT_TRUE(isDessert(eaten, point))
                << row.Name << ": the pop at " << point.x << ", " << point.y << " went";
    }
}

// The top of the left pop, of the right one and of the back one: what the bites leave of the front pops' coats where
// they meet under the back pop stands up as no horn, neither a sliver of one pop leaning on the coat of the other nor
// the point of the left pop's shoulder beside its bite, and the pops stand on round shoulders.
TEST_F(EatingStepTest, TheCakePopsBittenOnTheirTopsLeaveNoHornsBetweenThem) {
    Options.WindowSize = {1280, 720};
    // Where the front pops meet under the back pop, the left pop's shoulder; the pops' bottoms.
    ExpectBittenCakePops({{-75, 144}, {69, 144}, {0, 203}}, {{8, 128}, {22, 132}, {26, 134}, {-40, 165}},
                         {{-75, 60}, {75, 60}, {-60, 110}});
}

// The same, and on down the front pops' outer sides to their feet: what is left of a pop's foot along its stick is no
// tail hanging beside the stick, but goes as a thin strip does, and the rest of each pop stands.
TEST_F(EatingStepTest, TheCakePopsBittenDownTheirSidesLeaveNoTailsAlongTheirSticks) {
    Options.WindowSize = {1280, 720};
    // Beside the left stick and the right one; the rest of each pop.
    ExpectBittenCakePops({{-75, 144}, {69, 144}, {0, 203}, {-107, 101}, {107, 101}, {-85, 64}, {85, 64}},
                         {{-62, 45}, {-60, 40}, {40, 45}, {45, 40}}, {{-35, 67}, {25, 75}});
}

// The front cake pops bitten on their tops as a child bites them, on every screen: the right pop's coat left beside the
// bite into its top stands up as no ear, though its rim runs on down the pop's round side and the coat of the pop
// behind lies over the other side of the bite; the rest of each pop stays.
class CakePopsBittenOnTop : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(CakePopsBittenOnTop, LeaveNoEarsBesideTheBites) {
    Options.WindowSize = GetParam();
    ExpectBittenCakePops({{-85, 128}, {75, 117}}, {{128, 128}, {132, 118}}, {{-75, 60}, {75, 60}, {0, 200}});
}

INSTANTIATE_TEST_SUITE_P(Screens, CakePopsBittenOnTop,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A tap on one of the cake pops, on every screen, takes a bite of the pop drawn in front under the finger and of no
// other, however far the bite reaches over the pops beside it: into the right pop's side where it meets the left one,
// the left pop stays whole; into the back pop over the right one, whose coat is of the same colour and lies in front
// of it there, the right pop stays whole.
class CakePopTappedBesideAnother : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(CakePopTappedBesideAnother, BitesOnlyThePopInFront) {
    Options.WindowSize = GetParam();
    struct Case {
        const char* Name;
        Vector2 Bite;
        std::vector<Vector2> Staying;
    };
    const std::vector<Case> cases{
        {"the right pop's side", {15, 100}, {{-14, 100}, {-10, 120}, {-75, 60}}},
        {"the back pop over the right one", {10, 163}, {{40, 150}, {36, 143}, {75, 60}}},
    };
    const Ref<EatingCanvas> canvas = StartCakePops();
    ASSERT_TRUE(canvas);
    const auto isDessert = FindsDessert(canvas);
    for (const Case& row : cases) {
        const Testing::ScreenPicture whole = PutBackWhole(canvas);
        for (const Vector2& point : row.Staying)
            ASSERT_TRUE(isDessert(whole, point)) << point.x << ", " << point.y;
        Tap(row.Bite);
        Step();
        ASSERT_LT(glm::distance(row.Bite, row.Staying.front()), canvas->GetBrushWorldWidth() / 2)
            << row.Name << ": the bite reaches over the pop beside it";
        StepSeconds(1);
        const Testing::ScreenPicture eaten = Testing::Screenshot("eating-pop-beside-another");
        EXPECT_FALSE(isDessert(eaten, row.Bite)) << row.Name << ": the bite took nothing";
        for (const Vector2& point : row.Staying)
            EXPECT_TRUE(isDessert(eaten, point))
                << row.Name << ": the bite took the pop beside it at " << point.x << ", " << point.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CakePopTappedBesideAnother,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A fruit pop bitten down its middle, as a child bites where it sees the pop: whether the bites run over its stick or a
// finger's width beside it, each bite takes the sides beside it with it, so that no side stands along the bared stick,
// on every screen; the first bite eats no more than the top of the pop, and each later one no more than the pop down to
// a bite under it.
class PopBittenDownItsMiddle : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(PopBittenDownItsMiddle, LeavesNoSidesStandingRoundTheStick) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartPrefab("FruitPop");
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const Testing::ScreenPicture whole = Testing::DrawScreen();
    // The pop's column down its middle, and how far it reaches to each side half way down.
    float top = 400, bottom = -400;
    while (top > -400 && !isDessert(whole, {0, top}))
        top -= 2;
    while (bottom < top && !isDessert(whole, {0, bottom}))
        bottom += 2;
    ASSERT_GT(top - bottom, 200) << "the pop stands in the middle";
    const float middle = (top + bottom) / 2;
    float side = 0;
    while (side < 300 && isDessert(whole, {side + 2, middle}))
        side += 2;
    ASSERT_GT(side, 60) << "the pop is wide";
    const Ref<Gameplay::Drawing::CanvasEvaluation> measure = canvas->GetEvaluation();
    const float step = (top - bottom - 32) / 11;
    // Twelve taps from the top of the pop to its foot, over the stick or a finger's width to one side of it.
    for (const float across : {0.0f, 16.0f, -20.0f}) {
        canvas->Enable(canvas->GetEatable());
        canvas->Clear(Color(0, 0, 0, 0));
        StepSeconds(0.5f);
        ASSERT_TRUE(isDessert(Testing::DrawScreen(), {-side + 12, middle}));
        for (int bite = 0; bite < 12; ++bite) {
            const float height = top - 16 - static_cast<float>(bite) * step;
            Tap({across, height});
            Step();
            StepSeconds(0.6f);
            if (bite == 0) {
                EXPECT_LT(measure->GetPercentage(), 0.5f) << across << ": the first bite ate the pop whole";
            }
            const Testing::ScreenPicture bitten = Testing::DrawScreen();
            if (bite > 0 && bite < 11) {
                for (const float x : {-side + 12, side - 12}) {
                    EXPECT_FALSE(isDessert(bitten, {x, height + 8}))
                        << "bitten " << across << " beside the stick " << bite + 1
                        << " times, the pop's side stands at " << x << ", " << height + 8;
                }
            }
            // The pop is left whole a bite's height under the bite.
            const float under = height - 2.5f * step - 40;
            if (under > bottom + 8) {
                for (const float x : {-side + 12, side - 12, across}) {
                    EXPECT_TRUE(isDessert(bitten, {x, under}))
                        << "bitten " << across << " beside the stick " << bite + 1 << " times, the pop is eaten at "
                        << x << ", " << under;
                }
            }
        }
        StepSeconds(1);
        const Testing::ScreenPicture eaten = Testing::Screenshot("eating-pop-down-its-middle");
        for (float y = middle - 60; y <= middle + 60; y += 30)
            for (const float x : {-side + 12, side - 12})
                EXPECT_FALSE(isDessert(eaten, {x, y}))
                    << "bitten " << across << " right of the stick, the pop's side stands at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PopBittenDownItsMiddle,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// Blueberries pressed onto the face of a fruit pop, the pop bitten as a child bites where it sees it, on every screen:
// down its middle onto the blueberries, and round its coat and then beside them. Once a bite cuts into them they go
// whole with it: no bitten blueberry stands on the pop over the bite, with the stick showing through it.
class FruitPopBlueberriesBitten : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    /// Bites the pop at these spots, as shares of half the box round the pop as drawn from its middle: each bite
    /// leaves the blueberries on it, or none of them, and the last has taken them.
    void BiteThePop(const std::vector<Vector2>& bites, const std::string& shot) {
        Options.WindowSize = GetParam();
        StartRecipe("ToEat", R"(<recipe><Components><Component name="Treat" prefabName="FruitPop" type="DESSERT" />
          </Components><steps><Empty stepNickName="Start" /><Empty stepNickName="Before"><components>
          <component name="Treat" /></components></Empty><DoughvaleEating stepNickName="Eat"><components>
          <component name="Treat" tag="EatableObject" /></components></DoughvaleEating><Empty stepNickName="After">
          <components><component name="Treat" /></components></Empty></steps></recipe>)");
        const auto pops = [] { return FindComponents<FruitPop>(Engine::eSearch::INCLUDE_INACTIVE); };
        ASSERT_TRUE(StepUntil([&] { return !pops().empty(); }, 10));
        const Ref<FruitPop> pop = pops().front();
        const Ref<SceneObject> treat = pop->GetObject().FindDescendant("Treat");
        ASSERT_TRUE(treat);
        pop->RevealDippingLayer(Color::FromBytes(110, 60, 30));
        const Ref<SceneObject> blueberries =
            Instantiate(Resources::Load<SceneObject>("Prefabs/Stickers/FruitBlueberries"));
        blueberries->SetParent(treat);
        blueberries->SetLocalPosition(Vector3(0, -120, -3));
        blueberries->SetWorldScale(Vector3(0.75f));
        NextStep();
        const Ref<DoughvaleEatingStepView> view = WaitPastTheConfetti();
        ASSERT_TRUE(view);
        const Vector2 middle(blueberries->GetPosition());
        const auto countBlue = [&] {
            const Testing::ScreenPicture picture = Testing::DrawScreen();
            int blue = 0;
            for (float y = middle.y - 60; y <= middle.y + 60; y += 2)
                for (float x = middle.x - 60; x <= middle.x + 60; x += 2) {
                    const Color color = picture.At({x, y});
                    blue += color.b > color.r + 0.15f && color.b > color.g + 0.1f;
                }
            return blue;
        };
        const int whole = countBlue();
        ASSERT_GT(whole, 200) << "the blueberries are on the pop";
        const std::optional<std::pair<Vector2, Vector2>> box = FindTreatBox(*view);
        ASSERT_TRUE(box);
        const Vector2 from = box->first + box->second / 2.0f, half = box->second / 2.0f;
        int left = whole;
        for (size_t bite = 0; bite < bites.size(); ++bite) {
            Tap(from + bites[bite] * half);
            StepSeconds(1);
            left = countBlue();
            EXPECT_TRUE(10 * left >= 9 * whole || 50 * left <= whole)
                << "bite " << bite + 1 << " left " << left << " of " << whole << " blueberry points on the pop";
        }
        Testing::Screenshot(shot);
        EXPECT_LE(50 * left, whole) << "the bites that cut into the blueberries left them on the pop";
    }
};

TEST_P(FruitPopBlueberriesBitten, DownTheMiddleGoWholeOnceABiteCutsIntoThem) {
    BiteThePop({{0, 0.8f}, {0, 0.55f}, {0, 0.3f}, {0, 0.05f}, {0, -0.2f}, {0, -0.4f}, {0, -0.55f}},
               "fruit-pop-blueberries-down-the-middle");
}

TEST_P(FruitPopBlueberriesBitten, BesideThemGoWholeOnceABiteCutsIntoThem) {
    BiteThePop({{0.47f, 0.5f},
                {-0.12f, 0.56f},
                {0.24f, 0.13f},
                {-0.47f, 0.19f},
                {0.76f, 0.16f},
                {-0.47f, -0.18f},
                {0.59f, -0.18f},
                {-0.47f, -0.55f}},
               "fruit-pop-blueberries-beside-them");
}

INSTANTIATE_TEST_SUITE_P(Screens, FruitPopBlueberriesBitten,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A tap on the front of a doughnut in its mould, on every screen, takes a round mouthful of the ring, a good part of
// its width, so that a child eats each doughnut in a few bites, where the low ring seen from above took bites half as
// tall as itself, narrow notches of a thin strip's width.
class DoughnutMouthful : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(DoughnutMouthful, IsAGoodPartOfTheRing) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartPrefab("BerryDoughnuts");
    ASSERT_TRUE(view);
    const auto isDessert = FindsDessert(view->GetCanvas());
    const Vector2 middle(view->GetRecipeItem()->GetObject().FindChild("Rings/Ring5")->GetPosition());
    const Testing::ScreenPicture whole = Testing::DrawScreen();
    // The ring's width through the middle of its hole, and the middle of its front under the hole.
    float left = middle.x, right = middle.x;
    while (left > middle.x - 200 && (isDessert(whole, {left - 1, middle.y}) || left > middle.x - 30))
        --left;
    while (right < middle.x + 200 && (isDessert(whole, {right + 1, middle.y}) || right < middle.x + 30))
        ++right;
    const auto [below, front] = FindRingFront(isDessert, whole, middle);
    ASSERT_GT(right - left, 100) << "the doughnut is drawn whole";
    ASSERT_GT(below - front, 10) << "no ring is drawn in front of the hole";
    const float row = (below + front) / 2;
    Tap({middle.x, row});
    StepSeconds(1.2f);
    const Testing::ScreenPicture bitten = Testing::Screenshot("eating-doughnut-mouthful");
    float widest = 0, run = 0;
    for (float x = left; x <= right; ++x) {
        run = isDessert(whole, {x, row}) && !isDessert(bitten, {x, row}) ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    EXPECT_GT(widest, (right - left) / 4)
        << "a bite ate " << widest << " across a doughnut " << right - left << " wide";
}

INSTANTIATE_TEST_SUITE_P(Screens, DoughnutMouthful,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A tap on the band of a whole doughnut in its mould, at its front, its back or either end, takes about a bite as the
// bite is drawn, on every screen: the ring's bite was fitted by its brush's square, which the drawn bite fills only
// about half of, so that it did not go through the band, and what it left of the band beside it went with it.
class DoughnutTaps : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    /// The area of the bite last taken as it is drawn, in the screen's pixels.
    float FindDrawnBite(const EatingCanvas& canvas) const {
        const float perUnit = static_cast<float>(GetParam().y) / (2 * Testing::SCREEN_HALF_HEIGHT);
        const std::shared_ptr<Texture2D> brush = canvas.GetBrushTexture();
        if (!brush || brush->GetPixels32().empty()) return 0.0f;
        const auto opaque =
            std::ranges::count_if(brush->GetPixels32(), [](const Engine::Color32& c) { return c.a > 127; });
        return canvas.GetBrushWorldWidth() * canvas.GetBrushWorldHeight() * perUnit * perUnit *
               static_cast<float>(opaque) / static_cast<float>(brush->GetPixels32().size());
    }

    static bool IsIn(const Testing::DrawnPiece& piece, Vector2 point) {
        return point.x >= piece.Min.x && point.x <= piece.Max.x && point.y >= piece.Min.y && point.y <= piece.Max.y;
    }

    /// The drawn piece of the whole treat `whole` that holds the middle of doughnut `ring`, or nothing.
    static std::optional<Testing::DrawnPiece> FindRing(const DoughvaleEatingStepView& view,
                                                       const std::vector<Testing::DrawnPiece>& whole, int ring) {
        const Vector2 middle(
            view.GetRecipeItem()->GetObject().FindChild(fmt::format("Rings/Ring{}", ring))->GetPosition());
        const auto drawn = std::ranges::find_if(whole, [&](const auto& piece) { return IsIn(piece, middle); });
        return drawn == whole.end() ? std::nullopt : std::optional(*drawn);
    }

    /// The pixels of the treat still drawn in the box of `ring`.
    static int CountLeftIn(const DoughvaleEatingStepView& view, const Testing::DrawnPiece& ring) {
        int pixels = 0;
        for (const Testing::DrawnPiece& piece : Testing::FindDrawnPiecesOfTreat(view))
            pixels += IsIn(ring, piece.Middle) ? piece.Pixels : 0;
        return pixels;
    }
};

TEST_P(DoughnutTaps, EachTakeAboutABite) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartPrefab("BerryDoughnuts");
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const std::vector<Testing::DrawnPiece> whole = Testing::FindDrawnPiecesOfTreat(*view);
    struct Spot {
        const char* Name;
        int Ring;
        // Where on the box the ring is drawn in, as shares of its width and height from its lower left.
        Vector2 Share;
    };
    for (const Spot& spot : {Spot{"the back", 1, {0.5f, 0.85f}}, Spot{"the left end", 2, {0.1f, 0.5f}},
                             Spot{"the right end", 3, {0.9f, 0.5f}}, Spot{"the front", 4, {0.5f, 0.15f}},
                             Spot{"the front", 5, {0.5f, 0.15f}}, Spot{"the back", 6, {0.5f, 0.85f}}}) {
        SCOPED_TRACE(fmt::format("{} of doughnut {}", spot.Name, spot.Ring));
        const std::optional<Testing::DrawnPiece> drawn = FindRing(*view, whole, spot.Ring);
        ASSERT_TRUE(drawn) << "the doughnut is not drawn";
        const Testing::DrawnPiece ring = *drawn;
        const auto pixelsLeft = [&] { return CountLeftIn(*view, ring); };
        const int before = pixelsLeft();
        const Vector2 at = ring.Min + spot.Share * (ring.Max - ring.Min);
        Tap(at);
        StepSeconds(0.8f);
        Testing::Screenshot(fmt::format("eating-doughnut-tap-ring{}", spot.Ring));
        const float bite = FindDrawnBite(*canvas), eaten = static_cast<float>(before - pixelsLeft());
        ASSERT_GT(bite, 0);
        EXPECT_GT(eaten, 0.5f * bite) << "the tap at (" << at.x << ", " << at.y << ") took little of the doughnut";
        EXPECT_LE(eaten, 1.5f * bite) << "the tap at (" << at.x << ", " << at.y << ") took " << eaten / bite
                                      << " bites";
    }
}

// A tap on an end of a doughnut, once bites in its front and its back have left the end an arc of the band of about
// two mouthfuls, takes about a bite of it and leaves the rest to be bitten: a bite in its middle left a crumb over
// and under it, and the crumbs went with it, the whole arc at once.
TEST_P(DoughnutTaps, OnAnEndLeftBetweenTwoBitesTakeAboutABite) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartPrefab("BerryDoughnuts");
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const std::vector<Testing::DrawnPiece> whole = Testing::FindDrawnPiecesOfTreat(*view);
    struct Ends {
        int Ring;
        // The two bites first, then the end, as shares of the ring's box from its lower left.
        std::vector<Vector2> Taps;
    };
    for (const Ends& ends :
         {Ends{1, {{0.5f, 0.85f}, {0.5f, 0.15f}, {0.1f, 0.5f}}}, Ends{2, {{0.5f, 0.15f}, {0.5f, 0.85f}, {0.1f, 0.5f}}},
          Ends{3, {{0.5f, 0.85f}, {0.5f, 0.15f}, {0.9f, 0.5f}}}}) {
        SCOPED_TRACE(fmt::format("doughnut {}", ends.Ring));
        const std::optional<Testing::DrawnPiece> drawn = FindRing(*view, whole, ends.Ring);
        ASSERT_TRUE(drawn) << "the doughnut is not drawn";
        const Testing::DrawnPiece ring = *drawn;
        const auto pixelsLeft = [&] { return CountLeftIn(*view, ring); };
        int before = pixelsLeft();
        for (size_t tap = 0; tap < ends.Taps.size(); ++tap) {
            before = pixelsLeft();
            Tap(ring.Min + ends.Taps[tap] * (ring.Max - ring.Min));
            StepSeconds(0.8f);
        }
        Testing::Screenshot(fmt::format("eating-doughnut-end-ring{}", ends.Ring));
        const int left = pixelsLeft();
        const float bite = FindDrawnBite(*canvas), eaten = static_cast<float>(before - left);
        ASSERT_GT(bite, 0);
        EXPECT_LE(eaten, 1.5f * bite) << "the tap on the end took " << eaten / bite << " bites";
        EXPECT_GT(static_cast<float>(left), 1.5f * bite) << "the tap on the end took the rest of the doughnut's ends";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DoughnutTaps,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A cake on its plate with a figure on its top, as the princess cake: once bites have parted a rest of it from all that
// stands on the plate, the rest goes, however large it is, also when a thin strip along the cake's edge still reaches
// down to the plate or to the cake under the bites; a rest that stands on the plate over more than a sliver, under the
// figure, stays. A figure whose own picture reaches under a part of it, as a crown's points under its jewels or
// cherries' stalks over them, does not stand on itself, on a plate or not.
struct PartedCase {
    const char* Name;
    bool OnPlate;
    /// The figure on the cake's top: a block larger than a bite both ways, or a decoration's picture, as the sugar
    /// crown or the cherries on their stalks.
    const char* Figure;
    /// Whether earlier bites went right under the figure, or across the cake's middle.
    bool UnderFigure;
    /// How much of the cake's left edge, from the bottom to the top, the earlier bites left.
    float LeftStanding;
    /// Whether the earlier bites went on down to the cake's foot, so that only its left edge stands on the plate.
    bool DownToTheFoot;
    bool Stays;
};

class PartedFromThePlate : public EatingStepTest, public testing::WithParamInterface<PartedCase> {};

TEST_P(PartedFromThePlate, WhatBitesPartFromAllThatStandsOnThePlateGoesUnlessItStandsOnMoreThanASliver) {
    const PartedCase& row = GetParam();
    // A decoration's figure is narrower than a round bite, though taller: it is not large enough to stand by its size.
    const std::string figure =
        row.Figure
            ? fmt::format(R"(<Object name="Figure" layer="Eatable" position="0 22 -2" scale="0.7 1 1"><KeltoSprite
              atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="{}" /></Object>)",
                          row.Figure)
            : Block({0, 70}, {1.4f, 1.6f}, "Figure");
    Play(EATING, Block({0, -110}, {2.6f, 1.4f}, "Base") + figure, "Default",
         R"(<Object name="Plate" position="0 -205 -1" scale="2.8 0.5 1"><KeltoSprite
              atlasData="SpriteAtlas/FruitPop/FruitPopData" currentSprite="PopBandMiddle" /></Object>)",
         row.OnPlate ? R"(plate="Plate")" : "");
    const Ref<DoughvaleEatingStepView> view = WaitForStep<DoughvaleEatingStepView>("Eat");
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return !view->GetPayoff()->IsRunning(); }, 8));
    ASSERT_TRUE(StepUntil([] { return ConfettiInTheAir() == 0; }, 8));
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    Tap({-480, 300});
    Step();
    // The block's picture, 176 by 120 times its scale in the world.
    const Ref<SceneObject> placed = view->GetRecipeItem()->GetObject().FindDescendant("Base");
    const Bounds base{placed->GetPosition(), Vector3(176, 120, 0) * placed->GetWorldScale()};
    const float middle = base.Center.y, top = base.GetMax().y;
    const auto isDessert = FindsDessert(canvas);
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    // The plate reaches up over the cake's foot.
    const Vector2 figureAt(0, top + 40), foot(0, base.GetMin().y + 50);
    ASSERT_TRUE(isDessert(dessert, figureAt));
    ASSERT_TRUE(isDessert(dessert, foot));
    const float band = row.UnderFigure ? top - 6 : middle;
    for (float y = row.DownToTheFoot ? base.GetMin().y - 20 : band - 14; y <= band + 14; y += 4)
        EatAlong(canvas, {base.GetMin().x + row.LeftStanding + 6, y}, {base.GetMax().x + 30, y});
    StepSeconds(0.5f);
    ASSERT_TRUE(isDessert(Testing::DrawScreen(), figureAt)) << "the figure went before the bite";

    // A bite low on the cake's right, or at its top, looks again at what is left.
    Tap(row.DownToTheFoot ? Vector2(base.GetMax().x - 60, top + 10)
                          : Vector2(base.GetMax().x - 60, base.GetMin().y + 40));
    Step();
    StepSeconds(1);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-parted-from-the-plate");
    EXPECT_EQ(isDessert(eaten, figureAt), row.Stays)
        << "the figure " << (row.Stays ? "went" : "stands in the air over the bitten cake");
    if (!row.DownToTheFoot) {
        EXPECT_TRUE(isDessert(eaten, foot)) << "the cake on the plate went";
    }
    if (row.LeftStanding > 0) {
        EXPECT_EQ(isDessert(eaten, {base.GetMin().x + 4, top - 10}), row.Stays)
            << "the cake's left edge " << (row.Stays ? "went" : "stays over the bitten band");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cakes, PartedFromThePlate,
    testing::Values(PartedCase{"LargeFigure", true, nullptr, false, 0, false, false},
                    PartedCase{"LargeFigureOnAThinStrip", true, nullptr, false, 12, true, false},
                    PartedCase{"LargeFigureBesideAThinStrip", true, nullptr, false, 20, false, false},
                    PartedCase{"LargeFigureOnAWideRest", true, nullptr, false, 200, true, true},
                    PartedCase{"Crown", true, "FigureCrown", true, 0, false, false},
                    PartedCase{"CrownWithoutAPlate", false, "FigureCrown", true, 0, false, false},
                    PartedCase{"CherriesWithoutAPlate", false, "FruitCherry", true, 0, false, false}),
    [](const testing::TestParamInfo<PartedCase>& info) { return std::string(info.param.Name); });

// Bites side by side, as a child taps across a tart, leave no sliver standing between their holes: the later bite takes
// a narrow strip left between it and an earlier hole, and leaves a wide one.
TEST_F(EatingStepTest, AStripLeftBetweenTwoBittenHolesGoesWithTheLaterBiteUnlessItIsWide) {
    const Ref<DoughvaleEatingStepView> view = Start();
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    const auto isDessert = FindsDessert(canvas);
    // Where the hole that a bite left ends to the right along its middle row.
    const auto holeEnd = [&](const Testing::ScreenPicture& picture, Vector2 bite) {
        float x = bite.x;
        while (!isDessert(picture, {x + 2, bite.y}) && x < bite.x + 200)
            x += 2;
        return x;
    };
    struct Case {
        float Gap;
        bool Taken;
    };
    // Low in the cake, where it is widest; each case bites a row of its own: the narrow strip on the frosting's rim,
    // the wide one on the paper.
    const std::vector<std::pair<float, Case>> rows{{-40, {24, true}}, {-110, {80, false}}};
    for (const auto& [y, row] : rows) {
        const Vector2 first(-90, y);
        ASSERT_TRUE(isDessert(dessert, first));
        Tap(first);
        Step();
        StepSeconds(1);
        const float half = canvas->GetBrushWorldWidth() / 2;
        const float end = holeEnd(Testing::DrawScreen(), first);
        ASSERT_GT(end, first.x + half / 2) << "the first bite left a hole";
        // The second bite as wide as the first one's hole, its edge the gap beyond that hole's.
        const Vector2 second(end + row.Gap + (end - first.x), y);
        const float between = end + row.Gap / 2;
        ASSERT_TRUE(isDessert(dessert, second));
        ASSERT_TRUE(isDessert(dessert, {between, y}));
        Tap(second);
        Step();
        StepSeconds(1);
        const Testing::ScreenPicture eaten = Testing::Screenshot("eating-strip-between-holes");
        EXPECT_EQ(isDessert(eaten, {between, y}), !row.Taken)
            << "a strip " << row.Gap << " wide between the holes at " << between << ", " << y
            << (row.Taken ? " stands as a sliver" : " went, though it is wide");
    }
}

TEST_F(EatingStepTest, ABiteInTheMiddleOfALowWideDessertIsAMouthfulNotTheWholeHeight) {
    // A layer cake: wide and low, so that the bite's set size would take it from top to bottom.
    const Ref<DoughvaleEatingStepView> view = StartStretchedDessert(2.6f, 0.8f);
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    const auto isDessert = FindsDessert(canvas);
    float top = 0, bottom = 0;
    while (isDessert(dessert, {0, top + 4}))
        top += 4;
    while (isDessert(dessert, {0, bottom - 4}))
        bottom -= 4;
    const float height = top - bottom, middle = (top + bottom) / 2;
    ASSERT_GT(height, 60);
    ASSERT_LT(height, 260) << "a low dessert";

    Tap({0, middle});
    Step();
    ASSERT_GT(canvas->GetEvaluation()->GetHitCount(), 0);
    StepSeconds(1.5f);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-low-wide-dessert");
    EXPECT_FALSE(isDessert(eaten, {0, middle})) << "the bitten spot goes";
    // A bite-shaped hole: the cake over it stays, where a slot to the top went.
    const std::vector<Vector2> kept{
        {0, bottom + height * 0.2f}, {-height * 0.55f, middle}, {height * 0.55f, middle}, {0, top - 8}};
    for (const Vector2& point : kept)
        EXPECT_TRUE(isDessert(eaten, point)) << "a mouthful in the middle took the dessert at " << point.x << ", "
                                             << point.y << " (it stands from " << bottom << " to " << top << ")";
}

TEST_F(EatingStepTest, ABiteOfALowTreatBesideATallOneIsAMouthfulOfTheLowOne) {
    // A low treat apart beside a tall one, as a doughnut in its tray or a square on its plate: a bite of it is half
    // its own height, and takes a bite, not all of it. The low one is lower than a whole bite.
    constexpr float LOW_SCALE = 0.6f;
    const Ref<DoughvaleEatingStepView> view =
        StartAlone(Block({-250, 0}, {0.6f, 3}, "Tall") + Block({150, -100}, {1, LOW_SCALE}, "Low"));
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const float low = 120 * LOW_SCALE;
    Tap({150, -100});
    Step();
    ASSERT_GT(canvas->GetEvaluation()->GetHitCount(), 0) << "the low treat takes a bite";
    EXPECT_LE(canvas->GetBrushWorldWidth(), low / 2 + 2) << "a mouthful of the low treat";
    StepSeconds(1.5f);
    const Testing::ScreenPicture bitten = Testing::Screenshot("eating-low-beside-tall");
    EXPECT_FALSE(isDessert(bitten, {150, -100})) << "the bitten spot goes";
    for (const float x : {150 - 65.0f, 150 + 65.0f})
        EXPECT_TRUE(isDessert(bitten, {x, -100})) << "a bite in its middle took the low treat at " << x;
    Tap({-250, 60});
    Step();
    EXPECT_GT(canvas->GetBrushWorldWidth(), low) << "a bite of the tall one";
}

TEST_F(EatingStepTest, ThePhotoOnTheCanvasLooksLikeTheDessertAlsoWhereItIsSeeThrough) {
    const Ref<DoughvaleEatingStepView> view =
        Start(EATING, R"(<Object name="Glaze" layer="Eatable" position="-330 -200 -1" scale="0.5 0.5 1"><KeltoSprite
              atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2"
              color="1 1 1 0.5" /></Object>)");
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Testing::ScreenPicture photo = Testing::DrawScreen();
    canvas->Renderer->SetEnabled(false);
    view->GetEatableParent()->SetActive(true);
    const Testing::ScreenPicture dessert = Testing::DrawScreen();
    view->GetEatableParent()->SetActive(false);
    canvas->Renderer->SetEnabled(true);
    for (const Vector2& point : {Vector2(-330, -200), Vector2(-330, -170), Vector2(0, 40)})
        EXPECT_THAT(photo.At(point), Testing::IsColor(dessert.At(point), 0.03f))
            << "at " << point.x << ", " << point.y << " the photo is no paler than the dessert";
}

TEST_F(EatingStepTest, TheTapHintsHandAndTheCrumbsAreDrawnOverTheTreatAndWhatStandsBeforeItHoweverNearTheyAre) {
    // A topping nearer than the hint's own place, and a glass in front of the whole treat, nearer still, as the
    // sundae's.
    const Ref<DoughvaleEatingStepView> view =
        Start(EATING, R"(<Object name="Topping" layer="Eatable" position="0 60 -70"><KeltoSprite
              atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="FruitStrawberry" /></Object>)",
              R"(<Object name="Glass" position="0 0 -90" scale="1.8 1.8 1"><KeltoSprite
              atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
              </Object>)");
    ASSERT_TRUE(view);
    const Ref<SceneObject> hint = view->GetEatHint();
    ASSERT_TRUE(hint && hint->IsActiveInHierarchy());
    std::vector<Ref<Renderer>> hand;
    ASSERT_TRUE(StepUntil(
        [&] {
            hand.clear();
            for (const Ref<Renderer>& renderer : hint->GetComponentsInChildren<Renderer>())
                if (renderer->GetObject().IsActiveInHierarchy()) hand.push_back(renderer);
            return !hand.empty();
        },
        6))
        << "the hand shows";
    std::vector<Ref<Renderer>> treat = view->GetRecipeItem()->GetComponentsInChildren<Renderer>();
    treat.push_back(view->GetCanvas()->Renderer);
    EXPECT_GT(Testing::CountPixelsDrawnOver(hand, treat), 400) << "the hand is hidden behind the treat";

    // A bite through the glass throws its crumbs in front of it.
    Tap({0, 20});
    Step(6);
    const std::vector<Ref<Renderer>> crumbs = view->GetCanvas()->GetCrumbs()->GetComponentsInChildren<Renderer>();
    ASSERT_GT(CrumbsInTheAir(view->GetCanvas()), 0);
    EXPECT_GT(Testing::CountPixelsDrawnOver(crumbs, treat), 100) << "the crumbs fly behind the treat";
}

TEST_F(EatingStepTest, AFruitGoesWholeWithTheBiteUnderItAndTheCakeItLayOnShowsWhereItWas) {
    const Vector2 fruit(30, 20);
    const Ref<DoughvaleEatingStepView> view =
        Start(EATING, fmt::format(R"(<Object name="Strawberry" layer="Eatable" position="{} {} -1" scale="0.8 0.8 1">
              <EdibleDecoration /><KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData"
              currentSprite="FruitStrawberry" /></Object>)",
                                  fruit.x, fruit.y));
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const auto isDessert = FindsDessert(canvas);
    const Testing::ScreenPicture dressed = Testing::DrawScreen();
    ASSERT_TRUE(isDessert(dressed, fruit));
    // The strawberry's picture is 88 by 106: the bite goes just under it, into the cake.
    const Vector2 under(fruit.x, fruit.y - 0.8f * 53 - 24);
    ASSERT_TRUE(isDessert(dressed, under));
    Tap(under);
    Step();
    StepSeconds(1.5f);
    const Testing::ScreenPicture eaten = Testing::Screenshot("eating-fruit-goes-with-the-bite-under-it");
    for (const Vector2& part : {fruit, Vector2(fruit.x - 12, fruit.y + 6), Vector2(fruit.x + 12, fruit.y)}) {
        EXPECT_TRUE(isDessert(eaten, part))
            << "the cake under the fruit at " << part.x << ", " << part.y << " went with it";
        EXPECT_THAT(eaten.At(part), testing::Not(Testing::IsColor(dressed.At(part), 0.1f)))
            << "the fruit stays at " << part.x << ", " << part.y;
    }
}

/// The frame that takes the photo takes only that of the edible part: the photos of a decoration alone and of what
/// lies behind it follow at the ends of the frames after it, while the celebration still plays and the treat stands
/// as it stood for the photo.
TEST_F(EatingStepTest, ThePhotosOfTheDecorationsFollowThePhotoInTheFramesAfterIt) {
    // The frame at whose end each of the photos was first there.
    int photographed = 0, decoration = 0, behind = 0;
    Ref<DoughvaleEatingStepView> view;
    Engine::FrameLoop::Append(Engine::ePhase::END_OF_FRAME, typeid(EatingStepTest), Engine::Unowned([&] {
                                  const auto views = FindComponents<DoughvaleEatingStepView>();
                                  view = views.empty() ? nullptr : views.front();
                                  if (!view) return;
                                  for (const auto& [picture, frame] :
                                       {std::pair{view->GetEatableTexture(), &photographed},
                                        {view->GetDecorationPicture(), &decoration},
                                        {view->GetBehindDecorations(), &behind}})
                                      if (picture && *frame == 0) *frame = Time::Frame();
                              }));
    Play(EATING, R"(<Object name="Strawberry" layer="Eatable" position="30 20 -1" scale="0.8 0.8 1"><EdibleDecoration />
              <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="FruitStrawberry" />
              </Object>)");
    const bool isTaken = StepUntil([&] { return behind > 0; }, 10);
    Engine::FrameLoop::Remove(Engine::ePhase::END_OF_FRAME, typeid(EatingStepTest));
    ASSERT_TRUE(isTaken);
    EXPECT_GT(photographed, 0);
    EXPECT_EQ(decoration, photographed + 1) << "the decoration alone follows the photo in a frame of its own";
    EXPECT_EQ(behind, decoration + 1) << "and what lies behind it in the next";
    ASSERT_TRUE(view && view->GetDecorationPicture());
    EXPECT_TRUE(view->GetPayoff()->IsRunning());
    // The decoration's picture is where the photo shows the strawberry, and what lies behind it shows none of it.
    const std::shared_ptr<Texture2D> photo = view->GetEatableTexture();
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    ASSERT_TRUE(camera);
    // The photo spans the main camera's view, its rows from the bottom up.
    const float high = 2 * camera->GetOrthographicSize(), wide = high * camera->GetAspect();
    const Vector3 eye = camera->GetObject().GetPosition();
    const int x = static_cast<int>((30 - eye.x) / wide * static_cast<float>(photo->GetWidth())) + photo->GetWidth() / 2;
    const int y =
        static_cast<int>((20 - eye.y) / high * static_cast<float>(photo->GetHeight())) + photo->GetHeight() / 2;
    EXPECT_GT(view->GetDecorationPicture()->GetPixel(x, y).a, 0.5f);
    EXPECT_NE(view->GetBehindDecorations()->GetPixel(x, y), photo->GetPixel(x, y));
}

TEST_F(EatingStepTest, ThePlainScreenFadesTheDecorationsTakesThePhotoAndBitesAtOnce) {
    Play(R"(<Eat stepNickName="Eat"><components><component name="Cupcake" tag="EatableObject" /></components></Eat>)",
         R"(<Object name="Candle" layer="NonEatable" position="0 150 -1"><KeltoSprite
              atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="CandleStar" /></Object>)");
    const auto view = WaitForStep<EatStepView>("Eat");
    ASSERT_TRUE(view);
    ASSERT_TRUE(
        StepUntil([&] { return view->GetCanvas()->IsEnabled() && view->GetCanvas()->Renderer->IsEnabled(); }, 5));
    const Ref<SceneObject> candle = view->GetEatableParent()->FindChild("Candle");
    EXPECT_FLOAT_EQ(candle->GetComponent<KeltoSprite>()->GetColor().a, 0) << "the candle faded away";
    EXPECT_FLOAT_EQ(view->GetEatableParent()->FindChild("Cake")->GetComponent<KeltoSprite>()->GetColor().a, 1);
    ASSERT_TRUE(view->GetEatHint());
    EXPECT_TRUE(view->GetEatHint()->IsActiveSelf());
    Tap({0, 0});
    Step();
    EXPECT_FALSE(view->GetEatHint()->IsActiveSelf());
    EXPECT_TRUE(IsShown(view->GetNextButton()));
}

TEST_F(EatingStepTest, WithNoItemToEatTheNextButtonShowsSoThatTheChildCanGoOn) {
    const Ref<DoughvaleEatingStepView> view = Start(R"(<DoughvaleEating stepNickName="Eat">
        <components><component name="Cupcake" /></components></DoughvaleEating>)");
    ASSERT_TRUE(view);
    EXPECT_EQ(TakeLog("has nothing to eat"), 1);
    EXPECT_TRUE(IsShown(view->GetNextButton()));
    Tap(Vector2(view->GetNextButton()->GetObject().GetPosition()));
    EXPECT_TRUE(WaitForStep<RecipeStepViewBase>("After"));
}

TEST_F(EatingStepTest, AnEmptyPhotoLeavesNothingToBiteAndShowsTheNextButton) {
    Play(EATING, {}, "Default");
    const auto view = WaitForStep<DoughvaleEatingStepView>("Eat");
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return view->GetCanvas()->Renderer->IsEnabled(); }, 10));
    EXPECT_EQ(view->GetCanvas()->GetEvaluation()->GetCheckPointCount(), 0);
    EXPECT_EQ(TakeLog("shows nothing edible"), 1);
    EXPECT_TRUE(IsShown(view->GetNextButton()));
}

TEST_F(EatingStepTest, TheCelebrationWipesItsTitleInAndOutFrameByFrameAndThenRestoresTheMusicInTwoSeconds) {
    Play(EATING);
    const auto view = WaitForStep<DoughvaleEatingStepView>("Eat");
    ASSERT_TRUE(view);
    const Ref<DoughvaleEatingStepPayoff> payoff = view->GetPayoff();
    ASSERT_TRUE(StepUntil([&] { return payoff->IsRunning(); }, 5));
    const float top = payoff->GetPositionTop();
    Step(2);
    EXPECT_FLOAT_EQ(payoff->GetPositionTop(), std::min(top + 90, DoughvaleEatingStepPayoff::POSITION_MAX))
        << "45 a frame";
    EXPECT_TRUE(view->GetEatableParent()->IsActiveSelf()) << "the decorations stay through the celebration";
    ASSERT_TRUE(StepUntil([&] { return !payoff->IsRunning(); }, 8));
    EXPECT_FLOAT_EQ(payoff->GetPositionBottom(), DoughvaleEatingStepPayoff::POSITION_MAX);
    EXPECT_TRUE(payoff->IsMusicRestorePending());
    StepSeconds(2.1f);
    EXPECT_FALSE(payoff->IsMusicRestorePending());
}

class MouldsTest : public Testing::EngineTest {};

TEST_F(MouldsTest, ABurstTakesThreeEmittersAtMostInTheGivenColoursOrWhite) {
    struct Case {
        int Emitters;
        std::vector<Color> Colors;
        int Crumbs;
    };
    const Color rose = Color::FromBytes(0xFF, 0x8F, 0xA8);
    for (const Case& burst : {Case{2, {}, 6}, Case{4, {rose}, 9}}) {
        std::string emitters;
        std::string names;
        for (int i = 0; i < burst.Emitters; ++i) {
            emitters += fmt::format(R"(<Object name="E{}"><ParticleSystem lifetime="5" speed="0" /></Object>)", i);
            names += fmt::format("{}E{}", i ? ", " : "", i);
        }
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<Object><Crumbs particles="{}" />{}</Object>)", names, emitters));
        Step();
        const Ref<Crumbs> crumbs = object->GetComponent<Crumbs>();
        crumbs->SetColors(burst.Colors);
        crumbs->Explode();
        Step();
        int thrown = 0;
        for (const auto& emitter : object->GetComponentsInChildren<ParticleSystem>()) {
            thrown += emitter->GetParticleCount();
            if (emitter->GetParticleCount() > 0) {
                EXPECT_EQ(emitter->GetStartColor(), burst.Colors.empty() ? Color::White() : rose);
            }
        }
        EXPECT_EQ(thrown, burst.Crumbs) << burst.Emitters << " emitters";
        object->Destroy();
        Step();
    }
}

TEST_F(MouldsTest, ReadingTheDoughnutsColoursTwiceGivesTheSameList) {
    const auto doughnuts =
        Build(R"(<Object><BerryDoughnuts defaultColor="#FFD45E" /></Object>)")->GetComponent<BerryDoughnuts>();
    const std::vector<Color> first = doughnuts->GetDessertColors();
    EXPECT_EQ(doughnuts->GetDessertColors(), first);
    EXPECT_EQ(first, std::vector<Color>{Color::FromBytes(0xFF, 0xD4, 0x5E)});
}

TEST_F(MouldsTest, TheDoughInAMouldRisesWithTheBakeTimerAndStaysRisen) {
    const auto cavity = [](const char* name) {
        return fmt::format(R"(<Object name="{}"><ClipPlayer><Clip name="Rise" length="3" ease="linear">
            <Track scale="0.5 0.5 1, 1 1 1" /></Clip></ClipPlayer></Object>)",
                           name);
    };
    const Ref<SceneObject> object = Build(fmt::format(
        R"(<Object><DonutMold risingAnimations="A, B" risingAnimationName="Rise" scaleInOven="0.8 0.8 1" />{}{}</Object>)",
        cavity("A"), cavity("B")));
    Step();
    const Ref<DonutMold> mould = object->GetComponent<DonutMold>();
    EXPECT_EQ(mould->ScaleInOven(), Vector3(0.8f, 0.8f, 1));
    for (const auto& rising : mould->GetRisingAnimations())
        EXPECT_FALSE(rising->IsPlaying()) << "nothing rises before the oven";
    struct Case {
        float Ratio;
        float Scale;
    };
    for (const Case& bake : {Case{0, 0.5f}, Case{0.5f, 0.75f}, Case{1, 1}}) {
        mould->OnBaking(bake.Ratio);
        Step(3);
        for (const char* name : {"A", "B"})
            EXPECT_NEAR(object->FindChild(name)->GetLocalScale().x, bake.Scale, 1e-3f) << name << " at " << bake.Ratio;
    }
    mould->OnBaked();
    StepSeconds(1);
    EXPECT_NEAR(object->FindChild("A")->GetLocalScale().x, 1, 1e-3f);
}

}

namespace Kelto::Baking::FinishingTests {

/// The candy apple's own eating step, reached from the recipe's start, with the apple dipped and its stick in.
class CandyAppleEatingTest : public Testing::StepRecipeTest {
protected:
    /// Past the celebration, with the apple dipped in a pink syrup, its drip down and a wooden stick in.
    Ref<DoughvaleEatingStepView> StartEating() {
        StartRecipe("AppleToEat", R"(
            <recipe>
              <Components><Component name="Apple" prefabName="CandyApple" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Start" />
                <AddStickCandyApple stepNickName="Stick" anchorType="Stick" itemPrefabPath="Stick">
                  <components><component name="Apple" tag="AnchorObject" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="Sticks"><ScrollItem name="Wood" /></ScrollData></Tray>
                </AddStickCandyApple>
                <DoughvaleEating stepNickName="Eat"><components><component name="Apple" tag="EatableObject" /></components>
                </DoughvaleEating>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)");
        const Ref<AddStickCandyAppleStepView> stick = WaitForScreen<AddStickCandyAppleStepView>();
        if (!stick || stick->GetAnchors().empty()) return nullptr;
        stick->LoadAndPlaceItem("Wood", stick->GetAnchors().front());
        m_Apple = stick->GetCandyApple();
        if (!m_Apple) return nullptr;
        m_Apple->RevealDippingLayer(Color::FromBytes(240, 90, 150));
        m_Apple->RevealDripLayer();
        NextStep();
        const Ref<DoughvaleEatingStepView> view = WaitForScreen<DoughvaleEatingStepView>();
        if (!view || !StepUntil([&] { return !view->GetPayoff()->IsRunning(); }, 8)) return nullptr;
        StepSeconds(2);
        return view;
    }

    /// The whole apple as drawn, once a tap beside it has shown that the step takes touches.
    std::optional<Testing::DrawnPiece> FindWholeApple(const Ref<DoughvaleEatingStepView>& view) {
        Tap({-480, 300});
        Step();
        StepSeconds(1);
        const std::vector<Testing::DrawnPiece> whole = Testing::FindDrawnPiecesOfTreat(*view);
        if (whole.empty()) return std::nullopt;
        return whole.front();
    }

    /// One tap on the whole apple, at a share of the box it is drawn in, and the screen before and after it.
    struct AppleBite {
        Ref<DoughvaleEatingStepView> View;
        Testing::DrawnPiece Treat;
        Vector2 Size;
        Vector2 Point;
        Testing::ScreenPicture Before;
        Testing::ScreenPicture After;
        /// Whether what is drawn at a point changed with the tap.
        bool IsEaten(Vector2 point) const {
            return glm::distance(Before.At(point).ToVector(), After.At(point).ToVector()) > 0.1f;
        }
    };
    std::optional<AppleBite> BiteWholeApple(Vector2 share, const std::string& screenshot) {
        AppleBite bite;
        bite.View = StartEating();
        if (!bite.View) return std::nullopt;
        const std::optional<Testing::DrawnPiece> apple = FindWholeApple(bite.View);
        if (!apple) return std::nullopt;
        bite.Treat = *apple;
        bite.Size = bite.Treat.Max - bite.Treat.Min;
        bite.Point = bite.Treat.Min + share * bite.Size;
        bite.Before = Testing::DrawScreen();
        Tap(bite.Point);
        Step();
        StepSeconds(1);
        bite.After = Testing::Screenshot(screenshot);
        return bite;
    }

    Ref<CandyApple> m_Apple;
};

/// Bitten all over as a child bites, shoulders first, then its sides, its foot and its top, the apple leaves no scrap
/// of itself apart beside what its core holds, where a sliver of its top's rim stayed standing alone over the core's
/// cap, beside the rest, until the end.
TEST_F(CandyAppleEatingTest, BitesAllOverLeaveNoScrapApartBesideWhatTheCoreHolds) {
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    Tap({-480, 300});
    Step();
    StepSeconds(1);
    const std::vector<Testing::DrawnPiece> whole = Testing::FindDrawnPiecesOfTreat(*view);
    ASSERT_FALSE(whole.empty());
    const Vector2 low = whole.front().Min, size = whole.front().Max - whole.front().Min;
    // Where each bite goes, as shares of the whole apple's width and height from its lower left.
    constexpr Vector2 BITES[] = {{0.2f, 0.8f},   {0.8f, 0.8f},   {0.3f, 0.55f},  {0.7f, 0.55f}, {0.25f, 0.35f},
                                 {0.75f, 0.35f}, {0.1f, 0.6f},   {0.9f, 0.6f},   {0.35f, 0.2f}, {0.65f, 0.2f},
                                 {0.5f, 0.9f},   {0.15f, 0.85f}, {0.85f, 0.85f}, {0.5f, 0.1f}};
    int bites = 0;
    for (const Vector2& share : BITES) {
        Tap(low + share * size);
        Step();
        StepSeconds(1);
        ++bites;
        const std::vector<Testing::DrawnPiece> left = Testing::FindDrawnPiecesOfTreat(*view);
        for (size_t piece = 1; piece < left.size(); ++piece)
            EXPECT_LE(left[piece].Pixels, Testing::CRUMB_PIXELS)
                << "after bite " << bites << ", a scrap of " << left[piece].Pixels << " pixels stands apart from "
                << left[piece].Min.x << ", " << left[piece].Min.y << " to " << left[piece].Max.x << ", "
                << left[piece].Max.y;
    }
    Testing::Screenshot("eating-apple-all-over");
}

/// The apple hangs on its stick: bites right across its lower half part the glaze's foot and its drips from all that
/// the stick holds, and they go with the next bite; what the stick holds stays. The foot stood on the plate on its
/// drips' tips alone, a band of glaze under a bitten hole, and the rest of the apple, which stood on the foot, went
/// instead. The pool that dripped onto the plate is no part of what is eaten: it stays round the core's foot.
TEST_F(CandyAppleEatingTest, BitesAcrossTheAppleTakeTheGlazesFootThatTheStickNoLongerHolds) {
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    const Ref<CandyApple> apple = m_Apple;
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    Tap({-480, 300});
    Step();
    StepSeconds(1);
    const std::vector<Testing::DrawnPiece> whole = Testing::FindDrawnPiecesOfTreat(*view);
    ASSERT_FALSE(whole.empty());
    const Testing::DrawnPiece& treat = whole.front();
    // A band eaten right across the apple's lower half, over the foot of what the stick holds and the glaze's foot.
    ASSERT_FALSE(apple->GetHolders().empty());
    const float low = apple->GetHolders().front()->GetBounds().GetMin().y - 8;
    for (float y = low; y <= low + 30; y += 4)
        EatAlong(canvas, {treat.Min.x - 30, y}, {treat.Max.x + 30, y});
    // A bite at the top looks again at what is left.
    Tap({(treat.Min.x + treat.Max.x) / 2 + 50, treat.Max.y - 40});
    Step();
    StepSeconds(1);
    Testing::Screenshot("eating-apple-band");
    const std::vector<Testing::DrawnPiece> left = Testing::FindDrawnPiecesOfTreat(*view);
    ASSERT_FALSE(left.empty()) << "what the stick holds went too";
    EXPECT_GT(left.front().Max.y, low + 30) << "what the stick holds went";
    for (const Testing::DrawnPiece& piece : left)
        EXPECT_FALSE(piece.Pixels > Testing::CRUMB_PIXELS && piece.Max.y < low)
            << "a piece of " << piece.Pixels << " pixels stays under the bitten band, from " << piece.Min.y << " to "
            << piece.Max.y;
    const Ref<Sprites::KeltoSprite> pool = apple->GetDripPool();
    ASSERT_TRUE(pool);
    EXPECT_TRUE(pool->GetMeshRenderer()->IsEnabled() && pool->GetObject().IsActiveInHierarchy())
        << "the pool on the plate went with the bites";
}

/// Once the apple is all eaten, what stays of it, its core and its stick, still answers a tap with a nibble and a
/// wobble, where the finished canvas took no touch and the taps were silent; the counter beside it stays still.
TEST_F(CandyAppleEatingTest, WhatStaysOfTheAppleOnceAllIsEatenAnswersATap) {
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    const std::optional<Testing::DrawnPiece> apple = FindWholeApple(view);
    ASSERT_TRUE(apple);
    const Ref<Gameplay::Drawing::CanvasEvaluation> measure = view->GetCanvas()->GetEvaluation();
    for (float y = apple->Max.y; y > apple->Min.y - 40 && !(measure->GetPercentage() >= 1); y -= 30)
        for (float x = apple->Min.x; x <= apple->Max.x + 30 && !(measure->GetPercentage() >= 1); x += 30) {
            Tap({x, y});
            Step();
        }
    ASSERT_GE(measure->GetPercentage(), 1);
    StepSeconds(1.5f);
    const Ref<SceneObject> core = m_Apple->GetObject().FindChild("Apple/Core");
    const Ref<SceneObject> stick = m_Apple->GetObject().FindChild("Apple/Stick");
    ASSERT_TRUE(core && stick && stick->GetChildCount() > 0);
    const Ref<AudioManager> audio = AudioManager::Instance();
    const auto nibble = AudioManager::LoadSFXClip("Nibble", false);
    ASSERT_TRUE(nibble);
    const struct {
        const char* Name;
        Vector2 Point;
        bool Answers;
    } taps[] = {{"the core", Vector2(core->GetPosition()), true},
                {"the stick", Vector2(Testing::GetDrawnBounds(*stick->GetChild(0)).Center), true},
                {"the counter beside it", {-480, 300}, false}};
    for (const auto& tap : taps) {
        audio->StopSFX();
        StepSeconds(0.5f);
        const Vector3 rest = m_Apple->GetObject().GetPosition();
        Tap(tap.Point);
        bool moved = false;
        const bool heard = audio->IsSFXPlaying(nibble);
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            moved = moved || glm::distance(m_Apple->GetObject().GetPosition(), rest) > 2;
        }
        EXPECT_EQ(heard, tap.Answers) << tap.Name;
        EXPECT_EQ(moved, tap.Answers) << tap.Name;
        StepSeconds(0.5f);
        EXPECT_EQ(m_Apple->GetObject().GetPosition(), rest) << tap.Name << ": what stays came back to rest";
    }
}

// The apple's core is narrow at its waist and wide at its ends: a side of the apple that bites have parted from the
// rest beside the waist, joined to the core there by no more than a short neck, hangs from nothing and goes with the
// next bite, on every screen, where it stayed held by the box round the core, as wide as the core's ends.
class AppleSideOnANeck : public CandyAppleEatingTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(AppleSideOnANeck, GoesWithTheNextBite) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    Tap({-480, 300});
    Step();
    StepSeconds(1);
    const std::vector<Testing::DrawnPiece> whole = Testing::FindDrawnPiecesOfTreat(*view);
    ASSERT_FALSE(whole.empty());
    const Testing::DrawnPiece& treat = whole.front();
    ASSERT_FALSE(m_Apple->GetHolders().empty());
    const Bounds hold = m_Apple->GetHolders().front()->GetBounds();
    // The core's picture is a third as wide at its waist, half way up, as at its ends.
    const float middle = hold.Center.y, waist = hold.Size.x / 6;
    // The right half of the apple eaten but for a side beside the waist, 60 across and 100 high, that a neck 20 high
    // joins to the core.
    for (float y = treat.Min.y - 10; y <= treat.Max.y + 10; y += 4) {
        const bool isBesideTheSide = y > middle - 50 && y<middle + 50, isNeck = y> middle - 10 && y < middle + 10;
        EatAlong(canvas, {0, y}, {isBesideTheSide ? (isNeck ? waist - 2 : waist + 30) : treat.Max.x + 20, y});
        if (isBesideTheSide) EatAlong(canvas, {waist + 90, y}, {treat.Max.x + 20, y});
    }
    Tap({-60, hold.GetMax().y - 20});
    Step();
    StepSeconds(1);
    Testing::Screenshot("eating-apple-side-on-a-neck");
    const std::vector<Testing::DrawnPiece> left = Testing::FindDrawnPiecesOfTreat(*view);
    ASSERT_FALSE(left.empty()) << "the left half went too";
    EXPECT_LT(left.front().Min.x, 0) << "the left half went";
    for (const Testing::DrawnPiece& piece : left)
        EXPECT_FALSE(piece.Pixels > Testing::CRUMB_PIXELS && piece.Min.x > 0)
            << "a side of " << piece.Pixels << " pixels hangs beside the core from " << piece.Min.x << ", "
            << piece.Min.y << " to " << piece.Max.x << ", " << piece.Max.y;
}

INSTANTIATE_TEST_SUITE_P(Screens, AppleSideOnANeck,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A bite into the middle of the apple, with the apple all round it, opens the apple from its nearer side out, on every
// screen, where it punched a round hole through the apple down to its core and left a ring of apple round the hole.
class AppleBittenInItsMiddle : public CandyAppleEatingTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(AppleBittenInItsMiddle, OpensFromItsNearerSideLeavingNoRingRoundTheHole) {
    Options.WindowSize = GetParam();
    // A little right of the middle, so that the right side is the nearer.
    const std::optional<AppleBite> tapped = BiteWholeApple({0.56f, 0.5f}, "eating-apple-middle");
    ASSERT_TRUE(tapped);
    const Testing::DrawnPiece& treat = tapped->Treat;
    const Vector2 size = tapped->Size, bite = tapped->Point;
    // Along the bite's row, and a little over and under it, the apple is eaten from the bite out to its right side
    // and still drawn on its left.
    const auto isEaten = [&](Vector2 point) { return tapped->IsEaten(point); };
    const float margin = 0.04f * size.x;
    for (const float dy : {-0.05f * size.y, 0.0f, 0.05f * size.y}) {
        std::vector<float> left;
        for (float x = bite.x; x < treat.Max.x - margin; x += 2)
            if (!isEaten({x, bite.y + dy})) left.push_back(x);
        EXPECT_TRUE(left.empty()) << "a ring of apple is left round the bite at " << bite.y + dy << ", from x "
                                  << left.front() << " to " << left.back();
        bool isLeftOnTheOtherSide = false;
        for (float x = treat.Min.x + margin; x < bite.x - 0.2f * size.x; x += 2)
            isLeftOnTheOtherSide = isLeftOnTheOtherSide || !isEaten({x, bite.y + dy});
        EXPECT_TRUE(isLeftOnTheOtherSide) << "the apple's left side went too, at " << bite.y + dy;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AppleBittenInItsMiddle,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A bite into the apple's face just under its top, nearer the top than either side, opens the apple up through the
// strip over it, on every screen, where it opened the apple out to its side, bites side by side along a straight floor
// taking the top of the apple there and a fruit on it, and left the thin strip of the top standing over the hole.
class AppleBittenUnderItsTop : public CandyAppleEatingTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(AppleBittenUnderItsTop, OpensThroughTheStripOverTheBite) {
    Options.WindowSize = GetParam();
    const std::optional<AppleBite> tapped = BiteWholeApple({0.33f, 0.8f}, "eating-apple-under-its-top");
    ASSERT_TRUE(tapped);
    const Ref<DoughvaleEatingStepView>& view = tapped->View;
    const Testing::DrawnPiece& treat = tapped->Treat;
    const Vector2 size = tapped->Size, bite = tapped->Point;
    const Testing::ScreenPicture& before = tapped->Before;
    const auto isEaten = [&](Vector2 point) { return tapped->IsEaten(point); };
    // The apple is drawn where the kitchen does not show through with the canvas hidden.
    view->GetCanvas()->Renderer->SetEnabled(false);
    const Testing::ScreenPicture kitchen = Testing::DrawScreen();
    view->GetCanvas()->Renderer->SetEnabled(true);
    const auto isApple = [&](Vector2 point) {
        return glm::distance(before.At(point).ToVector(), kitchen.At(point).ToVector()) > 0.1f;
    };
    const float radius = view->GetCanvas()->GetBrushWorldWidth() / 2;
    // Straight up from the bite to the apple's top, all is eaten; out to its left side, along the bite's row, the apple
    // is still drawn.
    for (float y = bite.y; isApple({bite.x, y}); y += 2)
        EXPECT_TRUE(isEaten({bite.x, y})) << "a strip of the apple's top stands over the bite at " << y;
    bool isLeftBeside = false;
    for (float x = treat.Min.x + 0.04f * size.x; x < bite.x - radius; x += 2)
        isLeftBeside = isLeftBeside || !isEaten({x, bite.y});
    EXPECT_TRUE(isLeftBeside) << "the apple's side beside the bite went with it";
}

INSTANTIATE_TEST_SUITE_P(Screens, AppleBittenUnderItsTop,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// Eaten as a child eats it, each tap in the middle of the largest piece left, the apple loses to the tap that finishes
// it no more than about a bite, on every screen, where the tap that brought the eaten share to 85% took all that was
// left, a lump a third of the apple's height beside its core, as large as two bites and more.
class AppleEatenAsAChild : public CandyAppleEatingTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(AppleEatenAsAChild, LosesNoMoreThanABiteToTheLastTap) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    ASSERT_TRUE(FindWholeApple(view));
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    const float bite = canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight() / (pixel * pixel);
    const auto countLeft = [&] {
        int pixels = 0;
        for (const Testing::DrawnPiece& piece : Testing::FindDrawnPiecesOfTreat(*view))
            pixels += piece.Pixels;
        return pixels;
    };
    int bites = 0, last = 0;
    for (; bites < 40 && !canvas->GetEvaluation()->IsCompleted(); ++bites) {
        const std::vector<Testing::DrawnPiece> pieces = Testing::FindDrawnPiecesOfTreat(*view);
        ASSERT_FALSE(pieces.empty()) << "nothing is left after " << bites << " bites, yet the apple is not eaten";
        last = countLeft();
        Tap(pieces.front().Middle);
        Step();
        StepSeconds(1);
        Testing::Screenshot(fmt::format("eating-apple-as-a-child-{}", bites + 1));
    }
    ASSERT_TRUE(canvas->GetEvaluation()->IsCompleted()) << "the apple is not eaten after " << bites << " bites";
    // A bite's box, the round bite covering about four fifths of it, and a half more for its soft rim and crumbs.
    EXPECT_LE(static_cast<float>(last), 1.5f * bite)
        << "the last of " << bites << " taps took " << last << " pixels, where a bite's box holds " << bite;
}

INSTANTIATE_TEST_SUITE_P(Screens, AppleEatenAsAChild,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}

namespace Kelto::Baking::FinishingTests {

/// The fruit tart's own eating step on its plate, as the recipe has it, its cream tinted as the child chose.
class TartEatingTest : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    Ref<DoughvaleEatingStepView> StartEating() {
        const Ref<ToppedDessert> tart = StartOwnEatingStep<ToppedDessert>("FruitTart");
        if (!tart) return nullptr;
        tart->UpdateDessertColor(Color::FromBytes(255, 143, 168));
        NextStep();
        return WaitPastTheConfetti();
    }

    /// A fruit sticker laid on the tart, where the middle of the tart is 0, 0.
    struct Sticker {
        const char* Name;
        Vector2 At;
    };

    /// The same, once the fruit is laid on the tart as a child lays it.
    Ref<DoughvaleEatingStepView> StartHeaped(std::span<const Sticker> fruit) {
        const Ref<ToppedDessert> tart = StartOwnEatingStep<ToppedDessert>("FruitTart");
        if (!tart) return nullptr;
        tart->UpdateDessertColor(Color::FromBytes(255, 143, 168));
        const Ref<SceneObject> treat = tart->GetObject().FindDescendant("Treat");
        if (!treat) return nullptr;
        for (const Sticker& sticker : fruit) {
            const Ref<SceneObject> placed =
                Instantiate(Resources::Load<SceneObject>(std::string("Prefabs/Stickers/") + sticker.Name));
            placed->SetParent(treat);
            placed->SetLocalPosition(Vector3(sticker.At, -2));
            placed->SetWorldScale(Vector3(0.75f));
        }
        NextStep();
        return WaitPastTheConfetti();
    }
};

/// Bitten across its front, its middle and its back as a child taps where it sees the tart, the tart leaves no scrap of
/// itself beside the bites no larger than half a mouthful, as a stub of its front crust with a point of its fluting on
/// it, where such stubs stood on the plate on their own foot until the bite that finished the tart.
TEST_P(TartEatingTest, BitesAcrossTheTartLeaveNoScrapOfItBesideThem) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    const std::optional<std::pair<Vector2, Vector2>> box = FindTreatBox(*view);
    ASSERT_TRUE(box);
    const auto [low, size] = *box;
    ASSERT_GT(size.x, 300) << "the tart is drawn whole";
    // Where each bite goes, as shares of the tart's width and height from its lower left.
    constexpr Vector2 BITES[] = {{0.5f, 0.5f},   {0.24f, 0.6f},  {0.76f, 0.6f},  {0.5f, 0.23f},
                                 {0.14f, 0.34f}, {0.86f, 0.34f}, {0.4f, 0.82f},  {0.66f, 0.82f},
                                 {0.5f, 0.07f},  {0.29f, 0.18f}, {0.71f, 0.28f}, {0.76f, 0.71f}};
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    int bites = 0;
    for (const Vector2& share : BITES) {
        Tap(low + share * size);
        Step();
        StepSeconds(0.8f);
        ++bites;
        // Half a mouthful, a round bite covering about four fifths of its box; a few pixels are a crumb.
        const float crumb = 0.4f * canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight();
        const float texel = 768.0f / static_cast<float>(GetParam().y);
        for (const Testing::DrawnPiece& piece : Testing::FindDrawnPiecesOfTreat(*view))
            EXPECT_FALSE(piece.Pixels > 4 * Testing::CRUMB_PIXELS &&
                         static_cast<float>(piece.Pixels) * texel * texel <= crumb)
                << "after bite " << bites << ", a scrap of " << piece.Pixels << " pixels stays from " << piece.Min.x
                << ", " << piece.Min.y << " to " << piece.Max.x << ", " << piece.Max.y;
    }
    Testing::Screenshot("eating-tart-across");
}

/// Heaped with fruit as a child heaps it, the fruit touching all over the cream, the tart is bitten a mouthful at a
/// time where the child sees it: no tap takes much more than a bite, where the first tap into the fruit took all of it
/// that touched, and what a bite took of the fruit left no straight cut across the cream beside it.
TEST_P(TartEatingTest, ATapIntoAHeapOfFruitTakesAMouthful) {
    Options.WindowSize = GetParam();
    constexpr Sticker FRUIT[] = {
        {"FruitStrawberry", {-171, 48}}, {"FruitStrawberry", {-85, 5}},   {"FruitStrawberry", {128, -32}},
        {"FruitCherry", {-43, -32}},     {"FruitCherry", {64, 37}},       {"FruitBlueberries", {-128, -16}},
        {"FruitBlueberries", {-11, 59}}, {"FruitBlueberries", {85, 59}},  {"FruitBlueberries", {160, 48}},
        {"FruitBlueberries", {-32, 16}}, {"FruitBlueberries", {53, -27}}, {"FruitBlueberries", {107, 16}}};
    const Ref<DoughvaleEatingStepView> view = StartHeaped(FRUIT);
    ASSERT_TRUE(view);
    const std::optional<std::pair<Vector2, Vector2>> box = FindTreatBox(*view);
    ASSERT_TRUE(box);
    const auto [low, size] = *box;
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    // Where the child taps, as shares of the tart's width and height from its lower left: on the fruit in the middle,
    // beside it, on a strawberry over the back rim, and along the front.
    constexpr Vector2 TAPS[] = {{0.5f, 0.5f},  {0.3f, 0.36f}, {0.7f, 0.45f}, {0.09f, 0.72f},
                                {0.86f, 0.6f}, {0.2f, 0.25f}, {0.5f, 0.2f},  {0.4f, 0.78f}};
    const Rect area{low.x, low.y, size.x, size.y};
    int taps = 0;
    for (const Vector2& share : TAPS) {
        const Testing::ScreenPicture before = Testing::DrawScreen();
        Tap(low + share * size);
        Step();
        // Past the crumbs.
        StepSeconds(1.5f);
        ++taps;
        const Testing::ScreenPicture after = Testing::Screenshot(fmt::format("eating-tart-fruit-{:02}", taps));
        // What changed: the tart eaten, and the fruit eaten off the cream that shows under it. A round bite covers
        // about four fifths of its box; with the thin strips and specks that go with it, and the fruit it bit into, a
        // mouthful is no more than about twice its box.
        const float eaten = after.GetChangeFrom(before, area) * size.x * size.y;
        const float bite = canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight();
        EXPECT_LE(eaten, 2 * bite) << "tap " << taps << " at " << share.x << ", " << share.y << " ate " << eaten
                                   << " square units, a bite's box being " << bite;
    }
}

/// Heaped with fruit over all its cream, the tart is eaten up as a child eats it, biting the middle of the largest
/// piece that it sees each time: every tap, the last too, takes about a mouthful, where the tap that brought the eaten
/// share to that of any treat took all that was left, the last fruit and a crust's arc with it, two bites and more.
TEST_P(TartEatingTest, EatenUpPieceByPieceEachTapTakesAboutAMouthful) {
    Options.WindowSize = GetParam();
    constexpr Sticker FRUIT[] = {
        {"FruitStrawberry", {-128, 13}}, {"FruitCherry", {-43, 34}},       {"FruitBlueberries", {64, 23}},
        {"FruitStrawberry", {128, -19}}, {"FruitCherry", {-107, -30}},     {"FruitBlueberries", {0, -30}},
        {"FruitStrawberry", {0, 45}},    {"FruitBlueberries", {-149, 23}}, {"FruitCherry", {85, -30}},
        {"FruitBlueberries", {-64, 2}},  {"FruitStrawberry", {53, 45}},    {"FruitBlueberries", {128, 23}},
        {"FruitCherry", {-128, -9}},     {"FruitBlueberries", {11, 7}}};
    const Ref<DoughvaleEatingStepView> view = StartHeaped(FRUIT);
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const std::optional<std::pair<Vector2, Vector2>> box = FindTreatBox(*view);
    ASSERT_TRUE(box);
    const Rect area{box->first.x - 20, box->first.y - 20, box->second.x + 40, box->second.y + 40};
    int taps = 0;
    for (; taps < 40 && canvas->GetEvaluation()->GetPercentage() < 1; ++taps) {
        const std::vector<Testing::DrawnPiece> pieces = Testing::FindDrawnPiecesOfTreat(*view);
        ASSERT_FALSE(pieces.empty()) << "nothing is drawn after " << taps << " taps, the tart not yet eaten";
        const Testing::ScreenPicture before = Testing::DrawScreen();
        Tap(pieces.front().Middle);
        Step();
        StepSeconds(1.5f);
        const Testing::ScreenPicture after = Testing::Screenshot(fmt::format("eating-tart-up-{:02}", taps + 1));
        // A round bite covers about four fifths of its box; with the fruit that it bit into and the crumbs that go with
        // it, a mouthful is no more than about a box and a half.
        const float eaten = after.GetChangeFrom(before, area) * area.width * area.height;
        const float bite = canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight();
        EXPECT_LE(eaten, 1.5f * bite) << "tap " << taps + 1 << " at " << pieces.front().Middle.x << ", "
                                      << pieces.front().Middle.y << " ate " << eaten / bite << " bites' boxes";
    }
    EXPECT_GE(canvas->GetEvaluation()->GetPercentage(), 1) << "the tart is not eaten after " << taps << " taps";
}

INSTANTIATE_TEST_SUITE_P(Screens, TartEatingTest,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}

namespace Kelto::Baking::FinishingTests {

/// The sundae's own eating step, with three brownie pieces and a scoop of ice cream put in its glass as a child does.
class SundaeEatingTest : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    /// A fruit sticker laid on the sundae, where the middle of its treat is 0, 0.
    struct Sticker {
        const char* Name;
        Vector2 At;
        /// How large it is laid, as a child drops it from the tray.
        float Scale = 0.45f;
    };

    /// With the chocolate sauce poured over the scoop too, when asked, and fruit laid on it.
    Ref<DoughvaleEatingStepView> StartEating(bool withSauce = false, std::span<const Sticker> fruit = {}) {
        StartRecipe("SundaeToEat", fmt::format(R"(<recipe><Components><Component name="Sundae" prefabName="Sundae"
          type="DESSERT" /></Components><steps><Empty stepNickName="Start" />
          <AddDessertLayer stepNickName="Brownie" layerIndex="0" amount="3"><components><component name="Sundae" />
          </components><LayerIngredient name="BrowniePieces" localizationKey="LAYER_BROWNIE" /></AddDessertLayer>
          <AddDessertLayer stepNickName="IceCream" layerIndex="1"><components><component name="Sundae" /></components>
          <LayerIngredient name="StrawberryIceCream" localizationKey="LAYER_STRAWBERRY_ICE_CREAM" /></AddDessertLayer>
          {}<DoughvaleEating stepNickName="Eat"><components><component name="Sundae" tag="EatableObject" />
          </components></DoughvaleEating><Empty stepNickName="After"><components><component name="Sundae" />
          </components></Empty></steps></recipe>)",
                                               withSauce ? R"(<AddCoulisLayer stepNickName="Sauce" pieceIndex="0"
          layerIndex="2"><components><component name="Sundae" /></components></AddCoulisLayer>)"
                                                         : ""));
        const Vector2 glass(RecipeManager::Instance()->GetRecipeItem("Sundae")->GetObject().GetPosition());
        const Ref<AddDessertLayerStepViewBase> brownies = WaitForScreen<AddDessertLayerStepViewBase>();
        if (!brownies) return nullptr;
        const auto slab = brownies->GetLayerIngredients().front().As<BrowniePiecesDessertLayerIngredient>();
        if (!slab || !slab->GetSelectedPiece()) return nullptr;
        const Vector2 home(slab->GetSelectedPiece()->GetObject().GetPosition());
        for (int piece = 0; piece < 3; ++piece) {
            Press(home);
            MoveTo(glass, 0.2f);
            Release();
            if (!StepUntil([&] { return slab->GetDroppingPieceCount() == 0; }, 2)) return nullptr;
        }
        if (!StepUntil([] { return GetNickName() == "IceCream"; }, 6)) return nullptr;
        const Ref<AddDessertLayerStepViewBase> scoops = WaitForScreen<AddDessertLayerStepViewBase>();
        StepSeconds(0.5f);
        const auto tub = scoops ? scoops->GetLayerIngredients().front().As<IceCreamDessertLayerIngredient>() : nullptr;
        if (!tub || !tub->GetSpoon()) return nullptr;
        Drag(Vector2(tub->GetSpoon()->GetObject().GetPosition()), glass, 0.3f);
        if (const Ref<SceneObject> treat =
                RecipeManager::Instance()->GetRecipeItem("Sundae")->GetObject().FindDescendant("Treat"))
            for (const Sticker& sticker : fruit) {
                const Ref<SceneObject> placed =
                    Instantiate(Resources::Load<SceneObject>(std::string("Prefabs/Stickers/") + sticker.Name));
                placed->SetParent(treat);
                placed->SetLocalPosition(Vector3(sticker.At, -12));
                placed->SetWorldScale(Vector3(sticker.Scale));
            }
        if (withSauce) {
            if (!StepUntil([] { return GetNickName() == "Sauce"; }, 6)) return nullptr;
            const Ref<AddCoulisLayerStepViewBase> sauce = WaitForScreen<AddCoulisLayerStepViewBase>();
            StepSeconds(0.5f);
            if (!sauce || !sauce->GetSpoon()) return nullptr;
            Tap(Vector2(sauce->GetSpoon()->GetCollider()->GetObject().GetPosition()));
        }
        return WaitPastTheConfetti();
    }

    /// The eating step on the screen of the test's size, and the box round the whole sundae as drawn there.
    struct Eating {
        Ref<DoughvaleEatingStepView> View;
        Vector2 Low, Size;
    };
    std::optional<Eating> StartEatingOnScreen(bool withSauce, std::span<const Sticker> fruit = {}) {
        Options.WindowSize = GetParam();
        const Ref<DoughvaleEatingStepView> view = StartEating(withSauce, fruit);
        const std::optional<std::pair<Vector2, Vector2>> box =
            view ? FindTreatBox(*view) : std::optional<std::pair<Vector2, Vector2>>{};
        if (!box) return std::nullopt;
        return Eating{view, box->first, box->second};
    }

    /// Bites where a child taps, and the picture once what the bite leaves hanging has gone.
    Testing::ScreenPicture BiteAt(Vector2 point, const std::string& picture) {
        Tap(point);
        Step();
        StepSeconds(1);
        return Testing::Screenshot(picture);
    }

    /// The pixels of the sundae drawn now.
    static int CountLeft(const DoughvaleEatingStepView& view) {
        int pixels = 0;
        for (const Testing::DrawnPiece& piece : Testing::FindDrawnPiecesOfTreat(view))
            pixels += piece.Pixels;
        return pixels;
    }

    /// The pixels of a bite on the test's screen: a round bite covers about four fifths of its box, as fitted to the
    /// sundae where it bit.
    float BitePixels(const EatingCanvas& canvas) const {
        const float pixel = 768.0f / static_cast<float>(GetParam().y);
        return std::numbers::pi_v<float> / 4 * canvas.GetBrushWorldWidth() * canvas.GetBrushWorldHeight() /
               (pixel * pixel);
    }
};

/// The first bite into the top of the sundae's scoop takes a bite of it, on every screen, where a bite as wide as half
/// the sundae is high took most of the scoop and left a thin strip of it over the brownies, with a horn at each end.
TEST_P(SundaeEatingTest, TheFirstBiteIntoTheScoopTakesABiteOfIt) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    const std::optional<std::pair<Vector2, Vector2>> box = FindTreatBox(*view);
    ASSERT_TRUE(box);
    const auto [low, size] = *box;
    // The scoop lies over the brownies, in the top third of the sundae, and is drawn pink.
    const auto isScoop = [](Color color) { return color.r > 0.9f && color.g < 0.8f && color.b < 0.85f; };
    const Testing::ScreenPicture before = Testing::DrawScreen();
    Tap(low + Vector2(0.5f, 0.8f) * size);
    Step();
    StepSeconds(1);
    const Testing::ScreenPicture after = Testing::Screenshot("eating-sundae-first-bite");
    int scoop = 0, eaten = 0;
    for (float y = low.y + 0.6f * size.y; y <= low.y + size.y; y += 2)
        for (float x = low.x; x <= low.x + size.x; x += 2)
            if (isScoop(before.At({x, y}))) {
                ++scoop;
                eaten += !isScoop(after.At({x, y}));
            }
    ASSERT_GT(scoop, 0) << "no scoop is drawn";
    const float share = static_cast<float>(eaten) / static_cast<float>(scoop);
    EXPECT_GT(share, 0.1f) << "the bite took nothing of the scoop";
    EXPECT_LT(share, 0.5f) << "the bite took " << share << " of the scoop";
}

/// A bite into the middle of the brownie at the side of the sundae's glass leaves no sliver of that brownie standing
/// beside the brownie in the middle, on every screen, where the side of it beside the bite stayed there as a slab about
/// 20 units wide up to the scoop.
TEST_P(SundaeEatingTest, ABiteOfASideBrownieLeavesNoSliverOfItOnTheBrownieUnderIt) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartEating();
    ASSERT_TRUE(view);
    // The brownie at the left side of the glass is the leftmost; its picture is as wide either side of its middle.
    const Ref<SceneObject> brownies = view->GetRecipeItem()->GetObject().FindDescendant("Brownie");
    ASSERT_TRUE(brownies);
    // The brownie in the middle, at the bottom of the glass, is drawn in front of the two at its sides.
    std::optional<Vector2> side, bottom;
    for (const Ref<Renderer>& piece : brownies->GetComponentsInChildren<Renderer>(Engine::eSearch::INCLUDE_INACTIVE)) {
        const Vector2 at(piece->GetObject().GetPosition());
        if (!side || at.x < side->x) side = at;
        if (!bottom || at.y < bottom->y) bottom = at;
    }
    ASSERT_TRUE(side && bottom);
    // Brownie is dark brown, the ice cream over it pink.
    const auto isBrownie = [](Color color) { return color.r < 0.6f && color.g < 0.4f && color.b < 0.3f; };
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    const Testing::ScreenPicture before = Testing::DrawScreen();
    ASSERT_TRUE(isBrownie(before.At(*side))) << "no brownie is drawn at " << side->x << ", " << side->y;
    float left = side->x, top = side->y;
    while (isBrownie(before.At({left - pixel, side->y})))
        left -= pixel;
    while (isBrownie(before.At({(left + side->x) / 2, top + pixel})))
        top += pixel;
    const float middle = side->y, right = 2 * side->x - left, inFront = bottom->x - (side->x - left);
    Tap(*side);
    Step();
    StepSeconds(1);
    const Testing::ScreenPicture after = Testing::Screenshot("eating-sundae-side-brownie");
    // Along the upper half of the bitten brownie, out to the brownie in front of it, a run of brownie is as wide as a
    // thin strip, or none is left.
    for (float y = middle; y <= top - 8; y += pixel) {
        float run = 0;
        for (float x = left; x <= std::min(right + BiteLeftovers::THIN, inFront); x += pixel) {
            if (isBrownie(after.At({x, y}))) {
                run += pixel;
                continue;
            }
            EXPECT_FALSE(run > 0 && run < BiteLeftovers::THIN)
                << "a sliver of the brownie " << run << " wide stands beside the bite, at " << x - run << ", " << y;
            run = 0;
        }
    }
}

/// Bitten into the top of its scoop under the chocolate sauce, then into the brownie at its left and into what is left
/// of the scoop, the sundae leaves no horn of sauce standing up over the scoop beside the bites, on every screen, where
/// the side of the sauce at the right stood up over the bitten scoop higher than it was wide.
TEST_P(SundaeEatingTest, BitesIntoTheScoopLeaveNoHornOfSauceStandingUpBesideThem) {
    const std::optional<Eating> eating = StartEatingOnScreen(true);
    ASSERT_TRUE(eating);
    const auto [view, low, size] = *eating;
    const auto isDessert = FindsDessert(view->GetCanvas());
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    // Where each bite goes, as shares of the sundae's width and height from its lower left.
    constexpr Vector2 BITES[] = {{0.5f, 0.88f}, {0.2f, 0.4f}, {0.55f, 0.7f}};
    int bites = 0;
    for (const Vector2& share : BITES) {
        const Testing::ScreenPicture after = BiteAt(low + share * size, fmt::format("eating-sundae-scoop-{}", ++bites));
        // Down from the top of what is left, what stands up there is nowhere narrower than it stands high: a horn is.
        std::optional<float> top;
        float widest = 0;
        for (float y = low.y + size.y + pixel; y >= low.y && (!top || y >= *top - BiteLeftovers::BRIDGE); y -= pixel) {
            float run = 0;
            for (float x = low.x - pixel; x <= low.x + size.x + pixel; x += pixel) {
                run = isDessert(after, {x, y}) ? run + pixel : 0;
                widest = top ? std::max(widest, run) : widest;
                if (run > 0 && !top) top = y;
            }
            EXPECT_FALSE(top && widest < *top - y) << "after bite " << bites << ", a horn no wider than " << widest
                                                   << " stands " << *top - y << " high up to " << *top;
        }
        ASSERT_TRUE(top) << "all was eaten after bite " << bites;
    }
}

/// Bitten into the top of its scoop and then into each brownie at the sides of the glass, the sundae loses to the
/// first brownie bite brownie and none of the scoop heaped over it, the other brownies holding it up, and the bite
/// into the second brownie does not finish it, on every screen, where the first brownie bite took the third of the
/// scoop over it and the second the rest of the scoop with the brownies, eating the whole sundae.
TEST_P(SundaeEatingTest, ABrownieBiteLeavesTheScoopOverItInTheGlass) {
    const std::optional<Eating> eating = StartEatingOnScreen(true);
    ASSERT_TRUE(eating);
    const auto [view, low, size] = *eating;
    const auto isScoop = [](Color color) { return color.r > 0.9f && color.g < 0.8f && color.b < 0.85f; };
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    const auto countScoop = [&](const Testing::ScreenPicture& picture) {
        int scoop = 0;
        for (float y = low.y + 0.4f * size.y; y <= low.y + size.y; y += pixel)
            for (float x = low.x; x <= low.x + size.x; x += pixel)
                scoop += isScoop(picture.At({x, y}));
        return scoop;
    };
    const Ref<Gameplay::Drawing::CanvasEvaluation> measure = view->GetCanvas()->GetEvaluation();
    Tap(low + Vector2(0.5f, 0.85f) * size);
    Step();
    StepSeconds(1);
    for (const float side : {0.2f, 0.8f}) {
        const int before = countScoop(Testing::DrawScreen());
        ASSERT_GT(before, 0) << "no scoop is drawn";
        Tap(low + Vector2(side, 0.3f) * size);
        Step();
        StepSeconds(1);
        const Testing::ScreenPicture after =
            Testing::Screenshot(fmt::format("eating-sundae-brownie-{:.0f}", 10 * side));
        // Once both brownies at the sides are bitten, what is left under the scoop may no longer hold it.
        EXPECT_TRUE(side > 0.5f || 3 * countScoop(after) >= 2 * before)
            << "the bite into the brownie at " << side << " took the scoop over it: " << countScoop(after) << " of its "
            << before << " pixels are left";
        EXPECT_FALSE(measure->IsCompleted()) << "the bite into the brownie at " << side << " ate the whole sundae";
    }
}

/// Bitten as a child bites it, into the top of its scoop and then into the brownie at each side of the glass, the
/// sundae loses about a mouthful to each tap, on every screen, where the tap on the second side brownie took the whole
/// scoop with it, more than five bites: the scoop stood on nothing once the brownies at its sides were eaten.
TEST_P(SundaeEatingTest, EachTapIntoTheScoopAndTheSideBrowniesTakesAboutAMouthful) {
    const std::optional<Eating> eating = StartEatingOnScreen(true);
    ASSERT_TRUE(eating);
    const auto [view, low, size] = *eating;
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    // Where each tap goes, as shares of the sundae's width and height from its lower left.
    constexpr Vector2 TAPS[] = {{0.5f, 0.88f}, {0.2f, 0.35f}, {0.8f, 0.35f}};
    int taps = 0;
    for (const Vector2& share : TAPS) {
        const int before = CountLeft(*view);
        BiteAt(low + share * size, fmt::format("eating-sundae-tap-{}", ++taps));
        ASSERT_FALSE(canvas->GetEvaluation()->IsCompleted()) << "tap " << taps << " ate the whole sundae";
        const float took = static_cast<float>(before - CountLeft(*view)) / BitePixels(*canvas);
        EXPECT_LE(took, 1.5f) << "tap " << taps << " at " << share.x << ", " << share.y << " took " << took << " bites";
    }
}

/// Once the brownies at the sides of the glass are eaten, a tap at the foot of the scoop, where it lies on the brownie
/// in the middle, takes about a mouthful, on every screen: the rest of the scoop stays on the brownie beside the bite,
/// where the tap took the whole scoop, its sauce and the brownie's top, more than three bites.
TEST_P(SundaeEatingTest, ATapAtTheScoopsFootOnceTheSideBrowniesAreEatenTakesAboutAMouthful) {
    constexpr Sticker FRUIT[] = {{"FruitCherry", {0, 75}}, {"FruitRaspberry", {25, 30}}};
    const std::optional<Eating> eating = StartEatingOnScreen(true, FRUIT);
    ASSERT_TRUE(eating);
    const auto [view, low, size] = *eating;
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    for (const float side : {0.2f, 0.8f})
        BiteAt(low + Vector2(side, 0.35f) * size, fmt::format("eating-sundae-foot-side-{:.0f}", 10 * side));
    // The scoop is drawn pink; its foot is the lowest of it in the middle column of the sundae.
    const auto isScoop = [](Color color) { return color.r > 0.9f && color.g < 0.8f && color.b < 0.85f; };
    const Testing::ScreenPicture sides = Testing::DrawScreen();
    const float middle = low.x + size.x / 2;
    std::optional<float> foot;
    for (float y = low.y + size.y; y >= low.y; y -= pixel)
        if (isScoop(sides.At({middle, y}))) foot = y;
    ASSERT_TRUE(foot) << "no scoop is left over the middle brownie";
    const int before = CountLeft(*view);
    BiteAt({middle, *foot}, "eating-sundae-foot");
    const float took = static_cast<float>(before - CountLeft(*view)) / BitePixels(*canvas);
    EXPECT_LE(took, 1.5f) << "the tap at the scoop's foot, at " << *foot << ", took " << took << " bites";
}

/// Bitten as a child bites it, with a pair of cherries on the scoop's top and a raspberry low on its right as dropped
/// from the tray, into each side brownie, then at the scoop's foot and into its upper left: the bite into the brownie
/// at the right leaves the raspberry over it whole, and each tap takes about a mouthful, on every screen, where that
/// bite cut the lower right of the raspberry off along the brownie's column and left the rest of it with a square
/// notch: the part of the fruit nearest the brownie was taken as the brownie's, hanging over its bite.
TEST_P(SundaeEatingTest, ABiteIntoTheBrownieUnderAFruitOnTheScoopLeavesTheFruitWhole) {
    constexpr Sticker FRUIT[] = {{"FruitCherry", {-7, 56}, 0.6f}, {"FruitRaspberry", {25, -2}, 0.6f}};
    const std::optional<Eating> eating = StartEatingOnScreen(true, FRUIT);
    ASSERT_TRUE(eating);
    const auto [view, low, size] = *eating;
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    const auto bite = [&](Vector2 point, const std::string& name) {
        const int before = CountLeft(*view);
        BiteAt(point, fmt::format("eating-sundae-window-{}", name));
        EXPECT_FALSE(canvas->GetEvaluation()->IsCompleted()) << "the tap " << name << " ate the whole sundae";
        const float took = static_cast<float>(before - CountLeft(*view)) / BitePixels(*canvas);
        EXPECT_LE(took, 1.5f) << "the tap " << name << " at " << point.x << ", " << point.y << " took " << took
                              << " bites";
    };
    // Where the taps went, as shares of the sundae's width and height from its lower left.
    bite(low + Vector2(0.155f, 0.3f) * size, "left");
    // The raspberry is drawn pinkish red, redder than the scoop and bluer than the cherries.
    const auto isRaspberry = [](Color color) { return color.r > 0.8f && color.g < 0.45f && color.b > 0.38f; };
    const auto countRaspberry = [&](const Testing::ScreenPicture& picture) {
        int pixels = 0;
        for (float y = low.y; y <= low.y + size.y; y += pixel)
            for (float x = low.x; x <= low.x + size.x; x += pixel)
                pixels += isRaspberry(picture.At({x, y}));
        return pixels;
    };
    const int raspberry = countRaspberry(Testing::DrawScreen());
    ASSERT_GT(raspberry, 0) << "no raspberry is drawn";
    bite(low + Vector2(0.915f, 0.3f) * size, "right");
    // A fruit is eaten whole or not at all: the bite into the brownie under it cuts no part of it off along a column.
    const int raspberryLeft = countRaspberry(Testing::DrawScreen());
    EXPECT_TRUE(20 * raspberryLeft <= raspberry || 20 * raspberryLeft >= 19 * raspberry)
        << "the bite into the brownie at the right cut the raspberry over it: " << raspberryLeft << " of its "
        << raspberry << " pixels are left";
    // The scoop is drawn pink; its foot is the lowest of it in the middle column of the sundae.
    const auto isScoop = [](Color color) { return color.r > 0.9f && color.g < 0.8f && color.b < 0.85f; };
    const Testing::ScreenPicture sides = Testing::DrawScreen();
    const float middle = low.x + size.x / 2;
    std::optional<float> foot;
    for (float y = low.y + size.y; y >= low.y; y -= pixel)
        if (isScoop(sides.At({middle, y}))) foot = y;
    ASSERT_TRUE(foot) << "no scoop is left over the middle brownie";
    bite({middle, *foot}, "foot");
    bite(low + Vector2(0.23f, 0.557f) * size, "upper-left");
}

/// Bitten into the top of its scoop and then down through the brownies under it, the sundae leaves nothing of its
/// scoop lying in the air over the glass once nothing of the heap is left under it, on every screen, where the scoop
/// stayed as a band in the middle of the glass, over the eaten brownies, until it was bitten itself.
TEST_P(SundaeEatingTest, TheScoopGoesOnceNothingIsLeftUnderIt) {
    const std::optional<Eating> eating = StartEatingOnScreen(true);
    ASSERT_TRUE(eating);
    const auto [view, low, size] = *eating;
    const auto isDessert = FindsDessert(view->GetCanvas());
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    const Testing::ScreenPicture whole = Testing::DrawScreen();
    // Where each bite goes, as shares of the sundae's width and height from its lower left: the top of the scoop, the
    // brownies at the sides, then the one in the middle under the scoop, from its top down.
    constexpr Vector2 BITES[] = {{0.5f, 0.88f}, {0.2f, 0.35f}, {0.8f, 0.35f}, {0.5f, 0.45f},
                                 {0.5f, 0.2f},  {0.15f, 0.5f}, {0.85f, 0.5f}, {0.5f, 0.05f}};
    // How far over what is left under it, or over the blank under the sundae as drawn, what rests on it may be drawn:
    // its soft edge.
    constexpr int NEAR = 6;
    int bites = 0;
    for (const Vector2& share : BITES) {
        const Testing::ScreenPicture after = BiteAt(low + share * size, fmt::format("eating-sundae-down-{}", ++bites));
        // Each piece left rests, across a quarter of its columns at least, on what is left under it or on what the
        // sundae stood on as drawn: none lies in the air over brownies eaten under it.
        for (const Testing::DrawnPiece& piece : Testing::FindDrawnPiecesOfTreat(*view)) {
            if (piece.Pixels <= Testing::CRUMB_PIXELS) continue;
            int columns = 0, resting = 0;
            for (float x = piece.Min.x; x <= piece.Max.x; x += pixel) {
                float bottom = piece.Min.y;
                while (bottom <= piece.Max.y && !isDessert(after, {x, bottom}))
                    bottom += pixel;
                if (bottom > piece.Max.y) continue;
                ++columns;
                for (int gap = 1; gap <= NEAR + 1; ++gap) {
                    const Vector2 under(x, bottom - static_cast<float>(gap) * pixel);
                    if (gap <= NEAR && (isDessert(after, under) || !isDessert(whole, under))) {
                        ++resting;
                        break;
                    }
                }
            }
            EXPECT_FALSE(columns > 0 && 4 * resting < columns)
                << "after bite " << bites << ", a piece of " << piece.Pixels << " pixels from " << piece.Min.x << ", "
                << piece.Min.y << " to " << piece.Max.x << ", " << piece.Max.y << " rests on " << resting << " of its "
                << columns << " columns";
        }
        if (view->GetCanvas()->GetEvaluation()->IsCompleted()) break;
    }
}

/// A bite into the top of the scoop under its sauce takes a round mouthful from the top and leaves the scoop's rounded
/// shoulders beside it, on every screen, where what was left of the scoop on each side of the bite was cut flat across,
/// well under its top.
TEST_P(SundaeEatingTest, ABiteIntoTheTopOfTheScoopLeavesItsShouldersBesideIt) {
    const std::optional<Eating> eating = StartEatingOnScreen(true);
    ASSERT_TRUE(eating);
    const auto [view, low, size] = *eating;
    const auto isDessert = FindsDessert(view->GetCanvas());
    const float pixel = 768.0f / static_cast<float>(GetParam().y);
    const Testing::ScreenPicture whole = Testing::DrawScreen();
    const Vector2 bite = low + Vector2(0.5f, 0.88f) * size;
    const Testing::ScreenPicture after = BiteAt(bite, "eating-sundae-scoop-shoulders");
    const float reach = view->GetCanvas()->GetBrushWorldWidth() / 2 + 2 * pixel;
    // The highest the sundae is drawn, and is left, on each side of the bite, out to a third of its width from it.
    for (const float way : {-1.0f, 1.0f}) {
        std::optional<float> drawn, left;
        for (float x = bite.x + way * reach; std::abs(x - bite.x) < reach + size.x / 3; x += way * pixel)
            for (float y = low.y + size.y + pixel; y > bite.y - size.y / 3; y -= pixel) {
                if (!drawn || y > *drawn) drawn = isDessert(whole, {x, y}) ? std::optional(y) : drawn;
                if (!left || y > *left) left = isDessert(after, {x, y}) ? std::optional(y) : left;
            }
        ASSERT_TRUE(drawn) << "nothing of the scoop is drawn beside the bite, on the side " << way;
        ASSERT_TRUE(left) << "the bite took all of the scoop on the side " << way;
        EXPECT_GE(*left, *drawn - BiteLeftovers::THIN / 2) << "the scoop is cut down to " << *left << " on the side "
                                                           << way << ", where its shoulder stood up to " << *drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SundaeEatingTest,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}

namespace Kelto::Baking::FinishingTests {

/// The crispy squares' own eating step, the four squares on their plate as the recipe has them, with the edible
/// decorations that a child put on them.
class CrispySquaresEatingTest : public EatingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    struct Sticker {
        const char* Name;
        /// The square it lies on, and where from that square's middle.
        const char* Square;
        Vector2 Offset;
        float Scale = 0.5f;
        /// Whether a child taps it first, as the fruit it sees on its square.
        bool IsTapped = false;
    };
    /// Each sticker tapped first, by its square.
    std::map<std::string, Ref<SceneObject>> m_Tapped;
    /// Every sticker placed, with the square it lies on.
    std::vector<std::pair<std::string, Ref<SceneObject>>> m_Placed;

    Ref<DoughvaleEatingStepView> StartEating(const std::vector<Sticker>& stickers) {
        const Ref<CrispySquares> squares = StartOwnEatingStep<CrispySquares>("CrispySquares");
        if (!squares) return nullptr;
        SceneObject& treat = squares->GetObject();
        const Ref<SceneObject> decorations = treat.FindDescendant("Decorations");
        for (const Sticker& sticker : stickers) {
            const Ref<SceneObject> square = treat.FindDescendant(sticker.Square);
            const Ref<SceneObject> placed =
                Instantiate(Resources::Load<SceneObject>(std::string("Prefabs/Stickers/") + sticker.Name));
            placed->SetParent(decorations);
            // In front of the squares, which lie 10 behind the decorations' anchor.
            placed->SetLocalPosition(square->GetLocalPosition() + Vector3(sticker.Offset, 4));
            placed->SetLocalScale(Vector3(sticker.Scale, sticker.Scale, 1));
            if (sticker.IsTapped) m_Tapped[sticker.Square] = placed;
            m_Placed.emplace_back(sticker.Square, placed);
        }
        NextStep();
        return WaitPastTheConfetti();
    }

    /// Eats the squares as a child eats them, the front ones first and then those behind, each tapped in the middle of
    /// what is left of it until it is gone, the fruit tapped first on each: each tap takes a bite of the square it
    /// lands on and none of the others, what is left of a square stands low, with no slit between two pieces of it, no
    /// piece much higher than it is wide and nothing hanging over a bite, and no tap eats much more than a bite.
    void EatAsAChild(const std::vector<Sticker>& stickers, const std::string& shots);
};

void CrispySquaresEatingTest::EatAsAChild(const std::vector<Sticker>& stickers, const std::string& shots) {
    Options.WindowSize = GetParam();
    const Ref<DoughvaleEatingStepView> view = StartEating(stickers);
    ASSERT_TRUE(view);
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    const Vector2 screen(GetParam());
    const float perUnit = screen.y / 768;
    // Each square's box on the screen, in pixels from the bottom left, front row first: the rows and the squares of a
    // row lie apart, the cherry reaching from the front right square over the gap to the one behind.
    struct Square {
        glm::ivec2 Min, Max;
    };
    std::vector<Square> squares;
    {
        // The left squares are drawn apart; the right ones, joined by the cherry, lie as high as those.
        std::vector<Testing::DrawnPiece> left, right;
        for (const Testing::DrawnPiece& piece : Testing::FindDrawnPiecesOfTreat(*view))
            if (piece.Pixels > 4 * Testing::CRUMB_PIXELS) (piece.Max.x < 0 ? left : right).push_back(piece);
        ASSERT_EQ(left.size(), 2u);
        ASSERT_FALSE(right.empty());
        std::ranges::sort(left, {}, [](const Testing::DrawnPiece& piece) { return piece.Min.y; });
        const auto toPixel = [&](Vector2 world) { return glm::ivec2(world * perUnit + screen / 2.0f); };
        for (const bool isRight : {false, true})
            for (const Testing::DrawnPiece& row : left)
                squares.push_back({toPixel({isRight ? -row.Max.x : row.Min.x, row.Min.y}),
                                   toPixel({isRight ? -row.Min.x : row.Max.x, row.Max.y})});
        // Front left, front right, back left, back right.
        std::swap(squares[1], squares[2]);
    }
    // How many pixels of each square's box show the treat, and its pieces larger than a few crumbs, from the left.
    struct Seen {
        std::vector<int> Pixels;
        std::vector<std::vector<Testing::DrawnPiece>> Pieces;
    };
    const auto look = [&] {
        const Testing::TreatFoot treat = Testing::FindTreatFoot(*view);
        const std::vector<Testing::DrawnPiece> pieces = Testing::FindDrawnPiecesOfTreat(*view);
        Seen seen;
        for (const Square& square : squares) {
            int pixels = 0;
            for (int y = square.Min.y; y <= square.Max.y; ++y)
                for (int x = square.Min.x; x <= square.Max.x; ++x)
                    pixels += x >= 0 && y >= 0 && x < treat.Width &&
                              static_cast<size_t>(y * treat.Width + x) < treat.Drawn.size() &&
                              treat.Drawn[static_cast<size_t>(y * treat.Width + x)];
            seen.Pixels.push_back(pixels);
            const auto isIn = [&](const Testing::DrawnPiece& piece) {
                const Vector2 middle = piece.Middle * perUnit + screen / 2.0f;
                return piece.Pixels > 4 * Testing::CRUMB_PIXELS && middle.x >= static_cast<float>(square.Min.x) &&
                       middle.x <= static_cast<float>(square.Max.x) && middle.y >= static_cast<float>(square.Min.y) &&
                       middle.y <= static_cast<float>(square.Max.y);
            };
            std::vector<Testing::DrawnPiece>& inSquare = seen.Pieces.emplace_back();
            std::ranges::copy_if(pieces, std::back_inserter(inSquare), isIn);
            std::ranges::sort(inSquare, {}, [](const Testing::DrawnPiece& piece) { return piece.Min.x; });
        }
        return seen;
    };
    const float pixelArea = 1 / (perUnit * perUnit);
    // The treat as first drawn: a gap that it showed before any bite, as under the sweets drawn out over a square's
    // side, is none that a bite left.
    const Testing::TreatFoot whole = Testing::FindTreatFoot(*view);
    int taps = 0;
    bool isEatenUp = false;
    for (size_t number = 0; number < squares.size() && !HasFailure() && !isEatenUp; ++number) {
        const Square& square = squares[number];
        for (int bite = 0;; ++bite) {
            const Seen before = look();

            // A few crumbs' worth left is eaten.
            if (static_cast<float>(before.Pixels[number]) <= 8 * Testing::CRUMB_PIXELS) break;
            ASSERT_LT(bite, 10) << "square " << number + 1 << " is not eaten after 10 taps";
            // The child taps the middle of what it sees of the square: the pixel of it nearest the middle of its
            // pixels.
            const Testing::TreatFoot treat = Testing::FindTreatFoot(*view);
            const auto isDrawn = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < treat.Width &&
                       static_cast<size_t>(y * treat.Width + x) < treat.Drawn.size() &&
                       treat.Drawn[static_cast<size_t>(y * treat.Width + x)];
            };
            Vector2 sum(0);
            int count = 0;
            for (int y = square.Min.y; y <= square.Max.y; ++y)
                for (int x = square.Min.x; x <= square.Max.x; ++x)
                    if (isDrawn(x, y)) {
                        sum += Vector2(static_cast<float>(x), static_cast<float>(y));
                        ++count;
                    }
            ASSERT_GT(count, 0);
            const Vector2 centre = sum / static_cast<float>(count);
            std::optional<Vector2> middle;
            float nearest = 0;
            for (int y = square.Min.y; y <= square.Max.y; ++y)
                for (int x = square.Min.x; x <= square.Max.x; ++x) {
                    const Vector2 at(static_cast<float>(x), static_cast<float>(y));
                    if (isDrawn(x, y) && (!middle || glm::distance(at, centre) < nearest)) {
                        nearest = glm::distance(at, centre);
                        middle = (at + 0.5f - screen / 2.0f) / perUnit;
                    }
                }
            // A fruit on the square is what the child sees of it first, and taps: it goes with the bite, all of it.
            static constexpr std::array<const char*, 4> NAMES = {"FrontLeft", "FrontRight", "BackLeft", "BackRight"};
            std::optional<Bounds> fruit;
            if (const auto tapped = m_Tapped.find(NAMES[number]); bite == 0 && tapped != m_Tapped.end()) {
                // Its picture is hidden under the photo; its touch box is the size of its picture.
                const SceneObject& placed = *tapped->second;
                fruit = Bounds{placed.GetPosition(),
                               placed.GetComponent<BoxCollider>()->GetSize() * placed.GetWorldScale()};
                middle = Vector2(fruit->Center);
            }
            // Where each other sweet on the square is drawn, and the middle half of it apart from the fruit's box:
            // the sweets touching the fruit stay when the fruit is eaten.
            std::vector<Engine::Rect> drawnOthers;
            std::vector<std::pair<std::string, Engine::Rect>> others;
            if (fruit)
                for (const auto& [onSquare, placed] : m_Placed) {
                    if (onSquare != NAMES[number] || placed == m_Tapped[onSquare]) continue;
                    std::optional<Bounds> drawn;
                    for (const Ref<Renderer>& renderer : placed->GetComponentsInChildren<Renderer>())
                        for (const Vector3& corner :
                             renderer->GetWorldCorners(Engine::Rect::FromMinMax({0, 0}, {1, 1})))
                            if (drawn)
                                drawn->Encapsulate(corner);
                            else
                                drawn = Bounds{corner, Vector3(0)};
                    if (!drawn) continue;
                    const Vector2 low(drawn->GetMin()), size(drawn->Size);
                    drawnOthers.push_back(Engine::Rect{low.x, low.y, size.x, size.y});
                    const Engine::Rect half{low.x + size.x / 4, low.y + size.y / 4, size.x / 2, size.y / 2};
                    const Vector2 fruitLow(fruit->GetMin()), fruitHigh(fruit->GetMax());
                    if (half.x < fruitHigh.x && fruitLow.x < half.GetMax().x && half.y < fruitHigh.y &&
                        fruitLow.y < half.GetMax().y)
                        continue;
                    others.emplace_back(placed->GetName(), half);
                }
            // The fruit's own bright colours in its box, apart from the teal of the plate's rim and the other sweets.
            const auto countFruit = [&](const Testing::ScreenPicture& picture) {
                const glm::ivec2 low = glm::ivec2(ToPixels(Vector2(fruit->GetMin())));
                const glm::ivec2 high = glm::ivec2(ToPixels(Vector2(fruit->GetMax())));
                int bright = 0;
                for (int y = std::max(low.y, 0); y <= std::min(high.y, GetParam().y - 1); ++y)
                    for (int x = std::max(low.x, 0); x <= std::min(high.x, GetParam().x - 1); ++x) {
                        const Vector2 at =
                            (Vector2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - screen / 2.0f) / perUnit;
                        if (std::ranges::any_of(drawnOthers, [&](const Engine::Rect& other) {
                                return at.x >= other.x && at.x <= other.GetMax().x && at.y >= other.y &&
                                       at.y <= other.GetMax().y;
                            }))
                            continue;
                        const Color colour = picture.Pixels->GetPixel(x, y);
                        const float most = std::max({colour.r, colour.g, colour.b});
                        const float least = std::min({colour.r, colour.g, colour.b});
                        const bool isTeal = colour.g > colour.r + 0.2f && colour.b > colour.r + 0.2f;
                        bright += most - least > 0.35f && !isTeal;
                    }
                return bright;
            };
            const Testing::ScreenPicture seen = Testing::DrawScreen();
            const int fruitBefore = fruit ? countFruit(seen) : 0;
            Tap(*middle);
            Step();
            StepSeconds(0.8f);
            ++taps;
            const Testing::ScreenPicture shot = Testing::Screenshot(fmt::format("{}-{:02}", shots, taps));
            if (fruit) {
                EXPECT_GT(fruitBefore, 20 * Testing::CRUMB_PIXELS) << "no fruit seen on square " << number + 1;
                EXPECT_LE(countFruit(shot), 2 * Testing::CRUMB_PIXELS)
                    << "the fruit tapped on square " << number + 1 << " is left over its bite";
                for (const auto& [name, half] : others) {
                    EXPECT_LE(shot.GetChangeFrom(seen, half), 0.5f)
                        << "the tap on the fruit of square " << number + 1 << " ate the " << name << " beside it";
                }
            }
            const float mouthful = canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight();
            if (canvas->GetEvaluation()->IsCompleted()) {
                // The tap that finishes the treat eats what is left, no more than the others do.
                const float left = static_cast<float>(std::accumulate(before.Pixels.begin(), before.Pixels.end(), 0));
                EXPECT_LE(left * pixelArea, 2.5f * mouthful)
                    << "tap " << taps << " finished the treat with " << left * pixelArea / mouthful
                    << " bites' boxes of it left";
                isEatenUp = true;
                break;
            }
            const Seen after = look();
            const std::string tap =
                fmt::format("tap {} on square {} at ({}, {})", taps, number + 1, middle->x, middle->y);
            for (size_t other = number + 1; other < squares.size(); ++other) {
                EXPECT_GE(after.Pixels[other], before.Pixels[other] * 98 / 100) << tap << " bit square " << other + 1;
            }
            // What is left of the square stands low: no piece of it stands up much higher than it is wide, and two
            // pieces of it lie half a bite apart or more, with no slit between them.
            const std::vector<Testing::DrawnPiece>& left = after.Pieces[number];
            for (size_t one = 0; one < left.size(); ++one) {
                const Vector2 size = left[one].Max - left[one].Min;
                EXPECT_LT(size.y, 1.75f * size.x)
                    << tap << " left a piece " << size.x << " wide standing " << size.y << " high";
                if (one > 0) {
                    EXPECT_GE(left[one].Min.x - left[one - 1].Max.x, canvas->GetBrushWorldWidth() / 2)
                        << tap << " left a slit between two pieces of the square";
                }
            }
            // Nor does any of it hang over a bite, as the sides of a keyhole over the round bite under its slit.
            const Testing::TreatFoot shape = Testing::FindTreatFoot(*view);
            const auto shows = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < shape.Width &&
                       static_cast<size_t>(y * shape.Width + x) < shape.Drawn.size() &&
                       shape.Drawn[static_cast<size_t>(y * shape.Width + x)];
            };
            // The gap is over the square's body, more than the soft outline of its foot that a round bite down to the
            // plate leaves under its round edge, higher than a dent in a bite's rough edge, and a lip is a few units
            // wide, not a wisp of a soft edge.
            const int gap = std::max(3, static_cast<int>(std::lround(12 * perUnit)));
            const int body = static_cast<int>(std::lround(BiteLeftovers::THIN / 2 * perUnit));
            const int lip = std::max(3, static_cast<int>(std::lround(4 * perUnit)));
            // The gap lies inside the square, with the square on both sides of it along its row, as the round of a
            // bite under a narrower opening; a round bite out of the square's side opens beside it.
            const int biteWide = static_cast<int>(canvas->GetBrushWorldWidth() * perUnit);
            const auto isInside = [&](int x, int y) {
                int span = 0;
                for (const int way : {-1, 1}) {
                    int at = x;
                    while (at >= square.Min.x && at <= square.Max.x && !shows(at, y) &&
                           whole.Drawn[static_cast<size_t>(y * whole.Width + at)])
                        at += way;
                    if (at < square.Min.x || at > square.Max.x || !shows(at, y)) return false;
                    span += std::abs(at - x);
                }
                return span <= biteWide;
            };
            for (int x = square.Min.x, hanging = 0; x <= square.Max.x; ++x) {
                int run = 0, under = 0, blank = 0, over = 0;
                for (int y = square.Min.y; y <= square.Max.y; ++y) {
                    if (!shows(x, y)) {
                        if (run > 0) under = run;
                        run = 0;
                        blank += whole.Drawn[static_cast<size_t>(y * whole.Width + x)] != 0;
                        continue;
                    }
                    if (run == 0 && under >= body && blank >= gap && isInside(x, y - blank / 2))
                        over = std::max(over, blank);
                    if (run == 0) blank = 0;
                    ++run;
                }
                hanging = over > 0 ? hanging + 1 : 0;
                if (hanging == lip) {
                    ADD_FAILURE() << tap << " left the square hanging over a gap " << over
                                  << " pixels high at x = " << x;
                }
            }
            // Each tap takes about a bite, the one that finishes a square no more than what was left of it.
            const float eaten = static_cast<float>(before.Pixels[number] - after.Pixels[number]) * pixelArea;
            if (static_cast<float>(after.Pixels[number]) > 8 * Testing::CRUMB_PIXELS) {
                EXPECT_LE(eaten, 1.5f * mouthful) << tap << " ate " << eaten / mouthful << " bites' boxes";
            }
        }
    }
    EXPECT_TRUE(isEatenUp);
    Testing::Screenshot(shots);
}

/// Some fruit lies on the squares, a cherry on the front right one reaching over to the square behind it. A bite into
/// the low rest of a square, beside a notch, left the top of the notch's side jutting over it, as a keyhole's lip.
TEST_P(CrispySquaresEatingTest, EachTapBitesTheSquareUnderItAndLeavesItWhole) {
    EatAsAChild({{"FruitBlueberries", "FrontLeft", {-5, 26}, 0.5f, true},
                 {"SweetChocolate", "FrontLeft", {37, 16}},
                 {"FlowerTulip", "FrontLeft", {-37, 6}},
                 {"FruitCherry", "FrontRight", {10, 66}, 0.7f, true}},
                "eating-crispy-squares");
}

/// Each square heaped with sweets, fruit and flowers, the fruit tapped first.
TEST_P(CrispySquaresEatingTest, EachSquareHeapedWithSweetsIsBittenFromItsTopAndLeftWhole) {
    EatAsAChild({{"FruitStrawberry", "FrontLeft", {10, 30}, 0.5f, true},
                 {"SweetMarshmallows", "FrontLeft", {-40, 20}},
                 {"FlowerTulip", "FrontLeft", {-20, 0}},
                 {"FlowerDaisy", "FrontLeft", {30, 5}},
                 {"FruitCherry", "FrontRight", {-20, 30}, 0.5f, true},
                 {"SweetJellyHeart", "FrontRight", {45, 15}},
                 {"FruitBlueberries", "BackLeft", {-25, 30}, 0.5f, true},
                 {"SweetChocolate", "BackLeft", {20, 30}},
                 {"FlowerRose", "BackRight", {-20, 30}, 0.5f, true},
                 {"FruitStrawberry", "BackRight", {0, 45}},
                 {"SweetMarshmallows", "BackRight", {35, 25}}},
                "eating-heaped-crispy-squares");
}

INSTANTIATE_TEST_SUITE_P(Screens, CrispySquaresEatingTest,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}
