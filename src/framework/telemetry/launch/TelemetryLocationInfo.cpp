/*
 * Supplies the two location properties and keeps the store's one in the save data. `Initialize`
 * listens for store locale changes and applies the current locale at once; each non-empty currency
 * code is saved first and then announced through `InfoChanged`, so listeners read the new value.
 */
#include "framework/telemetry/launch/TelemetryLocationInfo.h"

#include "engine/platform/DeviceFacts.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/telemetry/locale/StoreLocale.h"

namespace Kelto::Analytics {

std::string TelemetryLocationInfo::GetDeviceLocation() {
    if (DeviceFacts::IsEditor()) return EditorLocation;
    const auto localization = CoreServices::Get<ILocalizationService>();
    const std::optional<Locale> locale = localization ? localization->GetSystemLocale() : std::nullopt;
    return locale ? locale->GetRegion().GetTag() : UnknownLocation;
}

// The store location is a currency code, not a country. With "EUR" saved and "CAD" current, the
// answer is "EUR".
std::string TelemetryLocationInfo::GetStoreLocation() {
    const std::string saved = Load(StoreLocationKey, "");
    return saved.empty() ? StoreLocalization::GetLocale().GetCurrencyCode() : saved;
}

void TelemetryLocationInfo::Initialize() {
    StoreLocalization::LocaleChanged.AddOnce(&TelemetryLocationInfo::OnStoreLocaleChanged);
    // The locale may have been set before this subscription, so the handler is called by hand for
    // it.
    OnStoreLocaleChanged(StoreLocalization::GetLocale());
}

void TelemetryLocationInfo::OnStoreLocaleChanged(const StoreLocale& locale) {
    if (locale.GetCurrencyCode().empty()) return;
    Save(StoreLocationKey, locale.GetCurrencyCode());
    InfoChanged();
}

void TelemetryLocationInfo::Save(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) return;
    const auto saves = SaveManager::Instance();
    saves->Save(key, value);
    saves->Save();
}

std::string TelemetryLocationInfo::Load(const std::string& key, const std::string& defaultValue) {
    return SaveManager::Instance()->Load(key, defaultValue);
}

}
