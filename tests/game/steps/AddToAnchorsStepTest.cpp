/*
 * Checks how a recipe step puts items on a cake's anchors, by tap, by drop and after a step back.
 * SetUp writes the cake and topper prefabs and starts a three-step recipe around the step under
 * test, then keeps its view once it is playing. The tests hand one shared item container to the
 * view's touch handlers, so no real touch is simulated. They then read the result from two sides,
 * the items held by the anchors and the counts kept by the recipe step, which have to agree except
 * where a test parts them on purpose.
 */
#include "engine/scene/World.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddToAnchorsStepView.h"

namespace Kelto::Baking::AddToAnchorsStepTests {

/// A cake with three places for toppers, and toppers in four designs; "Ghost" has no template.
class AddToAnchorsStepTest : public Testing::StepRecipeTest {
protected:
    // Spliced into the step's opening tag while SetUp builds the recipe, so an override must
    // return well-formed XML attributes. The call is virtual and SetUp runs after construction, so
    // a derived fixture's version is the one used.
    virtual std::string StepAttributes() const { return ""; }

    void SetUp() override {
        // The tests index the anchors as 0 left, 1 middle and 2 right. The candle's anchor is
        // there to prove that anchorType filters: four anchors in the prefab, three in the view.
        WriteContent("resources/Prefabs/GameScene/Dessert/ToppedCake.xml", R"(
            <Object name="ToppedCake"><RecipeItem />
              <Object name="Left" position="-120 60 0"><RecipeItemAnchor anchorType="Topper" />
                <BoxCollider size="100 100 1" /></Object>
              <Object name="Middle" position="0 90 0"><RecipeItemAnchor anchorType="Topper" />
                <BoxCollider size="100 100 1" /></Object>
              <Object name="Right" position="120 60 0"><RecipeItemAnchor anchorType="Topper" />
                <BoxCollider size="100 100 1" /></Object>
              <Object name="Candle" position="0 0 0"><RecipeItemAnchor anchorType="Candle" /></Object>
            </Object>)");
        for (const char* name : {"Rose", "Mint", "Lilac", "Sky"})
            WriteContent(std::string("resources/Prefabs/GameScene/Topper/") + name + ".xml",
                         std::string("<Object name=\"") + name + "\" />");
        StartRecipe("Toppers", R"(
            <recipe>
              <Components><Component name="Cake" prefabName="ToppedCake" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <AddToAnchors stepNickName="Toppers" anchorType="Topper" itemPrefabPath="Topper" )" +
                                   StepAttributes() + R"(>
                  <components><component name="Cake" tag="AnchorObject" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="PaperCups">
                    <ScrollItem name="Rose" /><ScrollItem name="Mint" /><ScrollItem name="Lilac" />
                    <ScrollItem name="Sky" /></ScrollData></Tray>
                </AddToAnchors>
                <Empty stepNickName="After"><components><component name="Cake" /></components></Empty>
              </steps>
            </recipe>)");
        m_View = GetFlow()->GetCurrentView().As<AddToAnchorsStepViewBase>();
        ASSERT_TRUE(m_View);
        // The handlers are called without waiting again, so the view must already be playing when
        // a test body starts.
        ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }, 8));
        ASSERT_EQ(m_View->GetAnchors().size(), 3u) << "the candle's place is of another kind";
        m_Container = SceneObject::Create("Dragged")->AddComponent<UI::Scrollers::ItemContainer>();
    }

    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, and then the container may not
        // have been created yet.
        if (m_Container) m_Container->GetObject().DestroyNow();
        FlowTest::TearDown();
    }

    // Sets no position: a tap leaves the choice of place to the view, unlike DropAt.
    void Tap(const std::string& item) {
        m_Container->ItemID = item;
        m_View->OnItemTouchTap(m_Container);
    }

    void DropAt(const std::string& item, Vector3 at) {
        m_Container->ItemID = item;
        // The position has to be set before the handler is called, since it decides which place is
        // hit.
        m_Container->GetObject().SetPosition(at);
        m_View->OnItemTouchDrop(m_Container);
    }

    // Lists the places in anchor order, "-" for an empty one. The item itself is tested first
    // because GetItemId still names the last topper after a removal.
    std::vector<std::string> Held() const {
        std::vector<std::string> held;
        for (const Ref<RecipeItemAnchor>& anchor : m_View->GetAnchors())
            held.push_back(anchor->GetItem() ? anchor->GetItemId() : "-");
        return held;
    }

    bool IsNextButtonShown() const { return m_View->GetNextButton()->GetObject().IsActiveInHierarchy(); }
    float Count(const std::string& item) const {
        const auto& added = m_View->GetRecipeStep()->GetAddedItems();
        // An item that was never added has no entry, and at() would throw for it, so it counts as
        // 0.
        return added.contains(item) ? added.at(item) : 0;
    }

    Ref<AddToAnchorsStepViewBase> m_View;
    Ref<UI::Scrollers::ItemContainer> m_Container;
};

using Strings = std::vector<std::string>;

