#pragma once

#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "framework/flow/IConfirmationDialog.h"
#include "framework/flow/ViewStack.h"
#include "framework/flow/description/ViewNode.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto::Platforms::Android {
class IButton;
}

namespace Kelto::Flow {

class CloudSyncListener;
class LoadingScreen;

/// Turns named actions into changes of screen, as the flow description says. Screens never load each other:
///
///     FlowManager::Instance()->TriggerAction("GO_TO_RECIPE_BOOK", {{"PAGE", 2}});
///
/// Observers are notified with the view's `FlowParameters` at the end of every display.
class FlowManager : public SingletonComponent<FlowManager> {
public:
    /// Runs once the target has opened, regained focus or handled the action.
    using OnViewDisplayed = Callback<>;

    struct FlowManagerXMLData {
        ViewTable Views;
        ActionTable FlowActions;
    };

    static constexpr const char* ScriptName = "FlowManager";
    /// Every file in this folder is part of the description.
    static constexpr const char* DefaultPath = "XML/Flow";
    static constexpr float LoadingDepth = -75;
    static constexpr float PopupDepth = -3;
    static constexpr float PopupDepthOffset = -1;
    static constexpr float OverlayDepth = -2.9f;
    /// How far above the top view a view node may place the overlay; it places it here unless it says otherwise.
    static constexpr float OverlayOffset = 1;

    /// While it has handlers, the back key runs them and does nothing else.
    Event<> BackButtonReleased;
    /// With `Portrait` or `LandscapeLeft`, whichever way up the device is.
    Event<ScreenOrientation> OrientationChanged;
    /// When set, gives the key of the view to display in place of the action's own.
    Callback<std::string(const ActionNode&)> RedirectAction;

    ViewTable Views;
    ActionTable FlowActions;

    // The description

    /// The default files, then the one at `path`. A fault in any of them is logged, and gives empty tables.
    static FlowManagerXMLData Load(const std::string& path);
    /// Replaces whole views and global actions. The file need not exist.
    static void LoadOverrides(const std::string& path, ViewTable& views, ActionTable& actions);
    static void ProcessXmlViewNodes(const XmlNode& document, ViewTable& loadedViews);
    /// An empty argument leaves its part as it is.
    void Initialize(const std::string& path, const std::string& overridesPath, const std::string& initialViewKey);

    // Launching

    void Launch();
    void Launch(const std::string& path, const std::string& overridesPath, const std::string& initialViewKey);
    /// From a view's own scene, swaps that scene for the same view loaded through the flow.
    void LaunchFromScene(Ref<Scene> scene);
    void LaunchWithAction(const std::string& path, const std::string& initialViewKey, bool clearViews,
                          OnViewDisplayed onViewDisplayed, std::string actionOnLoaded, FlowParameters actionParameters);

    // Actions

    /// False when the action was refused, dropped or queued.
    bool TriggerAction(const std::string& actionKey, const FlowParameters& parameters = {},
                       OnViewDisplayed onViewDisplayed = {}, eLoadMode loadingMode = eLoadMode::ADDITIVE);
    /// A key that is there already is logged, and keeps its value.
    static void AddParameter(FlowParameters& parameters, const std::string& key, const std::any& value);

    bool IsBusy() const { return m_IsTriggeringAction || m_IsLoading || m_ClosingViews > 0 || m_OpeningViews > 0; }
    Ref<View> GetCurrentView() const { return m_ViewStack.Peek(); }
    std::shared_ptr<ViewNode> GetCurrentViewNode() const;
    bool IsViewOnTheStack(std::string_view viewKey) const { return m_ViewStack.IndexOf(viewKey) >= 0; }
    /// Without `destroyNow` the view stays on screen until the end of the next display.
    void PopView(bool destroyNow);

    const std::string& GetLastActiveViewKey() const { return m_LastActiveViewKey; }
    void SetLastActiveViewKey(std::string key) { m_LastActiveViewKey = std::move(key); }
    const std::string& GetLastUsedActionKey() const { return m_LastUsedActionKey; }
    void SetLastUsedActionKey(std::string key) { m_LastUsedActionKey = std::move(key); }
    /// Whether touch handling is off during a change of screen.
    bool IsIgnoringTouches() const { return m_IsIgnoringTouches; }
    void SetIgnoringTouches(bool isIgnoring) { m_IsIgnoringTouches = isIgnoring; }

    /// New root objects then go to the view's scene, and are unloaded with it.
    void SetActiveScene(Ref<View> view);
    void ResetActiveScene();

    // What views report

    void OnViewClosedOrFocusLost(const FlowParameters& parameters);
    void OnViewOpenedOrFocusGained();
    void OnLoadingSequenceCompleted(OnViewDisplayed viewDisplayedDelegate);

    // The loading screen and the overlay

    Callback<> OnLoadingScreenShown;
    Callback<> OnLoadingScreenHidden;

