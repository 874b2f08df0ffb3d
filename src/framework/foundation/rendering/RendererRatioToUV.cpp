/*
 * Sets a texture's tiling from the proportions of its renderer, so that the longer side spans the
 * texture once.
 */
#include "framework/foundation/rendering/RendererRatioToUV.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Kelto {

REGISTER_TYPE(RendererRatioToUV, Component);

void RendererRatioToUV::Describe(Fields<RendererRatioToUV>& fields) {
    fields.Optional("texturePropertyName", &RendererRatioToUV::TexturePropertyName);
    fields.Optional("useScaleInsteadOfBounds", &RendererRatioToUV::UseScaleInsteadOfBounds);
}

void RendererRatioToUV::ApplyTiling() {
    const auto renderer = GetComponent<Renderer>();
    if (TexturePropertyName.empty() || !renderer || !renderer->GetMaterial()) return;
    const Vector2 size = UseScaleInsteadOfBounds ? GetObject().GetWorldScale() : renderer->GetBounds().Size;
    // A size of 4 by 2 gives a scale of 1 by 0.5. A longer side of 0 gives 1 by 1, which avoids
    // dividing by zero.
    const float longer = std::max(size.x, size.y);
    renderer->GetMaterial()->SetTextureScale(TexturePropertyName, longer == 0 ? Vector2(1) : size / longer);
}

}
