/*
 * Runs trays and the appliance menu inside real recipes: every test writes a small recipe as XML,
 * loads it by name, lets frames pass and then reads back states, positions, materials or recorded
 * events. Most tests go through Play, which returns once the flow has settled, and then fetch the
 * tray from the current step view. A tray has to be opened and given time to slide out before its
 * positions mean anything, since taps and drags are aimed at places read from its scroller. The
 * scroller's containers are the shared source for what is shown, where to touch and what has been
 * pulled out.
 */
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "game/props/appliances/ApplianceMenu.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DecoratingTrayController.h"
#include "game/props/trays/DoughvaleTabButtonGroup.h"
#include "game/props/trays/DoughvaleTrayController.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::TrayInRecipeTests {

using namespace UI::Scrollers;
using testing::ElementsAre;

/// A step screen that writes down what its tray tells it.
class TrayRecorder : public Tracked, public IBakingTrayListener {
public:
    // Entries read "kind:itemID" in the order they arrive and pile up over a test, so it is
    // cleared before a new gesture is checked.
    std::vector<std::string> Heard;

    void OnItemTouchTap(Ref<ItemContainer> container) override { Heard.push_back("tap:" + container->ItemID); }
    // A drag may be reported many times while the finger moves, so a repeat of the last entry is
    // dropped: drag, drag, drop of Egg leaves "drag:Egg", "drop:Egg". Only the last entry is
    // compared, so a second drag of Egg after its drop is written down again.
    void OnItemTouchDrag(Ref<ItemContainer> container) override {
        if (Heard.empty() || Heard.back() != "drag:" + container->ItemID) Heard.push_back("drag:" + container->ItemID);
    }
    void OnItemTouchDrop(Ref<ItemContainer> container) override { Heard.push_back("drop:" + container->ItemID); }
};

class TrayInRecipeTest : public Testing::FlowTest {
protected:
    void SetUp() override { Boot(); }

    // Wraps the given steps in a recipe and overwrites the same content path on every call, then
    // loads it under the matching name. The assertion returns from this helper alone: after a
    // failed load the calling test still runs on, without the wait.
    void Play(std::string_view steps) {
        WriteContent("resources/XML/Recipes/PropsTest.xml", fmt::format("<recipe><steps>{}</steps></recipe>", steps));
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("PropsTest"));
        WaitForFlow();
    }

    // The result can be null, which the frame loop of the waiting tray allows for by testing it on
    // every frame.
    static Ref<RecipeStepViewBase> GetStepView() { return GetFlow()->GetCurrentView().As<RecipeStepViewBase>(); }

    /// The items shown, left to right, by id.
    static std::vector<std::string> Shown(const Ref<BakingTrayController>& tray) {
        const Ref<ScrollItemController> scroller = tray->GetTrayDataController()->GetScrollItemController();
        // Containers are gathered with their x because their index in the scroller is not taken as
        // their order on screen. Slots that are null or inactive are left out.
        std::vector<std::pair<float, std::string>> byX;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i);
                container && container->GetObject().IsActiveInHierarchy())
                byX.emplace_back(container->GetObject().GetPosition().x, container->ItemID);
        // Pairs sort by x first and by id only where two x are equal, which gives left to right.
        std::ranges::sort(byX);
        std::vector<std::string> ids;
        // A container without an ItemID holds nothing to name, so it drops out here and does not
        // appear as an empty string in the expected lists.
        for (const auto& [x, id] : byX)
            if (!id.empty()) ids.push_back(id);
        return ids;
    }

    // Gives the first container with this id by index, whether or not it is active. If none
    // matches, the test is marked as failed but goes on with a default Vector2.
    static Vector2 WhereIs(const Ref<BakingTrayController>& tray, const std::string& itemId) {
        const Ref<ScrollItemController> scroller = tray->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return Vector2(container->GetObject().GetPosition());
        ADD_FAILURE() << "no " << itemId << " in the tray";
        return {};
    }
};

