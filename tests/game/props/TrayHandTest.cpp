#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/sweets/CakePop.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/Recipe.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"
#include "game/steps/ingredients/AddToAnchorsStepView.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace Kelto::Baking::TrayHandTests {

/// A step of a dessert whose tray shows what to pick, and a hand that taps one of its items while the child waits.
struct TrayStep {
    const char* Recipe;
    int StepsBefore;
    const char* Name;
};

/// The tablet's screen, and a tall phone's.
const Engine::Vector2Int SCREENS[] = {{1024, 768}, {1280, 720}, {1560, 720}};

class TrayHandTest : public Testing::StepRecipeTest,
                     public testing::WithParamInterface<std::tuple<TrayStep, Engine::Vector2Int>> {
protected:
    static const TrayStep& GetStep() { return std::get<0>(GetParam()); }

    void SetUp() override {
        StepRecipeTest::SetUp();
        Options.WindowSize = std::get<1>(GetParam());
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(GetStep().Recipe));
        WaitForFlow();
        // The oven a skipped choice would have given the later bake.
        RecipeManager::Instance()->GetRecipe()->GetSelectedAppliances()["Oven"] = "Oven";
        for (int step = 0; step < GetStep().StepsBefore; ++step)
            NextStep();
        m_View = WaitForScreen<RecipeStepViewBase>();
        ASSERT_TRUE(m_View && m_View->GetTrayController()) << "no step with a tray";
    }

    /// The tapping hand of the step or of its tray that shows a hand now.
    Ref<HintAnimation> ShownHand() const {
        for (const Ref<HintAnimation>& hint : m_View->GetObject().GetComponentsInChildren<HintAnimation>())
            if (hint->IsAnimating() && (hint.As<DoughvaleTapHint>() || hint.As<DoughvaleDragHint>())) return hint;
        return nullptr;
    }

    /// The middle half of what the tray draws of the item under a point, where a child's finger lands on it.
    std::optional<Engine::Bounds> ItemPictureAt(Vector2 point) const {
        const auto data = m_View->GetTrayController()->GetTrayDataController();
        const auto scroller = data->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i) {
            const auto container = scroller->GetItemContainer(i);
            if (!container || !data->IsScrollDataVisible(container->GetScrollDataItem())) continue;
            const Engine::Bounds drawn = Testing::GetDrawnBounds(container->GetObject());
            const Vector2 offset = glm::abs(point - Vector2(drawn.Center));
            if (offset.x <= drawn.Size.x / 4 && offset.y <= drawn.Size.y / 4) return drawn;
        }
        return std::nullopt;
    }

    Ref<RecipeStepViewBase> m_View;
};

TEST_P(TrayHandTest, TheHandTapsAnItemOfTheTrayOnThePictureThatShows) {
    Ref<HintAnimation> hand;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(hand = ShownHand()); }, 12)) << "no hand came";
    // Its press, before a hand that drags sets off with the item.
    StepSeconds(0.3f);
    const Vector2 fingertip(hand->GetObject().GetPosition());
    const auto item = ItemPictureAt(fingertip);
    if (!item) Testing::Screenshot(std::string("tray-hand-") + GetStep().Name);
    EXPECT_TRUE(item) << "the hand presses at " << fingertip.x << ", " << fingertip.y
                      << ", in the air beside the middle of every item drawn in the tray";
}

/// A hand over a tray along the foot of the screen reaches up to the item from below and is seen whole, cuff and
/// all: upright where it has the room, else leant in from the side by no more than it needs, never hung upside down.
TEST_P(TrayHandTest, TheHandReachesUpToTheTrayWholeOnTheScreen) {
    Ref<HintAnimation> hand;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(hand = ShownHand()); }, 12)) << "no hand came";
    StepSeconds(0.3f);
    const Ref<SceneObject> picture = hand->GetObject().FindChild("Hand");
    ASSERT_TRUE(picture);
    const Vector3 up = picture->TransformPoint({0, 1, 0}) - picture->GetPosition();
    const Ref<Engine::Camera> camera = CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(camera);
    const float bottom = camera->GetObject().GetPosition().y - camera->GetOrthographicSize();
    const Engine::Bounds drawn = Testing::GetDrawnBounds(*picture);
    Testing::Screenshot(std::string("tray-hand/") + GetStep().Name);
    const float lean = std::atan2(-up.x, up.y) * 180 / std::numbers::pi_v<float>;
    EXPECT_GE(drawn.GetMin().y, bottom - 1)
        << "the hand reaches " << bottom - drawn.GetMin().y << " units below the screen, of its " << drawn.Size.y;
    EXPECT_LE(std::abs(lean), 60) << "the hand is turned by " << lean << " degrees from upright";
}

