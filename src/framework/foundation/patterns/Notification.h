#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace Kelto {

/// A notification value for when an enumeration is not enough.
struct Notification {
    std::string Key;
    std::vector<std::any> Args = {};
};

/// The value inside, if it is of this very type: `if (const auto event = ValueAs<eDragEvent>(args)) switch (*event)`.
template <class T>
std::optional<T> ValueAs(const std::any& args) {
    const T* value = std::any_cast<T>(&args);
    return value ? std::optional<T>(*value) : std::nullopt;
}

/// Whether the value inside is one of these: `ValueIs(args, eDragEvent::DROPPED, eDragEvent::RETURNED)`.
template <class T, std::same_as<T>... Others>
bool ValueIs(const std::any& args, const T& expected, const Others&... others) {
    const T* value = std::any_cast<T>(&args);
    return value && ((*value == expected) || ... || (*value == others));
}

}
