#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/DroppableIngredient.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/sweets/FruitPopBowlContentController.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/cutting/FruitPopIngredientCuttingStepView.h"
#include "game/steps/cutting/IngredientCuttingStepView.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"
#include "support/Drawn.h"
#include "support/HeardClips.h"
#include "support/Pictures.h"

#include <fmt/ranges.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>

namespace Kelto::Baking::IngredientCuttingStepTests {

using eState = IngredientCuttingStepViewBase::eCuttingIngredientState;
using ePopState = FruitPopIngredientCuttingStepView::eCuttingIngredientState;

constexpr const char* VOICES = R"(<VoiceOvers>
    <CustomVoiceOver key="SLICE"><VoiceOver path="Cutting_Slice" /></CustomVoiceOver>
    <CustomVoiceOver key="ADD_MORE"><VoiceOver path="Cutting_AddMore" /></CustomVoiceOver>
    <CustomVoiceOver key="TAP_ARROW"><VoiceOver path="Cutting_TapArrow" /></CustomVoiceOver></VoiceOvers>)";

constexpr const char* TRAY = R"(<Tray><ScrollData name="a" spriteAtlas="Fruit"><ScrollItem name="Banana" />
    <ScrollItem name="Mango" /><ScrollItem name="Kale" /><ScrollItem name="Flour" /></ScrollData></Tray>)";

/// A cutting step between two empty ones, with the fruit knife unless the step says otherwise.
std::string CuttingRecipe(const std::string& kind, const std::string& attributes, bool bowl,
                          const std::string& appliances = R"(<Appliance name="FruitKnife" />)") {
    const std::string component = bowl ? R"(<components><component name="Bowl" /></components>)" : "";
    return fmt::format(R"(<recipe>
        <Components><Component name="Bowl" prefabName="MixingBowl" type="BOWL" /></Components>
        <steps>
          <Empty stepNickName="Before" />
          <{0} stepNickName="Cut" {1}>{2}
            <Appliances applianceType="Knife">{3}</Appliances>{4}{5}
          </{0}>
          <Empty stepNickName="After">{2}</Empty>
        </steps></recipe>)",
                       kind, attributes, component, appliances, TRAY, VOICES);
}

class CuttingStepTest : public Testing::StepRecipeTest {
protected:
    template <class View>
    Ref<View> Open(const std::string& recipe) {
        StartRecipe("Cutting", recipe);
        return WaitForScreen<View>();
    }

    /// Opens a knife step that cuts these four fruits, one after the other, into the bowl.
    Ref<IngredientCuttingStepViewBase> OpenKnifeStep(const std::array<const char*, 4>& fruits) {
        return Open<IngredientCuttingStepViewBase>(fmt::format(R"(<recipe>
        <Components><Component name="Bowl" prefabName="MixingBowl" type="BOWL" /></Components>
        <steps><Empty stepNickName="Before" />
        <DoughvaleIngredientCutting stepNickName="Cut" maxNumberOfIngredientToAdd="4">
          <components><component name="Bowl" /></components>
          <Appliances applianceType="Knife"><Appliance name="FruitKnife" /></Appliances>
          <Tray><ScrollData name="a" spriteAtlas="Fruit"><ScrollItem name="{}" /><ScrollItem name="{}" />
            <ScrollItem name="{}" /><ScrollItem name="{}" /></ScrollData></Tray>{}
        </DoughvaleIngredientCutting><Empty stepNickName="After" /></steps></recipe>)",
                                                               fruits[0], fruits[1], fruits[2], fruits[3], VOICES));
    }

    /// Taps the tray's item of that id as the tray hands it over.
    static void Pick(const Ref<RecipeStepViewBase>& view, const std::string& id) {
        const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id) {
                dynamic_cast<IBakingTrayListener*>(view.Get())->OnItemTouchTap(container);
                return;
            }
        ADD_FAILURE() << id << " is not in the tray";
    }

    /// Lets go of the knife past each cut's auto-complete point, one cut after another; `atEachCut` looks at the knife
    /// waiting over each cut before it is let go.
    void CutAll(const std::function<Ref<CuttingTool>()>& knife, const std::function<Ref<SlicingSequence>()>& cuttable,
                const std::function<void(int cut, const Ref<CuttingTool>&)>& atEachCut = {}) {
        for (int cut = 0; cut < 4 && cuttable() && !cuttable()->IsSequenceDone(); ++cut) {
            ASSERT_TRUE(StepUntil([&] { return knife() && knife()->GetTouchableObject()->IsActive(); }, 5))
                << "the knife never came to the cut";
            if (atEachCut) atEachCut(cut, knife());
            const int index = cuttable()->GetCurrentIndex();
            knife()->AutoCompleteCut();
            ASSERT_TRUE(StepUntil([&] { return !cuttable() || cuttable()->GetCurrentIndex() != index; }, 5));
        }
    }
    void CutAll(const Ref<IngredientCuttingStepViewBase>& view,
                const std::function<void(int cut, const Ref<CuttingTool>&)>& atEachCut = {}) {
        CutAll([view] { return view ? view->GetCuttingTool() : nullptr; },
               [view] { return view ? view->GetCuttingSequence() : nullptr; }, atEachCut);
    }
    /// The fruit pops' own first step, with a fruit picked, cut and starting to fall into the mould.
    void CutIntoTheMould(const std::string& fruit, Ref<FruitPopIngredientCuttingStepView>& view) {
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("FruitPops"));
        WaitForFlow();
        view = WaitForScreen<FruitPopIngredientCuttingStepView>();
        ASSERT_TRUE(view && view->GetBowl());
        ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CHOOSING_INGREDIENT; }, 15));
        Pick(view, fruit);
        ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CUTTING; }, 8));
        ASSERT_NO_FATAL_FAILURE(CutAll([view] { return view ? view->GetCuttingTool() : nullptr; },
                                       [view] { return view ? view->GetCuttingSequence() : nullptr; }));
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(view->GetDroppableIngredient()); }, 8))
            << "no fruit falls";
    }

    static float Recorded(const Ref<IngredientCuttingStepViewBase>& view, const std::string& id) {
        const auto& record = view->GetStep()->GetAddedIngredients();
        const auto found = record.find(id);
        return found == record.end() ? 0 : found->second.GetQuantity();
    }
    static float InRecipe(const std::string& id) {
        const auto& totals = RecipeManager::Instance()->GetCurrentRecipeIngredients();
        const auto found = totals.find(id);
        return found == totals.end() ? 0 : found->second.GetQuantity();
    }
    static float InBowl(const Ref<Bowl>& bowl, const std::string& id) {
        const auto& content = bowl->GetCurrentIngredientsInBowl();
        const auto found = content.find(id);
        return found == content.end() ? 0 : found->second;
    }
    static bool NextShown(const Ref<RecipeStepViewBase>& view) {
        return view->GetNextButton()->GetObject().IsActiveInHierarchy();
    }
    /// The way the hand shows a cut: where its finger goes down, then where it glides, as drawn frame after frame.
    std::vector<Vector2> WatchHand() {
        const auto shown = []() -> Ref<DoughvaleDragHint> {
            for (const Ref<DoughvaleDragHint>& hint : FindComponents<DoughvaleDragHint>())
                if (const Ref<SceneObject> hand = hint->GetObject().FindChild("Hand");
                    hand && hand->IsActiveInHierarchy())
                    return hint;
            return nullptr;
        };
        std::vector<Vector2> way;
        if (!StepUntil([&] { return shown() != nullptr; }, 12)) return way;
        for (Ref<DoughvaleDragHint> hint = shown(); hint && shown() == hint; Step())
            if (const Vector2 point(hint->GetObject().GetPosition()); way.empty() || point != way.back())
                way.push_back(point);
        return way;
    }
    /// The drag hint whose hand shows, once one does; none after 12 s.
    Ref<DoughvaleDragHint> WaitForShownHand() {
        Ref<DoughvaleDragHint> hint;
        (void)StepUntil(
            [&] {
                for (const Ref<DoughvaleDragHint>& each : FindComponents<DoughvaleDragHint>())
                    if (const Ref<SceneObject> hand = each->GetObject().FindChild("Hand");
                        hand && hand->IsActiveInHierarchy())
                        hint = each;
                return hint != nullptr;
            },
            12);
        return hint;
    }

    bool WaitForChoice(const Ref<IngredientCuttingStepViewBase>& view) {
        return StepUntil([&] { return view && view->GetCurrentState() == eState::CHOOSING_INGREDIENT; }, 15);
    }
};

