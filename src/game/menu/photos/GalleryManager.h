#pragma once

#include "game/recipe/cards/RecipeData.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::Baking {

class CompletedRecipeData;

/// Keeps the last twenty finished recipe cards on the device: a card takes a free slot, or else that of the oldest
/// card that is not a favourite (the oldest favourite when all are).
class GalleryManager {
public:
    static GalleryManager& Instance();

    /// Writes the picture and the card into their slot, with a new index entry, and gives the slot.
    int SaveRecipe(const Texture2D* picture, const CompletedRecipeData& recipe);
    /// The saved cards that the last save found, in the index's order.
    const std::vector<RecipeData>& GetRecipeData() const { return m_RecipeData; }

private:
    std::vector<RecipeData> m_RecipeData;
};

}
