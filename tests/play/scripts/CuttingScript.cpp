#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/DroppableIngredient.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/cutting/FruitPopIngredientCuttingStepView.h"
#include "game/steps/cutting/IngredientCuttingStepView.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"
#include "play/RecipePlayer.h"
#include "play/scripts/TrayTouch.h"
#include "support/Drawn.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// What the script needs of either cutting screen.
struct Board {
    std::function<Ref<CuttingTool>()> Knife;
    std::function<Ref<SlicingSequence>()> Cuttable;
    std::function<bool()> Choosing;
    std::function<bool()> Dropping;
};

std::optional<Board> BoardOf(const Ref<RecipeStepViewBase>& step) {
    if (const Ref<IngredientCuttingStepViewBase> view = step.As<IngredientCuttingStepViewBase>())
        return Board{
            [view] { return view ? view->GetCuttingTool() : nullptr; },
            [view] { return view ? view->GetCuttingSequence() : nullptr; },
            [view] {
                return view && view->GetCurrentState() ==
                                   IngredientCuttingStepViewBase::eCuttingIngredientState::CHOOSING_INGREDIENT;
            },
            [view] { return view && view->GetDroppableIngredient() && view->GetDroppableIngredient()->IsDropping(); }};
    if (const Ref<FruitPopIngredientCuttingStepView> view = step.As<FruitPopIngredientCuttingStepView>())
        return Board{
            [view] { return view ? view->GetCuttingTool() : nullptr; },
            [view] { return view ? view->GetCuttingSequence() : nullptr; },
            [view] {
                return view && view->GetCurrentState() ==
                                   FruitPopIngredientCuttingStepView::eCuttingIngredientState::CHOOSING_INGREDIENT;
            },
            [view] { return view && view->GetDroppableIngredient() && view->GetDroppableIngredient()->IsDropping(); }};
    return std::nullopt;
}

/// Taps the tray's item nearest the middle of its shelf, which is never cut off at an edge.
bool TapMiddleItem(RecipePlayer& player, const Ref<RecipeStepViewBase>& view) {
    const Ref<BakingTrayController> tray = view->GetTrayController();
    if (!tray || !player.StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 5))
        return false;
    player.StepSeconds(0.6f);
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    const float middle = scroller->GetObject().GetPosition().x;
    std::string nearest;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i);
            container && container->GetObject().IsActiveInHierarchy() && !container->ItemID.empty() &&
            std::abs(container->GetObject().GetPosition().x - middle) < best) {
            best = std::abs(container->GetObject().GetPosition().x - middle);
            nearest = container->ItemID;
        }
    return !nearest.empty() && TapTrayItem(player, view, nearest);
}

/// Left alone at its first cut, the knife gives a shake that a child sees, to say that it is the thing to use next.
void WatchTheKnifeNudge(RecipePlayer& player, const Board& board, const std::string& name) {
    constexpr float SEEN = 6;
    const Ref<CuttingTool> knife = board.Knife();
    if (!knife) return;
    const Vector2 rest(knife->GetObject().GetPosition());
    float farthest = 0;
    (void)player.StepUntil(
        [&] {
            if (board.Knife())
                farthest = std::max(farthest, glm::distance(Vector2(board.Knife()->GetObject().GetPosition()), rest));
            return !board.Knife() || farthest > SEEN;
        },
        InactivityObject::FIRST_WAIT_DELAY + 1.5f);
    EXPECT_GT(farthest, SEEN) << "the knife left alone at its cut is never seen to shake on " << name;
    player.StepSeconds(InactivityObject::ANIMATION_DURATION + 0.2f);
}

/// Slides the knife down each cut of the ingredient on the board, past its end, as a finger does.
void CutAll(RecipePlayer& player, const Board& board, const std::string& name, bool shoot) {
    for (int cut = 0; cut < 6; ++cut) {
        const bool ready = player.StepUntil(
            [&] {
                const Ref<CuttingTool> knife = board.Knife();
                const Ref<SlicingSequence> cuttable = board.Cuttable();
                if (!cuttable || cuttable->IsSequenceDone()) return true;
                const Ref<SliceSection> section = cuttable->GetCurrentSliceSection();
                // The knife has come to the cut's start and can be held.
                return knife && section && knife->GetTouchableObject()->IsActive() &&
                       glm::distance(Vector2(knife->GetObject().GetPosition()),
                                     Vector2(section->GetCurrentTip()->GetPosition())) < 30;
            },
            6);
        const Ref<SlicingSequence> cuttable = board.Cuttable();
        if (!cuttable || cuttable->IsSequenceDone()) return;
        if (!ready) {
            player.Shot(name, "knife-lost");
            ADD_FAILURE() << "the knife never came to a cut on " << name;
            return;
        }
        player.StepSeconds(0.3f);
        if (shoot && cut == 0) WatchTheKnifeNudge(player, board, name);
        const Ref<CuttingTool> knife = board.Knife();
        const Vector2 start(knife->GetObject().GetPosition());
        const Vector2 end(cuttable->GetCurrentSliceSection()->GetEndTip()->GetPosition());
        const Vector2 along = end - start;
        player.Press(start);
        player.MoveTo(start + along * 0.5f, 0.4f);
        if (shoot && cut == 0) player.Shot(name, "2-cutting");
        player.MoveTo(end + along * 0.1f, 0.4f);
        player.StepSeconds(0.8f);
        player.Release();
        player.StepSeconds(0.4f);
    }
}

