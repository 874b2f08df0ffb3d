#pragma once

#include "game/items/IAddIngredientsStep.h"
#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Localization {
class ILocalizationService;
}

namespace Kelto::Baking {

/// The child puts ingredients into a bowl. The step holds what its screen offers, records what really went in, and
/// writes the card's ingredient and instruction texts from that.
class AddIngredientsRecipeStep : public RecipeStep, public IAddIngredientsStep {
public:
    using IngredientTable = OrderedMap<std::string, std::vector<RecipeIngredient>>;

    static constexpr const char* LOCALIZED_KEY_INGREDIENT_NEUTRAL = "INGREDIENT_{0}";
    static constexpr const char* LOCALIZED_KEY_INGREDIENT_SINGULAR = "INGREDIENT_{0}_SINGULAR";
    static constexpr const char* LOCALIZED_KEY_INGREDIENT_PLURIAL = "INGREDIENT_{0}_PLURIAL";
    static constexpr const char* LOCALIZED_KEY_INGREDIENT_UNIT_SINGULAR = "INGREDIENT_{0}_SINGULAR";
    static constexpr const char* LOCALIZED_KEY_INGREDIENT_UNIT_PLURIAL = "INGREDIENT_{0}_PLURIAL";
    static constexpr const char* LOCALIZED_KEY_RECIPE_INGREDIENT_BY_UNIT = "RECIPE_INGREDIENT_BY_UNIT";
    static constexpr const char* LOCALIZED_KEY_RECIPE_GENERIC_INGREDIENT = "RECIPE_GENERIC_INGREDIENT";
    static constexpr const char* LOCALIZED_KEY_RECIPE_INGREDIENT_WITHOUT_QUANTITIES =
        "RECIPE_GENERIC_INGREDIENT_WITHOUT_QUANTITIES";
    static constexpr const char* ATTRIBUTE_SET_INSTRUCTIONS_BOLD = "setInstructionBold";
    static constexpr const char* INGREDIENT_SPECIFIC_PATH_ATTRIBUTE = "prefabPath";

    void LoadStep(const XmlNode& element) override;
    std::vector<RecipeIngredient> GetPlannedIngredients() const override;

    std::string GetIngredientText() const override;
    std::string GetInstruction() const override;

    /// What the screen offers, in the order of the recipe file.
    IngredientTable& ToAddIngredientsList() { return m_ToAddIngredients; }
    const IngredientTable& ToAddIngredientsList() const { return m_ToAddIngredients; }
    /// What went into the bowl in this step, in the order it first went in.
    OrderedMap<std::string, RecipeIngredient>& AddedIngredientsForInstruction() {
        return m_AddedIngredientsForInstructions;
    }
    const std::string& IngredientTemplatePath() const { return m_IngredientTemplatePath; }
    /// Whether an ingredient handed over by the step before made an entry of its own, which replaying takes away.
    bool GetParameterAddedEntry() const { return m_ParameterAddedEntry; }
    void SetParameterAddedEntry(bool added) { m_ParameterAddedEntry = added; }

    std::optional<float> GetAddedIngredientForInstructions(const std::string& ingredientType) const override;
    void AddIngredientsForStep(const std::string& ingredientType, float quantity, eIngredientUnit unit) override;

    /// One line of the ingredient list, with or without its quantity.
    virtual std::string GetIngredientDescription(const std::string& neutralKey, const std::string& singularKey,
                                                 const std::string& pluralKey, const std::string& ingredientName,
                                                 float quantity, eIngredientUnit unit, const std::string& fraction,
                                                 bool showQuantities, bool makeBold) const;
    virtual std::string GetUnitIngredientDescription(const std::string& neutralKey, const std::string& singularKey,
                                                     const std::string& pluralKey, const std::string& ingredientName,
                                                     float quantity, const std::string& fraction, bool showQuantities,
                                                     bool makeBold) const;
    virtual std::string GetNonUnitIngredientDescription(const std::string& neutralKey, const std::string& singularKey,
                                                        const std::string& pluralKey, const std::string& ingredientName,
                                                        float quantity, eIngredientUnit unit,
                                                        const std::string& fraction, bool showQuantities,
                                                        bool makeBold) const;
    /// The lines of every ingredient of the table, as one text.
    std::string GetNonIngredient(const OrderedMap<std::string, RecipeIngredient>& added, bool showQuantities) const;

protected:
    /// The localized text of a key; empty without a text or a service.
    std::string Text(const std::string& key) const;
    bool HasLocalization() const;
    /// Each added ingredient's text, joined as a list.
    std::string JoinAdded(const std::function<std::string(const std::string& name)>& textOf, bool bold) const;
    /// How the card's step names an added ingredient: one single item, as one egg, by its singular text where it has
    /// one, as "the egg"; any other amount by its "INGREDIENT_" text, as "the eggs".
    std::string InstructionText(const std::string& name) const;
    /// How the card's list names an added ingredient, by its own key's text; two single items or more, as two eggs,
    /// by its plural text where it has one.
    std::string NameText(const std::string& name) const;

