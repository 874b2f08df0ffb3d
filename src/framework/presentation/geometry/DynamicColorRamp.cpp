/*
 * Swaps a renderer's material for a copy carrying the ramp texture, and puts the original back on
 * disabling.
 */
#include "framework/presentation/geometry/DynamicColorRamp.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Kelto {

REGISTER_TYPE(DynamicColorRamp, Component);

void DynamicColorRamp::Describe(Fields<DynamicColorRamp>& fields) {
    fields.Optional("resource", &DynamicColorRamp::_resource);
    fields.Optional("texturePropertyName", &DynamicColorRamp::_texturePropertyName);
    fields.Optional("renderer", &DynamicColorRamp::_renderer);
}

void DynamicColorRamp::WhenCreated() {
    if (!_renderer) _renderer = GetComponent<Renderer>();
    if (!IsEnabled() || !_renderer || _texturePropertyName.empty() || !_renderer->GetMaterial()) return;

    _sourceMaterial = _renderer->GetMaterial();
    // The copy keeps the ramp off the source material, which other renderers may share.
    const auto material = std::make_shared<Material>(*_sourceMaterial);
    if (material->HasProperty(_texturePropertyName)) material->SetTexture(_texturePropertyName, GetTexture());
    _renderer->SetMaterial(material);
}

void DynamicColorRamp::WhenDisabled() {
    // The exchange empties `_sourceMaterial`, so a second disabling leaves the renderer alone.
    if (_renderer && _sourceMaterial) _renderer->SetMaterial(std::exchange(_sourceMaterial, nullptr));
}

}
