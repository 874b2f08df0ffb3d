#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "play/RecipePlayer.h"
#include "play/TreatPieces.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>
#include <numeric>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Where a child bites a cake on its stand, as shares of the whole cake's width and height from its lower left, one
/// run of bites from the whole cake each: the middle first, then its sides low and high; or its top first, then down
/// its sides and across its foot; or its corners first, then along its foot.
struct BiteRun {
    std::vector<Vector2> Bites;
    /// Whether each tap of the run takes about a bite, and no more than half as much again.
    bool IsEachAMouthful = false;
};
const std::vector<BiteRun> BITES = {
    {{{0.5f, 0.3f}, {0.11f, 0.3f}, {0.89f, 0.3f}, {0.31f, 0.57f}, {0.69f, 0.57f}, {0.3f, 0.15f}, {0.7f, 0.15f}}},
    {{{0.5f, 0.84f}, {0.24f, 0.46f}, {0.76f, 0.46f}, {0.37f, 0.14f}, {0.63f, 0.14f}, {0.11f, 0.73f}, {0.89f, 0.73f}}},
    {{{0.49f, 0.92f}, {0.24f, 0.51f}, {0.75f, 0.46f}, {0.24f, 0.14f}, {0.68f, 0.14f}, {0.43f, 0.35f}}},
    {{{0.04f, 0.7f}, {0.96f, 0.7f}, {0.04f, 0.08f}, {0.96f, 0.08f}, {0.5f, 0.08f}, {0.3f, 0.08f}, {0.7f, 0.08f}}, true},
};

int CountPixels(const std::vector<DrawnPiece>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), 0,
                           [](int sum, const DrawnPiece& piece) { return sum + piece.Pixels; });
}

/// Makes a layer cake from the menu as a child does and, on its stand to be eaten, bites it as a child does, run after
/// run, the cake put back whole between them: after each bite, nothing of it stands up beside the bite as a slab,
/// hangs, or stays as a bridge over a bite to the stand, no bite takes more than half of the piece it bit, and a tap at
/// a corner or along the foot takes a bite. Then the child eats it up and goes on.
class CakeBitesPlay : public RecipePlayer {
public:
    CakeBitesPlay(std::string recipe, Engine::Vector2Int screen) : RecipePlayer(std::move(recipe), false) {
        m_Screen = screen;
    }

    void TestBody() override {
        Options.WindowSize = m_Screen;
        RecipePlayer::TestBody();
        EXPECT_TRUE(m_HasBitten) << "the cake never came to be eaten";
    }

protected:
    std::string GetShotFolder() const override {
        return fmt::format("{}-bites-{}x{}", GetRecipe(), m_Screen.x, m_Screen.y);
    }

