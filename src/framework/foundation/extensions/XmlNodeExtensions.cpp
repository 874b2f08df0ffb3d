/*
 * Converts a parsed XML node and everything below it into a `SecurityElement` tree. Tags and
 * attributes pass the element's own checks on the way, so one bad name or value ends the whole
 * conversion with an `ArgumentError`.
 */
#include "framework/foundation/extensions/XmlNodeExtensions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Kelto {

namespace {

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Refuses only an empty name and characters that would break the markup; it does not apply the
// full XML naming rules, so "1a" passes.
bool IsName(std::string_view name) {
    return !name.empty() && std::ranges::none_of(name, [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '>' || c == '"' || c == '\'' ||
               c == '=' || c == '&';
    });
}

/// The element's own text runs from one child to the next; the last one that says anything stands.
std::string LastTextRun(const XmlNode& node) {
    // For the text "one two" with a child at place 3 the cuts are 0, 3 and 7, and the result is "
    // two", its leading blank kept. The children must be in the order of their places, as each run
    // is the difference of two neighbouring cuts.
    std::vector<std::size_t> cuts{0};
    for (const XmlNode& child : node.Children)
        cuts.push_back(std::min(child.PlaceInParentText, node.Text.size()));
    cuts.push_back(node.Text.size());
    for (std::size_t end = cuts.size() - 1; end > 0; --end) {
        const std::string_view run = std::string_view(node.Text).substr(cuts[end - 1], cuts[end] - cuts[end - 1]);
        if (!IsBlank(run)) return std::string(run);
    }
    return {};
}

}

SecurityElement::SecurityElement(std::string tag) : _tag(std::move(tag)) {
    if (!IsName(_tag)) throw ArgumentError(fmt::format("Invalid element tag '{}'.", _tag), "tag");
}

// Names are compared exactly, case included. The pointer leads into the attribute list, so adding
// an attribute can invalidate it.
const std::string* SecurityElement::FindAttribute(std::string_view name) const {
    const auto found = std::ranges::find(_attributes, name, &std::pair<std::string, std::string>::first);
    return found == _attributes.end() ? nullptr : &found->second;
}

// All checks come before the change, so a refused attribute leaves the element as it was.
void SecurityElement::AddAttribute(std::string name, std::string value) {
    if (!IsName(name)) throw ArgumentError(fmt::format("Invalid attribute name '{}'.", name), "name");
    if (value.find_first_of("<>\"") != std::string::npos)
        throw ArgumentError(fmt::format("Invalid value of attribute '{}'.", name), "value");
    if (FindAttribute(name)) throw ArgumentError(fmt::format("Attribute '{}' is already present.", name), "name");
    _attributes.emplace_back(std::move(name), std::move(value));
}

SecurityElement XmlNodeExtensions::ToSecurityElement(const XmlNode& self) {
    SecurityElement element(self.Name);
    for (const XmlNode& attribute : self.Attributes)
        element.AddAttribute(attribute.Name, attribute.Text);
    for (const XmlNode& child : self.Children)
        element.AddChild(ToSecurityElement(child));
    element.SetText(LastTextRun(self));
    return element;
}

}
