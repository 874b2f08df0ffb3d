#pragma once

#include "engine/core/Enums.h"

namespace Engine {

/// What a clip does at its end. `Default` leaves the choice to the clip or its player, and failing that plays once.
/// `ClampForever` goes on playing its last pose.
enum class eWrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
ENUM_NAMES(eWrapMode, Default, Once, Loop, PingPong, ClampForever)

}
