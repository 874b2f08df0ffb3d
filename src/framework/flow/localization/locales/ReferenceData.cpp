/*
 * Loads the tables of languages, regions and scripts from JSON resources into one shared set, from
 * which partly known codes can be completed. A row passes through the reader for its type, which
 * turns names or numbers into enum codes and unknown ones into `None`. Loading reads the countries
 * first and then merges in the numeric areas that no country entry covers.
 */
#include "framework/flow/localization/locales/ReferenceData.h"

#include "engine/core/StrictJson.h"

namespace Kelto::Localization {

namespace {

/// By name in any case, or by number.
template <class E>
E ReadCode(const StrictJson& row, std::string_view member) {
    const StrictJson& value = row[member];
    if (value.GetKind() == StrictJson::Kind::Integer || value.GetKind() == StrictJson::Kind::Real) {
        const auto number = static_cast<std::int64_t>(value.AsDouble());
        // The number is checked against the enum's declared values, because a plain cast would
        // also accept a number that has no name.
        const auto& values = GetEnumTable(E{}).GetValues();
        return std::ranges::count(values, number) > 0 ? static_cast<E>(number) : E::None;
    }
    return ParseEnum<E>(value.AsString(), true).value_or(E::None);
}

template <class T>
T ReadRow(const StrictJson& row);

template <>
Language ReadRow(const StrictJson& row) {
    // The fields are set one by one because the constructor with codes throws when none is known,
    // which would end the reading of the whole table.
    Language language;
    language.Name = row["Name"].AsString();
    language.Alpha2 = ReadCode<Language::Alpha2Code>(row, "Alpha2");
    language.Alpha3B = ReadCode<Language::Alpha3BCode>(row, "Alpha3B");
    language.Alpha3T = ReadCode<Language::Alpha3TCode>(row, "Alpha3T");
    return language;
}

template <>
Region ReadRow(const StrictJson& row) {
    // The values follow the declaration order of the fields in `Region`, so reordering them there
    // changes what is read here.
    return {ReadCode<RegionCodes::ISO31662::Alpha2>(row, "Alpha2"),
            ReadCode<RegionCodes::ISO31662::Alpha3>(row, "Alpha3"),
            ReadCode<RegionCodes::Unm49::Numeric>(row, "Numeric"), row["Name"].AsString()};
}

template <>
Script ReadRow(const StrictJson& row) {
    return {ReadCode<ScriptCodes::ISO15924::Alpha4>(row, "Alpha4"), row["Name"].AsString()};
}

}

ReferenceData& ReferenceData::Instance() {
    // Starts out empty; the constructor of `Locale` calls `Load` when needed.
    static ReferenceData instance;
    return instance;
}

template <class T>
std::optional<std::vector<T>> ReferenceData::Parse(const std::string& resourcePath, std::string_view member) {
    const auto file = Resources::Load<TextAsset>(resourcePath);
    if (!file) return std::nullopt;
    const StrictJson document = StrictJson::Parse(file->GetText());
    if (document.IsNull()) return std::nullopt;
    std::vector<T> rows;
    for (const StrictJson& row : document[member].GetItems())
        rows.push_back(ReadRow<T>(row));
    return rows;
}

void ReferenceData::Load() {
    const auto read = [](auto& list, const char* path, std::string_view member) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        // Each table has its own guard, so that a failure in one does not keep the next from being
        // read. A missing resource or a null document yields an empty list.
        Guarded("Localization", [&] { list = Parse<T>(path, member).value_or(std::vector<T>()); });
    };
    read(m_Languages, LanguagesPath, "ISO-639");
    read(m_Regions, RegionsPath, "ISO-3166");
    read(m_Scripts, ScriptsPath, "ISO-15924");

    // Kept apart from the countries for comparison: the area row 840 matches a US entry that
    // carries the number 840 and is dropped, while 419 matches no country and is added.
    std::vector<Region> areas;
    read(areas, AreasPath, "UN-M.49");
    // Countries keep their full entries; only the groupings such as 419 are added.
    for (const Region& area : areas)
        if (std::ranges::none_of(m_Regions, [&](const Region& entry) { return entry.Equals(area); }))
            m_Regions.push_back(area);
}

// The template's body is visible only in this source file, so callers elsewhere rely on these
// instantiations. A new row type needs one here and its own `ReadRow`.
template std::optional<std::vector<Language>> ReferenceData::Parse(const std::string&, std::string_view);
template std::optional<std::vector<Region>> ReferenceData::Parse(const std::string&, std::string_view);
template std::optional<std::vector<Script>> ReferenceData::Parse(const std::string&, std::string_view);

}
