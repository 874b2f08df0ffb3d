/*
 * Guards the values of a resolution, ignoring unusable ones without an error, and formats its
 * label.
 */
#include "framework/presentation/sprites/builder/AssetResolution.h"

#include <fmt/format.h>

namespace Kelto::Sprites {

void AssetResolution::SetScale(float scale) {
    // Zero, negative numbers and NaN all fail this test and leave the old scale.
    if (scale > 0) _scale = scale;
}

void AssetResolution::SetDicingSize(int size) {
    if (size > 1) _dicingSize = size;
}

std::string AssetResolution::ToString() const { return fmt::format("@{}x", _scale); }

}
