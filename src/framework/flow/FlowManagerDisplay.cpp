/*
 * Carries out one action as a routine that runs over several frames: it pops views, loads the
 * target's scene, places the overlay and then opens, refocuses or informs the view. Views taken
 * off the main stack without being destroyed wait in a second stack, so they stay on screen until
 * the load is over. The overlay stack has one entry for each stacked view, so both must grow and
 * shrink together. The loading flag admits one display at a time and is released before the view
 * is told anything.
 */
#include "framework/flow/FlowHooks.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/loading/LoadingScreen.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Flow {

namespace {

void UnloadView(Ref<View> view) {
    if (!view) return;
    Scenes::Unload(view->GetObject().GetScene());
    // Unloading can take several frames, so the view is hidden at once.
    view->GetObject().SetActive(false);
}

// Comparing the scene matters on a reload without a loading screen: the old view, with the same
// name, is still there until the new one has loaded.
Ref<View> FindViewInScene(Ref<Scene> scene, const std::string& name) {
    Ref<View> found;
    for (const Ref<View>& view : FindComponents<View>())
        if (view->GetObject().GetScene() == scene && view->GetName() == name) found = view;
    return found;
}

}

Routine FlowManager::DisplayView(Action action, FlowParameters parameters, OnViewDisplayed onViewDisplayed,
                                 eLoadMode loadingMode) {
    // A display that arrives while another runs ends here, and its callback is not kept.
    if (std::exchange(m_IsLoading, true)) co_return;
    m_CurrentOnViewDisplayed = onViewDisplayed;
    const std::string target = RedirectAction ? RedirectAction(*action) : action->View;
    const std::shared_ptr<ViewNode> node = Views.contains(target) ? Views.at(target) : nullptr;
    // Noted before any view is popped, since GetViewParameters later passes it on as the view the
    // player came from.
    if (const auto current = GetCurrentViewNode()) m_LastActiveViewKey = current->Key;
    const bool wantsOverlay = action->Popup && action->Overlay;

    if (action->Loading) {
        ShowLoading(parameters);
        // Popping waits until the loading screen is fully up, because with it the old views are
        // destroyed at once and would be seen to vanish.
        while (IsLoadingScreenBusy())
            co_await NextFrame();
    }

    const int countBefore = m_ViewStack.GetCount();
    if (target.empty()) {
        PopView(false);
        RefreshOverlay(wantsOverlay, nullptr);
    } else if (!node) {
        Vevazez::LogFormat(ScriptName, "Can't display the view {0} as it isn't defined", target);
    } else if (countBefore > 0) {
        PopViewsFor(*action, *node);
        if (action->Loading) {
            RefreshOverlay(wantsOverlay, node.get());
            // By then the popped scenes are gone, and with them their hold on assets.
            co_await NextFrame();
            Resources::UnloadUnused();
        }
    }
    // Measured before the load pushes a view. Going from three views back to the first leaves 1 <
    // 3, so that view regains focus; an action aimed at the view already on top leaves the count
    // alone.
    const bool gainsFocus = m_ViewStack.GetCount() < countBefore;

    const bool loads = node && (!IsOnTop(target) || action->Reload);
    if (loads) co_await LoadView(action, node, parameters, loadingMode);

    // The old views have covered the screen during the load and can go now.
    DestroyViewToPop();
    if (!action->Loading) {
        RefreshOverlay(wantsOverlay, node.get());
        Resources::UnloadUnused();
    }
    // Released before the view's callbacks, so that these can trigger actions of their own.
    m_IsTriggeringAction = m_IsLoading = false;

    // The target did not come up: its key is undefined, its scene held no matching view, or the
    // stack ran empty. No view is opened and no observer notified.
    if (!GetCurrentView() || (!target.empty() && !IsOnTop(target))) {
        // Whatever is still stacked must stay usable.
        RefreshOverlay(false, GetCurrentViewNode().get());
        if (action->Loading) co_await HideLoadingScreen();
        RequestTouchInput(true);
        CheckForQueuedActions();
        co_return;
    }

    const Ref<View> view = GetCurrentView();
    const FlowParameters viewParameters = GetViewParameters(parameters);
    // Compared later to tell whether another action began during the callbacks or waits below.
    const int actionsBefore = m_ActionsStarted;
    FlowHooks::CamerasDue(view->GetKey());
    if (loads) Guarded(view->GetLogName(), [&] { view->OnViewLoaded(viewParameters); });

    // The flow is free from here on, so the view may have been sent away before it could open.
    const auto isGone = [&] {
        if (m_ActionsStarted == actionsBefore) return !view;
        return !view || !view->GetObject().IsActiveSelf() || view->GetState() == ViewStateId::Closing ||
               view->GetState() == ViewStateId::Closed;
    };
    // A newer action that uses the loading screen needs it to stay up, so this one must not hide
    // it.
    const bool isScreenTakenOver = m_ActionsStarted != actionsBefore && m_CurrentActionNode->Loading;
    if (action->Loading && !isScreenTakenOver) co_await HideLoadingScreen();
    if (isGone()) co_return;

    if (loads) {
        // Counted before the call, so IsBusy already holds while the view opens.
        ++m_OpeningViews;
        view->OpenView(viewParameters);
    } else if (gainsFocus) {
        ++m_OpeningViews;
        view->GainFocus(viewParameters);
    } else {
        // The view was on top all along and has nothing to open, so completion is reported right
        // away.
        view->HandleAction(action->Key, viewParameters);
        OnLoadingSequenceCompleted(onViewDisplayed);
    }
    NotifyObservers(viewParameters);
    CheckForQueuedActions();
}

