/*
 * These tests pin down how a tray chooses and ends its scrolls: which way round a loop, where
 * targets past the list lead, which finger movements count as drags, and how a drag turns into a
 * change of item. Most work through the tray with simulated touches or scroll calls and then read
 * positions, the selected index or the event log. One replaces the tray's behaviour with a
 * subclass, to reach a release that touches could not time exactly. Trays built in a loop are
 * destroyed before the next one, so that they do not share the screen and its touches.
 */
#include "framework/ui/components/scrollers/TrayFixture.h"
#include "framework/ui/components/scrollers/behaviours/MomentumScrollBehaviour.h"

namespace Testing {
namespace {

using namespace Kelto;
using namespace Kelto::UI::Scrollers;

TEST_F(TrayTest, ALoopingScrollTakesTheShorterWayRound) {
    struct Case {
        // Of 10 items, 2 to 7 and 7 to 2 are 5 steps either way, a tie. From 1 to 8 is 7 forward
        // but 3 back, so it goes back. Of 9 items, 7 to 2 is 4 forward against 5 back, and of 10,
        // 8 to 1 is 3 against 7.
        int Items, From, To, Direction;
    };
    // Horizontal: forward is -1. A tie keeps the direction of the scroll before, here forward.
    for (const auto& [items, from, to, direction] :
         {Case{10, 2, 7, -1}, Case{10, 7, 2, -1}, Case{10, 1, 8, 1}, Case{9, 7, 2, -1}, Case{10, 8, 1, -1}}) {
        SCOPED_TRACE(fmt::format("{} items, {} to {}", items, from, to));
        const auto tray = AddTray(items, R"(isLoopable="true" firstItemAtBegin="false")");
        tray->SnapToItem(from);
        // This scroll is stopped at once and serves to leave a direction behind for the ties. Its
        // target is a negative index, for instance 7 - 1 - 10 = -4. The snap after it puts the
        // tray back on the starting item.
        tray->ScrollTo(1000, to - 1 - items, false, false);
        tray->StopScroll();
        tray->SnapToItem(from);
        tray->ScrollTo(1000, to, true, false);
        EXPECT_TRUE(tray->IsScrolling());
        EXPECT_EQ(tray->GetCurrentScrollBehaviour()->GetScrollDirection(), direction);
        tray->GetObject().DestroyNow();
    }
}

TEST_F(TrayTest, ScrollTargetsBeyondTheListWrapOrStopAtItsEnds) {
    for (const bool loops : {false, true}) {
        const auto tray = AddTray(25, loops ? R"(isLoopable="true")" : "");
        const auto& behaviour = tray->GetCurrentScrollBehaviour();
        // One before the first item is the last one, 24, in a loop, and stays at 0 otherwise. One
        // past the end, 25, mirrors this with 0 and 24.
        behaviour->ScrollTo(1000, -1, true, false);
        EXPECT_EQ(behaviour->GetScrollToIndex(), loops ? 24 : 0);
        behaviour->ScrollTo(1000, 25, true, false);
        EXPECT_EQ(behaviour->GetScrollToIndex(), loops ? 0 : 24);
        tray->StopScroll();
        tray->GetObject().DestroyNow();
    }
    const auto tray = AddTray(25);
    tray->ScrollTo(3000, 24, true, false);
    EXPECT_TRUE(StepUntil([&] { return !tray->IsScrolling(); }, 3));
    // The end point at 400, less the padding of 20 and half an item, 50, puts the last item's
    // centre at 330.
    EXPECT_FLOAT_EQ(XOf(tray, 24), 400 - 20 - 50) << "an automatic scroll also stops at the end";
    EXPECT_THAT(Log->Take(), testing::EndsWith("finished "));
}

TEST_F(TrayTest, OnlyADragAlongTheTrayScrollsIt) {
    const auto tray = AddTray(25);
    Press({0, Y});
    // 18.2 across for 50 along is an angle of 20 degrees, and the whole 50 is scrolled: -330
    // becomes -380. Below, 42 across for 50 along is 40 degrees. The later drags must leave -380
    // untouched.
    MoveTo({-50, Y + 18.2f});
    Release();
    EXPECT_FLOAT_EQ(XOf(tray, 0), -380) << "20 degrees off the axis";
    Press({0, Y});
    MoveTo({-50, Y + 42});
    Release();
    EXPECT_FLOAT_EQ(XOf(tray, 0), -380) << "40 degrees off does nothing";
    Press({0, Y});
    MoveTo({-10, Y});
    Release();
    EXPECT_FLOAT_EQ(XOf(tray, 0), -380) << "the tolerance of the touch area, exactly, is not yet a drag";
    Press({0, Y});
    // The first move goes straight across and settles that this is no scroll. The move along the
    // tray and the return to it, under the same touch, must not reopen the question.
    MoveTo({0, Y + 100});
    MoveTo({-100, Y + 100});
    MoveTo({-100, Y});
    Release();
    EXPECT_FLOAT_EQ(XOf(tray, 0), -380) << "a finger that left the tray across it scrolls no more";
}

TEST_F(TrayTest, OneSlideTurnsOneItemPerDragWhereverTheTrayStands) {
    const auto tray = AddTray(12, R"(scrollBehaviourType="Oneslide" firstItemAtBegin="false" snapItems="true")");
    // The tray stands off the world's centre, so an item measured against world 0 instead of the
    // tray's own middle would be the wrong one. The snap comes after the move and sets item 5 at
    // 150.
    tray->GetObject().SetPosition({150, Y, 0});
    tray->SnapToItem(5);
    const auto settle = [&] { EXPECT_TRUE(StepUntil([&] { return !tray->IsScrolling(); }, 3)); };
    EXPECT_EQ(tray->GetSelectedComponentIndex(), 5);

    Press({150, Y});
    MoveTo({130, Y}, 0.5f);
    Release();
    settle();
    EXPECT_EQ(tray->GetSelectedComponentIndex(), 5) << "a short slow drag settles back";
    EXPECT_NEAR(XOf(tray, 5), 150, 1);

    Press({150, Y});
    // 70 units is more than half of the 120 between two items, while the 20 of the drag before was
    // far less.
    MoveTo({80, Y}, 0.8f);
    Release();
    settle();
    EXPECT_EQ(tray->GetSelectedComponentIndex(), 6) << "a long slow drag goes one on";

    Press({150, Y});
    MoveTo({170, Y});
    MoveTo({240, Y});
    Release();
    settle();
    EXPECT_EQ(tray->GetSelectedComponentIndex(), 5) << "a flick goes one back";
    EXPECT_NEAR(XOf(tray, 5), 150, 1);
}

/// Lets a test release a drag whose last sample had no time.
class InstantRelease : public MomentumScrollBehaviour {
public:
    using MomentumScrollBehaviour::MomentumScrollBehaviour;

