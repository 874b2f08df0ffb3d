#pragma once

#include "framework/foundation/collections/ListExtensions.h"

#include <fmt/format.h>

namespace Kelto {

/// The typed read of every configuration, save file and parameter table (a dictionary of `JsonValue` or `std::any`).
/// A missing key, or a value that `ConvertValue` cannot read, quietly gives the default.
template <class T, class Dictionary>
T GetValue(const Dictionary& self, const typename Dictionary::key_type& key, T defaultValue = T()) {
    const auto entry = self.find(key);
    if (entry == self.end()) return defaultValue;
    std::optional<T> value = ConvertValue<T>(entry->second);
    return value ? std::move(*value) : std::move(defaultValue);
}

template <class Dictionary>
std::string GetValue(const Dictionary& self, const typename Dictionary::key_type& key, const char* defaultValue) {
    return GetValue<std::string>(self, key, defaultValue);
}

/// The member, the table or the list under a key, in place; null when there is none of that kind.
const JsonValue* FindValue(const Hashtable& self, const std::string& key);
const Hashtable* FindTable(const Hashtable& self, const std::string& key);
const ArrayList* FindList(const Hashtable& self, const std::string& key);

/// The list under a key as `ToList` gives it, or the default when there is no list.
template <class T>
std::vector<T> GetArray(const Hashtable& self, const std::string& key, std::vector<T> defaultValue = {}) {
    const ArrayList* list = FindList(self, key);
    return list ? ToList<T>(*list) : std::move(defaultValue);
}

/// Whether the key holds this very value, without conversion. Null equals nothing.
bool ValueEquals(const Hashtable& self, const std::string& key, const JsonValue& other);

template <class T>
bool ValueEquals(const Engine::OrderedMap<std::string, std::any>& self, const std::string& key, const T& other) {
    using Held = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>;
    const auto entry = self.find(key);
    const Held* value = entry == self.end() ? nullptr : std::any_cast<Held>(&entry->second);
    return value && *value == other;
}

/// Copies the pairs in order. Without `overwrite`, a key that is already there throws; earlier pairs stay.
template <class Dictionary, class Pairs>
void AddRange(Dictionary& self, const Pairs& values, bool overwrite = false) {
    for (const auto& [key, value] : values) {
        if (!overwrite && self.contains(key))
            throw Engine::ArgumentError(fmt::format("An item with the same key has already been added: {}", key));
        self.insert_or_assign(key, value);
    }
}

/// A typed copy of a table. Throws when two keys convert to the same one.
template <class KeyConverter, class ValueConverter>
auto ToDictionary(const Hashtable& self, KeyConverter keyConverter, ValueConverter valueConverter) {
    Engine::OrderedMap<std::decay_t<std::invoke_result_t<KeyConverter, const std::string&>>,
                       std::decay_t<std::invoke_result_t<ValueConverter, const JsonValue&>>>
        dictionary;
    for (const auto& [key, value] : self) {
        if (!dictionary.emplace(std::invoke(keyConverter, key), std::invoke(valueConverter, value)).second)
            throw Engine::ArgumentError("An item with the same key has already been added: " + key);
    }
    return dictionary;
}

template <class ValueConverter>
auto ToDictionary(const Hashtable& self, ValueConverter valueConverter) {
    return ToDictionary(self, std::identity(), valueConverter);
}

}
