/*
 * Stores a chosen locale through the save manager as its identifier and reads it back by parsing,
 * and supplies the current locale's identifier as the key for choosing an address.
 */
#include "framework/flow/localization/configurations/UserPreferences.h"

#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"

namespace Kelto::Localization {

std::optional<Locale> UserPreferences::Load(const std::string& key, const std::optional<Locale>& defaultValue) {
    if (SaveManager::IsInstanceNull()) return defaultValue;
    const std::string tag = SaveManager::Instance()->Load(key, std::string());
    // The default stands in for an empty tag but not for one that fails to parse.
    return tag.empty() ? defaultValue : Locale::Parse(tag);
}

void UserPreferences::Save(const std::string& key, const std::optional<Locale>& value) {
    if (SaveManager::IsInstanceNull()) return;
    SaveManager::Instance()->Save(key, value ? value->GetID() : std::string(), true);
}

std::string LocalizedUrl::GetKey() const {
    const auto service = CoreServices::Get<ILocalizationService>();
    return service && service->GetLocale() ? service->GetLocale()->GetID() : "";
}

}