/// A hand turned over to be seen whole over the tray stands upright again once it carries an item up to where an
/// upright hand has room, as on the top of a cake, instead of pointing down at it all the way.
TEST_P(TrayHandTest, AHandTurnedOverOverTheTrayIsUprightWhereItHasRoom) {
    Ref<HintAnimation> hint;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(hint = ShownHand()); }, 12)) << "no hand came";
    const Ref<Engine::Camera> camera = CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(camera);
    const float bottom = camera->GetObject().GetPosition().y - camera->GetOrthographicSize();
    const Ref<SceneObject> hand = hint->GetObject().FindChild("Hand");
    ASSERT_TRUE(hand);
    int turnedWithRoom = 0;
    // The hand stands up in the frame after the one that gave it room, as what carries it may still move after it.
    bool hadRoom = false;
    for (int frame = 0; frame < 60 * 4 && hint->IsAnimating(); ++frame) {
        Step();
        const bool hadRoomBefore = std::exchange(hadRoom, false);
        if (!hand->IsActiveInHierarchy()) continue;
        const Vector3 up = hand->TransformPoint({0, 1, 0}) - hand->GetPosition();
        if (up.y > 0 && std::abs(up.x) < 0.01f * up.y) continue;
        // Where the hand would reach down to, stood upright about its fingertip (the prefab's own pose), its finger
        // up from any press, as it is between taps.
        const Engine::Quaternion pose = hand->GetLocalRotation();
        const Vector3 scale = hand->GetLocalScale();
        const Ref<SceneObject> finger = hand->FindChild("Root/Finger");
        const Vector3 press = finger ? finger->GetLocalScale() : Vector3(1);
        hand->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
        hand->SetLocalScale(glm::abs(scale));
        if (finger) finger->SetLocalScale(Vector3(1));
        const float uprightBottom = Testing::GetDrawnBounds(*hand).GetMin().y;
        hand->SetLocalRotation(pose);
        hand->SetLocalScale(scale);
        if (finger) finger->SetLocalScale(press);
        hadRoom = uprightBottom > bottom + 10;
        if (hadRoom && hadRoomBefore && turnedWithRoom++ == 0)
            Testing::Screenshot(std::string("tray-hand-turned/") + GetStep().Name);
    }
    EXPECT_EQ(turnedWithRoom, 0) << "the hand pointed down from above in " << turnedWithRoom
                                 << " frames where it had room to stand upright";
}

/// The fruit pops' jug, tapped in the tray, waits on the counter for the child to carry it to the mould: a hand
/// carries its picture there, where it stood waiting alone with no sign of where it goes.
class JugHandTest : public TrayHandTest {};

