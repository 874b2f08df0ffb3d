/*
 * Shifts lightness by way of HSL: at lightness 0.4 and amount 0.5, lightening gives 0.7 and
 * darkening 0.2; the `Color32` overload goes through `Color`.
 */
#include "framework/presentation/geometry/ColorExtensions.h"

#include "framework/presentation/geometry/HSLColor.h"

namespace Kelto::ColorExtensions {

Color Lighten(Color color, float amount) {
    HSLColor hsl = HSLColor::FromRGBA(color);
    hsl.SetL(hsl.GetL() + (1 - hsl.GetL()) * amount);
    return hsl.ToRGBA();
}

Color Darken(Color color, float amount) {
    HSLColor hsl = HSLColor::FromRGBA(color);
    hsl.SetL(hsl.GetL() - hsl.GetL() * amount);
    return hsl.ToRGBA();
}

Color32 Darken(Color32 color, float amount) { return Color32::FromColor(Darken(color.ToColor(), amount)); }

}
