#include "engine/core/XmlNode.h"

#include "engine/core/Errors.h"

#include <pugixml.hpp>

#include <algorithm>
#include <ranges>
#include <set>
#include <sstream>

namespace Engine {

namespace {

/// Turns a document that was parsed in place into nodes; an address in the buffer gives the line.
class XmlReader {
public:
    XmlReader(std::string_view xml, std::string_view file) : m_Buffer(xml), m_File(Intern(file)) {
        for (size_t at = 0; (at = xml.find('\n', at)) != std::string_view::npos; ++at)
            m_LineEnds.push_back(static_cast<ptrdiff_t>(at));
    }

    XmlNode Read() {
        pugi::xml_document document;
        const auto result =
            document.load_buffer_inplace(m_Buffer.data(), m_Buffer.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) throw LoadError(m_File, LineAt(result.offset), result.description());
        return Convert(document.document_element(), 0);
    }

private:
    static constexpr int MAX_DEPTH = 200;

    static std::string_view Intern(std::string_view file) {
        static auto* names = new std::set<std::string, std::less<>>;
        return *names->emplace(file).first;
    }

    int LineAt(ptrdiff_t offset) const {
        return 1 + static_cast<int>(std::ranges::lower_bound(m_LineEnds, offset) - m_LineEnds.begin());
    }

    XmlNode MakeNode(const char* name, const char* text) const {
        return {name, text, {}, {}, m_File, LineAt(name - m_Buffer.data())};
    }

    XmlNode Convert(pugi::xml_node element, int depth) const {
        XmlNode node = MakeNode(element.name(), "");
        if (depth > MAX_DEPTH) node.Fail("Elements are nested too deeply");
        for (const pugi::xml_attribute attribute : element.attributes())
            node.Attributes.push_back(MakeNode(attribute.name(), attribute.value()));
        for (const pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element)
                node.Children.emplace_back(Convert(child, depth + 1)).PlaceInParentText = node.Text.size();
            else
                node.Text += child.value();
        }
        return node;
    }

    std::string m_Buffer;
    std::string_view m_File;
    std::vector<ptrdiff_t> m_LineEnds;
};

void AppendElement(pugi::xml_node parent, const XmlNode& node) {
    pugi::xml_node element = parent.append_child(node.Name.c_str());
    for (const XmlNode& attribute : node.Attributes)
        element.append_attribute(attribute.Name.c_str()) = attribute.Text.c_str();
    if (!node.Text.empty()) element.text() = node.Text.c_str();
    for (const XmlNode& child : node.Children)
        AppendElement(element, child);
}

const XmlNode* FindNamed(const std::vector<XmlNode>& nodes, std::string_view name) {
    for (const XmlNode& node : nodes)
        if (node.Name == name) return &node;
    return nullptr;
}

}

XmlNode XmlNode::Parse(std::string_view xml, std::string_view file) { return XmlReader(xml, file).Read(); }

std::string XmlNode::ToXml() const {
    pugi::xml_document document;
    AppendElement(document, *this);
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

std::string XmlNode::GetInnerText() const {
    std::string text = Text;
    for (const XmlNode& child : std::views::reverse(Children))
        text.insert(std::min(child.PlaceInParentText, Text.size()), child.GetInnerText());
    return text;
}

const XmlNode* XmlNode::FindAttribute(std::string_view name) const { return FindNamed(Attributes, name); }
const XmlNode* XmlNode::FindChild(std::string_view name) const { return FindNamed(Children, name); }

std::optional<std::string> XmlNode::GetAttribute(std::string_view name) const {
    const XmlNode* attribute = FindAttribute(name);
    return attribute ? std::optional(attribute->Text) : std::nullopt;
}

void XmlNode::SetAttribute(std::string_view name, std::string value) {
    const auto found = std::ranges::find(Attributes, name, &XmlNode::Name);
    if (found != Attributes.end())
        found->Text = std::move(value);
    else
        Attributes.push_back({std::string(name), std::move(value), {}, {}, File, Line});
}

std::vector<const XmlNode*> XmlNode::FindChildren(std::string_view name) const {
    std::vector<const XmlNode*> found;
    for (const XmlNode& child : Children)
        if (child.Name == name) found.push_back(&child);
    return found;
}

XmlNode& XmlNode::AddChild(std::string name, std::string text) {
    return Children.emplace_back(XmlNode{std::move(name), std::move(text), {}, {}, File, Line});
}

void XmlNode::Fail(std::string_view message) const { throw LoadError(File, Line, message); }

}
