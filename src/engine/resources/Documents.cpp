/*
 * Parses content documents once, keeps them by name, and turns elements that start from templates
 * into complete ones. For an object, the template is expanded first, recursively, then the
 * element's own attributes and children are merged over it, and last the parameters it declares
 * are filled into its texts. Repeats are unrolled during that merge, so their objects follow the
 * same rules as handwritten ones. Assets take a simpler path in which each field is replaced
 * whole. Expansion works on copies, leaving the kept documents as parsed. Errors are raised on the
 * node concerned, so that they name its place in the source.
 */
#include "engine/resources/Documents.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/reflection/LoadContext.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Content.h"

#include <fmt/format.h>

#include <map>
#include <span>

namespace Engine {

namespace {

// Depth grows by one per template entered, so a template that leads back to itself is stopped here
// instead of exhausting the stack.
constexpr int MAX_TEMPLATE_DEPTH = 32;
constexpr std::string_view PARAMETERS = "parameters";

/// Names and values, in the order written.
using Parameters = std::vector<std::pair<std::string, std::string>>;

// A map keeps its nodes in place as it grows, so references to parsed documents hold until Clear.
auto& ParsedDocuments() {
    static auto* documents = new std::map<std::string, XmlNode>;
    return *documents;
}

bool IsObject(const XmlNode& node) { return node.Name == "Object"; }
bool IsRemoval(const XmlNode& node) { return node.GetAttribute("remove") == "true"; }

void EraseNamed(std::vector<XmlNode>& nodes, std::string_view name) {
    std::erase_if(nodes, [name](const XmlNode& node) { return node.Name == name; });
}

// The key's own attribute raises the errors, so they point at the line that names the template.
// The returned document belongs to the cache.
const XmlNode& FindTemplate(const XmlNode& attribute, int depth) {
    if (depth > MAX_TEMPLATE_DEPTH) attribute.Fail(fmt::format("The template \"{}\" contains itself", attribute.Text));
    const XmlNode* document = Documents::FindResource(attribute.Text);
    if (!document) attribute.Fail(fmt::format("There is no template \"{}\"", attribute.Text));
    return *document;
}

/// A template's root may declare `parameters="dessert=Cupcakes2, picture={dessert}"`. Each `{dessert}` in the
/// template's texts becomes the value that the object starting from it gives as an attribute, else the default, so
/// that the template also loads alone; a value may name the parameters before it.
Parameters ReadParameters(const XmlNode& declaration) {
    Parameters parameters;
    for (const std::string& piece : Strings::SplitList(declaration.Text, ',')) {
        // Only the first equals sign splits, so "a=b=c" gives the name "a" and the value "b=c". An
        // empty name is refused, an empty value is not.
        const size_t equals = piece.find('=');
        if (equals == 0 || equals == std::string::npos)
            declaration.Fail(fmt::format("A parameter is written name=default, not \"{}\"", piece));
        parameters.emplace_back(Strings::Trim(piece.substr(0, equals)), Strings::Trim(piece.substr(equals + 1)));
    }
    return parameters;
}

void ReplaceParameters(std::string& text, std::span<const std::pair<std::string, std::string>> parameters) {
    if (text.find('{') == std::string::npos) return;
    // Replacement runs in list order over the text so far, so a value that itself contains a later
    // parameter's name in braces is filled in turn.
    for (const auto& [name, value] : parameters)
        text = Strings::Replace(text, fmt::format("{{{}}}", name), value);
}

// Reaches the texts of the node, its attributes and everything below it, but not element or
// attribute names.
void Substitute(XmlNode& node, const Parameters& parameters) {
    ReplaceParameters(node.Text, parameters);
    for (XmlNode& attribute : node.Attributes)
        ReplaceParameters(attribute.Text, parameters);
    for (XmlNode& child : node.Children)
        Substitute(child, parameters);
}

bool IsGiven(const Parameters& given, std::string_view name) {
    return std::ranges::any_of(given, [name](const auto& parameter) { return parameter.first == name; });
}

/// `<Repeat template="T" step="600 0 0" name="{dessert}">` makes one object of the template for each of its `<Item>`s,
/// a step further along each time, with its own attributes and those of the item, whose values also fill the `{...}`
/// in the Repeat's; what the item holds changes its object as in any object that starts from a template. An `<Object>`
/// after the items stands where the last item does, moved by its own position.
std::vector<XmlNode> ExpandRepeat(const XmlNode& repeat) {
    // What remains after the step, position and children are taken away is the pattern that each
    // item starts from.
    XmlNode shared = repeat;
    shared.Name = "Object";
    shared.Children.clear();
    const std::optional<XmlNode> stepText = Documents::TakeAttribute(shared, "step");
    if (!stepText) repeat.Fail("A Repeat needs a \"step\"");
    Vector3 step;
    ReadValue(step, *stepText);
    Vector3 start;
    if (const std::optional<XmlNode> position = Documents::TakeAttribute(shared, "position"))
        ReadValue(start, *position);

    std::vector<XmlNode> made;
    int items = 0;
    for (const XmlNode& child : repeat.Children) {
        XmlNode object;
        // For an Object this is the place of the latest item. With start 0 and step 600 along x,
        // three items stand at 0, 600 and 1200, and a following Object with position "0 50 0"
        // lands at 1200 50 0. The lower bound of zero puts an Object before any item at the start.
        Vector3 position = start + step * static_cast<float>(std::max(items - 1, 0));
        if (child.Name == "Item") {
            position = start + step * static_cast<float>(items++);
            object = shared;
            // Errors in the made object should point at its item, not at the Repeat.
            object.File = child.File;
            object.Line = child.Line;
            object.Children = child.Children;
            Parameters values;
            for (const XmlNode& attribute : child.Attributes) {
                values.emplace_back(attribute.Name, attribute.Text);
                object.SetAttribute(attribute.Name, attribute.Text);
            }
            // Only attributes from the Repeat are filled; those the item gives stay as written. An
            // item with dessert="Pie" turns the Repeat's name="{dessert}" into "Pie".
            for (XmlNode& attribute : object.Attributes)
                if (!IsGiven(values, attribute.Name)) Substitute(attribute, values);
        } else if (child.Name == "Object") {
            object = child;
            if (const std::optional<XmlNode> offset = Documents::TakeAttribute(object, "position")) {
                Vector3 by;
                ReadValue(by, *offset);
                position += by;
            }
        } else {
            child.Fail("A Repeat holds Items, then Objects");
        }
        // Written last, so the computed place overrides a position that an item gives.
        object.SetAttribute("position", fmt::format("{} {} {}", position.x, position.y, position.z));
        made.push_back(std::move(object));
    }
    return made;
}

/// A field is replaced whole, whether it was an attribute or an element.
void OverrideFields(XmlNode& base, const XmlNode& changes) {
    // All clearing comes before the insertion below, so two changes of the same name both survive
    // instead of the second erasing the first.
    for (const auto* nodes : {&changes.Attributes, &changes.Children}) {
        for (const XmlNode& node : *nodes) {
            EraseNamed(base.Attributes, node.Name);
            EraseNamed(base.Children, node.Name);
        }
    }
    base.Attributes.insert(base.Attributes.end(), changes.Attributes.begin(), changes.Attributes.end());
    base.Children.insert(base.Children.end(), changes.Children.begin(), changes.Children.end());
    // The result takes the name and source place of the changes, which is how a replaced component
    // gets its new type.
    base.Name = changes.Name;
    base.File = changes.File;
    base.Line = changes.Line;
}

/// Applies one file's element to the object that it starts from. Each inherited child answers to one override only, so
/// the second element of a name goes to the second such child, or adds one.
class ObjectMerger {
public:
    // The flags cover just the children present now, the inherited ones. Children appended during
    // the merge have no flag, so later elements cannot take them as inherited.
    ObjectMerger(XmlNode& base, int depth, const Documents::ErrorHandler* onError)
        : m_Base(base), m_IsTaken(base.Children.size()), m_Depth(depth), m_OnError(onError) {}

