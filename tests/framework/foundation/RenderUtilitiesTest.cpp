/*
 * Checks three components that adjust objects for display. The fixture hands the same material to
 * each quad it makes, so a test can tell a change to a renderer's own material from one to the
 * shared material. Some effects need a frame and are checked after Step, while others must be
 * there as soon as the component is added.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "framework/foundation/rendering/RendererRatioToUV.h"
#include "framework/foundation/rendering/ShaderSwitcher.h"
#include "support/EngineTest.h"

namespace Kelto::RenderUtilitiesTests {

class RenderUtilities : public Testing::EngineTest {
protected:
    // Goes through SetSharedMaterial, so that the renderer uses the common material until
    // GetMaterial is asked for one of its own.
    Ref<MeshRenderer> AddQuad(Ref<SceneObject> parent = {}) {
        const auto renderer = SceneObject::Create("Quad", parent)->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Quad());
        renderer->SetSharedMaterial(Shared);
        return renderer;
    }

    void SetUp() override {
        EngineTest::SetUp();
        Shared = std::make_shared<Material>();
    }

    std::shared_ptr<Material> Shared;
};

TEST_F(RenderUtilities, TheSwitcherChangesATreesOwnMaterialsAndKeepsThemSo) {
    const auto top = AddQuad();
    const auto child = AddQuad(top->GetObject());
    // Sits on the top object only, yet the child below it must change as well. The renderers'
    // shader has to match the original name to be switched.
    const auto switcher = top->GetObject().AddComponent<ShaderSwitcher>();
    switcher->OriginalShaderName = "Engine/Sprite";
    switcher->NewShaderName = "KeltoSprite/UnlitBlendColor";
    switcher->MainColor = {1, 0, 0, 1};
    Step();
    // Someone else changes the colour after the switch. The next frame must bring the main colour
    // back, so applying it once would not be enough.
    top->GetMaterial()->SetColor(Color::White());
    Step();
    for (const auto& renderer : {top, child}) {
        EXPECT_EQ(renderer->GetMaterial()->GetShader()->GetName(), switcher->NewShaderName);
        EXPECT_EQ(renderer->GetMaterial()->GetColor(), switcher->MainColor);
    }
    EXPECT_EQ(Shared->GetShader()->GetName(), "Engine/Sprite");
}

TEST_F(RenderUtilities, AnOblongShowsPartOfItsTexture) {
    const auto renderer = AddQuad();
    // The scale is set first, as the component reads it when added and no frame follows. The
    // longer side shows the whole texture and the other its share: 200 / 200 = 1 and 100 / 200 =
    // 0.5.
    renderer->GetObject().SetLocalScale({200, 100, 1});
    renderer->GetObject().AddComponent<RendererRatioToUV>();
    EXPECT_EQ(renderer->GetMaterial()->GetMainTextureScale(), Vector2(1, 0.5f));
}

TEST_F(RenderUtilities, AnEditorOnlyObjectIsGoneAtOnce) {
    // No Step comes between, so the guide must be removed during the build itself.
    EXPECT_EQ(
        Build("<Object name='Root'><Object name='Guide'><EditorOnly/><Subject/></Object></Object>")->GetChildCount(),
        0);
}

}
