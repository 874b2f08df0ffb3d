#pragma once

#include "framework/flow/localization/LocalizedFont.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Localization {

class LocalizationSettings : public ModuleSettings {
public:
    static void Describe(Fields<LocalizationSettings>& fields);

    const std::vector<LocalizedFont>& GetFonts() const { return m_Fonts; }

private:
    std::vector<LocalizedFont> m_Fonts;
};

/// Registers the `ILocalizationService`, which has chosen its locale by the time this succeeds.
class LocalizationInitializer : public ModuleInitializerWith<LocalizationSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
