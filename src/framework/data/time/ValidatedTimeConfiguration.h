#pragma once

#include "engine/core/TimeSpan.h"
#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto {

class ValidatedTimeConfiguration : public FilterableConfiguration {
public:
    struct Defaults {
        static constexpr TimeSpan ErrorMargin{6, 0, 0};
        static constexpr int RefreshInterval = 300;
    };

    /// Seconds between the steps by which the last answer ages.
    int RefreshInterval = Defaults::RefreshInterval;
    /// How far the clock may be from the last answer, and how old that may grow.
    TimeSpan ErrorMargin = Defaults::ErrorMargin;

    std::string GetKey() const override { return "ValidatedTime"; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;
};

}
