#pragma once

#include "framework/flow/description/FlowNode.h"

namespace Kelto::Flow {

/// A named change of screen.
class ActionNode : public FlowNode {
public:
    static constexpr const char* ActionParam = "ACTION";
    static constexpr const char* FromParam = "FROM";

    explicit ActionNode(const XmlNode& element);
    ActionNode(std::string key, std::string view, bool loading, bool popup, bool reload, bool reposition, bool overlay,
               bool unstackAllPopup, bool unstackPreviousPopup, bool queue);

    /// The target's key; empty for an action that only removes the top view.
    std::string View;
    /// Runs behind the loading screen, and frees memory on the way.
    bool Loading = false;
    /// Stacks the target above the current view.
    bool Popup = false;
    /// Loads the target again even when it is stacked.
    bool Reload = false;
    /// Moves the target to the origin, at its depth in the stack.
    bool Reposition = true;
    /// Dims what is behind the popup.
    bool Overlay = true;
    bool UnstackAllPopup = false;
    bool UnstackPreviousPopup = false;
    /// Waits, rather than being dropped, while the flow is busy.
    bool Queue = false;
};

using ActionTable = OrderedMap<std::string, std::shared_ptr<ActionNode>>;

}
