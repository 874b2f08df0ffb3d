/*
 * Opens a view scene with flow parameters given as strings and checks how KUIView applies them.
 * SetUp writes the scene before Boot; the test then opens it, reads the logged complaints and
 * looks at the scene's objects after one step.
 */
#include "framework/ui/views/KUIView.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::UI {

class KUIViewTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        // The canvas itself asks for CAMERA, the mode that must survive when the parameter names
        // no known one.
        WriteViewScene("StyledView", R"(<KUIView canvas="Canvas" />
            <Object name="Camera"><Camera /></Object>
            <Object name="Canvas"><UiCanvas /><CanvasGroup /><KUICanvas renderModeOnEnable="CAMERA" renderCamera="../Camera" />
              <Object name="Words"><RectTransform /><Image /><GraphicColorStyler target="." colorType="Text" /></Object>
            </Object>)");
        Boot();
    }
};

TEST_F(KUIViewTest, ParametersFromAFlowFileAreConvertedAndBadOnesFallBackToTheDefaults) {
    // Two of the three values are bad: a style that cannot be loaded and an unknown render mode.
    // Each has to be logged exactly once without keeping the view from opening.
    const Ref<View> view = OpenScene("StyledView", {{"STYLE", std::string("UI/Styles/Missing")},
                                                    {"DISABLE_CAMERA", std::string("True")},
                                                    {"CANVAS_RENDER_MODE", std::string("SIDEWAYS")}});
    EXPECT_EQ(TakeLog("Failed to load KUIResource: \"UI/Styles/Missing\"."), 1);
    EXPECT_EQ(TakeLog("\"SIDEWAYS\" is no canvas render mode"), 1);
    Step();
    EXPECT_FALSE(SceneObject::Find("StyledView/Camera")) << "the text \"True\" counts";
    EXPECT_EQ(SceneObject::Find("StyledView/Canvas")->GetComponent<UiCanvas>()->GetRenderMode(), eRenderMode::CAMERA);
    // The project's style: its words are cocoa.
    EXPECT_THAT(SceneObject::Find("StyledView/Canvas/Words")->GetComponent<Image>()->GetColor(),
                Testing::IsColor(Color::FromBytes(74, 43, 24)));
    EXPECT_EQ(view.As<KUIView>()->GetStyle(), KUIStyle::Instance()->GetStyle());
}

}