    IngredientTable m_ToAddIngredients;
    OrderedMap<std::string, RecipeIngredient> m_AddedIngredientsForInstructions;
    bool m_SetInstructionBold = false;
    std::string m_IngredientTemplatePath;
    bool m_ParameterAddedEntry = false;
};

/// The child picks the ingredients from a tray; every pick is the same quantity of the same unit.
class AddDynamicIngredientsRecipeStep : public AddIngredientsRecipeStep {
public:
    static constexpr const char* ATTRIBUTE_INGREDIENT_QUANTITY = "ingredientQuantity";
    static constexpr const char* ATTRIBUTE_INGREDIENT_TYPE = "ingredientType";
    static constexpr const char* ATTRIBUTE_NB_TO_ADD_INGREDIENTS = "numberToAdd";
    static constexpr const char* ATTRIBUTE_MIN_NB_TO_ADD_INGREDIENTS = "minNumberOfIngredientToAdd";
    static constexpr const char* ATTRIBUTE_MAX_NB_TO_ADD_INGREDIENTS = "maxNumberOfIngredientToAdd";

    void LoadStep(const XmlNode& element) override;
    std::string GetInstruction() const override;
    std::string GetUnitIngredientDescription(const std::string& neutralKey, const std::string& singularKey,
                                             const std::string& pluralKey, const std::string& ingredientName,
                                             float quantity, const std::string& fraction, bool showQuantities,
                                             bool makeBold) const override;

    float IngredientQuantity() const { return m_IngredientQuantity; }
    eIngredientUnit IngredientType() const { return m_IngredientType; }
    int NumberToAdd() const { return m_NumberOfIngredientToAdd; }
    int MinNumberOfIngredients() const { return m_MinNumberOfIngredients; }
    int MaxNumberOfIngredients() const { return m_MaxNumberOfIngredients; }
    bool UseExactNumberOfIngredients() const { return m_UseExactNumberOfIngredients; }

protected:
    float m_IngredientQuantity = 1;
    eIngredientUnit m_IngredientType = eIngredientUnit::UNIT;
    int m_NumberOfIngredientToAdd = -1;
    int m_MinNumberOfIngredients = 0;
    int m_MaxNumberOfIngredients = 0;
    bool m_UseExactNumberOfIngredients = true;
};

/// The game's own add step: its instruction falls back on the bare ingredient name.
class DoughvaleAddIngredientRecipeStep : public AddIngredientsRecipeStep {
public:
    std::string GetInstruction() const override;
};

/// Chooses the slush machine's screen; the texts are the plain step's.
class SlushAddIngredientsRecipeStep : public AddIngredientsRecipeStep {};

/// The smoothie's picks, named as written: a line of the list, and a tail to the instruction's words.
class SmoothieDynamicIngredientsRecipeStep : public AddDynamicIngredientsRecipeStep {
public:
    std::string GetIngredientText() const override;
    std::string GetInstruction() const override;
};

/// The fruit pops' picks. Every fruit-pop step of a recipe writes into one shared list, so that each names the fruits
/// of all of them, once each.
class FruitPopAddDynamicIngredientsRecipeStep : public AddDynamicIngredientsRecipeStep {
public:
    FruitPopAddDynamicIngredientsRecipeStep() { s_Ingredients.clear(); }

    std::string GetIngredientText() const override;

private:
    static inline std::vector<std::string> s_Ingredients;
};

}
