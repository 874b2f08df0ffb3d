/*
 * Picks the platform's bridge and answers two questions through it: the device's locale and an
 * amount as text. Android asks a Java class, while the editor and iOS answer with fixed or plain
 * values. An empty result means that the caller must find another answer.
 */
#include "framework/flow/localization/Interop.h"

#include "engine/core/Strings.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"

#include <array>

namespace Kelto::Localization {

std::unique_ptr<IInterop> IInterop::Create() {
    // The editor is asked about first, so there the platform checks below do not count.
    if (DeviceFacts::IsEditor()) return std::make_unique<EditorInterop>();
    if (DeviceFacts::GetPlatform() == RuntimePlatform::iOS) return std::make_unique<iOSInterop>();
    if (DeviceFacts::IsAndroid()) return std::make_unique<AndroidInterop>();
    return nullptr;
}

std::optional<Locale> AndroidInterop::GetCurrentLocale() const {
    // Older systems still report these languages by their withdrawn codes.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> SUBSTITUTIONS = {
        {{"in-", "id-"}, {"iw-", "he-"}, {"ji-", "yi-"}}};

    std::string id = Bridge::GetClass(JavaClassName)->Call<std::string>("getLocaleID");
    if (id.empty()) return std::nullopt;
    // The hyphen belongs to the match, so that a longer code which merely begins with the same
    // letters is left alone. "iw-IL" becomes "he-IL", and the loop ends, since one identifier has
    // one language.
    for (const auto& [old, current] : SUBSTITUTIONS) {
        if (!id.starts_with(old)) continue;
        id = Strings::Replace(id, old, current);
        break;
    }
    return Locale::Parse(id);
}

std::optional<std::string> AndroidInterop::FormatCurrency(const Locale& locale, double value) const {
    if (locale.GetID().empty()) return std::nullopt;
    return Bridge::GetClass(JavaClassName)->Call<std::string>("formatCurrency", locale.GetID(), value);
}

std::optional<Locale> EditorInterop::GetCurrentLocale() const {
    static const std::optional<Locale> english = Locale::Parse("en");
    return english;
}

std::optional<std::string> EditorInterop::FormatCurrency(const Locale&, double value) const {
    // The locale is ignored: 2.5 gives "2.50" with no currency sign.
    return fmt::format("{:.2f}", value);
}

std::optional<std::string> iOSInterop::FormatCurrency(const Locale&, double value) const {
    return Strings::ToText(value);
}

}
