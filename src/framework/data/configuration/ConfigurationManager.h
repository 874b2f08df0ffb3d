#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto {

namespace Saving {
class SaveDataOverrides;
}

/// The document "Configurations", whose values are read on demand.
class ConfigurationManagerConfiguration : public FilterableConfiguration {
public:
    std::string GetKey() const override { return "Configurations"; }

    template <class T>
    T GetValue(const std::string& key, T defaultValue) const {
        return GetConfiguration() ? Kelto::GetValue<T>(GetConfiguration()->GetValues(), key, defaultValue)
                                  : defaultValue;
    }

    JsonValue GetObjectValue(const std::string& key, const JsonValue& defaultValue) const;

    /// Empty without a document.
    std::string ToJsonString() const;
    /// Parses into the present document, if there is one, and raises nothing.
    void FromJsonString(const std::string& json);

protected:
    void LoadFromJsonFile(const JsonFile&) override {}
};

/// The app's general tunables. Before the configurations module has run, every read gives its default.
class ConfigurationManager : public Tracked {
public:
    static ConfigurationManager* Instance();
    static bool IsInstanceNull() { return !s_Instance; }

    /// Raised whenever the document has changed.
    static inline Event<> OnConfigManagerInitialized;

    void Initialize();

    template <class T>
    T GetValue(const std::string& key, T defaultValue = T()) const {
        return m_Current ? m_Current->GetValue<T>(key, defaultValue) : defaultValue;
    }
    std::string GetStringValue(const std::string& key, const std::string& defaultValue = {}) const {
        return GetValue(key, defaultValue);
    }
    int GetIntValue(const std::string& key, int defaultValue = 0) const { return GetValue(key, defaultValue); }
    float GetFloatValue(const std::string& key, float defaultValue = 0) const { return GetValue(key, defaultValue); }
    bool GetBoolValue(const std::string& key, bool defaultValue = false) const { return GetValue(key, defaultValue); }
    /// The member as it is, be it a table or a list.
    JsonValue GetObjectValue(const std::string& key, const JsonValue& defaultValue = {}) const;

    const std::shared_ptr<ConfigurationManagerConfiguration>& GetCurrentConfiguration() const { return m_Current; }
    std::string ToString() const { return m_Current ? m_Current->ToJsonString() : ""; }

    // For debugging: a second document that can stand in for the loaded one.
    bool IsUsingCustomFile() const { return m_Current && m_Current == m_Custom; }
    void UseCustomConfigFile(bool enabled) { m_Current = enabled ? m_Custom : m_Loaded; }
    void UpdateCustomFile(const std::string& json);
    void ResetCustomConfigFile();

private:
    ConfigurationManager();
    ~ConfigurationManager() override;

    void UseLoadedConfiguration();
    void OnLoadedUpdated(DynamicConfiguration&);
    void OnSaveDataOverridesUpdated(DynamicConfiguration&);

    static inline ConfigurationManager* s_Instance = nullptr;

    std::shared_ptr<ConfigurationManagerConfiguration> m_Loaded;
    std::shared_ptr<ConfigurationManagerConfiguration> m_Custom;
    std::shared_ptr<ConfigurationManagerConfiguration> m_Current;
    /// The document "SaveManager", whose values the save manager reads in place of saved ones from each arrival on.
    std::unique_ptr<Saving::SaveDataOverrides> m_SaveDataOverrides;
};

}
