#pragma once

#include "framework/data/configuration/filters/AnyAllFilter.h"

namespace Kelto {

/// Tests saved values, each given as {"Key", "ValueType", "ExpectedValue"}.
class SaveManagerFilter : public AnyAllFilter {
protected:
    AnyAllKeys GetAnyAllFilterKeys() const override { return {"AnyKeyValuePairs", "AllKeyValuePairs"}; }
    bool IsAnyValid(const ArrayList& list) const override;
    bool IsAllValid(const ArrayList& list) const override;
};

}