    /// `passed` holds the parameters that the object starting from this element gives it.
    static XmlNode Expand(const XmlNode& element, int depth, const Documents::ErrorHandler* onError,
                          const Parameters& passed = {}) {
        // Without a template the element is merged onto this empty object, which still expands the
        // templates and Repeats among its children.
        XmlNode object{"Object", {}, {}, {}, element.File, element.Line};
        Parameters given;
        if (const XmlNode* key = element.FindAttribute("template")) {
            const XmlNode& source = FindTemplate(*key, depth);
            if (!IsObject(source)) key->Fail(fmt::format("\"{}\" is not an object template", key->Text));
            // Only names that the template declares count as parameters; other attributes of the
            // element stay ordinary overrides.
            if (const XmlNode* declared = source.FindAttribute(PARAMETERS))
                for (const auto& parameter : ReadParameters(*declared))
                    if (const XmlNode* value = element.FindAttribute(parameter.first))
                        given.emplace_back(parameter.first, value->Text);
            // A passed value may hold braces of its own. If this element passes dessert="{x}", the
            // inner template's "{dessert}" becomes "{x}", which this element's own parameters fill
            // further down.
            object = Expand(source, depth + 1, onError, given);
            // Appended rather than set, so a chain of templates leaves one mark per level, the
            // deepest first.
            object.Attributes.push_back({std::string(Documents::ROOT_MARK), std::string(source.File)});
            // A template "UI/Button" without a name gives "Button", and a key without a slash
            // gives the whole key. This precedes the merge so that the element's own name wins.
            if (!source.FindAttribute("name")) object.SetAttribute("name", key->Text.substr(key->Text.rfind('/') + 1));
        }
        ObjectMerger(object, depth, onError).Apply(element, given);
        // Taken out so that the declaration does not remain on the finished object. Substitution
        // waits until after the merge, so it also reaches what the element added.
        if (const std::optional<XmlNode> declared = Documents::TakeAttribute(object, PARAMETERS)) {
            Parameters values = ReadParameters(*declared);
            for (size_t i = 0; i < values.size(); ++i) {
                for (const auto& parameter : passed)
                    if (parameter.first == values[i].first) values[i].second = parameter.second;
                // Only earlier parameters are visible, and they are already settled. For
                // "dessert=Cupcakes2, picture={dessert}" with dessert passed as "Pie", the first
                // value becomes "Pie" and then so does picture.
                ReplaceParameters(values[i].second, std::span(values).first(i));
            }
            Substitute(object, values);
        }
        return object;
    }

