/*
 * Carries out actions that change the stack of views. A request is checked and recorded, then the
 * views that must go are told to close, or the top one to lose focus. Once the last of them has
 * reported back DisplayView starts; it starts at once if there is none to wait for. Views that
 * open report back in the same way, and the last one triggers the caller's callback. The m_Current
 * fields carry the action across these steps, and a request made meanwhile can wait in a queue for
 * CheckForQueuedActions.
 */
#include "framework/flow/FlowManager.h"

#include "framework/flow/FlowHooks.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Flow {

REGISTER_TYPE(FlowManager, SingletonComponentBase);

namespace {

std::string ParameterToText(const std::any& value) {
    if (!value.has_value()) return "null";
    return ConvertValue<std::string>(value).value_or(SimpleTypeName(value.type()));
}

void LeaveActionBreadcrumb(const ActionNode& action, const FlowParameters& parameters) {
    Vevazez::Attributes attributes;
    for (const auto& [key, value] : parameters)
        attributes[key] = ParameterToText(value);
    Vevazez::LogBacktraceBreadcrumb("Kelto:Flow:Action: " + action.Key, eLogLevel::INFO, attributes);
}

}

// Null when the stack has no current view or when its key isn't in Views; StartAction refuses in
// both cases.
std::shared_ptr<ViewNode> FlowManager::GetCurrentViewNode() const {
    const Ref<View> view = GetCurrentView();
    return view && Views.contains(view->GetKey()) ? Views.at(view->GetKey()) : nullptr;
}

bool FlowManager::IsOnTop(std::string_view viewKey) const {
    return GetCurrentView() && GetCurrentView()->GetKey() == viewKey;
}

void FlowManager::SetActiveScene(Ref<View> view) { Scenes::SetActive(view->GetObject().GetScene()); }
void FlowManager::ResetActiveScene() { Scenes::SetActive(Scenes::FindLoaded(InitializationScene)); }

void FlowManager::AddParameter(FlowParameters& parameters, const std::string& key, const std::any& value) {
    // The first value stays. StartAction adds the action's own parameters to the caller's, so if
    // the caller passes 7 and the action defines 3 under the same key, 7 is used and both are
    // logged.
    if (parameters.try_emplace(key, value).second) return;
    Vevazez::LogFormat(ScriptName, R"(Tried to add the parameter {0} twice with the values "{1}" and "{2}")", key,
                       ParameterToText(parameters.at(key)), ParameterToText(value));
}

bool FlowManager::TriggerAction(const std::string& actionKey, const FlowParameters& parameters,
                                OnViewDisplayed onViewDisplayed, eLoadMode loadingMode) {
    if (IsBusy()) {
        // The result is false even if the action was queued: it tells only that nothing has
        // started now.
        QueueAction(actionKey, parameters, std::move(onViewDisplayed), loadingMode);
        return false;
    }

    std::optional<std::string> refusal;
    m_IsTriggeringAction = true;
    try {
        refusal = StartAction(actionKey, parameters, std::move(onViewDisplayed), loadingMode);
    } catch (...) {
        // Without this reset a throw would leave the flag set after the attempt is over.
        m_IsTriggeringAction = false;
        throw;
    }
    m_IsTriggeringAction = false;
    if (refusal) Vevazez::LogFormat(ScriptName, "Can't trigger the action {0} as {1}", actionKey, *refusal);
    return !refusal;
}

// The view's own action hides one with the same key in FlowActions, which is also searched when
// the node is null.
FlowManager::Action FlowManager::FindAction(const ViewNode* node, const std::string& actionKey) const {
    if (Action own = node ? node->GetAction(actionKey) : nullptr) return own;
    return FlowActions.contains(actionKey) ? FlowActions.at(actionKey) : nullptr;
}

// Returns the reason for a refusal, worded to follow "as" in the log line, or nothing when the
// action has started.
std::optional<std::string> FlowManager::StartAction(const std::string& actionKey, FlowParameters parameters,
                                                    OnViewDisplayed onViewDisplayed, eLoadMode loadingMode) {
    const std::shared_ptr<ViewNode> node = GetCurrentViewNode();
    if (!node) return "the current view is null";
    const Action action = FindAction(node.get(), actionKey);
    if (!action) return "it isn't defined in the view " + node->Key;
    m_LastUsedActionKey = action->Key;
    if (!action->View.empty() && !Views.contains(action->View)) return "the view " + action->View + " isn't defined";

    for (const auto& [key, value] : action->GetParameters())
        AddParameter(parameters, key, value);
    LeaveActionBreadcrumb(*action, parameters);
    // The view's last chance to refuse: touch input, the action count and the m_Current fields are
    // still untouched here.
    if (!GetCurrentView()->OnTriggerAction(action->Key, parameters))
        return "the current view " + node->Key + " canceled it in the virtual function OnTriggerAction";

    RequestTouchInput(false);
    ++m_ActionsStarted;
    m_ViewNodeOnActionTriggered = node;
    // These fields must be set before DismissViews, because a view that reports back during that
    // call makes OnViewClosedOrFocusLost read them.
    m_CurrentActionNode = action;
    m_CurrentOnViewDisplayed = onViewDisplayed;
    m_CurrentLoadMode = loadingMode;
    if (!DismissViews(*action, parameters)) StartRoutine(DisplayView(action, parameters, onViewDisplayed, loadingMode));
    return std::nullopt;
}

