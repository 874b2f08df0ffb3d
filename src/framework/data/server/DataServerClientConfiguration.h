#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto {

/// Where the configuration server is. The defaults come from the settings file.
class DataServerClientConfiguration : public FilterableConfiguration {
public:
    DataServerClientConfiguration() { ReadAddresses({}); }

    std::string GetKey() const override { return "DataServerClient"; }
    bool IsCacheEnabled() const override { return false; }

    /// The address for this kind of build, ending in "/".
    const std::string& GetUrl() const;

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override { ReadAddresses(jsonFile.GetValues()); }

private:
    void ReadAddresses(const Hashtable& values);

    std::string m_ProductionURL;
    std::string m_DevelopmentURL;
};

}
