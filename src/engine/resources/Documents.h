#pragma once

#include "engine/core/XmlNode.h"

#include <functional>
#include <optional>

namespace Engine {

struct ContentFile;
class LoadError;
class TypeInfo;

/// The XML files of the content, parsed once, and the rules by which one element starts from another.
class Documents {
public:
    /// Marks, in an expanded object, each file that the object is the root of.
    static constexpr std::string_view ROOT_MARK = "#root";

    static const XmlNode& Get(const ContentFile& file);
    static const XmlNode* FindResource(std::string_view key);
    static void Clear();

    using ErrorHandler = std::function<void(const LoadError&)>;

    /// The element with every "template" and "Repeat" in it replaced by what they make, with its overrides. Given a
    /// handler, an object below the element that cannot be expanded is handed to it and left out.
    static XmlNode ExpandObject(const XmlNode& element, const ErrorHandler* onError = nullptr);
    static XmlNode ExpandAsset(const XmlNode& element);

    /// The registered class that an element is named after.
    static const TypeInfo* FindType(const XmlNode& element);
    static std::optional<XmlNode> TakeAttribute(XmlNode& element, std::string_view name);
    /// Runs the work, and gives an error that has no file and line yet those of the node.
    static void Blame(const XmlNode& node, const std::function<void()>& work);
};

}
