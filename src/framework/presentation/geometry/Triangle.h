#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Triangle {

/// Twice the area, positive when the corners run counter-clockwise.
float GetWinding(Vector2 a, Vector2 b, Vector2 c);

/// For a counter-clockwise triangle. Its edges count as inside.
bool IsInside(Vector2 a, Vector2 b, Vector2 c, Vector2 p);

Vector2 GetRandomPoint(Vector2 a, Vector2 b, Vector2 c);

}