TEST_F(TrayInRecipeTest, ATrayOfARecipeSlidesOutWithItsTabsAndItsItemsTapDragOutAndDrop) {
    Play(R"(<Empty stepNickName="Pantry">
        <Tray tabsPrefab="DefaultTabs">
          <ScrollData name="b" spriteAtlas="Ingredients"><ScrollItem name="Egg" /><ScrollItem name="Milk" /></ScrollData>
          <ScrollData name="a" spriteAtlas="Ingredients">
            <ScrollItem name="Flour" /><ScrollItem name="Sugar" /><ScrollItem name="Butter" /></ScrollData>
          <ScrollData name="a" spriteAtlas="Ingredients"><ScrollItem name="Egg" /></ScrollData>
        </Tray></Empty>)");
    // The recipe names "a" twice. The repeat is logged once and its Egg is not added: the list of
    // tab 0 checked below is still Flour, Sugar, Butter.
    EXPECT_EQ(TakeLog("two ScrollData named \"a\""), 1);
    const Ref<RecipeStepViewBase> view = GetStepView();
    ASSERT_TRUE(view);
    const Ref<BakingTrayController> tray = view->GetTrayController();
    ASSERT_TRUE(tray);
    TrayRecorder recorder;
    tray->SetTrayListener(&recorder);
    EXPECT_EQ(tray->GetTrayState(), BakingTrayController::eState::CLOSED) << "it waits for its step to open it";
    tray->OpenTray();
    // A second is enough for the slide to end; the state and the height are both read at rest.
    StepSeconds(1);
    EXPECT_EQ(tray->GetTrayState(), BakingTrayController::eState::OPENED);
    EXPECT_NEAR(tray->GetObject().GetPosition().y, 0, 0.5f) << "slid all the way out";
    // The recipe lists b before a, yet tab 0 shows a, so the tabs follow the order of the names
    // and not of the XML.
    EXPECT_THAT(Shown(tray), ElementsAre("Flour", "Sugar", "Butter")) << "tab 0 is the first name, a";
    const Ref<DoughvaleTabButtonGroup> tabs = tray->GetTabButtons().As<DoughvaleTabButtonGroup>();
    ASSERT_TRUE(tabs);
    EXPECT_TRUE(tabs->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(tabs->GetSelectedButtonId(), 0);
    Testing::Screenshot("tray-opened");

    Tap(WhereIs(tray, "Sugar"));
    EXPECT_THAT(recorder.Heard, ElementsAre("tap:Sugar"));

    // Button 1 belongs to b, the second name in order, hence Egg and Milk below.
    Tap(Vector2(tabs->GetButtonById().at(1)->GetObject().GetPosition()));
    StepSeconds(0.5f);
    EXPECT_EQ(tray->GetSelectedTabIndex(), 1);
    EXPECT_THAT(Shown(tray), ElementsAre("Egg", "Milk"));
    Testing::Screenshot("tray-second-tab");
    // Kept from before the second tap, so that the comparison after it shows whether the tray
    // changed its list.
    const Ref<ScrollData> list = tray->GetTrayDataController()->GetCurrentScrollData();
    Tap(Vector2(tabs->GetButtonById().at(1)->GetObject().GetPosition()));
    EXPECT_EQ(tray->GetTrayDataController()->GetCurrentScrollData(), list) << "the selected tab again changes nothing";
    // Button 1 was tapped twice but counts once, because the second tap did not change the tab.
    EXPECT_EQ(RecipeManager::Instance()->GetBakeStepEvent().DecorationsTabsTapped, 1);

    recorder.Heard.clear();
    const Vector2 egg = WhereIs(tray, "Egg");
    Press(egg);
    // The first move goes straight up, across the row and not along it, and is heard as a drag of
    // the egg. The second carries it well clear of the tray.
    MoveTo(egg + Vector2(0, 60), 0.1f);
    MoveTo({0, 100}, 0.3f);
    Testing::Screenshot("tray-egg-dragged");
    Release();
    // Two frames pass so that the drop has been reported and the tray has settled before both are
    // checked.
    Step(2);
    EXPECT_THAT(recorder.Heard, ElementsAre("drag:Egg", "drop:Egg"));
    EXPECT_THAT(Shown(tray), ElementsAre("Egg", "Milk")) << "a copy keeps its place";

    tray->CloseTray();
    StepSeconds(1);
    EXPECT_EQ(tray->GetTrayState(), BakingTrayController::eState::CLOSED);
    EXPECT_FALSE(tabs->GetObject().IsActiveInHierarchy());
}

/// A tray that waits for its step to open it stays out of sight from its first frame on, where it showed for one frame
/// where it opens, over the dessert, as it was put on its step, before it went down again to wait.
TEST_F(TrayInRecipeTest, ATrayWaitingToBeOpenedIsNeverSeenBeforeItOpens) {
    // Written and loaded here and not through Play, whose wait would run past the very frames this
    // test has to watch.
    WriteContent("resources/XML/Recipes/PropsTest.xml", R"(<recipe><steps><Empty stepNickName="Pantry">
        <Tray><ScrollData name="a" spriteAtlas="Ingredients"><ScrollItem name="Egg" /></ScrollData></Tray>
        </Empty></steps></recipe>)");
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("PropsTest"));
    std::vector<float> heights;
    Ref<BakingTrayController> tray;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        const Ref<RecipeStepViewBase> view = GetStepView();
        tray = view ? view->GetTrayController() : nullptr;
        // Heights are taken only once the tray exists, so index 0 is the tray's own first frame
        // and not the first of the 180.
        if (tray) heights.push_back(tray->GetObject().GetPosition().y);
    }
    ASSERT_TRUE(tray) << "the step has no tray";
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(tray->GetTrayState(), BakingTrayController::eState::CLOSED);
    // The last height serves as the resting place, which spares the test a fixed number. With a
    // resting height of -300, for example, a first frame at 0 would fail the loop below, as only a
    // difference of 1 is allowed.
    const float waiting = heights.back();
    EXPECT_LT(waiting, -200) << "the closed tray waits out of sight, below where it opens";
    for (size_t frame = 0; frame < heights.size(); ++frame)
        EXPECT_NEAR(heights[frame], waiting, 1) << "frame " << frame << " of the tray: drawn at " << heights[frame]
                                                << " instead of out of sight at " << waiting;
}

