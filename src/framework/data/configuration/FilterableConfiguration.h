#pragma once

#include "framework/data/configuration/DynamicConfiguration.h"

namespace Kelto {

class IFilter;

/// A configuration whose document may carry "Filters": conditions with top-level members that take the place of the
/// document's own where they hold. `LoadFromJsonFile` runs for every document, and a second time for a changed one.
class FilterableConfiguration : public DynamicConfiguration {
public:
    /// Runs the filters from the lowest priority to the highest, so that the highest wins.
    static void ProcessFilters(const JsonFile& jsonFile, FilterableConfiguration& configuration);
    /// Logs and gives null for a name that is no kind of filter.
    static std::shared_ptr<IFilter> CreateInstance(const std::string& typeName);

    template <class T>
    static T GetRootObject(const JsonFile& jsonFile, const std::string& key) {
        return Kelto::GetValue<T>(jsonFile.GetValues(), key);
    }

    /// Runs the filters on the current document again, without raising `Updated`. Earlier overrides stay in it.
    virtual void ReloadOverrides();
    void SetOverrides(const Hashtable& overrides) { AddRange(m_Overrides, overrides, true); }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    void Preprocess(JsonFile& jsonFile) override;
    virtual void ApplyOverrides(JsonFile& jsonFile, const Hashtable& overrides);

private:
    Hashtable m_Overrides;
};

}
