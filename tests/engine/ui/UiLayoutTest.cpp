/*
 * Checks the rectangles that anchors, layout groups and fitters produce, with nothing drawn. The
 * tests build a canvas from XML, compare world rectangles with values worked out by hand, then
 * change a property and compare again. Setters of a RectTransform take effect at once, whereas a
 * change to a group or a layout element only marks the layout, which is worked out again in the
 * next Step or by a forced rebuild. The canvas is 1024 by 768 with y pointing up, so its centre is
 * (512, 384).
 */
#include "engine/render/Texture2D.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/BoxLayoutGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"

namespace Testing {
namespace {

using testing::ElementsAre;

/// Hears every stage of the canvas updates that it is registered for.
class UpdateProbe : public Component, public ICanvasElement {
public:
    // Stage names and completions in the order they came, so a test can check both their order and
    // their number.
    std::vector<std::string> Heard;
    Ref<RectTransform> Watched;

    void Rebuild(eCanvasUpdate stage) override { Heard.push_back(EnumName(stage)); }
    // Notes where the watched rectangle stands at this moment, which shows whether the layout had
    // already been applied. Without a watched rectangle it notes -1.
    void LayoutComplete() override {
        Heard.push_back(fmt::format("complete at {}", Watched ? Watched->GetWorldRect().x : -1));
    }
    // Gives the rectangle of the object the probe sits on, not the watched one.
    Ref<RectTransform> GetElementRect() const override { return GetObject().GetComponent<RectTransform>(); }
};

REGISTER_TYPE(UpdateProbe, Component);

using UiLayoutTest = UiTest;

// One setting of a RectTransform's five placement values, and the world rectangle they must give.
struct PlacementCase {
    Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
    Rect Expected;
};

TEST_F(UiLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangleInItsParent) {
    // The parent spans (100, 100) to (500, 400).
    const auto root = BuildCanvas(R"(
      <Object name="Parent"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100"
                                           sizeDelta="400 300" />
        <Object name="Child"><RectTransform /></Object>
      </Object>)");
    const auto child = root->FindChild("Parent/Child")->GetComponent<RectTransform>();
    // With one anchor point, sizeDelta is the size itself; with anchors apart, it is added to the
    // span between them. In the fourth case the span is 400 by 300, so (-20, -40) leaves 380 by
    // 260, centred at (110, 120). In the fifth the top edge is 5 below the parent's 400, at 395,
    // and a height of 60 puts the bottom at 335.
    const PlacementCase cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 225, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 120, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 330, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 380, 260}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {100, 335, 400, 60}},
        {{0.25f, 0}, {0.75f, 1}, {0, 0}, {5, 0}, {0, 0}, {205, 100, 200, 300}},
    };
    // Each case sets all five values, so none depends on what the case before it left behind. The
    // checks after the loop do start from the last case.
    for (const PlacementCase& test : cases) {
        child->SetAnchorMin(test.AnchorMin);
        child->SetAnchorMax(test.AnchorMax);
        child->SetPivot(test.Pivot);
        child->SetAnchoredPosition(test.AnchoredPosition);
        child->SetSizeDelta(test.SizeDelta);
        EXPECT_EQ(child->GetWorldRect(), test.Expected) << "anchors " << test.AnchorMin.x << ", " << test.AnchorMax.x;
    }

    // Corners go round from the bottom left; offsets move single edges.
    EXPECT_THAT(child->GetWorldCorners(),
                ElementsAre(Vector3(205, 100, 0), Vector3(205, 400, 0), Vector3(405, 400, 0), Vector3(405, 100, 0)));
    // The anchors of the last case span x 200 to 400 and y 100 to 400. The lower offset moves the
    // near corner to (215, 130) and the upper one the far corner to (375, 390), which leaves 160
    // by 260.
    child->SetOffsetMin({15, 30});
    child->SetOffsetMax({-25, -10});
    EXPECT_EQ(child->GetWorldRect(), (Rect{215, 130, 160, 260}));
    EXPECT_EQ(child->GetOffsetMin(), Vector2(15, 30));
    // Asks for the final size whatever the anchors are: they are 200 apart here, yet the width
    // becomes 100 and not 300.
    child->SetSizeWithCurrentAnchors(eAxis::HORIZONTAL, 100);
    EXPECT_FLOAT_EQ(child->GetSize().x, 100);
}

