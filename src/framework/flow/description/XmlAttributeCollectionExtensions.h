#pragma once

#include "framework/foundation/Kelto.h"

/// Lenient attribute readers: the result is reset first, and false means that the attribute is absent or unreadable.
namespace Kelto::Flow::XmlAttributeCollectionExtensions {

bool TryParseBool(const XmlNode& element, std::string_view name, bool& result);
/// Takes thousands separators, and a minus written behind the number or as brackets around it.
bool TryParseFloat(const XmlNode& element, std::string_view name, float& result);

/// These leave the value alone when it cannot be read.
void ReadOptional(const XmlNode& element, std::string_view name, bool& value);
void ReadOptional(const XmlNode& element, std::string_view name, float& value);

}