    Ref<LoadingScreen> GetLoadingScreen() const { return m_LoadingScreen; }
    void SetLoadingScreen(Ref<LoadingScreen> screen);
    void SetLoadingScreenTemplate(Ref<LoadingScreen> screen) { m_LoadingTemplate = screen; }
    void SetOverlayTemplate(Ref<SceneObject> overlay) { m_OverlayTemplate = overlay; }

    // The device

    Ref<Platforms::Android::IButton> GetBackButton() const { return m_BackButton; }
    void SetBackButton(Ref<Platforms::Android::IButton> button);
    const std::vector<Callback<>>& BackButtonReleasedAction() const { return BackButtonReleased.GetHandlers(); }
    void ClearBackButtonAction() { BackButtonReleased.Clear(); }
    void SetAppQuitConfirmationDialog(std::shared_ptr<IConfirmationDialog> dialog) { m_QuitDialog = std::move(dialog); }
    void SetCloudSyncOnSceneChangeEnabled(bool isEnabled);

protected:
    using SingletonComponent::Initialize;

    void WhenCreated() override;
    void EachFrame() override;

private:
    using Action = std::shared_ptr<const ActionNode>;

    struct QueuedAction {
        Callback<> Run;
        /// When set, it runs only while this view is current.
        std::shared_ptr<ViewNode> Node;
    };

    static constexpr const char* InitializationScene = "Initialization";

    static void ReadFlowSettings(const XmlNode& root);

    void ShowFirstView(const std::string& viewKey, OnViewDisplayed onViewDisplayed, eLoadMode loadingMode);
    Routine SwapSceneForView(Ref<Scene> scene, std::string viewKey);
    void OnFinishLaunching();
    void OnBackButtonPressed();

    Action FindAction(const ViewNode* node, const std::string& actionKey) const;
    void QueueAction(const std::string& actionKey, const FlowParameters& parameters, OnViewDisplayed onViewDisplayed,
                     eLoadMode loadingMode);
    void CheckForQueuedActions();
    /// Gives the end of the log line when the action cannot start.
    std::optional<std::string> StartAction(const std::string& actionKey, FlowParameters parameters,
                                           OnViewDisplayed onViewDisplayed, eLoadMode loadingMode);
    /// Returns whether any view was asked to close or to lose focus.
    bool DismissViews(const ActionNode& action, const FlowParameters& parameters);
    bool IsViewWillUnload(int index, const ActionNode& action) const;
    bool IsOnTop(std::string_view viewKey) const;
    void RequestTouchInput(bool isEnabled) const;

    Routine DisplayView(Action action, FlowParameters parameters, OnViewDisplayed onViewDisplayed,
                        eLoadMode loadingMode);
    void PopViewsFor(const ActionNode& action, const ViewNode& target);
    Routine LoadView(Action action, std::shared_ptr<ViewNode> node, FlowParameters parameters, eLoadMode loadingMode);
    FlowParameters GetViewParameters(const FlowParameters& parameters) const;
    void DestroyViewToPop();
    void RefreshOverlay(bool isWantedByAction, const ViewNode* node);
    void ShowLoading(const FlowParameters& parameters);
    Routine HideLoadingScreen();
    bool IsLoadingScreenBusy() const;

    // The root of any description file may set these.
    static inline bool s_ClearActionQueue = true;
    static inline float s_LoadingDepth = LoadingDepth;
    static inline float s_OverlayDepth = OverlayDepth;
    static inline float s_OverlayOffset = 0;
    static inline float s_PopupDepth = PopupDepth;
    static inline float s_PopupDepthOffset = PopupDepthOffset;

    ViewStack m_ViewStack;
    ViewStack m_ViewToPopStack;
    /// For each stacked view, whether it wants the overlay.
    std::vector<bool> m_OverlayStack;
    std::string m_LastActiveViewKey;
    std::string m_LastUsedActionKey;

    bool m_IsTriggeringAction = false;
    bool m_IsLoading = false;
    bool m_IsIgnoringTouches = true;
    int m_ClosingViews = 0;
    int m_OpeningViews = 0;
    int m_ActionsStarted = 0;
    Action m_CurrentActionNode;
    OnViewDisplayed m_CurrentOnViewDisplayed;
    eLoadMode m_CurrentLoadMode = eLoadMode::SINGLE;
    std::shared_ptr<ViewNode> m_ViewNodeOnActionTriggered;
    std::vector<std::shared_ptr<QueuedAction>> m_QueuedActions;

    std::string m_InitialViewKey;
    OnViewDisplayed m_OnFinishLaunching;
    std::string m_ActionOnLaunch;
    FlowParameters m_ActionParametersOnLaunch;

    Ref<LoadingScreen> m_LoadingTemplate;
    Ref<LoadingScreen> m_LoadingScreen;
    Ref<SceneObject> m_OverlayTemplate;
    Ref<SceneObject> m_Overlay;

    Ref<Platforms::Android::IButton> m_BackButton;
    std::shared_ptr<IConfirmationDialog> m_QuitDialog;
    Ref<CloudSyncListener> m_CloudSyncListener;
    ScreenOrientation m_PreviousOrientation = ScreenOrientation::Unknown;
};

}