TEST_F(UiLayoutTest, SizeChangesReachTheStretchedChildrenOnly) {
    const auto root = BuildCanvas(R"(
      <Object name="Parent"><RectTransform sizeDelta="400 300" />
        <Object name="Stretched"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" /></Object>
        <Object name="Fixed"><RectTransform sizeDelta="50 50" /></Object>
      </Object>)");
    int stretched = 0, fixed = 0;
    // The handlers are added after the canvas is built, so size changes made while building are
    // not counted.
    root->FindChild("Parent/Stretched")->GetComponent<RectTransform>()->SizeChanged.Add(Unowned([&] { ++stretched; }));
    root->FindChild("Parent/Fixed")->GetComponent<RectTransform>()->SizeChanged.Add(Unowned([&] { ++fixed; }));
    root->FindChild("Parent")->GetComponent<RectTransform>()->SetSizeDelta({500, 300});
    EXPECT_EQ(stretched, 1);
    EXPECT_EQ(fixed, 0);
    // The parent grows around its centre: 512 - 250 = 262 and 384 - 150 = 234.
    EXPECT_EQ(RectOf(root, "Parent/Stretched"), (Rect{262, 234, 500, 300}));
}

TEST_F(UiLayoutTest, HorizontalGroupGivesPreferredSizesThenSharesTheRestByFlexibility) {
    const auto root = BuildCanvas(R"(
      <Object name="Row">
        <RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="500 100" />
        <HorizontalLayoutGroup spacing="20" childForceExpandWidth="false" childForceExpandHeight="false">
          <padding left="10" right="10" top="5" bottom="5" />
        </HorizontalLayoutGroup>
        <Object name="A"><RectTransform /><LayoutElement minWidth="50" preferredWidth="100" preferredHeight="40" /></Object>
        <Object name="B"><RectTransform /><LayoutElement preferredWidth="100" flexibleWidth="1" preferredHeight="40" /></Object>
        <Object name="C"><RectTransform /><LayoutElement preferredWidth="60" flexibleWidth="2" preferredHeight="40" /></Object>
        <Object name="Hidden" active="false"><RectTransform /><LayoutElement preferredWidth="999" /></Object>
        <Object name="Loose"><RectTransform sizeDelta="7 7" /><LayoutElement ignoreLayout="true" /></Object>
      </Object>)");
    // Padding of 20 and two gaps of 20 leave 440 of the 500 units. The preferred widths take 100 +
    // 100 + 60 = 260, and the other 180 are shared 1 to 2 between B and C, giving them 60 and 120
    // more. The inactive child and the one that ignores layout take neither width nor a gap.
    // Vertically, 100 - 5 - 40 = 55.
    EXPECT_EQ(RectOf(root, "Row/A"), (Rect{10, 55, 100, 40}));
    EXPECT_EQ(RectOf(root, "Row/B"), (Rect{130, 55, 160, 40}));
    EXPECT_EQ(RectOf(root, "Row/C"), (Rect{310, 55, 180, 40}));
    EXPECT_EQ(RectOf(root, "Row/Loose").width, 7);

    // Too narrow for the preferred sizes: each shrinks alike towards its minimum.
    root->FindChild("Row")->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    Step();
    // Now 140 units are left for the children. The minimums take 50, so 90 remain for the 210
    // between minimum and preferred width, and each child gets that share of its own difference. C
    // has to end at 190, where the right padding begins.
    const float share = 90.0f / 210;
    EXPECT_NEAR(RectOf(root, "Row/A").width, 50 + 50 * share, 0.01f);
    EXPECT_NEAR(RectOf(root, "Row/B").width, 100 * share, 0.01f);
    EXPECT_NEAR(RectOf(root, "Row/C").GetMax().x, 190, 0.01f);

    // Centred across the row.
    root->FindChild("Row")->GetComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
    Step();
    // Padding leaves 90 units of height, so a child of 40 has 25 below it: 5 + 25 = 30.
    EXPECT_FLOAT_EQ(RectOf(root, "Row/A").y, 30);
}

TEST_F(UiLayoutTest, VerticalGroupPlacesUncontrolledChildrenByAlignmentAndOrder) {
    const auto root = BuildCanvas(R"(
      <Object name="Column">
        <RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="300 400" />
        <VerticalLayoutGroup spacing="10" childAlignment="UpperCenter" childControlWidth="false"
                             childControlHeight="false" childForceExpandWidth="false" childForceExpandHeight="false" />
        <Object name="Small"><RectTransform sizeDelta="100 50" /></Object>
        <Object name="Wide"><RectTransform sizeDelta="200 80" /></Object>
      </Object>)");
    // The group does not control sizes, so the children keep their sizeDelta and are only moved.
    // Small is centred at (300 - 100) / 2 = 100 with its top at 400; Wide follows below the gap of
    // 10, at 350 - 10 - 80 = 260.
    EXPECT_EQ(RectOf(root, "Column/Small"), (Rect{100, 350, 100, 50}));
    EXPECT_EQ(RectOf(root, "Column/Wide"), (Rect{50, 260, 200, 80}));

    root->FindChild("Column")->GetComponent<VerticalLayoutGroup>()->SetReversed(true);
    Step();
    // Wide now comes first from the top, at 400 - 80 = 320, and Small goes below it at 320 - 10 -
    // 50 = 260.
    EXPECT_EQ(RectOf(root, "Column/Wide").y, 320);
    EXPECT_EQ(RectOf(root, "Column/Small").y, 260);
}

