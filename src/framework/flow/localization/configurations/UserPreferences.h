#pragma once

#include "framework/data/configuration/UrlMap.h"
#include "framework/flow/localization/locales/Locale.h"

namespace Kelto::Localization {

/// The language that the player chose, kept by the save manager. Without one, everything reads as none.
class UserPreferences {
public:
    struct Keys {
        static std::string Format(std::string_view key) {
            return "Kelto.Localization.Configurations.UserPreferences." + std::string(key);
        }
        static inline const std::string PreferredLocale = Format("PreferredLocale");
    };

    std::optional<Locale> GetPreferredLocale() const { return Load(Keys::PreferredLocale, std::nullopt); }
    /// None clears it.
    void SetPreferredLocale(const std::optional<Locale>& locale) { Save(Keys::PreferredLocale, locale); }

    /// A stored tag that names no known language reads as none, and stays stored.
    static std::optional<Locale> Load(const std::string& key, const std::optional<Locale>& defaultValue);
    static void Save(const std::string& key, const std::optional<Locale>& value);
};

/// An address that depends on the current language, keyed by its identifier.
class LocalizedUrl : public UrlMap {
public:
    using UrlMap::UrlMap;

protected:
    std::string GetKey() const override;
};

}
