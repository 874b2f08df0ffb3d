/*
 * Derives slope and intercept from two points; a zero difference in x leaves both NaN and sets
 * `Constant`, avoiding the division.
 */
#include "framework/presentation/geometry/Line.h"

namespace Kelto {

float Line::Dot(const Line& line1, const Line& line2) {
    return glm::dot(Math::Normalized(line1.P2 - line1.P1), Math::Normalized(line2.P2 - line2.P1));
}

Line::Line(Vector2 p1, Vector2 p2) : P1(p1), P2(p2) {
    if (p2.x - p1.x == 0) {
        Constant = p1.x;
    } else {
        M = (p2.y - p1.y) / (p2.x - p1.x);
        B = p1.y - p1.x * M;
    }
}

}
