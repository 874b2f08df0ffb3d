/*
 * Toggles the header of an expandable section and reads the body's preferred height while the
 * animation runs. KUIExpandableSection links the two by name, so the test works the header and
 * leaves the body to follow. Two smaller tests check the wrap-round of SpriteSwapper::Modulo and
 * the padding of KUIAutoScroller::IsRectOnScreen.
 */
#include "framework/ui/widgets/KUIExpandableSection.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "framework/ui/widgets/KUIToggle.h"
#include "support/RenderTest.h"

namespace Kelto::UI {

class KUIExpandableSectionTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        AddCamera();
        // With matchContentHeight on, the open height is the content's 420 and not the body's own
        // 10. Linear easing over one second then moves the height by 420 units a second.
        m_Root = Build(R"(<Object name="Canvas"><UiCanvas />
            <Object name="Header"><RectTransform sizeDelta="300 80" /><Image /><KUIToggleButton /></Object>
            <Object name="Body"><RectTransform sizeDelta="300 10" />
              <KUIExpandableLayoutElement matchContentHeight="true" closedHeight="0" openDuration="1" closeDuration="1"
                                          openEaseType="LINEAR" closeEaseType="LINEAR" />
              <Object name="Content"><RectTransform /><LayoutElement preferredHeight="420" /></Object>
            </Object>
            <KUIExpandableSection expandable="Body" toggle="Header" />
          </Object>)");
        m_Body = m_Root->FindChild("Body")->GetComponent<KUIExpandableLayoutElement>();
        m_Header = m_Root->FindChild("Header")->GetComponent<KUIToggleButton>();
        Step();
    }

    Ref<SceneObject> m_Root;
    Ref<KUIExpandableLayoutElement> m_Body;
    Ref<KUIToggleButton> m_Header;
};

TEST_F(KUIExpandableSectionTest, TheHeaderOpensTheBodyToItsContentAndASecondToggleTurnsBackFromWhereItIs) {
    int closed = 0, opened = 0;
    m_Body->Closed.Add(Unowned([&] { ++closed; }));
    m_Body->Opened.Add(Unowned([&] { ++opened; }));
    m_Header->SetIsOn(true);
    // Slightly longer than the one-second duration, so that the animation has ended when the
    // height is compared exactly.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(m_Body->GetPreferredHeight(), 420);
    EXPECT_EQ(opened, 1);

    m_Header->SetIsOn(false);
    StepSeconds(0.5f);
    const float halfway = m_Body->GetPreferredHeight();
    // Half of a linear one-second close leaves half of 420, which is 210. The tolerance takes up
    // the size of a frame's step.
    EXPECT_NEAR(halfway, 210, 15);
    m_Header->SetIsOn(true);
    Step();
    EXPECT_NEAR(m_Body->GetPreferredHeight(), halfway, 15) << "no jump back to closed";
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(m_Body->GetPreferredHeight(), 420);
    // The first close was turned round halfway, so Closed may not have been raised yet.
    EXPECT_EQ(closed, 0);

    m_Header->SetIsOn(false);
    StepSeconds(1.1f);
    EXPECT_TRUE(m_Body->IsClosed());
    EXPECT_GE(closed, 1);
}

TEST(SpriteSwapperTest, StepsRoundTheRingBothWays) {
    // In C++ -1 % 3 is -1, which is no valid index, so stepping back from the first entry needs
    // the wrap to 2.
    EXPECT_EQ(SpriteSwapper::Modulo(-1, 3), 2);
    EXPECT_EQ(SpriteSwapper::Modulo(3, 3), 0);
    EXPECT_EQ(SpriteSwapper::Modulo(4, 3), 1);
}

class KUIAutoScrollerTest : public Testing::RenderTest {};

TEST_F(KUIAutoScrollerTest, AButtonThatSticksOutLessThanThePaddingCountsAsOnScreen) {
    AddCamera();
    const Ref<SceneObject> root = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Near"><RectTransform anchorMin="0.5 0" anchorMax="0.5 0" pivot="0.5 0" anchoredPosition="0 -80"
          sizeDelta="100 100" /></Object>
        <Object name="Far"><RectTransform anchorMin="0.5 0" anchorMax="0.5 0" pivot="0.5 0" anchoredPosition="0 -120"
          sizeDelta="100 100" /></Object></Object>)");
    Step();
    const Ref<UiCanvas> canvas = root->GetComponent<UiCanvas>();
    // A padding of -100 lets a rect pass the screen's edge by up to 100 pixels. Near has its
    // bottom 80 below the edge and counts as on screen; Far has it 120 below and does not.
    EXPECT_TRUE(KUIAutoScroller::IsRectOnScreen(canvas, root->FindChild("Near")->GetComponent<RectTransform>(), -100));
    EXPECT_FALSE(KUIAutoScroller::IsRectOnScreen(canvas, root->FindChild("Far")->GetComponent<RectTransform>(), -100));
}

}
