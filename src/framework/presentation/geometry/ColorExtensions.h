#pragma once

#include "framework/foundation/extensions/ColorExtensions.h"

namespace Kelto::ColorExtensions {

/// These move the lightness the given fraction of the way to white or to black.
Color Lighten(Color color, float amount);
Color Darken(Color color, float amount);
Color32 Darken(Color32 color, float amount);

}
