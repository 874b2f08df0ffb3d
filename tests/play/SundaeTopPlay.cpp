#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/menu/photos/BakingPhotoManager.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/SprinklesCanvas.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "game/steps/layers/LayerStepViews.h"
#include "play/RecipePlayer.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Bounds;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// What the glass holds on top, the ice cream and its sauce, as the child sees it: the spoon that leans out of the
/// sauce is left out.
std::optional<Bounds> FindDrawnTop(Engine::SceneObject& sundae) {
    std::optional<Bounds> top;
    for (const char* layer : {"IceCream", "Coulis"}) {
        const Ref<Engine::SceneObject> place = sundae.FindDescendant(layer);
        if (!place) continue;
        for (const Ref<Engine::Renderer>& renderer : place->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*renderer) || renderer->GetObject().GetComponentInParent<CoulisSpoon>()) continue;
            if (top)
                top->Encapsulate(renderer->GetBounds());
            else
                top = renderer->GetBounds();
        }
    }
    return top;
}

/// A child who waits for the hand that shows how to sprinkle the sundae and does as it shows, then taps a treat in the
/// tray again and again: the hand's stroke is longer than the hand, so that it does not read as a tap (a tap sprinkles
/// a single stamp), and every tapped treat lands on the ice cream, not in the air by the glass's rim or on the spoon;
/// then eats the sundae from the bottom of the glass.
class SundaeTopPlayer : public RecipePlayer {
public:
    SundaeTopPlayer() : RecipePlayer("BrowniesSundae2", false) {}

protected:
    std::string GetShotFolder() const override { return ""; }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (const Ref<DoughvaleSprinklesStepView> sprinkles = view.As<DoughvaleSprinklesStepView>()) {
            WatchSprinklesHand();
            if (HasFatalFailure()) return;
            FollowSprinklesHand(sprinkles);
        }
        if (const Ref<DoughvaleDecoratingStepView> decorating = view.As<DoughvaleDecoratingStepView>()) {
            TapTreats(decorating);
            if (HasFatalFailure()) return;
            TakeThePhoto(decorating, name);
            return;
        }
        if (const Ref<DoughvaleEatingStepView> eating = view.As<DoughvaleEatingStepView>()) {
            EatTheBottomFirst(eating);
            if (HasFatalFailure()) return;
            TapNextButton(eating, name);
            return;
        }
        RecipePlayer::PlayStep(view, name);
    }

    void TestBody() override {
        RecipePlayer::TestBody();
        EXPECT_TRUE(m_SawHand) << "no hand showed how to sprinkle";
        EXPECT_TRUE(m_TappedTreats) << "no treat was tapped";
        EXPECT_TRUE(m_SawPhoto) << "no photo was taken of the sundae";
        EXPECT_TRUE(m_AteTheBottom) << "the brownies at the bottom of the glass were not eaten";
    }

