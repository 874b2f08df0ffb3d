#pragma once

#include "engine/core/XmlNode.h"

#include <functional>

namespace Engine {

struct ContentFile;
class TypeInfo;

/// The XML files of the content, parsed once, and the rules by which one element starts from another.
class Documents {
public:
    /// Marks, in an expanded object, each file that the object is the root of.
    static constexpr std::string_view ROOT_MARK = "#root";

    static const XmlNode& Get(const ContentFile& file);
    static const XmlNode* FindResource(std::string_view key);
    static void Clear();

    /// The element with every "template" in it replaced by that template and its overrides.
    static XmlNode ExpandObject(const XmlNode& element);
    static XmlNode ExpandAsset(const XmlNode& element);

    /// The registered class that an element is named after.
    static const TypeInfo* FindType(const XmlNode& element);
    static std::optional<XmlNode> TakeAttribute(XmlNode& element, std::string_view name);
    /// Runs the work, and gives an error that has no file and line yet those of the node.
    static void Blame(const XmlNode& node, const std::function<void()>& work);
};

}
