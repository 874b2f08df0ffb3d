#pragma once

#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

/// What a cutting step has cut so far, one entry per ingredient in the order first cut.
using CutIngredients = OrderedMap<std::string, RecipeIngredient>;

/// The child picks fruit or vegetables from the tray and cuts them on the board, one after another, until the step's
/// maximum or until the child taps the next button. Each cut ingredient counts one unit.
class IngredientCuttingRecipeStep : public RecipeStep {
public:
    static constexpr const char* MAX_NB_TO_ADD_ATTRIBUTE = "maxNumberOfIngredientToAdd";
    static constexpr const char* MIN_NB_TO_ADD_ATTRIBUTE = "minNumberOfIngredientToAdd";
    static constexpr const char* WILL_DROP_ATTRIBUTE = "willDrop";
    static constexpr const char* WILL_SLIDE_ATTRIBUTE = "willSlide";
    static constexpr const char* DROPPABLE_PATH_ATTRIBUTE = "droppablePath";
    static constexpr const char* ADD_INGREDIENTS_TO_STEP_ATTRIBUTE = "addIngredientsToStep";
    static constexpr const char* DEFAULT_DROPPABLE_PATH = "IngredientObject/Droppable";
    static constexpr const char* DIFFERENT_UNIT_ERROR = "Trying to add a different unit to an already added ingredient";

    void LoadStep(const XmlNode& element) override;

    const CutIngredients& GetAddedIngredients() const { return m_AddedIngredients; }
    CutIngredients& GetAddedIngredients() { return m_AddedIngredients; }
    int GetMaxNbIngredientsToAdd() const { return m_MaxNumberOfIngredientToAdd; }
    int GetMinNbIngredientsToAdd() const { return m_MinNumberOfIngredientToAdd; }
    bool WillDrop() const { return m_WillDrop; }
    bool WillSlide() const { return m_WillSlide; }
    const std::string& GetDroppablePath() const { return m_DroppablePath; }
    bool GetAddIngredientsToStep() const { return m_AddIngredientsToStep; }

    /// Another unit for an ingredient already cut is refused.
    virtual void AddIngredientsForStep(const std::string& type, float quantity, eIngredientUnit unit);
    std::string GetIngredientText() const override;
    std::string GetInstruction() const override;

    /// Adds to a record of cut ingredients; false, with the error logged, for another unit.
    static bool Record(CutIngredients& record, const std::string& type, float quantity, eIngredientUnit unit);

protected:
    /// The cut ingredients in bold, joined with commas: by their "INGREDIENT_" texts, "the mango, the kiwi", or by
    /// their keys' own texts, "mango, kiwi".
    std::string JoinNames(bool byKey) const;

    CutIngredients m_AddedIngredients;
    int m_MaxNumberOfIngredientToAdd = -1;
    int m_MinNumberOfIngredientToAdd = -1;
    bool m_WillDrop = true;
    bool m_WillSlide = false;
    std::string m_DroppablePath = DEFAULT_DROPPABLE_PATH;
    bool m_AddIngredientsToStep = true;
};

/// The game's own cutting step; its texts name the ingredients by their keys' own texts, and are empty without
/// localization.
class DoughvaleIngredientCuttingRecipeStep : public IngredientCuttingRecipeStep {
public:
    std::string GetIngredientText() const override;
    std::string GetInstruction() const override;
};

/// The fruit pops' cutting: one fruit a visit, until enough different fruits are in the mould.
class FruitPopIngredientCuttingRecipeStep : public RecipeStep {
public:
    static constexpr const char* ATTRIBUTE_MAX_NB_TO_ADD_INGREDIENTS = "maxNumberOfIngredientToAdd";
    static constexpr const char* ATTRIBUTE_MIN_NB_TO_ADD_INGREDIENTS = "minNumberOfIngredientToAdd";
    static constexpr const char* DROPPABLE_PATH = "droppablePath";

    void LoadStep(const XmlNode& element) override;

    const CutIngredients& GetAddedIngredients() const { return m_AddedIngredients; }
    int GetMaxNbIngredientsToAdd() const { return m_MaxNumberOfIngredientToAdd; }
    int GetMinNbIngredientsToAdd() const { return m_MinNumberOfIngredientToAdd; }
    const std::string& GetDroppablePath() const { return m_DroppablePath; }
    /// The names gathered for the card so far, shared by every step of this kind.
    static const std::vector<std::string>& GetFruitPopIngredients() { return s_FruitPopIngredients; }

    virtual void AddIngredientsForStep(const std::string& type, float quantity, eIngredientUnit unit);
    /// Whether enough different fruits are in; never without a maximum.
    bool MaxIngredientReached() const;
    std::string GetIngredientText() const override;
    std::string GetInstruction() const override;

protected:
    CutIngredients m_AddedIngredients;
    int m_MaxNumberOfIngredientToAdd = -1;
    int m_MinNumberOfIngredientToAdd = -1;
    std::string m_DroppablePath = IngredientCuttingRecipeStep::DEFAULT_DROPPABLE_PATH;

    static inline std::vector<std::string> s_FruitPopIngredients;
};

}