TEST_F(CuttingStepTest, TwoFruitsAreCutAndDroppedEachCountedOnceAndTheStepEndsAtItsMaximum) {
    const Ref<IngredientCuttingStepViewBase> view = Open<IngredientCuttingStepViewBase>(CuttingRecipe(
        "DoughvaleIngredientCutting", R"(maxNumberOfIngredientToAdd="2" removeUsedItemsFromScrollData="true")", true));
    ASSERT_TRUE(view);
    ASSERT_TRUE(WaitForChoice(view));
    EXPECT_FALSE(NextShown(view)) << "nothing is cut yet";
    Pick(view, "Banana");
    ASSERT_EQ(view->GetCurrentState(), eState::CUTTING);
    const Ref<SlicingSequence> banana = view->GetCuttingSequence();
    ASSERT_TRUE(banana && view->GetCuttingTool());

    // The tray is closed for the banana's time on the board: another pick changes nothing.
    Pick(view, "Mango");
    EXPECT_EQ(view->GetCuttingSequence(), banana);
    EXPECT_EQ(view->GetCurrentIngredient(), "Banana");
    EXPECT_EQ(view->GetCurrentState(), eState::CUTTING);

    ASSERT_NO_FATAL_FAILURE(CutAll(view));
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == eState::DROPPING; }, 6));
    EXPECT_TRUE(view->GetDroppableIngredient());
    ASSERT_TRUE(WaitForChoice(view));
    EXPECT_FALSE(banana) << "the banana left with the board";
    EXPECT_EQ(Recorded(view, "Banana"), 1);
    EXPECT_EQ(InRecipe("Banana"), 1);
    EXPECT_EQ(InBowl(view->GetBowl(), "Banana"), 60);
    EXPECT_TRUE(NextShown(view)) << "with no minimum, the child may stop after one";
    EXPECT_EQ(view->GetHiddenItems(), std::vector<std::string>{"Banana"});

    Pick(view, "Mango");
    ASSERT_NO_FATAL_FAILURE(CutAll(view));
    ASSERT_TRUE(StepUntil([&] { return GetNickName() == "After"; }, 15)) << "the second fruit ends the step";
    const auto step = std::dynamic_pointer_cast<IngredientCuttingRecipeStep>(
        RecipeManager::Instance()->GetRecipe()->GetRecipeSteps()[1]);
    EXPECT_EQ(step->GetIngredientText(), "@banana and @mango") << "the game's own step names fruits by their keys";
}

/// Only a swipe cuts: the hand that shows a cut slides off at once and never stands still on the knife pressed, with a
/// ring round its finger, as a tap does; its first picture read as a tap.
TEST_F(CuttingStepTest, TheCutsHandSlidesFromItsFirstPictureAndShowsNoTap) {
    const Ref<IngredientCuttingStepViewBase> view = OpenKnifeStep({"Strawberry", "Banana", "Cherry", "Kale"});
    ASSERT_TRUE(view);
    for (const char* fruit : {"Strawberry", "Kale"}) {
        SCOPED_TRACE(fruit);
        ASSERT_TRUE(WaitForChoice(view));
        Pick(view, fruit);
        const Ref<DoughvaleDragHint> hint = WaitForShownHand();
        ASSERT_TRUE(hint);
        const Ref<SceneObject> ring = hint->GetObject().FindDescendant("Ring");
        const Vector2 start(hint->GetObject().GetPosition());
        float still = 0;
        bool ringShown = false;
        for (float shown = 0; shown < 1.5f && hint->GetObject().FindChild("Hand")->IsActiveInHierarchy();
             shown += Time::FRAME) {
            if (Vector2(hint->GetObject().GetPosition()) == start) still = shown;
            ringShown = ringShown || (ring && ring->IsActiveInHierarchy());
            Step();
        }
        EXPECT_LE(still, 0.25f) << "the hand stood still on the knife for " << still << " s";
        EXPECT_FALSE(ringShown) << "the hand rang as a tap";
        CutAll(view);
    }
}

/// The hand that shows a cut is drawn as large as every other hand, however small the fruit on the board is drawn, as
/// the tart's berries.
TEST_F(CuttingStepTest, TheCutsHandIsAsLargeAsEveryOtherHandOnEveryFruit) {
    const Ref<IngredientCuttingStepViewBase> view = OpenKnifeStep({"Blackberry", "Raspberry", "Strawberry", "Banana"});
    ASSERT_TRUE(view);
    for (const char* fruit : {"Blackberry", "Raspberry", "Strawberry", "Banana"}) {
        SCOPED_TRACE(fruit);
        ASSERT_TRUE(WaitForChoice(view));
        Pick(view, fruit);
        const Ref<DoughvaleDragHint> hint = WaitForShownHand();
        ASSERT_TRUE(hint);
        const Ref<SceneObject> hand = hint->GetObject().FindChild("Hand");
        StepSeconds(0.3f);
        // The hand's own picture is drawn at its own size: the hint and its hand stand unscaled in the world.
        const Vector3 scale = glm::abs(hand->GetWorldScale());
        EXPECT_NEAR(scale.x, 1, 0.02f) << "the hand is drawn " << scale.x << " times as wide as every other";
        EXPECT_NEAR(scale.y, 1, 0.02f) << "the hand is drawn " << scale.y << " times as high as every other";
        CutAll(view);
    }
}

