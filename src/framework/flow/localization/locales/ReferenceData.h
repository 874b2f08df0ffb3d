#pragma once

#include "framework/flow/localization/locales/Language.h"
#include "framework/flow/localization/locales/Region.h"
#include "framework/flow/localization/locales/Script.h"

namespace Kelto::Localization {

/// The English names and all the codes of every language, region and script, from the built-in tables, so that a
/// part given by one code can be completed.
class ReferenceData {
public:
    static constexpr const char* LanguagesPath = "Configs/Localization/ISO-639";
    static constexpr const char* RegionsPath = "Configs/Localization/ISO-3166";
    static constexpr const char* AreasPath = "Configs/Localization/UN-M49";
    static constexpr const char* ScriptsPath = "Configs/Localization/ISO-15924";

    /// The one set, filled on first use.
    static ReferenceData& Instance();

    /// Whether each of the three lists has an entry.
    bool IsLoaded() const { return !m_Languages.empty() && !m_Regions.empty() && !m_Scripts.empty(); }
    /// A table that is missing or unreadable leaves its list empty.
    void Load();

    Language GetLanguage(const Language& language) const { return Get(m_Languages, language); }
    Region GetRegion(const Region& region) const { return Get(m_Regions, region); }
    Script GetScript(const Script& script) const { return Get(m_Scripts, script); }

    /// The last entry that the value equals, comparing only the codes that the value has; else the value itself.
    template <class T>
    static T Get(const std::vector<T>& values, const T& value) {
        const T* found = nullptr;
        for (const T& entry : values)
            if (value.Equals(entry)) found = &entry;
        return found ? *found : value;
    }

    /// The rows of the table at `resourcePath`, listed under `member`; none when the resource is missing.
    template <class T>
    static std::optional<std::vector<T>> Parse(const std::string& resourcePath, std::string_view member);

private:
    std::vector<Language> m_Languages;
    std::vector<Region> m_Regions;
    std::vector<Script> m_Scripts;
};

}
