#pragma once

#include "engine/core/OrderedMap.h"

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Kelto {

class JsonValue;

/// A JSON object. Members keep the order in which they were added.
using Hashtable = Engine::OrderedMap<std::string, JsonValue>;
/// A JSON array.
using ArrayList = std::vector<JsonValue>;

/// One node of a JSON tree: null, a boolean, a number, a text, a list or a table. Copies are deep, and anything that
/// JSON can express converts to it: `Hashtable{{"Level", 3}, {"Names", names}}`.
class JsonValue {
public:
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(char character);
    JsonValue(const char* text);
    JsonValue(std::string_view text);
    JsonValue(std::string text);
    JsonValue(ArrayList list);
    JsonValue(Hashtable table);

    /// A template, so that a pointer does not pass for a boolean.
    template <std::same_as<bool> T>
    JsonValue(T flag) : m_Value(flag) {}

    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>
    JsonValue(T number) : m_Value(static_cast<double>(number)) {}

    /// A dictionary with text keys becomes a table; any other collection becomes a list.
    template <std::ranges::input_range Range>
        requires(!std::is_convertible_v<Range, std::string_view>)
    JsonValue(const Range& range);

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue other) noexcept;
    ~JsonValue();

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_Value); }

    // Each gives null when the value is of another kind.
    const bool* AsBool() const { return std::get_if<bool>(&m_Value); }
    const double* AsNumber() const { return std::get_if<double>(&m_Value); }
    const std::string* AsText() const { return std::get_if<std::string>(&m_Value); }
    const ArrayList* AsList() const { return std::get_if<ArrayList>(&m_Value); }
    ArrayList* AsList() { return std::get_if<ArrayList>(&m_Value); }
    const Hashtable* AsTable() const;
    Hashtable* AsTable();

    /// "True" or "False", a number with up to 15 digits, a text as it is; empty for everything else.
    std::string ToString() const;

    /// Deep; the order of a table's members does not count.
    bool operator==(const JsonValue& other) const;

private:
    /// A table needs its value type complete, so it cannot sit inside a value directly.
    using TableBox = std::shared_ptr<Hashtable>;

    std::variant<std::monostate, bool, double, std::string, ArrayList, TableBox> m_Value;
};

template <std::ranges::input_range Range>
    requires(!std::is_convertible_v<Range, std::string_view>)
JsonValue::JsonValue(const Range& range) {
    if constexpr (requires { range.begin()->first; }) {
        Hashtable table;
        for (const auto& [key, value] : range)
            table[key] = value;
        *this = std::move(table);
    } else {
        *this = ArrayList(range.begin(), range.end());
    }
}

}
