#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

#include <map>

namespace Kelto::Downloads::Dlc {

/// A configuration document read as a flat table of texts. It is walked by name, in order.
class BaseConfiguration : public FilterableConfiguration {
public:
    /// Empty for a name that is not there.
    std::string operator[](const std::string& path) const;
    bool ContainsKey(const std::string& key) const { return ConfigurationContent.contains(key); }
    std::vector<std::string> GetNames() const;

    std::map<std::string, std::string> ConfigurationContent;
};

/// "DLCPaths": each content name with its path.
class PathsConfiguration : public BaseConfiguration {
public:
    std::string GetKey() const override { return "DLCPaths"; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;
};

/// "DLCStructure": the texts inside its objects, each under its dotted path.
class StructureConfiguration : public BaseConfiguration {
public:
    std::string GetKey() const override { return "DLCStructure"; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    void Flatten(const std::string& prefix, const Hashtable& members);
};

}