/// Whether any of the object's pictures shows on the screen now.
bool ShowsOnScreen(const Engine::SceneObject& object) {
    const Engine::Bounds drawn = GetDrawnBounds(object);
    return drawn.GetMax().x > drawn.GetMin().x && drawn.GetMin().x < StepItemPositionner::GetScreenEdge(false) &&
           drawn.GetMax().x > StepItemPositionner::GetScreenEdge(true);
}

/// Once the arrow is tapped the step is over: while the instructor says so no hand asks for more, and the knife
/// block leaves the counter with the board rather than stand there alone until the next screen comes.
void WatchTheCounterClose(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<IngredientCuttingStepViewBase> view = step.As<IngredientCuttingStepViewBase>();
    const Ref<IngredientCuttingSceneSetup> setup = view ? view->GetCustomSceneSetup() : nullptr;
    const Ref<Engine::SceneObject> rest = setup ? setup->GetToolAnchor() : nullptr;
    const Ref<Engine::SceneObject> block = rest ? rest->GetParent() : nullptr;
    const Ref<RecipeItem> board = view ? view->GetCuttingBoard() : nullptr;
    if (!block || !board) return;
    int handFrames = 0;
    bool blockAlone = false;
    for (float time = 0; view && time < 15; time += Engine::Time::FRAME) {
        for (const Ref<HintAnimation>& hint : Engine::FindComponents<HintAnimation>())
            for (const Ref<Engine::Renderer>& picture : hint->GetComponentsInChildren<Engine::Renderer>())
                if (IsDrawn(*picture) && IsOnScreen(Vector2(picture->GetObject().GetPosition()))) {
                    ++handFrames;
                    break;
                }
        // What the step's last frame shows stays on the screen while the next one loads.
        if (board && block && !ShowsOnScreen(board->GetObject()) && ShowsOnScreen(*block)) blockAlone = true;
        player.StepSeconds(Engine::Time::FRAME);
    }
    EXPECT_EQ(handFrames, 0) << "a hint hand shows in " << handFrames << " frames as " << name << " closes";
    EXPECT_FALSE(blockAlone) << "the knife block stands alone on the counter as " << name << " ends";
}

/// Picks the tray's first fruit, cuts it and lets its pieces fall, until the step ends by itself or offers the
/// next button.
bool PlayCutting(RecipePlayer& player, const Ref<RecipeStepViewBase>& view, const std::string& name) {
    const std::optional<Board> board = BoardOf(view);
    if (!board) return false;
    for (int pick = 0; view && pick < 6; ++pick) {
        if (!player.StepUntil([&] { return !view || board->Choosing(); }, 15)) {
            ADD_FAILURE() << "the tray never came back on " << name;
            return true;
        }
        if (!view) return true;
        if (pick >= 2 && view->GetNextButton()->GetObject().IsActiveInHierarchy()) break;
        // A tap that only stops the tray's scrolling puts nothing on the board: the child taps again.
        bool picked = false;
        for (int tap = 0; tap < 3 && !picked && view; ++tap) {
            if (!TapMiddleItem(player, view)) {
                ADD_FAILURE() << "nothing to pick on " << name;
                return true;
            }
            // With a choice of knives, the first pick asks which one.
            if (player.StepUntil([&] { return RecipePlayer::GetViewKey() == "APPLIANCE_MENU"; }, 1))
                player.ChooseAppliance();
            picked = player.StepUntil([&] { return !view || board->Cuttable(); }, 2);
        }
        if (!picked) {
            ADD_FAILURE() << "the pick put nothing on the board on " << name;
            return true;
        }
        CutAll(player, *board, name, pick == 0);
        // The pieces of the first fruit in the middle picture, those of the last one at the end.
        if (player.StepUntil([&] { return !view || board->Dropping(); }, 8) && view) {
            player.StepSeconds(1.2f);
            player.Shot(name, pick == 0 ? "2-middle" : "3-end");
        }
    }
    if (!view) return true;
    EXPECT_TRUE(player.StepUntil([&] { return view && view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 10))
        << "no next button on " << name;
    player.Shot(name, "3-end");
    player.TapNextButton(view, name);
    WatchTheCounterClose(player, view, name);
    return true;
}

/// Picks a fruit and starts cutting it, before the child goes home.
bool BeginCutting(RecipePlayer& player, const Ref<RecipeStepViewBase>& view, const std::string&) {
    const std::optional<Board> board = BoardOf(view);
    if (!board) return false;
    EXPECT_TRUE(TapMiddleItem(player, view)) << "nothing to pick";
    if (player.StepUntil([&] { return board->Knife() && board->Knife()->GetTouchableObject()->IsActive(); }, 6)) {
        const Vector2 start(board->Knife()->GetObject().GetPosition());
        player.Press(start);
        player.MoveTo(start + Vector2(0, -60), 0.3f);
        player.Release();
    }
    return true;
}

const bool s_Cut = AddTouchScript(PlayCutting, BeginCutting);

}

}
