#pragma once

#include "framework/flow/localization/locales/Locale.h"
#include "framework/foundation/Kelto.h"
#include "game/recipe/cards/CompletedRecipeData.h"

#include <map>
#include <vector>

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
    /// The card last built, written in every language of the game by now, or null.
    const std::shared_ptr<CompletedRecipeData>& GetCompletedRecipeData();
    /// A new recipe has no card yet.
    void ForgetCompletedRecipeData();
    /// Whether the card last built is still to be written in some of the game's other languages, which it is over
    /// the frames that follow a while after it was built.
    bool IsTranslating() const { return !m_Untranslated.empty(); }

    /// The card of the recipe in play, as the book shows it.
    static std::shared_ptr<CompletedRecipeData> BuildCompletedRecipeData();
    /// Writes the card of the recipe in play again in each of the game's other languages, beside its own texts.
    static void AddTranslations(CompletedRecipeData& card, const Recipe& recipe);
    static std::string BuildIngredientText(const Recipe& recipe);
    static std::string BuildInstructionText(const Recipe& recipe);
    /// One line of the card's text with the steps' parts, by section number, in their places "{0}", "{1}"... A part
    /// that a step left empty, as a pour the child skipped, goes with the words that join it to the others: the ones
    /// before it, or after it when it comes first, and a list that loses its last part closes with the word that
    /// closed it ("a, b and c" without c is "a and b"). A line whose parts are all empty is empty.
    static std::string FillLine(std::string_view line, const std::map<int, std::string>& parts);

private:
    /// How long after the card is built its other languages start, one a frame.
    static constexpr float TRANSLATION_DELAY = 1.5f;

    Routine BuildCard(Ref<RecipeStepViewBase> view);
    Routine TranslateLater();
    void TranslateNext();
    void FinishTranslations();
    /// The card in the current language alone.
    static std::shared_ptr<CompletedRecipeData> BuildCardText(const Recipe& recipe);
    static std::vector<Locale> GetOtherLocales(const CompletedRecipeData& card);
    static void AddTranslation(CompletedRecipeData& card, const Recipe& recipe, const Locale& locale);

    std::shared_ptr<CompletedRecipeData> m_CompletedRecipeData;
    /// The languages that the card last built is yet to be written in, and the recipe that it is written from.
    std::vector<Locale> m_Untranslated;
    Ref<Recipe> m_TranslatedRecipe;
    OnRecipeSavedDelegate m_OnRecipeSaved;
};

}