void FlowManager::PopViewsFor(const ActionNode& action, const ViewNode& target) {
    const auto popDownTo = [&](int count) {
        while (m_ViewStack.GetCount() > count)
            PopView(action.Loading);
    };
    const int count = m_ViewStack.GetCount();

    if (const int index = m_ViewStack.IndexOf(target.Key); index >= 0) {
        // With the target at index 1 of four views, a plain action leaves two and uncovers it; a
        // reload leaves one, so that the target is loaded afresh.
        popDownTo(action.Reload ? index : index + 1);
    } else if (!action.Popup) {
        popDownTo(0);
    } else if (count > 1 && (action.UnstackAllPopup || action.UnstackPreviousPopup)) {
        // The bottom view always stays. Of four views, unstacking all popups leaves one and
        // unstacking the previous leaves three; the first flag wins when both are set.
        popDownTo(action.UnstackAllPopup ? 1 : count - 1);
        RefreshOverlay(action.Overlay, &target);
    }
}

Routine FlowManager::LoadView(Action action, std::shared_ptr<ViewNode> node, FlowParameters parameters,
                              eLoadMode loadingMode) {
    const std::shared_ptr<SceneLoad> load = Scenes::Load(node->Name, loadingMode);
    co_await load;

    const Ref<View> view = FindViewInScene(load->Result, node->Name);
    if (!view) {
        Vevazez::LogFormat(ScriptName,
                           "The scene object {0} was not found. A view's name must match the name of its scene object.",
                           node->Name);
        co_return;
    }

    view->SetKey(node->Key);
    Guarded(view->GetLogName(), [&] { view->OnViewLoading(parameters); });
    while (view && view->IsLoading())
        co_await NextFrame();
    // The view may have been destroyed during the wait.
    if (!view) co_return;

    if (action->Reposition) {
        // The count excludes the new view. With the default depths, a popup over one view lies at
        // -3 - 1 = -4, and the next at -5.
        const float popupDepth = s_PopupDepth + s_PopupDepthOffset * static_cast<float>(m_ViewStack.GetCount());
        view->GetObject().SetLocalPosition({0, 0, action->Popup ? popupDepth : 0});
    }
    m_ViewStack.Push(view);
    m_OverlayStack.push_back(action->Popup && action->Overlay);
}

