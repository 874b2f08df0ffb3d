/*
 * Stands in for the localization service with tables that a test fills in directly. Install
 * registers an instance with CoreServices and returns it, so a test can go on editing Texts and
 * Fonts while components read them through the interface. Current, default and system locale are
 * all the one stored value.
 */
#pragma once

#include "framework/flow/localization/ILocalizationService.h"

namespace Testing {

/// A localization service with a table of texts, and fonts by locale id, in one locale: by default the unnamed one.
class FakeLocalization : public Kelto::Localization::ILocalizationService {
public:
    using Locale = Kelto::Localization::Locale;

    std::map<std::string, std::string> Texts;
    std::map<std::string, Kelto::Localization::LocalizedFont> Fonts;

    static std::shared_ptr<FakeLocalization> Install(std::string_view locale = {}) {
        auto service = std::make_shared<FakeLocalization>();
        // An empty id gives the unnamed locale, which is still a locale and not an absent one.
        service->m_Locale = locale.empty() ? Locale() : Locale::Parse(locale);
        Kelto::CoreServices::Set<Kelto::Localization::ILocalizationService>(service);
        return service;
    }

    const std::optional<Locale>& GetLocale() const override { return m_Locale; }
    // Stores the locale before it notifies, so listeners that ask for it get the new one. Setting
    // the same locale again notifies too, which tests use to force a refresh.
    void SetLocale(const Locale& locale) override {
        m_Locale = locale;
        LocaleUpdated(locale);
    }
    const std::optional<Locale>& GetDefaultLocale() const override { return m_Locale; }
    void SetPreferredLocale(const std::optional<Locale>&) override {}
    const std::vector<std::optional<Locale>>& GetSupportedLocales() const override { return m_Supported; }
    std::optional<Locale> GetSystemLocale() const override { return m_Locale; }
    std::optional<std::string> FormatCurrency(const Locale&, double) const override { return std::nullopt; }
    std::vector<Locale> GetFallbacks(const Locale& locale) const override { return {locale}; }
    const Kelto::Localization::LocalizedFont* GetFont(const Locale& locale,
                                                      const std::shared_ptr<Engine::Font>&) const override {
        // The result points into the map, so it lasts only until that entry is erased.
        const auto found = Fonts.find(locale.GetID());
        return found == Fonts.end() ? nullptr : &found->second;
    }
    std::optional<std::string> FindText(const std::string& key) const override {
        const auto found = Texts.find(key);
        return found == Texts.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::optional<Locale> m_Locale;
    std::vector<std::optional<Locale>> m_Supported;
};

}
