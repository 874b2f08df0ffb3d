/*
 * Draws real frames and reads back pixels, materials and scales to check how camera passes, a
 * processed picture shown on a quad, a world-space mask and single-colour tinting behave. The
 * fixture supplies a camera and a coloured quad, and is itself the target that the tint pass is
 * bound to. The first test compares a plain frame with tinted ones. The others build their own
 * objects beside that scene, trigger them by a call, a step or a draw, and then read the
 * renderer's state.
 */
#include "game/presentation/rendering/PostProcessing.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/presentation/geometry/HSLColor.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

using namespace Kelto;
using namespace Kelto::Baking;
using namespace Kelto::Baking::PostProcessing;

namespace {

class PostProcessingTest : public Testing::EngineTest, public Tracked {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Keeps the PostProcessCamera rather than the object, since the first test registers its
        // passes directly on it.
        m_Camera =
            Build(R"(<Object name="View" position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /><PostProcessCamera />
            </Object>)")
                ->GetComponent<PostProcessCamera>();
        // At x = -200 with a width of 300 the quad spans -350 to -50, so the point (-200, 0)
        // sampled later lies at its centre, far from edges that could blend with the background.
        Build(R"(<Object position="-200 0 0" scale="300 300 1"><MeshRenderer mesh="Quad">
            <material><Material _Color="#5FC9BE" /></material></MeshRenderer></Object>)");
        m_Tint = std::make_shared<Material>(Shader::Find("Engine/Tinted"));
        m_Tint->SetColor("_TintColor", Color(1, 0.55f, 0.65f, 0.5f));
    }

    /// A pass that tints the whole picture rose.
    std::shared_ptr<RenderTexture> TintRose(Camera&, const std::shared_ptr<RenderTexture>& source,
                                            const std::shared_ptr<RenderTexture>& target) {
        // The count shows how often the chain ran a pass, which the picture alone would not
        // reveal.
        ++m_Passes;
        Blit(source, *target, m_Tint);
        // The result is in target, so that is what gets handed on; returning source would pass on
        // the untinted picture.
        return target;
    }

    Ref<PostProcessCamera> m_Camera;
    std::shared_ptr<Material> m_Tint;
    int m_Passes = 0;
};

TEST_F(PostProcessingTest, ThePassesReworkThePictureAndListenersGetTheFinalOneOnce) {
    const Testing::ScreenPicture plain = Testing::DrawScreen();
    EXPECT_FALSE(m_Camera->IsEnabled()) << "nobody listens yet";

    const PostProcessCamera::RenderImage pass{this, &PostProcessingTest::TintRose};
    m_Camera->AddRenderImage(pass);
    // Adding an equal delegate again must leave one entry. Two drawn frames then give 2 passes; a
    // duplicate entry would give 4.
    m_Camera->AddRenderImage(pass);
    EXPECT_EQ(m_Camera->GetChainLength(), 1u) << "listed once";
    std::vector<Color> finals;
    m_Camera->AddPostProcessCompleted({this, [&](const std::shared_ptr<RenderTexture>& picture) {
                                           // The array is flat, row by row, so this is row 384,
                                           // column 312. On a 1024 x 768 view that is world point
                                           // (-200, 0): -200 + 512 = 312 and 0 + 384 = 384, the
                                           // same spot that is read from the screen below.
                                           const Color32 pixel = picture->ReadPixels()[384 * picture->GetWidth() + 312];
                                           finals.push_back(Color::FromBytes(pixel.r, pixel.g, pixel.b));
                                       }});
    const Testing::ScreenPicture tinted = Testing::Screenshot("postprocess-tinted");
    // A second frame with nothing newly registered: the pass runs again, but the completion
    // listener must not, as it is served once and then dropped.
    Testing::DrawScreen();
    EXPECT_EQ(m_Passes, 2);
    // Asserted rather than expected, because finals[0] is read below and would be out of range if
    // the listener had not been called.
    ASSERT_EQ(finals.size(), 1u) << "once";
    EXPECT_THAT(tinted.At({-200, 0}), testing::Not(Testing::IsColor(plain.At({-200, 0}), 0.05f)));
    EXPECT_THAT(finals[0], Testing::IsColor(tinted.At({-200, 0}), 0.03f)) << "the picture on the screen";

    // With the last pass gone the component switches itself off again, and the next frame must
    // match the plain one taken at the start.
    m_Camera->RemoveRenderImage(pass);
    EXPECT_FALSE(m_Camera->IsEnabled());
    EXPECT_THAT(Testing::DrawScreen().At({-200, 0}), Testing::IsColor(plain.At({-200, 0}), 0.02f));
}