TEST_F(UiLayoutTest, GridFillsRowsAndTheContentFitsItsHeight) {
    const auto root = BuildCanvas(R"(
      <Object name="View">
        <RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100" sizeDelta="250 200" />
        <Object name="Content">
          <RectTransform anchorMin="0 1" anchorMax="1 1" pivot="0.5 1" sizeDelta="0 0" />
          <GridLayoutGroup cellSize="100 50" spacing="10 10" constraint="FIXED_COLUMN_COUNT" constraintCount="2" />
          <ContentSizeFitter verticalFit="PREFERRED_SIZE" />
          <Object name="0"><RectTransform /></Object><Object name="1"><RectTransform /></Object>
          <Object name="2"><RectTransform /></Object><Object name="3"><RectTransform /></Object>
          <Object name="4"><RectTransform /></Object>
        </Object>
      </Object>)");
    // Five cells in two columns need three rows: 3 * 50 + 2 * 10 = 170. The content hangs from the
    // top of the view at 300, so its lower edge comes to 130.
    EXPECT_EQ(RectOf(root, "View/Content"), (Rect{100, 130, 250, 170}));
    EXPECT_EQ(RectOf(root, "View/Content/0"), (Rect{100, 250, 100, 50}));
    // Index 3 is in the second row and second column: x is 100 + 110 and y is 300 - 60 - 50.
    EXPECT_EQ(RectOf(root, "View/Content/3"), (Rect{210, 190, 100, 50}));
    EXPECT_EQ(RectOf(root, "View/Content/4"), (Rect{100, 130, 100, 50}));

    // Columns first, from the lower right.
    const auto grid = root->FindChild("View/Content")->GetComponent<GridLayoutGroup>();
    grid->SetStartCorner(eGridCorner::LOWER_RIGHT);
    grid->SetStartAxis(eAxis::VERTICAL);
    // The constraintCount of 2 stays and now counts rows, so the five cells need three columns.
    grid->SetConstraint(eGridConstraint::FIXED_ROW_COUNT);
    Step();
    // Two rows and one gap: 2 * 50 + 10.
    EXPECT_EQ(RectOf(root, "View/Content").height, 110);
    // Three columns start at x 100, 210 and 320, and run past the content's right edge at 350.
    // Filling begins in the last column at the bottom, goes up to index 1, then moves one column
    // left for index 2.
    EXPECT_EQ(RectOf(root, "View/Content/0"), (Rect{320, 190, 100, 50}));
    EXPECT_EQ(RectOf(root, "View/Content/1"), (Rect{320, 250, 100, 50}));
    EXPECT_EQ(RectOf(root, "View/Content/2"), (Rect{210, 190, 100, 50}));
}

TEST_F(UiLayoutTest, LayoutElementOverridesOnlyWhatItSetsAndByPriority) {
    const auto root = BuildCanvas(R"(
      <Object name="Row">
        <RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="800 400" />
        <HorizontalLayoutGroup childForceExpandWidth="false" childForceExpandHeight="false" />
        <Object name="Picture"><RectTransform /><Image /><LayoutElement /></Object>
      </Object>)");
    const auto picture = root->FindChild("Row/Picture");
    // The row is far larger than the picture and forces no expansion, so the picture's rectangle
    // ends up as exactly its preferred size.
    picture->GetComponent<Image>()->SetSprite(Sprite::FromTexture(std::make_shared<Texture2D>(64, 32)));
    const auto element = picture->GetComponent<LayoutElement>();
    struct Case {
        float PreferredWidth, PreferredHeight;
        int Priority;
        Vector2 Expected;
    };
    // A value of -1 counts as not set, and each axis is decided separately: in the second case the
    // height comes from the element while the width still comes from the sprite.
    const Case cases[] = {
        {-1, -1, 1, {64, 32}},   // unset: the sprite's size
        {-1, 10, 1, {64, 10}},   // only the height is overridden
        {120, 10, 0, {120, 32}}, // equal priority: the larger wins
        {120, 10, -1, {64, 32}}, // lower priority: the image wins
    };
    for (const Case& test : cases) {
        element->SetPreferredWidth(test.PreferredWidth);
        element->SetPreferredHeight(test.PreferredHeight);
        element->SetLayoutPriority(test.Priority);
        // The setters only mark the layout; without a step the rectangle of the case before would
        // be compared.
        Step();
        EXPECT_EQ(RectOf(root, "Row/Picture").GetSize(), test.Expected) << test.PreferredWidth << ", " << test.Priority;
    }
}

