/*
 * Builds an action from an XML element or from values given in code. Either way the action's own
 * key is also stored among its parameters.
 */
#include "framework/flow/description/ActionNode.h"

#include "framework/flow/description/XmlAttributeCollectionExtensions.h"

namespace Kelto::Flow {

ActionNode::ActionNode(const XmlNode& element)
    : FlowNode("action", element.GetAttribute("key").value_or("")), View(element.GetAttribute("view").value_or("")) {
    using XmlAttributeCollectionExtensions::ReadOptional;
    ReadOptional(element, "loading", Loading);
    ReadOptional(element, "reload", Reload);
    ReadOptional(element, "popup", Popup);
    ReadOptional(element, "reposition", Reposition);
    ReadOptional(element, "overlay", Overlay);
    ReadOptional(element, "queue", Queue);
    ReadOptional(element, "unstackAllPopup", UnstackAllPopup);
    ReadOptional(element, "unstackPreviousPopup", UnstackPreviousPopup);
    AddParameter(ActionParam, Key);
    ReadParameters(element);
}

// The flags are all of one type, so a swapped pair still compiles. Popup comes before reload here,
// unlike in the reading above.
ActionNode::ActionNode(std::string key, std::string view, bool loading, bool popup, bool reload, bool reposition,
                       bool overlay, bool unstackAllPopup, bool unstackPreviousPopup, bool queue)
    : FlowNode("action", std::move(key)), View(std::move(view)), Loading(loading), Popup(popup), Reload(reload),
      Reposition(reposition), Overlay(overlay), UnstackAllPopup(unstackAllPopup),
      UnstackPreviousPopup(unstackPreviousPopup), Queue(queue) {
    // This reads the member, since the argument has been moved from.
    AddParameter(ActionParam, Key);
}

}
