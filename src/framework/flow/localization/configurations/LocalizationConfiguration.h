#pragma once

#include "framework/flow/localization/configurations/OverridesConfiguration.h"
#include "framework/flow/localization/locales/Locale.h"

namespace Kelto::Localization {

/// Which locales the game has texts for, which it starts in, and where each one falls back to. A reload of the text
/// overrides is passed on as this configuration's own `Updated`.
class LocalizationConfiguration : public FilterableConfiguration {
public:
    using Fallbacks = OrderedMap<std::string, std::string>;

    struct Keys {
        static constexpr const char* DefaultLocale = "DefaultLocale";
        static constexpr const char* LocaleFallbacks = "LocaleFallbacks";
        static constexpr const char* SupportedLocales = "SupportedLocales";
        static constexpr const char* CustomFallbacks = "CustomFallbacks";
    };
    struct Defaults {
        static constexpr const char* DefaultLocale = "en";
        static constexpr const char* SupportedLocale = "en";
    };

    std::string GetKey() const override { return "Localization"; }

    /// None until a document was read, or when its tag names no known language.
    const std::optional<Locale>& GetDefaultLocale() const { return m_DefaultLocale; }
    /// An entry whose tag names no known language is none.
    const std::optional<std::vector<std::optional<Locale>>>& GetSupportedLocales() const { return m_SupportedLocales; }
    bool IsSupported(const Locale& locale) const;
    /// The locale itself first, then its chain, its parents (without region, without script) and the custom ones.
    std::vector<Locale> GetFallbacks(const Locale& locale) const;
    std::optional<OverridesConfiguration::Strings> GetOverrides(const Locale& locale) const;
    const std::shared_ptr<OverridesConfiguration>& GetOverridesConfiguration() const { return m_Overrides; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void LoadFromJsonFile(const JsonFile& configuration) override;

private:
    void OnOverridesUpdated(DynamicConfiguration& configuration);

    std::optional<Locale> m_DefaultLocale;
    std::optional<std::vector<std::optional<Locale>>> m_SupportedLocales;
    std::optional<Fallbacks> m_LocaleFallbacks;
    std::optional<Fallbacks> m_CustomFallbacks;
    std::shared_ptr<OverridesConfiguration> m_Overrides;
};

}