TEST_F(TrayInRecipeTest, TheApplianceMenuHandsBackTheChildsChoice) {
    // The tool prefabs must be there before the recipe asks for one. Each carries its own file
    // name as itemID, which is how the end of the test tells which of the two was built.
    for (const char* tool : {"Mixer", "MixerEnhanced"})
        WriteContent(fmt::format("resources/Prefabs/GameScene/ApplianceTool/{}.xml", tool),
                     fmt::format(R"(<Object><ApplianceTool itemID="{}" /></Object>)", tool));
    Play(R"(<Empty stepNickName="Whisking">
        <Appliances applianceType="Mixer"><Appliance name="Mixer" /><Appliance name="MixerEnhanced" /></Appliances>
        </Empty>)");
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }));
    // The menu is already the current view here, but the flow must come to rest before its buttons
    // are measured and tapped.
    WaitForFlow();
    const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->GetButtons().size(), 2u);
    // Only the first 15 characters, the length of "ApplianceButton", are compared, so whatever
    // follows them in the name does not matter.
    EXPECT_EQ(menu->GetButtons()[0]->GetObject().GetName().substr(0, 15), "ApplianceButton");
    // Buttons follow the order of the recipe, so index 1 is MixerEnhanced. Two buttons stand
    // evenly about the middle, at -130 and 130.
    const Vector3 right = menu->GetButtons()[1]->GetObject().GetPosition();
    EXPECT_NEAR(right.x, 130, 0.01f);
    EXPECT_NEAR(menu->GetButtons()[0]->GetObject().GetPosition().x, -130, 0.01f);
    Testing::Screenshot("appliance-menu");

    Tap(Vector2(right));
    WaitForFlow();
    // The choice leads back to the step, so the view is fetched again and now holds the chosen
    // tool.
    const Ref<RecipeStepViewBase> view = GetStepView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->GetCurrentApplianceTool());
    EXPECT_EQ(view->GetCurrentApplianceTool()->GetItemID(), "MixerEnhanced");
    EXPECT_NE(GetViewKey(), "APPLIANCE_MENU");
}

}

