#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddToAnchorsStepView.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <optional>

namespace Kelto::Baking::TrayPictureTouchTests {

/// A dessert of the game, started at its stick step, whose tray shows the sticks standing tall and thin above their
/// slots: the child who sees only the pictures taps a stick where it shows, or drags it by its picture onto what it
/// goes into.
struct StickStep {
    const char* Recipe;
    int StepsBefore;
};

class TrayPictureTouchTest : public Testing::StepRecipeTest, public testing::WithParamInterface<StickStep> {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(GetParam().Recipe));
        WaitForFlow();
        for (int step = 0; step < GetParam().StepsBefore; ++step)
            NextStep();
        m_View = WaitForScreen<AddToAnchorsStepViewBase>();
        ASSERT_TRUE(m_View) << "no stick step";
        const Ref<BakingTrayController> tray = m_View->GetTrayController();
        ASSERT_TRUE(tray);
        ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 5));
        StepSeconds(0.6f);
    }

    /// What the tray draws of the stick of that name.
    Engine::Bounds Stick(const std::string& itemId) const {
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return Testing::GetDrawnBounds(container->GetObject());
        ADD_FAILURE() << "no " << itemId << " in the tray";
        return {};
    }

    /// What the stick goes into, as drawn: the recipe's item that holds the anchor.
    Engine::Bounds Target() const {
        Ref<SceneObject> holder = m_View->GetAnchors().front()->GetObject();
        while (holder->GetParent() && !holder->GetComponent<RecipeItem>())
            holder = holder->GetParent();
        return Testing::GetDrawnBounds(*holder);
    }

    bool HasStick() const { return static_cast<bool>(m_View->GetAnchors().front()->GetItem()); }

    /// Whether the tray's row draws anything of the stick of that name in its slot.
    bool IsDrawnInItsSlot(const std::string& itemId) const {
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                if (const Engine::Bounds drawn = Testing::GetDrawnBounds(container->GetObject()); drawn.Size.y > 0)
                    return true;
        return false;
    }

    /// Takes the stick of that name by its picture and carries it up out of the tray, towards what it goes into;
    /// the finger stays down.
    void CarryOut(const std::string& itemId) {
        const Engine::Bounds stick = Stick(itemId);
        const Vector2 grip = Vector2(stick.Center) + Vector2(0, stick.GetExtents().y * 0.4f);
        Press(grip);
        MoveTo(grip + Vector2(0, 160), 0.3f);
        MoveTo(Vector2(Target().Center) + Vector2(0, 200), 0.3f);
    }

    Ref<AddToAnchorsStepViewBase> m_View;
};

TEST_P(TrayPictureTouchTest, AStickTappedWhereItShowsGoesIn) {
    const Engine::Bounds stick = Stick("Rose");
    EXPECT_GT(stick.Size.y, stick.Size.x * 3) << "a stick stands tall and thin";
    // Its upper part, well above the slot it stands in.
    Tap(Vector2(stick.Center) + Vector2(0, stick.GetExtents().y * 0.6f));
    StepSeconds(0.5f);
    EXPECT_TRUE(HasStick()) << "the tap on the stick's top went unheard";
}

TEST_P(TrayPictureTouchTest, AStickDraggedByItsPictureOntoTheMiddleOfItsPlaceGoesIn) {
    const Engine::Bounds stick = Stick("Mint");
    const Vector2 grip = Vector2(stick.Center) + Vector2(0, stick.GetExtents().y * 0.4f);
    Press(grip);
    // The finger carries the stick's middle to the middle of what it goes into, also where that waits beside the
    // tray's row and the way leads along the row and out past its end.
    MoveTo(Vector2(Target().Center) + grip - Vector2(stick.Center), 0.6f);
    Testing::Screenshot("tray-stick-dragged");
    Release();
    StepSeconds(0.8f);
    EXPECT_TRUE(HasStick()) << "the stick dropped on its place stayed out";
}

TEST_P(TrayPictureTouchTest, AStickCarriedPastTheEndOfTheTraysRowStaysDrawn) {
    const Engine::Bounds stick = Stick("Mint");
    const Vector2 grip = Vector2(stick.Center) + Vector2(0, stick.GetExtents().y * 0.4f);
    Press(grip);
    MoveTo(grip + Vector2(0, 160), 0.3f);
    // Far to the right, beyond the point where the row's pictures are cut off.
    const Vector2 away(440, 80);
    MoveTo(away, 0.5f);
    Testing::Screenshot("tray-stick-past-the-row");
    int carried = 0;
    for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>()) {
        const std::shared_ptr<Engine::Material>& material = renderer->GetSharedMaterial();
        if (!Testing::IsDrawn(*renderer) || !material || !material->HasProperty("_PositionTop")) continue;
        const Vector2 at(renderer->GetObject().GetPosition());
        if (glm::distance(at, away) > 200) continue;
        ++carried;
        EXPECT_TRUE(at.x > material->GetFloat("_PositionBottom") && at.x < material->GetFloat("_PositionTop"))
            << renderer->GetObject().GetName() << " at " << at.x << " is cut off by the tray's edges";
    }
    EXPECT_GT(carried, 0) << "nothing of the stick came along with the finger";
    Release();
    StepSeconds(0.5f);
}

