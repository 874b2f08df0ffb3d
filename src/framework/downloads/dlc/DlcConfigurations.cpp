#include "framework/downloads/dlc/DlcConfigurations.h"

#include "framework/data/json/JsonFile.h"

namespace Kelto::Downloads::Dlc {

std::string BaseConfiguration::operator[](const std::string& path) const {
    const auto found = ConfigurationContent.find(path);
    return found == ConfigurationContent.end() ? std::string() : found->second;
}

std::vector<std::string> BaseConfiguration::GetNames() const {
    std::vector<std::string> names;
    names.reserve(ConfigurationContent.size());
    for (const auto& [name, value] : ConfigurationContent)
        names.push_back(name);
    return names;
}

void PathsConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    ConfigurationContent.clear();
    for (const auto& [key, value] : jsonFile.GetValues())
        if (const std::string* text = value.AsText(); text && !text->empty()) ConfigurationContent[key] = *text;
}

void StructureConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    ConfigurationContent.clear();
    for (const auto& [key, value] : jsonFile.GetValues())
        if (const Hashtable* members = value.AsTable()) Flatten(key, *members);
}

void StructureConfiguration::Flatten(const std::string& prefix, const Hashtable& members) {
    for (const auto& [name, value] : members) {
        const std::string fullName = fmt::format("{}.{}", prefix, name);
        if (const Hashtable* inner = value.AsTable())
            Flatten(fullName, *inner);
        else if (const std::string* text = value.AsText())
            // Names with dots inside can meet; the first one keeps its place.
            ConfigurationContent.try_emplace(fullName, *text);
    }
}

}
