/*
 * Evaluates Bezier curves from their control points, with `t` running from 0 at the first point to
 * 1 at the last.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Bezier {

inline Vector2 Quadratic(float t, Vector2 p0, Vector2 p1, Vector2 p2) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

/* At `t` = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. */
inline Vector3 Cubic(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}
