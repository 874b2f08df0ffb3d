#include "game/menu/photos/GalleryManager.h"

namespace Kelto::Baking {

GalleryManager& GalleryManager::Instance() {
    static GalleryManager instance;
    return instance;
}

int GalleryManager::SaveRecipe(const Texture2D* picture, const CompletedRecipeData& recipe) {
    m_RecipeData.clear();
    for (int index = 0; index < RecipeData::SLOT_COUNT; ++index)
        if (std::optional<RecipeData> entry = RecipeData::Load(index)) m_RecipeData.push_back(std::move(*entry));
    std::ranges::sort(m_RecipeData, RecipeData::CompareRecipeData);
    // The slots are read once: each reading of a card parses its file.
    return RecipeData::StoreCard(picture, recipe, RecipeData::FindSlotForNewCard(m_RecipeData));
}

}
