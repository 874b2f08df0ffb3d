#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An XML element, or one attribute of an element (then `Text` is its value). It knows where it was read.
struct XmlNode {
    std::string Name;
    /// The element's own text, with its line breaks.
    std::string Text;
    std::vector<XmlNode> Attributes;
    std::vector<XmlNode> Children;
    std::string_view File;
    int Line = 0;
    /// How much of its parent's own text comes before it.
    size_t PlaceInParentText = 0;

    /// The root element. Throws `LoadError` when the text is not well-formed.
    static XmlNode Parse(std::string_view xml, std::string_view file = "XML text");
    std::string ToXml() const;
    /// Its own text and that of all its descendants, in document order.
    std::string GetInnerText() const;

    const XmlNode* FindAttribute(std::string_view name) const;
    std::optional<std::string> GetAttribute(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string value);

    /// These look at direct children only.
    const XmlNode* FindChild(std::string_view name) const;
    std::vector<const XmlNode*> FindChildren(std::string_view name) const;
    XmlNode& AddChild(std::string name, std::string text = {});

    /// Throws a `LoadError` that points at this node.
    [[noreturn]] void Fail(std::string_view message) const;
};

}
