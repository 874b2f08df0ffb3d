/*
 * Reads a module's XML description and gets or changes its attributes through two checked helpers.
 */
#include "framework/data/project/VersionXmlFile.h"

#include "engine/storage/FileSystem.h"

namespace Kelto {

std::optional<std::string> VersionXmlFile::GetAttributeValue(const XmlNode* node, const std::string& name) {
    RequireArgument(node, "node");
    if (name.empty()) throw ArgumentError("The attribute's name is empty.", "name");
    return node->GetAttribute(name);
}

void VersionXmlFile::SetAttributeValue(XmlNode* node, const std::string& name, std::string value) {
    // The read comes first because it also rejects a null node and an empty name before the node
    // is touched.
    if (GetAttributeValue(node, name)) node->SetAttribute(name, std::move(value));
}

void VersionXmlFile::Load(const std::string& filePath) {
    XmlNode root = XmlNode::Parse(FileSystem::ReadText(filePath));
    // Any other root element drops the module loaded before, while a read or parse that throws
    // leaves that module in place.
    m_Module = root.Name == "module" ? std::make_unique<XmlNode>(std::move(root)) : nullptr;
}

}
