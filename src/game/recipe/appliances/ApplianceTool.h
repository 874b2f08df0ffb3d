#pragma once

#include "game/recipe/RecipeItem.h"

namespace Kelto::Baking {

/// Base of mixers, knives, ovens and the like. Its template is "ApplianceTool/<name>", with that name as `itemID`.
class ApplianceTool : public RecipeItem {
public:
    /// Turns its touch handling on or off.
    virtual void EnableAppliance(bool /*enabled*/) {}
};

}
