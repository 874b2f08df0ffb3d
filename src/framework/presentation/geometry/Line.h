#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// The line through two points: y = M x + B, or x = Constant when it is vertical. What does not apply is NaN.
struct Line {
    /// Of the two unit directions.
    static float Dot(const Line& line1, const Line& line2);

    Line(Vector2 p1, Vector2 p2);

    bool IsVertical() const { return std::isnan(M) && std::isnan(B) && !std::isnan(Constant); }
    float GetX(float y) const { return IsVertical() ? Constant : (y - B) / M; }

    Vector2 P1;
    Vector2 P2;
    float M = NAN;
    float B = NAN;
    float Constant = NAN;
};

}