    void Apply(const XmlNode& changes, const Parameters& given = {}) {
        if (!Strings::IsBlank(changes.Text)) changes.Fail("Stray text in Object");
        for (const XmlNode& attribute : changes.Attributes) {
            // The template has been expanded by now, and given parameters were used up inside it,
            // so neither becomes an attribute of the object.
            if (attribute.Name == "template" || IsGiven(given, attribute.Name)) continue;
            EraseNamed(m_Base.Attributes, attribute.Name);
            m_Base.Attributes.push_back(attribute);
        }
        for (const XmlNode& child : changes.Children) {
            if (child.Name == "Repeat") {
                for (const XmlNode& made : ExpandRepeat(child))
                    ApplyChild(made);
            } else if (IsObject(child)) {
                ApplyChild(child);
            } else {
                ApplyComponent(child);
            }
        }
        // Removal works by merging the remove attribute onto the inherited child and sweeping
        // here. Erasing sooner would shift the children out of step with their flags.
        std::erase_if(m_Base.Children, IsRemoval);
    }

private:
    template <class Test>
    XmlNode* TakeInherited(Test fits) {
        // Takes the first fitting child that is still free. The children are only appended to
        // during the merge, so indices keep matching, but the returned pointer must be used before
        // the next append.
        for (size_t i = 0; i < m_IsTaken.size(); ++i) {
            if (m_IsTaken[i] || !fits(m_Base.Children[i])) continue;
            m_IsTaken[i] = true;
            return &m_Base.Children[i];
        }
        return nullptr;
    }

    // Taken by value because "replaces" is stripped before merging. An element B with replaces="A"
    // turns the inherited A into a B that keeps those fields of A it does not set.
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
        // A missing name becomes empty here, yet an inherited child without a name attribute does
        // not equal it, so nameless objects are added rather than merged.
        const std::string name = changes.GetAttribute("name").value_or("");
        const size_t slash = name.find('/');
        const auto fits = [first = name.substr(0, slash)](const XmlNode& node) {
            return IsObject(node) && node.GetAttribute("name") == first;
        };