/// A child who presses the fruit knife where the hand draws it down the fruit, half-way along the cut, takes it there:
/// it stays under the finger, sawing, and drawn on down it cuts, where it answered only where it waited.
TEST_F(CuttingStepTest, TheFruitKnifePressedWhereTheHandDrawsItStaysUnderTheFingerAndCuts) {
    const Ref<IngredientCuttingStepViewBase> view = OpenKnifeStep({"Strawberry", "Banana", "Cherry", "Kale"});
    ASSERT_TRUE(view && WaitForChoice(view));
    Pick(view, "Strawberry");
    const Ref<SlicingSequence> cuttable = view->GetCuttingSequence();
    ASSERT_TRUE(cuttable);
    for (int cut = 0; cut < 4 && cuttable && !cuttable->IsSequenceDone(); ++cut) {
        SCOPED_TRACE(cut);
        const Ref<CuttingTool> knife = view->GetCuttingTool();
        ASSERT_TRUE(knife && knife->GetSprite());
        ASSERT_TRUE(StepUntil([&] { return knife->GetTouchableObject()->IsActive(); }, 5));
        const Vector2 end(cuttable->GetCurrentSliceSection()->GetEndTip()->GetPosition());
        const float length = glm::distance(Vector2(knife->GetObject().GetPosition()), end);
        ASSERT_TRUE(
            StepUntil([&] { return Testing::IsDrawnCarriedFurtherThan(knife->GetObject(), length * 0.5f); }, 12))
            << "the hand does not draw the knife half-way down the fruit";
        const SceneObject& blade = knife->GetSprite()->GetObject();
        const Vector2 pressed(Testing::GetDrawnBounds(blade).Center);
        Press(pressed);
        Step();
        const Vector2 now(Testing::GetDrawnBounds(blade).Center);
        EXPECT_LT(glm::distance(now, pressed), 12) << "the knife pressed where it is drawn, at " << pressed.x << ", "
                                                   << pressed.y << ", is drawn at " << now.x << ", " << now.y;
        const int index = cuttable->GetCurrentIndex();
        MoveTo(pressed + (end - Vector2(knife->GetObject().GetPosition())), 0.5f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return !cuttable || cuttable->GetCurrentIndex() != index; }, 5))
            << "the cut is not made";
    }
}

// The knife answers a tap at once, with its sound and a dip of its blade, also while it takes no cut: on its way to
// the fruit's next line and back to its rest after the last, where the tap went through it and nothing answered.
TEST_F(CuttingStepTest, ATapOnTheKnifeOnItsWayToTheNextCutOrBackToItsRestIsAnswered) {
    const Ref<IngredientCuttingStepViewBase> view = OpenKnifeStep({"Strawberry", "Banana", "Cherry", "Kale"});
    ASSERT_TRUE(view && WaitForChoice(view));
    Pick(view, "Strawberry");
    const Ref<SlicingSequence> cuttable = view->GetCuttingSequence();
    ASSERT_TRUE(cuttable);
    const auto tapWhileBusy = [&](const char* when) {
        SCOPED_TRACE(when);
        const Ref<CuttingTool> knife = view->GetCuttingTool();
        ASSERT_TRUE(knife && knife->GetSprite());
        ASSERT_FALSE(knife->GetTouchableObject()->IsActive()) << "the knife takes the cut already";
        const SceneObject& blade = knife->GetSprite()->GetObject();
        const Vector3 rest = blade.GetLocalPosition();
        Testing::HeardClips heard;
        Tap(Vector2(Testing::GetDrawnBounds(blade).Center));
        float dipped = 0;
        for (int frame = 0; frame < 6; ++frame) {
            Step();
            dipped = std::max(dipped, glm::distance(blade.GetLocalPosition(), rest));
        }
        EXPECT_TRUE(heard.Has("Chop1")) << "the tap is not heard";
        EXPECT_GT(dipped, 4) << "the blade does not stir";
    };
    for (int cut = 0; cuttable && !cuttable->IsSequenceDone(); ++cut) {
        const Ref<CuttingTool> knife = view->GetCuttingTool();
        ASSERT_TRUE(knife);
        ASSERT_TRUE(StepUntil([&] { return knife->GetTouchableObject()->IsActive(); }, 5));
        const int index = cuttable->GetCurrentIndex();
        knife->AutoCompleteCut();
        ASSERT_TRUE(StepUntil([&] { return !cuttable || cuttable->GetCurrentIndex() != index; }, 5));
        if (cut == 0 && cuttable && !cuttable->IsSequenceDone()) {
            ASSERT_NO_FATAL_FAILURE(tapWhileBusy("on its way to the next cut"));
        }
    }
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == eState::MOVE_TOOL_TO_ANCHOR; }, 5));
    ASSERT_NO_FATAL_FAILURE(tapWhileBusy("on its way back to its rest"));
}

/// At each cut the knife's tip rests on the fruit, neither above the pieces that it is about to cut between nor below
/// them: a long, low fruit as much as a round one.
TEST_F(CuttingStepTest, TheKnifesTipRestsOnTheFruitAtEachCut) {
    const Ref<IngredientCuttingStepViewBase> view = OpenKnifeStep({"Banana", "Carrot", "Ginger", "Strawberry"});
    ASSERT_TRUE(view);
    for (const char* fruit : {"Banana", "Carrot", "Ginger", "Strawberry"}) {
        SCOPED_TRACE(fruit);
        ASSERT_TRUE(WaitForChoice(view));
        Pick(view, fruit);
        const Ref<SlicingSequence> cuttable = view->GetCuttingSequence();
        ASSERT_TRUE(cuttable);
        CutAll(view, [&](int cut, const Ref<CuttingTool>& knife) {
            // The blade's picture has its pivot at its tip, where it cuts, however the knife is held.
            ASSERT_TRUE(knife->GetSprite());
            const Vector3 point = knife->GetSprite()->GetObject().GetPosition();
            const float tip = point.y, x = point.x;
            // The pieces drawn across the cut, the fruit's own pictures without its guides and hands.
            float top = std::numeric_limits<float>::lowest(), bottom = std::numeric_limits<float>::max();
            for (const char* piece : {"Left", "Middle", "Right"}) {
                const Bounds drawn = Testing::GetDrawnBounds(*cuttable->GetObject().FindChild(piece));
                if (x < drawn.GetMin().x || x > drawn.GetMax().x) continue;
                top = std::max(top, drawn.GetMax().y);
                bottom = std::min(bottom, drawn.GetMin().y);
            }
            EXPECT_LE(tip, top + 6) << "cut " << cut << ": the tip hangs above the fruit";
            EXPECT_GE(tip, bottom) << "cut " << cut;
        });
    }
}

