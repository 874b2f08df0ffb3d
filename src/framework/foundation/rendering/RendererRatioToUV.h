#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Keeps a texture from being stretched on an oblong renderer: the shorter side shows only a part of it.
class RendererRatioToUV : public Component {
public:
    static void Describe(Fields<RendererRatioToUV>& fields);

    /// An empty name turns the component off.
    std::string TexturePropertyName = "_MainTex";
    bool UseScaleInsteadOfBounds = false;

    void ApplyTiling();

protected:
    void WhenCreated() override { ApplyTiling(); }
};

}
