/*
 * Builds the localization service from the fonts in the settings and registers it in
 * `CoreServices`. Success is reported only after the registration, so whoever waits for it finds
 * the service.
 */
#include "framework/flow/localization/LocalizationInitializer.h"

#include "framework/flow/localization/LocalizationService.h"

namespace Kelto::Localization {

REGISTER_TYPE(LocalizationSettings, ModuleSettings);
REGISTER_TYPE(LocalizationInitializer, ModuleInitializer);

void LocalizationSettings::Describe(Fields<LocalizationSettings>& fields) {
    fields.Optional("fonts", &LocalizationSettings::m_Fonts);
}

void LocalizationInitializer::InitializeModule() {
    CoreServices::Set<ILocalizationService>(std::make_shared<LocalizationService>(GetSettings()->GetFonts()));
    OnSuccess();
}

bool LocalizationInitializer::IsModuleInitialized() const {
    // The registered service is itself the mark of success; no separate flag is kept.
    return CoreServices::Get<ILocalizationService>() != nullptr;
}

}