/// The knife is as big at every cut of a fruit as at its first: it shrank as it left the first cut for the next, taking
/// its size for that cut against the smaller board's.
TEST_F(CuttingStepTest, TheKnifeKeepsItsSizeFromCutToCut) {
    const Ref<IngredientCuttingStepViewBase> view = OpenKnifeStep({"Strawberry", "Banana", "Cherry", "Kale"});
    ASSERT_TRUE(view);
    std::optional<float> first;
    for (const char* fruit : {"Strawberry", "Cherry"}) {
        SCOPED_TRACE(fruit);
        ASSERT_TRUE(WaitForChoice(view));
        Pick(view, fruit);
        ASSERT_TRUE(view->GetCuttingSequence());
        CutAll(view, [&](int cut, const Ref<CuttingTool>& knife) {
            const float length = Testing::GetDrawnBounds(knife->GetSprite()->GetObject()).Size.x;
            if (!first) first = length;
            EXPECT_NEAR(length, *first, 1) << "cut " << cut;
        });
    }
}

/// How a child copies the hand: all of its way from where its finger goes down, or only where it crosses the lower half
/// of the fruit's picture, well away from the knife, as a child who looks at the fruit does, swiping again while the
/// cut is not done, or once, from the middle of the fruit to where the hand ends.
struct Copying {
    const char* Name;
    bool OverTheFruitOnly;
    bool FromTheFruitOnce = false;
};

class CopyingTheHandTest : public CuttingStepTest, public testing::WithParamInterface<Copying> {};

