/*
 * Gives crank gestures their angle, signed turn and direction around a centre, in the x and y
 * plane; z is ignored.
 */
#include "game/props/touch/CrankAngles.h"

namespace Kelto::Baking::CrankAngles {

float GetAngle(Vector3 centre, Vector3 point) {
    const Vector2 direction = Math::Normalized(Vector2(point.x - centre.x, point.y - centre.y));
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

float GetTurn(float fromAngle, float toAngle) {
    const float difference = toAngle - fromAngle;
    // Wrapping handles the seam at 180 degrees: from 170 to -170 the difference of -340 becomes
    // 20.
    const float wrapped = std::clamp(difference - std::floor(difference / 360) * 360, 0.0f, 360.0f);
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

bool IsRotatingCounterClockwise(Vector3 centre, Vector3 last, Vector3 next) {
    const Vector2 from(last.x - centre.x, last.y - centre.y);
    const Vector2 to(next.x - centre.x, next.y - centre.y);
    return from.x * to.y - from.y * to.x > 0;
}

}
