/*
 * Builds the view and action tables from XML flow files, which the launch and display code then
 * look up by key. Loading reads the default files first, then the given one, and passes each
 * through settings, actions and views in turn. Within a load the first definition of a key stays,
 * while overrides replace what is there. Initialize puts the results in place, so it has to run
 * before a first view can be shown.
 */
#include "framework/flow/FlowManager.h"
#include "framework/flow/description/XmlAttributeCollectionExtensions.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Flow {

namespace {

/// A document with any other root counts as empty.
XmlNode ParseFlowFile(const TextAsset& file) {
    XmlNode root = XmlNode::Parse(file.GetText(), file.GetResourceKey());
    return root.Name == "flow" ? root : XmlNode();
}

std::vector<std::shared_ptr<TextAsset>> GatherFlowFiles(const std::string& path) {
    std::vector<std::shared_ptr<TextAsset>> files = Resources::LoadAll<TextAsset>(FlowManager::DefaultPath);
    // The default path is a folder that is already gathered, so it is not loaded again as a file.
    // The error ends the guarded block in Load, which then discards what it has read.
    if (path != FlowManager::DefaultPath && !files.emplace_back(Resources::Load<TextAsset>(path)))
        throw Error(fmt::format("There is no flow description \"{}\"", path));
    return files;
}

}

FlowManager::FlowManagerXMLData FlowManager::Load(const std::string& path) {
    FlowManagerXMLData data;
    const bool wasRead = Guarded(ScriptName, [&] {
        for (const auto& file : GatherFlowFiles(path)) {
            const XmlNode root = ParseFlowFile(*file);
            // Settings are static and not part of the returned data, so they outlast a later fault
            // that empties the tables.
            ReadFlowSettings(root);
            for (const XmlNode* element : root.FindChildren("action")) {
                const auto action = std::make_shared<ActionNode>(*element);
                if (!data.FlowActions.try_emplace(action->Key, action).second)
                    Vevazez::LogFormat(ScriptName, "An action with the key {0} already exists in the FlowManager",
                                       action->Key);
            }
            ProcessXmlViewNodes(root, data.Views);
        }
    });
    return wasRead ? data : FlowManagerXMLData();
}

void FlowManager::LoadOverrides(const std::string& path, ViewTable& views, ActionTable& actions) {
    const auto file = Resources::Load<TextAsset>(path);
    if (!file || file->GetText().empty()) return;
    XmlNode root;
    if (!Guarded(ScriptName, [&] { root = ParseFlowFile(*file); })) return;

    for (const XmlNode* element : root.FindChildren("action")) {
        const auto action = std::make_shared<ActionNode>(*element);
        // Assignment lets the last definition win, unlike try_emplace in Load.
        actions[action->Key] = action;
    }
    // Overrides go through a table of their own because ProcessXmlViewNodes keeps a key that
    // exists; reading straight into the live views would replace nothing.
    ViewTable overrides;
    ProcessXmlViewNodes(root, overrides);
    AddRange(views, overrides, true);
}

void FlowManager::ProcessXmlViewNodes(const XmlNode& document, ViewTable& loadedViews) {
    if (document.Name != "flow") return;
    for (const XmlNode* element : document.FindChildren("view")) {
        const std::string key = element->GetAttribute("key").value_or("");
        if (key.empty()) continue;
        if (loadedViews.contains(key))
            Vevazez::LogWarningFormat(ScriptName, "A view with the key {0} already exists", key);
        else
            loadedViews[key] = std::make_shared<ViewNode>(*element);
    }
}

void FlowManager::ReadFlowSettings(const XmlNode& root) {
    using XmlAttributeCollectionExtensions::ReadOptional;
    ReadOptional(root, "clearActionQueue", s_ClearActionQueue);
    ReadOptional(root, "loadingDepth", s_LoadingDepth);
    ReadOptional(root, "overlayDepth", s_OverlayDepth);
    ReadOptional(root, "overlayOffset", s_OverlayOffset);
    ReadOptional(root, "popupDepth", s_PopupDepth);
    ReadOptional(root, "popupDepthOffset", s_PopupDepthOffset);
}

void FlowManager::Initialize(const std::string& path, const std::string& overridesPath,
                             const std::string& initialViewKey) {
    if (!path.empty()) {
        FlowManagerXMLData data = Load(path);
        // The old tables go even when Load came back empty after a fault.
        Views = std::move(data.Views);
        FlowActions = std::move(data.FlowActions);
        m_IsTriggeringAction = m_IsLoading = false;
    }
    if (!overridesPath.empty()) LoadOverrides(overridesPath, Views, FlowActions);
    if (!initialViewKey.empty()) m_InitialViewKey = initialViewKey;
}

}
