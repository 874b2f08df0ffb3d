/*
 * Reads button effect settings from a JSON document and passes updates on. A hook before the first
 * scene loads the configuration and subscribes to its updates. Loading refills a map that
 * configurations share by default through one static pointer, and lookups by id read that map.
 */
#include "framework/ui/KeltoUIConfiguration.h"

#include "framework/data/json/JsonFile.h"

namespace Kelto::UI {

REGISTER_TYPE(KeltoUIConfiguration, FilterableConfiguration);

// An unset gate leaves the caller's value alone; a configured false does overwrite true, which is
// why the field is optional and not a plain bool.
void ButtonEffectsSettings::UseAgeGate(bool& currentValue) const {
    if (_useAgeGate) currentValue = *_useAgeGate;
}

const std::shared_ptr<OrderedMap<std::string, ButtonEffectsSettings>>& KeltoUIConfiguration::GetDefaults() {
    static const auto defaults = std::make_shared<OrderedMap<std::string, ButtonEffectsSettings>>();
    return defaults;
}

// The pointer leads into the shared map, so don't keep it past the next load, which may clear the
// map.
const ButtonEffectsSettings* KeltoUIConfiguration::Find(const std::string& configID) const {
    const auto found = Settings->find(configID);
    return found == Settings->end() ? nullptr : &found->second;
}

void KeltoUIConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    const auto section = values.find(Keys::ButtonEffects);
    if (section == values.end()) return;
    // Cleared only once the section is known to exist: a document without it keeps the earlier
    // entries, while an empty section removes them all.
    Settings->clear();
    const Hashtable* table = section->second.AsTable();
    if (!table) return;
    for (const auto& [id, value] : *table) {
        if (id.empty()) continue;
        ButtonEffectsSettings settings;
        if (const Hashtable* entry = value.AsTable()) {
            if (const auto action = entry->find("FlowAction"); action != entry->end() && !action->second.IsNull())
                settings.FlowAction = action->second.ToString();
            if (const auto gate = entry->find("UseAgeGate"); gate != entry->end() && gate->second.AsBool())
                settings._useAgeGate = *gate->second.AsBool();
        }
        (*Settings)[id] = settings;
    }
}

void KUIInitializer::OnApplicationLaunch() {
    Configuration = Load<KeltoUIConfiguration>("DynamicConfigs/KeltoUI");
    Configuration->Updated.Add(&KUIInitializer::OnConfigurationUpdated);
}

void KUIInitializer::OnConfigurationUpdated(DynamicConfiguration& configuration) {
    if (auto* interface = dynamic_cast<KeltoUIConfiguration*>(&configuration)) ConfigurationUpdated(*interface);
}

REGISTER_HOOK(BEFORE_FIRST_SCENE, KUIInitializer::OnApplicationLaunch);

}
