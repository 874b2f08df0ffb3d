/*
 * Steps a 64-bit state by a fixed amount and mixes a copy of it into output bits, from which the
 * floats, integers and points are drawn.
 */
#include "engine/core/Random.h"

namespace Engine {

std::uint64_t RandomSource::Next() {
    std::uint64_t bits = m_State += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float RandomSource::Value() { return static_cast<float>(Next() >> 40) / 0x1p24f; }

// Equal bounds draw nothing. Reversed bounds count down: (5, 2) gives 5, 4 or 3.
int RandomSource::Range(int low, int high) {
    if (low == high) return low;
    const std::int64_t span = std::int64_t{high} - low;
    const auto step = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? low + step : low - step);
}

float RandomSource::Range(float low, float high) { return Math::LerpUnclamped(low, high, Value()); }

Vector2 RandomSource::InsideUnitCircle() {
    const float angle = Value() * 2 * Math::PI;
    return std::sqrt(Value()) * Vector2(std::cos(angle), std::sin(angle));
}

RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

}
