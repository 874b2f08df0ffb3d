#pragma once

#include "engine/core/XmlNode.h"
#include "framework/foundation/Kelto.h"

#include <utility>

namespace Kelto {

/// A light element: a tag, attributes in the order they were added, child elements and one text.
class SecurityElement {
public:
    explicit SecurityElement(std::string tag);

    const std::string& GetTag() const { return _tag; }
    const std::vector<std::pair<std::string, std::string>>& GetAttributes() const { return _attributes; }
    const std::vector<SecurityElement>& GetChildren() const { return _children; }
    const std::string& GetText() const { return _text; }

    /// Null when the element has no attribute of that name.
    const std::string* FindAttribute(std::string_view name) const;
    /// Throws ArgumentError for a name that is no name, a value that holds markup, or a name already taken.
    void AddAttribute(std::string name, std::string value);
    void AddChild(SecurityElement child) { _children.push_back(std::move(child)); }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _tag;
    std::vector<std::pair<std::string, std::string>> _attributes;
    std::vector<SecurityElement> _children;
    std::string _text;
};

}

namespace Kelto::XmlNodeExtensions {

/// The element tree of a parsed node. Of the text between the child elements the last run that is not blank is kept.
SecurityElement ToSecurityElement(const XmlNode& self);

}
