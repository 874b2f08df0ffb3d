/*
 * Turns a written or numeric amount into an ingredient's quantity, and keeps the current and the
 * initial quantity in step when more is added.
 */
#include "game/recipe/model/RecipeIngredient.h"

#include "engine/core/Strings.h"

#include <cmath>

namespace Kelto::Baking {

namespace {

float ReadQuantityNumber(std::string_view text) { return Strings::ParseFloat(text).value_or(0.0f); }

/// "3/4" or "2". A fraction over nothing, or over 0, counts as 0 rather than as an endless amount.
float ReadQuantityFraction(std::string_view text) {
    const std::vector<std::string> parts = Strings::Split(text, '/');
    if (parts.size() != 2) return ReadQuantityNumber(parts.front());
    const float denominator = ReadQuantityNumber(parts[1]);
    // Dividing by 0 would give an infinite or undefined amount, which would then spread through
    // each later sum.
    if (denominator == 0 || !std::isfinite(denominator)) {
        Log::Warning("The quantity \"{}\" has no usable denominator; it counts as 0", text);
        return 0;
    }
    return ReadQuantityNumber(parts[0]) / denominator;
}

}

RecipeIngredient::RecipeIngredient(std::string type, std::string fraction, BakingEnums::eIngredientUnit quantUnit)
    : m_IngredientType(std::move(type)), m_Fraction(std::move(fraction)), m_QuantityUnit(quantUnit) {
    const std::vector<std::string> pieces = Strings::Split(m_Fraction, ' ');
    // Two pieces mean a whole number and a fraction: "1 1/2" gives 1 + 1/2 = 1.5. For "3/4" the
    // whole part is 0 and the single piece gives 0.75.
    const float whole = pieces.size() == 2 ? ReadQuantityNumber(pieces[0]) : 0.0f;
    m_Quantity = m_InitialQuantity = whole + ReadQuantityFraction(pieces.size() == 2 ? pieces[1] : pieces[0]);
}

RecipeIngredient::RecipeIngredient(std::string type, float quantity, BakingEnums::eIngredientUnit quantUnit)
    : m_IngredientType(std::move(type)), m_Fraction(Strings::ToText(quantity)), m_Quantity(quantity),
      m_InitialQuantity(quantity), m_QuantityUnit(quantUnit) {}

void RecipeIngredient::AddQuantity(float quantity) {
    m_Quantity += quantity;
    // Only a real addition moves the initial amount: 2 plus 1 makes both 3, and adding -1 then
    // leaves 2 of an initial 3.
    if (quantity > 0) m_InitialQuantity = m_Quantity;
}

}
