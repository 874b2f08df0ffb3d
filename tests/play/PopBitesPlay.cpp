#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "play/RecipePlayer.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"

#include <fmt/format.h>

#include <algorithm>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// A recipe of pops on sticks, and where a child bites them first, as shares of half the box round all of them as drawn
/// from its middle, before it bites the middle of the largest piece left.
struct PopBites {
    const char* Recipe;
    std::vector<Vector2> First;
    /// Whether the pop stands on its foot on the plate, its stick out through its top, as a fruit pop: what is left of
    /// it rests there, not on the stick over a band bitten through under it.
    bool StandsOnItsFoot = false;
};

/// A child who makes the pops and eats them where it sees them, their tops, sides and feet first, then what is left:
/// no tap eats much more than a bite, nor leaves anything of them in the air.
class PopBitesPlayer : public RecipePlayer {
public:
    PopBitesPlayer(PopBites bites, Engine::Vector2Int screen)
        : RecipePlayer(bites.Recipe, false), m_Bites(std::move(bites)), m_Screen(screen) {}

protected:
    std::string GetShotFolder() const override { return ""; }

    void TestBody() override {
        Options.WindowSize = m_Screen;
        RecipePlayer::TestBody();
        EXPECT_GT(m_Taps, 0) << "the pops were not bitten";
    }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (EatAndGoOn(view, name, [&](const Ref<DoughvaleEatingStepView>& eating) { BiteThePops(eating); })) return;
        RecipePlayer::PlayStep(view, name);
    }

private:
    PopBites m_Bites;
    Engine::Vector2Int m_Screen;
    int m_Taps = 0;

    /// The most that a tap may eat, in bites' boxes: a round bite covers about four fifths of its box, and takes what
    /// it leaves too small to stay beside it.
    static constexpr float MOST_EATEN = 1.6f;
    /// How far over the foot of the pop as first drawn, in world units, what is left of a pop standing on it rests.
    static constexpr float FOOT_REACH = 12;

    static int CountPixels(const std::vector<DrawnPiece>& pieces) {
        int count = 0;
        for (const DrawnPiece& piece : pieces)
            count += piece.Pixels;
        return count;
    }

    void BiteThePops(const Ref<DoughvaleEatingStepView>& view) {
        const auto ready = [&] {
            return !view || (view->GetCanvas()->IsEnabled() && view->GetCanvas()->Renderer->IsEnabled());
        };
        ASSERT_TRUE(StepUntil(ready, 12)) << "the pops cannot be bitten";
        StepSeconds(0.5f);
        // The hint hand lies over the pops until the first bite, so that the first tap's mouthful cannot be measured:
        // they are eaten up, put back whole, and eaten again the same way, every tap measured.
        for (int run = 0; run < 2; ++run) {
            BiteThePopsOnce(view, run);
            if (HasFatalFailure() || run == 1) return;
            ASSERT_TRUE(StepUntil([&] { return view->GetResetButton()->GetObject().IsActiveInHierarchy(); }, 3))
                << "no reset button once the pops are eaten";
            Tap(Vector2(view->GetResetButton()->GetObject().GetPosition()));
            ASSERT_TRUE(StepUntil(ready, 3)) << "the pops are not put back to be bitten";
            StepSeconds(0.5f);
        }
    }

    void BiteThePopsOnce(const Ref<DoughvaleEatingStepView>& view, int run) {
        const Ref<EatingCanvas> canvas = view->GetCanvas();
        const std::vector<DrawnPiece> whole = FindDrawnPiecesOfTreat(*view);
        ASSERT_FALSE(whole.empty());
        Vector2 low = whole.front().Min, high = whole.front().Max;
        for (const DrawnPiece& piece : whole) {
            low = glm::min(low, piece.Min);
            high = glm::max(high, piece.Max);
        }
        const Vector2 middle = (low + high) / 2.0f, half = (high - low) / 2.0f;
        std::vector<Vector2> taps;
        for (const Vector2& share : m_Bites.First)
            taps.push_back(middle + share * half);
        const std::string shot =
            fmt::format("pop-bites-{}-{}x{}-run-{}", m_Bites.Recipe, m_Screen.x, m_Screen.y, run + 1);
        Screenshot(shot + "-00");
        const float perUnit = static_cast<float>(m_Screen.y) / (2 * SCREEN_HALF_HEIGHT);
        for (int tap = 0; tap < 40 && canvas->IsEnabled(); ++tap) {
            const std::vector<DrawnPiece> before = FindDrawnPiecesOfTreat(*view);
            Vector2 at;
            if (static_cast<size_t>(tap) < taps.size()) {
                at = taps[tap];
            } else {
                if (before.empty()) break;
                at = before.front().Middle;
            }
            Tap(at);
            StepSeconds(0.8f);
            ++m_Taps;
            Screenshot(fmt::format("{}-{:02}", shot, tap + 1));
            const std::vector<DrawnPiece> after = FindDrawnPiecesOfTreat(*view);
            const float box = canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight() * perUnit * perUnit;
            const float eaten = static_cast<float>(CountPixels(before) - CountPixels(after)) / box;
            const std::string name = fmt::format("run {}, tap {} at ({:.0f}, {:.0f})", run + 1, tap + 1, at.x, at.y);
            // A pop standing on its foot bitten through takes with the bite what stood over it, which nothing holds
            // up any more: nothing is left of it over the bite.
            float top = -SCREEN_HALF_HEIGHT;
            for (const DrawnPiece& piece : after)
                if (piece.Pixels > CRUMB_PIXELS) top = std::max(top, piece.Max.y);
            const bool isBittenThrough = m_Bites.StandsOnItsFoot && top < at.y + canvas->GetBrushWorldHeight() / 2;
            // Before the first bite of the first run, the hint hand hides some of the pops.
            const bool isUnderTheHand = run == 0 && tap == 0;
            EXPECT_TRUE(isUnderTheHand || eaten <= MOST_EATEN || isBittenThrough)
                << name << " ate " << eaten << " bites' boxes of them";
            for (const std::string& fault : FindFloatingPiecesOfTreat(*view, FindTreatFoot(*view)))
                ADD_FAILURE() << name << ": " << fault;
            if (m_Bites.StandsOnItsFoot)
                for (const DrawnPiece& piece : after)
                    if (piece.Pixels > CRUMB_PIXELS) {
                        EXPECT_LE(piece.Min.y, low.y + FOOT_REACH)
                            << name << " left a piece of " << piece.Pixels << " pixels on the stick from "
                            << piece.Min.y << " up, over the foot at " << low.y;
                    }
        }
        EXPECT_FALSE(canvas->IsEnabled()) << "the pops are not eaten after " << m_Taps << " taps";
    }
};

const bool s_Registered = [] {
    const std::vector<PopBites> pops{
        {"CakePops", {{0, 0.95f}, {0.9f, -0.3f}, {-0.5f, 0.3f}, {-0.5f, -0.6f}, {0.5f, -0.6f}}},
        {"FruitPops", {{0, 0.3f}, {-0.6f, 0}, {0.6f, 0}}, true},
    };
    for (const PopBites& bites : pops)
        for (const Engine::Vector2Int& screen : {Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}})
            testing::RegisterTest("PopBitesPlay", fmt::format("{}At{}x{}", bites.Recipe, screen.x, screen.y).c_str(),
                                  nullptr, nullptr, __FILE__, __LINE__,
                                  [bites, screen]() -> RecipePlayer* { return new PopBitesPlayer(bites, screen); });
    return true;
}();

}

}
