#pragma once

#include "game/recipe/RecipeManager.h"
#include "game/recipe/orders/IBakingOrder.h"

namespace Kelto::Baking {

/// How a recipe in play reaches the customers' orders. It is found in `CoreServices`.
class IBakingOrdersService {
public:
    virtual ~IBakingOrdersService() = default;

    virtual bool GetUseEncryptionSaving() const = 0;
    virtual void SetUseEncryptionSaving(bool useEncryption) = 0;
    virtual std::vector<std::shared_ptr<IBakingOrder>> GetOrders() = 0;
    virtual void Initialize() = 0;
    /// The order that the loaded recipe serves, or null.
    virtual std::shared_ptr<IBakingOrder> FindActiveOrder() = 0;
    virtual void UpdateSpecialOrderRequests(const RecipeStep& currentStep) = 0;
    /// Empty for none.
    virtual std::string GetHint(RecipeManager::eBakingOrderHintLocation hintLocation) = 0;
};

}
