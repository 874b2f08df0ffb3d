#pragma once

#include <string>

namespace Kelto::Baking {

/// A mould that files each juice poured into it as a layer of its own, the first time the juice flows in.
class IFruitPopMold {
public:
    virtual ~IFruitPopMold() = default;

    virtual void OnAddIngredient(const std::string& ingredientType) = 0;
};

}
