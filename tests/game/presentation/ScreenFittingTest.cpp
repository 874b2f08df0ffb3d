/*
 * Checks how layout components react to the window's shape, and how pinned objects and a meter are
 * placed. Most tests resize the window first and build the object afterwards, because the
 * components act on the shape they find while being built. The expected values follow from the
 * aspect ratio, such as 1.33 for 1024 x 768 and 1.78 for 1920 x 1080. The pinning and meter tests
 * call the component directly and read the resulting position or shader value.
 */
#include "game/presentation/screen/ScreenFitting.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/presentation/controls/Controls.h"
#include "support/EngineTest.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

class ScreenFittingTest : public Testing::EngineTest {
protected:
    // The camera manager is set up and given a frame before a test changes the window.
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    // Use this before building what is to be tested. The step after the resize lets the new shape
    // take effect first.
    void Screen(int width, int height) {
        Window::Resize({width, height});
        Step();
    }
};

TEST_F(ScreenFittingTest, ATransformerActsByItsClampModeBetweenTwoShapes) {
    using eClampMode = AspectRatioTransform::eClampMode;
    struct Case {
        Vector2Int Screen;
        eClampMode Mode;
        // Empty means that the transformer must not act, leaving Sign at the scale of 5 from its
        // markup. That value lies outside the range 1 to 2, so it cannot be mistaken for a result.
        std::optional<float> Scale;
        // The lower end of the range as width and height; the upper end is fixed at 16:9. With "16
        // 9" here the range has no width, and the expected result is the lower scale, 1, rather
        // than a division by zero.
        const char* From = "4 3";
    };
    // The cameras never get narrower than 4:3, so narrower shapes are tried with a range that starts at 3:2.
    const Case cases[] = {
        {{1024, 768}, eClampMode::CLAMP_TO_RANGE, 1},
        {{1920, 1080}, eClampMode::CLAMP_TO_RANGE, {}},
        {{1920, 1080}, eClampMode::ALL_ASPECTS, 2},
        {{1920, 1080}, eClampMode::CLAMP_TO_MIN_ONLY, 2},
        {{2048, 1024}, eClampMode::CLAMP_TO_MAX_ONLY, 2},
        {{1024, 768}, eClampMode::CLAMP_TO_MIN_ONLY, {}, "3 2"},
        {{1024, 768}, eClampMode::CLAMP_TO_MAX_ONLY, {}, "3 2"},
        {{1024, 768}, eClampMode::ALL_ASPECTS, 1, "3 2"},
        {{1024, 768}, eClampMode::ALL_ASPECTS, 1, "16 9"},
    };
    // 4:3 is the lower end and gives 1, and 16:9 is the upper end and gives 2. A 2:1 screen lies
    // beyond the range and is held at 2 under CLAMP_TO_MAX_ONLY. CLAMP_TO_RANGE acts at the lower
    // end but leaves the object alone at exactly 16:9.
    for (const Case& c : cases) {
        Screen(c.Screen.x, c.Screen.y);
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<Object><Kelto.Baking.AspectRatioTransform><transformerList>
            <Item aspectMin="{}" aspectMax="16 9" clampMode="{}"><transformables>
              <Item roots="Sign" scale="true" scaleRange="1 2" /></transformables></Item></transformerList>
            </Kelto.Baking.AspectRatioTransform><Object name="Sign" scale="5" /></Object>)",
                              c.From, EnumName(c.Mode)));
        // Read without a step in between, so the scaling must have happened during Build.
        const float scale = object->FindChild("Sign")->GetLocalScale().x;
        if (c.Scale)
            EXPECT_NEAR(scale, *c.Scale, 0.01f) << c.Screen.x << "x" << c.Screen.y << " " << EnumName(c.Mode);
        else
            EXPECT_EQ(scale, 5) << c.Screen.x << "x" << c.Screen.y << " " << EnumName(c.Mode) << " does nothing";
        object->Destroy();
    }
}

TEST_F(ScreenFittingTest, APositionTableForFourByThreeServesNarrowerScreensOnly) {
    // 1024 x 768 is 1.33 and 1280 x 1024 is 1.25, so both use the 4:3 table. 960 x 640 is 1.5,
    // already too wide, and the tray stays at the origin.
    const std::pair<Vector2Int, Vector3> cases[] = {
        {{1024, 768}, {10, 20, 0}}, {{1280, 1024}, {10, 20, 0}}, {{960, 640}, {0, 0, 0}}, {{1920, 1080}, {0, 0, 0}}};
    for (const auto& [screen, expected] : cases) {
        Screen(screen.x, screen.y);
        const Ref<SceneObject> object = Build(R"(<Object><PositionByAspectRatio><aspectRatioLists>
            <Item aspectRatio="4 3"><entries><Item objectToReposition="Tray" position="10 20 0" /></entries></Item>
            </aspectRatioLists></PositionByAspectRatio><Object name="Tray" /></Object>)");
        EXPECT_EQ(object->FindChild("Tray")->GetLocalPosition(), expected) << screen.x << "x" << screen.y;
        // The markup lists one table; the component adds a second one of its own.
        EXPECT_EQ(object->GetComponent<PositionByAspectRatio>()->GetAspectRatioLists().size(), 2u);
        object->Destroy();
    }
}

