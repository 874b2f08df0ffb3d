#pragma once

#include <cmath>

namespace Kelto::KeltoNetwork::MathExtensions {

inline constexpr double PERCENTAGE = 100;

/// Drops the fraction, towards zero.
inline double Truncate(double value) { return std::trunc(value); }

/// Rounds to two decimals, a midpoint away from zero, worked out in 64 bits.
inline float TruncateToTwoDecimals(double value) {
    return static_cast<float>(std::round(value * PERCENTAGE) / PERCENTAGE);
}

inline float TruncateTwoDecimalsNoRounding(double value) {
    return static_cast<float>(std::trunc(value * PERCENTAGE) / PERCENTAGE);
}

}
