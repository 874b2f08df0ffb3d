#pragma once

#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/Interop.h"
#include "framework/flow/localization/TextProcessors.h"
#include "framework/flow/localization/configurations/LocalizationConfiguration.h"
#include "framework/flow/localization/configurations/UserPreferences.h"

namespace Kelto::Localization {

/// Chooses the locale (the player's choice, else the device's, else the default, each brought to a supported one),
/// builds its texts from the string files and the remote overrides with the fallbacks filling the gaps, and picks
/// fonts. Built by `LocalizationInitializer`; lives as long as the app.
class LocalizationService : public ILocalizationService, public Tracked {
public:
    static constexpr const char* Tag = "Localization";
    using Table = OrderedMap<std::string, std::string>;

    explicit LocalizationService(const std::vector<LocalizedFont>& fonts = {});
    ~LocalizationService() override;

    const std::optional<Locale>& GetLocale() const override { return m_Locale; }
    /// A file that does not read throws, and the locale and its texts stay as they were.
    void SetLocale(const Locale& locale) override;
    const std::optional<Locale>& GetDefaultLocale() const override { return m_Configuration->GetDefaultLocale(); }
    void SetPreferredLocale(const std::optional<Locale>& locale) override {
        m_UserPreferences.SetPreferredLocale(locale);
    }
    const std::vector<std::optional<Locale>>& GetSupportedLocales() const override;
    std::optional<Locale> GetSystemLocale() const override;

    std::optional<std::string> FormatCurrency(const Locale& locale, double value) const override;
    std::vector<Locale> GetFallbacks(const Locale& locale) const override {
        return m_Configuration->GetFallbacks(locale);
    }
    const LocalizedFont* GetFont(const Locale& locale, const std::shared_ptr<Font>& font) const override;
    std::optional<std::string> FindText(const std::string& key) const override;
    bool SetTextLocale(const std::optional<Locale>& locale) override;

    const LocalizationConfiguration& GetConfiguration() const { return *m_Configuration; }
    /// For tests: the platform's bridge.
    void SetInterop(std::unique_ptr<IInterop> interop) { m_Platform = std::move(interop); }

    /// Chooses the locale again. After the cloud read, a choice is stored when the player has made none.
    void Refresh(bool setPreferredLocale);

    static std::optional<Locale> GetSupportedLocale(const Locale& locale,
                                                    const LocalizationConfiguration& configuration);
    /// The least specific locale first, so that the more specific texts win.
    static Table LoadContent(const Locale& locale, const LocalizationConfiguration& configuration,
                             const std::vector<std::unique_ptr<IContentProvider>>& providers);

private:
    void OnConfigurationUpdated(DynamicConfiguration& configuration);
    void OnCloudReadComplete() { Refresh(true); }
    void LoadFonts(const std::vector<LocalizedFont>& fonts);

    std::shared_ptr<LocalizationConfiguration> m_Configuration;
    /// By the locale's identifier in lower case.
    OrderedMap<std::string, LocalizedFont> m_Fonts;
    std::unique_ptr<IInterop> m_Platform;
    std::vector<std::unique_ptr<ITextProcessor>> m_Processors;
    std::vector<std::unique_ptr<IContentProvider>> m_ContentProviders;
    UserPreferences m_UserPreferences;
    std::optional<Table> m_Content;
    std::optional<Locale> m_Locale;
    /// The texts read in place of the current locale's, while something is written in another language.
    std::optional<std::pair<Locale, Table>> m_TextLocale;
};

}
