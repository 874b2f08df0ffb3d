/*
 * Whole trays are scrolled by touch, and the tests check which items the pooled containers show
 * and where they rest. Ten containers serve lists of up to fifty items, so scrolling means moving
 * containers from one end to the other and giving them new items. The checks compare the shown
 * indices, which must run without gaps, and exact resting places at the ends. Looping, empty,
 * single-item and upright trays follow the same pattern, the last with its own markup because it
 * runs along the other axis.
 */
#include "framework/ui/components/scrollers/TrayFixture.h"
#include "framework/ui/components/scrollers/behaviours/MomentumScrollBehaviour.h"

#include <numeric>

namespace Testing {
namespace {

using namespace Kelto;
using namespace Kelto::UI::Scrollers;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Counts up from the first number: Range(40, 10) is 40 to 49.
std::vector<int> Range(int from, int count) {
    std::vector<int> range(count);
    std::iota(range.begin(), range.end(), from);
    return range;
}

TEST_F(TrayTest, ADragScrollsAndRecyclesTheContainersUpToTheLastItem) {
    const auto tray = AddTray(50);
    ASSERT_EQ(tray->GetContainerCount(), 10);
    EXPECT_TRUE(tray->IsScrollable());
    EXPECT_THAT(Shown(tray), ElementsAreArray(Range(0, 10)));
    EXPECT_FLOAT_EQ(XOf(tray, 0), -400 + 20 + 50) << "one padding inside the begin point";
    EXPECT_FLOAT_EQ(XOf(tray, 1) - XOf(tray, 0), 120);

    Press({100, Y});
    MoveTo({50, Y});
    EXPECT_FLOAT_EQ(XOf(tray, 0), -380) << "it follows the finger from where it was: no jump past the tolerance";
    // The finger has now gone 600 from where it pressed, so item 5, which started at -330 + 5 *
    // 120 = 270, stands at -330, where item 0 began.
    MoveTo({-500, Y}, 0.5f);
    Release();
    EXPECT_FLOAT_EQ(XOf(tray, 5), 270 - 600);
    const std::vector<int> shown = Shown(tray);
    EXPECT_EQ(shown.front() + 9, shown.back()) << "ten items in a row, with no gap";
    EXPECT_GT(shown.front(), 0);
    EXPECT_EQ(tray->GetContainerCount(), 10) << "no container made or lost";
    // The press at 100 meets item 4, whose centre is at -330 + 4 * 120 = 150 and whose left edge
    // is at 100. Its touch begins, is cancelled once the drag scrolls, and no tap follows.
    EXPECT_EQ(Log->Take(), "begin:Item04 cancel:Item04 scrolled finished ")
        << "the item under the finger was not tapped";

    // Item 49 must travel 5220 in all to come to rest, of which 600 are done. Eight drags of 650
    // make 5200, more than the 4620 left, so the tray has to stop itself at its end.
    for (int drag = 0; drag < 8; ++drag)
        Drag({300, Y}, {-350, Y}, 0.3f);
    EXPECT_THAT(Shown(tray), ElementsAreArray(Range(40, 10)));
    EXPECT_FLOAT_EQ(XOf(tray, 49), 400 - 20 - 50) << "the last item rests one padding inside the end point";
    Screenshot("tray-end");
}

TEST_F(TrayTest, AFlickCoastsSlowsAndSnapsItsItemToTheCentre) {
    const auto tray = AddTray(50, R"(scrollBehaviourType="Momentum" snapItems="true" snapSpeed="900")");
    Press({200, Y});
    MoveTo({150, Y});
    // 250 units in 0.1 s is about 2500 a second, a speed high enough to coast on after the
    // release.
    MoveTo({-100, Y}, 0.1f);
    Release();
    const float released = XOf(tray, tray->GetSelectedComponentIndex());
    EXPECT_TRUE(tray->IsScrollingMomentum());
    Step(5);
    EXPECT_TRUE(tray->IsScrollingMomentum()) << "still coasting";
    // Coasting and the snap after it both count as scrolling, so the wait ends when the item is at
    // rest. The 3 seconds keep a scroll that never ends from hanging the test.
    EXPECT_TRUE(StepUntil([&] { return !tray->IsScrolling(); }, 3));
    const int selected = tray->GetSelectedComponentIndex();
    EXPECT_GT(selected, 4) << "it went on well past where the finger left it";
    EXPECT_NEAR(XOf(tray, selected), 0, 0.5f) << "snapped onto the centre";
    EXPECT_NE(released, XOf(tray, selected));
    EXPECT_THAT(Log->Take(), testing::HasSubstr("snap:Item"));
}

TEST_F(TrayTest, ALoopingTrayPutsTheLastItemBeforeTheFirst) {
    const auto tray = AddTray(12, R"(isLoopable="true" firstItemAtBegin="false")");
    EXPECT_NEAR(XOf(tray, 0), 0, 0.01f) << "the first item starts on the centre";
    // 350 to the right is nearly three items of 120, which opens room on the left of item 0 for
    // items 11 and 10.
    Drag({-100, Y}, {250, Y}, 0.3f);
    const std::vector<int> shown = Shown(tray);
    const auto first = std::ranges::find(shown, 0);
    // Item 0 must be shown and must not come first, or there would be no neighbour before it to
    // read.
    ASSERT_NE(first, shown.end());
    ASSERT_NE(first, shown.begin());
    EXPECT_EQ(*(first - 1), 11);
    EXPECT_EQ(*(first - 2), 10);

    tray->ScrollTo(2000, 5, true, false);
    EXPECT_TRUE(StepUntil([&] { return !tray->IsScrolling(); }, 3));
    // Snapping is not switched on here, so the item may rest a little off the centre.
    EXPECT_NEAR(XOf(tray, 5), 0, 20);
}

TEST_F(TrayTest, EmptyAndSingleTraysStayStillUnderTheFinger) {
    const auto empty = AddTray(0);
    EXPECT_EQ(empty->GetContainerCount(), 0);
    EXPECT_EQ(empty->GetSelectedComponent(), nullptr);
    EXPECT_EQ(empty->GetSelectedComponentIndex(), -1);
    EXPECT_EQ(empty->SelectedIndex, -1);
    // With no items there is no next or nearest one. Both calls must return without starting a
    // scroll, and the empty log below shows that they and the drag reported nothing.
    empty->ScrollToNext();
    empty->ScrollToNearest();
    Drag({0, Y}, {-300, Y});
    EXPECT_EQ(Log->Take(), "");
    empty->GetObject().DestroyNow();

    const auto single = AddTray(1, R"(useFixedSpacing="false")");
    EXPECT_EQ(single->GetContainerCount(), 1);
    EXPECT_FALSE(single->IsScrollable());
    // The lone item is spread over the whole length, which puts it at 0. With fixed spacing it
    // would start at the begin point, at -330.
    EXPECT_NEAR(XOf(single, 0), 0, 0.5f) << "evenly spaced: in the middle";
    Drag({0, Y}, {-300, Y});
    EXPECT_NEAR(XOf(single, 0), 0, 0.5f);
    Tap({0, Y});
    // An item that cannot be scrolled can still be tapped. The check looks at the end of the log
    // because the drag before may have left events of its own.
    EXPECT_THAT(Log->Take(), testing::EndsWith("begin:Item00 tap:Item00 "));
}

}
}