TEST_P(JugHandTest, TheJugTappedIsCarriedToTheMouldByAHand) {
    const Ref<FruitPopAddDynamicIngredientsStepView> juices = m_View.As<FruitPopAddDynamicIngredientsStepView>();
    ASSERT_TRUE(juices);
    Ref<HintAnimation> hand;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(hand = ShownHand()); }, 12)) << "no hand came";
    StepSeconds(0.3f);
    Tap(Vector2(hand->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil(
        [&] {
            const Ref<IngredientObject> jug = juices->GetSelectedIngredientObject();
            return jug && jug->IsActive();
        },
        5))
        << "the jug under the hand's finger did not come out of the tray";
    const Ref<IngredientObject> jug = juices->GetSelectedIngredientObject();
    ASSERT_TRUE(jug->GetTouchableObject() && jug->GetBowl());
    const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(
        m_View->GetObject(), jug->GetTouchableObject()->GetObject(), [&] { Step(); }, 8);
    ASSERT_TRUE(carry) << "no hand showed the jug the way to the mould";
    const Engine::Bounds mould = Testing::GetDrawnBounds(jug->GetBowl()->GetObject());
    ASSERT_FALSE(carry->Way.empty());
    // The hand sets the jug down where it waits to pour: standing on the mould's top, neither beside it, nor down
    // among the juice, nor in the air. A foot stood on the top reaches a finger's width or two down over it.
    constexpr float ON_TOP = 40;
    const Vector2 end = carry->Way.back();
    const float height =
        Testing::GetDrawnBounds(jug->GetTouchableObject()->GetObject(), Testing::eDrawnParts::OwnPicture).Size.y;
    const float foot = end.y + carry->Grip.y - height / 2;
    EXPECT_TRUE(end.x > mould.GetMin().x && end.x < mould.GetMax().x && foot > mould.GetMax().y - ON_TOP &&
                foot <= mould.GetMax().y)
        << "the hand sets the jug down at " << end.x << " with its foot at " << foot << ", away from the mould, whose "
        << "top is at " << mould.GetMax().y;
    EXPECT_LT(carry->OffFinger, 6) << "the hand goes without the jug, its picture " << carry->OffFinger
                                   << " units off the finger";
}

/// A step whose hand takes an item up out of the tray onto a place of the scene, as a stick into a pop.
class AnchorHandTest : public TrayHandTest {
protected:
    void SetUp() override {
        TrayHandTest::SetUp();
        ASSERT_TRUE(m_View.As<AddToAnchorsStepViewBase>());
        // The ball that the scoop dropped in the step before, which the steps skipped here left out.
        if (const Ref<CakePop> pop = RecipeManager::Instance()->GetRecipeItem("CakePop").As<CakePop>())
            pop->ShowCakeBall();
    }

    /// The tray's item whose picture a finger at `point` is on, in the tray or pulled out of it.
    static Ref<UI::Scrollers::ItemContainer> ItemUnder(Vector2 point) {
        for (const Ref<UI::Scrollers::ItemContainer>& container :
             Engine::FindComponents<UI::Scrollers::ItemContainer>())
            if (const Engine::Bounds drawn = Testing::GetDrawnBounds(container->GetObject());
                drawn.Contains({point.x, point.y, drawn.Center.z}))
                return container;
        return nullptr;
    }

    /// The depth of the nearest picture that an item draws.
    static float NearestDepth(const SceneObject& item) {
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<Renderer>& picture : item.GetComponentsInChildren<Renderer>())
            if (Testing::IsDrawn(*picture)) nearest = std::min(nearest, picture->GetObject().GetPosition().z);
        return nearest;
    }

    /// How far the pictures of an item that a tray clips to its ends reach past the ends that they are given.
    static float ClippedAway(const SceneObject& item) {
        float clipped = 0;
        for (const Ref<Renderer>& picture : item.GetComponentsInChildren<Renderer>()) {
            const std::shared_ptr<Material>& material = picture->GetSharedMaterial();
            if (!Testing::IsDrawn(*picture) || !material || !material->HasProperty("_PositionTop")) continue;
            const Engine::Bounds drawn = picture->GetBounds();
            clipped = std::max({clipped, material->GetFloat("_PositionBottom") - drawn.GetMin().x,
                                drawn.GetMax().x - material->GetFloat("_PositionTop")});
        }
        return clipped;
    }

    bool IsAnyAnchorFilled() const {
        return std::ranges::any_of(m_View.As<AddToAnchorsStepViewBase>()->GetAnchors(),
                                   [](const Ref<RecipeItemAnchor>& anchor) { return anchor && anchor->GetItem(); });
    }

    /// Waits for the hand, and follows one showing of it with the item that it presses on.
    std::optional<Testing::HandCarry> WatchTheHand(Ref<UI::Scrollers::ItemContainer>& item, float* clipped = nullptr,
                                                   float* endDepth = nullptr) {
        Ref<HintAnimation> hand;
        if (!StepUntil([&] { return static_cast<bool>(hand = ShownHand()); }, 12)) return std::nullopt;
        StepSeconds(0.3f);
        item = ItemUnder(Vector2(hand->GetObject().GetPosition()));
        if (!item) return std::nullopt;
        return Testing::WatchHandCarry(
            m_View->GetObject(), item->GetObject(),
            [&] {
                // Past the tray's ends, the picture that the hand carries is drawn whole, as the one a child pulls out.
                if (clipped && Testing::IsDrawnCarriedFurtherThan(item->GetObject(), 20))
                    *clipped = std::max(*clipped, ClippedAway(item->GetObject()));
                if (endDepth && Testing::IsDrawnCarriedFurtherThan(item->GetObject(), 20))
                    *endDepth = NearestDepth(item->GetObject());
                Step();
            },
            1);
    }
};

