#include "engine/render/Renderer.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/EatingScreenParts.h"
#include "play/RecipePlayer.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Bounds;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// A child who lays fruit on the doughnuts in their mould and eats them one by one where it sees them, each fruit
/// first: each tap takes a round bite of the doughnut tapped, and leaves beside it no crescent, strip or sliver of
/// the ring, nor eats much more than a bite.
class DoughnutBitesPlayer : public RecipePlayer {
public:
    explicit DoughnutBitesPlayer(Engine::Vector2Int screen) : RecipePlayer("BerryDoughnuts", false), m_Screen(screen) {}

protected:
    std::string GetShotFolder() const override { return ""; }

    void TestBody() override {
        Options.WindowSize = m_Screen;
        RecipePlayer::TestBody();
        EXPECT_TRUE(m_Ate) << "the doughnuts were not bitten";
    }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (const Ref<DoughvaleDecoratingStepView> decorating = view.As<DoughvaleDecoratingStepView>()) {
            PutFruitOn(decorating);
            if (HasFatalFailure() || !decorating) return;
            TapNextButton(decorating, name);
            return;
        }
        if (EatAndGoOn(view, name, [&](const Ref<DoughvaleEatingStepView>& eating) { BiteEachDoughnut(eating); }))
            return;
        RecipePlayer::PlayStep(view, name);
    }

