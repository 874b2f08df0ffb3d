#include "engine/core/Random.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/EatingScreenParts.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "play/FruitBitesPlayer.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// A child who ices the doughnuts, lays a cherry on the first one's middle and, without sprinkles, bites that doughnut
/// at its right end, then at its back, where the bite takes the cherry, and then at its front a little left of the
/// hole's middle. What the first two bites leave of the front on the right of the third, thinner than the band and
/// too small to lie alone, went with it, with the smallest bite a bite and a half and more; the front's bite takes
/// about a bite with each of the bites.
class DoughnutFrontBitePlayer : public FruitBitesPlayer {
public:
    explicit DoughnutFrontBitePlayer(Engine::Vector2Int screen)
        : FruitBitesPlayer("BerryDoughnuts", screen, "the doughnut was not bitten") {}

private:
    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (view.As<SprinklesStepView>()) {
            StepSeconds(2);
            TapNextButton(view, name);
            return;
        }
        FruitBitesPlayer::PlayStep(view, name);
    }

    void PutFruitOn(const Ref<DoughvaleDecoratingStepView>& view) override {
        StepSeconds(1.5f);
        const Ref<RecipeItem> doughnuts = view->GetDecoratingTarget();
        ASSERT_TRUE(doughnuts);
        const Ref<Engine::SceneObject> ring = doughnuts->GetObject().FindChild("Rings/Ring1");
        ASSERT_TRUE(ring);
        const std::optional<Vector2> cherry = FindTrayItemAt(*view, "FruitCherry");
        ASSERT_TRUE(cherry) << "the tray lacks the cherry";
        Press(*cherry);
        MoveTo(Vector2(ring->GetPosition()), 0.5f);
        StepSeconds(0.2f);
        Release();
        StepSeconds(0.8f);
    }

    void Eat(const Ref<DoughvaleEatingStepView>& view) override {
        const Ref<EatingCanvas> canvas = view->GetCanvas();
        ASSERT_TRUE(StepUntil([&] { return !view || (canvas->IsEnabled() && canvas->Renderer->IsEnabled()); }, 12))
            << "the doughnuts cannot be bitten";
        StepSeconds(0.5f);
        const Ref<Engine::SceneObject> ring = view->GetRecipeItem()->GetObject().FindChild("Rings/Ring1");
        ASSERT_TRUE(ring);
        const Vector2 middle(ring->GetPosition());
        const float perUnit = PixelsPerUnit();
        // The bite last taken as it is drawn, in the screen's pixels.
        const auto drawnBite = [&] {
            const std::shared_ptr<Engine::Texture2D> brush = canvas->GetBrushTexture();
            if (!brush || brush->GetPixels32().empty()) return 0.0f;
            const auto opaque =
                std::ranges::count_if(brush->GetPixels32(), [](const Engine::Color32& c) { return c.a > 127; });
            return canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight() * perUnit * perUnit *
                   static_cast<float>(opaque) / static_cast<float>(brush->GetPixels32().size());
        };
        // What is drawn of the first doughnut: the pieces of the treat whose middles lie in its well.
        const auto drawnOfIt = [&] {
            int pixels = 0;
            for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(*view))
                if (std::abs(piece.Middle.x - middle.x) * perUnit < 80 &&
                    std::abs(piece.Middle.y - middle.y) * perUnit < 45)
                    pixels += piece.Pixels;
            return pixels;
        };
        // Where the child taps, in the screen's pixels from the middle of the hole, down the screen.
        const auto tapAt = [&](Vector2 pixels, std::uint64_t seed) {
            Engine::Random::Seed(seed);
            Tap(middle + Vector2(pixels.x, -pixels.y) / perUnit);
            StepSeconds(0.8f);
        };
        // Each of the bites in turn at the front, after the same two.
        for (const std::uint64_t frontSeed : {1u, 2u, 3u}) {
            SCOPED_TRACE(fmt::format("the front bitten after seed {}", frontSeed));
            canvas->Enable(canvas->GetEatable());
            canvas->Clear(Engine::Color(0, 0, 0, 0));
            StepSeconds(0.5f);
            tapAt({53, 0}, 3);
            tapAt({0, -19}, 3);
            m_Ate = true;
            const int before = drawnOfIt();
            tapAt({-12, 20}, frontSeed);
            Screenshot(fmt::format("doughnut-front-bite-{}x{}-{}", m_Screen.x, m_Screen.y, frontSeed));
            const float bite = drawnBite(), eaten = static_cast<float>(before - drawnOfIt());
            ASSERT_GT(bite, 0);
            EXPECT_GT(eaten, 0.5f * bite) << "the tap on the front took little of the doughnut";
            EXPECT_LE(eaten, 1.5f * bite) << "the tap on the front took " << eaten / bite << " bites";
        }
    }
};

const bool s_Registered = [] {
    for (const Engine::Vector2Int& screen : {Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}})
        testing::RegisterTest("DoughnutFrontBitePlay", fmt::format("BerryDoughnutsAt{}x{}", screen.x, screen.y).c_str(),
                              nullptr, nullptr, __FILE__, __LINE__,
                              [screen]() -> RecipePlayer* { return new DoughnutFrontBitePlayer(screen); });
    return true;
}();

} // namespace

} // namespace Testing
