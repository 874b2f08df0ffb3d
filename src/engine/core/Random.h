#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

/// A small seedable generator that gives the same numbers on every machine. Copy it to save its state.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : m_State(seed) {}

    std::uint64_t Next();
    /// From 0 to 1.
    float Value();
    /// Never `high`, except that equal bounds give that value.
    int Range(int low, int high);
    float Range(float low, float high);
    Vector2 InsideUnitCircle();

private:
    std::uint64_t m_State;
};

/// The game's shared generator, seeded at start-up.
namespace Random {

RandomSource& Source();
inline void Seed(std::uint64_t seed) { Source() = RandomSource(seed); }
inline float Value() { return Source().Value(); }
inline int Range(int low, int high) { return Source().Range(low, high); }
inline float Range(float low, float high) { return Source().Range(low, high); }
inline Vector2 InsideUnitCircle() { return Source().InsideUnitCircle(); }

/// An index into a list of this size; 0 for an empty one.
inline size_t Index(size_t count) { return static_cast<size_t>(Range(0, static_cast<int>(count))); }

template <class T>
void Shuffle(std::vector<T>& items) {
    for (size_t left = items.size(); left > 1; --left)
        std::swap(items[left - 1], items[Index(left)]);
}

}

}
