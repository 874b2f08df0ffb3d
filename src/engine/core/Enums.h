#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Gives an enumeration its names as text. Goes in the header, at the scope of the enumeration's namespace:
///
///     ENUM_NAMES(eItemState, INACTIVE, DISPLAYED, HIDDEN)
#define ENUM_NAMES(Type, ...)                                                                                          \
    [[maybe_unused]] inline const ::Engine::EnumTable& GetEnumTable(Type) {                                            \
        using enum Type;                                                                                               \
        static const ::Engine::EnumTable table(#__VA_ARGS__, std::initializer_list<Type>{__VA_ARGS__});                \
        return table;                                                                                                  \
    }

namespace Engine {

/// The names and values of one enumeration, in the order listed.
class EnumTable {
public:
    template <class E>
    EnumTable(std::string_view names, std::initializer_list<E> values) : m_Names(SplitNames(names)) {
        for (const E value : values)
            m_Values.push_back(static_cast<std::int64_t>(value));
    }

    std::string GetName(std::int64_t value) const;
    std::optional<std::int64_t> Find(std::string_view name, bool ignoreCase) const;
    const std::vector<std::string>& GetNames() const { return m_Names; }
    const std::vector<std::int64_t>& GetValues() const { return m_Values; }

private:
    static std::vector<std::string> SplitNames(std::string_view names);

    std::vector<std::string> m_Names;
    std::vector<std::int64_t> m_Values;
};

template <class E>
concept NamedEnum = requires(E value) { GetEnumTable(value); };

/// The value's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    return GetEnumTable(value).GetName(static_cast<std::int64_t>(value));
}

/// The value with this name; none for any other text, numbers included.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = GetEnumTable(E{}).Find(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const std::int64_t value : GetEnumTable(E{}).GetValues())
        values.push_back(static_cast<E>(value));
    return values;
}

}
