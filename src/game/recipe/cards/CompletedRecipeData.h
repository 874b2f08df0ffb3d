#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// A recipe card: the title, the ingredients and the numbered steps of one dessert, in the language of its making.
class CompletedRecipeData {
public:
    /// The card's texts as written in another of the game's languages when it was made, since its lines hold the
    /// play's own choices, which are gone once the play is over.
    struct Translation {
        std::string Lang;
        std::string RecipeTitle;
        std::string IngredientsTitle;
        std::string Ingredients;
        std::string InstructionsTitle;
        std::string Instructions;
    };

    CompletedRecipeData() = default;
    CompletedRecipeData(std::string title, std::string ingredientsTitle, std::string ingredients,
                        std::string instructionsTitle, std::string instructions,
                        std::optional<std::string> specialOrderFriend, std::string key);
    /// Reads a card file. An empty or unreadable file leaves an empty card, and is logged.
    explicit CompletedRecipeData(const std::string& path);

    const std::string& GetRecipeTitle() const { return m_RecipeTitle; }
    const std::string& GetIngredientsTitle() const { return m_IngredientsTitle; }
    /// One line each, each followed by "\n/\n".
    const std::string& GetIngredients() const { return m_Ingredients; }
    const std::string& GetInstructionsTitle() const { return m_InstructionsTitle; }
    const std::string& GetInstructions() const { return m_Instructions; }
    bool IsSpecialOrder() const { return m_IsSpecialOrder; }
    const std::string& GetSpecialOrderFriend() const { return m_SpecialOrderFriend; }
    /// The recipe's name.
    const std::string& GetKey() const { return m_Key; }
    const std::string& GetRecipeLang() const { return m_RecipeLang; }

    const std::vector<Translation>& GetTranslations() const { return m_Translations; }
    /// A language already held is written over.
    void AddTranslation(Translation translation);

    /// Whether the card was written in the language that the game speaks now.
    bool IsInCurrentLanguage() const;
    /// The card as it reads in the current language: the card as written in it, when the card holds it; else the
    /// title and headings are taken anew from its recipe, where the current language has them, and the lists stay as
    /// written.
    CompletedRecipeData InCurrentLanguage() const;

    /// Throws `IoError` when the file cannot be written.
    void Save(const std::string& path) const;
    std::string ToXml() const;

private:
    std::string m_RecipeTitle;
    std::string m_IngredientsTitle;
    std::string m_Ingredients;
    std::string m_InstructionsTitle;
    std::string m_Instructions;
    bool m_IsSpecialOrder = false;
    std::string m_SpecialOrderFriend;
    std::string m_Key;
    std::string m_RecipeLang = "EN";
    std::vector<Translation> m_Translations;
};

}
