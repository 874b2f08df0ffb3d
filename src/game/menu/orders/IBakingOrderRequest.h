#pragma once

#include <string>

namespace Kelto::Baking {

/// One thing that a customer wants done to the dessert, such as a colour of icing.
class IBakingOrderRequest {
public:
    virtual ~IBakingOrderRequest() = default;

    virtual bool IsCompleted() const = 0;
    virtual std::string GetRequestType() const = 0;
    virtual std::string GetRequestValue() const = 0;
    virtual std::string GetIconPath() const = 0;
    virtual int GetPositionIndex() const = 0;
    virtual std::string GetText() const = 0;
    virtual void UpdateRequestState() = 0;
    virtual bool IsCompletable(const std::string& orderType) const = 0;
    virtual void Reset() = 0;
};

}
