#pragma once

#include "game/items/cupcakes/SpoonTransferAnchor.h"
#include "game/recipe/RecipeItem.h"

namespace Kelto::Baking {

/// A plate of places that a spoon fills one by one.
class TransferPlate : public RecipeItem, public SpoonPlaces {
public:
    static void Describe(Fields<TransferPlate>& fields);

    void Init() override;

protected:
    void WhenDestroyed() override;
};

}
