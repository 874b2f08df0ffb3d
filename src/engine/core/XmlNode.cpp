/*
 * Reads XML into a tree of `XmlNode` values that know their file and line, and writes such a tree
 * back. `Parse` hands the text to an `XmlReader`, which lets pugixml parse a copy and then
 * converts the elements recursively, so nothing of the pugixml document is needed afterwards.
 * Mistakes in the XML end in a LoadError at the line to blame. Lookups take the first match and
 * return null or an empty result when there is none.
 */
#include "engine/core/XmlNode.h"

#include "engine/core/Errors.h"
#include "engine/core/XmlReadWatch.h"

#include <fmt/format.h>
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
    // The parser writes into `m_Buffer`, a copy of the text. The newline offsets are gathered in
    // ascending order, as the binary search in `LineAt` needs.
    XmlReader(std::string_view xml, std::string_view file) : m_Text(xml), m_Buffer(xml), m_File(Intern(file)) {
        for (size_t at = 0; (at = xml.find('\n', at)) != std::string_view::npos; ++at)
            m_LineEnds.push_back(static_cast<ptrdiff_t>(at));
    }

    XmlNode Read() {
        pugi::xml_document document;
        // With UTF-8 given, pugixml works within `m_Buffer` itself rather than in a converted
        // copy, so element and attribute names point into it, as `MakeNode` requires.
        const auto result =
            document.load_buffer_inplace(m_Buffer.data(), m_Buffer.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) {
            const auto [at, message] = FindCause(m_Text, result);
            throw LoadError(m_File, LineAt(at), message);
        }
        return Convert(document.document_element(), 0);
    }

private:
    static constexpr int MAX_DEPTH = 200;

    // A view of the name holds for as long as the program runs: the set is never freed, and its
    // entries do not move as it grows.
    static std::string_view Intern(std::string_view file) {
        static auto* names = new std::set<std::string, std::less<>>;
        return *names->emplace(file).first;
    }

    /// Where the mistake was made, when the parser finds it only further on: the element that an end tag of another
    /// finds still open, or the comment that never ends, which would otherwise be blamed on the last lines of the file.
    static std::pair<ptrdiff_t, std::string> FindCause(std::string_view xml, const pugi::xml_parse_result& result) {
        const auto offset = static_cast<size_t>(result.offset);
        if (result.status == pugi::status_bad_comment) {
            const size_t open = xml.rfind("<!--", offset);
            if (open != std::string_view::npos && xml.find("-->", open) == std::string_view::npos)
                return {static_cast<ptrdiff_t>(open), "A comment is not closed"};
        }
        if (result.status != pugi::status_end_element_mismatch) return {result.offset, result.description()};

        const size_t mismatch = xml.rfind('<', offset);
        std::vector<size_t> open;
        // Replays the tags ahead of the mismatch on a stack of open elements. For "<a><b></a>" it
        // pushes offsets 0 and 3 and stops at 6, so the "b" element is blamed.
        for (size_t at = xml.find('<'); at < mismatch; at = xml.find('<', at)) {
            const std::string_view rest = xml.substr(at);
            // These may hold "<" characters that start no tag, so they are skipped whole.
            if (rest.starts_with("<!--") || rest.starts_with("<![CDATA[") || rest.starts_with("<?")) {
                const std::string_view close = rest.starts_with("<!--") ? "-->" : rest[1] == '!' ? "]]>" : "?>";
                at = xml.find(close, at);
                continue;
            }
            size_t end = at + 1;
            // A ">" inside a quoted value does not end the tag, and a quote of the other kind does
            // not end the value.
            for (char quote = 0; end < xml.size() && (quote || xml[end] != '>'); ++end)
                if (xml[end] == '"' || xml[end] == '\'') quote = quote == xml[end] ? 0 : quote ? quote : xml[end];
            if (rest.starts_with("</")) {
                if (!open.empty()) open.pop_back();
            } else if (rest[1] != '!' && xml[end - 1] != '/') {
                open.push_back(at);
            }
            at = end;
        }
        if (open.empty()) return {result.offset, result.description()};
        const std::string_view element = xml.substr(open.back() + 1);
        const std::string_view name = element.substr(0, element.find_first_of(" \t\r\n/>"));
        const std::string_view closing = xml.substr(mismatch, xml.find('>', mismatch) - mismatch + 1);
        return {static_cast<ptrdiff_t>(open.back()), fmt::format("<{}> is not closed before {}", name, closing)};
    }

    int LineAt(ptrdiff_t offset) const {
        return 1 + static_cast<int>(std::ranges::lower_bound(m_LineEnds, offset) - m_LineEnds.begin());
    }

    XmlNode MakeNode(const char* name, const char* text) const {
        return {name, text, {}, {}, m_File, LineAt(name - m_Buffer.data())};
    }

    XmlNode Convert(pugi::xml_node element, int depth) const {
        XmlNode node = MakeNode(element.name(), "");
        // Bounds the recursion. The root has depth 0, so an element at depth 201 fails.
        if (depth > MAX_DEPTH) node.Fail("Elements are nested too deeply");
        for (const pugi::xml_attribute attribute : element.attributes())
            node.Attributes.push_back(MakeNode(attribute.name(), attribute.value()));
        // Pieces of text are joined, and each child element notes how much came before it:
        // "ab<i>c</i>d" gives the text "abd" and a child at place 2.
        for (const pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element)
                node.Children.emplace_back(Convert(child, depth + 1)).PlaceInParentText = node.Text.size();
            else
                node.Text += child.value();
        }
        return node;
    }

    /// As it came, since parsing in place changes the buffer.
    std::string_view m_Text;
    std::string m_Buffer;
    std::string_view m_File;
    std::vector<ptrdiff_t> m_LineEnds;
};

