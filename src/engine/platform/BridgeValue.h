#pragma once

#include "engine/core/Errors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class BridgeObject;

/// A call over the bridge named an unknown class or member, or passed the wrong types.
class BridgeError : public Error {
public:
    using Error::Error;
};

/// An argument, result or field that crosses the bridge. Types must match exactly, as they do on a device.
class BridgeValue {
public:
    BridgeValue() = default;
    BridgeValue(std::nullopt_t) {}
    BridgeValue(bool value) : m_Value(value) {}
    BridgeValue(int value) : m_Value(value) {}
    BridgeValue(std::int64_t value) : m_Value(value) {}
    BridgeValue(float value) : m_Value(value) {}
    BridgeValue(double value) : m_Value(value) {}
    BridgeValue(std::string value) : m_Value(std::move(value)) {}
    BridgeValue(std::string_view value) : m_Value(std::string(value)) {}
    BridgeValue(const char* value) : m_Value(std::string(value)) {}
    BridgeValue(std::vector<std::string> value) : m_Value(std::move(value)) {}
    BridgeValue(std::shared_ptr<BridgeObject> value) : m_Value(std::move(value)) {}
    template <class T>
    BridgeValue(const std::optional<T>& value) : BridgeValue(value ? BridgeValue(*value) : BridgeValue()) {}

    bool IsNull() const { return m_Value.index() == 0; }

    /// Null reads as an empty text, list or pointer; ask for a std::optional to tell them apart.
    template <class T>
    T As() const {
        if constexpr (requires(T optional) { optional.has_value(); }) {
            return IsNull() ? T() : T(As<typename T::value_type>());
        } else if constexpr (!std::is_void_v<T>) {
            if (const T* value = std::get_if<T>(&m_Value)) return *value;
            if (IsNull() && !std::is_arithmetic_v<T>) return T();
            throw BridgeError("A value of the wrong type crossed the bridge.");
        }
    }

private:
    std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, std::vector<std::string>,
                 std::shared_ptr<BridgeObject>>
        m_Value;
};

}
