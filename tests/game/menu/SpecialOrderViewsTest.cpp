/*
 * Shows the special order views inside a running flow and measures where they stand, how long they
 * stay and what they draw. The popup is reached by a flow action and closed by a tap on its
 * button, while the hint and the request cell are built from small layouts and called directly.
 * Positions are judged by the bounds of what is drawn, against the top of the camera's view, and
 * durations by stepping time to just before and just after the expected end. SetUp goes to the
 * home view first, so that the popup has a view to return to.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextMesh.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/menu/orders/SpecialOrder.h"
#include "game/menu/orders/views/SpecialOrderItem.h"
#include "game/menu/orders/views/SpecialOrderPopup.h"
#include "game/presentation/screen/ScreenFitting.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class SpecialOrderViewsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
    }

    // The orthographic size is half the height of the view, so it is also the y of the top edge as
    // long as the camera looks at y = 0.
    static float ViewTop() { return Kelto::CameraManager::Instance()->GetMainCamera()->GetOrthographicSize(); }

    /// The highest and lowest points of the object's drawings.
    static std::pair<float, float> Extent(const SceneObject& object) {
        // The limits start reversed so that the first renderer replaces both. An object that draws
        // nothing gives back {1e9, -1e9}. The pair holds the lowest point first and the highest
        // second.
        float low = 1e9f;
        float high = -1e9f;
        for (const Ref<Engine::Renderer>& renderer : object.GetComponentsInChildren<Engine::Renderer>()) {
            low = std::min(low, renderer->GetBounds().GetMin().y);
            high = std::max(high, renderer->GetBounds().GetMax().y);
        }
        return {low, high};
    }
};

TEST_F(SpecialOrderViewsTest, ThePopupDropsInWithItsHeaderAloneAndGoesBackUpWhenClosed) {
    Go("GO_TO_SPECIAL_ORDERS");
    const Ref<SpecialOrderPopup> popup = GetFlow()->GetCurrentView().As<SpecialOrderPopup>();
    ASSERT_TRUE(popup);
    const Ref<SceneObject> board = popup->GetSpecialOrdersContainer();
    EXPECT_NEAR(Extent(*board).second, ViewTop(), 1) << "its top has come down to the top of the view";
    const auto list = board->GetComponentInChildren<SpecialOrderScrollData>();
    ASSERT_EQ(list->ComponentList.size(), 1u) << "the list holds its header alone";
    StepSeconds(0.2f);
    const Testing::ScreenPicture shown = Screenshot("SpecialOrders_Popup");
    // The title stands on a drop shadow of its own letters, just below and to the right of them.
    const Ref<SceneObject> title = SceneObject::Find("SpecialOrderPopup/Board/List/Header");
    ASSERT_TRUE(title);
    const Ref<SceneObject> shadow = title->FindChild("Shadow");
    ASSERT_TRUE(shadow) << "the title casts no shadow";
    EXPECT_EQ(shadow->GetComponent<Engine::TextMesh>()->GetText(), title->GetComponent<Engine::TextMesh>()->GetText());
    EXPECT_GT(shadow->GetLocalPosition().x, 0);
    EXPECT_LT(shadow->GetLocalPosition().y, 0);
    // Nothing steps between the two pictures, so the shadow is all that the test changes from one
    // to the other. It is switched on again before the popup is used further.
    shadow->SetActive(false);
    const Testing::ScreenPicture bare = DrawScreen();
    shadow->SetActive(true);
    const Vector3 at = title->GetPosition();
    // The area is 360 by 80 around the title's position, hence the 180 and 40 taken off to reach
    // its corner. More than 0.02 of change is asked for there.
    EXPECT_GT(shown.GetChangeFrom(bare, {at.x - 180, at.y - 40, 360, 80}), 0.02f) << "the shadow does not show";

    // The close button sits pinned on the board's upper right corner, and keeps to it on a board of another size.
    const Ref<SceneObject> close = SceneObject::Find("SpecialOrderPopup/Board/Close");
    const Ref<Engine::Renderer> sheet =
        SceneObject::Find("SpecialOrderPopup/Board/Sheet")->GetComponent<Engine::Renderer>();
    // Reads the sheet's bounds anew at each call, so it follows a change of scale. With the
    // sheet's right edge at x = 300 the button belongs at 272. The parameter hides the outer board
    // and only labels a failure.
    const auto expectOnTheCorner = [&](const char* board) {
        const Engine::Bounds box = sheet->GetBounds();
        EXPECT_NEAR(close->GetPosition().x, box.GetMax().x - 28, 1) << board;
        EXPECT_NEAR(close->GetPosition().y, box.GetMax().y - 28, 1) << board;
    };
    expectOnTheCorner("as drawn");
    const Ref<Kelto::Baking::AlignToRenderer> pin = close->GetComponent<Kelto::Baking::AlignToRenderer>();
    ASSERT_TRUE(pin) << "the close button is not pinned to the board";
    // The two factors differ, so the corner moves by a different share in x and y and each axis is
    // tested for itself.
    sheet->GetObject().SetLocalScale({1.2f, 1.1f, 1});
    // Called by hand because no frame passes between the new scale and the check.
    pin->Realign();
    expectOnTheCorner("a larger board");
    sheet->GetObject().SetLocalScale({1, 1, 1});
    pin->Realign();

    // The tap aims at where the button stands after the last Realign, not at a fixed point.
    Tap(Vector2(close->GetPosition()));
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
}

TEST_F(SpecialOrderViewsTest, TheHintStaysThreeSecondsOfPlayOrUntilTappedAndHandsBackItsCard) {
    // The blocker is 4096 by 2048 around the middle, so the taps at {0, 0} below land on it. The
    // anchor's y of 250 is where the card comes to rest.
    const Ref<SceneObject> hintObject = Build(R"(<Object name="Hint">
        <SpecialOrderHint touchBlocker="Blocker" displayedAnchor="Anchor" />
        <Object name="Blocker" position="0 0 -50"><BoxCollider size="4096 2048 1" /><UIButton /></Object>
        <Object name="Anchor" position="0 250 -60" /></Object>)");
    const Ref<SpecialOrderHint> hint = hintObject->GetComponent<SpecialOrderHint>();
    Step();
    const auto order = std::make_shared<SpecialOrder>("PuddloCupcakes", "Cupcakes2", "Puddlo", false,
                                                      std::vector<std::string>{}, "", 0);
    int hidden = 0;
    Ref<SceneObject> handedBack;
    // Used twice on the same hint and order, so the second round also shows that a hint that went
    // away can be displayed again. The callback counts into the test's own locals, which outlive
    // both rounds.
    const auto show = [&] {
        hint->DisplayHint(order, {}, RecipeManager::eBakingOrderHintLocation::StepStarted,
                          Engine::Unowned([&](Ref<SceneObject> card) {
                              ++hidden;
                              handedBack = card;
                          }));
    };
    show();
    ASSERT_TRUE(hint->GetSpecialOrderItem());
    // Taken while the hint still holds the card, to compare it later with the one handed back.
    const Ref<SceneObject> card = &hint->GetSpecialOrderItem()->GetObject();
    EXPECT_GE(Extent(*card).first, ViewTop() - 1) << "it starts above the view";
    Tap({0, 0});
    StepSeconds(0.6f);
    EXPECT_TRUE(hint->IsHintDisplayed()) << "a tap while it comes down does nothing";
    EXPECT_NEAR(card->GetPosition().y, 250, 1);
    Screenshot("SpecialOrders_Hint");

    // Five seconds are more than the whole stay, so the hint would be gone if paused time counted.
    Kelto::PauseManager::Instance()->Pause();
    StepSeconds(5);
    EXPECT_TRUE(hint->IsHintDisplayed()) << "the pause holds it";
    Kelto::PauseManager::Instance()->Resume();
    // 0.6 + 2.5 = 3.1 seconds of play since show(), and the hint still counts as displayed: the
    // slides come on top of its three seconds. The next 1.2 seconds cover what is left.
    StepSeconds(2.5f);
    EXPECT_TRUE(hint->IsHintDisplayed());
    StepSeconds(1.2f);
    EXPECT_FALSE(hint->IsHintDisplayed()) << "three seconds of play";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(handedBack, card);
    EXPECT_GE(Extent(*card).first, ViewTop() - 1) << "back above the view";

    show();
    // Lets the card come down first, since a tap during the descent is ignored.
    StepSeconds(0.6f);
    Tap({0, 0});
    StepSeconds(0.6f);
    EXPECT_FALSE(hint->IsHintDisplayed()) << "a tap sends it away";
    EXPECT_EQ(hidden, 2);
}

TEST_F(SpecialOrderViewsTest, ARequestCellFitsItsIconAndPulsesAsManyTimesAsAsked) {
    const Ref<SceneObject> cell = Build(R"(<Object name="Cell">
        <SpecialOrderRequestItem requestIcon="Icon" />
        <Object name="Icon"><Object name="Drawing">
          <KeltoSprite atlasData="SpriteAtlas/Orders/OrdersData" currentSprite="Checkmark_Empty" /></Object></Object></Object>)");
    const Ref<SpecialOrderRequestItem> item = cell->GetComponent<SpecialOrderRequestItem>();
    Step();
    // A drawing 200 by 100 in a cell of 100 by 100, and one of 50 by 50.
    const Ref<SceneObject> icon = item->GetRequestIcon();
    // Measured while every scale is still 1. The two scales set below divide by this size to give
    // drawings of exactly 200 by 100 and 50 by 50.
    const Vector3 drawn = icon->GetComponentInChildren<Engine::Renderer>()->GetBounds().Size;
    icon->GetChild(0)->SetLocalScale(Vector3(200 / drawn.x, 100 / drawn.y, 1));
    // The width decides: min(100 / 200, 100 / 100) = 0.5.
    item->ResizeToFit(*icon, Vector2(100, 100));
    EXPECT_FLOAT_EQ(icon->GetLocalScale().x, 0.5f);
    icon->GetChild(0)->SetLocalScale(Vector3(50 / drawn.x, 50 / drawn.y, 1));
    // The cell has room for twice this size, but a small drawing is not enlarged, so the scale is
    // 1. The 0.5 left by the first call does not carry over into the result.
    item->ResizeToFit(*icon, Vector2(100, 100));
    EXPECT_FLOAT_EQ(icon->GetLocalScale().x, 1);

    item->StartPulsing(2);
    // One pulse takes about 1.255 seconds. At 2.4 the second is still running, and at 2.6 both are
    // over.
    StepSeconds(2.4f);
    EXPECT_TRUE(item->IsPulsing());
    StepSeconds(0.2f);
    EXPECT_FALSE(item->IsPulsing()) << "two pulses are over after about 2.51 seconds";
    EXPECT_FLOAT_EQ(icon->GetLocalScale().x, 1) << "and the icon is back to its size";
}

}

}
