/*
 * Looks up the names and values of an enumeration by linear search over two parallel lists, so the
 * first listed wins among duplicates.
 */
#include "engine/core/Enums.h"

#include "engine/core/Strings.h"

namespace Engine {

std::vector<std::string> EnumTable::SplitNames(std::string_view names) { return Strings::SplitList(names, ','); }

std::string EnumTable::GetName(std::int64_t value) const {
    for (size_t i = 0; i < m_Values.size(); ++i)
        if (m_Values[i] == value) return m_Names[i];
    // An unlisted 7 reads as "7", which Find does not turn back into a value.
    return std::to_string(value);
}

std::optional<std::int64_t> EnumTable::Find(std::string_view name, bool ignoreCase) const {
    for (size_t i = 0; i < m_Names.size(); ++i)
        if (ignoreCase ? Strings::EqualsIgnoreCase(m_Names[i], name) : m_Names[i] == name) return m_Values[i];
    return std::nullopt;
}

}
