/*
 * Turns the text of attributes into typed values. The Read overloads write only when the attribute
 * exists, so a caller sets its default first and reads over it. ReadLenient is the exception, as
 * it writes false for an absent attribute.
 */
#include "game/recipe/model/RecipeXml.h"

#include "engine/core/Strings.h"

#include <cmath>

namespace Kelto::Baking::RecipeXml {

std::optional<XmlNode> Load(const std::string& path) {
    const std::shared_ptr<TextAsset> text = Resources::Load<TextAsset>(path);
    if (!text) return std::nullopt;
    return XmlNode::Parse(text->GetText(), path);
}

void Read(const XmlNode& element, std::string_view name, std::string& value) {
    if (const XmlNode* attribute = element.FindAttribute(name)) value = attribute->Text;
}

void Read(const XmlNode& element, std::string_view name, bool& value) {
    const XmlNode* attribute = element.FindAttribute(name);
    if (!attribute) return;
    const std::optional<bool> parsed = Strings::ParseBool(Strings::Trim(attribute->Text));
    // Fail has to throw, because the next line takes the value without a test.
    if (!parsed) attribute->Fail(fmt::format("\"{}\" is neither true nor false", attribute->Text));
    value = *parsed;
}

void Read(const XmlNode& element, std::string_view name, int& value) {
    // The default survives only an absent attribute: "abc" or "2.5" replaces it with 0.
    if (const XmlNode* attribute = element.FindAttribute(name)) value = ParseWholeNumber(attribute->Text).value_or(0);
}

void Read(const XmlNode& element, std::string_view name, float& value) {
    if (const XmlNode* attribute = element.FindAttribute(name))
        value = Strings::ParseFloat(attribute->Text).value_or(0.0f);
}

void ReadLenient(const XmlNode& element, std::string_view name, bool& value) {
    const XmlNode* attribute = element.FindAttribute(name);
    // Case and outer spaces do not count, so " True " is true.
    value = attribute && Strings::EqualsIgnoreCase(Strings::Trim(attribute->Text), "true");
}

std::string GetText(const XmlNode& element, std::string_view name) {
    const XmlNode* attribute = element.FindAttribute(name);
    return attribute ? attribute->Text : std::string();
}

std::string Require(const XmlNode& element, std::string_view name) {
    const XmlNode* attribute = element.FindAttribute(name);
    if (!attribute) element.Fail(fmt::format("<{}> needs the attribute \"{}\"", element.Name, name));
    return attribute->Text;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    if (const std::optional<int> whole = Strings::ParseInt(text)) return whole;
    const std::optional<double> number = Strings::ParseDouble(text);
    // "1e3" becomes 1000 and passes, while "2.5" differs from its truncated 2 and is refused. NaN
    // fails the first comparison, as it equals nothing, and infinity fails the range test. The
    // range must be checked before the cast, which is undefined for a double that does not fit an
    // int.
    if (!number || *number != std::trunc(*number) || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

}