TEST_F(AddToAnchorsStepTest, TapsFillThePlacesInTurnThenReplaceThemFromTheFirst) {
    Tap("Rose");
    Tap("Mint");
    EXPECT_FALSE(IsNextButtonShown());
    Tap("Lilac");
    EXPECT_EQ(Held(), (Strings{"Rose", "Mint", "Lilac"}));
    EXPECT_TRUE(IsNextButtonShown());
    // Taken before the swap so that the reference can show afterwards that the object is gone.
    const Ref<SceneObject> rose = m_View->GetAnchors()[0]->GetItem();
    Tap("Sky");
    Tap("Sky");
    // The fourth and fifth taps wrap round to places 0 and 1, which leaves counts of Sky 2 and
    // Lilac 1, with Rose and Mint back at 0.
    EXPECT_EQ(Held(), (Strings{"Sky", "Sky", "Lilac"}));
    EXPECT_FALSE(rose) << "a replaced topper is destroyed";
    EXPECT_EQ(Count("Rose") + Count("Mint") + Count("Lilac") + Count("Sky"), 3) << "one count per place";
    EXPECT_EQ(Count("Sky"), 2);
    EXPECT_EQ(m_View->GetStep()->SelectedItem(), "Sky");
    EXPECT_TRUE(IsNextButtonShown()) << "it stays up while toppers are swapped";
}

TEST_F(AddToAnchorsStepTest, AMissingTemplateKeepsTheToppersAndAnEmptiedPlaceCountsNothingAgain) {
    Tap("Rose");
    Tap("Mint");
    Tap("Lilac");
    // After three taps the turn is back at place 0, so the failed item would have replaced Rose.
    Tap("Ghost");
    EXPECT_EQ(TakeLog("Resource Ghost doesn't exist"), 1);
    EXPECT_EQ(Held(), (Strings{"Rose", "Mint", "Lilac"})) << "the place keeps its topper when the new one fails";
    EXPECT_EQ(Count("Rose"), 1);

    // Empties the place through the anchor, behind the step's back, so the step's count for Rose
    // stays at 1. Sky then lands there and counts 1 too, although the place never held both.
    m_View->GetAnchors()[0]->RemoveItem();
    EXPECT_EQ(m_View->GetAnchors()[0]->GetItemId(), "Rose") << "an emptied place still names its last topper";
    Tap("Sky");
    EXPECT_EQ(Held(), (Strings{"Sky", "Mint", "Lilac"}));
    EXPECT_EQ(Count("Rose"), 1) << "the emptied place's stale topper is not taken off again";
    EXPECT_EQ(Count("Sky"), 1);
}

TEST_F(AddToAnchorsStepTest, ADropLandsOnThePlaceUnderTheFingerOrNowhere) {
    const Vector3 right = m_View->GetAnchors()[2]->GetObject().GetPosition();
    // In the prefab's units the collider reaches 50 to each side of its centre, so an offset of 30
    // and -30 is inside. The -200 in depth is far outside its thickness of 1. Places 0 and 1 stay
    // empty, as a drop ignores the turn.
    DropAt("Mint", right + Vector3(30, -30, -200));
    EXPECT_EQ(Held(), (Strings{"-", "-", "Mint"})) << "the place's own depth is used";
    // An offset of 300 is well past the collider's edge at 50, and no other place lies to the
    // right. Neither the places nor the selected item may change.
    DropAt("Sky", right + Vector3(300, 0, 0));
    EXPECT_EQ(Held(), (Strings{"-", "-", "Mint"}));
    EXPECT_EQ(m_View->GetStep()->SelectedItem(), "Mint");
}

TEST_F(AddToAnchorsStepTest, GoingBackEmptiesThePlacesAndTheTurnStartsAgain) {
    for (const char* item : {"Rose", "Mint", "Lilac", "Sky"})
        Tap(item);
    // Four taps over three places move the turn 1, 2, 0, 1.
    EXPECT_EQ(m_View->GetCurrentAnchorId(), 1);
    RecipeManager::Instance()->GoToNextStep();
    ASSERT_TRUE(
        StepUntil([&] { return RecipeManager::Instance()->GetCurrentRecipeStep()->GetStepNickName() == "After"; }));
    WaitForFlow();
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    // Held and Count read through m_View, so it must be pointed at the view of the reopened step
    // before anything is checked.
    m_View = GetFlow()->GetCurrentView().As<AddToAnchorsStepViewBase>();
    ASSERT_TRUE(m_View);
    ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }, 8));
    EXPECT_EQ(Held(), (Strings{"-", "-", "-"}));
    EXPECT_EQ(m_View->GetCurrentAnchorId(), 0);
    EXPECT_TRUE(m_View->GetRecipeStep()->GetAddedItems().empty());
}

// Runs the same cake and recipe with one tap filling all places and with toppers that survive a
// reset.
class AddToAnchorsSameItemTest : public AddToAnchorsStepTest {
    std::string StepAttributes() const override {
        return R"(useSameItemForAllAnchors="true" removeItemOnReset="false")";
    }
};

TEST_F(AddToAnchorsSameItemTest, OneTapFillsEveryPlaceWithItsOwnTopperAndGoingBackKeepsThem) {
    Tap("Lilac");
    EXPECT_EQ(Held(), (Strings{"Lilac", "Lilac", "Lilac"}));
    // Equal names could also come from one object shared by the places, so the objects themselves
    // are compared.
    EXPECT_NE(m_View->GetAnchors()[0]->GetItem(), m_View->GetAnchors()[1]->GetItem());
    EXPECT_TRUE(IsNextButtonShown());
    RecipeManager::Instance()->GoToNextStep();
    ASSERT_TRUE(
        StepUntil([&] { return RecipeManager::Instance()->GetCurrentRecipeStep()->GetStepNickName() == "After"; }));
    WaitForFlow();
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    m_View = GetFlow()->GetCurrentView().As<AddToAnchorsStepViewBase>();
    ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }, 8));
    // The counterpart of the default step, which comes back with its places empty.
    EXPECT_EQ(Held(), (Strings{"Lilac", "Lilac", "Lilac"}));
}

}