// Returns true if a view has been told to close or lose focus, so the display has to wait for its
// report. False lets the caller start the display at once.
bool FlowManager::DismissViews(const ActionNode& action, const FlowParameters& parameters) {
    // A new screen that is opened from a popup sweeps the stack away without asking.
    const bool isNewScreen = !action.Popup && !action.View.empty() && !IsViewOnTheStack(action.View);
    if (isNewScreen && m_ViewStack.GetCount() >= 2 && !action.UnstackAllPopup && !action.UnstackPreviousPopup)
        return false;

    // Gathered before the first is closed, so that a stack that changes during closing can't upset
    // the indexes.
    std::vector<Ref<View>> leaving;
    for (int i = 0; i < m_ViewStack.GetCount(); ++i) {
        const Ref<View> view = m_ViewStack[i];
        if (view && (action.Reload || view->GetKey() != action.View) && IsViewWillUnload(i, action))
            leaving.push_back(view);
    }
    if (!leaving.empty()) {
        // The full count is set before the first call; a view that reports at once would otherwise
        // bring it to zero while others are still to close.
        m_ClosingViews = static_cast<int>(leaving.size());
        for (const Ref<View>& view : leaving)
            view->CloseView(parameters);
        return true;
    }

    // An action without a target, or with its target already on top, needs no loss of focus.
    // Otherwise the top view stays on the stack and its report is the one awaited.
    if (action.View.empty() || IsOnTop(action.View)) return false;
    m_ClosingViews = 1;
    GetCurrentView()->LoseFocus(parameters);
    return true;
}

bool FlowManager::IsViewWillUnload(int index, const ActionNode& action) const {
    const bool isTop = index == m_ViewStack.GetCount() - 1;
    const int target = m_ViewStack.IndexOf(action.View);
    // An action that is no popup clears every index if it names a view, though DismissViews spares
    // the target unless it is reloaded. Without a view it takes the top one.
    if (!action.Popup && (!action.View.empty() || isTop)) return true;
    // What lies above the target goes too: with three views and a popup action to the one at index
    // 0, those at 1 and 2 unload.
    return (isTop && (action.View.empty() || action.UnstackPreviousPopup)) || (action.UnstackAllPopup && index > 0) ||
           (action.Reload && m_ViewStack[index]->GetKey() == action.View) || (target >= 0 && target < index);
}

void FlowManager::OnViewClosedOrFocusLost(const FlowParameters& parameters) {
    // The display gets the parameters handed over by the last view to report.
    if (--m_ClosingViews <= 0 && m_CurrentActionNode)
        StartRoutine(DisplayView(m_CurrentActionNode, parameters, m_CurrentOnViewDisplayed, m_CurrentLoadMode));
}

void FlowManager::OnViewOpenedOrFocusGained() {
    if (--m_OpeningViews <= 0) OnLoadingSequenceCompleted(m_CurrentOnViewDisplayed);
}

// The delegate is taken by value because the callback may start an action that overwrites
// m_CurrentOnViewDisplayed.
void FlowManager::OnLoadingSequenceCompleted(OnViewDisplayed viewDisplayedDelegate) {
    const int actionsBefore = m_ActionsStarted;
    Guarded(ScriptName, viewDisplayedDelegate);
    // If the callback has started the next change of screen, touches stay off until that one ends.
    if (m_ActionsStarted == actionsBefore || !IsBusy()) RequestTouchInput(true);
}

void FlowManager::RequestTouchInput(bool isEnabled) const {
    if (m_IsIgnoringTouches) FlowHooks::TouchInputRequested(isEnabled);
}

void FlowManager::QueueAction(const std::string& actionKey, const FlowParameters& parameters,
                              OnViewDisplayed onViewDisplayed, eLoadMode loadingMode) {
    const bool isOfStartingView = m_ViewNodeOnActionTriggered && m_ViewNodeOnActionTriggered->GetAction(actionKey);
    const std::shared_ptr<ViewNode> node = isOfStartingView ? m_ViewNodeOnActionTriggered : GetCurrentViewNode();
    const Action action = FindAction(node.get(), actionKey);
    // An unknown action, or one not marked Queue, is dropped without a log line.
    if (!action || !action->Queue) return;

    const Callback<> run(this, [=, this] { TriggerAction(actionKey, parameters, onViewDisplayed, loadingMode); });
    // An action that belongs to the view where the change began is tied to that view's node and
    // waits until it is current again. A null node lets the entry run on whichever view handles
    // the queue.
    m_QueuedActions.push_back(std::make_shared<QueuedAction>(QueuedAction{run, isOfStartingView ? node : nullptr}));
}

void FlowManager::CheckForQueuedActions() {
    if (GetCurrentView() && GetCurrentView()->HandlesQueuedActions()) {
        // An entry may queue itself again, or start a display with a pass of its own.
        for (const std::shared_ptr<QueuedAction>& entry : std::vector(m_QueuedActions)) {
            const bool isDue = !entry->Node || entry->Node == GetCurrentViewNode();
            // Erasing comes before running, so a nested pass can't run the entry again, and an
            // entry that such a pass has already taken is skipped here.
            if (isDue && std::erase(m_QueuedActions, entry) > 0) entry->Run();
        }
    }
    const std::shared_ptr<ViewNode> node = GetCurrentViewNode();
    // This also drops entries that weren't due and those queued again during the loop.
    if (s_ClearActionQueue || (node && node->ClearActionQueue)) m_QueuedActions.clear();
    // With no starting node, QueueAction looks keys up from the current view.
    m_ViewNodeOnActionTriggered = nullptr;
}

}