namespace Kelto::Baking::TrayInRecipeTests {

TEST_F(TrayInRecipeTest, TheDecoratingTrayColoursItsBorderByTabAndBouncesWhenOpenedAgain) {
    Play(R"(<Empty stepNickName="Decorating">
        <Tray prefab="DecoratingTray" tabsPrefab="DefaultTabs">
          <ScrollData name="a" spriteAtlas="Ingredients"><ScrollItem name="Flour" /><ScrollItem name="Egg" /></ScrollData>
          <ScrollData name="b" spriteAtlas="Ingredients"><ScrollItem name="Milk" /></ScrollData>
        </Tray></Empty>)");
    const Ref<DecoratingTrayController> tray = GetStepView()->GetTrayController().As<DecoratingTrayController>();
    ASSERT_TRUE(tray);
    tray->OpenTray();
    StepSeconds(1);
    // The same sprite is held through the test, so the second colour check shows that this border
    // was recoloured when the tab changed.
    const Ref<KeltoSprite> border = tray->GetObject().FindChild("Body/Border")->GetComponent<KeltoSprite>();
    EXPECT_EQ(border->GetColor(), Color::FromBytes(0xFF, 0xD4, 0x5E));
    ASSERT_TRUE(tray->GetTabButtons());
    EXPECT_TRUE(tray->GetTabButtons()->GetObject().IsActiveInHierarchy()) << "its tabs come out with it";

    const auto tabs = tray->GetTabButtons().As<DoughvaleTabButtonGroup>();
    Tap(Vector2(tabs->GetButtonById().at(1)->GetObject().GetPosition()));
    StepSeconds(0.5f);
    EXPECT_EQ(border->GetColor(), Color::FromBytes(0x5F, 0xC9, 0xBE));
    Testing::Screenshot("decorating-tray");

    // Both heights are taken with the tray open and at rest, as the marks against which the second
    // opening is measured.
    const float panelY = tray->GetObject().GetPosition().y;
    const Ref<ScrollItemController> scroller = tray->GetTrayDataController()->GetScrollItemController();
    const float itemY = scroller->ItemContainers[0]->GetPosition().y;
    tray->OpenTray();
    // A tenth of a second falls in the middle of the bounce. The panel is compared exactly, since
    // it must not move at all, while the item must be away from its place.
    StepSeconds(0.1f);
    EXPECT_EQ(tray->GetObject().GetPosition().y, panelY) << "the panel stays";
    EXPECT_NE(scroller->ItemContainers[0]->GetPosition().y, itemY) << "the items bounce";
    // By now 0.6 seconds have passed since the second opening, and the item has to be back where
    // it started.
    StepSeconds(0.5f);
    EXPECT_NEAR(scroller->ItemContainers[0]->GetPosition().y, itemY, 0.01f);
}

}

