#pragma once

#include "framework/presentation/geometry/ColorRampResource.h"

namespace Engine {
class Material;
class Renderer;
}

namespace Kelto {

/// Gives a renderer a copy of its material with a ramp's texture, from its creation until it is first disabled.
class DynamicColorRamp : public Component {
public:
    static void Describe(Fields<DynamicColorRamp>& fields);

    const std::shared_ptr<ColorRampResource>& GetResource() const { return _resource; }
    std::shared_ptr<Texture2D> GetTexture() const { return _resource ? _resource->GetTexture() : nullptr; }

protected:
    void WhenCreated() override;
    void WhenDisabled() override;

private:
    std::shared_ptr<ColorRampResource> _resource;
    std::string _texturePropertyName = "_RampTex";
    Ref<Renderer> _renderer;
    std::shared_ptr<Material> _sourceMaterial;
};

}
