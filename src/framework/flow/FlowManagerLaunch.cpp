/*
 * Starts the flow and turns device input into events and actions. Each way of launching ends in
 * ShowFirstView, which wraps the view's key in a plain action and hands it to the display routine,
 * so the tables must be filled by then. A launch with an action stores its callback, action and
 * parameters in members until the first view is up.
 */
#include "framework/flow/FlowHooks.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/platform/android/BackButton.h"
#include "framework/flow/startup/CloudSyncListener.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Flow {

void FlowManager::WhenCreated() {
    SingletonComponent::WhenCreated();
    m_CloudSyncListener = GetObject().AddComponent<CloudSyncListener>();
}

void FlowManager::EachFrame() {
    ScreenOrientation orientation = Screen::GetOrientation();
    if (orientation == ScreenOrientation::PortraitUpsideDown) orientation = ScreenOrientation::Portrait;
    if (orientation == ScreenOrientation::LandscapeRight) orientation = ScreenOrientation::LandscapeLeft;
    // Orientations are folded first, so turning a device upside down raises nothing. The first
    // frame compares with Unknown, and so reports the starting orientation.
    if (std::exchange(m_PreviousOrientation, orientation) != orientation) OrientationChanged(orientation);
}

void FlowManager::SetCloudSyncOnSceneChangeEnabled(bool isEnabled) {
    if (m_CloudSyncListener) m_CloudSyncListener->AllowPushCloudValues = isEnabled;
}

void FlowManager::Launch() {
    if (m_InitialViewKey.empty())
        Vevazez::LogError(ScriptName, "Cannot launch flow. m_InitialViewKey is null/empty. Was Initialize() called?");
    else
        ShowFirstView(m_InitialViewKey, {}, eLoadMode::ADDITIVE);
}

void FlowManager::Launch(const std::string& path, const std::string& overridesPath, const std::string& initialViewKey) {
    Initialize(path, overridesPath, initialViewKey);
    ShowFirstView(initialViewKey, {}, eLoadMode::ADDITIVE);
}

void FlowManager::LaunchFromScene(Ref<Scene> scene) {
    if (scene->GetName() == InitializationScene) return Launch();
    // Scenes are loaded by a view's name and not its key, so the name leads back to the key.
    const auto found =
        std::ranges::find_if(Views, [&](const auto& view) { return view.second->Name == scene->GetName(); });
    StartRoutine(SwapSceneForView(scene, found == Views.end() ? "" : found->first));
}

// The key is taken by value because the routine outlives the caller's string.
Routine FlowManager::SwapSceneForView(Ref<Scene> scene, std::string viewKey) {
    co_await Scenes::Unload(scene);
    // Empty paths keep the tables already loaded.
    Launch({}, {}, viewKey);
    Resources::UnloadUnused();
}

void FlowManager::LaunchWithAction(const std::string& path, const std::string& initialViewKey, bool clearViews,
                                   OnViewDisplayed onViewDisplayed, std::string actionOnLoaded,
                                   FlowParameters actionParameters) {
    Initialize(path, {}, {});
    m_OnFinishLaunching = std::move(onViewDisplayed);
    m_ActionOnLaunch = std::move(actionOnLoaded);
    m_ActionParametersOnLaunch = std::move(actionParameters);
    if (clearViews) {
        while (m_ViewStack.GetCount() > 0)
            PopView(true);
        // With no views left nothing wants the overlay, so this hides it.
        RefreshOverlay(false, nullptr);
    }
    ShowFirstView(initialViewKey, {this, &FlowManager::OnFinishLaunching}, m_CurrentLoadMode);
}

void FlowManager::ShowFirstView(const std::string& viewKey, OnViewDisplayed onViewDisplayed, eLoadMode loadingMode) {
    // An unknown key starts nothing, so the callback does not run either.
    if (!Views.contains(viewKey)) return;
    // This is no popup, so views already stacked are popped, down to the target if it is among
    // them. Repositioning puts a newly loaded view at depth 0.
    const auto action =
        std::make_shared<ActionNode>("", viewKey, false, false, false, /*reposition*/ true, false, false, false, false);
    StartRoutine(DisplayView(action, {}, std::move(onViewDisplayed), loadingMode));
}

void FlowManager::OnFinishLaunching() {
    // Taken out of its member before the call, so it runs once for each launch.
    std::exchange(m_OnFinishLaunching, {})();
    const std::string action = std::exchange(m_ActionOnLaunch, {});
    const FlowParameters parameters = std::exchange(m_ActionParametersOnLaunch, FlowParameters());
    if (!action.empty()) TriggerAction(action, parameters);
}

void FlowManager::SetBackButton(Ref<Platforms::Android::IButton> button) {
    // Without this the previous button would go on driving the flow.
    if (m_BackButton) m_BackButton->Pressed.Remove(this, &FlowManager::OnBackButtonPressed);
    m_BackButton = button;
    if (m_BackButton) m_BackButton->Pressed.AddOnce(this, &FlowManager::OnBackButtonPressed);
}

void FlowManager::OnBackButtonPressed() {
    const std::shared_ptr<ViewNode> node = GetCurrentViewNode();
    if (!node) return;
    // Touches are off while the screen changes, and also while something shown over the game, such as an
    // advertisement, holds them; that one takes the back key through the handlers.
    const bool isTouchInputEnabled = FlowHooks::IsTouchInputEnabled();
    // Handlers are skipped only when touches are off and the flow is busy, which means a change of
    // screen; the key is then dropped below.
    if (!BackButtonReleased.IsEmpty() && (isTouchInputEnabled || !IsBusy())) return BackButtonReleased();
    if (!isTouchInputEnabled) return;

    // Exiting takes precedence over a default action, even when no dialog is set.
    if (node->ExitsOnBack) {
        if (m_QuitDialog) m_QuitDialog->Show();
    } else if (!node->DefaultAction.empty()) {
        TriggerAction(node->DefaultAction);
    }
}

}
