#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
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
#include <tuple>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Bounds;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// A child who lays fruit on the tart, a cherry at its front, blueberries in its middle with a strawberry laid over
/// them and a cherry by its right end, and eats it where it sees it, the fruit first, until the step offers another:
/// each tap takes about a mouthful, no more than a mouthful and a half but for the last, which takes the last crumbs,
/// and leaves nothing of the tart floating.
class TartBitesPlayer : public FruitBitesPlayer {
public:
    explicit TartBitesPlayer(Engine::Vector2Int screen)
        : FruitBitesPlayer("PometteTarvelle2", screen, "the tart was not bitten") {}

private:
    /// Where each fruit was laid, and in which box it is drawn.
    std::vector<std::pair<Vector2, Bounds>> m_Fruit;

    std::string GetShotName(const std::string& moment) const {
        return fmt::format("tart-bites-{}x{}-{}", m_Screen.x, m_Screen.y, moment);
    }

    void PutFruitOn(const Ref<DoughvaleDecoratingStepView>& view) override {
        StepSeconds(1.5f);
        const Ref<RecipeItem> tart = view->GetDecoratingTarget();
        ASSERT_TRUE(tart);
        const Ref<Engine::SceneObject> cream = tart->GetObject().FindChild("Treat/Cream");
        ASSERT_TRUE(cream);
        const Bounds box = cream->GetComponent<Engine::Renderer>()->GetBounds();
        const Vector2 half = Vector2(box.Size) / 2.0f;
        // Each where a child lays it, as shares of the cream's half size from its middle.
        const std::vector<std::pair<const char*, Vector2>> laid{{"FruitCherry", {-0.45f, -0.55f}},
                                                                {"FruitBlueberries", {0.1f, 0.1f}},
                                                                {"FruitStrawberry", {0.3f, 0.2f}},
                                                                {"FruitCherry", {0.8f, 0}}};
        for (const auto& [id, share] : laid) {
            const std::optional<Vector2> from = FindTrayItemAt(*view, id);
            ASSERT_TRUE(from) << "the tray lacks " << id;
            Press(*from);
            MoveTo(Vector2(box.Center) + share * half, 0.5f);
            StepSeconds(0.2f);
            Release();
            StepSeconds(0.8f);
        }
        Screenshot(GetShotName("fruit"));
    }

    void Eat(const Ref<DoughvaleEatingStepView>& view) override {
        const Ref<EatingCanvas> canvas = view->GetCanvas();
        ASSERT_TRUE(StepUntil([&] { return !view || (canvas->IsEnabled() && canvas->Renderer->IsEnabled()); }, 12))
            << "the tart cannot be bitten";
        StepSeconds(0.5f);
        const TreatFoot foot = FindTreatFoot(*view);
        const Ref<RecipeItem> tart = view->GetRecipeItem();
        ASSERT_TRUE(tart);
        // The fruit is what a child taps first, each where it shows: a pair of cherries hangs from its stems on
        // either side of the middle of its picture, and the child taps the lower cherry.
        std::vector<std::pair<Vector2, Bounds>> fruit;
        for (const Ref<EdibleDecoration>& decoration :
             tart->GetComponentsInChildren<EdibleDecoration>(Engine::eSearch::INCLUDE_INACTIVE)) {
            const Engine::SceneObject& object = decoration->GetObject();
            const bool isCherry = object.GetName().starts_with("FruitCherry");
            std::optional<Bounds> drawn;
            for (const Ref<Engine::Renderer>& renderer :
                 object.GetComponentsInChildren<Engine::Renderer>(Engine::eSearch::INCLUDE_INACTIVE)) {
                if (!drawn) {
                    drawn = renderer->GetBounds();
                } else {
                    drawn->Encapsulate(renderer->GetBounds());
                }
            }
            const Vector2 at(object.TransformPoint(isCherry ? Engine::Vector3(-22, -24, 0) : Engine::Vector3(0)));
            fruit.emplace_back(at, drawn.value_or(Bounds{Engine::Vector3(at, 0), Engine::Vector3(0)}));
        }
        Screenshot(GetShotName("00"));
        const float perUnit = PixelsPerUnit();
        const Vector2 middle = WindowMiddle();
        const auto offered = [&] { return !view || view->GetResetButton()->GetObject().IsActiveInHierarchy(); };
        for (int tap = 1; tap <= 60 && !offered() && !HasFatalFailure(); ++tap) {
            // The hint hand lies over the tart until the first bite: what it hides is left out before and after.
            const std::optional<Bounds> hand = FindHintHand(*view);
            const TreatFoot before = FindTreatFoot(*view);
            std::optional<Vector2> at;
            std::optional<Bounds> topping;
            if (static_cast<size_t>(tap) <= fruit.size()) {
                std::tie(at, topping) = fruit[static_cast<size_t>(tap) - 1];
            } else {
                for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(*view))
                    if (piece.Pixels > CRUMB_PIXELS) {
                        at = piece.Middle;
                        break;
                    }
            }
            if (!at) {
                StepSeconds(1.5f);
                continue;
            }
            Tap(*at);
            StepSeconds(0.8f);
            m_Ate = true;
            Screenshot(GetShotName(fmt::format("{:02}", tap)));
            const TreatFoot after = FindTreatFoot(*view);
            // What is drawn of the tart, but for what the fruit tapped and the hand covered: a fruit goes whole with
            // the tap, and the tart under it shows.
            const auto count = [&](const TreatFoot& drawn) {
                int shown = 0;
                for (size_t pixel = 0; pixel < drawn.Drawn.size(); ++pixel) {
                    const Vector2 point = (Vector2(static_cast<float>(pixel % static_cast<size_t>(drawn.Width)),
                                                   static_cast<float>(pixel / static_cast<size_t>(drawn.Width))) -
                                           middle) /
                                          perUnit;
                    shown += drawn.Drawn[pixel] && !IsOver(topping, point) && !IsOver(hand, point);
                }
                return shown;
            };
            const float mouthful = std::numbers::pi_v<float> / 4 * canvas->GetBrushWorldWidth() *
                                   canvas->GetBrushWorldHeight() * perUnit * perUnit;
            const float taken = static_cast<float>(count(before) - count(after)) / mouthful;
            const std::string where = fmt::format("tap {} at ({:.0f}, {:.0f})", tap, at->x, at->y);
            // The tap that eats the tart up takes the last crumbs with it.
            if (offered()) break;
            EXPECT_LE(taken, 1.5f) << where << (topping ? " on a fruit" : "") << " took " << taken << " bites";
            for (const std::string& fault : FindFloatingPiecesOfTreat(*view, foot))
                ADD_FAILURE() << where << ": " << fault;
        }
        EXPECT_TRUE(StepUntil(offered, 3)) << "the tart was not eaten up";
    }
};

const bool s_Registered = [] {
    for (const Engine::Vector2Int& screen : {Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}})
        testing::RegisterTest("TartBitesPlay", fmt::format("PometteTarvelle2At{}x{}", screen.x, screen.y).c_str(),
                              nullptr, nullptr, __FILE__, __LINE__,
                              [screen]() -> RecipePlayer* { return new TartBitesPlayer(screen); });
    return true;
}();

}

}
