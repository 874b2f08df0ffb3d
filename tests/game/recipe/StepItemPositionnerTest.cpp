/*
 * Drives a StepItemPositionner frame by frame and checks where its items stand, which state it is
 * in and which events it sends. AddItem builds an inactive item, gives it its display settings and
 * registers it, so it has to run before DisplayItems starts the slide-in. OnStepChange later
 * starts the slide-out, and SettlesIn steps the engine until the positionner is idle again. Events
 * gather in m_Log for the whole test, so each expected list is the full history unless the test
 * clears it.
 */
#include "game/recipe/views/StepItemPositionner.h"

#include "engine/render/Renderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "support/EngineTest.h"
#include "support/Heard.h"

namespace Kelto::Baking::StepItemPositionnerTests {

using Events = StepItemPositionner::eEvents;
using testing::ElementsAre;
using testing::IsEmpty;

/// Waits until it is let go.
class ClingingItem : public RecipeItem {
public:
    // Stays false until a test sets it, which holds back the slide-out of the whole group.
    bool IsReady = false;

    bool IsReadyToExit() override { return IsReady; }
};
REGISTER_TYPE(ClingingItem, RecipeItem);

class StepItemPositionnerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
        m_Positionner = Build("<Object><StepItemPositionner /></Object>")->GetComponent<StepItemPositionner>();
        // Observed before any item is shown, because some events are sent during the DisplayItems
        // call itself.
        m_Positionner->RegisterObserver(&m_Log);
    }

    static constexpr std::string_view STAR =
        R"(<KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Star" />)";

    /// An inactive item whose picture reaches from its pivot as far as the star sprite does.
    Ref<RecipeItem> AddItem(Vector3 display, bool fromLeft = true, std::string_view component = "RecipeItem",
                            std::string_view picture = STAR, Vector3 scale = Vector3(1)) {
        // The doubled braces belong to nothing but the format call: "ClingingItem" with the star
        // gives an inactive Object holding a ClingingItem and the sprite.
        const Ref<SceneObject> object =
            Build(fmt::format("<Object active=\"false\"><{} />{}</Object>", component, picture));
        const Ref<RecipeItem> item = object->GetComponent<RecipeItem>();
        // Of the last three flags, the second picks the item for the slide-out and the third lets
        // it move. Tests that need either one off call SetupRecipeItem again on the returned item.
        item->SetupRecipeItem(display, scale, fromLeft, true, true, true);
        m_Positionner->RegisterItem(item);
        return item;
    }

    static float RightEdgeOf(const Ref<RecipeItem>& item) {
        // Starts at the lowest float so that the first renderer replaces it, even one far left of
        // zero.
        float right = -std::numeric_limits<float>::max();
        for (const Ref<Renderer>& renderer : item->GetObject().GetComponentsInChildren<Renderer>())
            right = std::max(right, renderer->GetBounds().GetMax().x);
        return right;
    }

    bool SettlesIn(float seconds = 5) {
        return StepUntil([&] { return m_Positionner->GetCurrentState() == StepItemPositionner::eStates::IDLE; },
                         seconds);
    }

    Ref<StepItemPositionner> m_Positionner;
    Testing::Heard<Events> m_Log;
};

TEST_F(StepItemPositionnerTest, SlidesItemsInFromJustBeyondTheEdgeAndReportsWhenAllAreIn) {
    // The left one enters smaller than its template: it is measured at the size it enters with.
    const Ref<RecipeItem> left = AddItem({-100, 0, 0}, true, "RecipeItem", STAR, Vector3(0.6f));
    const Ref<RecipeItem> right = AddItem({150, 20, -1}, false);
    m_Positionner->DisplayItems();
    // No frame has been stepped yet: the start is reported within the call.
    EXPECT_THAT(m_Log.Events, ElementsAre(Events::ItemDisplayStarted));

    const float leftEdge = StepItemPositionner::GetScreenEdge(true);
    EXPECT_FLOAT_EQ(leftEdge, -512);
    // With the edge at -512, the item's right side has to start at -522, a gap of 10. Measured at
    // full size instead of 0.6, it would start further out and miss this.
    EXPECT_NEAR(RightEdgeOf(left), leftEdge - 10, 0.01f);
    EXPECT_TRUE(left->GetObject().IsActiveSelf());
    EXPECT_GT(right->GetObject().GetPosition().x, StepItemPositionner::GetScreenEdge(false));

    ASSERT_TRUE(SettlesIn());
    EXPECT_THAT(m_Log.Events, ElementsAre(Events::ItemDisplayStarted, Events::ItemsDisplayed));
    // Compared exactly, so the slide has to end on the display position itself and not merely
    // close to it.
    EXPECT_EQ(left->GetObject().GetPosition(), Vector3(-100, 0, 0));
    EXPECT_EQ(right->GetObject().GetPosition(), Vector3(150, 20, -1));
    EXPECT_EQ(left->GetItemState(), RecipeItem::eItemState::DISPLAYED);
}

TEST_F(StepItemPositionnerTest, WithoutItemsItAnswersAtOnce) {
    m_Positionner->DisplayItems();
    m_Positionner->OnStepChange(true);
    // Nothing is stepped here, and no ItemDisplayStarted comes first: with no items, both answers
    // arrive inside the calls.
    EXPECT_THAT(m_Log.Events, ElementsAre(Events::ItemsDisplayed, Events::ItemsHidden));
}

