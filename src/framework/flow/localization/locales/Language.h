#pragma once

#include "framework/flow/localization/locales/Codes.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Localization {

/// The language of a locale, by its ISO 639 codes.
struct Language {
    using Alpha2Code = LanguageCodes::ISO6391::Alpha2;
    using Alpha3BCode = LanguageCodes::ISO6392::Alpha3B;
    using Alpha3TCode = LanguageCodes::ISO6392::Alpha3T;

    Language() = default;
    /// Throws `ArgumentError` without any code.
    explicit Language(Alpha2Code alpha2, Alpha3BCode alpha3B = {}, Alpha3TCode alpha3T = {}, std::string name = {});

    /// Whether any code that this one has is the other's too. Without a code it equals only another without.
    bool Equals(const Language& other) const;
    bool operator==(const Language& other) const { return Equals(other); }
    size_t GetHashCode() const { return std::hash<std::string>()(GetTag()); }
    /// Such as "en"; empty without a code.
    std::string GetTag() const;
    std::string ToString() const;

    /// In English.
    std::string Name;
    Alpha2Code Alpha2{};
    Alpha3BCode Alpha3B{};
    Alpha3TCode Alpha3T{};
};

}
