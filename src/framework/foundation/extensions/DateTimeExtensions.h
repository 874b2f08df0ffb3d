/*
 * Makes a `DateTime` from Unix milliseconds through a double, exact up to 2^53.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::DateTimeExtensions {

inline DateTime FromUnixTimeInMilliseconds(std::int64_t milliseconds) {
    return DateTime::FromUnixMilliseconds(static_cast<double>(milliseconds));
}

}