    void PlayStep(const Ref<RecipeStepViewBase>& step, const std::string& name) override {
        const Ref<EatStepView> view = step.As<EatStepView>();
        if (view && !step.As<DrinkStepView>()) BiteRuns(view, name);
        if (HasFatalFailure()) return;
        RecipePlayer::PlayStep(step, name);
    }

private:
    void BiteRuns(const Ref<EatStepView>& view, const std::string& name) {
        const Ref<EatingCanvas> canvas = view->GetCanvas();
        ASSERT_TRUE(StepUntil([&] { return !view || (canvas->IsEnabled() && canvas->Renderer->IsEnabled()); }, 12))
            << "the cake never became ready to eat";
        const TreatFoot foot = FindTreatFoot(*view);
        for (size_t run = 0; run < BITES.size(); ++run) {
            const std::vector<DrawnPiece> whole = FindDrawnPiecesOfTreat(*view);
            ASSERT_FALSE(whole.empty()) << "no cake to eat";
            Vector2 low = whole.front().Min, high = whole.front().Max;
            for (const DrawnPiece& piece : whole) {
                low = glm::min(low, piece.Min);
                high = glm::max(high, piece.Max);
            }
            int bites = 0;
            for (const Vector2& share : BITES[run].Bites) {
                const Vector2 at = low + share * (high - low);
                const std::vector<DrawnPiece> before = FindDrawnPiecesOfTreat(*view);
                const auto bitten = std::ranges::find_if(before, [&](const DrawnPiece& piece) {
                    return at.x >= piece.Min.x && at.x <= piece.Max.x && at.y >= piece.Min.y && at.y <= piece.Max.y;
                });
                Tap(at);
                StepSeconds(0.8f);
                ++bites;
                const std::string where =
                    fmt::format("{}, run {}, bite {} at ({:.0f}, {:.0f})", name, run + 1, bites, at.x, at.y);
                Shot(name, fmt::format("2-run-{}-bite-{:02}", run + 1, bites));
                if (view->GetResetButton()->GetObject().IsActiveInHierarchy()) break;
                for (const std::string& fault : FindSlabsBesideBites(*view, foot))
                    ADD_FAILURE() << where << ": " << fault;
                for (const std::string& fault : FindFloatingPiecesOfTreat(*view, foot))
                    ADD_FAILURE() << where << ": " << fault;
                for (const std::string& fault : FindBridgesOverBites(*view, foot))
                    ADD_FAILURE() << where << ": " << fault;
                // A round bite at a corner or along the foot takes no more than the mouthful round the finger, with
                // what it leaves too thin to stay: no side of the cake over it, and no cake beside it.
                const Vector2 bite(canvas->GetBrushWorldWidth(), canvas->GetBrushWorldHeight());
                const float pixelsPerUnit = static_cast<float>(m_Screen.y) / 768;
                const float mouthful = std::numbers::pi_v<float> / 4 * bite.x * bite.y * pixelsPerUnit * pixelsPerUnit;
                if (BITES[run].IsEachAMouthful) {
                    const int taken = CountPixels(before) - CountPixels(FindDrawnPiecesOfTreat(*view));
                    EXPECT_LE(static_cast<float>(taken), 1.5f * mouthful)
                        << where << ": a tap took " << taken << " pixels, " << static_cast<float>(taken) / mouthful
                        << " bites";
                }
                // A bite takes a mouthful of what it bit, and what that leaves standing on its own: of a piece more
                // than twice as large as the bite both ways, it leaves at least half.
                if (bitten == before.end() || bitten->Max.x - bitten->Min.x <= 2 * bite.x ||
                    bitten->Max.y - bitten->Min.y <= 2 * bite.y)
                    continue;
                const int eaten = CountPixels(before) - CountPixels(FindDrawnPiecesOfTreat(*view));
                EXPECT_LE(2 * eaten, bitten->Pixels)
                    << where << ": a bite took " << eaten << " pixels of a piece of " << bitten->Pixels;
            }
            m_HasBitten = true;
            // The rest is eaten up, and the cake put back whole for the next run, or for the child to eat.
            for (int tries = 0; tries < 60 && !view->GetResetButton()->GetObject().IsActiveInHierarchy(); ++tries) {
                const std::vector<DrawnPiece> pieces = FindDrawnPiecesOfTreat(*view);
                if (pieces.empty()) {
                    StepSeconds(1.5f);
                    continue;
                }
                Tap(pieces[static_cast<size_t>(tries) % pieces.size()].Middle);
                StepSeconds(0.5f);
            }
            ASSERT_TRUE(StepUntil([&] { return view->GetResetButton()->GetObject().IsActiveInHierarchy(); }, 3))
                << name << ": the cake could not be eaten up";
            Tap(Vector2(view->GetResetButton()->GetObject().GetPosition()));
            StepSeconds(1);
        }
    }

    Engine::Vector2Int m_Screen;
    bool m_HasBitten = false;
};

const bool s_Registered = [] {
    for (const char* recipe : {"ChocolateCake2", "PrincessCake2"})
        for (const Engine::Vector2Int& screen : {Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}})
            testing::RegisterTest("CakeBitesPlay", fmt::format("{}_{}x{}", recipe, screen.x, screen.y).c_str(), nullptr,
                                  nullptr, __FILE__, __LINE__,
                                  [recipe, screen]() -> CakeBitesPlay* { return new CakeBitesPlay(recipe, screen); });
    return true;
}();

}

}
