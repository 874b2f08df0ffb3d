/*
 * Formats the report on a page and cleans up the reuse figure for display.
 */
#include "framework/presentation/sprites/builder/AtlasBuilderResolution.h"

#include <fmt/format.h>

#include <cmath>

namespace Kelto::Sprites::AtlasBuilder {

std::string AtlasBuilderResolutionAtlas::ToString() const {
    // A page of 1024 by 512 with 12.5 wasted gives "1024 x 512, 12.50% of wastage".
    return fmt::format("{} x {}, {:.2f}% of wastage", _width, _height, _wastage);
}

// NaN, as a division of zero by zero yields, is reported as 0; the stored value stays as it was.
float AtlasBuilderResolution::GetReuse() const { return std::isnan(_reuse) ? 0 : _reuse; }

}