FlowParameters FlowManager::GetViewParameters(const FlowParameters& parameters) const {
    // AddParameter keeps the first value of a key, so the order sets the priority: the origin,
    // then the action's parameters, then those of the view's node.
    FlowParameters merged{{ActionNode::FromParam, m_LastActiveViewKey}};
    for (const auto& [key, value] : parameters)
        AddParameter(merged, key, value);
    if (const auto node = GetCurrentViewNode())
        for (const auto& [key, value] : node->GetParameters())
            AddParameter(merged, key, value);
    return merged;
}

void FlowManager::PopView(bool destroyNow) {
    if (m_ViewStack.GetCount() == 0) return;
    const Ref<View> view = m_ViewStack.Pop();
    m_OverlayStack.pop_back();
    if (destroyNow)
        UnloadView(view);
    else
        m_ViewToPopStack.Push(view);
}

void FlowManager::DestroyViewToPop() {
    while (m_ViewToPopStack.GetCount() > 0)
        UnloadView(m_ViewToPopStack.Pop());
}

void FlowManager::RefreshOverlay(bool isWantedByAction, const ViewNode* node) {
    // The overlay stays while any stacked view wants it, even if the current action does not.
    if (!isWantedByAction && std::ranges::count(m_OverlayStack, true) == 0) {
        if (m_Overlay) m_Overlay->SetActive(false);
        return;
    }
    if (!m_Overlay && m_OverlayTemplate) m_Overlay = Instantiate(m_OverlayTemplate, {GetObject()});
    if (!m_Overlay) return;

    std::optional<float> offset = node ? node->OverlayOffset : std::nullopt;
    if (!offset && s_OverlayOffset != 0) offset = s_OverlayOffset;
    float depth = s_OverlayDepth;
    // The overlay never lies at a higher z than its set depth. With the default -2.9 and an offset
    // of 1, a top view at -4 gives -3, while one at 0 gives 1 and so keeps -2.9.
    if (offset && GetCurrentView())
        depth = std::min(depth, GetCurrentView()->GetObject().GetLocalPosition().z + *offset);
    m_Overlay->SetLocalPosition({0, 0, depth});
    m_Overlay->SetActive(true);
}

void FlowManager::SetLoadingScreen(Ref<LoadingScreen> screen) {
    if (m_LoadingScreen && m_LoadingScreen != screen) {
        Vevazez::LogWarning(ScriptName, "Tried to set a new loading screen while the previous was not destroyed");
        m_LoadingScreen->GetObject().Destroy();
    }
    m_LoadingScreen = screen;
}

bool FlowManager::IsLoadingScreenBusy() const { return m_LoadingScreen && m_LoadingScreen->IsBusy(); }

void FlowManager::ShowLoading(const FlowParameters& parameters) {
    if (!m_LoadingScreen && m_LoadingTemplate) m_LoadingScreen = Instantiate(m_LoadingTemplate);
    if (!m_LoadingScreen) return;
    m_LoadingScreen->GetObject().SetParent(GetObject());
    m_LoadingScreen->GetObject().SetLocalPosition({0, 0, s_LoadingDepth});
    m_LoadingScreen->Show(OnLoadingScreenShown, parameters);
}

Routine FlowManager::HideLoadingScreen() {
    if (!m_LoadingScreen) co_return;
    // Read before hiding, as the screen may no longer exist afterwards.
    const bool destroysItself = m_LoadingScreen->DestroyOnHidden;
    m_LoadingScreen->Hide(OnLoadingScreenHidden);
    while (IsLoadingScreenBusy())
        co_await NextFrame();
    if (!destroysItself) co_return;

    // Forgetting the screen lets ShowLoading create a new one. The frame in between lets its
    // object go before its assets are released.
    m_LoadingScreen = nullptr;
    co_await NextFrame();
    Resources::UnloadUnused();
}

}
