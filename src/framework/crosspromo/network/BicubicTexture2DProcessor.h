#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::CrossPromo::Textures {

class ITexture2DProcessor {
public:
    virtual ~ITexture2DProcessor() = default;
    virtual std::shared_ptr<Texture2D> Process(const std::shared_ptr<Texture2D>& texture) = 0;
};

/// Resizes a texture with a soft filter: each pixel is the midpoint of the nearest source pixel and a four-tap
/// Catmull-Rom estimate. The source must be readable.
class BicubicTexture2DProcessor : public ITexture2DProcessor {
public:
    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }

    /// An argument error without a texture. Until a size is set, the result has no pixels.
    std::shared_ptr<Texture2D> Process(const std::shared_ptr<Texture2D>& texture) override;
    /// The size is truncated for the result, and used as it is for the sampling positions.
    static std::shared_ptr<Texture2D> SampleBicubic(const std::shared_ptr<Texture2D>& source, Vector2 size);

private:
    Vector2 m_Size{0, 0};
};

}
