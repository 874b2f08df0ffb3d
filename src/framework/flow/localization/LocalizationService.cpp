/*
 * Turns a wish for a locale into a supported one, and that into a table of texts. A configuration
 * update or a finished cloud read leads to `Refresh`, which picks a candidate and passes it to
 * `SetLocale`; that builds the table, swaps it in and tells the listeners. `FindText` then reads
 * the table, or the temporary one that `SetTextLocale` puts before it. `m_Locale` and `m_Content`
 * are set together, and lookups rely on that.
 */
#include "framework/flow/localization/LocalizationService.h"

#include "engine/core/Strings.h"
#include "framework/data/saving/ICloudSaving.h"
#include "framework/foundation/logging/Vevazez.h"

#include <ranges>

namespace Kelto::Localization {

LocalizationService::LocalizationService(const std::vector<LocalizedFont>& fonts) : m_Platform(IInterop::Create()) {
    // Processors and providers come before the configuration is loaded, because its update handler
    // may build a table at once and needs the providers.
    m_Processors.push_back(std::make_unique<SegmentationProcessor>());
    m_ContentProviders.push_back(std::make_unique<XmlContentProvider>());
    m_ContentProviders.push_back(std::make_unique<JsonContentProvider>());

    m_Configuration = DynamicConfiguration::Create<LocalizationConfiguration>();
    // Subscribed before `Load`, so that an update raised during loading is not missed.
    m_Configuration->Updated.Add(this, &LocalizationService::OnConfigurationUpdated);
    m_Configuration->Load();
    LoadFonts(fonts);

    if (const auto cloud = CoreServices::Get<Saving::ICloudSaving>())
        cloud->AddReadComplete({this, &LocalizationService::OnCloudReadComplete});
}

LocalizationService::~LocalizationService() {
    // The service is looked up again, not kept, so it may be absent here even if it was there at
    // construction.
    if (const auto cloud = CoreServices::Get<Saving::ICloudSaving>())
        cloud->RemoveReadComplete({this, &LocalizationService::OnCloudReadComplete});
    m_Configuration->Updated.Remove(this, &LocalizationService::OnConfigurationUpdated);
}

void LocalizationService::OnConfigurationUpdated(DynamicConfiguration&) { Refresh(false); }

const std::vector<std::optional<Locale>>& LocalizationService::GetSupportedLocales() const {
    static const std::vector<std::optional<Locale>> none;
    return m_Configuration->GetSupportedLocales() ? *m_Configuration->GetSupportedLocales() : none;
}

std::optional<Locale> LocalizationService::GetSystemLocale() const {
    return m_Platform ? m_Platform->GetCurrentLocale() : std::nullopt;
}

std::optional<std::string> LocalizationService::FormatCurrency(const Locale& locale, double value) const {
    return m_Platform ? m_Platform->FormatCurrency(locale, value) : std::nullopt;
}

void LocalizationService::Refresh(bool setPreferredLocale) {
    const std::optional<Locale> preferred = m_UserPreferences.GetPreferredLocale();
    // The first candidate with a supported form wins. One that has none gives way to the next, and
    // if all fail the current locale stays.
    for (const std::optional<Locale>& candidate : {preferred, GetSystemLocale(), GetDefaultLocale()}) {
        if (!candidate) continue;
        const std::optional<Locale> supported = GetSupportedLocale(*candidate, *m_Configuration);
        if (!supported) continue;
        // What is stored is the supported form, not the candidate. `preferred` was read before the
        // loop, so an existing choice is not overwritten.
        if (!preferred && setPreferredLocale) m_UserPreferences.SetPreferredLocale(supported);
        SetLocale(*supported);
        return;
    }
}

std::optional<Locale> LocalizationService::GetSupportedLocale(const Locale& locale,
                                                              const LocalizationConfiguration& configuration) {
    // An exact match comes first, then the fallbacks in their configured order.
    if (configuration.IsSupported(locale)) return locale;
    for (const Locale& fallback : configuration.GetFallbacks(locale))
        if (configuration.IsSupported(fallback)) return fallback;
    return std::nullopt;
}

void LocalizationService::SetLocale(const Locale& locale) {
    const std::optional<Locale> supported = GetSupportedLocale(locale, *m_Configuration);
    if (!supported) {
        Vevazez::LogErrorFormat(Tag, "Locale unsupported: \"{0}\". Fallback cannot be determined.", locale.GetID());
        return;
    }
    if (supported->GetID() != locale.GetID())
        Vevazez::LogWarningFormat(Tag, "Locale unsupported: \"{0}\". Using fallback: \"{1}\".", locale.GetID(),
                                  supported->GetID());

    // The table is built first, so that a string file that does not read changes nothing.
    const Locale current(supported->GetLanguage(), supported->GetRegion(), supported->GetScript());
    Table content = LoadContent(current, *m_Configuration, m_ContentProviders);
    m_Locale = current;
    m_Content = std::move(content);
    Vevazez::LogFormat(Tag, "Locale set: \"{0}\".", m_Locale->GetID());
    // Raised last, so that listeners who call `FindText` already get the new texts.
    LocaleUpdated(*m_Locale);
}

LocalizationService::Table
LocalizationService::LoadContent(const Locale& locale, const LocalizationConfiguration& configuration,
                                 const std::vector<std::unique_ptr<IContentProvider>>& providers) {
    const auto merge = [](Table& table, Table source) {
        for (const auto& [key, text] : source)
            table[key] = text;
    };
    Table content;
    const std::vector<Locale> fallbacks = configuration.GetFallbacks(locale);
    // Later merges overwrite earlier ones. If the fallbacks are en-US and en, en is merged first,
    // and en-US then replaces only the keys it has itself.
    for (const Locale& fallback : std::views::reverse(fallbacks)) {
        for (const auto& provider : providers) {
            merge(content, provider->GetStrings(fallback, std::nullopt));
            // The whole folder was merged just before; merging "strings" again lets that file win
            // over the others in the folder.
            merge(content, provider->GetStrings(fallback, "strings"));
            // Merged after each provider, so the overrides also beat the files of the last one.
            // They still lose to a more specific locale's files, which come in a later round.
            if (auto overrides = configuration.GetOverrides(fallback)) merge(content, std::move(*overrides));
        }
    }
    return content;
}

std::optional<std::string> LocalizationService::FindText(const std::string& key) const {
    // A temporary table hides the current one completely: a key it lacks gives none, even if the
    // current locale has it.
    const Table* content = m_TextLocale ? &m_TextLocale->second : m_Content ? &*m_Content : nullptr;
    if (!content || !content->contains(key)) return std::nullopt;
    const Locale& locale = m_TextLocale ? m_TextLocale->first : *m_Locale;
    std::string text = content->at(key);
    // The tables keep the raw texts; processing happens at each lookup, by the locale whose table
    // was read.
    for (const auto& processor : m_Processors)
        if (processor->IsSupported(locale)) text = processor->Process(std::move(text));
    return text;
}

bool LocalizationService::SetTextLocale(const std::optional<Locale>& locale) {
    // Cleared first, so that after any failure below `FindText` is back on the current locale's
    // texts.
    m_TextLocale.reset();
    if (!locale) return true;
    const std::optional<Locale> supported = GetSupportedLocale(*locale, *m_Configuration);
    if (!supported) return false;
    const Locale texts(supported->GetLanguage(), supported->GetRegion(), supported->GetScript());
    try {
        m_TextLocale.emplace(texts, LoadContent(texts, *m_Configuration, m_ContentProviders));
    } catch (const Error& error) {
        Vevazez::LogErrorFormat(Tag, "The texts of \"{0}\" cannot be read: {1}", texts.GetID(), error.what());
        return false;
    }
    return true;
}

void LocalizationService::LoadFonts(const std::vector<LocalizedFont>& fonts) {
    // One entry is kept for each locale, so a later font in the list takes the place of an earlier
    // one.
    for (const LocalizedFont& font : fonts)
        for (const Locale& locale : font.GetLocales())
            m_Fonts[Strings::ToLower(locale.GetID())] = font;
}

const LocalizedFont* LocalizationService::GetFont(const Locale& locale, const std::shared_ptr<Font>& font) const {
    // An entry that does not replace this font does not end the search; the next fallback may. A
    // null `font` matches only entries that replace every font.
    for (const Locale& fallback : GetFallbacks(locale)) {
        const std::string id = Strings::ToLower(fallback.GetID());
        if (!m_Fonts.contains(id)) continue;
        const LocalizedFont& entry = m_Fonts.at(id);
        const auto& replaced = entry.GetReplacedFonts();
        // The pointer leads into `m_Fonts`, which is filled only during construction, so it holds
        // as long as the service lives.
        if (replaced.empty() || (font && std::ranges::count(replaced, font) > 0)) return &entry;
    }
    return nullptr;
}

}
