/*
 * Items are pulled out of a scrolling tray, carried by the finger and dropped as toppings that two
 * fingers can scale and turn. The fixture writes a prefab for each item, builds the tray with a
 * manager that holds the pulled containers, and registers a Decorator as observer. A drop reaches
 * the Decorator, which makes the topping from the item's ID and keeps it for the test to examine.
 * The direction of the first movement decides between pulling an item out and scrolling the tray.
 */
#include "framework/ui/components/scrollers/TrayFixture.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"
#include "framework/ui/components/scrollers/draggable/DraggableScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"
#include "framework/ui/components/scrollers/draggable/ScrollItemAssetManager.h"
#include "framework/ui/components/scrollers/transform/TransformableController.h"

namespace Testing {
namespace {

using namespace Kelto;
using namespace Kelto::UI::Scrollers;

/// Puts a topping where an item is dropped, as the decorating step does.
class Decorator : public ItemManager {
public:
    std::vector<Ref<DroppedItem>> Dropped;

protected:
    // The topping is placed at the last touched point before its picture is loaded by item ID. It
    // is recorded when that load succeeds, so the size of the list also tells whether the prefab
    // was found.
    void OnItemTouchDrop(Ref<ItemContainer> container) override {
        const Ref<SceneObject> object = SceneObject::Create("Topping");
        object->SetPosition({container->CurrentTouchedPosition.x, container->CurrentTouchedPosition.y, -10});
        const Ref<DroppedItem> dropped = object->AddComponent<DroppedItem>();
        if (dropped->LoadDropItem(container->ItemID)) Dropped.push_back(dropped);
    }
};

/// Counts the items that leave the tray.
class Counter : public Tracked {
public:
    int Count = 0;

    void OnDraggedOut(Ref<DraggableItemContainer>) { ++Count; }
};

class DraggableTest : public TrayTest {
protected:
    // The prefab files must be written before anything loads them. Their names match the item IDs,
    // such as Item02, and PrefabPath gives their folder relative to resources.
    Ref<DraggableScrollItemController> AddDraggableTray(int count, std::string_view settings = "") {
        for (int i = 0; i < count; ++i)
            WriteContent(fmt::format("resources/Prefabs/Toppings/Item{:02}.xml", i),
                         fmt::format(R"(<Object><BoxCollider size="100 100 1" />
                             <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="{}" />
                             </Object>)",
                                     PICTURES[i % std::size(PICTURES)]));
        ScrollItemAssetManager::Instance()->PrefabPath = "Prefabs/Toppings";
        const auto tray =
            AddTray(count, fmt::format(R"(itemContainersManager="Held" {})", settings), "DraggableScrollItemController",
                    "DraggableScrollDataItem", R"(<Object name="Held"><DraggableItemContainerManager /></Object>)")
                .As<DraggableScrollItemController>();
        // The Decorator sits on the tray's own object, so both go together, and it hears of drops
        // because it is registered as an observer.
        Placer = tray->GetObject().AddComponent<Decorator>();
        tray->RegisterObserver(Placer.As<IObserver>());
        return tray;
    }