/// Copying the hand makes every cut of fruits whose tops stand high and low on the board.
TEST_P(CopyingTheHandTest, MakesEveryCut) {
    const Ref<IngredientCuttingStepViewBase> view = OpenKnifeStep({"Strawberry", "Banana", "Cherry", "Kale"});
    ASSERT_TRUE(view);
    for (const char* fruit : {"Strawberry", "Banana", "Cherry", "Kale"}) {
        SCOPED_TRACE(fruit);
        ASSERT_TRUE(WaitForChoice(view));
        Pick(view, fruit);
        const Ref<SlicingSequence> cuttable = view->GetCuttingSequence();
        ASSERT_TRUE(cuttable);
        for (int cut = 0; cut < 4 && cuttable && !cuttable->IsSequenceDone(); ++cut) {
            const int index = cuttable->GetCurrentIndex();
            std::vector<Vector2> way = WatchHand();
            ASSERT_GE(way.size(), 2u) << "cut " << cut << ": no hand showed a way";
            if (GetParam().OverTheFruitOnly || GetParam().FromTheFruitOnce) {
                Bounds drawn = Testing::GetDrawnBounds(*cuttable->GetObject().FindChild("Middle"));
                for (const char* piece : {"Left", "Right"})
                    drawn.Encapsulate(Testing::GetDrawnBounds(*cuttable->GetObject().FindChild(piece)));
                std::erase_if(way, [&](Vector2 point) {
                    return point.y > drawn.Center.y ||
                           (!GetParam().FromTheFruitOnce && !drawn.Contains({point, drawn.Center.z}));
                });
                ASSERT_GE(way.size(), 2u) << "cut " << cut << ": the hand never crossed the fruit";
            }
            const auto done = [&] { return !cuttable || cuttable->GetCurrentIndex() != index; };
            for (int swipe = 0; swipe < (GetParam().OverTheFruitOnly ? 3 : 1) && !done(); ++swipe) {
                Press(way.front());
                for (const Vector2& point : way)
                    MoveTo(point, Time::FRAME);
                Release();
                (void)StepUntil(done, 3);
            }
            EXPECT_TRUE(done()) << "cut " << cut << ": the hand's way from " << way.front().x << ", " << way.front().y
                                << " to " << way.back().x << ", " << way.back().y << " cut nothing";
            if (!done()) {
                view->GetCuttingTool()->AutoCompleteCut();
                ASSERT_TRUE(StepUntil(done, 5));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, CopyingTheHandTest,
                         testing::Values(Copying{"AllTheWay", false}, Copying{"OverTheFruit", true},
                                         Copying{"FromTheFruitOnce", false, true}),
                         [](const testing::TestParamInfo<Copying>& info) { return info.param.Name; });

struct Variant {
    const char* Name;
    const char* Attributes;
    bool Bowl;
    /// What the loader says of a missing template, if one is.
    const char* Missing = nullptr;
    const char* Knife = "FruitKnife";
};

class CuttingVariantTest : public CuttingStepTest, public testing::WithParamInterface<Variant> {};

TEST_P(CuttingVariantTest, TheCutFruitIsRecordedOnceAndTheTrayComesBack) {
    const Ref<IngredientCuttingStepViewBase> view =
        Open<IngredientCuttingStepViewBase>(CuttingRecipe("IngredientCutting", GetParam().Attributes, GetParam().Bowl,
                                                          fmt::format(R"(<Appliance name="{}" />)", GetParam().Knife)));
    ASSERT_TRUE(view && WaitForChoice(view));
    Pick(view, "Kale");
    ASSERT_NO_FATAL_FAILURE(CutAll(view));
    ASSERT_TRUE(WaitForChoice(view)) << "stuck in state " << static_cast<int>(view->GetCurrentState());
    EXPECT_FALSE(view->GetCuttingSequence()) << "the kale left with the board";
    EXPECT_EQ(Recorded(view, "Kale"), 1);
    EXPECT_EQ(InRecipe("Kale"), 1);
    if (GetParam().Bowl) {
        EXPECT_EQ(InBowl(view->GetBowl(), "Kale"), 60);
    }
    EXPECT_EQ(view->GetCuttingBoard()->GetItemState(), RecipeItem::eItemState::DISPLAYED) << "back for the next";
    if (GetParam().Missing) {
        EXPECT_EQ(TakeLog(GetParam().Missing), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CuttingVariantTest,
    testing::Values(Variant{"Dropped", "", true}, Variant{"WithTheCakeKnife", "", true, nullptr, "CakeKnife"},
                    Variant{"DropWithoutABowl", "", false}, Variant{"NotDroppedWithABowl", R"(willDrop="False")", true},
                    Variant{"SlidOff", R"(willDrop="False" willSlide="True")", false},
                    Variant{"NoPiecesToDrop", R"(droppablePath="IngredientObject/Nowhere")", true, "Nowhere/Kale"}),
    [](const testing::TestParamInfo<Variant>& info) { return info.param.Name; });

TEST_F(CuttingStepTest, AFruitWithNothingToCutReopensTheTrayAndAStepWithoutAKnifeLetsTheChildGoOn) {
    const Ref<IngredientCuttingStepViewBase> view =
        Open<IngredientCuttingStepViewBase>(CuttingRecipe("IngredientCutting", "", true, ""));
    ASSERT_TRUE(view && WaitForChoice(view));
    Pick(view, "Flour");
    EXPECT_EQ(TakeLog("Flour"), 1) << "flour has no cuttable";
    EXPECT_EQ(view->GetCurrentState(), eState::CHOOSING_INGREDIENT);
    EXPECT_TRUE(view->GetCurrentIngredient().empty());
    ASSERT_TRUE(StepUntil(
        [&] { return view->GetTrayController()->GetTrayState() == BakingTrayController::eState::OPENED; }, 3));

    Pick(view, "Banana");
    EXPECT_EQ(TakeLog(IngredientCuttingStepViewBase::NO_KNIFE_ERROR), 1);
    EXPECT_TRUE(NextShown(view));
    Tap(Vector2(view->GetNextButton()->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([&] { return GetNickName() == "After"; }, 10));
    EXPECT_EQ(GetNickName(), "After");
}

TEST_F(CuttingStepTest, PometteNamesTheFruitAsksForMoreThenForTheArrowAndGoingBackTakesTheFruitOut) {
    const Ref<IngredientCuttingStepViewBase> view =
        Open<IngredientCuttingStepViewBase>(CuttingRecipe("IngredientCutting", "", true));
    ASSERT_TRUE(view && WaitForChoice(view));
    std::vector<std::string> heard;
    BakingVOController::Instance()->OnStartPlayVO.Add(view.Get(), [&](const std::string& path) {
        if (path.starts_with("Cutting_") || path.starts_with("Ingredients/")) heard.push_back(path);
    });
    const Ref<Bowl> bowl = view->GetBowl();
    for (const char* fruit : {"Banana", "Banana", "Mango"}) {
        Pick(view, fruit);
        ASSERT_NO_FATAL_FAILURE(CutAll(view));
        ASSERT_TRUE(WaitForChoice(view));
        StepSeconds(3);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Ingredients/QDVKS_Ingredients_Bananas", "Cutting_Slice",
                                               "Cutting_AddMore", "Ingredients/QDVKS_Ingredients_Bananas",
                                               "Cutting_TapArrow", "Ingredients/QDVKS_Ingredients_Mango"}))
        << "the slicing line once a visit, and nothing after the arrow";
    EXPECT_EQ(Recorded(view, "Banana"), 2);
    EXPECT_EQ(InBowl(bowl, "Banana"), 120);
    EXPECT_EQ(InRecipe("Mango"), 1);
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    EXPECT_EQ(GetNickName(), "Before");
    EXPECT_EQ(InRecipe("Banana"), 0);
    EXPECT_EQ(InRecipe("Mango"), 0);
    ASSERT_TRUE(bowl);
    EXPECT_EQ(InBowl(bowl, "Banana"), 0);
}

// The fruit pops' cutting

TEST_F(CuttingStepTest, AFruitPopFruitThatLeavesTheMaximumUnreachedBringsTheTrayBackWithoutIt) {
    const Ref<FruitPopIngredientCuttingStepView> view = Open<FruitPopIngredientCuttingStepView>(CuttingRecipe(
        "FruitPopIngredientCutting",
        R"(maxNumberOfIngredientToAdd="2" minNumberOfIngredientToAdd="2" removeUsedItemsFromScrollData="true")", true));
    ASSERT_TRUE(view);
    const Ref<Bowl> mould = view->GetBowl();
    ASSERT_TRUE(mould);
    const auto choosing = [&] { return view && view->GetCurrentState() == ePopState::CHOOSING_INGREDIENT; };
    const auto inTray = [&](const std::string& id) {
        const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i);
                container && container->ItemID == id && container->GetObject().IsActiveInHierarchy())
                return true;
        return false;
    };
    for (const char* fruit : {"Mango", "Kale"}) {
        ASSERT_TRUE(StepUntil(choosing, 15)) << "stuck before " << fruit;
        if (std::string(fruit) == "Kale") {
            // The mango is in the mould: the tray offers the others, and the step wants its second fruit.
            StepSeconds(0.5f);
            EXPECT_FALSE(inTray("Mango"));
            EXPECT_TRUE(inTray("Kale") && inTray("Banana"));
            EXPECT_FALSE(NextShown(view));
        }
        Pick(view, fruit);
        Pick(view, "Banana");
        EXPECT_EQ(view->GetCurrentIngredient(), fruit) << "one fruit at a time";
        ASSERT_NO_FATAL_FAILURE(CutAll([view] { return view ? view->GetCuttingTool() : nullptr; },
                                       [view] { return view ? view->GetCuttingSequence() : nullptr; }));
        ASSERT_TRUE(StepUntil([&] { return !view || view->GetCurrentState() == ePopState::DROPPING; }, 8));
    }
    ASSERT_TRUE(StepUntil([&] { return GetNickName() == "After"; }, 15)) << "two different fruits end the step";
    const auto step = std::dynamic_pointer_cast<FruitPopIngredientCuttingRecipeStep>(
        RecipeManager::Instance()->GetRecipe()->GetRecipeSteps()[1]);
    EXPECT_EQ(step->GetAddedIngredients().size(), 2u);
    EXPECT_EQ(step->GetInstruction(), "@mango and @kale");
    ASSERT_TRUE(mould);
    EXPECT_EQ(InBowl(mould, "Mango"), 60) << "each fruit goes into the mould once";
    EXPECT_EQ(InBowl(mould, "Kale"), 60);
    EXPECT_EQ(InRecipe("Mango"), 1);
}

TEST_F(CuttingStepTest, TheCutFruitLeavesTheBoardForTheMouldBeforeTheBoardGoes) {
    const Ref<FruitPopIngredientCuttingStepView> view = Open<FruitPopIngredientCuttingStepView>(CuttingRecipe(
        "FruitPopIngredientCutting",
        R"(maxNumberOfIngredientToAdd="2" minNumberOfIngredientToAdd="2" removeUsedItemsFromScrollData="true")", true));
    ASSERT_TRUE(view);
    const Ref<SceneObject> board = view->GetObject().FindDescendant("Board");
    ASSERT_TRUE(board && view->GetBowl());
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CHOOSING_INGREDIENT; }, 15));
    Pick(view, "Mango");
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CUTTING; }, 8));
    const Ref<SlicingSequence> mango = view->GetCuttingSequence();
    ASSERT_TRUE(mango);
    ASSERT_NO_FATAL_FAILURE(CutAll([view] { return view ? view->GetCuttingTool() : nullptr; },
                                   [view] { return view ? view->GetCuttingSequence() : nullptr; }));
    const Vector3 cutAt = board->GetPosition();
    // What is drawn of the cut mango below the top of the view.
    const auto piecesInSight = [&] {
        int seen = 0;
        if (mango)
            for (const Ref<Renderer>& piece : mango->GetComponentsInChildren<Renderer>())
                seen += Testing::IsDrawn(*piece) && piece->GetBounds().GetMin().y < Testing::SCREEN_HALF_HEIGHT;
        return seen;
    };
    bool boardWent = false;
    bool falling = false;
    for (int frame = 0; frame < 600 && view->GetCurrentState() != ePopState::CHOOSING_INGREDIENT; ++frame) {
        Step();
        falling = falling || (view->GetCurrentState() == ePopState::DROPPING && view->GetDroppableIngredient());
        if (!board->IsActiveInHierarchy() || glm::distance(board->GetPosition(), cutAt) <= 1) continue;
        boardWent = true;
        ASSERT_EQ(piecesInSight(), 0) << "the board leaves at x " << board->GetPosition().x
                                      << " with cut mango still on it";
        ASSERT_TRUE(falling) << "the board leaves before the pieces fall into the mould";
    }
    EXPECT_TRUE(boardWent) << "the board never left";
    ASSERT_EQ(view->GetCurrentState(), ePopState::CHOOSING_INGREDIENT) << "the tray never came back";
    EXPECT_EQ(InBowl(view->GetBowl(), "Mango"), 60);
    EXPECT_FALSE(mango) << "the cut mango stays behind once the board is gone";
}

