#pragma once

#include <tsl/ordered_map.h>

#include <vector>

namespace Engine {

/// A table that is walked in insertion order. Change a value through `[]`, `at` or an iterator's `value()`;
/// inserting or erasing moves the entries, so keep no reference across either.
template <class Key, class Value, class Hash = std::hash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, std::equal_to<Key>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

}
