/*
 * Converts colours between RGBA and hue, saturation and lightness.
 */
#include "framework/presentation/geometry/HSLColor.h"

namespace Kelto {

HSLColor HSLColor::FromRGBA(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float l = (max + min) / 2;
    // Equal channels have no hue, and `d` would be zero below.
    if (max == min) return {0, 0, l, c.a};

    const float d = max - min;
    const float s = l <= 0.5f ? d / (max + min) : d / (2 - max - min);
    // Magenta (1, 0, 1) gives (0 - 1) / 1 = -1, so -60 degrees, which `Repeat` turns into 300.
    const float sixths = c.r == max ? (c.g - c.b) / d : c.g == max ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    return {Math::Repeat(sixths * 60, 360), s, l, c.a};
}

Color HSLColor::ToRGBA() const {
    if (_s == 0) return {_l, _l, _l, _a};

    const float q = _l <= 0.5f ? _l * (1 + _s) : _l + _s - _l * _s;
    const float p = 2 * _l - q;
    // Red and blue read the same curve 120 degrees to either side of green's: at hue 120 green
    // gets q, the others p.
    const auto channel = [p, q](float hue) {
        const float x = Math::Repeat(hue, 360);
        if (x < 60) return p + (q - p) * x / 60;
        if (x < 180) return q;
        if (x < 240) return p + (q - p) * (240 - x) / 60;
        return p;
    };
    return {channel(_h + 120), channel(_h), channel(_h - 120), _a};
}

}
