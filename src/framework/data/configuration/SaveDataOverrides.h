#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::Saving {

class SaveManager;

/// The document "SaveManager": values to be read in place of saved ones.
class SaveDataOverridesConfiguration : public FilterableConfiguration {
public:
    std::string GetKey() const override { return "SaveManager"; }
    /// A later document adds and replaces values; it removes none.
    const Hashtable& GetOverrides() const { return m_Values; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    Hashtable m_Values;
};

/// Loads those values and, when asked, hands them to the save manager.
class SaveDataOverrides {
public:
    explicit SaveDataOverrides(Ref<SaveManager> manager);

    void Apply() const { Apply(m_Manager, *m_Configuration); }
    const std::shared_ptr<SaveDataOverridesConfiguration>& GetConfiguration() const { return m_Configuration; }
    static void Apply(Ref<SaveManager> manager, const SaveDataOverridesConfiguration& configuration);

private:
    std::shared_ptr<SaveDataOverridesConfiguration> m_Configuration;
    Ref<SaveManager> m_Manager;
};

}
