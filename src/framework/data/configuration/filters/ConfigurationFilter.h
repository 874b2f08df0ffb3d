#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto {

class FilterableConfiguration;

class IFilter {
public:
    virtual ~IFilter() = default;

    virtual void Process(FilterableConfiguration& configuration, const ArrayList& data) = 0;
};

/// Hands the configuration the "Overrides" of every entry whose condition holds; a later entry wins.
class ConfigurationFilter : public IFilter {
public:
    static constexpr const char* OverridesKey = "Overrides";

    void Process(FilterableConfiguration& configuration, const ArrayList& data) override;
    virtual bool AreRequirementsMet(const Hashtable& content) const = 0;
    Hashtable GetOverrides(const ArrayList& entries) const;
};

}
