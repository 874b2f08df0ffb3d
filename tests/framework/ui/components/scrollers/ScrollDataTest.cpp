/*
 * A tray's list of items and its pool of containers are checked together: how the list is ordered
 * and edited, how many containers it gets, and what a container takes over from the item it shows.
 * The list tests build bare ScrollData objects, the others a whole tray. Changes made to items
 * after a tray is built are followed by a snap or a reset before the touches, so that the
 * containers are set up anew.
 */
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/TrayFixture.h"
#include "support/TelemetryRecorder.h"

namespace Testing {
namespace {

using namespace Kelto;
using namespace Kelto::UI::Scrollers;
using testing::ElementsAre;

// Gives the names in list order, which can differ from the order of the child objects.
std::vector<std::string> NamesOf(const ScrollData& data) {
    std::vector<std::string> names;
    names.reserve(data.ComponentList.size());
    for (const auto& item : data.ComponentList)
        names.push_back(item->GetObject().GetName());
    return names;
}

TEST_F(TrayTest, ItemsAreSortedByNameTextAndInsertedAroundOthers) {
    for (const bool sorted : {true, false}) {
        const auto root = Build(fmt::format(R"(<Object><ScrollData shouldSortComponentList="{}" />
            <Object name="Egg2"><ScrollDataItem itemID="b" /></Object>
            <Object name="Egg10"><ScrollDataItem itemID="c" /></Object>
            <Object name="Egg1"><ScrollDataItem itemID="a" /></Object></Object>)",
                                            sorted));
        // The reference points into the built object and must not be used after DestroyNow.
        auto& data = *root->GetComponent<ScrollData>();
        if (sorted)
            EXPECT_THAT(NamesOf(data), ElementsAre("Egg1", "Egg10", "Egg2")) << "as text, not as numbers";
        else
            EXPECT_THAT(NamesOf(data), ElementsAre("Egg2", "Egg10", "Egg1"));
        root->DestroyNow();
    }

    const auto root = Build(R"(<Object><ScrollData />
        <Object name="A"><ScrollDataItem itemID="a" /></Object><Object name="B"><ScrollDataItem itemID="b" /></Object>
        <Object name="C"><ScrollDataItem itemID="c" /></Object></Object>)");
    auto& data = *root->GetComponent<ScrollData>();
    const auto item = [&](const char* name) { return root->FindChild(name)->GetComponent<ScrollDataItem>(); };
    // The list starts as A, B, C. A is taken out and put back behind C, which gives B, C, A.
    data.InsertAfter(item("A"), item("C"));
    EXPECT_THAT(NamesOf(data), ElementsAre("B", "C", "A")) << "moved behind";
    data.InsertBefore(item("C"), item("B"));
    EXPECT_THAT(NamesOf(data), ElementsAre("B", "A")) << "already there: taken out, and left out";
    // C is no longer in the list, so the same call now inserts it in front of B.
    data.InsertBefore(item("C"), item("B"));
    EXPECT_THAT(NamesOf(data), ElementsAre("C", "B", "A"));
    // An ID that is not in the list gives -1.
    EXPECT_EQ(data.GetIndex("zz"), -1);
}

TEST_F(TrayTest, ThePoolFitsTheListAndNeverOutgrowsItsSize) {
    const auto tray = AddTray(3);
    // A list shorter than the pool gets one container per item, so 3 here, while the 25 items
    // below get no more than 10.
    EXPECT_EQ(tray->GetContainerCount(), 3);
    EXPECT_EQ(tray->ScrollItemReferenceIndex.size(), 3u);

    const auto longer = Build(R"(<Object name="More"><ScrollData /></Object>)");
    for (int i = 0; i < 25; ++i)
        Build(fmt::format(R"(<Object name="Extra{:02}"><ScrollDataItem itemID="x{}" /></Object>)", i, i))
            ->SetParent(longer);
    // The items became children after the ScrollData was built, so it has to gather them again
    // before the tray takes it over.
    longer->GetComponent<ScrollData>()->Initialization(true);
    tray->SetScrollData(longer->GetComponent<ScrollData>());
    EXPECT_EQ(tray->GetContainerCount(), 10);
    // The offsets run parallel to the containers by index, so their number must follow the pool
    // when it grows from 3 to 10.
    EXPECT_EQ(tray->ScrollItemContainersOffset.size(), 10u);
}

TEST_F(TrayTest, ARecycledContainerPressesLikeItsNewItem) {
    const auto tray = AddTray(12);
    for (int i = 0; i < 12; ++i) {
        const auto item = tray->GetScrollData()->ComponentList[i];
        // All twelve items get offsets, but just the first has feedback switched on. A container
        // must therefore go by the switch: a zero offset in it later cannot come from the item's
        // own value of -10.
        item->ItemTappedFeedbackEnabled = i == 0;
        item->FeedbackPositionOffset = {0, -10, 0};
        item->FeedbackScaleOffset = Vector3(-0.1f);
    }
    tray->SnapToItem(0);
    const float x = XOf(tray, 0);
    Press({x, Y});
    EXPECT_NEAR(tray->GetItemContainer(0)->GetObject().GetPosition().y, Y - 10, 0.01f) << "pressed in";
    Release();
    EXPECT_NEAR(tray->GetItemContainer(0)->GetObject().GetPosition().y, Y, 0.01f);

    // The container that showed item 0 now shows item 10 or 11, which has no feedback.
    tray->SnapToItem(11);
    for (int i = 0; i < tray->GetContainerCount(); ++i) {
        const auto container = tray->GetItemContainer(i);
        if (container->ItemID == "Item00") continue;
        // Had the reused container kept the offset of item 0, its new item would sink by 10 when
        // pressed.
        EXPECT_EQ(container->FeedbackPositionOffset, Vector3(0)) << container->ItemID;
    }
}

TEST_F(TrayTest, AButtonInAnItemIsReportedAndCancelledByAScroll) {
    const auto tray = AddTray(20, R"(detectButtonsInItemContainer="true" logButtonEvents="true")");
    for (const auto& item : tray->GetScrollData()->ComponentList)
        item->ToBeDisplayed->AddComponent<UIButton>();
    // The buttons were added after the tray had set up its containers, so the reset is needed for
    // it to find them.
    tray->ResetScrollController();
    TelemetryRecorder recorder;
    Step();

    Tap({XOf(tray, 1), Y});
    EXPECT_THAT(recorder.Names, ElementsAre("Item01")) << "named after the item";

    const auto button = tray->GetScrollData()->ComponentList[2]->ToBeDisplayed->GetComponent<UIButton>();
    int fired = 0;
    button->ButtonFiredResponse.Add(Unowned([&] { ++fired; }));
    Press({XOf(tray, 2), Y});
    // The tray travels with the finger, so the button can still lie under it at the release.
    // Without the cancel it could fire.
    MoveTo({XOf(tray, 2) - 200, Y}, 0.2f);
    Release();
    EXPECT_EQ(fired, 0) << "the scroll cancelled the button it started on";
}

}
}
