#include "framework/data/configuration/FilterableConfiguration.h"

#include "framework/data/configuration/filters/DateTimeFilter.h"
#include "framework/data/configuration/filters/FilterStatusHandler.h"
#include "framework/data/configuration/filters/InternalDeviceFilter.h"
#include "framework/data/configuration/filters/OSVersionFilter.h"
#include "framework/data/configuration/filters/RegionFilter.h"
#include "framework/data/configuration/filters/SaveManagerFilter.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto {

REGISTER_TYPE(FilterableConfiguration, DynamicConfiguration);

namespace {

constexpr const char* FilterableTag = "FilterableConfiguration";

/// Filter names by priority; a priority that is taken gives way to the next free one below.
std::map<std::int64_t, std::string> OrderFilters(const Hashtable& filters, const std::string& fileKey) {
    std::map<std::int64_t, std::string> names;
    for (const auto& [name, body] : filters) {
        if (name.empty() || body.IsNull()) continue;
        if (!body.AsTable()) {
            Vevazez::LogWarningFormat(FilterableTag,
                                      "Old format of filter detected for JSON: {0}. This may still work but filter "
                                      "priorities or content could be wrong when dealing with multiple filters.",
                                      fileKey);
        }
        std::int64_t priority = body.AsTable() ? GetValue(*body.AsTable(), "Priority", 0) : 0;
        while (!names.emplace(priority, name).second)
            --priority;
    }
    return names;
}

}

void FilterableConfiguration::ProcessFilters(const JsonFile& jsonFile, FilterableConfiguration& configuration) {
    const Hashtable* filters = FindTable(jsonFile.GetValues(), "Filters");
    if (!filters) return;

    for (const auto& [priority, name] : OrderFilters(*filters, jsonFile.GetFileKey())) {
        const std::shared_ptr<IFilter> filter = CreateInstance(name);
        const JsonValue& body = filters->at(name);
        const ArrayList* content = body.AsTable() ? FindList(*body.AsTable(), "Content") : body.AsList();
        if (!content) continue;
        if (filter) {
            filter->Process(configuration, *content);
        } else {
            Vevazez::LogErrorFormat(
                FilterableTag,
                "The Filter Type '{0}' could not be found. This filter was requested by the json file "
                "'{1}'. You might have a spelling mistake in the filter name or an out of date module.",
                name, jsonFile.GetFileKey());
        }
    }
}

std::shared_ptr<IFilter> FilterableConfiguration::CreateInstance(const std::string& typeName) {
    if (typeName == "DateTimeFilter") return std::make_shared<DateTimeFilter>();
    if (typeName == "InternalDeviceFilter") return std::make_shared<InternalDeviceFilter>();
    if (typeName == "OSVersionFilter") return std::make_shared<OSVersionFilter>();
    if (typeName == "RegionFilter") return std::make_shared<RegionFilter>();
    if (typeName == "SaveManagerFilter") return std::make_shared<SaveManagerFilter>();
    Vevazez::LogExceptionFormat(FilterableTag, R"(Invalid filter type: "{0}".)", "Kelto." + typeName);
    return nullptr;
}

void FilterableConfiguration::WhenEnabled() {
    DynamicConfiguration::WhenEnabled();
    FilterStatusHandler::RegisterCallback({this, &FilterableConfiguration::ReloadOverrides});
}

void FilterableConfiguration::WhenDisabled() {
    FilterStatusHandler::DeregisterCallback({this, &FilterableConfiguration::ReloadOverrides});
    DynamicConfiguration::WhenDisabled();
}

void FilterableConfiguration::ReloadOverrides() {
    if (const std::shared_ptr<JsonFile> document = GetConfiguration()) FilterableConfiguration::Preprocess(*document);
}

void FilterableConfiguration::Preprocess(JsonFile& jsonFile) {
    m_Overrides.clear();
    ProcessFilters(jsonFile, *this);
    ApplyOverrides(jsonFile, m_Overrides);
}

void FilterableConfiguration::ApplyOverrides(JsonFile& jsonFile, const Hashtable& overrides) {
    AddRange(jsonFile.GetValues(), overrides, true);
    LoadFromJsonFile(jsonFile);
}

}
