#pragma once

#include "game/items/BakingEnums.h"

namespace Engine {
struct XmlNode;
}

namespace Kelto::Baking {

/// One row of the ingredient table: what an ingredient is, and the colours that it lends to a mixture.
class Ingredient {
public:
    using Attributes = OrderedMap<std::string, std::string>;

    /// Reads an `<ingredient>` element. A faulty row is logged, and gives nothing: the table ends before it.
    static std::optional<Ingredient> ReadRow(const XmlNode& row);

    /// Throws `FormatError` for a value that does not parse.
    Ingredient(std::string key, const Attributes& attributesList, bool isSingleItem);

    const std::string& GetIngredientType() const { return m_IngredientType; }
    BakingEnums::eIngredientCategory GetIngredientCategory() const { return m_IngredientCategory; }
    Color GetTint() const { return m_Tint; }
    Color GetHighlightTint() const { return m_HighlightTint; }
    Color GetOutlineTint() const { return m_OutlineTint; }
    /// The weight of its colour in an average tint.
    float GetIntensity() const { return m_Intensity; }
    float GetUnitToMl() const { return m_UnitToMl; }
    /// Whether each listing of it in a step is an object of its own.
    bool IsSingleItem() const { return m_IsSingleItem; }
    /// Solids stay visible in a bowl, where liquids and powders only raise its level.
    bool LeavesPieces() const { return m_IngredientCategory >= eIngredientCategory::SOLID; }

private:
    static Color InitColorArray(const std::string& colorAttribute);
    void InitIngredients(std::string key, const Attributes& attributesList);

    std::string m_IngredientType;
    eIngredientCategory m_IngredientCategory = eIngredientCategory::OTHER;
    Color m_Tint = Color::Clear();
    Color m_HighlightTint = Color::Clear();
    Color m_OutlineTint = Color::Clear();
    float m_Intensity = 1;
    float m_UnitToMl = 50;
    bool m_IsSingleItem;
};

}