/// A child who swipes down the banana's dashed line from above the fruit knife, where it waits nearly flat over the
/// cut, is shown the knife at once: it nudges down its cut with a pop and the hand draws it down; the swipe itself
/// cuts nothing, as the knife is the one to draw. Where the finger landed nothing answered, and nothing was heard.
TEST_F(CuttingStepTest, ASwipeBesideTheFruitKnifeShowsTheKnifeWithASoundAndTheHand) {
    const Ref<FruitPopIngredientCuttingStepView> view = Open<FruitPopIngredientCuttingStepView>(CuttingRecipe(
        "FruitPopIngredientCutting",
        R"(maxNumberOfIngredientToAdd="2" minNumberOfIngredientToAdd="2" removeUsedItemsFromScrollData="true")", true));
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CHOOSING_INGREDIENT; }, 15));
    Pick(view, "Banana");
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CUTTING; }, 8));
    const Ref<CuttingTool> knife = view->GetCuttingTool();
    const Ref<SlicingSequence> cuttable = view->GetCuttingSequence();
    ASSERT_TRUE(knife && knife->GetSprite() && cuttable);
    ASSERT_TRUE(StepUntil([&] { return knife->GetTouchableObject()->IsActive(); }, 5));
    const Ref<SliceSection> cut = cuttable->GetCurrentSliceSection();
    ASSERT_TRUE(cut);
    const auto isHandShown = [] {
        return std::ranges::any_of(FindComponents<DoughvaleDragHint>(), [](const Ref<DoughvaleDragHint>& hint) {
            const Ref<SceneObject> hand = hint->GetObject().FindChild("Hand");
            return hand && hand->IsActiveInHierarchy();
        });
    };
    ASSERT_TRUE(StepUntil([&] { return !isHandShown(); }, 12)) << "the hand never rests";
    // Up the dashed line from where the knife waits, clear of all that the knife takes.
    const Vector2 start(knife->GetObject().GetPosition()), end(cut->GetEndTip()->GetPosition());
    const Bounds takes = knife->GetObject().GetComponent<BoxCollider>()->GetBounds();
    Vector2 above = start;
    while (takes.Contains(Vector3(above, takes.Center.z)))
        above += glm::normalize(start - end) * 10.0f;
    above += glm::normalize(start - end) * 10.0f;
    const SceneObject& blade = knife->GetSprite()->GetObject();
    const Vector3 rest = blade.GetLocalPosition();
    const int index = cuttable->GetCurrentIndex();
    Testing::HeardClips heard;
    Press(above);
    float nudged = 0;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        nudged = std::max(nudged, glm::distance(blade.GetLocalPosition(), rest));
    }
    EXPECT_TRUE(heard.Has("Select")) << "the swipe beside the knife at " << above.x << ", " << above.y
                                     << " is not heard";
    EXPECT_GT(nudged, 4) << "the knife does not stir";
    EXPECT_TRUE(isHandShown()) << "the hand does not show the knife being drawn";
    MoveTo(above + (end - start), 0.4f);
    Release();
    StepSeconds(1);
    EXPECT_EQ(cuttable->GetCurrentIndex(), index) << "the swipe beside the knife cut the fruit";
    EXPECT_FLOAT_EQ(knife->GetCuttingRatio(), 0);
}

/// The fruit pops' own step: the cut fruit rains down into the mould at the left, which stands under Pomette's corner;
/// it falls from behind her window, where it came from the top of the view and was drawn across her face.
TEST_F(CuttingStepTest, TheFruitRainingIntoTheMouldIsNeverDrawnOverPomette) {
    Ref<FruitPopIngredientCuttingStepView> view;
    ASSERT_NO_FATAL_FAILURE(CutIntoTheMould("Banana", view));
    int seen = 0, over = 0;
    for (int frame = 0; frame < 240 && view->GetDroppableIngredient(); ++frame, Step()) {
        for (const Ref<VOAnimation>& window : FindComponents<VOAnimation>()) {
            const Ref<SceneObject> pomette = window->GetObject().FindDescendant("Pomette");
            if (!pomette || !pomette->IsActiveInHierarchy()) continue;
            const Engine::Bounds face = Testing::GetDrawnBounds(*pomette, Testing::eDrawnParts::OwnPicture);
            for (const Ref<Renderer>& rain : view->GetDroppableIngredient()->GetComponentsInChildren<Renderer>()) {
                if (!Testing::IsDrawn(*rain)) continue;
                ++seen;
                const Engine::Bounds drawn = rain->GetBounds();
                if (drawn.GetMin().x < face.GetMax().x && drawn.GetMax().x > face.GetMin().x &&
                    drawn.GetMax().y > face.GetMin().y && ++over == 1)
                    Testing::Screenshot("Cutting/fruit-rain-over-pomette");
            }
        }
    }
    EXPECT_GT(seen, 0) << "no fruit was seen falling while Pomette showed";
    EXPECT_EQ(over, 0) << "the falling fruit is drawn over Pomette's window in " << over << " frames";
}