TEST_F(StepItemPositionnerTest, AnItemWithNothingToMeasureGoesTheDefaultDistance) {
    // Sparkles are drawn around an item and do not count as its size.
    const Ref<RecipeItem> item =
        AddItem({0, 0, 0}, true, "RecipeItem", R"(<Object><ParticleSystem playAutomatically="false" /></Object>)");
    m_Positionner->DisplayItems();
    // The pivot itself is placed 200 beyond the edge, so an edge of -512 gives -712.
    EXPECT_FLOAT_EQ(item->GetObject().GetPosition().x, StepItemPositionner::GetScreenEdge(true) - 200);
    EXPECT_TRUE(SettlesIn());
}

TEST_F(StepItemPositionnerTest, SlidesOutOnlyWhenEveryLeavingItemIsReadyAndReportsOnce) {
    const Ref<RecipeItem> clinging = AddItem({0, 0, 0}, true, "ClingingItem");
    const Ref<RecipeItem> gone = AddItem({50, 0, 0});
    const Ref<RecipeItem> staying = AddItem({100, 0, 0});
    // Set up again with the slide-out flag off, so the step change has to leave this one where it
    // stands.
    staying->SetupRecipeItem({100, 0, 0}, Vector3(1), true, true, false, true);
    m_Positionner->DisplayItems();
    ASSERT_TRUE(SettlesIn());
    // Drops the two slide-in events, so that the checks below see the slide-out alone.
    m_Log.Events.clear();

    // One of the chosen items is put away before the slide-out: it is out at once, while the others still move.
    m_Positionner->OnStepChange(true);
    gone->GetObject().SetActive(false);
    StepSeconds(2);
    // Two seconds on, the one unready item still keeps the positionner waiting, and nothing has
    // been reported.
    EXPECT_EQ(m_Positionner->GetCurrentState(), StepItemPositionner::eStates::CHECK_HIDDING);
    EXPECT_THAT(m_Log.Events, IsEmpty());

    clinging.As<ClingingItem>()->IsReady = true;
    ASSERT_TRUE(SettlesIn());
    EXPECT_THAT(m_Log.Events, ElementsAre(Events::ItemsHidden));
    EXPECT_LT(RightEdgeOf(clinging), StepItemPositionner::GetScreenEdge(true));
    EXPECT_EQ(clinging->GetItemState(), RecipeItem::eItemState::HIDDEN);
    EXPECT_EQ(staying->GetObject().GetPosition(), Vector3(100, 0, 0));
}

TEST_F(StepItemPositionnerTest, ChosenItemsThatAreAllPutAwayStillEndTheSlideOut) {
    const Ref<RecipeItem> item = AddItem({0, 0, 0});
    m_Positionner->DisplayItems();
    ASSERT_TRUE(SettlesIn());
    m_Positionner->OnStepChange(false);
    // Put away after it was chosen, the only item has nothing left to slide, yet ItemsHidden must
    // still come or the step change would never finish.
    item->GetObject().SetActive(false);
    ASSERT_TRUE(SettlesIn());
    EXPECT_THAT(m_Log.Events, ElementsAre(Events::ItemDisplayStarted, Events::ItemsDisplayed, Events::ItemsHidden));
}

TEST_F(StepItemPositionnerTest, AnItemThatDoesNotMoveIsShownAndHiddenInPlace) {
    const Ref<RecipeItem> item = AddItem({30, 40, 0});
    item->SetupRecipeItem({30, 40, 0}, Vector3(1), true, true, true, false);
    m_Positionner->DisplayItems();
    // Checked before any frame: without movement the item is put straight at its display position,
    // not beyond the edge.
    EXPECT_EQ(item->GetObject().GetPosition(), Vector3(30, 40, 0));
    ASSERT_TRUE(SettlesIn());
    m_Positionner->OnStepChange(true);
    ASSERT_TRUE(SettlesIn());
    EXPECT_EQ(item->GetObject().GetPosition(), Vector3(30, 40, 0));
    EXPECT_EQ(item->GetItemState(), RecipeItem::eItemState::HIDDEN);
}

TEST_F(StepItemPositionnerTest, SingleItemsMoveOnlyWhileIdleAndCallBackOnce) {
    const Ref<RecipeItem> item = AddItem({0, 0, 0});
    // Static, so that the callbacks can count into it without capturing anything.
    static int shown = 0;
    m_Positionner->DisplayItems();
    // Asked for while the group is still sliding in, this call is refused and its callback is
    // dropped, so the count stays 0.
    m_Positionner->DisplaySingleItem(item, [] { ++shown; });
    ASSERT_TRUE(SettlesIn());
    EXPECT_EQ(shown, 0);

    m_Positionner->HideSingleItem(item);
    // Three seconds let each single move end, as the next request counts only when the positionner
    // is idle.
    StepSeconds(3);
    m_Positionner->DisplaySingleItem(item, [] { ++shown; });
    StepSeconds(3);
    m_Positionner->HideSingleItem(item);
    StepSeconds(3);
    // Shown without a callback: the count must stay at 1, which proves that the earlier callback
    // was not kept and called again.
    m_Positionner->DisplaySingleItem(item);
    StepSeconds(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(item->GetItemState(), RecipeItem::eItemState::DISPLAYED);
}

}