TEST_P(TrayPictureTouchTest, AStickCarriedLeavesItsSlotEmptyAndOnePutInStaysOutOfTheTray) {
    ASSERT_TRUE(IsDrawnInItsSlot("Mint"));
    CarryOut("Mint");
    EXPECT_FALSE(IsDrawnInItsSlot("Mint")) << "the stick in the finger is drawn in its slot as well";
    // Let go of over the wall, far from what it goes into, it goes back to its slot.
    MoveTo(Vector2(-300, 250), 0.3f);
    Release();
    StepSeconds(0.8f);
    EXPECT_FALSE(HasStick());
    EXPECT_TRUE(IsDrawnInItsSlot("Mint")) << "a stick let go of in the air never came back to its slot";

    CarryOut("Mint");
    MoveTo(Vector2(Target().Center), 0.3f);
    Release();
    StepSeconds(0.8f);
    ASSERT_TRUE(HasStick());
    EXPECT_FALSE(IsDrawnInItsSlot("Mint")) << "the stick put in is still drawn in the tray";
    CarryOut("Rose");
    EXPECT_FALSE(IsDrawnInItsSlot("Rose")) << "the second stick in the finger is drawn in its slot as well";
    EXPECT_FALSE(IsDrawnInItsSlot("Mint")) << "the stick put in came back into the tray while another is carried";
    Release();
    StepSeconds(0.8f);
}

TEST_P(TrayPictureTouchTest, AStickCarriedOntoItsPlaceIsDrawnInFrontOfTheStickWaitingThere) {
    const Ref<SceneObject> waiting = m_View->GetAnchors().front()->GetObject().FindDescendant("Paper");
    if (!waiting) GTEST_SKIP() << "nothing waits at the stick's place";
    const Ref<Engine::Renderer> paper = waiting->GetComponent<Engine::Renderer>();
    // The ball of cake that the stick goes into has come down onto its paper stick, as after the shaping.
    Ref<SceneObject> pop = waiting;
    while (pop && !pop->FindChild("Ball"))
        pop = pop->GetParent();
    ASSERT_TRUE(pop) << "no ball over the paper stick";
    const Ref<SceneObject> ball = pop->FindChild("Ball");
    ball->SetActive(true);
    CarryOut("Mint");
    // Its top into the bottom of the ball, the rest of it over the paper stick.
    const Engine::Bounds drawnBall = ball->GetComponent<Engine::Renderer>()->GetBounds();
    MoveTo({drawnBall.Center.x, drawnBall.GetMin().y}, 0.4f);
    Testing::Screenshot("tray-stick-over-its-place");
    int overlapping = 0;
    const auto across = [](const Ref<Engine::Renderer>& picture) {
        Engine::Bounds box = picture->GetBounds();
        box.Center.z = box.Size.z = 0;
        return box;
    };
    // What the finger carries is a picture of the tray's, far from the tray's row.
    for (const Ref<Engine::Renderer>& part : Engine::FindComponents<Engine::Renderer>()) {
        if (!Testing::IsDrawn(*part) || !part->GetComponentInParent<UI::Scrollers::ItemContainer>() ||
            !across(part).Intersects(across(paper)))
            continue;
        ++overlapping;
        EXPECT_LT(part->GetObject().GetPosition().z, paper->GetObject().GetPosition().z)
            << part->GetObject().GetName() << " of the carried stick is hidden behind the stick it replaces";
    }
    EXPECT_GT(overlapping, 0) << "the carried stick was not over the stick waiting at its place";
    // Going into the ball, it is behind it.
    for (const Ref<Engine::Renderer>& part : Engine::FindComponents<Engine::Renderer>()) {
        if (Testing::IsDrawn(*part) && part->GetComponentInParent<UI::Scrollers::ItemContainer>() &&
            across(part).Intersects(across(ball->GetComponent<Engine::Renderer>()))) {
            EXPECT_GT(part->GetObject().GetPosition().z, ball->GetPosition().z)
                << part->GetObject().GetName() << " of the carried stick is drawn over the ball it goes into";
        }
    }
    Release();
    StepSeconds(0.8f);
}