    Ref<Decorator> Placer;
};

TEST_F(DraggableTest, AnItemPulledAcrossTheTrayFollowsTheFingerAndDropsWhileACopyKeepsItsPlace) {
    const auto tray = AddDraggableTray(20);
    const float at = XOf(tray, 2);
    Counter counter;
    // Containers are pooled, so item 2 is first translated to the slot that shows it now. A slot
    // number is no item number once the tray has scrolled.
    const auto container = tray->GetItemContainer(tray->GetItemContainerIndex(2)).As<DraggableItemContainer>();
    container->OnItemDraggedOut.Add(&counter, &Counter::OnDraggedOut);
    container->OnItemDraggedOut.Add(&counter, &Counter::OnDraggedOut);
    Press({at, Y});
    // The finger goes 30 across the tray and just 5 along it, which makes this a pull and not a
    // scroll. One more unit across then takes the item out, so the limit itself does not count.
    MoveTo({at + 5, Y + 30});
    EXPECT_TRUE(tray->GetItemContainersParent()->GetParent());
    const auto manager = tray->ItemContainersManager;
    EXPECT_TRUE(manager->CurrentDraggableItemContainers.empty()) << "30 units across is not yet enough";
    MoveTo({at + 5, Y + 31});
    ASSERT_EQ(manager->CurrentDraggableItemContainers.size(), 1u);
    EXPECT_EQ(counter.Count, 1) << "added twice, told once";
    // The reference is kept past the drop on purpose: it turns false once the object is destroyed,
    // which is checked after the release.
    const Ref<SceneObject> pulled = manager->CurrentDraggableItemContainers[0];
    EXPECT_NEAR(XOf(tray, 2), at, 0.01f) << "the copy holds the item's place in the tray";
    // The pulled container has left the pool, yet the count is still 10, so another one has taken
    // its slot.
    EXPECT_EQ(tray->GetContainerCount(), 10);

    // The press was on the item's centre, so the centre should now lie under the finger, at 100,
    // 150.
    MoveTo({100, 150}, 0.3f);
    EXPECT_NEAR(pulled->GetPosition().x, 100, 1) << "it lies under the finger as it did when the finger took it";
    EXPECT_NEAR(pulled->GetPosition().y, 150, 1);
    EXPECT_NEAR(XOf(tray, 0), -330, 0.01f) << "the tray did not scroll";
    Screenshot("tray-drag-out");
    Release();
    Step();
    EXPECT_FALSE(pulled) << "the container that left is gone";
    EXPECT_TRUE(manager->CurrentDraggableItemContainers.empty());
    EXPECT_THAT(Log->Take(), testing::HasSubstr("drag:Item02 drop:Item02"));

    ASSERT_EQ(Placer->Dropped.size(), 1u);
    const Ref<DroppedItem> topping = Placer->Dropped[0];
    EXPECT_EQ(topping->GetItemId(), "Item02");
    EXPECT_NEAR(topping->GetObject().GetPosition().x, 100, 1);
    Step();
    Press({100, 150}, 0);
    Press({200, 150}, 1);
    Step();
    // The fingers start 100 apart, at x 100 and 200. Moving the second to 250 makes it 150, and
    // 150 / 100 gives the scale of 1.5.
    MoveTo({250, 150}, 0, 1);
    Step();
    EXPECT_NEAR(topping->GetObject().GetLocalScale().x, 1.5f, 0.01f) << "two fingers scale what was dropped";
    // The second finger is now straight above the first and 100 away: a quarter turn from where it
    // began, at the starting distance, so the angle is 90 and the scale is back to 1.
    MoveTo({100, 250}, 0, 1);
    Step();
    EXPECT_NEAR(topping->GetObject().GetLocalEulerAngles().z, 90, 0.1f) << "and turn it";
    EXPECT_NEAR(topping->GetObject().GetLocalScale().x, 1, 0.01f);
    MoveTo({100, 300}, 0, 1);
    Step();
    Screenshot("tray-dropped");
    Release(1);
    Release(0);

    Tap({XOf(tray, 2), Y});
    EXPECT_THAT(Log->Take(), testing::EndsWith("begin:Item02 tap:Item02 ")) << "the copy in the tray still works";
}

TEST_F(DraggableTest, ADragAlongTheTrayScrollsItInstead) {
    const auto tray = AddDraggableTray(20);
    // The finger goes 300 along the tray and 10 across, about 2 degrees off its axis.
    Drag({XOf(tray, 3), Y}, {XOf(tray, 3) - 300, Y + 10}, 0.3f);
    EXPECT_TRUE(tray->ItemContainersManager->CurrentDraggableItemContainers.empty());
    // Item 5 starts at -330 + 5 * 120 = 270, so it must have moved more than 250 of the finger's
    // 300.
    EXPECT_LT(XOf(tray, 5), 270 - 250) << "scrolled";
}

TEST_F(DraggableTest, WithoutOutOfBoundsTouchesOnlyTheStripBetweenItsPointsTakesThem) {
    const auto tray = AddDraggableTray(20, R"(handleTouchesOutOfBounds="false")");
    const auto container = tray->GetItemContainer(0).As<DraggableItemContainer>();
    // Stops here if the cast fails, as the next line reads through the reference.
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->HandleTouchesOutOfBounds);
    Tap({XOf(tray, 0), Y});
    EXPECT_THAT(Log->Take(), testing::HasSubstr("tap:Item00")) << "inside, on a strip from left to right";
    // Slot 9 starts at -330 + 9 * 120 = 750, while the tray's end point is at 400. The container
    // exists and can be hit there, but the touch lies outside the strip.
    const auto beyond = tray->GetItemContainer(9);
    Tap({beyond->GetObject().GetPosition().x, Y});
    EXPECT_THAT(Log->Take(), testing::Not(testing::HasSubstr("begin:Item09"))) << "past the end point";
}

}
}
