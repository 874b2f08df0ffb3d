#include "framework/flow/description/XmlAttributeCollectionExtensions.h"

#include "engine/core/Strings.h"

namespace Kelto::Flow::XmlAttributeCollectionExtensions {

bool TryParseBool(const XmlNode& element, std::string_view name, bool& result) {
    const std::optional<bool> value = Strings::ParseBool(Strings::Trim(element.GetAttribute(name).value_or("")));
    result = value.value_or(false);
    return value.has_value();
}

bool TryParseFloat(const XmlNode& element, std::string_view name, float& result) {
    std::string text = Strings::Replace(Strings::Trim(element.GetAttribute(name).value_or("")), ",", "");
    if (text.starts_with('(') && text.ends_with(')'))
        text = '-' + text.substr(1, text.size() - 2);
    else if (text.ends_with('-') || text.ends_with('+'))
        text = text.back() + text.substr(0, text.size() - 1);

    const std::optional<float> value = Strings::ParseFloat(text);
    result = value.value_or(0);
    return value.has_value();
}

void ReadOptional(const XmlNode& element, std::string_view name, bool& value) {
    if (bool parsed; TryParseBool(element, name, parsed)) value = parsed;
}

void ReadOptional(const XmlNode& element, std::string_view name, float& value) {
    if (float parsed; TryParseFloat(element, name, parsed)) value = parsed;
}

}