namespace Testing {
namespace {

TEST_F(TrayTest, AnUprightTrayScrollsUpwardsToItsLaterItems) {
    std::string items;
    for (int i = 0; i < 30; ++i)
        items += fmt::format(R"(<Object name="Item{0:02}"><ScrollDataItem toBeDisplayed="Picture" itemID="Item{0:02}" />
            <Object name="Picture"><BoxCollider size="100 100 1" />
              <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="{1}" /></Object></Object>)",
                             i, PICTURES[i % std::size(PICTURES)]);
    // The begin point is the top one, so the list runs downwards and moving on to later items
    // means dragging up. The touch area is as high as the tray, 600, and leads back to the
    // controller on its parent.
    const auto column = Build(fmt::format(R"(<Object name="Column" position="400 0 0">
        <ScrollItemController isVertical="true" initialScrollData="Items" beginClippingPoint="Top"
                              endClippingPoint="Bottom" fixedPadding="20" scrollBehaviourType="Momentum" />
        <Object name="Top" position="0 300 0" /><Object name="Bottom" position="0 -300 0" />
        <Object name="Touch" position="0 0 -5"><BoxCollider size="140 600 1" />
          <ScrollTouchController scrollItemController=".." /></Object>
        <Object name="Items" position="0 -2000 0"><ScrollData />{}</Object></Object>)",
                                          items));
    Step();
    const auto tray = column->GetComponent<ScrollItemController>();
    const auto yOf = [&](int item) {
        for (int i = 0; i < tray->GetContainerCount(); ++i)
            if (tray->ScrollItemReferenceIndex[i] == item) return tray->ItemContainers[i]->GetPosition().y;
        // NAN equals nothing, so an item that no container shows fails the comparisons below
        // instead of passing for a height. It is also a float, as the lambda's deduced return type
        // needs.
        return NAN;
    };
    EXPECT_FLOAT_EQ(yOf(0), 300 - 20 - 50) << "the first item hangs one padding below the top";
    EXPECT_FLOAT_EQ(yOf(0) - yOf(1), 120);

    Drag({400, -200}, {400, 250}, 0.4f);
    // The tray has momentum, so it is given time to come to rest before the heights are read.
    StepSeconds(2);
    std::vector<std::pair<float, int>> byHeight;
    byHeight.reserve(tray->GetContainerCount());
    for (int i = 0; i < tray->GetContainerCount(); ++i)
        byHeight.emplace_back(-tray->ItemContainers[i]->GetPosition().y, tray->ScrollItemReferenceIndex[i]);
    std::ranges::sort(byHeight);
    EXPECT_GT(byHeight.front().second, 0) << "later items came up from below";
    for (std::size_t i = 1; i < byHeight.size(); ++i)
        EXPECT_EQ(byHeight[i].second, byHeight[i - 1].second + 1) << "in order, top to bottom";

    // Item 29 starts at 230 - 29 * 120 = -3250 and rests at -230, a way of 3020. The first drag of
    // 450 and these six of 500 make 3450, enough to run into the end even without coasting.
    for (int drag = 0; drag < 6; ++drag)
        Drag({400, -250}, {400, 250}, 0.2f);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(yOf(29), -300 + 20 + 50) << "the last item stands one padding above the bottom";
    Screenshot("tray-upright");
}

}
}
