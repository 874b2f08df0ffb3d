#include "engine/render/Renderer.h"
#include "framework/drawing/stickers/Sticker.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/steps/appliances/BakedCupcakes.h"
#include "game/steps/finishing/BiteLeftovers.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/EatingScreenParts.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "game/steps/revealing/RevealingStepView.h"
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

/// Where a child bites a cupcake: low on the front of its paper cup, or on the top of its frosting.
enum class eBite { CUP, TOP };

/// How the child puts the fruit on: a few laid where it means them to lie, or many tapped on, each landing where the
/// game puts it, over the cupcakes and the gaps between them; or heaped, on cupcakes iced in two colours, one for each
/// row, without sprinkles: some laid low on every cup and many more tapped on.
enum class eFruit { LAID, TAPPED, HEAPED };

/// A child who lays fruit on the cupcakes, blueberries low on one at the back, over the frosting of the one in front,
/// and eats them one bite at a time where it sees them, the front ones low on their paper cups and the back ones on
/// their tops: each tap takes a bite of the cupcake tapped, not the whole cupcake, nor all of its frosting, nor any of
/// the cupcake behind it, and leaves nothing hanging over the tin as a thin strip.
class CupcakeBitesPlayer : public RecipePlayer {
public:
    CupcakeBitesPlayer(Engine::Vector2Int screen, eFruit fruit)
        : RecipePlayer("Cupcakes2", false), m_Screen(screen), m_Fruit(fruit) {}

protected:
    std::string GetShotFolder() const override { return ""; }

    void TestBody() override {
        Options.WindowSize = m_Screen;
        RecipePlayer::TestBody();
        EXPECT_TRUE(m_Ate) << "the cupcakes were not bitten";
    }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (const Ref<RevealingStepViewBase> icing = view.As<RevealingStepViewBase>();
            icing && m_Fruit == eFruit::HEAPED && !icing->GetCanvas().empty()) {
            IceInTwoColours(icing);
            if (HasFatalFailure() || !icing) return;
            TapNextButton(icing, name);
            return;
        }
        // Heaped with fruit, the cupcakes go without sprinkles.
        if (view.As<SprinklesStepView>() && m_Fruit == eFruit::HEAPED) {
            TapNextButton(view, name);
            return;
        }
        if (const Ref<DoughvaleDecoratingStepView> decorating = view.As<DoughvaleDecoratingStepView>()) {
            PutFruitOn(decorating);
            if (HasFatalFailure() || !decorating) return;
            TapNextButton(decorating, name);
            return;
        }
        if (const Ref<DoughvaleEatingStepView> eating = view.As<DoughvaleEatingStepView>()) {
            BiteEachCupcake(eating);
            if (HasFatalFailure() || !eating) return;
        }
        RecipePlayer::PlayStep(view, name);
    }

