/*
 * Checks the layout components by building real canvases from XML, letting the engine step, and
 * measuring the resulting rectangles. It covers rows that wrap, a split sized by a picture, a grid
 * whose cells are scaled to its parent, a finalizer that switches layouts off, and navigation
 * links between buttons. The fixture's helpers turn world rectangles into offsets from a parent's
 * top-left corner, so the expected numbers can be worked out by hand from the sizes in the markup.
 * BuildCanvas steps once before it returns, which means a test measures a canvas that has already
 * been laid out.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/layouts/CanvasElementEvents.h"
#include "framework/ui/layouts/FlowLayoutGroup.h"
#include "framework/ui/layouts/Navigation.h"
#include "framework/ui/layouts/SplitLayoutGroup.h"
#include "support/RenderTest.h"

namespace Kelto::UI {

/// An overlay canvas of the screen's pixels; rectangles are read as left and top from the canvas's top-left corner.
class LayoutsTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before a camera can be added to its scene.
        RenderTest::SetUp();
        AddCamera();
    }

    Ref<SceneObject> BuildCanvas(std::string_view children) {
        const Ref<SceneObject> root = Build(fmt::format(R"(<Object name="Canvas"><UiCanvas />{}</Object>)", children));
        Step();
        return root;
    }

    /// Left and top of a child within a parent, in canvas units.
    static Vector2 Offset(const Ref<SceneObject>& root, const std::string& parent, const std::string& child) {
        const Rect outer = root->FindChild(parent)->GetComponent<RectTransform>()->GetWorldRect();
        const Rect inner = root->FindChild(parent + "/" + child)->GetComponent<RectTransform>()->GetWorldRect();
        // World y grows upwards, so the tops are y plus height, and the parent's top minus the
        // child's gives a distance downwards. In a parent whose top is at 350, a child whose top
        // is at 300 has an offset of 50.
        return {inner.x - outer.x, (outer.y + outer.height) - (inner.y + inner.height)};
    }

    static Vector2 SizeOf(const Ref<SceneObject>& root, const std::string& path) {
        return root->FindChild(path)->GetComponent<RectTransform>()->GetSize();
    }

    // The boxes are named B0, B1 and so on, the names that the flow test looks up. Each is 50
    // high, so every row adds 50 to the vertical offset.
    static std::string Boxes(int count, int width) {
        std::string children;
        for (int i = 0; i < count; ++i)
            children += fmt::format(
                R"(<Object name="B{}"><RectTransform /><LayoutElement preferredWidth="{}" preferredHeight="50" /></Object>)",
                i, width);
        return children;
    }
};

TEST_F(LayoutsTest, AFlowLayoutWrapsItsChildrenIntoRows) {
    struct Case {
        const char* Alignment;
        int Width;
        std::vector<Vector2> Expected;
    };
    // In a group 300 wide, two boxes of 120 take 240 and a third would need 360, so it wraps.
    // Centred, the full row starts at (300 - 240) / 2 = 30 and the single box at (300 - 120) / 2 =
    // 90. In the lower case B1 and B2 share the bottom row at 350 - 50 = 300, still in reading
    // order, and B0 is left for the row above at 250.
    const std::vector<Case> cases{
        {"UpperLeft", 120, {{0, 0}, {120, 0}, {0, 50}}},
        {"UpperCenter", 120, {{30, 0}, {150, 0}, {90, 50}}},
        // Lower alignment fills from the last child and stacks rows from the bottom.
        {"LowerLeft", 120, {{0, 250}, {0, 300}, {120, 300}}},
        // Too wide: clamped to the group and alone on its row.
        {"UpperLeft", 400, {{0, 0}, {0, 50}, {0, 100}}},
    };
    for (const Case& test : cases) {
        const Ref<SceneObject> root = BuildCanvas(fmt::format(
            R"(<Object name="Flow"><RectTransform sizeDelta="300 350" /><FlowLayoutGroup childAlignment="{}" />{}</Object>)",
            test.Alignment, Boxes(3, test.Width)));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Offset(root, "Flow", fmt::format("B{}", i)), test.Expected[i]) << test.Alignment << " " << i;
        EXPECT_LE(SizeOf(root, "Flow/B0").x, 300);
        // Each case builds objects with the same names, so the old canvas goes before the next one
        // is built.
        root->DestroyNow();
    }
}

TEST_F(LayoutsTest, TheSplitLayoutSizesItsColumnsFromThePictureAndTheGridFitsItsColumns) {
    // The sprite covers 160 by 80 pixels, and this ratio of 2 to 1 is what decides the width of
    // the left column.
    WriteContent("resources/Test/Wide.xml", R"(<Sprite texture="Textures/UI/Dialog/Card" rect="0 0 160 80" />)");
    const Ref<SceneObject> root = BuildCanvas(R"(
        <Object name="Parent"><RectTransform sizeDelta="410 400" />
          <Object name="Split"><RectTransform anchorMin="0 1" anchorMax="1 1" sizeDelta="0 150" />
            <LayoutElement /><SplitLayoutGroup spacing="10" image="Left/Picture" parentRectTransform=".."
                leftTransform="Left" rightTransform="Right" leftChildren="Left/Picture" rightChildren="Right/Words" />
            <Object name="Left"><RectTransform /><Object name="Picture"><RectTransform /><Image sprite="Test/Wide" /></Object></Object>
            <Object name="Right"><RectTransform /><Object name="Words"><RectTransform /></Object></Object>
          </Object>
        </Object>
        <Object name="GridParent"><RectTransform sizeDelta="1000 400" />
          <Object name="Grid"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" />
            <GridLayoutGroup constraint="FIXED_COLUMN_COUNT" constraintCount="4" spacing="20 20" cellSize="100 100" />
            <GridLayoutGroupScaler parentRectTransform=".." />
          </Object>
        </Object>)");
    // BuildCanvas has already stepped once, so both rectangles are resized here to give the next
    // step a change to respond to.
    root->FindChild("Parent/Split")->GetComponent<RectTransform>()->SetSizeDelta({0, 151});
    root->FindChild("GridParent/Grid")->GetComponent<RectTransform>()->SetSizeDelta({0, 1});
    Step();
    // At a height of 150 the picture is 150 * 160 / 80 = 300 wide. Of the parent's 410, the
    // spacing takes 10 and the right column gets the remaining 100.
    EXPECT_EQ(SizeOf(root, "Parent/Split/Left"), Vector2(300, 150));
    EXPECT_EQ(SizeOf(root, "Parent/Split/Right"), Vector2(100, 150));
    // A quarter of the parent's 1000 is 250, and 210 is that less twice the spacing of 20. Four
    // such cells and the three gaps between them take 900, so the columns fit.
    EXPECT_FLOAT_EQ(root->FindChild("GridParent/Grid")->GetComponent<GridLayoutGroup>()->GetCellSize().x, 210);
}

TEST_F(LayoutsTest, AFinalizerFreezesTheLayoutOnceItIsDoneAndOnlyWhereAsked) {
    const Ref<SceneObject> root = BuildCanvas(R"(
        <Object name="Frozen"><RectTransform sizeDelta="300 300" /><FlowLayoutGroup /><LayoutFinalizer /></Object>
        <Object name="Kept"><RectTransform sizeDelta="300 300" /><FlowLayoutGroup />
          <LayoutFinalizer includeChildren="false" includeSelf="false" /></Object>)");
    // One more step after the one in BuildCanvas, so that the finalizer has run once the layout is
    // done.
    Step();
    EXPECT_FALSE(root->FindChild("Frozen")->GetComponent<FlowLayoutGroup>()->IsEnabled());
    EXPECT_TRUE(root->FindChild("Kept")->GetComponent<FlowLayoutGroup>()->IsEnabled());
}

TEST_F(LayoutsTest, NavigationLinksEachButtonToItsNeighboursAndSkipsThoseThatOptOut) {
    // Left, Middle and Right stand in a line at x -250, 0 and 250. Above is up and to the right of
    // Middle, and Hidden is straight below it; each would be the natural choice in its direction
    // if it took part.
    const Ref<SceneObject> root = BuildCanvas(R"(
        <Object name="Row"><RectTransform sizeDelta="700 400" /><NavigationGroup />
          <Object name="Left"><RectTransform anchoredPosition="-250 0" sizeDelta="150 80" /><Button /></Object>
          <Object name="Middle"><RectTransform sizeDelta="150 80" /><Button /></Object>
          <Object name="Right"><RectTransform anchoredPosition="250 0" sizeDelta="150 80" /><Button /></Object>
          <Object name="Above"><RectTransform anchoredPosition="250 150" sizeDelta="150 80" />
            <Button><navigation mode="NONE" /></Button></Object>
          <Object name="Hidden" active="false"><RectTransform anchoredPosition="0 -150" sizeDelta="150 80" /><Button /></Object>
        </Object>)");
    root->FindChild("Row")->GetComponent<NavigationGroup>()->UpdateNavigationLinks();
    const auto links = [&](const char* name) {
        return root->FindChild(std::string("Row/") + name)->GetComponent<Selectable>()->GetNavigation();
    };
    // An unset link is an empty handle, shown as a dash so that it can be compared like a name.
    const auto named = [](const Ref<Selectable>& selectable) {
        return selectable ? selectable->GetName() : std::string("-");
    };
    EXPECT_EQ(named(links("Middle").SelectOnLeft), "Left");
    EXPECT_EQ(named(links("Middle").SelectOnRight), "Right");
    EXPECT_EQ(named(links("Middle").SelectOnUp), "-") << "the one above opted out";
    EXPECT_EQ(named(links("Middle").SelectOnDown), "-") << "the hidden one is never chosen";
    // Nothing lies further left, and the links do not wrap round to the other end of the row.
    EXPECT_EQ(named(links("Left").SelectOnLeft), "-");
    EXPECT_EQ(links("Above").Mode, eNavigationMode::NONE);
    EXPECT_EQ(links("Middle").Mode, eNavigationMode::EXPLICIT);
    // A value outside the enumeration must yield no neighbour, even though a valid starting button
    // is passed.
    EXPECT_FALSE(SelectableExtensions::FindNearestSelectable(links("Middle").SelectOnLeft, {},
                                                             static_cast<SelectableDirection>(7)));
}

}
