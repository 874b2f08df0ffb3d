#pragma once

#include "framework/presentation/geometry/HSLColor.h"

#include <vector>

/// Mixes colours along the colour wheel, so that red and blue give magenta, not green.
namespace Kelto::HSLUtility {

HSLColor Average(const HSLColor& color1, const HSLColor& color2, float t);
Color AverageColor(Color color1, Color color2, float t);

/// No colours give white.
HSLColor Average(const std::vector<HSLColor>& colors);
Color AverageColor(const std::vector<Color>& colors);

}