TEST_F(PostProcessingTest, ARendererShowsTheFirstProcessedPictureAfterItIsSwitchedOn) {
    const Ref<SceneObject> still = Build(R"(<Object><Object name="Backdrop" position="0 0 -1000">
          <Camera depth="-1" backgroundColor="#A99BF0" /><PostProcessCamera /></Object>
        <Object name="Still" position="0 0 -20"><MeshRenderer mesh="Quad">
          <material><Material shader="Kelto Studios/Photo" /></material></MeshRenderer>
          <SimpleRendererUpdate renderer=".:MeshRenderer" postProcessCamera="../Backdrop:PostProcessCamera" /></Object>
      </Object>)")
                                       ->FindChild("Still");
    const Ref<SimpleRendererUpdate> effect = still->GetComponent<SimpleRendererUpdate>();
    const Ref<Renderer> renderer = still->GetComponent<Renderer>();
    // The markup does not disable the renderer, so SimpleRendererUpdate has already hidden it by
    // the time Build returns.
    EXPECT_FALSE(renderer->IsEnabled());
    effect->ToggleEffect(true);
    EXPECT_TRUE(renderer->IsEnabled());
    // Read before any frame is drawn: the resize happens within ToggleEffect, while the texture
    // below is checked after a draw has produced a processed picture.
    EXPECT_EQ(still->GetLocalScale(), Vector3(1024, 768, 1)) << "it covers the camera's view";
    Testing::DrawScreen();
    EXPECT_TRUE(renderer->GetMaterial()->GetTexture("_SrcTex"));
    effect->ToggleEffect(false);
    EXPECT_FALSE(renderer->IsEnabled());
}

TEST_F(PostProcessingTest, TheMaskTurnsTheOtherWayOnAnObjectMirroredOnOneAxis) {
    const Ref<SceneObject> jug = Build(R"(<Object><Object name="Anchor" position="10 20 0" rotation="30" />
        <Object name="Juice" scale="-1 1 1"><MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer>
          <WorldSpaceMask maskAnchor="../Anchor" /></Object></Object>)");
    const Ref<WorldSpaceMask> mask = jug->FindChild("Juice")->GetComponent<WorldSpaceMask>();
    // The width and height differ so that swapped axes would show up in _MaskSize.
    mask->SetMask(jug->FindChild("Anchor"), std::make_shared<Texture2D>(64, 32));
    Step();
    const std::shared_ptr<Material>& material = mask->GetRenderer()->GetMaterial();
    EXPECT_EQ(material->GetShader(), Shader::Find("Kelto Studios/Blender Mask"));
    // The x size carries the sign of the object's x scale: 64 becomes -64 under a scale of -1,
    // while y stays 32.
    EXPECT_EQ(material->GetVector("_MaskSize"), Vector4(-64, 32, 0, 0));
    // Copied by value, because the next step rewrites the matrix in this same material.
    const Matrix4 mirrored = material->GetMatrix("_MaskRotationMatrix");
    // Mirroring both axes equals a half turn and keeps the handedness, unlike mirroring one. The
    // sine terms of the matrix must therefore change sign between the two cases, while the cosine
    // terms stay equal.
    jug->FindChild("Juice")->SetLocalScale({-1, -1, 1});
    Step();
    const Matrix4 turned = material->GetMatrix("_MaskRotationMatrix");
    EXPECT_NEAR(turned[0][1], -mirrored[0][1], 1e-5f) << "a one-axis mirror turns the rotation back";
    EXPECT_NEAR(turned[0][0], mirrored[0][0], 1e-5f);
}

TEST_F(PostProcessingTest, AGreyDrawingTakesItsBaseHighlightAndOutlineFromOneColour) {
    const Ref<SceneObject> icing =
        Build(R"(<Object><MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Icing" />
        </material></MeshRenderer><GrayScaleColorSetter mainColor="#FF8FA8" /></Object>)");
    Step();
    const std::shared_ptr<Material>& material = icing->GetComponent<Renderer>()->GetMaterial();
    // Its lightness is about (1 + 0.56) / 2 = 0.78, which leaves room both for a lighter highlight
    // and for a darker outline.
    const Color rose = Color::FromBytes(0xFF, 0x8F, 0xA8);
    EXPECT_THAT(material->GetColor("_BaseColor"), Testing::IsColor(rose, 0.01f));
    EXPECT_GT(HSLColor::FromRGBA(material->GetColor("_HighlightColor")).GetL(), HSLColor::FromRGBA(rose).GetL());
    EXPECT_LT(HSLColor::FromRGBA(material->GetColor("_OutlineColor")).GetL(), HSLColor::FromRGBA(rose).GetL());
}

}