private:
    Engine::Vector2Int m_Screen;
    eFruit m_Fruit;
    bool m_Ate = false;

    std::string GetShotName(const std::string& moment) const {
        return fmt::format("cupcake-bites-{}x{}{}-{}", m_Screen.x, m_Screen.y,
                           m_Fruit == eFruit::TAPPED   ? "-tapped"
                           : m_Fruit == eFruit::HEAPED ? "-heaped"
                                                       : "",
                           moment);
    }

    /// How many pixels of the treat are drawn inside a box of the world.
    static int CountDrawn(const TreatFoot& drawn, Vector2 low, Vector2 high) {
        const int height = drawn.Width > 0 ? static_cast<int>(drawn.Drawn.size()) / drawn.Width : 0;
        const float perUnit = static_cast<float>(height) / (2 * SCREEN_HALF_HEIGHT);
        const Vector2 half = Vector2(static_cast<float>(drawn.Width), static_cast<float>(height)) / 2.0f;
        const Engine::Vector2Int from(low * perUnit + half), to(high * perUnit + half);
        int count = 0;
        for (int y = std::max(from.y, 0); y <= std::min(to.y, height - 1); ++y)
            for (int x = std::max(from.x, 0); x <= std::min(to.x, drawn.Width - 1); ++x)
                count += drawn.Drawn[static_cast<size_t>(y) * drawn.Width + x];
        return count;
    }

    /// Where a paper cup, or a fruit, is drawn, also while the real cupcakes are hidden behind their photo.
    static Bounds FindPaper(const Ref<Kelto::Sprites::KeltoSprite>& cup) {
        const auto corners = cup->GetMeshRenderer()->GetWorldCorners(Engine::Rect::FromMinMax({0, 0}, {1, 1}));
        Bounds paper{corners.front(), Engine::Vector3(0)};
        for (const Engine::Vector3& corner : corners)
            paper.Encapsulate(corner);
        return paper;
    }

    static bool AreOverlapping(const Engine::Rect& one, const Engine::Rect& other) {
        return one.x < other.GetMax().x && other.x < one.GetMax().x && one.y < other.GetMax().y &&
               other.y < one.GetMax().y;
    }

    /// Ices the back row in the tray's third colour and the front row in its fourth, stroking over the upper half of
    /// the icing and then over its lower half.
    void IceInTwoColours(const Ref<RevealingStepViewBase>& view) {
        StepSeconds(1.5f);
        Bounds area = view->GetCanvas().front()->Renderer->GetBounds();
        for (const Ref<RevealingCanvas>& canvas : view->GetCanvas())
            area.Encapsulate(canvas->Renderer->GetBounds());
        const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int row = 0; row < 2; ++row) {
            const auto container = scroller->GetItemContainer(row + 2);
            ASSERT_TRUE(container) << "the icing tray lacks a colour";
            Tap(Vector2(container->GetObject().GetPosition()));
            StepSeconds(0.5f);
            for (int pass = 0; pass < 8; ++pass) {
                const float share = (row == 0 ? 0.95f : 0.45f) - 0.4f * static_cast<float>(pass) / 7;
                const float y = area.GetMin().y + area.Size.y * share;
                Press({area.GetMin().x, y});
                MoveTo({area.GetMax().x, y}, 0.6f);
                Release();
            }
        }
        ASSERT_TRUE(StepUntil([&] { return !view || view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 3))
            << "the two-colour icing is never done";
        Screenshot(GetShotName("icing"));
    }

    /// Drops blueberries low on the back left cupcake, where they lie over the top of the frosting in front of it,
    /// cherries on the top of the back right one, and taps a strawberry on.
    void PutFruitOn(const Ref<DoughvaleDecoratingStepView>& view) {
        StepSeconds(1.5f);
        const Ref<BakedCupcakes> cupcakes = view->GetDecoratingTarget().As<BakedCupcakes>();
        ASSERT_TRUE(cupcakes);
        const std::vector<Ref<Kelto::Sprites::KeltoSprite>>& cups = cupcakes->GetPaperCups();
        ASSERT_EQ(cups.size(), 6u);
        const auto item = [&](const std::string& id) { return FindTrayItemAt(*view, id); };
        const std::optional<Vector2> blueberries = item("FruitBlueberries"), cherries = item("FruitCherry"),
                                     strawberry = item("FruitStrawberry");
        ASSERT_TRUE(blueberries && cherries && strawberry) << "the fruit tray lacks a fruit";
        if (m_Fruit == eFruit::HEAPED) {
            // Blueberries low on each cup at the back, over the frosting in front, cherries low on each cup in front,
            // a strawberry on the top at the back left and one on the frosting in front at the right; then one of each
            // tapped on, three times over.
            const float rows = FindPaper(cups[0]).Center.y - FindPaper(cups[3]).Center.y;
            for (size_t cup = 0; cup < 3; ++cup)
                for (const auto& [from, to] :
                     {std::pair{*blueberries, Vector2(FindPaper(cups[cup]).Center) - Vector2(0, 0.07f * rows)},
                      std::pair{*cherries, Vector2(FindPaper(cups[cup + 3]).Center) - Vector2(0, 0.1f * rows)},
                      std::pair{*strawberry, cup == 0   ? Vector2(FindPaper(cups[0]).Center) + Vector2(0, 0.65f * rows)
                                             : cup == 2 ? Vector2(FindPaper(cups[5]).Center) + Vector2(0, 0.45f * rows)
                                                        : Vector2(0)}}) {
                    if (to == Vector2(0)) continue;
                    Press(from);
                    MoveTo(to, 0.5f);
                    StepSeconds(0.2f);
                    Release();
                    StepSeconds(0.8f);
                }
            for (int round = 0; round < 3; ++round)
                for (const Vector2& fruit : {*strawberry, *cherries, *blueberries}) {
                    Tap(fruit);
                    StepSeconds(0.8f);
                }
            Screenshot(GetShotName("fruit"));
            return;
        }
        if (m_Fruit == eFruit::TAPPED) {
            for (int round = 0; round < 4; ++round)
                for (const Vector2& fruit : {*strawberry, *cherries, *blueberries}) {
                    Tap(fruit);
                    StepSeconds(0.8f);
                }
            Screenshot(GetShotName("fruit"));
            // Each lands on a cupcake's top, within the sides of its cup, not over the gap beside it.
            for (const Ref<Kelto::Gameplay::Stickers::Sticker>& sticker : view->GetStage()->GetStickersOnStage()) {
                std::optional<Bounds> drawn;
                for (const Ref<Engine::Renderer>& renderer :
                     sticker->GetObject().GetComponentsInChildren<Engine::Renderer>()) {
                    if (drawn) drawn->Encapsulate(renderer->GetBounds());
                    if (!drawn) drawn = renderer->GetBounds();
                }
                ASSERT_TRUE(drawn);
                const bool isOnOne = std::ranges::any_of(cups, [&](const Ref<Kelto::Sprites::KeltoSprite>& cup) {
                    const Bounds paper = FindPaper(cup);
                    const float slack = 0.1f * paper.Size.x;
                    return drawn->GetMin().x >= paper.GetMin().x - slack &&
                           drawn->GetMax().x <= paper.GetMax().x + slack;
                });
                const auto dropped = sticker->GetObject().GetComponent<Kelto::UI::Scrollers::DroppedItem>();
                EXPECT_TRUE(isOnOne) << "a tapped " << (dropped ? dropped->GetItemId() : "treat") << " lies from "
                                     << drawn->GetMin().x << " to " << drawn->GetMax().x
                                     << ", over the gap between two cupcakes";
            }
            return;
        }
        const Bounds backLeft = FindPaper(cups[0]), backRight = FindPaper(cups[2]);
        const float rows = backLeft.Center.y - FindPaper(cups[3]).Center.y;
        // A strawberry on the top of the back left one, touching the blueberries under it.
        for (const auto& [from, to] : {std::pair{*blueberries, Vector2(backLeft.Center) - Vector2(0, 0.07f * rows)},
                                       std::pair{*strawberry, Vector2(backLeft.Center) + Vector2(0, 0.45f * rows)},
                                       std::pair{*cherries, Vector2(backRight.Center) + Vector2(0, 0.5f * rows)}}) {
            Press(from);
            MoveTo(to, 0.5f);
            StepSeconds(0.2f);
            Release();
            StepSeconds(0.8f);
        }
        Tap(*strawberry);
        StepSeconds(1);
        // The blueberries lie behind the frosting of the cupcake in front, which hides their foot.
        const Ref<Engine::SceneObject> icing = cupcakes->GetObject().FindDescendant("IcingAnchor");
        ASSERT_TRUE(icing);
        std::vector<Ref<Engine::Renderer>> berries;
        for (const Ref<Kelto::Gameplay::Stickers::Sticker>& sticker : view->GetStage()->GetStickersOnStage()) {
            const auto dropped = sticker->GetObject().GetComponent<Kelto::UI::Scrollers::DroppedItem>();
            if (dropped && dropped->GetItemId() == "FruitBlueberries")
                for (const Ref<Engine::Renderer>& renderer :
                     sticker->GetObject().GetComponentsInChildren<Engine::Renderer>())
                    berries.push_back(renderer);
        }
        ASSERT_FALSE(berries.empty()) << "no blueberries on the tin";
        const float columns = FindPaper(cups[1]).Center.x - backLeft.Center.x;
        const Bounds inFront{Engine::Vector3(backLeft.Center.x, backLeft.Center.y - 0.6f * rows, 0),
                             Engine::Vector3(0.9f * columns, 0.8f * rows, 1)};
        Screenshot(GetShotName("fruit"));
        EXPECT_LT(CountPixelsDrawnOver(berries, icing->GetComponentsInChildren<Engine::Renderer>(), inFront), 20)
            << "the blueberries on the cupcake at the back are drawn over the frosting of the one in front";
    }

    void BiteEachCupcake(const Ref<DoughvaleEatingStepView>& view) {
        const auto ready = [&] {
            return !view || (view->GetCanvas()->IsEnabled() && view->GetCanvas()->Renderer->IsEnabled());
        };
        ASSERT_TRUE(StepUntil(ready, 12)) << "the cupcakes cannot be bitten";
        StepSeconds(0.5f);
        const Ref<BakedCupcakes> cupcakes = view->GetRecipeItem().As<BakedCupcakes>();
        ASSERT_TRUE(cupcakes);
        const std::vector<Ref<Kelto::Sprites::KeltoSprite>>& cups = cupcakes->GetPaperCups();
        ASSERT_EQ(cups.size(), 6u);
        const TreatFoot foot = FindTreatFoot(*view);
        // Each fruit's box, and the middle half of it: a fruit eaten there shows the frosting behind it.
        std::vector<std::pair<Engine::Rect, Engine::Rect>> boxes;
        for (const Ref<EdibleDecoration>& fruit :
             cupcakes->GetObject().GetComponentsInChildren<EdibleDecoration>(Engine::eSearch::INCLUDE_INACTIVE)) {
            std::optional<Bounds> drawn;
            for (const Ref<Kelto::Sprites::KeltoSprite>& sprite :
                 fruit->GetObject().GetComponentsInChildren<Kelto::Sprites::KeltoSprite>(
                     Engine::eSearch::INCLUDE_INACTIVE)) {
                if (drawn) drawn->Encapsulate(FindPaper(sprite));
                if (!drawn) drawn = FindPaper(sprite);
            }
            if (!drawn) continue;
            const Vector2 low(drawn->GetMin()), size(drawn->Size);
            boxes.emplace_back(Engine::Rect{low.x, low.y, size.x, size.y},
                               Engine::Rect{low.x + size.x / 4, low.y + size.y / 4, size.x / 2, size.y / 2});
        }
        ASSERT_FALSE(boxes.empty()) << "no fruit on the cupcakes";
        // Fruit heaped over the middle of another hides it, and shows it once it goes: only the middles of fruit that
        // at most touches the others tell what a bite took.
        std::vector<Engine::Rect> fruits;
        for (size_t one = 0; one < boxes.size(); ++one)
            if (std::ranges::none_of(boxes, [&](const auto& other) {
                    return &other != &boxes[one] && AreOverlapping(boxes[one].second, other.first);
                }))
                fruits.push_back(boxes[one].second);
        // Each cupcake's box, half way to the cupcakes beside it, from the foot of its cup, or for the back row from
        // the middle of its cup, under which the frosting in front hides it, to its frosting's top; and its
        // frosting's, over the rim of its cup.
        const Vector2 first(FindPaper(cups.front()).Center), last(FindPaper(cups.back()).Center);
        const Vector2 spacing(std::abs(FindPaper(cups[1]).Center.x - first.x), std::abs(first.y - last.y));
        std::vector<std::pair<Vector2, Vector2>> wholes, frostings;
        for (size_t cup = 0; cup < cups.size(); ++cup) {
            const Vector2 middle(FindPaper(cups[cup]).Center);
            const bool isFront = cup >= 3;
            const float low = middle.y - (isFront ? 0.6f : -0.1f) * spacing.y;
            const float high = middle.y + (isFront ? 0.72f : 0.8f) * spacing.y;
            wholes.emplace_back(Vector2(middle.x - 0.45f * spacing.x, low),
                                Vector2(middle.x + 0.45f * spacing.x, high));
            frostings.emplace_back(Vector2(middle.x - 0.45f * spacing.x, middle.y + 0.3f * spacing.y),
                                   Vector2(middle.x + 0.45f * spacing.x, high));
        }
        std::vector<int> whole, frosting;
        for (size_t cup = 0; cup < cups.size(); ++cup) {
            whole.push_back(CountDrawn(foot, wholes[cup].first, wholes[cup].second));
            frosting.push_back(CountDrawn(foot, frostings[cup].first, frostings[cup].second));
            ASSERT_GT(frosting.back(), 0) << "cupcake " << cup + 1 << " has no frosting";
        }
        // Two of the front row low on their cups and the third on its top, then the tops of the back row but for the
        // middle one, bitten low on the band of its cup that shows between the frostings. With fruit on every top, the
        // back row is bitten low on those bands but for the last one.
        // Heaped with fruit, the middle one in front first, low on its cup, then the one behind to its left low on its
        // band, then the frosting of the one in front to the right, and so on, until each is bitten twice: the front
        // ones bitten on their tops first are bitten low on their cups after.
        const std::vector<std::pair<size_t, eBite>> bites =
            m_Fruit == eFruit::HEAPED
                ? std::vector<std::pair<size_t, eBite>>{{4, eBite::CUP}, {0, eBite::CUP}, {5, eBite::TOP},
                                                        {1, eBite::TOP}, {3, eBite::TOP}, {2, eBite::CUP},
                                                        {4, eBite::TOP}, {0, eBite::TOP}, {5, eBite::CUP},
                                                        {3, eBite::CUP}, {1, eBite::CUP}, {2, eBite::TOP}}
            : m_Fruit == eFruit::TAPPED
                ? std::vector<std::pair<size_t, eBite>>{{3, eBite::CUP}, {4, eBite::CUP}, {5, eBite::TOP},
                                                        {0, eBite::CUP}, {1, eBite::CUP}, {2, eBite::TOP}}
                : std::vector<std::pair<size_t, eBite>>{{3, eBite::CUP}, {4, eBite::CUP}, {5, eBite::TOP},
                                                        {0, eBite::TOP}, {2, eBite::TOP}, {1, eBite::CUP}};
        std::vector<int> bitten(cups.size(), 0);
        const auto countAll = [](const TreatFoot& drawn) {
            return static_cast<int>(std::ranges::count(drawn.Drawn, 1));
        };
        int before = countAll(foot);
        for (const auto& [cup, where] : bites) {
            const Vector2 middle(FindPaper(cups[cup]).Center);
            const Vector2 at = middle + Vector2(0, (where == eBite::CUP ? -0.15f : 0.65f) * spacing.y);
            const std::string bite = fmt::format("the {} bite, {} on cupcake {}", bitten[cup] + 1,
                                                 where == eBite::CUP ? "low" : "on top", cup + 1);
            // The hint's hand, drawn over the cupcakes until the first bite, hides what it lies over.
            const Ref<Engine::SceneObject> hint = view->GetEatHint();
            const bool isHandShown = hint && hint->IsActiveInHierarchy();
            const ScreenPicture seen = DrawScreen();
            Tap(at);
            StepSeconds(0.5f);
            ASSERT_TRUE(view);
            ++bitten[cup];
            const ScreenPicture shot = Screenshot(GetShotName(fmt::format("{}-{}", cup + 1, bitten[cup])));
            // One fruit at most goes with a bite, however many touch it.
            const auto eatenFruits = std::ranges::count_if(
                fruits, [&](const Engine::Rect& fruit) { return shot.GetChangeFrom(seen, fruit) > 0.5f; });
            if (!isHandShown) {
                EXPECT_LE(eatenFruits, 1) << bite << " ate " << eatenFruits << " fruits at once";
            }
            const TreatFoot after = FindTreatFoot(*view);
            // A bite takes a round mouthful and what it leaves hanging beside it, not much more: never the fruit or
            // the top of a cupcake beside the one bitten.
            const float perUnit =
                static_cast<float>(after.Drawn.size() / std::max(after.Width, 1)) / (2 * SCREEN_HALF_HEIGHT);
            const float mouthful = view->GetCanvas()->GetBrushWorldWidth() * perUnit;
            const int remaining = countAll(after);
            EXPECT_LE(static_cast<float>(before - remaining), 2 * std::numbers::pi_v<float> / 4 * mouthful * mouthful)
                << bite << " took " << before - remaining << " pixels, more than two mouthfuls " << mouthful
                << " across";
            before = remaining;
            for (size_t other = 0; other < cups.size(); ++other) {
                const int left = CountDrawn(after, wholes[other].first, wholes[other].second);
                if (other == cup && bitten[cup] == 1) {
                    EXPECT_GT(2 * left, whole[other]) << bite << " took " << whole[other] - left << " of its "
                                                      << whole[other] << " pixels: more than half of it";
                    EXPECT_GT(3 * CountDrawn(after, frostings[other].first, frostings[other].second), frosting[other])
                        << bite << " took more than two thirds of its frosting";
                }
                if (bitten[other] == 0) {
                    EXPECT_GT(10 * left, 9 * whole[other]) << bite << " took " << whole[other] - left << " of the "
                                                           << whole[other] << " pixels of cupcake " << other + 1;
                }
            }
            for (const std::string& fault : FindFloatingPiecesOfTreat(*view, foot))
                ADD_FAILURE() << bite << ": " << fault;
            // What is left of a cupcake is no strip lying over the tin, as its cup's rim alone.
            for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(*view)) {
                const Vector2 size = piece.Max - piece.Min;
                EXPECT_FALSE(piece.Pixels > CRUMB_PIXELS && size.y < BiteLeftovers::THIN / 2 &&
                             size.x >= BiteLeftovers::THIN)
                    << bite << " left a strip " << size.x << " long and " << size.y << " high, from " << piece.Min.x
                    << ", " << piece.Min.y;
            }
            m_Ate = true;
        }
    }
};

const bool s_Registered = [] {
    for (const eFruit fruit : {eFruit::LAID, eFruit::TAPPED, eFruit::HEAPED})
        for (const Engine::Vector2Int& screen : {Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}})
            testing::RegisterTest("CupcakeBitesPlay",
                                  fmt::format("Cupcakes2{}At{}x{}",
                                              fruit == eFruit::TAPPED   ? "WithTappedFruit"
                                              : fruit == eFruit::HEAPED ? "HeapedWithFruitOnTwoColours"
                                                                        : "",
                                              screen.x, screen.y)
                                      .c_str(),
                                  nullptr, nullptr, __FILE__, __LINE__,
                                  [screen, fruit]() -> RecipePlayer* { return new CupcakeBitesPlayer(screen, fruit); });
    return true;
}();

}

}