private:
    Engine::Vector2Int m_Screen;
    bool m_Ate = false;

    std::string GetShotName(const std::string& moment) const {
        return fmt::format("doughnut-bites-{}x{}-{}", m_Screen.x, m_Screen.y, moment);
    }

    /// The pixels of the treat drawn inside a box of the world, row by row from the bottom of the screen.
    static std::vector<char> DrawnIn(const TreatFoot& drawn, const Bounds& box) {
        const int height = drawn.Width > 0 ? static_cast<int>(drawn.Drawn.size()) / drawn.Width : 0;
        const float perUnit = static_cast<float>(height) / (2 * SCREEN_HALF_HEIGHT);
        const Vector2 half = Vector2(static_cast<float>(drawn.Width), static_cast<float>(height)) / 2.0f;
        const Engine::Vector2Int from(Vector2(box.GetMin()) * perUnit + half),
            to(Vector2(box.GetMax()) * perUnit + half);
        std::vector<char> in(drawn.Drawn.size(), 0);
        for (int y = std::max(from.y, 0); y <= std::min(to.y, height - 1); ++y)
            for (int x = std::max(from.x, 0); x <= std::min(to.x, drawn.Width - 1); ++x)
                in[static_cast<size_t>(y) * drawn.Width + x] = drawn.Drawn[static_cast<size_t>(y) * drawn.Width + x];
        return in;
    }

    /// The parts of a drawing narrower all along than `thin`, in pixels, that reach along farther than `longest`: the
    /// slivers and strips that a round `thin` across, lying wholly on the drawing, does not cover.
    static std::vector<std::pair<int, int>> FindSlivers(const std::vector<char>& drawn, int width, float thin,
                                                        float longest) {
        const int height = width > 0 ? static_cast<int>(drawn.size()) / width : 0;
        const auto distances = [&](const std::vector<char>& from) {
            std::vector<float> distance(from.size(), 1e9f);
            for (size_t at = 0; at < from.size(); ++at)
                if (from[at]) distance[at] = 0;
            const auto relax = [&](int x, int y, int dx, int dy, float step) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
                float& here = distance[static_cast<size_t>(y) * width + x];
                here = std::min(here, distance[static_cast<size_t>(ny) * width + nx] + step);
            };
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (const auto& [dx, dy] : {std::pair{-1, 0}, {0, -1}, {-1, -1}, {1, -1}})
                        relax(x, y, dx, dy, dx && dy ? std::numbers::sqrt2_v<float> : 1.0f);
            for (int y = height - 1; y >= 0; --y)
                for (int x = width - 1; x >= 0; --x)
                    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}})
                        relax(x, y, dx, dy, dx && dy ? std::numbers::sqrt2_v<float> : 1.0f);
            return distance;
        };
        std::vector<char> outside(drawn.size());
        for (size_t at = 0; at < drawn.size(); ++at)
            outside[at] = !drawn[at];
        const std::vector<float> inward = distances(outside);
        std::vector<char> middles(drawn.size());
        for (size_t at = 0; at < drawn.size(); ++at)
            middles[at] = inward[at] > thin / 2;
        const std::vector<float> outward = distances(middles);
        std::vector<char> sliver(drawn.size());
        for (size_t at = 0; at < drawn.size(); ++at)
            sliver[at] = drawn[at] && outward[at] > thin / 2;
        // Each part of touching sliver pixels, by the pixel it starts at and how far it reaches.
        std::vector<std::pair<int, int>> found;
        std::vector<char> seen(drawn.size(), 0);
        for (size_t start = 0; start < drawn.size(); ++start) {
            if (!sliver[start] || seen[start]) continue;
            std::vector<size_t> part{start};
            seen[start] = 1;
            int minX = width, maxX = -1, minY = height, maxY = -1;
            for (size_t next = 0; next < part.size(); ++next) {
                const int x = static_cast<int>(part[next]) % width, y = static_cast<int>(part[next]) / width;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t at = static_cast<size_t>(ny) * width + nx;
                        if (sliver[at] && !seen[at]) {
                            seen[at] = 1;
                            part.push_back(at);
                        }
                    }
            }
            if (static_cast<float>(std::max(maxX - minX, maxY - minY) + 1) > longest)
                found.emplace_back(static_cast<int>(start), std::max(maxX - minX, maxY - minY) + 1);
        }
        return found;
    }

    /// Where each ring of the mould is drawn, in the mould's order: the back row from the left, then the front row.
    static std::vector<Bounds> FindRings(const RecipeItem& doughnuts) {
        std::vector<Bounds> rings;
        for (int ring = 1; ring <= 6; ++ring)
            if (const Ref<Engine::SceneObject> picture =
                    doughnuts.GetObject().FindChild(fmt::format("Rings/Ring{}/Picture", ring)))
                if (const Ref<Engine::Renderer> renderer = picture->GetComponent<Engine::Renderer>())
                    rings.push_back(renderer->GetBounds());
        return rings;
    }

    /// Drops a fruit on each doughnut, on the ring beside its hole.
    void PutFruitOn(const Ref<DoughvaleDecoratingStepView>& view) {
        StepSeconds(1.5f);
        const Ref<RecipeItem> doughnuts = view->GetDecoratingTarget();
        ASSERT_TRUE(doughnuts);
        const std::vector<Bounds> rings = FindRings(*doughnuts);
        ASSERT_EQ(rings.size(), 6u);
        const auto item = [&](const std::string& id) { return FindTrayItemAt(*view, id); };
        const std::optional<Vector2> strawberry = item("FruitStrawberry"), cherries = item("FruitCherry"),
                                     blueberries = item("FruitBlueberries");
        ASSERT_TRUE(blueberries && cherries && strawberry) << "the fruit tray lacks a fruit";
        // Each fruit where a child lays it, as shares of its ring's half size from the ring's middle.
        const std::vector<std::pair<Vector2, Vector2>> fruit{{*strawberry, {-0.5f, 0.1f}}, {*cherries, {0, -0.2f}},
                                                             {*blueberries, {0.5f, 0}},    {*strawberry, {0.4f, -0.1f}},
                                                             {*cherries, {-0.3f, -0.2f}},  {*blueberries, {-0.4f, 0}}};
        for (size_t ring = 0; ring < rings.size(); ++ring) {
            const Vector2 half = Vector2(rings[ring].Size) / 2.0f;
            Press(fruit[ring].first);
            MoveTo(Vector2(rings[ring].Center) + fruit[ring].second * half, 0.5f);
            StepSeconds(0.2f);
            Release();
            StepSeconds(0.8f);
        }
        Screenshot(GetShotName("fruit"));
    }

    void BiteEachDoughnut(const Ref<DoughvaleEatingStepView>& view) {
        const auto ready = [&] {
            return !view || (view->GetCanvas()->IsEnabled() && view->GetCanvas()->Renderer->IsEnabled());
        };
        ASSERT_TRUE(StepUntil(ready, 12)) << "the doughnuts cannot be bitten";
        StepSeconds(0.5f);
        const Ref<RecipeItem> doughnuts = view->GetRecipeItem();
        ASSERT_TRUE(doughnuts);
        // Each ring's box as drawn, its picture being hidden under the photo: the piece of the photo that its middle
        // lies in.
        const std::vector<DrawnPiece> whole = FindDrawnPiecesOfTreat(*view);
        std::vector<Bounds> rings;
        for (int ring = 1; ring <= 6; ++ring) {
            const Ref<Engine::SceneObject> object = doughnuts->GetObject().FindChild(fmt::format("Rings/Ring{}", ring));
            ASSERT_TRUE(object);
            const Vector2 middle(object->GetPosition());
            const auto piece = std::ranges::find_if(whole, [&](const DrawnPiece& drawn) {
                return middle.x >= drawn.Min.x && middle.x <= drawn.Max.x && middle.y >= drawn.Min.y &&
                       middle.y <= drawn.Max.y;
            });
            ASSERT_NE(piece, whole.end()) << "ring " << ring << " is not drawn";
            rings.push_back(Bounds{Engine::Vector3((piece->Min + piece->Max) / 2.0f, 0),
                                   Engine::Vector3(piece->Max - piece->Min, 0)});
        }
        Screenshot(GetShotName("0"));
        int taps = 0;
        // The front row first, then the back row.
        for (const size_t ring : {3u, 4u, 5u, 0u, 1u, 2u}) {
            const Bounds& box = rings[ring];
            const auto isIn = [&](Vector2 point) {
                return point.x >= box.GetMin().x && point.x <= box.GetMax().x && point.y >= box.GetMin().y &&
                       point.y <= box.GetMax().y;
            };
            // The fruit on it is what the child sees first, and taps.
            std::vector<Vector2> fruit;
            for (const Ref<EdibleDecoration>& decoration :
                 doughnuts->GetComponentsInChildren<EdibleDecoration>(Engine::eSearch::INCLUDE_INACTIVE))
                if (const Vector2 at(decoration->GetObject().GetPosition()); isIn(at)) fruit.push_back(at);
            for (int bite = 0; bite < 8; ++bite) {
                std::optional<Vector2> at;
                if (bite == 0 && !fruit.empty()) at = fruit.front();
                int largest = 0;
                for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(*view))
                    if (!at || bite > 0)
                        if (isIn(piece.Middle) && piece.Pixels > largest && piece.Pixels > 8 * CRUMB_PIXELS) {
                            largest = piece.Pixels;
                            at = piece.Middle;
                        }
                if (!at) break;
                const TreatFoot before = FindTreatFoot(*view);
                Tap(*at);
                StepSeconds(0.8f);
                ++taps;
                Screenshot(GetShotName(fmt::format("{:02}-ring{}", taps, ring + 1)));
                m_Ate = true;
                const TreatFoot after = FindTreatFoot(*view);
                const float perUnit = static_cast<float>(m_Screen.y) / (2 * SCREEN_HALF_HEIGHT);
                const auto count = [&](const TreatFoot& drawn) {
                    const std::vector<char> in = DrawnIn(drawn, box);
                    return static_cast<int>(std::ranges::count(in, 1));
                };
                const Ref<EatingCanvas> canvas = view->GetCanvas();
                const float mouthful = canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight() * perUnit * perUnit;
                const std::string tap =
                    fmt::format("tap {} on doughnut {} at ({:.0f}, {:.0f})", taps, ring + 1, at->x, at->y);
                // The hint hand lies over the doughnuts until the first bite.
                const int eaten = count(before) - count(after);
                EXPECT_TRUE(taps == 1 || static_cast<float>(eaten) <= 2 * mouthful)
                    << tap << " ate " << static_cast<float>(eaten) / mouthful << " bites' boxes of it";
                for (const auto& [start, reach] :
                     FindSlivers(DrawnIn(after, box), after.Width, 10 * perUnit, 24 * perUnit))
                    ADD_FAILURE() << tap << " left a sliver of the ring " << reach << " pixels long at ("
                                  << start % after.Width << ", " << start / after.Width << ") of the screen";
            }
            for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(*view))
                EXPECT_FALSE(isIn(piece.Middle) && piece.Pixels > 8 * CRUMB_PIXELS)
                    << "doughnut " << ring + 1 << " is not eaten after 8 taps";
        }
    }
};

const bool s_Registered = [] {
    for (const Engine::Vector2Int& screen : {Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}})
        testing::RegisterTest("DoughnutBitesPlay", fmt::format("BerryDoughnutsAt{}x{}", screen.x, screen.y).c_str(),
                              nullptr, nullptr, __FILE__, __LINE__,
                              [screen]() -> RecipePlayer* { return new DoughnutBitesPlayer(screen); });
    return true;
}();

}

}
