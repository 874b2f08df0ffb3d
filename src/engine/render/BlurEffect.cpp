#include "engine/render/BlurEffect.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScratchTextures.h"
#include "engine/render/Shader.h"

namespace Engine {

REGISTER_TYPE(BlurEffect, Component);

void BlurEffect::Describe(Fields<BlurEffect>& fields) {
    fields.Optional("downSample", &BlurEffect::m_DownSample);
    fields.Optional("size", &BlurEffect::m_Size);
    fields.Optional("iterations", &BlurEffect::m_Iterations);
}

void BlurEffect::WhenImageRendered(const std::shared_ptr<RenderTexture>& source, RenderTexture& destination) {
    const int halvings = std::clamp(m_DownSample, 0, 8);
    const int width = std::max(source->GetWidth() >> halvings, 1);
    const int height = std::max(source->GetHeight() >> halvings, 1);
    // Each pass draws all of its texture.
    const std::shared_ptr<RenderTexture> picture = ScratchTextures::Take(width, height);
    const std::shared_ptr<RenderTexture> halfDone = ScratchTextures::Take(width, height);
    const auto material = std::make_shared<Material>(Shader::Find("Engine/Blur"));
    Blit(source, *picture);
    for (int i = 0; i < m_Iterations; ++i) {
        material->SetVector("_Step", {m_Size / source->GetWidth(), 0, 0, 0});
        Blit(picture, *halfDone, material);
        material->SetVector("_Step", {0, m_Size / source->GetHeight(), 0, 0});
        Blit(halfDone, *picture, material);
    }
    Blit(picture, destination);
}

}
