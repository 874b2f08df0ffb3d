/*
 * Paints a stored gradient into a texture on request, with width and height as plain settings that
 * take effect at the next `GetTexture`.
 */
#include "framework/presentation/geometry/ColorRampResource.h"

#include "engine/render/Texture2D.h"

namespace Kelto {

REGISTER_TYPE(ColorRampResource, Asset);

void ColorRampResource::Describe(Fields<ColorRampResource>& fields) {
    fields.Optional("gradient", &ColorRampResource::_gradient);
    fields.Optional("textureWidth", &ColorRampResource::_textureWidth);
    fields.Optional("textureHeight", &ColorRampResource::_textureHeight);
}

std::shared_ptr<Texture2D> ColorRampResource::GetTexture() {
    if (!_gradient) return nullptr;
    if (!_texture || _texture->GetWidth() != _textureWidth || _texture->GetHeight() != _textureHeight)
        _texture = std::make_shared<Texture2D>(_textureWidth, _textureHeight);

    std::vector<Color> pixels;
    // Pixels go in row by row, each row the same. The last column samples just short of 1: 255/256
    // at the default width.
    for (int y = 0; y < _textureHeight; ++y)
        for (int x = 0; x < _textureWidth; ++x)
            pixels.push_back(_gradient->Evaluate(static_cast<float>(x) / _textureWidth));
    _texture->SetPixels(pixels);
    return _texture;
}

}
