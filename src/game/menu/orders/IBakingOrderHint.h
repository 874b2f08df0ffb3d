#pragma once

#include "game/recipe/RecipeManager.h"
#include "game/recipe/orders/IBakingOrder.h"

namespace Kelto::Baking {

/// Something that shows an order to the child during a recipe, and says when it has gone again.
class IBakingOrderHint {
public:
    /// Hears the object that was shown.
    using HiddenCallback = Callback<void(Ref<SceneObject>)>;

    virtual ~IBakingOrderHint() = default;

    virtual void DisplayHint(const std::shared_ptr<IBakingOrder>& specialOrder, const IBakingOrder::Requests& requests,
                             RecipeManager::eBakingOrderHintLocation location, HiddenCallback onHiddenDelegate) = 0;
    virtual void DestroyHint() = 0;
};

}
