#pragma once

#include "framework/flow/description/ActionNode.h"

namespace Kelto::Flow {

/// One screen of the flow description.
class ViewNode : public FlowNode {
public:
    explicit ViewNode(const XmlNode& element);
    ViewNode(std::string key, std::string name, std::optional<float> overlayOffset, bool exitOnBack,
             std::string contextName, bool trackTelemetry);

    /// Of its scene, and of the object there that has the `View`.
    std::string Name;
    /// From this view to the overlay behind it.
    std::optional<float> OverlayOffset = 1.0f;
    /// What the back key does: ask whether to quit, or else trigger the default action.
    bool ExitsOnBack = false;
    std::string DefaultAction;
    std::string ContextName;
    bool TrackTelemetry = true;
    bool ClearActionQueue = false;

    /// They hide the global actions of the same keys while this view is current.
    const ActionTable& GetActions() const { return m_Actions; }
    /// The first action of a key stays.
    void AddAction(std::shared_ptr<ActionNode> action);
    std::shared_ptr<ActionNode> GetAction(const std::string& key) const;

private:
    ActionTable m_Actions;
};

using ViewTable = OrderedMap<std::string, std::shared_ptr<ViewNode>>;

}
