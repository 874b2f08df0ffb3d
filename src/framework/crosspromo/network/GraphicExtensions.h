#pragma once

#include "engine/ui/Sprite.h"

namespace Kelto::KeltoNetwork::GraphicExtensions {

/// A sprite over the whole texture, pivot at the centre, one pixel a unit.
inline std::shared_ptr<Sprite> SpriteFromTexture(std::shared_ptr<Texture> texture) {
    return Sprite::FromTexture(std::move(texture), 1);
}

}
