/*
 * Flattens a point onto a coordinate plane by dropping the axis that the plane's name lacks,
 * keeping the others in order.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

enum class PlaneType { Xy, Yz, Xz };
ENUM_NAMES(PlaneType, Xy, Yz, Xz)

namespace Plane {

inline Vector2 ToVector2(Vector3 vertice, PlaneType planeType) {
    switch (planeType) {
    case PlaneType::Xy: return {vertice.x, vertice.y};
    case PlaneType::Yz: return {vertice.y, vertice.z};
    case PlaneType::Xz: return {vertice.x, vertice.z};
    }
    return {0, 0};
}

}

}
