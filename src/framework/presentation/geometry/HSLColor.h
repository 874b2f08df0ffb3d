#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Hue in degrees; saturation, lightness and alpha from 0 to 1. Each is kept within its range.
class HSLColor {
public:
    static HSLColor FromRGBA(Color c);

    HSLColor(float h, float s, float l, float a)
        : _h(Math::Clamp(h, 0, 360)), _s(Math::Clamp01(s)), _l(Math::Clamp01(l)), _a(Math::Clamp01(a)) {}

    float GetH() const { return _h; }
    float GetS() const { return _s; }
    float GetL() const { return _l; }
    void SetL(float l) { _l = Math::Clamp01(l); }
    float GetA() const { return _a; }

    Color ToRGBA() const;

private:
    float _h;
    float _s;
    float _l;
    float _a;
};

}
