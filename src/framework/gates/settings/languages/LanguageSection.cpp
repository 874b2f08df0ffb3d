/*
 * Builds the language row's buttons and ties them to the localization service. Each enabling
 * discards the old buttons, copies the template once per supported locale, labels each copy with
 * the language's own name and switches on the one for the current locale; only then are listeners
 * attached. A choice travels from the toggle group through `OnActiveToggleChanged` to the service,
 * and a locale change comes back through `OnLocaleUpdated` to move the switch. Labels are found in
 * two steps: a locale tag gives a localization key, and the service gives the key's text.
 */
#include "framework/gates/settings/languages/LanguageSection.h"

#include "engine/core/Strings.h"
#include "engine/scene/Instantiate.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/LocalizedFont.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/effects/KUIButtonEffect.h"

namespace Kelto::Settings::Languages {

REGISTER_TYPE(LanguageToggleButton, UI::KUIToggleButton);

using Localization::ILocalizationService;
using Localization::Locale;

namespace {

std::shared_ptr<ILocalizationService> GetLocalization() { return CoreServices::Get<ILocalizationService>(); }

}

void LanguageToggleButton::Describe(Fields<LanguageToggleButton>&) {}

// Without a font for the locale the button keeps the one it has.
void LanguageToggleButton::SetLocale(const Locale& locale) {
    _locale = locale;
    if (std::shared_ptr<Font> font = GetFont(locale)) SetFont(std::move(font));
    ConfigureTelemetry(GetText());
}

void LanguageToggleButton::ConfigureTelemetry(const std::string& name) {
    // A button whose object has no telemetry effect simply goes untagged.
    if (const Ref<UI::TelemetryButtonEffect> telemetry = GetComponent<UI::TelemetryButtonEffect>())
        telemetry->GetParameters()["Localization"] = name;
}

// A null result covers both a missing service and a missing font, so callers need a single check.
std::shared_ptr<Font> LanguageToggleButton::GetFont(const Locale& locale) {
    const auto service = GetLocalization();
    if (!service) return nullptr;
    const Localization::LocalizedFont* font = service->GetFont(locale, nullptr);
    return font ? font->GetFont() : nullptr;
}

const std::vector<std::pair<std::string, std::string>>& LanguageData::GetLocaleIdToEndonym() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid. A plain language code derives its key: "de" gives "LANGUAGE_NAME_DE". The longer tags
    // name theirs by hand, because they follow no single pattern: "pt-BR" shares the key of "pt",
    // and "zh-Hans" that of "zh".
    static const std::vector<std::pair<std::string, std::string>> table = [] {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const char* code :
             {"af", "ar", "be", "bg", "ca", "cs", "da", "de", "el", "en", "es", "et", "eu", "fi", "fo",
              "fr", "he", "hi", "hr", "hu", "id", "is", "it", "ja", "ko", "lt", "lv", "ms", "nb", "nl",
              "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "th", "tl", "tr", "uk", "vi", "zh"})
            entries.emplace_back(code, "LANGUAGE_NAME_" + Strings::ToUpper(code));
        entries.insert(entries.end(), {{"en-GB", "LANGUAGE_EN_GB"},
                                       {"en-US", "LANGUAGE_EN_US"},
                                       {"es-419", "LANGUAGE_ES_LA"},
                                       {"fr-FR", "LANGUAGE_FR_EU"},
                                       {"fr-CA", "LANGUAGE_FR_CA"},
                                       {"pt-BR", "LANGUAGE_NAME_PT"},
                                       {"zh-Hans", "LANGUAGE_NAME_ZH"},
                                       {"zh-Hant", "LANGUAGE_NAME_ZH_HANT"}});
        return entries;
    }();
    return table;
}

// The whole tag has to match: "ZH-HANT" finds the entry "zh-Hant", but "de-AT" finds nothing,
// since there is no falling back to "de".
std::string LanguageData::FindEndonymKey(std::string_view tag) {
    const std::string wanted = Strings::ToLower(tag);
    for (const auto& [id, key] : GetLocaleIdToEndonym())
        if (Strings::ToLower(id) == wanted) return key;
    return "";
}

// For a locale with the id "en-GB", the qualified form looks up "LANGUAGE_EN_GB" and the other
// form, by the tag "en", "LANGUAGE_NAME_EN". A null locale is a caller's error and throws; an
// unknown tag, a missing service or a missing text gives none.
std::optional<std::string> LanguageData::GetEndonym(const Locale* locale, bool isQualified) {
    if (!locale) throw ArgumentNullError("locale");
    const std::string tag = isQualified ? locale->GetID() : locale->GetLanguage().GetTag();
    if (tag.empty()) return std::nullopt;
    const std::string key = FindEndonymKey(tag);
    if (key.empty()) return std::nullopt;
    const auto service = GetLocalization();
    return service ? service->FindText(key) : std::nullopt;
}

}