/// The fruit that the bowl holds once a fruit is cut shows as its pieces land on it: it was drawn whole at the bottom
/// of the fruit pops' mould while the rain had not yet left Pomette's window, and in the smoothie's blender jar before
/// a piece had fallen.
void ExpectTheFruitHeapsUpAsItsPiecesLand(const Ref<Bowl>& bowl, const std::string& fruit,
                                          const std::function<Ref<DroppableIngredient>()>& rain,
                                          const std::function<void()>& step) {
    const Ref<BowlContentController> content = bowl->GetBowlContentController();
    ASSERT_TRUE(content);
    const auto found = content->GetSpecialIngredients().find(fruit);
    ASSERT_TRUE(found != content->GetSpecialIngredients().end()) << "the bowl holds no " << fruit;
    const std::vector<Ref<SpecialIngredient>> landed = found->second;
    const auto drawnHeight = [&] {
        float height = 0;
        for (const Ref<SpecialIngredient>& piece : landed)
            if (piece) height = std::max(height, Testing::GetDrawnBounds(piece->GetObject()).Size.y);
        return height;
    };
    // Each frame of the fall: how tall the fruit in the bowl is drawn, and how low the lowest falling piece is.
    std::vector<std::pair<float, float>> frames;
    const auto falling = [&] { return rain() && rain()->IsDropping(); };
    for (int frame = 0; frame < 300 && falling(); ++frame, step()) {
        std::optional<float> lowest;
        for (const Ref<Renderer>& piece : rain()->GetComponentsInChildren<Renderer>())
            if (Testing::IsDrawn(*piece))
                lowest = std::min(lowest.value_or(piece->GetBounds().GetMin().y), piece->GetBounds().GetMin().y);
        frames.emplace_back(drawnHeight(), lowest.value_or(INFINITY));
    }
    ASSERT_FALSE(falling()) << "the fruit is still falling after 5 s";
    for (int frame = 0; frame < 30; ++frame)
        step();
    float top = -INFINITY;
    for (const Ref<SpecialIngredient>& piece : landed)
        if (piece) top = std::max(top, Testing::GetDrawnBounds(piece->GetObject()).GetMax().y);
    const float whole = drawnHeight();
    ASSERT_GT(whole, 10) << "the fruit in the bowl is not drawn once every piece has landed";
    int early = 0;
    float lowestYet = INFINITY;
    for (const auto& [height, lowest] : frames) {
        lowestYet = std::min(lowestYet, lowest);
        early += height > whole * 0.1f && lowestYet > top;
    }
    EXPECT_EQ(early, 0) << "the fruit is drawn in the bowl in " << early
                        << " frames before a falling piece has come down to it";
    EXPECT_LT(frames.front().first, whole * 0.1f) << "the fruit is there as the first piece starts to fall";
}

/// The pieces that rain into the fruit pops' mould are the pieces that then lie there: the smoothie's round chunks fell
/// and turned into the mould's wedges and slices as they landed.
class MouldRainTest : public CuttingStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(MouldRainTest, EachFruitRainsIntoTheMouldAsThePiecesItLiesThereAs) {
    const std::string fruit = GetParam();
    Ref<FruitPopIngredientCuttingStepView> view;
    ASSERT_NO_FATAL_FAILURE(CutIntoTheMould(fruit, view));
    std::set<std::string> lying, raining;
    const Ref<BowlContentController> content = view->GetBowl()->GetBowlContentController();
    const auto found = content->GetSpecialIngredients().find(fruit);
    ASSERT_TRUE(found != content->GetSpecialIngredients().end()) << "the mould holds no " << fruit;
    for (const Ref<SpecialIngredient>& piece : found->second)
        for (const Ref<KeltoSprite>& sprite : piece->GetObject().GetComponentsInChildren<KeltoSprite>())
            lying.insert(sprite->GetCurrentSprite());
    for (const Ref<ParticleSystem>& rain : view->GetDroppableIngredient()->GetComponentsInChildren<ParticleSystem>())
        raining.insert(rain->GetSprites().begin(), rain->GetSprites().end());
    ASSERT_FALSE(lying.empty());
    ASSERT_FALSE(raining.empty());
    for (const std::string& piece : raining)
        EXPECT_TRUE(lying.contains(piece))
            << piece << " rains into the mould, which then shows " << fmt::format("{}", fmt::join(lying, ", "));
}

/// The knife cuts each fruit into the pieces that then lie in the mould, and those are what falls: fourteen slices
/// rained down and three were left lying once they had landed.
TEST_P(MouldRainTest, EachFruitRainsIntoTheMouldAsManyPiecesAsThenLieThere) {
    const std::string fruit = GetParam();
    Ref<FruitPopIngredientCuttingStepView> view;
    ASSERT_NO_FATAL_FAILURE(CutIntoTheMould(fruit, view));
    const Ref<DroppableIngredient> rain = view->GetDroppableIngredient();
    int fallen = 0;
    for (int frame = 0; frame < 300 && rain && rain->IsDropping(); ++frame) {
        Step();
        // A piece is new in the frame that it starts in, younger than the frame.
        for (const Ref<ParticleSystem>& system : rain->GetComponentsInChildren<ParticleSystem>())
            for (const Particle& piece : system->GetParticles())
                fallen += piece.Age < Time::Delta();
    }
    ASSERT_TRUE(rain && !rain->IsDropping()) << "the fruit is still falling after 5 s";
    const Ref<BowlContentController> content = view->GetBowl()->GetBowlContentController();
    const auto found = content->GetSpecialIngredients().find(fruit);
    ASSERT_TRUE(found != content->GetSpecialIngredients().end()) << "the mould holds no " << fruit;
    int lying = 0;
    for (const Ref<SpecialIngredient>& piece : found->second)
        lying += static_cast<int>(piece->GetObject().GetComponentsInChildren<KeltoSprite>().size());
    EXPECT_GT(lying, 0);
    EXPECT_EQ(fallen, lying) << fallen << " pieces of " << fruit << " fall into the mould and " << lying
                             << " lie there";
}

INSTANTIATE_TEST_SUITE_P(Fruit, MouldRainTest, testing::Values("Strawberry", "Banana", "Peach", "Cherry"));

TEST_F(CuttingStepTest, TheFruitInTheMouldHeapsUpAsItsPiecesLandOnIt) {
    Ref<FruitPopIngredientCuttingStepView> view;
    ASSERT_NO_FATAL_FAILURE(CutIntoTheMould("Peach", view));
    ExpectTheFruitHeapsUpAsItsPiecesLand(
        view->GetBowl(), "Peach", [view] { return view ? view->GetDroppableIngredient() : nullptr; },
        [this] { Step(); });
}

TEST_F(CuttingStepTest, TheFruitInTheBlenderJarHeapsUpAsItsPiecesLandOnIt) {
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("BerrySmoothie"));
    WaitForFlow();
    const Ref<IngredientCuttingStepViewBase> view = WaitForScreen<IngredientCuttingStepViewBase>();
    ASSERT_TRUE(view && view->GetBowl());
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == eState::CHOOSING_INGREDIENT; }, 15));
    Pick(view, "Strawberry");
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == eState::CUTTING; }, 8));
    ASSERT_NO_FATAL_FAILURE(CutAll(view));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(view->GetDroppableIngredient()); }, 8)) << "no fruit falls";
    ExpectTheFruitHeapsUpAsItsPiecesLand(
        view->GetBowl(), "Strawberry", [view] { return view ? view->GetDroppableIngredient() : nullptr; },
        [this] { Step(); });
}

TEST_F(CuttingStepTest, AFruitPopStepWhoseOnlyApplianceIsNoKnifeSaysSoOnceAndShowsTheNextButton) {
    const Ref<FruitPopIngredientCuttingStepView> view = Open<FruitPopIngredientCuttingStepView>(
        CuttingRecipe("FruitPopIngredientCutting", "", true, R"(<Appliance name="Whisk" />)"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CHOOSING_INGREDIENT; }));
    Pick(view, "Mango");
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentState() == ePopState::CUTTING; }, 6));
    EXPECT_EQ(TakeLog("is no knife"), 1);
    EXPECT_TRUE(NextShown(view));
    EXPECT_FALSE(view->GetCuttingTool());
}