private:
    bool m_SawHand = false;
    bool m_TappedTreats = false;
    bool m_SawPhoto = false;
    bool m_AteTheBottom = false;

    /// Bites along the bottom of the glass, where the brownies lie, before all else: once they are eaten, nothing of
    /// the ice cream and sauce over them stays in the air in the glass.
    void EatTheBottomFirst(const Ref<DoughvaleEatingStepView>& view) {
        const auto offered = [&] {
            return !view || (view->GetCanvas()->IsEnabled() && view->GetCanvas()->Renderer->IsEnabled());
        };
        ASSERT_TRUE(StepUntil(offered, 12)) << "the sundae cannot be bitten";
        StepSeconds(0.5f);
        // Where the whole sundae lies in its glass, before the first bite: what is left of it must lie there.
        const TreatFoot foot = FindTreatFoot(*view);
        std::vector<DrawnPiece> pieces = FindDrawnPiecesOfTreat(*view);
        ASSERT_FALSE(pieces.empty()) << "no sundae is drawn";
        float left = pieces.front().Min.x, right = pieces.front().Max.x, bottom = pieces.front().Min.y;
        for (const DrawnPiece& piece : pieces) {
            left = std::min(left, piece.Min.x);
            right = std::max(right, piece.Max.x);
            bottom = std::min(bottom, piece.Min.y);
        }
        // A tap beside the sundae sets the bite's size for it and bites nothing.
        Tap({right + 200, bottom});
        Step();
        for (int round = 0; round < 2 && view && view->GetCanvas()->IsEnabled(); ++round)
            for (float x = left + 10; x <= right - 10 && view && view->GetCanvas()->IsEnabled(); x += 30) {
                Tap({x, bottom + 20});
                StepSeconds(0.3f);
                if (!view || !view->GetCanvas()->IsEnabled()) break;
                Screenshot(fmt::format("sundae-eaten-from-the-bottom-{:.0f}-{}", x, round));
                for (const std::string& fault : FindFloatingPiecesOfTreat(*view, foot, false))
                    ADD_FAILURE() << "bitten at " << x << ", " << round << ": " << fault;
                m_AteTheBottom = true;
            }
        ASSERT_TRUE(view);
    }

    /// The card's photo is of the sundae as the child made it: the spoon that poured its sauce is not in it.
    void TakeThePhoto(const Ref<DoughvaleDecoratingStepView>& view, const std::string& name) {
        const Ref<Engine::SceneObject> sundae = &view->GetDecoratingTarget()->GetObject();
        const Ref<CoulisSpoon> spoon = sundae->GetComponentInChildren<CoulisSpoon>();
        ASSERT_TRUE(spoon) << "no spoon was left in the glass by the sauce";
        const auto before = BakingPhotoManager::Instance()->GetRecipePhoto();
        TapNextButton(view, name);
        m_SawPhoto = StepUntil([&] { return BakingPhotoManager::Instance()->GetRecipePhoto() != before; }, 3);
        for (const Ref<Engine::Renderer>& renderer : spoon->GetComponentsInChildren<Engine::Renderer>())
            EXPECT_FALSE(IsDrawn(*renderer)) << "the spoon's " << renderer->GetObject().GetName() << " is in the photo";
    }

    void WatchSprinklesHand() {
        float left = std::numeric_limits<float>::max(), right = -left, handWidth = 0;
        (void)StepUntil(
            [&] {
                // The hand lies with the sprinkles on the dessert, which the step only shows.
                for (const Ref<DoughvaleDragHint>& hint : Engine::FindComponents<DoughvaleDragHint>()) {
                    const Ref<Engine::SceneObject> hand = hint->GetObject().FindChild("Hand");
                    const Ref<Engine::SceneObject> finger = hand ? hand->FindDescendant("Finger") : nullptr;
                    const Ref<Engine::Renderer> picture = finger ? finger->GetComponent<Engine::Renderer>() : nullptr;
                    if (!picture || !IsDrawn(*picture)) continue;
                    m_SawHand = true;
                    left = std::min(left, finger->GetPosition().x);
                    right = std::max(right, finger->GetPosition().x);
                    handWidth = std::max(handWidth, picture->GetBounds().Size.x);
                }
                return false;
            },
            9);
        if (m_SawHand) {
            EXPECT_GT(right - left, handWidth)
                << "the hand's stroke, " << right - left << " units, is shorter than the " << handWidth
                << " units of the hand: it looks like a tap";
        }
    }

    /// The frame of the hand's showing pictured, once it rubs over the sundae.
    static constexpr size_t RUBBING_SHOT = 90;

    /// Watches one showing of the hand from its press to its lift: it presses on the sundae's top, not on a shaker in
    /// the tray, and sprinkles fall from its finger as it rubs. Then does the same with a finger: the sundae is
    /// sprinkled, and heard.
    void FollowSprinklesHand(const Ref<DoughvaleSprinklesStepView>& view) {
        ASSERT_FALSE(view->GetCanvases().empty());
        const Ref<SprinklesCanvas> canvas = view->GetCanvases().front();
        const Bounds top = canvas->GetSprinkledArea();
        std::vector<Vector2> path;
        int fell = 0;
        bool lifted = false;
        (void)StepUntil(
            [&] {
                const std::optional<Vector2> finger = FindPressedFinger();
                if (finger) {
                    path.push_back(*finger);
                    if (canvas->GetFallingSprinkles())
                        fell = std::max(fell, canvas->GetFallingSprinkles()->GetParticleCount());
                    if (path.size() == RUBBING_SHOT) Screenshot("sundae-sprinkles-hand");
                }
                lifted = !finger && !path.empty();
                return lifted;
            },
            12);
        ASSERT_TRUE(lifted && path.size() > 1) << "no hand pressed and lifted";
        EXPECT_TRUE(top.Contains({path.front().x, path.front().y, top.Center.z}))
            << "the hand presses beside the sundae's top, at " << path.front().x << ", " << path.front().y
            << ", not within " << top.GetMin().x << ", " << top.GetMin().y << " to " << top.GetMax().x << ", "
            << top.GetMax().y;
        EXPECT_GT(fell, 3) << "no sprinkles fall from the hand's finger";
        if (!view) return;
        bool heard = false;
        Press(path.front());
        for (const Vector2& point : path) {
            MoveTo(point, Engine::Time::FRAME);
            heard = heard || view->IsSFXPlaying();
        }
        Release();
        StepSeconds(0.5f);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->GetRecipeStep()->GetAddedItems().empty()) << "doing what the hand showed sprinkled nothing";
        EXPECT_TRUE(heard) << "doing what the hand showed was silent";
    }

    /// Where a hint hand's finger is drawn pressed down now.
    static std::optional<Vector2> FindPressedFinger() {
        for (const Ref<HintAnimation>& hint : Engine::FindComponents<HintAnimation>())
            for (const Ref<Kelto::Sprites::KeltoSprite>& sprite :
                 hint->GetComponentsInChildren<Kelto::Sprites::KeltoSprite>()) {
                const Ref<Engine::Renderer> drawn = sprite->GetObject().GetComponent<Engine::Renderer>();
                if (drawn && IsDrawn(*drawn) &&
                    (sprite->GetCurrentSprite() == "HandPressed" || sprite->GetCurrentSprite() == "HandDown"))
                    return Vector2(sprite->GetObject().GetPosition());
            }
        return std::nullopt;
    }

    void TapTreats(const Ref<DoughvaleDecoratingStepView>& view) {
        StepSeconds(1.5f);
        const Ref<Doughvale::ScrollItemController> scroller =
            view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        ASSERT_GT(scroller->GetContainerCount(), 0);
        const Vector2 treat(scroller->GetItemContainer(0)->GetObject().GetPosition());
        for (int tap = 0; tap < 10; ++tap) {
            Tap(treat);
            StepSeconds(0.2f);
        }
        m_TappedTreats = true;
        const std::optional<Bounds> top = FindDrawnTop(view->GetDecoratingTarget()->GetObject());
        ASSERT_TRUE(top) << "the glass holds nothing on top";
        for (const auto& sticker : view->GetStage()->GetStickersOnStage()) {
            const Vector2 at(sticker->GetObject().GetPosition());
            EXPECT_TRUE(at.x > top->GetMin().x && at.x < top->GetMax().x && at.y > top->GetMin().y &&
                        at.y < top->GetMax().y)
                << "a tapped treat at " << at.x << ", " << at.y << ", off the ice cream (" << top->GetMin().x << ", "
                << top->GetMin().y << " to " << top->GetMax().x << ", " << top->GetMax().y << ")";
        }
    }
};

const bool s_Registered = [] {
    testing::RegisterTest("SundaeTopPlay", "BrowniesSundae2", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> RecipePlayer* { return new SundaeTopPlayer(); });
    return true;
}();

}

}
