#pragma once

#include "framework/foundation/Kelto.h"
#include "game/recipe/cards/CompletedRecipeData.h"

namespace Kelto::Baking {

class Recipe;
class RecipeStepViewBase;

/// Builds the card of the recipe in play, with its photo, at the end of a frame.
class RecipeGallerySaver {
public:
    using OnRecipeSavedDelegate = Callback<>;

    static RecipeGallerySaver& Instance();

    /// Calls back at once when there is no step in play. The work dies with the view.
    void SaveToGallery(Ref<RecipeStepViewBase> currentRecipeStepView, OnRecipeSavedDelegate onRecipeSavedCallback);
    /// The card last built, or null.
    const std::shared_ptr<CompletedRecipeData>& GetCompletedRecipeData() const { return m_CompletedRecipeData; }
    /// A new recipe has no card yet.
    void ForgetCompletedRecipeData() { m_CompletedRecipeData = nullptr; }

    /// The card of the recipe in play, as the book shows it.
    static std::shared_ptr<CompletedRecipeData> BuildCompletedRecipeData();
    static std::string BuildIngredientText(const Recipe& recipe);
    static std::string BuildInstructionText(const Recipe& recipe);

private:
    Routine BuildCard(Ref<RecipeStepViewBase> view);

    std::shared_ptr<CompletedRecipeData> m_CompletedRecipeData;
    OnRecipeSavedDelegate m_OnRecipeSaved;
};

}