TEST_F(ScreenFittingTest, ScreenClassesPillarboxesAndPins) {
    using eScreenRatio = BrindlewickScaleToDevice::eScreenRatio;
    // 2:1 falls in with 16:9, and 1.6 with 3:2, so the border between those two classes lies
    // somewhere between 1.6 and 1.78.
    const std::pair<Vector2Int, eScreenRatio> classes[] = {{{1920, 1080}, eScreenRatio::iPhone_16_9},
                                                           {{2160, 1080}, eScreenRatio::iPhone_16_9},
                                                           {{1280, 800}, eScreenRatio::iPhone_3_2},
                                                           {{960, 640}, eScreenRatio::iPhone_3_2},
                                                           {{2048, 1536}, eScreenRatio::iPad_4_3}};
    for (const auto& [screen, expected] : classes) {
        Screen(screen.x, screen.y);
        EXPECT_EQ(BrindlewickScaleToDevice::GetScreenRatio(), expected) << screen.x << "x" << screen.y;
    }

    Screen(1920, 1080);
    const Ref<Camera> camera =
        Build(R"(<Object><Camera /><CameraSizeAdjuster camera=".:Camera" /></Object>)")->GetComponent<Camera>();
    Step();
    // A 4:3 picture at a height of 1080 is 1440 wide, which is 0.75 of 1920. The remaining 480 is
    // split into two bars of 240, each 0.125 of the width.
    EXPECT_NEAR(camera->GetViewport().x, 0.125f, 0.001f);
    EXPECT_NEAR(camera->GetViewport().width, 0.75f, 0.001f);
    EXPECT_TRUE(CameraSizeAdjuster::AreCameraSizesAdjusted());

    const Ref<SceneObject> pinned = Build(R"(<Object><Object name="Board" position="100 50 5" scale="200 100 1">
        <MeshRenderer mesh="Quad" /></Object>
        <Object name="Badge"><AlignToRenderer reference="../Board:MeshRenderer" anchor="LOWER_RIGHT" hardOffset="-10 10 0" />
        </Object></Object>)");
    const Ref<SceneObject> badge = pinned->FindChild("Badge");
    const Ref<AlignToRenderer> align = badge->GetComponent<AlignToRenderer>();
    align->Realign();
    // The board's lower right corner is (100 + 100, 50 - 50) = (200, 0). The offset of (-10, 10)
    // leads to (190, 10), and z is taken from the board.
    EXPECT_EQ(badge->GetPosition(), Vector3(190, 10, 5));
    badge->SetLocalScale({2, 2, 1});
    // At twice the scale the offset becomes (-20, 20), so the badge lands on (180, 20).
    align->Realign();
    EXPECT_EQ(badge->GetPosition(), Vector3(180, 20, 5)) << "the offset grows with the badge";

    // Both records keep the same default screen ratio, so they compete for one key, iPad_4_3.
    std::vector<BrindlewickScaleToDevice::ScreenRatioTransform> records(2);
    records[0].m_FontScale = 2;
    records[1].m_FontScale = 3;
    EXPECT_EQ(KeltoStudios::Extensions::ListExtensions::ConvertToScreenRatioTransformDictionnary(records)
                  .at(eScreenRatio::iPad_4_3)
                  .m_FontScale,
              3)
        << "the later record wins";
}

TEST_F(ScreenFittingTest, AMeterFillsThroughItsShaderAndIsNotClamped) {
    const Ref<SceneObject> meter =
        Build(R"(<Object><Object name="Bottom" position="0 0" /><Object name="Top" position="0 100" />
        <Object name="Fill"><KeltoSprite sprite="Hints/TapRing" /><MeshRenderer><material><Material shader="Kelto Studios/Clip Height Alpha" /></material></MeshRenderer></Object>
        <VerticalMeter meterSprite="Fill" top="Top" bottom="Bottom" /></Object>)");
    Step();
    const std::shared_ptr<Material> material = meter->FindChild("Fill")->GetComponent<MeshRenderer>()->GetMaterial();
    // Makes sure the shader really has this property, so that the 0 read next is a real starting
    // value.
    ASSERT_TRUE(material->HasProperty("_PositionTop"));
    EXPECT_EQ(material->GetFloat("_PositionTop"), 0) << "it starts empty";
    const Ref<VerticalMeter> fill = meter->GetComponent<VerticalMeter>();
    fill->UpdateRatio(0.25f);
    // The ratio is mapped onto the heights of the two markers: 0 + 0.25 * (100 - 0) = 25.
    EXPECT_FLOAT_EQ(material->GetFloat("_PositionTop"), 25);
    // A ratio above 1 goes past the top marker, to 120, so callers that want a full meter to stop
    // there must limit the ratio themselves.
    fill->UpdateRatio(1.2f);
    EXPECT_FLOAT_EQ(material->GetFloat("_PositionTop"), 120);
}

}
