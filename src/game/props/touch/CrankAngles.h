#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking::CrankAngles {

/// Degrees of the direction from the centre to the point, in x and y; 0 for a point on the centre.
float GetAngle(Vector3 centre, Vector3 point);
/// The turn from one angle to the next, in (-180, 180], positive counter-clockwise.
float GetTurn(float fromAngle, float toAngle);
/// Whether going from `last` to `next` turns counter-clockwise around `centre`. A straight line counts as clockwise.
bool IsRotatingCounterClockwise(Vector3 centre, Vector3 last, Vector3 next);

}
