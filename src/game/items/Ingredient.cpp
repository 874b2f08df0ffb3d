/*
 * Builds an ingredient from one row of an XML table. `ReadRow` gathers the row's attributes into a
 * map, and the constructor reads the known ones out of it. A malformed number or colour throws
 * `FormatError`, which `ReadRow` logs and turns into an empty result; a missing or unknown
 * category is only logged, and the ingredient is still made.
 */
#include "game/items/Ingredient.h"

#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"

namespace Kelto::Baking {

namespace {

template <class T>
T RequireParsed(std::optional<T> value, const std::string& text) {
    if (!value) throw FormatError(fmt::format("\"{}\" is not a valid value", text));
    return *value;
}

}

std::optional<Ingredient> Ingredient::ReadRow(const XmlNode& row) {
    try {
        const auto key = row.GetAttribute("name");
        if (!key) throw FormatError("it has no name");

        Attributes attributes;
        for (const XmlNode* attribute : row.FindChildren("attributes")) {
            const std::string name = attribute->GetAttribute("name").value_or("");
            // `emplace` does not overwrite, so a failed insert means a repeated name. Attributes
            // without a name are all filed under "", so a second one is rejected too.
            if (!attributes.emplace(name, attribute->GetAttribute("value").value_or("")).second)
                throw FormatError(fmt::format("\"{}\" is given twice", name));
        }
        const std::string isSingleItem = row.GetAttribute("isSingleItem").value_or("false");
        // The constructor can throw as well, so it has to run inside this `try`.
        return Ingredient(*key, attributes, RequireParsed(Strings::ParseBool(isSingleItem), isSingleItem));
    } catch (const FormatError& error) {
        Log::Error("The ingredient table stops at line {}: {}", row.Line, error.what());
        return std::nullopt;
    }
}

// Code that calls this directly must be ready for `FormatError` from a bad number or colour.
Ingredient::Ingredient(std::string key, const Attributes& attributesList, bool isSingleItem)
    : m_IsSingleItem(isSingleItem) {
    InitIngredients(std::move(key), attributesList);
}

void Ingredient::InitIngredients(std::string key, const Attributes& attributesList) {
    // Comes before the attributes are read, because the category error below names the ingredient.
    m_IngredientType = std::move(key);
    const auto find = [&](const char* name) {
        return attributesList.contains(name) ? &attributesList.at(name) : nullptr;
    };

    if (const std::string* text = find("Category"); !text)
        Log::Error(" The ingredient must have a category ");
    else if (const auto category = ParseEnum<eIngredientCategory>(*text))
        m_IngredientCategory = *category;
    else
        Log::Error("the provided category {} of ingredient {} is not valid as it is not defined", *text,
                   m_IngredientType);

    // A missing intensity only warns and leaves the member as it was, while one that is present
    // but unreadable throws.
    if (const std::string* text = find("Intensity"))
        m_Intensity = RequireParsed(Strings::ParseFloat(*text), *text);
    else
        Log::Warning(" The ingredient doesn't have an intensity");

    if (const std::string* text = find("UnitToMl")) m_UnitToMl = RequireParsed(Strings::ParseFloat(*text), *text);
    if (const std::string* text = find("Color")) m_Tint = InitColorArray(*text);
    if (const std::string* text = find("HighlightColor")) m_HighlightTint = InitColorArray(*text);
    if (const std::string* text = find("OutlineColor")) m_OutlineTint = InitColorArray(*text);
}

Color Ingredient::InitColorArray(const std::string& colorAttribute) {
    const std::vector<std::string> parts = Strings::Split(colorAttribute, ',');
    // All four parts are required: "255,128,0" gives white, while "255,128,0,255" is read as
    // written.
    if (parts.size() != 4) return Color::White();

    const auto byte = [&](int index) {
        const std::optional<int> value = Strings::ParseInt(parts[index]);
        // An unparsed part compares as less than 0, so it fails the same test as a number out of
        // range: "300,0,0,255" throws, quoting the whole text.
        return RequireParsed(value >= 0 && value <= 255 ? value : std::nullopt, colorAttribute);
    };
    return Color::FromBytes(byte(0), byte(1), byte(2), byte(3));
}

}