/// The hand lifts the item's picture out of the tray and carries it to where it goes, drawn whole past the tray's ends
/// and as deep as the child's own carried item; a child who does what it showed, from the item in the tray to where
/// the hand let go, puts the item there. The stick hands went up to the pops with the stick left in the tray.
TEST_P(AnchorHandTest, TheHandCarriesTheItemOutOfTheTrayToWhereAChildsDropPutsItIn) {
    Ref<UI::Scrollers::ItemContainer> item;
    float clipped = 0;
    float handDepth = 0;
    const std::optional<Testing::HandCarry> carry = WatchTheHand(item, &clipped, &handDepth);
    ASSERT_TRUE(carry && item) << "no hand took an item of the tray";
    Testing::Screenshot(std::string("anchor-hand/") + GetStep().Name);
    EXPECT_GT(carry->Furthest, 150) << "the hand did not take the item out of the tray";
    EXPECT_LT(carry->OffFinger, 6) << "the hand goes without the item, its picture " << carry->OffFinger
                                   << " units off the finger";
    EXPECT_LT(clipped, 1) << "the tray cuts " << clipped << " units off the item's picture that the hand carries";
    // The child's gesture, by the picture: from where the hand pressed, along its way, letting go where it did.
    StepSeconds(1);
    ASSERT_FALSE(IsAnyAnchorFilled());
    Press(carry->PressedAt);
    for (size_t at = 0; at < carry->Way.size(); at += 6)
        MoveTo(carry->Way[at], Engine::Time::FRAME * 6);
    MoveTo(carry->Way.back(), 0.1f);
    const Ref<UI::Scrollers::ItemContainer> held = ItemUnder(carry->Way.back());
    ASSERT_TRUE(held) << "the child's finger left the item on its way";
    EXPECT_NEAR(NearestDepth(held->GetObject()), handDepth, 0.01f)
        << "the item is drawn at another depth in the hand's carry than in the child's";
    Release();
    StepSeconds(0.5f);
    EXPECT_TRUE(IsAnyAnchorFilled()) << "the item let go where the hand let it go did not go in";
}

/// A child who reaches for the picture where the hand carries it takes the item there and carries it on; the item
/// left in the tray's slot is drawn back in its slot.
TEST_P(AnchorHandTest, TheItemTakenWhereTheHandCarriesItComesWithTheFinger) {
    Ref<UI::Scrollers::ItemContainer> item;
    const std::optional<Testing::HandCarry> carry = WatchTheHand(item);
    ASSERT_TRUE(carry && item) << "no hand took an item of the tray";
    const Engine::Bounds tray = Testing::GetDrawnBounds(*item->GetObject().GetParent());
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::optional<Vector2> finger = Testing::FindDrawnFinger(m_View->GetObject());
            return finger && finger->y > carry->PressedAt.y + 120;
        },
        15))
        << "the hand did not come again";
    const Vector2 takenAt(Testing::GetDrawnBounds(item->GetObject()).Center);
    Press(takenAt);
    MoveTo(takenAt + Vector2(0, 40), 0.2f);
    MoveTo(takenAt + Vector2(30, 80), 0.2f);
    const Ref<UI::Scrollers::ItemContainer> held = ItemUnder(takenAt + Vector2(30, 80));
    ASSERT_TRUE(held) << "taken where the hand held it, the item did not come with the finger";
    EXPECT_LT(glm::distance(Vector2(Testing::GetDrawnBounds(held->GetObject()).Center), takenAt + Vector2(30, 80)), 6)
        << "the item jumped away from the finger";
    const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto slot = scroller->GetItemContainer(i); slot && slot != held) {
            const Engine::Bounds drawn = Testing::GetDrawnBounds(slot->GetObject());
            EXPECT_TRUE(drawn.Center.y < tray.GetMax().y + 1 && drawn.GetMin().y > tray.GetMin().y - 1)
                << "an item of the tray is drawn at " << drawn.Center.y << ", out of its slot";
        }
    Release();
}