    // Start and end follow each other with no move between them, so no time passes from which a
    // speed could be worked out. The flag and the substate are set in between to make the end
    // handler see a drag along the tray.
    void ReleaseAtOnce(Ref<ScrollTouchController> touch) {
        OnScrollTouchStart(touch);
        IsWithinDragAngle = true;
        touch->TouchSubState = ScrollTouchSubStates::TouchScroll;
        OnScrollTouchEnd(touch);
    }
};

TEST_F(TrayTest, AReleaseWithoutSpeedFinishesOrSnapsLikeAnyOther) {
    for (const bool snaps : {false, true}) {
        const auto tray = AddTray(25, snaps ? R"(snapItems="true" snapSpeed="800")" : "");
        // The test keeps its own pointer to the behaviour it gives the tray, as ReleaseAtOnce
        // exists on the subclass alone.
        auto behaviour = std::make_shared<InstantRelease>(tray);
        tray->SetCurrentScrollBehaviour(behaviour);
        tray->ResetScrollController();
        // Events from building and resetting are thrown away, so a finished found later belongs to
        // the release.
        Log->Take();
        behaviour->ReleaseAtOnce(tray->GetObject().FindChild("Touch")->GetComponent<ScrollTouchController>());
        EXPECT_FALSE(behaviour->IsScrollingMomentum());
        if (snaps)
            EXPECT_TRUE(tray->IsScrolling()) << "a snapping scroll started";
        else
            EXPECT_THAT(Log->Take(), testing::HasSubstr("finished"));
        tray->GetObject().DestroyNow();
    }
}

TEST_F(TrayTest, ATrayWithNothingToShowIsNotScrollable) {
    const auto tray = AddTray(4, R"(useFixedSpacing="false")");
    // The items stay in the list but none may be shown, so the even spacing has to be worked out
    // for no items at all.
    for (const auto& item : tray->GetScrollData()->ComponentList)
        item->ShowInTray = false;
    tray->ResetScrollController();
    // NaN is the one value that differs from itself, so this fails if the padding is not a number.
    EXPECT_EQ(tray->PaddingPerItem, tray->PaddingPerItem) << "a number";
    EXPECT_FALSE(tray->IsScrollable());
    for (int i = 0; i < tray->GetContainerCount(); ++i)
        EXPECT_FALSE(std::isnan(tray->ItemContainers[i]->GetPosition().x));
    EXPECT_FALSE(tray->GetScrollData()->ComponentList[0]->ToBeDisplayed->IsActiveSelf()) << "shown in no tray";
}

}
}