// The step's record

TEST_F(CuttingStepTest, AnotherUnitForAnIngredientAlreadyCutIsRefused) {
    CutIngredients record;
    EXPECT_TRUE(IngredientCuttingRecipeStep::Record(record, "Banana", 1, eIngredientUnit::UNIT));
    EXPECT_TRUE(IngredientCuttingRecipeStep::Record(record, "Banana", 1, eIngredientUnit::UNIT));
    EXPECT_FALSE(IngredientCuttingRecipeStep::Record(record, "Banana", 1, eIngredientUnit::CUP));
    EXPECT_EQ(TakeLog(IngredientCuttingRecipeStep::DIFFERENT_UNIT_ERROR), 1);
    EXPECT_EQ(record.at("Banana").GetQuantity(), 2);
    EXPECT_EQ(record.at("Banana").GetQuantityUnit(), eIngredientUnit::UNIT);
}

/// Whether a picture is drawn over another where the two overlap on screen; one that does not overlap it passes.
bool IsDrawnOver(const Renderer& near, const Renderer& far) {
    const Bounds a = near.GetBounds(), b = far.GetBounds();
    const bool overlap = a.GetMin().x < b.GetMax().x && b.GetMin().x < a.GetMax().x && a.GetMin().y < b.GetMax().y &&
                         b.GetMin().y < a.GetMax().y;
    return !overlap || std::pair(near.GetSortingOrder(), -a.Center.z) > std::pair(far.GetSortingOrder(), -b.Center.z);
}

/// The cutting screens, each with its board and its knife block.
class CuttingCounterTest : public CuttingStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(CuttingCounterTest, TheBoardSlidesInFrontOfTheKnifeBlockAndTheKnifeGoesBackOverTheBoard) {
    const Ref<RecipeStepViewBase> view = Open<RecipeStepViewBase>(CuttingRecipe(GetParam(), "", true));
    ASSERT_TRUE(view);
    const auto knife = [&]() -> Ref<CuttingTool> {
        if (const auto cutting = view.As<IngredientCuttingStepViewBase>()) return cutting->GetCuttingTool();
        if (const auto pops = view.As<FruitPopIngredientCuttingStepView>()) return pops->GetCuttingTool();
        return nullptr;
    };
    const auto cuttable = [&]() -> Ref<SlicingSequence> {
        if (const auto cutting = view.As<IngredientCuttingStepViewBase>()) return cutting->GetCuttingSequence();
        if (const auto pops = view.As<FruitPopIngredientCuttingStepView>()) return pops->GetCuttingSequence();
        return nullptr;
    };
    const Ref<SceneObject> board = view->GetObject().FindDescendant("Board");
    const Ref<SceneObject> block = view->GetObject().FindDescendant("KnifeBlock");
    ASSERT_TRUE(board && block);
    const Ref<Renderer> wood = board->FindDescendant("Wood")->GetComponent<Renderer>();
    const Ref<Renderer> blockWood = block->FindDescendant("Wood")->GetComponent<Renderer>();
    ASSERT_TRUE(wood && blockWood);
    const Ref<SceneObject> rest = view->GetObject().FindDescendant("KnifeRest");
    ASSERT_TRUE(rest);
    // Out of its block, on its way to the cut or back, the knife passes over the board; in the block, the board coming
    // or going passes in front of both.
    const auto knifeOverBoard = [&](const char* way) {
        if (!knife() || !board->IsActiveInHierarchy() ||
            glm::distance(Vector2(knife()->GetObject().GetPosition()), Vector2(rest->GetPosition())) < 1)
            return;
        for (const Ref<Renderer>& part : knife()->GetComponentsInChildren<Renderer>()) {
            if (!Testing::IsDrawn(*part)) continue;
            ASSERT_TRUE(IsDrawnOver(*part, *wood))
                << "the knife's " << part->GetObject().GetName() << " passes " << way << " behind the board at x "
                << knife()->GetObject().GetPosition().x << ", its depth " << part->GetBounds().Center.z
                << " and the board's " << wood->GetBounds().Center.z;
        }
    };
    // The board stands nearer on the counter than the block behind it, all the way in: as the step opens, and once
    // a pick is on it.
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        ASSERT_TRUE(IsDrawnOver(*wood, *blockWood))
            << "the board slides in behind the knife block at x " << board->GetPosition().x;
    }
    Pick(view, "Banana");
    for (int frame = 0; frame < 180 && !(knife() && knife()->GetTouchableObject()->IsActive()); ++frame) {
        Step();
        ASSERT_TRUE(IsDrawnOver(*wood, *blockWood))
            << "the board slides behind the knife block at x " << board->GetPosition().x;
        ASSERT_NO_FATAL_FAILURE(knifeOverBoard("to the cut"));
    }
    ASSERT_NO_FATAL_FAILURE(CutAll(knife, cuttable));
    // The board leaves with the cut pieces past the block, and comes back empty for the next pick.
    for (int frame = 0; frame < 480; ++frame) {
        Step();
        if (board->IsActiveInHierarchy()) {
            ASSERT_TRUE(IsDrawnOver(*wood, *blockWood))
                << "the board slides behind the knife block at x " << board->GetPosition().x << " after the cut";
        }
        if (knife() && board->IsActiveInHierarchy()) {
            ASSERT_NO_FATAL_FAILURE(knifeOverBoard("back"));
        }
        // Going back into its block, the blade goes down into the slot behind the block's front, never across it; it
        // may pass over the block's top face, where the slot is.
        if (!knife()) continue;
        const Ref<Renderer> blade = knife()->GetSprite()->GetMeshRenderer();
        const float frontTop = blockWood->GetBounds().GetMax().y - 0.15f * blockWood->GetBounds().Size.y;
        if (Testing::IsDrawn(*blade) && blade->GetBounds().GetMin().y < frontTop) {
            ASSERT_TRUE(IsDrawnOver(*blockWood, *blade))
                << "the blade is drawn over the block's front at " << knife()->GetObject().GetPosition().x << ", "
                << knife()->GetObject().GetPosition().y << ", its foot at " << blade->GetBounds().GetMin().y
                << " and the block's top at " << blockWood->GetBounds().GetMax().y;
        }
    }
    // Back in its block, it stands there as it did before it was taken, not as it lay over the cut.
    ASSERT_TRUE(knife());
    EXPECT_LT(glm::distance(Vector2(knife()->GetObject().GetPosition()), Vector2(rest->GetPosition())), 1);
    EXPECT_NEAR(std::remainder(knife()->GetObject().GetEulerAngles().z - rest->GetEulerAngles().z, 360.0f), 0, 1)
        << "the knife rests in its block turned as it lay over the cut";
}

INSTANTIATE_TEST_SUITE_P(Screens, CuttingCounterTest,
                         testing::Values("IngredientCutting", "DoughvaleIngredientCutting",
                                         "FruitPopIngredientCutting"));

}
