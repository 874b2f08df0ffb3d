#pragma once

#include "framework/data/configuration/filters/ConfigurationFilter.h"

namespace Kelto {

/// A condition made of a list of which one must hold and a list of which all must. With neither it does not hold.
class AnyAllFilter : public ConfigurationFilter {
public:
    struct AnyAllKeys {
        std::string AnyKey;
        std::string AllKey;
    };

    bool AreRequirementsMet(const Hashtable& content) const override {
        const auto any = GetValue<ArrayList>(content, GetAnyAllFilterKeys().AnyKey);
        const auto all = GetValue<ArrayList>(content, GetAnyAllFilterKeys().AllKey);
        const bool anyHolds = any.empty() || IsAnyValid(any);
        const bool allHold = all.empty() || IsAllValid(all);
        return anyHolds && allHold && !(any.empty() && all.empty());
    }

protected:
    virtual AnyAllKeys GetAnyAllFilterKeys() const = 0;
    virtual bool IsAnyValid(const ArrayList& list) const = 0;
    virtual bool IsAllValid(const ArrayList& list) const = 0;
};

}
