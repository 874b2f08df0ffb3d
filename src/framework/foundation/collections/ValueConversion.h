#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Errors.h"
#include "framework/foundation/collections/JsonValue.h"

#include <any>
#include <optional>
#include <utility>

namespace Kelto {

namespace Conversion {

std::optional<bool> ToBool(const JsonValue& value);
/// Halves go to the even neighbour.
std::optional<std::int64_t> ToInteger(const JsonValue& value);
std::optional<double> ToDouble(const JsonValue& value);
/// Takes any spelling of a whole number: "7", "7.0", "1,000" or "1e3".
std::optional<int> ParseWholeNumber(std::string_view text);
/// A text gives names or a value; a number gives a position among the values in ascending order.
std::optional<std::int64_t> ToEnum(const JsonValue& value, const Engine::EnumTable& members);
/// Nothing when what is held has no JSON form.
std::optional<JsonValue> ToJsonValue(const std::any& value);

}

/// The value as a `T`, or nothing when it cannot be read as one. Booleans, numbers and texts convert into each other,
/// with invariant number text. Null reads only as an empty text, table or list.
template <class T>
std::optional<T> ConvertValue(const JsonValue& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Conversion::ToBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Engine::NamedEnum<T>, "list the members with ENUM_NAMES");
        if (const auto member = Conversion::ToEnum(value, GetEnumTable(T{}))) return static_cast<T>(*member);
    } else if constexpr (std::is_integral_v<T>) {
        const auto number = Conversion::ToInteger(value);
        if (number && std::in_range<T>(*number)) return static_cast<T>(*number);
    } else if constexpr (std::is_same_v<T, float>) {
        if (const auto number = Conversion::ToDouble(value)) return static_cast<float>(*number);
    } else if constexpr (std::is_same_v<T, double>) {
        return Conversion::ToDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.AsTable() && !value.AsList()) return value.ToString();
    } else if constexpr (std::is_same_v<T, Hashtable> || std::is_same_v<T, ArrayList>) {
        if (value.IsNull()) return T();
        const T* held = nullptr;
        if constexpr (std::is_same_v<T, Hashtable>)
            held = value.AsTable();
        else
            held = value.AsList();
        if (held) return *held;
    } else {
        static_assert(std::is_same_v<T, JsonValue>, "JSON cannot hold this type");
        if (!value.AsTable() && !value.AsList()) return value;
    }
    return std::nullopt;
}

/// A held `T` as it is; otherwise the same conversions as for a JSON value.
template <class T, std::same_as<std::any> Any>
std::optional<T> ConvertValue(const Any& value) {
    if (const T* exact = std::any_cast<T>(&value)) return *exact;
    if constexpr (std::is_arithmetic_v<T> || Engine::NamedEnum<T> || std::is_same_v<T, std::string>) {
        if (const auto json = Conversion::ToJsonValue(value)) return ConvertValue<T>(*json);
    } else if constexpr (std::is_convertible_v<std::nullptr_t, T>) {
        if (!value.has_value()) return T(nullptr);
    }
    return std::nullopt;
}

/// The value as a `T` without conversion; null gives an empty text, table or list. Throws for any other kind.
template <class T>
T CastValue(const JsonValue& value);

template <>
bool CastValue(const JsonValue& value);
template <>
double CastValue(const JsonValue& value);
template <>
std::string CastValue(const JsonValue& value);
template <>
Hashtable CastValue(const JsonValue& value);
template <>
ArrayList CastValue(const JsonValue& value);

class InvalidCastError : public Engine::Error {
public:
    InvalidCastError() : Error("Specified cast is not valid.") {}
};

}
