/*
 * Colour helpers that work channel by channel and return a new value.
 */
#pragma once

#include "engine/core/Color32.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::ColorExtensions {

/* Alpha is put back unscaled: red 0.8 at alpha 0.5 becomes 0.4, still at 0.5. */
inline Color Premultiply(Color self) { return (self * self.a).WithAlpha(self.a); }

}

namespace Kelto::Color32Extensions {

/* A channel of 200 becomes 55. */
inline Color32 Invert(Color32 self, bool includeAlpha = false) {
    const auto invert = [](std::uint8_t channel) { return static_cast<std::uint8_t>(255 - channel); };
    return {invert(self.r), invert(self.g), invert(self.b), includeAlpha ? invert(self.a) : self.a};
}

}