TEST_P(TrayPictureTouchTest, AStickTakenInTheTrayIsHeardAtOnceAndOnce) {
    const std::shared_ptr<Engine::AudioClip> lift = Engine::Resources::Load<Engine::AudioClip>("Audio/SFX/PickUp");
    ASSERT_TRUE(lift);
    const Ref<AudioManager> audio = AudioManager::Instance();
    const Engine::Bounds stick = Stick("Mint");
    const Vector2 grip = Vector2(stick.Center) + Vector2(0, stick.GetExtents().y * 0.4f);
    Press(grip);
    EXPECT_TRUE(audio->IsSFXPlaying(lift)) << "the stick under a still finger was silent";
    audio->StopSFX();
    MoveTo(grip + Vector2(0, 60), 0.1f);
    EXPECT_FALSE(audio->IsSFXPlaying(lift)) << "heard a second time as the finger set off with it";
    // Carried further, it is not lifted again with every move.
    StepSeconds(1);
    MoveTo(grip + Vector2(0, 160), 0.3f);
    EXPECT_FALSE(audio->IsSFXPlaying(lift)) << "heard again while it is carried";
    Release();
    StepSeconds(0.5f);
}

/// The princess cake's figure, dragged by its picture out of the tray and let go over the middle of the top sponge,
/// where a child sets it down, stands on the cake: the place that takes it covers the whole top, not only the air
/// above its far edge.
class PrincessFigureTouchTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        StartRecipe("Figures", R"(
            <recipe>
              <Components><Component name="Princess" prefabName="PrincessLayerCake" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <AddToAnchors stepNickName="Figure" anchorType="Figure" itemPrefabPath="Topper">
                  <components><component name="Princess" tag="AnchorObject" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="Decorations" spacing="24">
                    <ScrollItem name="FigureCrown" /><ScrollItem name="FigureUnicorn" /><ScrollItem name="FigureBunny" />
                  </ScrollData></Tray>
                </AddToAnchors>
              </steps>
            </recipe>)");
        m_View = WaitForScreen<AddToAnchorsStepViewBase>();
        ASSERT_TRUE(m_View) << "no figure step";
        const Ref<BakingTrayController> tray = m_View->GetTrayController();
        ASSERT_TRUE(tray);
        ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 5));
        StepSeconds(0.6f);
        const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
        std::optional<Engine::Bounds> figure;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == "FigureCrown")
                figure = Testing::GetDrawnBounds(container->GetObject());
        ASSERT_TRUE(figure) << "no crown in the tray";
        m_Crown = *figure;
        Ref<SceneObject> top = m_View->GetAnchors().front()->GetObject();
        while (top && top->GetName() != "Top")
            top = top->GetParent();
        ASSERT_TRUE(top) << "the figure's place is not on the top sponge";
        m_Sponge = Testing::GetDrawnBounds(*top->FindDescendant("Sponge"));
    }

    Ref<AddToAnchorsStepViewBase> m_View;
    Engine::Bounds m_Crown;
    Engine::Bounds m_Sponge;
};

TEST_F(PrincessFigureTouchTest, AFigureDroppedOnTheMiddleOfTheTopSpongeStandsOnIt) {
    const Vector2 grip(m_Crown.Center);
    Press(grip);
    MoveTo(grip + Vector2(0, 160), 0.3f);
    MoveTo(Vector2(m_Sponge.Center), 0.5f);
    Release();
    StepSeconds(0.8f);
    EXPECT_TRUE(m_View->GetAnchors().front()->GetItem())
        << "the crown let go over the top sponge went back to the tray";
}

/// Carried over the cake, the figure is drawn as large as it then stands there: it was carried at its size in the tray
/// and popped up to half as large again once let go.
TEST_F(PrincessFigureTouchTest, AFigureIsCarriedAtTheSizeItStandsOnTheCake) {
    const Vector2 grip(m_Crown.Center);
    Press(grip);
    MoveTo(grip + Vector2(0, 160), 0.3f);
    MoveTo(Vector2(m_Sponge.Center), 0.5f);
    StepSeconds(0.5f);
    const auto carried = [] {
        for (const Ref<UI::Scrollers::DraggableItemContainer>& container :
             FindComponents<UI::Scrollers::DraggableItemContainer>())
            if (container->ItemID == "FigureCrown" && container->IsDragging())
                return std::optional(Testing::GetDrawnBounds(container->GetObject()));
        return std::optional<Engine::Bounds>();
    }();
    ASSERT_TRUE(carried) << "nothing carried";
    Release();
    StepSeconds(0.8f);
    const Ref<SceneObject> placed = m_View->GetAnchors().front()->GetItem();
    ASSERT_TRUE(placed);
    const Engine::Bounds standing = Testing::GetDrawnBounds(*placed);
    EXPECT_NEAR(carried->Size.y, standing.Size.y, standing.Size.y * 0.08f)
        << "carried " << carried->Size.x << " x " << carried->Size.y << ", standing " << standing.Size.x << " x "
        << standing.Size.y;
}

INSTANTIATE_TEST_SUITE_P(Desserts, TrayPictureTouchTest,
                         testing::Values(StickStep{"CandyApple", 0}, StickStep{"CakePops", 6},
                                         StickStep{"FruitPops", 2}),
                         [](const testing::TestParamInfo<StickStep>& info) { return std::string(info.param.Recipe); });

}
