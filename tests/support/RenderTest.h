/*
 * A fixture for drawing tests, with plain colours and short builders for cameras, materials, quads
 * and textures. A test usually places a camera and some quads, draws, and compares pixels with the
 * colours.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Engine;

class RenderTest : public EngineTest {
protected:
    static constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1};
    static constexpr Color WHITE = Color::White(), BLACK = Color::Black(), CLEAR = Color::Clear();

    static Ref<Camera> AddCamera() {
        const auto object = SceneObject::Create("Camera");
        // Set back along z, so that quads placed around z = 0 lie apart from the camera.
        object->SetPosition({0, 0, -1000});
        return object->AddComponent<Camera>();
    }

    static std::shared_ptr<Material> MakeMaterial(Color color, std::string_view shader = "Engine/Sprite") {
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->SetColor(color);
        return material;
    }

    static Ref<MeshRenderer> AddQuad(Vector3 position, Vector2 size, std::shared_ptr<Material> material) {
        const auto object = SceneObject::Create("Quad");
        object->SetPosition(position);
        object->SetLocalScale({size, 1});
        const auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Quad());
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    /// Unfiltered blocks of colour, in rows from the bottom.
    static std::shared_ptr<Texture2D> MakeTexture(std::vector<Color> pixels, int rows = 1) {
        // The width follows from the count: 6 pixels in 2 rows make a 3 by 2 texture. The count
        // must be a multiple of `rows`.
        auto texture = std::make_shared<Texture2D>(std::ssize(pixels) / rows, rows);
        texture->SetPixels(pixels);
        texture->SetFilter(eTextureFilter::POINT);
        return texture;
    }

    static Color PixelOf(RenderTexture& target, int x, int y) {
        // Pixels are stored row by row: in a target 4 wide, (1, 2) is index 2 * 4 + 1 = 9. Each
        // call reads the whole target.
        return target.ReadPixels()[y * target.GetWidth() + x].ToColor();
    }
};

}
