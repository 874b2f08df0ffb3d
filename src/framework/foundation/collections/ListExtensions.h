#pragma once

#include "engine/core/Random.h"
#include "framework/foundation/collections/ValueConversion.h"

#include <algorithm>
#include <functional>

namespace Kelto {

/// The elements as `CastValue` gives them; one of another kind throws.
template <class T>
std::vector<T> ToList(const ArrayList& self) {
    std::vector<T> list;
    list.reserve(self.size());
    for (const JsonValue& element : self)
        list.push_back(CastValue<T>(element));
    return list;
}

/// An element picked by the shared generator; an empty value, and no draw, for an empty list.
template <std::ranges::random_access_range List>
std::ranges::range_value_t<List> GetRandom(const List& self) {
    if (std::ranges::empty(self)) return {};
    return std::ranges::begin(self)[Engine::Random::Index(std::ranges::size(self))];
}

template <class List>
bool IsNullOrEmpty(const List* self) {
    return !self || self->empty();
}

template <std::ranges::random_access_range List>
void Shuffle(List& self, Engine::RandomSource& random) {
    for (int last = static_cast<int>(std::ranges::size(self)) - 1; last > 0; --last)
        std::swap(self[last], self[random.Range(0, last + 1)]);
}

/// Not stable. The comparer tells whether its first argument comes first.
template <std::ranges::random_access_range List, class Comparer = std::less<>>
void Sort(List& self, Comparer comparer = {}) {
    std::ranges::sort(self, comparer);
}

template <std::ranges::input_range List>
auto ToArray(const List& self) {
    return std::vector(std::ranges::begin(self), std::ranges::end(self));
}

template <std::ranges::input_range Sequence, class Action>
void ForEach(Sequence&& self, Action action) {
    std::ranges::for_each(self, action);
}

}
