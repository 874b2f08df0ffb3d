#include "framework/data/configuration/UrlMap.h"

namespace Kelto {

void UrlMap::Load(const Hashtable& hashtable) {
    m_Map.clear();
    for (const auto& [key, value] : hashtable) {
        if (!key.empty() && value.AsText() && !value.AsText()->empty()) m_Map[key] = *value.AsText();
    }
}

std::string UrlMap::GetUrl() const { return GetValue(GetKey()).value_or(GetValue(DefaultKey).value_or("")); }

std::optional<std::string> UrlMap::GetValue(const std::string& key) const {
    return m_Map.contains(key) ? std::optional(m_Map.at(key)) : std::nullopt;
}

}
