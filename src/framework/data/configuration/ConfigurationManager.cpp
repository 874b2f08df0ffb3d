/*
 * Holds a loaded configuration document and a custom one, and serves reads from whichever is
 * current. Initialization creates both; an update of the loaded one makes it current again,
 * refills the custom one from its text and then notifies listeners. The save data overrides are
 * applied separately, at setup and on their own updates.
 */
#include "framework/data/configuration/ConfigurationManager.h"

#include "framework/data/configuration/SaveDataOverrides.h"
#include "framework/data/saving/SaveManager.h"

namespace Kelto {

JsonValue ConfigurationManagerConfiguration::GetObjectValue(const std::string& key,
                                                            const JsonValue& defaultValue) const {
    return GetConfiguration() ? GetConfiguration()->GetObjectValue(key, defaultValue) : defaultValue;
}

std::string ConfigurationManagerConfiguration::ToJsonString() const {
    return GetConfiguration() ? GetConfiguration()->ToJson() : "";
}

void ConfigurationManagerConfiguration::FromJsonString(const std::string& json) {
    if (GetConfiguration()) GetConfiguration()->ParseFromString(json);
}

ConfigurationManager* ConfigurationManager::Instance() {
    if (!s_Instance) s_Instance = new ConfigurationManager;
    return s_Instance;
}

ConfigurationManager::ConfigurationManager() = default;
// Defined here, where SaveDataOverrides is a complete type, because the unique_ptr member needs
// that to delete it.
ConfigurationManager::~ConfigurationManager() = default;

void ConfigurationManager::Initialize() {
    // Without a save manager this step is skipped, and a later call tries it again.
    if (!m_SaveDataOverrides && !Saving::SaveManager::IsInstanceNull()) {
        m_SaveDataOverrides = std::make_unique<Saving::SaveDataOverrides>(Saving::SaveManager::Instance());
        m_SaveDataOverrides->GetConfiguration()->Updated.Add(this, &ConfigurationManager::OnSaveDataOverridesUpdated);
        m_SaveDataOverrides->Apply();
    }
    // The custom document has to exist before the loaded one: an update raised during Load would
    // reach ResetCustomConfigFile, which dereferences m_Custom once m_Loaded is set.
    if (!m_Custom) m_Custom = DynamicConfiguration::Create<ConfigurationManagerConfiguration>();
    if (!m_Loaded) {
        m_Loaded = DynamicConfiguration::Create<ConfigurationManagerConfiguration>();
        m_Loaded->Updated.Add(this, &ConfigurationManager::OnLoadedUpdated);
        m_Loaded->Load();
    }
    // Runs on repeated calls too, so initializing again switches from the custom document back to
    // the loaded one.
    UseLoadedConfiguration();
}

JsonValue ConfigurationManager::GetObjectValue(const std::string& key, const JsonValue& defaultValue) const {
    return m_Current ? m_Current->GetObjectValue(key, defaultValue) : defaultValue;
}

void ConfigurationManager::UpdateCustomFile(const std::string& json) {
    if (m_Current) m_Current->FromJsonString(json);
}

void ConfigurationManager::ResetCustomConfigFile() {
    if (m_Loaded) m_Custom->FromJsonString(m_Loaded->ToJsonString());
}

void ConfigurationManager::UseLoadedConfiguration() {
    m_Current = m_Loaded;
    ResetCustomConfigFile();
}

void ConfigurationManager::OnSaveDataOverridesUpdated(DynamicConfiguration&) { m_SaveDataOverrides->Apply(); }

void ConfigurationManager::OnLoadedUpdated(DynamicConfiguration&) {
    UseLoadedConfiguration();
    OnConfigManagerInitialized();
}

}