/// Once the hand has gone, the item that it carried is back in its slot at once: flying home on its own, a stick was
/// seen standing in the air beside the cake ball.
TEST_P(AnchorHandTest, OnceTheHandHasGoneTheItemIsBackInItsSlot) {
    Ref<UI::Scrollers::ItemContainer> item;
    const std::optional<Testing::HandCarry> carry = WatchTheHand(item);
    ASSERT_TRUE(carry && item) << "no hand took an item of the tray";
    StepSeconds(1);
    const Vector2 rest(Testing::GetDrawnBounds(item->GetObject()).Center);
    // The next showing, from the hand carrying the item out of the tray to the first frame without the hand.
    ASSERT_TRUE(StepUntil(
        [&] {
            return Testing::FindDrawnFinger(m_View->GetObject()) &&
                   Testing::IsDrawnCarriedFurtherThan(item->GetObject(), 150);
        },
        15))
        << "the hand did not carry the item again";
    ASSERT_TRUE(StepUntil([&] { return !Testing::FindDrawnFinger(m_View->GetObject()); }, 6)) << "the hand did not go";
    const Vector2 drawn(Testing::GetDrawnBounds(item->GetObject()).Center);
    EXPECT_LT(glm::distance(drawn, rest), 2) << "the item is drawn at " << drawn.x << ", " << drawn.y
                                             << " after the hand went, away from its slot at " << rest.x;
}

INSTANTIATE_TEST_SUITE_P(Trays, TrayHandTest,
                         testing::Combine(testing::Values(TrayStep{"FruitPops", 0, "FruitPopsFruit"},
                                                          TrayStep{"FruitPops", 1, "FruitPopsJuices"},
                                                          TrayStep{"BerrySmoothie", 0, "SmoothieFruit"},
                                                          TrayStep{"PometteTarvelle2", 8, "TartFruit"},
                                                          TrayStep{"FruitPops", 2, "FruitPopsSticks"},
                                                          TrayStep{"CakePops", 6, "CakePopsSticks"},
                                                          TrayStep{"CandyApple", 0, "CandyAppleStick"},
                                                          TrayStep{"FruitPops", 8, "FruitPopsStickers"},
                                                          TrayStep{"BerryDoughnuts", 8, "DoughnutsStickers"},
                                                          TrayStep{"ChocolateCake2", 10, "ChocolateCakeStickers"},
                                                          TrayStep{"PrincessCake2", 9, "PrincessCakeTopper"}),
                                          testing::ValuesIn(SCREENS)),
                         [](const testing::TestParamInfo<std::tuple<TrayStep, Engine::Vector2Int>>& info) {
                             const Engine::Vector2Int screen = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}", std::get<0>(info.param).Name, screen.x, screen.y);
                         });

INSTANTIATE_TEST_SUITE_P(Trays, AnchorHandTest,
                         testing::Combine(testing::Values(TrayStep{"FruitPops", 2, "FruitPopsSticks"},
                                                          TrayStep{"CakePops", 6, "CakePopsSticks"},
                                                          TrayStep{"CandyApple", 0, "CandyAppleStick"},
                                                          TrayStep{"PrincessCake2", 9, "PrincessCakeTopper"}),
                                          testing::ValuesIn(SCREENS)),
                         [](const testing::TestParamInfo<std::tuple<TrayStep, Engine::Vector2Int>>& info) {
                             const Engine::Vector2Int screen = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}", std::get<0>(info.param).Name, screen.x, screen.y);
                         });

INSTANTIATE_TEST_SUITE_P(FruitPops, JugHandTest,
                         testing::Combine(testing::Values(TrayStep{"FruitPops", 1, "Juices"}),
                                          testing::ValuesIn(SCREENS)),
                         [](const testing::TestParamInfo<std::tuple<TrayStep, Engine::Vector2Int>>& info) {
                             const Engine::Vector2Int screen = std::get<1>(info.param);
                             return fmt::format("{}x{}", screen.x, screen.y);
                         });

}
