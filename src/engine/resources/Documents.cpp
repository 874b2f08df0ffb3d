#include "engine/resources/Documents.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Content.h"

#include <fmt/format.h>

#include <map>

namespace Engine {

namespace {

constexpr int MAX_TEMPLATE_DEPTH = 32;

auto& ParsedDocuments() {
    static auto* documents = new std::map<std::string, XmlNode>;
    return *documents;
}

bool IsObject(const XmlNode& node) { return node.Name == "Object"; }
bool IsRemoval(const XmlNode& node) { return node.GetAttribute("remove") == "true"; }

void EraseNamed(std::vector<XmlNode>& nodes, std::string_view name) {
    std::erase_if(nodes, [name](const XmlNode& node) { return node.Name == name; });
}

const XmlNode& FindTemplate(const XmlNode& attribute, int depth) {
    if (depth > MAX_TEMPLATE_DEPTH) attribute.Fail(fmt::format("The template \"{}\" contains itself", attribute.Text));
    const XmlNode* document = Documents::FindResource(attribute.Text);
    if (!document) attribute.Fail(fmt::format("There is no template \"{}\"", attribute.Text));
    return *document;
}

/// A field is replaced whole, whether it was an attribute or an element.
void OverrideFields(XmlNode& base, const XmlNode& changes) {
    for (const auto* nodes : {&changes.Attributes, &changes.Children}) {
        for (const XmlNode& node : *nodes) {
            EraseNamed(base.Attributes, node.Name);
            EraseNamed(base.Children, node.Name);
        }
    }
    base.Attributes.insert(base.Attributes.end(), changes.Attributes.begin(), changes.Attributes.end());
    base.Children.insert(base.Children.end(), changes.Children.begin(), changes.Children.end());
    base.Name = changes.Name;
    base.File = changes.File;
    base.Line = changes.Line;
}

/// Applies one file's element to the object that it starts from. Each inherited child answers to one override only, so
/// the second element of a name goes to the second such child, or adds one.
class ObjectMerger {
public:
    ObjectMerger(XmlNode& base, int depth) : m_Base(base), m_IsTaken(base.Children.size()), m_Depth(depth) {}

    static XmlNode Expand(const XmlNode& element, int depth) {
        XmlNode object{"Object", {}, {}, {}, element.File, element.Line};
        if (const XmlNode* key = element.FindAttribute("template")) {
            const XmlNode& source = FindTemplate(*key, depth);
            if (!IsObject(source)) key->Fail(fmt::format("\"{}\" is not an object template", key->Text));
            object = Expand(source, depth + 1);
            object.Attributes.push_back({std::string(Documents::ROOT_MARK), std::string(source.File)});
            if (!source.FindAttribute("name")) object.SetAttribute("name", key->Text.substr(key->Text.rfind('/') + 1));
        }
        ObjectMerger(object, depth).Apply(element);
        return object;
    }

    void Apply(const XmlNode& changes) {
        if (!Strings::IsBlank(changes.Text)) changes.Fail("Stray text in Object");
        for (const XmlNode& attribute : changes.Attributes) {
            if (attribute.Name == "template") continue;
            EraseNamed(m_Base.Attributes, attribute.Name);
            m_Base.Attributes.push_back(attribute);
        }
        for (const XmlNode& child : changes.Children) {
            if (IsObject(child))
                ApplyChild(child);
            else
                ApplyComponent(child);
        }
        std::erase_if(m_Base.Children, IsRemoval);
    }

private:
    template <class Test>
    XmlNode* TakeInherited(Test fits) {
        for (size_t i = 0; i < m_IsTaken.size(); ++i) {
            if (m_IsTaken[i] || !fits(m_Base.Children[i])) continue;
            m_IsTaken[i] = true;
            return &m_Base.Children[i];
        }
        return nullptr;
    }

    void ApplyComponent(XmlNode changes) {
        const std::optional<XmlNode> replaces = Documents::TakeAttribute(changes, "replaces");
        const std::string type = replaces ? replaces->Text : changes.Name;
        if (XmlNode* inherited = TakeInherited([&](const XmlNode& node) { return node.Name == type; }))
            OverrideFields(*inherited, changes);
        else if (replaces || IsRemoval(changes))
            changes.Fail(fmt::format("The template has no {} here", type));
        else
            m_Base.Children.push_back(std::move(changes));
    }

    void ApplyChild(const XmlNode& changes) {
        const std::string name = changes.GetAttribute("name").value_or("");
        const size_t slash = name.find('/');
        const auto fits = [first = name.substr(0, slash)](const XmlNode& node) {
            return IsObject(node) && node.GetAttribute("name") == first;
        };

        if (slash != std::string::npos) {
            const auto parent = std::ranges::find_if(m_Base.Children, fits);
            if (parent == m_Base.Children.end()) changes.Fail(fmt::format("The template has no \"{}\"", name));
            XmlNode wrapper{"Object", {}, {}, {changes}};
            wrapper.Children[0].SetAttribute("name", name.substr(slash + 1));
            ObjectMerger(*parent, m_Depth).Apply(wrapper);
        } else if (XmlNode* inherited = TakeInherited(fits)) {
            if (changes.FindAttribute("template"))
                *inherited = Expand(changes, m_Depth);
            else
                ObjectMerger(*inherited, m_Depth).Apply(changes);
        } else if (IsRemoval(changes)) {
            changes.Fail(fmt::format("The template has no \"{}\"", name));
        } else {
            m_Base.Children.push_back(Expand(changes, m_Depth));
        }
    }

    XmlNode& m_Base;
    std::vector<bool> m_IsTaken;
    int m_Depth;
};

XmlNode ExpandAssetElement(XmlNode element, int depth) {
    const std::optional<XmlNode> key = Documents::TakeAttribute(element, "template");
    if (!key) return element;
    XmlNode base = ExpandAssetElement(FindTemplate(*key, depth), depth + 1);
    OverrideFields(base, element);
    return base;
}

}

const XmlNode& Documents::Get(const ContentFile& file) {
    auto& documents = ParsedDocuments();
    if (const auto parsed = documents.find(file.Name); parsed != documents.end()) return parsed->second;
    return documents[file.Name] = XmlNode::Parse(file.ReadAll(), file.Name);
}

const XmlNode* Documents::FindResource(std::string_view key) {
    const ContentFile* file = Content::Find(fmt::format("resources/{}.xml", key));
    return file ? &Get(*file) : nullptr;
}

void Documents::Clear() { ParsedDocuments().clear(); }

XmlNode Documents::ExpandObject(const XmlNode& element) { return ObjectMerger::Expand(element, 0); }
XmlNode Documents::ExpandAsset(const XmlNode& element) { return ExpandAssetElement(element, 0); }

const TypeInfo* Documents::FindType(const XmlNode& element) {
    const TypeInfo* type = nullptr;
    Blame(element, [&] { type = TypeInfo::Find(std::string_view(element.Name)); });
    return type;
}

std::optional<XmlNode> Documents::TakeAttribute(XmlNode& element, std::string_view name) {
    const XmlNode* attribute = element.FindAttribute(name);
    if (!attribute) return std::nullopt;
    XmlNode taken = *attribute;
    EraseNamed(element.Attributes, name);
    return taken;
}

void Documents::Blame(const XmlNode& node, const std::function<void()>& work) {
    try {
        work();
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& error) {
        node.Fail(error.what());
    }
}

}