void AppendElement(pugi::xml_node parent, const XmlNode& node) {
    pugi::xml_node element = parent.append_child(node.Name.c_str());
    for (const XmlNode& attribute : node.Attributes)
        element.append_attribute(attribute.Name.c_str()) = attribute.Text.c_str();
    // The text is written in one piece, ahead of the child elements.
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
    // Going backwards keeps the earlier places valid and children at the same place in order:
    // "abd" with "c" at place 2 becomes "abcd".
    for (const XmlNode& child : std::views::reverse(Children))
        text.insert(std::min(child.PlaceInParentText, Text.size()), child.GetInnerText());
    return text;
}

const XmlNode* XmlNode::FindAttribute(std::string_view name) const {
    const XmlNode* attribute = FindNamed(Attributes, name);
    // Reads through `GetAttribute` are noted here too; an attribute that is not found leaves no
    // note.
    if (attribute) XmlReadWatch::Note(*attribute);
    return attribute;
}
const XmlNode* XmlNode::FindChild(std::string_view name) const { return FindNamed(Children, name); }

std::optional<std::string> XmlNode::GetAttribute(std::string_view name) const {
    const XmlNode* attribute = FindAttribute(name);
    return attribute ? std::optional(attribute->Text) : std::nullopt;
}

void XmlNode::SetAttribute(std::string_view name, std::string value) {
    // Searches directly rather than through `FindAttribute`, so that writing is not noted as a
    // read.
    const auto found = std::ranges::find(Attributes, name, &XmlNode::Name);
    if (found != Attributes.end())
        found->Text = std::move(value);
    else
        Attributes.push_back({std::string(name), std::move(value), {}, {}, File, Line});
}

std::vector<const XmlNode*> XmlNode::FindChildren(std::string_view name) const {
    // The pointers lead into `Children` and hold only until that vector changes.
    std::vector<const XmlNode*> found;
    for (const XmlNode& child : Children)
        if (child.Name == name) found.push_back(&child);
    return found;
}

XmlNode& XmlNode::AddChild(std::string name, std::string text) {
    // The new node takes over this node's file and line, so its failures point here. Adding
    // another child may invalidate the reference.
    return Children.emplace_back(XmlNode{std::move(name), std::move(text), {}, {}, File, Line});
}

void XmlNode::Fail(std::string_view message) const { throw LoadError(File, Line, message); }

}
