/*
 * Works out signed areas, and builds its inside test and random sampling on corner-relative
 * arithmetic.
 */
#include "framework/presentation/geometry/Triangle.h"

#include "engine/core/Random.h"

namespace Kelto::Triangle {

float GetWinding(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool IsInside(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return GetWinding(b, c, p) >= 0 && GetWinding(a, b, p) >= 0 && GetWinding(c, a, p) >= 0;
}

Vector2 GetRandomPoint(Vector2 a, Vector2 b, Vector2 c) {
    float r1 = Random::Value();
    float r2 = Random::Value();
    // Folds points beyond side bc back into the triangle: 0.8 and 0.6 become 0.2 and 0.4.
    if (r1 + r2 >= 1) {
        r1 = 1 - r1;
        r2 = 1 - r2;
    }
    return a + (b - a) * r1 + (c - a) * r2;
}

}