TEST_F(UiLayoutTest, FittersFollowTheTextAndTheParentsShape) {
    const auto root = BuildCanvas(R"(
      <Object name="Frame"><RectTransform sizeDelta="400 300" />
        <Object name="Label"><RectTransform sizeDelta="10 50" /><Text text="Cupcake" fontSize="40" wrap="false" />
          <ContentSizeFitter horizontalFit="PREFERRED_SIZE" /></Object>
        <Object name="Fit"><RectTransform /><AspectRatioFitter aspectMode="FIT_IN_PARENT" aspectRatio="2" /></Object>
        <Object name="Cover"><RectTransform /><AspectRatioFitter aspectMode="ENVELOPE_PARENT" aspectRatio="2" /></Object>
        <Object name="Tall"><RectTransform sizeDelta="100 10" />
          <AspectRatioFitter aspectMode="WIDTH_CONTROLS_HEIGHT" aspectRatio="0.5" /></Object>
      </Object>)");
    // Measured apart from the canvas, with the same text and size, so the fitter is checked
    // against an independent value. The lower bound keeps an empty measurement from agreeing with
    // an empty label.
    const float width = TextLayout("Cupcake", {.Size = 40}).GetBounds().width;
    EXPECT_GT(width, 100);
    EXPECT_NEAR(RectOf(root, "Frame/Label").width, width, 0.01f);
    // A width of 400 needs a height of 200 at a ratio of 2, which fits into 300.
    EXPECT_EQ(RectOf(root, "Frame/Fit").GetSize(), Vector2(400, 200));
    // Covering needs the full height of 300, so the width becomes 600 and sticks out by 100 on
    // both sides.
    EXPECT_EQ(RectOf(root, "Frame/Cover").GetSize(), Vector2(600, 300));
    EXPECT_EQ(RectOf(root, "Frame/Cover").GetCenter(), Vector2(512, 384));
    // The ratio is width over height, so 100 / 0.5 = 200 replaces the written height of 10.
    EXPECT_EQ(RectOf(root, "Frame/Tall").GetSize(), Vector2(100, 200));

    root->FindChild("Frame/Label")->GetComponent<Text>()->SetText("Cupcakes and more");
    Step();
    EXPECT_GT(RectOf(root, "Frame/Label").width, width * 2);
}

TEST_F(UiLayoutTest, ImmediateRebuildAndEachRegistrationsCompletion) {
    const auto root = BuildCanvas(R"(
      <Object name="Row">
        <RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" sizeDelta="500 100" />
        <HorizontalLayoutGroup childForceExpandWidth="false" />
        <Object name="A"><RectTransform /><LayoutElement preferredWidth="100" /></Object>
        <Object name="B"><RectTransform /><LayoutElement preferredWidth="100" /></Object>
      </Object>)");
    const auto row = root->FindChild("Row")->GetComponent<RectTransform>();
    root->FindChild("Row/A")->GetComponent<LayoutElement>()->SetPreferredWidth(150);
    EXPECT_EQ(RectOf(root, "Row/B").x, 100) << "not before the layout phase";
    // Lays the row out within this call, with no frame stepped: A is now 150 wide and B starts
    // where it ends.
    LayoutRebuilder::ForceRebuildImmediate(*row);
    EXPECT_EQ(RectOf(root, "Row/B").x, 150);

    const auto probe = root->FindChild("Row")->AddComponent<UpdateProbe>();
    probe->Watched = root->FindChild("Row/B")->GetComponent<RectTransform>();
    LayoutRebuilder::RegisterForLayoutRebuild(probe);
    // The second registration is deliberate: the probe must still hear each stage and the
    // completion just once.
    LayoutRebuilder::RegisterForLayoutRebuild(probe);
    root->FindChild("Row/A")->GetComponent<LayoutElement>()->SetPreferredWidth(200);
    Step();
    // The completion reports B at 200, the new width of A, so it came after the layout had been
    // applied.
    EXPECT_THAT(probe->Heard, ElementsAre("PRE_LAYOUT", "LAYOUT", "POST_LAYOUT", "complete at 200"));
    // A registration lasts for one update, so this second step must add nothing to the list.
    Step();
    EXPECT_EQ(probe->Heard.size(), 4) << "one registration, one completion";
}

}
}
