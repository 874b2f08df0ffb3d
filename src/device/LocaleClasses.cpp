#include "device/Plugins.h"
#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"

#include <fmt/format.h>

namespace DesktopDevice {

namespace {

/// "CN" for "zh-Hans-CN"; empty when the tag names no country.
std::string GetCountryOf(const std::string& locale) {
    const auto subtags = Strings::Split(locale, '-');
    for (std::size_t i = 1; i < subtags.size(); ++i)
        if (subtags[i].size() == 2) return Strings::ToUpper(subtags[i]);
    return {};
}

std::string GetStoreCountry() {
    return SettingsFile::IsSet("device.storeCountry") ? SettingsFile::GetText("device.storeCountry")
                                                      : GetCountryOf(DeviceFacts::GetLocale());
}

/// The amount behind the country's currency sign, where that is a well-known one.
std::string FormatMoney(const std::string& country, double amount) {
    static constexpr std::pair<const char*, const char*> SIGNS[] = {
        {"$", "US CA AU NZ MX"}, {"€", "AT BE DE ES FI FR GR IE IT NL PT"}, {"£", "GB"}, {"¥", "CN JP"}};
    for (const auto& [sign, countries] : SIGNS)
        if (country.size() == 2 && Strings::Contains(countries, country)) return fmt::format("{}{:.2f}", sign, amount);
    return fmt::format("{:.2f}", amount);
}

}

void InstallLocaleClasses() {
    BridgeObject& localization = Bridge::DefineClass("com.kelto.localization.Localization");
    localization.Define("getLocaleID", [] { return DeviceFacts::GetLocale(); });
    localization.Define("formatCurrency", [](const std::string& locale, double amount) {
        return FormatMoney(GetCountryOf(locale), amount);
    });

    BridgeObject& store = Bridge::DefineClass("com.kelto.purchasing.PurchasingExtensions");
    store.Define("GetCountryCode", [] { return GetStoreCountry(); });
    // The store tells no currency (its code stays "XXX"), so its prices carry no sign.
    store.Define("FormatCurrencyString", [](double amount) { return fmt::format("{:.2f}", amount); });
}

}
