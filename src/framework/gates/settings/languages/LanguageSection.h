#pragma once

#include "framework/flow/localization/locales/Locale.h"
#include "framework/gates/settings/sections/SettingsSections.h"
#include "framework/ui/widgets/KUIToggle.h"

#include <unordered_map>

namespace Engine {
class Toggle;
}

namespace Kelto::Settings::Languages {

/// A language button: it carries its locale, writes in that locale's font, and tags its telemetry with its label.
class LanguageToggleButton : public UI::KUIToggleButton {
public:
    static void Describe(Fields<LanguageToggleButton>& fields);

    const Localization::Locale& GetLocale() const { return _locale; }
    void SetLocale(const Localization::Locale& locale);
    /// Tags the telemetry of the button's object with this label.
    void ConfigureTelemetry(const std::string& name);

    /// None without a localization service or a font for the locale.
    static std::shared_ptr<Font> GetFont(const Localization::Locale& locale);

private:
    Localization::Locale _locale;
};

/// Each language's own name for itself, by the localization key that holds it.
struct LanguageData {
    /// Locale tag to key, compared without regard to case.
    static const std::vector<std::pair<std::string, std::string>>& GetLocaleIdToEndonym();
    /// The key of a tag, or empty.
    static std::string FindEndonymKey(std::string_view tag);
    /// By the locale's full id when `isQualified`, else by its language alone; none when the tag or its text is
    /// unknown.
    static std::optional<std::string> GetEndonym(const Localization::Locale* locale, bool isQualified);
};

}

namespace Kelto::Settings::Views::Sections {

/// The language row: a button for each language the app speaks, the current one switched on. A choice changes the
/// locale, keeps it for the next start and empties the voice-over cache.
class LanguageSection : public SettingsSection {
public:
    static void Describe(Fields<LanguageSection>& fields);

    /// How many of the locales share each language.
    static std::unordered_map<std::string, int>
    GetLanguageOccurrences(const std::vector<Localization::Locale>& locales);
    /// Switches on the first button of the same language, region and script; no match changes nothing.
    static void SetActiveButton(const std::vector<Ref<Languages::LanguageToggleButton>>& buttons,
                                const Localization::Locale& locale);
    /// Nothing without a localization service or when the locale is the current one.
    static void SetLocale(const Localization::Locale& locale);

    const std::vector<Ref<Languages::LanguageToggleButton>>& GetButtons() const { return _buttons; }

protected:
    void WhenEnabled() override;
    void Initialize(const std::shared_ptr<SettingsConfiguration>& configuration) override;
    void RegisterDelegates() override;
    void UnregisterDelegates() override;

private:
    void Initialize();
    void ClearButtons();
    void CreateButtons();
    Ref<Languages::LanguageToggleButton> CreateButton(const Localization::Locale& locale,
                                                      const std::optional<std::string>& text);
    void SetActiveButton();
    void OnActiveToggleChanged(const Ref<Toggle>& toggle);
    void OnLocaleUpdated(const Localization::Locale& locale);

    Ref<UI::KUIToggleGroup> _toggleGroup;
    Ref<Languages::LanguageToggleButton> _toggleTemplate;
    std::vector<Ref<Languages::LanguageToggleButton>> _buttons;
};

}