namespace Kelto::Baking::TrayInRecipeTests {

/// A sticker sits in the decorating tray over its shadow; the tray's ends clip the shadow with the picture while the
/// list scrolls, and a sticker pulled out leaves its shadow and the tray's edges behind.
TEST_F(TrayInRecipeTest, AStickerSitsOverItsShadowClippedByTheTrayAndIsPulledOutWithoutIt) {
    Play(R"(<Empty stepNickName="Decorating">
        <Tray prefab="DecoratingTray" tabsPrefab="DecoratingTabs">
          <ScrollData name="0_Fruit" spriteAtlas="Decorations" itemPrefab="StickerScrollDataItem">
            <ScrollItem name="FruitStrawberry" /><ScrollItem name="FruitCherry" /><ScrollItem name="FruitBlueberries" />
            <ScrollItem name="FruitKiwi" /><ScrollItem name="FruitRaspberry" /><ScrollItem name="SweetMacaron" />
            <ScrollItem name="SweetLollipop" /></ScrollData>
        </Tray></Empty>)");
    const Ref<DecoratingTrayController> tray = GetStepView()->GetTrayController().As<DecoratingTrayController>();
    ASSERT_TRUE(tray);
    tray->OpenTray();
    StepSeconds(1.5f);
    const Ref<ScrollItemController> scroller = tray->GetTrayDataController()->GetScrollItemController();
    const float begin = scroller->BeginClippingPoint->GetPosition().x;
    const float end = scroller->EndClippingPoint->GetPosition().x;
    // The clipping edges as a pair, in the same order as begin and end: despite their names,
    // "_PositionBottom" holds the x where the tray's window begins and "_PositionTop" the x where
    // it ends.
    const auto window = [](const Renderer& renderer) {
        const std::shared_ptr<Material>& material = renderer.GetSharedMaterial();
        return std::pair(material->GetFloat("_PositionBottom"), material->GetFloat("_PositionTop"));
    };
    Ref<ItemContainer> first;
    for (int i = 0; i < scroller->GetContainerCount(); ++i) {
        const Ref<ItemContainer> container = scroller->GetItemContainer(i);
        // Containers without a data item have no picture to compare, so they are passed over.
        if (!container || !container->GetScrollDataItem()) continue;
        // Inactive children are searched too, so a sticker that is not showing at the moment is
        // still checked.
        const Ref<DoughvaleDragSprite> sticker =
            container->GetObject().GetComponentInChildren<DoughvaleDragSprite>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(sticker && sticker->GetShadow()) << container->ItemID << " has no shadow";
        EXPECT_TRUE(sticker->GetShadow()->IsActiveSelf()) << container->ItemID;
        const Ref<Renderer> picture = container->GetScrollDataItem()->ToBeDisplayed->GetComponent<Renderer>();
        const Ref<Renderer> shadow = sticker->GetShadow()->GetComponent<Renderer>();
        EXPECT_EQ(window(*picture), std::pair(begin, end)) << container->ItemID;
        EXPECT_EQ(window(*shadow), std::pair(begin, end)) << container->ItemID << "'s shadow shows past the tray";
        // Held by reference, because after the pull a second container with the same ItemID lies
        // in the tray and the id alone no longer tells them apart.
        if (container->ItemID == "FruitStrawberry") first = container;
    }
    ASSERT_TRUE(first);
    Testing::Screenshot("sticker-tray");

    const Vector2 at(first->GetObject().GetPosition());
    Press(at);
    MoveTo(at + Vector2(0, 60), 0.1f);
    MoveTo({0, 150}, 0.3f);
    // The container that was pressed is the one that follows the finger; the tray fills its place
    // with a copy.
    const Ref<DoughvaleDragSprite> dragged = first->GetObject().GetComponentInChildren<DoughvaleDragSprite>();
    ASSERT_TRUE(dragged);
    EXPECT_FALSE(dragged->GetShadow()->IsActiveSelf()) << "the dragged sticker carries its shadow";
    // A window from -1000 to 1000 in place of the tray's own edges keeps the sticker whole when it
    // is dragged past them.
    EXPECT_EQ(window(*dragged->GetObject().GetComponent<Renderer>()), std::pair(-1000.f, 1000.f))
        << "the dragged sticker keeps the tray's edges";
    // Counts the shown shadows of the other strawberry containers, each adding 1 or 0. The
    // expected 1 therefore proves both that a copy was left and that its shadow is on; no copy, or
    // one without its shadow, gives 0.
    int shadowsInTray = 0;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const Ref<ItemContainer> container = scroller->GetItemContainer(i);
            container && container->ItemID == "FruitStrawberry" && container != first)
            if (const auto left = container->GetObject().GetComponentInChildren<DoughvaleDragSprite>())
                shadowsInTray += left->GetShadow()->IsActiveSelf();
    EXPECT_EQ(shadowsInTray, 1) << "the copy left in the tray lost its shadow";
    // Let go only now, as the checks above need the sticker still held.
    Release();
    Step(2);
}

}
