#pragma once

#include "framework/flow/localization/LocalizedFont.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Localization {

/// Everything that depends on the user's language. Found in `CoreServices`; without it, show the default text.
class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;

    /// Whenever the texts have been rebuilt, also for the same locale.
    Event<const Locale&> LocaleUpdated;

    virtual const std::optional<Locale>& GetLocale() const = 0;
    /// Takes the nearest supported locale, until the next refresh. A user's choice sets the preferred locale too.
    virtual void SetLocale(const Locale& locale) = 0;
    virtual const std::optional<Locale>& GetDefaultLocale() const = 0;
    /// Stores the choice, or clears it. The current locale stays.
    virtual void SetPreferredLocale(const std::optional<Locale>& locale) = 0;
    /// An entry that names no known language is none.
    virtual const std::vector<std::optional<Locale>>& GetSupportedLocales() const = 0;
    virtual std::optional<Locale> GetSystemLocale() const = 0;

    virtual std::optional<std::string> FormatCurrency(const Locale& locale, double value) const = 0;
    /// The locale itself, then those to try after it.
    virtual std::vector<Locale> GetFallbacks(const Locale& locale) const = 0;
    /// What replaces `font`, which may be null, in that locale. Null when nothing does.
    virtual const LocalizedFont* GetFont(const Locale& locale, const std::shared_ptr<Font>& font) const = 0;

    virtual std::optional<std::string> FindText(const std::string& key) const = 0;
    /// Until it is called again with none, `FindText` reads the texts of another supported locale, so that one thing
    /// can be written down in several languages. The current locale, its fonts and what is shown stay, and no one is
    /// told. False when the locale has no texts here.
    virtual bool SetTextLocale(const std::optional<Locale>& /*locale*/) { return false; }
    std::string GetText(const std::string& key, const std::string& defaultValue = {}) const {
        return FindText(key).value_or(defaultValue);
    }
};

}
