#pragma once

#include "engine/animation/Gradient.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Texture2D;
}

namespace Kelto {

/// A gradient as a texture, running from left to right.
class ColorRampResource : public Asset {
public:
    static void Describe(Fields<ColorRampResource>& fields);

    const std::optional<Gradient>& GetGradient() const { return _gradient; }
    void SetGradient(std::optional<Gradient> gradient) { _gradient = std::move(gradient); }
    int GetWidth() const { return _textureWidth; }
    void SetWidth(int width) { _textureWidth = width; }
    int GetHeight() const { return _textureHeight; }
    void SetHeight(int height) { _textureHeight = height; }

    /// Painted anew by every call, on the same texture while the size stays the same. Null without a gradient.
    std::shared_ptr<Texture2D> GetTexture();

private:
    std::optional<Gradient> _gradient;
    int _textureWidth = 256;
    int _textureHeight = 1;
    std::shared_ptr<Texture2D> _texture;
};

}
