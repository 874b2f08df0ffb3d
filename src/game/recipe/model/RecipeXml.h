#pragma once

#include "engine/core/XmlNode.h"
#include "framework/foundation/Kelto.h"

/// The attributes of recipe files. An absent one leaves the value as it is.
namespace Kelto::Baking::RecipeXml {

/// The root element of a text resource; none when there is no such resource.
std::optional<XmlNode> Load(const std::string& path);

void Read(const XmlNode& element, std::string_view name, std::string& value);
/// Any text but "true" or "false" is a `LoadError`.
void Read(const XmlNode& element, std::string_view name, bool& value);
/// A number that cannot be read is 0.
void Read(const XmlNode& element, std::string_view name, int& value);
void Read(const XmlNode& element, std::string_view name, float& value);
/// Any text but "true" is false.
void ReadLenient(const XmlNode& element, std::string_view name, bool& value);

/// Empty when absent.
std::string GetText(const XmlNode& element, std::string_view name);
/// An absent attribute is a `LoadError`.
std::string Require(const XmlNode& element, std::string_view name);
/// Also takes forms such as "2.0" and "1e3".
std::optional<int> ParseWholeNumber(std::string_view text);

}
