#include "engine/render/Renderer.h"
#include "game/props/trays/DoughvaleTabButtonGroup.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/EatingScreenParts.h"
#include "play/FruitBitesPlayer.h"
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
class DoughnutBitesPlayer : public FruitBitesPlayer {
public:
    DoughnutBitesPlayer(Engine::Vector2Int screen, bool isHeaped)
        : FruitBitesPlayer("BerryDoughnuts", screen, "the doughnuts were not bitten"), m_IsHeaped(isHeaped) {}

private:
    /// Whether the child heaps sweets on the doughnuts too, some as wide as most of a ring, and taps each first.
    bool m_IsHeaped = false;

    std::string GetShotName(const std::string& moment) const {
        return fmt::format("doughnut-bites{}-{}x{}-{}", m_IsHeaped ? "-heaped" : "", m_Screen.x, m_Screen.y, moment);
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
    void PutFruitOn(const Ref<DoughvaleDecoratingStepView>& view) override {
        StepSeconds(1.5f);
        const Ref<RecipeItem> doughnuts = view->GetDecoratingTarget();
        ASSERT_TRUE(doughnuts);
        const std::vector<Bounds> rings = FindRings(*doughnuts);
        ASSERT_EQ(rings.size(), 6u);
        const auto item = [&](const std::string& id) { return FindTrayItemAt(*view, id); };
        // Each fruit where a child lays it, as shares of its ring's half size from the ring's middle.
        struct Laid {
            const char* Id;
            size_t Ring;
            Vector2 At;
        };
        const std::vector<Laid> fruit =
            m_IsHeaped ? std::vector<Laid>{{"FruitStrawberry", 3, {0, 0}},
                                           {"FruitCherry", 1, {0.3f, -0.1f}},
                                           {"FruitBlueberries", 2, {0.4f, 0}},
                                           {"FruitCherry", 4, {0.3f, 0}}}
                       : std::vector<Laid>{{"FruitStrawberry", 0, {-0.5f, 0.1f}}, {"FruitCherry", 1, {0, -0.2f}},
                                           {"FruitBlueberries", 2, {0.5f, 0}},    {"FruitStrawberry", 3, {0.4f, -0.1f}},
                                           {"FruitCherry", 4, {-0.3f, -0.2f}},    {"FruitBlueberries", 5, {-0.4f, 0}}};
        // The sweets, from the tray's second tab: a macaron over a ring's middle, hearts beside the cherries, a bar of
        // chocolate beside the blueberries.
        const std::vector<Laid> sweets{{"SweetMacaron", 0, {0, 0}},
                                       {"SweetJellyHeart", 1, {-0.3f, 0}},
                                       {"SweetChocolate", 2, {-0.3f, 0}},
                                       {"SweetJellyHeart", 4, {-0.3f, 0}},
                                       {"SweetMacaron", 5, {0.1f, 0}}};
        const auto lay = [&](const std::vector<Laid>& laid) {
            for (const Laid& one : laid) {
                const std::optional<Vector2> from = item(one.Id);
                ASSERT_TRUE(from) << "the tray lacks " << one.Id;
                const Vector2 half = Vector2(rings[one.Ring].Size) / 2.0f;
                Press(*from);
                MoveTo(Vector2(rings[one.Ring].Center) + one.At * half, 0.5f);
                StepSeconds(0.2f);
                Release();
                StepSeconds(0.8f);
            }
        };
        lay(fruit);
        if (HasFatalFailure() || !m_IsHeaped) {
            Screenshot(GetShotName("fruit"));
            return;
        }
        // The tab of the sweets is the second along the tray.
        std::vector<Vector2> tabs;
        for (const Ref<DoughvaleTabButtonGroup>& group : Engine::FindComponents<DoughvaleTabButtonGroup>())
            for (const auto& [id, button] : group->GetButtonById())
                if (button && button->GetObject().IsActiveInHierarchy())
                    tabs.emplace_back(button->GetObject().GetPosition());
        std::ranges::sort(tabs, [](Vector2 one, Vector2 other) { return one.x < other.x; });
        ASSERT_GE(tabs.size(), 2u) << "the tray shows no tab of sweets";
        Tap(tabs[1]);
        StepSeconds(1.5f);
        lay(sweets);
        Screenshot(GetShotName("fruit"));
    }

    void Eat(const Ref<DoughvaleEatingStepView>& view) override {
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
        bool isFinished = false;
        // The front row first, then the back row.
        for (const size_t ring : {3u, 4u, 5u, 0u, 1u, 2u}) {
            const Bounds& box = rings[ring];
            const auto isIn = [&](Vector2 point) {
                return point.x >= box.GetMin().x && point.x <= box.GetMax().x && point.y >= box.GetMin().y &&
                       point.y <= box.GetMax().y;
            };
            // The toppings on it, each where it lies and in the box it was drawn in, are what the child sees first,
            // and taps.
            std::vector<std::pair<Vector2, Bounds>> fruit;
            for (const Ref<EdibleDecoration>& decoration :
                 doughnuts->GetComponentsInChildren<EdibleDecoration>(Engine::eSearch::INCLUDE_INACTIVE))
                if (const Vector2 at(decoration->GetObject().GetPosition()); isIn(at)) {
                    std::optional<Bounds> drawn;
                    for (const Ref<Engine::Renderer>& renderer :
                         decoration->GetObject().GetComponentsInChildren<Engine::Renderer>(
                             Engine::eSearch::INCLUDE_INACTIVE)) {
                        if (!drawn) {
                            drawn = renderer->GetBounds();
                        } else {
                            drawn->Encapsulate(renderer->GetBounds());
                        }
                    }
                    fruit.emplace_back(at, drawn.value_or(Bounds{Engine::Vector3(at, 0), Engine::Vector3(0)}));
                }
            // A heaped doughnut's toppings are tapped one by one, where each still shows; else the first alone.
            const size_t toppings = m_IsHeaped ? fruit.size() : std::min<size_t>(fruit.size(), 1);
            const float perUnit = PixelsPerUnit();
            const Vector2 middle = WindowMiddle();
            for (size_t bite = 0; bite < 8 + toppings; ++bite) {
                // The hint hand lies over the doughnuts until the first bite: what it hides is left out before and
                // after.
                const std::optional<Bounds> hand = FindHintHand(*view);
                const TreatFoot before = FindTreatFoot(*view);
                std::optional<Vector2> at;
                std::optional<Bounds> topping;
                if (bite < toppings) {
                    const Vector2 pixel = fruit[bite].first * perUnit + middle;
                    const size_t index =
                        static_cast<size_t>(pixel.y) * static_cast<size_t>(before.Width) + static_cast<size_t>(pixel.x);
                    if (!IsOver(hand, fruit[bite].first) && (index >= before.Drawn.size() || !before.Drawn[index]))
                        continue;
                    at = fruit[bite].first;
                    topping = fruit[bite].second;
                }
                int largest = 0;
                if (!at)
                    for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(*view))
                        if (isIn(piece.Middle) && piece.Pixels > largest && piece.Pixels > 8 * CRUMB_PIXELS) {
                            largest = piece.Pixels;
                            at = piece.Middle;
                        }
                if (!at) break;
                Tap(*at);
                StepSeconds(0.8f);
                ++taps;
                Screenshot(GetShotName(fmt::format("{:02}-ring{}", taps, ring + 1)));
                m_Ate = true;
                const TreatFoot after = FindTreatFoot(*view);
                // What is drawn of the ring, but for what the topping tapped and the hand covered: a topping goes
                // whole with the tap, and the ring under it shows.
                const auto count = [&](const TreatFoot& drawn) {
                    const std::vector<char> in = DrawnIn(drawn, box);
                    int drawnIn = 0;
                    for (size_t pixel = 0; pixel < in.size(); ++pixel) {
                        const Vector2 point = (Vector2(static_cast<float>(pixel % static_cast<size_t>(drawn.Width)),
                                                       static_cast<float>(pixel / static_cast<size_t>(drawn.Width))) -
                                               middle) /
                                              perUnit;
                        drawnIn += in[pixel] && !IsOver(topping, point) && !IsOver(hand, point);
                    }
                    return drawnIn;
                };
                const Ref<EatingCanvas> canvas = view->GetCanvas();
                const float mouthful = canvas->GetBrushWorldWidth() * canvas->GetBrushWorldHeight() * perUnit * perUnit;
                const std::string tap =
                    fmt::format("tap {} on doughnut {} at ({:.0f}, {:.0f})", taps, ring + 1, at->x, at->y);
                // A tap on a topping takes the topping and about a mouthful of the ring under it.
                const int eaten = count(before) - count(after);
                EXPECT_LE(static_cast<float>(eaten), (topping ? 1.5f : 2.0f) * mouthful)
                    << tap << (topping ? " on a topping" : "") << " ate " << static_cast<float>(eaten) / mouthful
                    << " bites' boxes of it";
                // The tap that finishes the tray takes the crumbs of the last doughnut with its mouthful, not a piece
                // of a doughnut still lying in the mould.
                if (!isFinished && !canvas->IsEnabled()) {
                    isFinished = true;
                    EXPECT_LE(static_cast<float>(eaten), 1.2f * mouthful)
                        << tap << " finished the tray, taking " << static_cast<float>(eaten) / mouthful
                        << " bites' boxes of it";
                }
                for (const auto& [start, reach] :
                     FindSlivers(DrawnIn(after, box), after.Width, 10 * perUnit, 24 * perUnit))
                    ADD_FAILURE() << tap << " left a sliver of the ring " << reach << " pixels long at ("
                                  << start % after.Width << ", " << start / after.Width << ") of the screen";
            }
            for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(*view))
                EXPECT_FALSE(isIn(piece.Middle) && piece.Pixels > 8 * CRUMB_PIXELS)
                    << "doughnut " << ring + 1 << " is not eaten after " << 8 + toppings << " taps";
        }
        EXPECT_TRUE(isFinished) << "every doughnut is eaten, and the tray does not count as eaten";
    }
};

const bool s_Registered = [] {
    for (const bool isHeaped : {false, true})
        for (const Engine::Vector2Int& screen : {Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}})
            testing::RegisterTest(
                "DoughnutBitesPlay",
                fmt::format("{}BerryDoughnutsAt{}x{}", isHeaped ? "Heaped" : "", screen.x, screen.y).c_str(), nullptr,
                nullptr, __FILE__, __LINE__,
                [screen, isHeaped]() -> RecipePlayer* { return new DoughnutBitesPlayer(screen, isHeaped); });
    return true;
}();

}

}
