#include "framework/flow/description/ViewNode.h"

#include "framework/flow/description/XmlAttributeCollectionExtensions.h"

namespace Kelto::Flow {

ViewNode::ViewNode(const XmlNode& element)
    : FlowNode("view", element.GetAttribute("key").value_or("")), Name(element.GetAttribute("name").value_or("")),
      DefaultAction(element.GetAttribute("defaultAction").value_or("")),
      ContextName(element.GetAttribute("contextName").value_or("")) {
    using XmlAttributeCollectionExtensions::ReadOptional;
    ReadOptional(element, "exitsOnBack", ExitsOnBack);
    ReadOptional(element, "overlayOffset", *OverlayOffset);
    ReadOptional(element, "trackTelemetry", TrackTelemetry);
    ReadOptional(element, "clearActionQueue", ClearActionQueue);
    ReadParameters(element);
    for (const XmlNode* action : element.FindChildren("action"))
        AddAction(std::make_shared<ActionNode>(*action));
}

ViewNode::ViewNode(std::string key, std::string name, std::optional<float> overlayOffset, bool exitOnBack,
                   std::string contextName, bool trackTelemetry)
    : FlowNode("view", std::move(key)), Name(std::move(name)), OverlayOffset(overlayOffset), ExitsOnBack(exitOnBack),
      ContextName(std::move(contextName)), TrackTelemetry(trackTelemetry) {}

void ViewNode::AddAction(std::shared_ptr<ActionNode> action) {
    if (!m_Actions.try_emplace(action->Key, action).second)
        Log::Info("An action with the key {} already exists in the view {}", action->Key, Key);
}

std::shared_ptr<ActionNode> ViewNode::GetAction(const std::string& key) const {
    return m_Actions.contains(key) ? m_Actions.at(key) : nullptr;
}

}