        if (slash != std::string::npos) {
            // The parent is looked up without being marked as taken, so several paths can reach
            // into it, and it may also be a child added earlier in this merge.
            const auto parent = std::ranges::find_if(m_Base.Children, fits);
            if (parent == m_Base.Children.end()) changes.Fail(fmt::format("The template has no \"{}\"", name));
            // The path loses one step per level: "Panel/Row/Icon" is applied to Panel as a child
            // named "Row/Icon", which then splits again.
            XmlNode wrapper{"Object", {}, {}, {changes}};
            wrapper.Children[0].SetAttribute("name", name.substr(slash + 1));
            ObjectMerger(*parent, m_Depth, m_OnError).Apply(wrapper);
        } else if (XmlNode* inherited = TakeInherited(fits)) {
            // Naming a template on an override discards the inherited child and builds a new one
            // in its place; otherwise the changes are merged into it.
            if (changes.FindAttribute("template"))
                *inherited = Expand(changes, m_Depth, m_OnError);
            else
                ObjectMerger(*inherited, m_Depth, m_OnError).Apply(changes);
        } else if (IsRemoval(changes)) {
            changes.Fail(fmt::format("The template has no \"{}\"", name));
        } else if (!m_OnError) {
            m_Base.Children.push_back(Expand(changes, m_Depth, m_OnError));
        } else {
            // With a handler, a new child that fails to load is reported and left out while its
            // siblings go on. Failures in overrides and removals are not caught here.
            try {
                m_Base.Children.push_back(Expand(changes, m_Depth, m_OnError));
            } catch (const LoadError& error) {
                (*m_OnError)(error);
            }
        }
    }

    XmlNode& m_Base;
    std::vector<bool> m_IsTaken;
    // Children are expanded at the depth of their parent's template, so a template that holds
    // itself as a child also runs into the limit.
    int m_Depth;
    const Documents::ErrorHandler* m_OnError;
};

XmlNode ExpandAssetElement(XmlNode element, int depth) {
    const std::optional<XmlNode> key = Documents::TakeAttribute(element, "template");
    if (!key) return element;
    // The far end of the chain is built first: if A starts from B and B from C, B's fields go over
    // C's and then A's over both.
    XmlNode base = ExpandAssetElement(FindTemplate(*key, depth), depth + 1);
    OverrideFields(base, element);
    return base;
}

}

const XmlNode& Documents::Get(const ContentFile& file) {
    auto& documents = ParsedDocuments();
    if (const auto parsed = documents.find(file.Name); parsed != documents.end()) return parsed->second;
    // The right side is evaluated first, so a document that fails to parse leaves no empty entry
    // behind. The name alone is the key, so a document stays in use until Clear even when another
    // root now supplies that name.
    return documents[file.Name] = XmlNode::Parse(file.ReadAll(), file.Name);
}

const XmlNode* Documents::FindResource(std::string_view key) {
    // The key leaves out folder and extension: "UI/Button" finds "resources/UI/Button.xml".
    const ContentFile* file = Content::Find(fmt::format("resources/{}.xml", key));
    return file ? &Get(*file) : nullptr;
}

// References from Get and pointers from FindResource end here.
void Documents::Clear() { ParsedDocuments().clear(); }

XmlNode Documents::ExpandObject(const XmlNode& element, const ErrorHandler* onError) {
    return ObjectMerger::Expand(element, 0, onError);
}
XmlNode Documents::ExpandAsset(const XmlNode& element) { return ExpandAssetElement(element, 0); }

const TypeInfo* Documents::FindType(const XmlNode& element) {
    const TypeInfo* type = nullptr;
    // A failure inside the lookup is raised again on the element, so the message gains its place.
    Blame(element, [&] { type = TypeInfo::Find(std::string_view(element.Name)); });
    return type;
}

std::optional<XmlNode> Documents::TakeAttribute(XmlNode& element, std::string_view name) {
    const XmlNode* attribute = element.FindAttribute(name);
    if (!attribute) return std::nullopt;
    // Copied before erasing, since the pointer leads into the very list that is about to change.
    XmlNode taken = *attribute;
    EraseNamed(element.Attributes, name);
    return taken;
}

void Documents::Blame(const XmlNode& node, const std::function<void()>& work) {
    try {
        work();
    } catch (const LoadError&) {
        // A LoadError passes unchanged, keeping the place it already names. Other standard
        // exceptions carry only a message, which is raised on the node instead.
        throw;
    } catch (const std::exception& error) {
        node.Fail(error.what());
    }
}

}
