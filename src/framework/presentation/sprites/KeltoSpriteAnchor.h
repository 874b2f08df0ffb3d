#pragma once

#include "engine/core/Enums.h"

namespace Kelto::Sprites::AtlasBuilder {

/// The point of a drawing that becomes its sprite's origin.
enum class KeltoSpriteAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Custom
};
ENUM_NAMES(KeltoSpriteAnchor, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
           BottomCenter, BottomRight, Custom)

}
