/*
 * Holds the store's country and currency in static state and tells listeners when they change. A
 * start-up hook installs the platform bridge and reads the country; `UpdateLocale` then replaces
 * the locale and raises `LocaleChanged` only if a code differs. Amounts go through one cached
 * formatter, which asks the bridge or falls back to the current culture. The stop hook restores
 * the unknown locale for the next run.
 */
#include "framework/telemetry/locale/StoreLocale.h"

#include "engine/core/Strings.h"
#include "engine/platform/Bridge.h"
#include "framework/flow/localization/ILocalizationService.h"

namespace Kelto::Analytics {

namespace {

void InitializeStoreLocalization() { StoreLocalization::Initialize(); }

}

REGISTER_HOOK(BEFORE_FIRST_SCENE, InitializeStoreLocalization);
REGISTER_HOOK(ENGINE_STOP, StoreLocalization::Reset);

StoreLocale::StoreLocale(std::string countryCode, std::string currencyCode, CurrencyFormatter formatter)
    : m_CountryCode(std::move(countryCode)), m_CurrencyCode(std::move(currencyCode)),
      m_Formatter(formatter ? std::move(formatter) : CurrencyFormatter(&StoreLocale::FormatInCurrentCulture)) {}

std::string StoreLocale::FormatInCurrentCulture(double value) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    // The conditional yields a temporary optional, which the const reference keeps alive until the
    // function returns.
    const std::optional<Locale>& locale = localization ? localization->GetLocale() : std::nullopt;
    const std::optional<std::string> text = locale ? localization->FormatCurrency(*locale, value) : std::nullopt;
    // Without a service, a locale or a formatted text, two decimals and no currency sign are
    // written: 3.5 becomes "3.50".
    return text ? *text : fmt::format("{:.2f}", value);
}

void AndroidLocalizationInterop::Initialize() {
    // The handle is shared by all instances, so a class once found is not looked up again; a
    // failed lookup is retried at the next call.
    if (!Extensions) Extensions = Bridge::FindClass(ExtensionsClass);
}

std::string AndroidLocalizationInterop::FormatCurrencyString(double value) {
    if (!Extensions) return Strings::ToText(value);
    return Extensions->Call<std::string>("FormatCurrencyString", value);
}

std::string GooglePlayLocalizationInterop::GetCountryCode() {
    return Extensions ? Extensions->Call<std::string>("GetCountryCode") : "XX";
}

void StoreLocalization::Initialize() {
    s_Interop = std::make_shared<GooglePlayLocalizationInterop>();
    s_Interop->Initialize();
    // The bridge must be in place before the country is read. If it answers "ca", the locale
    // becomes "CA" with the old currency; if it answers "XX" while that is current, nothing is
    // raised.
    UpdateLocale(GetCurrentCountryCode(), s_Locale.GetCurrencyCode());
}

std::string StoreLocalization::GetCurrentCountryCode() {
    const std::string code = s_Interop ? Strings::ToUpper(s_Interop->GetCountryCode()) : "";
    // A bridge may answer with an empty text, as the iOS one does, so that case is mapped to the
    // unknown code too.
    return code.empty() ? "XX" : code;
}

std::string StoreLocalization::GetCurrentCurrencyCode() {
    const std::string code = s_Interop ? Strings::ToUpper(s_Interop->GetCurrencyCode()) : "";
    return code.empty() ? "XXX" : code;
}

bool StoreLocalization::IsLocaleDifferent(const std::string& countryCode, const std::string& currencyCode) {
    return countryCode != s_Locale.GetCountryCode() || currencyCode != s_Locale.GetCurrencyCode();
}

void StoreLocalization::UpdateLocale(const std::string& newCountryCode, const std::string& newCurrencyCode) {
    if (!IsLocaleDifferent(newCountryCode, newCurrencyCode)) return;
    // Assigned before the event, so a listener that calls `GetLocale` already sees the new locale.
    s_Locale = StoreLocale(newCountryCode, newCurrencyCode, GetCurrencyStringFormatter());
    LocaleChanged(s_Locale);
}

StoreLocale::CurrencyFormatter StoreLocalization::GetCurrencyStringFormatter() {
    if (!s_Formatter) {
        // Captures nothing and reads `s_Interop` at each call, so locales made earlier follow a
        // bridge that is replaced or dropped later.
        s_Formatter = [](double value) {
            return s_Interop ? s_Interop->FormatCurrencyString(value) : StoreLocale::FormatInCurrentCulture(value);
        };
    }
    return s_Formatter;
}

std::string StoreLocalization::GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(key) : defaultValue;
}

void StoreLocalization::Reset() {
    // Assigned directly, so `LocaleChanged` is not raised.
    s_Locale = StoreLocale("XX", "XXX");
    s_Interop.reset();
}

}
