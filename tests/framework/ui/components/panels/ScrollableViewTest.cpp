/*
 * Simulated touches scroll a tall column behind a 300-unit window, and the column's height tells
 * how far it went. The fixture builds window, column and toppings from markup and hands back the
 * view. The tests then press, move and release in steps, since the view works from successive
 * finger positions and the time between them. They cover dragging with its limits, gliding after a
 * release, and content too short to scroll.
 */
#include "framework/ui/components/panels/ScrollableView.h"

#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Testing {
namespace {

using namespace Kelto;

class ScrollableViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    /// A window 300 high over a column of toppings `length` high, with a button on the first one.
    Ref<ScrollableView> AddColumn(float length) {
        // Toppings stand 110 apart from 200 downwards in the column's own space, so with a
        // 700-high column centred on -200 the first one lies at world height 0.
        std::string toppings;
        for (int i = 0; i < 6; ++i)
            toppings += fmt::format(R"(<Object name="Topping{0}" position="0 {1} 0">{3}
                <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="{2}" /></Object>)",
                                    i, 200 - i * 110, i % 2 ? "FlowerDaisy" : "SweetMacaron",
                                    i == 0 ? R"(<BoxCollider size="100 100 1" /><UIButton />)" : "");
        const auto root = Build(fmt::format(R"(<Object name="Window"><BoxCollider size="240 300 1" />
            <ScrollableView scrollingObject="Column" buttonsToCancelOnMove="Column/Topping0" />
            <Object name="Column" position="0 0 -1"><BoxCollider size="200 {0} 1" />{1}</Object></Object>)",
                                            length, toppings));
        Step();
        return root->GetComponent<ScrollableView>();
    }

    static float ColumnY(const Ref<ScrollableView>& view) { return view->ScrollingObject->GetPosition().y; }
};

TEST_F(ScrollableViewTest, ADragMovesTheContentBetweenItsEndsAndCancelsTheButtonsUnderIt) {
    const auto view = AddColumn(700);
    EXPECT_FLOAT_EQ(ColumnY(view), 150 - 350) << "it starts with its top at the window's top";
    const auto button = view->ScrollingObject->FindChild("Topping0")->GetComponent<UIButton>();
    int cancels = 0;
    button->ButtonCancelResponse.Add(Unowned([&] { ++cancels; }));

    // The press lands at -140, below the button, which spans -50 to 50. The cancel therefore has
    // to come from buttonsToCancelOnMove and not from a touch on the button itself.
    Press({0, -140});
    MoveTo({0, -130});
    EXPECT_EQ(cancels, 0) << "10 pixels are not yet a drag";
    MoveTo({0, -120});
    EXPECT_EQ(cancels, 1);
    EXPECT_FLOAT_EQ(ColumnY(view), -200) << "the move that starts the drag moves nothing";
    MoveTo({0, -20});
    EXPECT_FLOAT_EQ(ColumnY(view), -100);
    // From -20 to 380 is 400 more, which would carry the column from -100 to 300. It has to be
    // held at 200.
    MoveTo({0, 380}, 0.2f);
    EXPECT_FLOAT_EQ(ColumnY(view), -150 + 350) << "its bottom stops at the window's bottom";
    Release();
    EXPECT_EQ(cancels, 1);
    Screenshot("scrollable-view");
}

TEST_F(ScrollableViewTest, AFastReleaseGlidesAndSlowsDown) {
    const auto view = AddColumn(2000);
    Press({0, 0});
    MoveTo({0, 20});
    // The finger covers 100 units in 0.1 s, about 1000 a second, far above the 300 in the bound
    // below, so the glide passes only if its speed is capped.
    MoveTo({0, 120}, 0.1f);
    Release();
    const float released = ColumnY(view);
    StepSeconds(0.2f);
    const float after = ColumnY(view);
    EXPECT_GT(after, released);
    StepSeconds(1);
    const float stopped = ColumnY(view);
    // Stopping distance is speed squared over twice the slowing: 300 * 300 / 800 = 112.5, with 1
    // unit of slack. At that rate it rests after 0.75 s, well inside the 1.2 s stepped so far.
    EXPECT_LT(stopped - released, 300 * 300 / (2 * 400.0f) + 1) << "no further than its speed allows";
    StepSeconds(0.5f);
    EXPECT_EQ(ColumnY(view), stopped);
}

TEST_F(ScrollableViewTest, ShortContentLeavesTheTouchToTheButtons) {
    const auto view = AddColumn(200);
    const auto button = view->ScrollingObject->FindChild("Topping0")->GetComponent<UIButton>();
    int fired = 0;
    button->ButtonFiredResponse.Add(Unowned([&] { ++fired; }));
    // The height is read from the button because the column's place depends on its length.
    const float y = button->GetObject().GetPosition().y;
    Tap({0, y});
    EXPECT_EQ(fired, 1);
}

}
}
