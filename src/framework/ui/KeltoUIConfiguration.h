#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::UI {

/// What a button's effects do, as the configuration server may change it.
struct ButtonEffectsSettings {
    std::string FlowAction;
    /// Writes the configured value over `currentValue`, when the document gave one.
    void UseAgeGate(bool& currentValue) const;

    std::optional<bool> _useAgeGate;
};

/// The document "KeltoUI": per id of a button's effects, the flow action it triggers and whether it asks for a
/// grown-up first.
class KeltoUIConfiguration : public FilterableConfiguration {
public:
    struct Keys {
        static constexpr const char* ButtonEffects = "ButtonEffects";
    };

    /// Filled in place by each document that has the section.
    std::shared_ptr<OrderedMap<std::string, ButtonEffectsSettings>> Settings = GetDefaults();

    std::string GetKey() const override { return "KeltoUI"; }
    /// The entry of an id, or null.
    const ButtonEffectsSettings* Find(const std::string& configID) const;

    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    static const std::shared_ptr<OrderedMap<std::string, ButtonEffectsSettings>>& GetDefaults();
};

/// Loads the interface's configuration before the first scene, and passes its updates on.
class KUIInitializer {
public:
    static inline std::shared_ptr<KeltoUIConfiguration> Configuration;
    static inline Event<KeltoUIConfiguration&> ConfigurationUpdated;

    /// The asset at the path, or a fresh one, loading.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& overrideResourcePath);
    static void OnApplicationLaunch();

private:
    static void OnConfigurationUpdated(DynamicConfiguration& configuration);
};

template <class T>
std::shared_ptr<T> KUIInitializer::Load(const std::string& overrideResourcePath) {
    std::shared_ptr<T> configuration;
    if (Resources::Exists(overrideResourcePath)) configuration = Resources::Load<T>(overrideResourcePath);
    if (!configuration) configuration = DynamicConfiguration::Create<T>();
    configuration->Load();
    return configuration;
}

}
