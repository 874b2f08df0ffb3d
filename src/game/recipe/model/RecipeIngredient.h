/*
 * Keeps an ingredient's amount with its unit and the text it was made from. The constructors start
 * the current and the initial quantity at the same value; using some up lowers only the current
 * one.
 */
#pragma once

#include "game/items/BakingEnums.h"

#include <string>

namespace Kelto::Baking {

/// An amount of one ingredient.
class RecipeIngredient {
public:
    RecipeIngredient() = default;
    /// From a text such as "1 1/2", "3/4" or "0.5". What cannot be read counts as 0.
    RecipeIngredient(std::string type, std::string fraction, BakingEnums::eIngredientUnit quantUnit);
    RecipeIngredient(std::string type, float quantity, BakingEnums::eIngredientUnit quantUnit);

    const std::string& GetIngredientType() const { return m_IngredientType; }
    const std::string& GetFraction() const { return m_Fraction; }
    float GetQuantity() const { return m_Quantity; }
    // Leaves the initial quantity and the text as they were.
    void SetQuantity(float quantity) { m_Quantity = quantity; }
    /// Before any was used up.
    float GetInitialQuantity() const { return m_InitialQuantity; }
    BakingEnums::eIngredientUnit GetQuantityUnit() const { return m_QuantityUnit; }

    void AddQuantity(float quantity);
    // There is no floor at 0: removing 2 from 1.5 leaves -0.5.
    void RemoveQuantity(float quantity) { m_Quantity -= quantity; }

private:
    std::string m_IngredientType;
    // Set on construction and not rewritten when the quantity changes.
    std::string m_Fraction;
    float m_Quantity = 0;
    float m_InitialQuantity = 0;
    BakingEnums::eIngredientUnit m_QuantityUnit = BakingEnums::eIngredientUnit::CUP;
};

}
