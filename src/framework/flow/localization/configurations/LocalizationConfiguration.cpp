/*
 * Reads the locale settings from a JSON document and answers from them whether a locale is
 * supported and which locales stand in for it, in what order. Loading replaces the four settings
 * together, and until the first load the queries find nothing configured. Enabling also creates
 * and loads a separate table of override texts, which lookups reach by locale identifier and whose
 * update event is raised again as this object's own.
 */
#include "framework/flow/localization/configurations/LocalizationConfiguration.h"

#include "engine/core/StrictJson.h"
#include "engine/core/Strings.h"

#include <unordered_set>

namespace Kelto::Localization {

REGISTER_TYPE(LocalizationConfiguration, FilterableConfiguration);

namespace {

std::optional<LocalizationConfiguration::Fallbacks> ReadFallbacks(const StrictJson& member) {
    if (member.IsNull()) return std::nullopt;
    LocalizationConfiguration::Fallbacks fallbacks;
    for (const StrictJson::Member& entry : member.GetMembers())
        fallbacks[entry.name] = entry.value.AsString();
    return fallbacks;
}

std::vector<std::optional<Locale>> ReadSupportedLocales(const StrictJson& tags) {
    const auto missing = [] {
        return ArgumentError("The document lists no supported locale, or an empty one.",
                             LocalizationConfiguration::Keys::SupportedLocales);
    };
    // A missing list is an error, whereas a missing fallback map is allowed. A tag that cannot be
    // parsed does not throw: it stays in the list as none, so positions match the document.
    if (tags.IsNull()) throw missing();
    std::vector<std::optional<Locale>> supported;
    for (const StrictJson& tag : tags.GetItems()) {
        if (tag.IsNull()) throw missing();
        supported.push_back(Locale::Parse(tag.AsString()));
    }
    return supported;
}

}

void LocalizationConfiguration::WhenEnabled() {
    FilterableConfiguration::WhenEnabled();
    m_Overrides = DynamicConfiguration::Create<OverridesConfiguration>();
    // Subscribing comes before loading, so that an update raised during the load is already passed
    // on.
    m_Overrides->Updated.Add(this, &LocalizationConfiguration::OnOverridesUpdated);
    m_Overrides->Load();
}

void LocalizationConfiguration::WhenDisabled() {
    // The table itself is kept, so `GetOverrides` still answers from it after disabling. Enabling
    // again replaces it with a new one.
    if (m_Overrides) m_Overrides->Updated.Remove(this, &LocalizationConfiguration::OnOverridesUpdated);
    FilterableConfiguration::WhenDisabled();
}

void LocalizationConfiguration::OnOverridesUpdated(DynamicConfiguration&) { InvokeUpdatedEvent(*this); }

void LocalizationConfiguration::LoadFromJsonFile(const JsonFile& configuration) {
    const std::string text = configuration.ToJson();
    if (text.empty()) return;
    const StrictJson content = StrictJson::Parse(text);

    // Everything is read before anything changes, so that a faulty document leaves the values as they were.
    const StrictJson& defaultTag = content[Keys::DefaultLocale];
    std::optional<Locale> defaultLocale =
        Locale::Parse(defaultTag.IsNull() ? Defaults::DefaultLocale : defaultTag.AsString());
    std::optional<Fallbacks> localeFallbacks = ReadFallbacks(content[Keys::LocaleFallbacks]);
    std::optional<Fallbacks> customFallbacks = ReadFallbacks(content[Keys::CustomFallbacks]);
    std::vector<std::optional<Locale>> supported = ReadSupportedLocales(content[Keys::SupportedLocales]);

    m_DefaultLocale = std::move(defaultLocale);
    m_LocaleFallbacks = std::move(localeFallbacks);
    m_CustomFallbacks = std::move(customFallbacks);
    m_SupportedLocales = std::move(supported);
}

bool LocalizationConfiguration::IsSupported(const Locale& locale) const {
    if (!m_SupportedLocales) return false;
    return std::ranges::any_of(*m_SupportedLocales, [&](const std::optional<Locale>& entry) {
        return entry && Strings::EqualsIgnoreCase(entry->GetID(), locale.GetID());
    });
}

// Builds the list in three passes, and an identifier enters it once. With fr-CA to fr and fr to en
// in the locale fallbacks, fr-CA gives fr-CA, fr, en.
std::vector<Locale> LocalizationConfiguration::GetFallbacks(const Locale& locale) const {
    std::vector<Locale> list{locale};
    std::unordered_set<std::string> seen{locale.GetID()};

    if (m_LocaleFallbacks) {
        // `followed` holds the keys already looked up and ends a circular chain: with a to b and b
        // to a, the second visit to a stops the loop. `seen` cannot do this, because a target that
        // does not parse never enters it and yet may be the key of a further step.
        std::unordered_set<std::string> followed;
        std::string id = locale.GetID();
        while (m_LocaleFallbacks->contains(id) && followed.insert(id).second) {
            id = m_LocaleFallbacks->at(id);
            const std::optional<Locale> next = id.empty() ? std::nullopt : Locale::Parse(id);
            if (next && seen.insert(next->GetID()).second) list.push_back(*next);
        }
    }

    if (locale.HasRegion() || locale.HasScript()) {
        // Parents go from specific to general: zh-Hans-CN adds zh-Hans, zh-CN and zh. For es-419
        // the first parent is es-419 itself, which `seen` filters out, leaving es.
        std::vector<Locale> parents;
        if (locale.HasScript()) parents.emplace_back(locale.GetLanguage(), Region(), locale.GetScript());
        if (locale.HasRegion()) parents.emplace_back(locale.GetLanguage(), locale.GetRegion(), Script());
        parents.emplace_back(locale.GetLanguage());
        for (const Locale& parent : parents)
            if (!seen.contains(parent.GetID())) list.push_back(parent);
    }

    if (m_CustomFallbacks) {
        // The index and the fresh size check matter, because the loop appends to the list it
        // walks. An added locale is thereby looked up too, and the duplicate test keeps circular
        // entries from growing the list forever.
        for (size_t i = 0; i < list.size(); ++i) {
            if (!m_CustomFallbacks->contains(list[i].GetID())) continue;
            const std::optional<Locale> custom = Locale::Parse(m_CustomFallbacks->at(list[i].GetID()));
            if (custom &&
                std::ranges::none_of(list, [&](const Locale& entry) { return entry.GetID() == custom->GetID(); }))
                list.push_back(*custom);
        }
    }
    return list;
}

std::optional<OverridesConfiguration::Strings> LocalizationConfiguration::GetOverrides(const Locale& locale) const {
    return m_Overrides ? m_Overrides->Get(locale.GetID()) : std::nullopt;
}

}
