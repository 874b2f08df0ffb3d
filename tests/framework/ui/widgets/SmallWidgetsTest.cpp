/*
 * Checks a GraphicFader whose fade is turned round midway, and a KUICanvas whose touch switch
 * needs a CanvasGroup on the same object. The fader is stepped through time and judged by its
 * alpha and by whether its graphic still takes raycasts.
 */
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/widgets/KUICanvas.h"
#include "framework/ui/widgets/KUIWidgets.h"
#include "support/RenderTest.h"

namespace Kelto::UI {

class SmallWidgetsTest : public Testing::RenderTest {};

TEST_F(SmallWidgetsTest, AFadeInTakesOverHalfwayAndOnlyAFullFadeOutStopsTheTouches) {
    AddCamera();
    const Ref<SceneObject> root = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Shade"><RectTransform sizeDelta="100 100" /><Image />
          <GraphicFader targetGraphics="." easeInType="LINEAR" easeOutType="LINEAR" easeInDuration="1" easeOutDuration="1" />
        </Object></Object>)");
    const Ref<GraphicFader> fader = root->FindChild("Shade")->GetComponent<GraphicFader>();
    const Ref<Image> shade = root->FindChild("Shade")->GetComponent<Image>();
    Step();
    fader->FadeOut();
    StepSeconds(0.5f);
    // Keeps the alpha actually reached, so the turn is compared with that and not with an ideal
    // 0.5.
    const float halfway = fader->GetAlpha();
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    fader->FadeIn();
    Step();
    EXPECT_NEAR(fader->GetAlpha(), halfway, 0.05f) << "from where the fade-out was";
    EXPECT_TRUE(shade->IsRaycastTarget());
    // Outlasts both the fade-in and the half second that the cancelled fade-out had left, so if
    // that one still ran to its end, the checks below would show it.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 1);
    EXPECT_TRUE(shade->IsRaycastTarget()) << "the cancelled fade-out never switched the touches off";

    fader->FadeOut();
    StepSeconds(1.2f);
    EXPECT_FALSE(shade->IsRaycastTarget());
}

TEST_F(SmallWidgetsTest, ACanvasWithoutAGroupIsAlwaysTouchable) {
    const Ref<SceneObject> root = Build(R"(<Object name="Root">
        <Object name="Plain"><UiCanvas /><KUICanvas /></Object>
        <Object name="Grouped"><UiCanvas /><CanvasGroup /><KUICanvas /></Object></Object>)");
    // Both canvases get the same call. Plain has no group to carry the flag and stays touchable,
    // while Grouped passes it on to its CanvasGroup.
    for (const char* name : {"Plain", "Grouped"})
        root->FindChild(name)->GetComponent<KUICanvas>()->SetIsTouchable(false);
    EXPECT_TRUE(root->FindChild("Plain")->GetComponent<KUICanvas>()->IsTouchable());
    EXPECT_FALSE(root->FindChild("Grouped")->GetComponent<KUICanvas>()->IsTouchable());
    EXPECT_FALSE(root->FindChild("Grouped")->GetComponent<CanvasGroup>()->IsBlockingRaycasts());
}

}
