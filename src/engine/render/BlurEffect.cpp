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
    // Each pass waits for the one before and draws all of its texture. At full size the first reads the camera's
    // picture itself and the last draws straight into the destination, where copies would change no pixel.
    const bool isFullSize = halvings == 0;
    std::shared_ptr<RenderTexture> picture = source;
    if (!isFullSize) {
        picture = ScratchTextures::Take(width, height);
        Blit(source, *picture);
    }
    const std::shared_ptr<RenderTexture> halfDone = ScratchTextures::Take(width, height);
    const auto material = std::make_shared<Material>(Shader::Find("Engine/Blur"));
    for (int i = 0; i < m_Iterations; ++i) {
        material->SetVector("_Step", {m_Size / source->GetWidth(), 0, 0, 0});
        Blit(picture, *halfDone, material);
        material->SetVector("_Step", {0, m_Size / source->GetHeight(), 0, 0});
        if (isFullSize && i + 1 == m_Iterations) {
            Blit(halfDone, destination, material);
            return;
        }
        if (picture == source) picture = ScratchTextures::Take(width, height);
        Blit(halfDone, *picture, material);
    }
    Blit(picture, destination);
}

}