namespace Kelto::Settings::Views::Sections {

REGISTER_TYPE(LanguageSection, SettingsSection);

using Languages::LanguageToggleButton;
using Localization::ILocalizationService;
using Localization::Locale;

void LanguageSection::Describe(Fields<LanguageSection>& fields) {
    fields.Optional("toggleGroup", &LanguageSection::_toggleGroup);
    fields.Optional("toggleTemplate", &LanguageSection::_toggleTemplate);
}

void LanguageSection::WhenEnabled() {
    // The buttons are made again at every enabling, from the languages supported then.
    Initialize();
    // Comes last because the base attaches the listeners: the current language is switched on
    // above before this row listens to the group, so showing it is not taken for a choice.
    SettingsSection::WhenEnabled();
}

// The buttons depend on the service alone, so a new configuration just makes them again.
void LanguageSection::Initialize(const std::shared_ptr<SettingsConfiguration>&) { Initialize(); }

void LanguageSection::Initialize() {
    ClearButtons();
    CreateButtons();
    SetActiveButton();
}

void LanguageSection::ClearButtons() {
    for (const Ref<LanguageToggleButton>& button : _buttons) {
        if (!button) continue;
        // Taken out of the group before it is destroyed, so that the group is not left holding a
        // dead toggle.
        if (_toggleGroup) _toggleGroup->RemoveToggle(button);
        button->GetObject().DestroyNow();
    }
    _buttons.clear();
}

// The locales en-GB, en-US and de give 2 for "en" and 1 for "de".
std::unordered_map<std::string, int> LanguageSection::GetLanguageOccurrences(const std::vector<Locale>& locales) {
    std::unordered_map<std::string, int> counts;
    for (const Locale& locale : locales)
        ++counts[locale.GetLanguage().GetTag()];
    return counts;
}

void LanguageSection::CreateButtons() {
    const auto service = CoreServices::Get<ILocalizationService>();
    if (!service) return;
    std::vector<Locale> locales;
    for (const std::optional<Locale>& locale : service->GetSupportedLocales())
        if (locale) locales.push_back(*locale);
    const auto occurrences = GetLanguageOccurrences(locales);
    for (const Locale& locale : locales) {
        // Only languages listed more than once need the region or script in their names: with
        // en-GB and en-US both supported, each is named by its full id, while a lone fr-FR is
        // named by "fr". `at` cannot throw, as the counts come from this same list.
        const bool isQualified = occurrences.at(locale.GetLanguage().GetTag()) > 1;
        if (const Ref<LanguageToggleButton> button =
                CreateButton(locale, Languages::LanguageData::GetEndonym(&locale, isQualified)))
            _buttons.push_back(button);
    }
}

Ref<LanguageToggleButton> LanguageSection::CreateButton(const Locale& locale, const std::optional<std::string>& text) {
    if (!_toggleTemplate) return {};
    Ref<LanguageToggleButton> button;
    try {
        button = Instantiate(_toggleTemplate);
    } catch (const std::exception& error) {
        // One failed copy costs only its own button; `CreateButtons` skips the empty result and
        // goes on with the next locale.
        Log::Exception(error, "Settings");
        return {};
    }
    if (!button) return {};
    // Lets the template itself stay inactive in the scene.
    button->GetObject().SetActive(true);
    button->SetLocale(locale);
    // A locale without a known name still gets a button, with an empty label.
    button->SetText(text.value_or(""));
    // Tagged again now that the label is there: the locale's set-up saw the template's own text.
    button->ConfigureTelemetry(button->GetText());
    // Without a group the button is still made, but choosing it changes no locale, since choices
    // are heard through the group.
    if (_toggleGroup) {
        button->GetObject().SetParent(Ref<SceneObject>(&_toggleGroup->GetObject()), eKeep::LOCAL_POSE);
        button->SetGroup(_toggleGroup);
        _toggleGroup->AddToggle(button);
    }
    return button;
}

void LanguageSection::SetActiveButton() {
    const auto service = CoreServices::Get<ILocalizationService>();
    if (service && service->GetLocale()) SetActiveButton(_buttons, *service->GetLocale());
}

void LanguageSection::SetActiveButton(const std::vector<Ref<LanguageToggleButton>>& buttons, const Locale& locale) {
    for (const Ref<LanguageToggleButton>& button : buttons) {
        if (!button) continue;
        const Locale& own = button->GetLocale();
        if (own.GetLanguage() == locale.GetLanguage() && own.GetRegion().Equals(locale.GetRegion()) &&
            own.GetScript().Equals(locale.GetScript())) {
            button->SetIsOn(true);
            return;
        }
    }
}

void LanguageSection::SetLocale(const Locale& locale) {
    const auto service = CoreServices::Get<ILocalizationService>();
    if (!service) return;
    // Also ends the round trip: when a locale update switches a button on and the group reports
    // that as a choice, the locale asked for is already the current one.
    if (service->GetLocale() && service->GetLocale()->GetID() == locale.GetID()) return;
    service->SetLocale(locale);
    service->SetPreferredLocale(locale);
}

void LanguageSection::RegisterDelegates() {
    if (const auto service = CoreServices::Get<ILocalizationService>())
        service->LocaleUpdated.AddOnce(this, &LanguageSection::OnLocaleUpdated);
    if (_toggleGroup) _toggleGroup->ActiveToggleChanged.AddOnce(this, &LanguageSection::OnActiveToggleChanged);
}

void LanguageSection::UnregisterDelegates() {
    if (const auto service = CoreServices::Get<ILocalizationService>())
        service->LocaleUpdated.Remove(this, &LanguageSection::OnLocaleUpdated);
    if (_toggleGroup) _toggleGroup->ActiveToggleChanged.Remove(this, &LanguageSection::OnActiveToggleChanged);
}

void LanguageSection::OnActiveToggleChanged(const Ref<Toggle>& toggle) {
    // A toggle of another type leaves the locale alone, yet the voice-over cache is emptied all
    // the same.
    if (const Ref<LanguageToggleButton> button = toggle.As<LanguageToggleButton>()) SetLocale(button->GetLocale());
    if (!Audio::Voiceovers::VoiceoverManager::IsInstanceNull())
        Audio::Voiceovers::VoiceoverManager::Instance()->ClearCached();
}

// Follows changes made elsewhere too, by moving the switch among the existing buttons without
// making them again.
void LanguageSection::OnLocaleUpdated(const Locale& locale) { SetActiveButton(_buttons, locale); }

}
