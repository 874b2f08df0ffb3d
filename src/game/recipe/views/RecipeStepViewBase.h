#pragma once

#include "framework/flow/views/View.h"
#include "framework/foundation/pausing/StoppableRoutine.h"
#include "game/recipe/model/RecipeStep.h"

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {

class ApplianceToolSelectionButton;
class BakingTrayController;
class ConfettiMaker;
class IBakingOrdersService;
class RecipeItem;
class RecipeStepListener;
class SceneSetup;
class StepItemPositionner;

/// What all step screens share; derive from `RecipeStepView<T>`. An override of a link in these chains calls the base,
/// or continues the chain itself:
///
///     OnViewLoaded > OnStepViewLoaded > (Reset) > LoadStep
///     StartOpeningSequence > OnItemDisplayStarted > OnDisplayCompleted > OnViewOpened > OnApplianceSelection
///         > (InitAppliance) > OnStepStarted, and in time the kind's ShowNextButton
///     OnStepFinish > StepFinish > OnOutro > (OnOutroVOsEnded) > OnNextStep > OnStepChanged
///     StartClosingSequence > OnPayoffEnded > OnHideCompleted > OnViewClosed
class RecipeStepViewBase : public View {
public:
    enum class eStepState { LOADING, PLAYING, STEP_CLOSING, GOING_TO_PREVIOUS, GOING_TO_NEXT, EXITING };

    static constexpr int NEXT_BUTTON_ID = 100;
    static constexpr float CONFETTI_DURATION = 4;
    static constexpr const char* MORE_APPS_LOCATION = "InGame";
    static constexpr const char* EXIT_WITHOUT_ANIMATION_KEY = "ExitNoAnim";
    /// It carries "ApplianceList" (a vector of strings) and "CurrentStepID"; the menu answers with the name chosen.
    static constexpr const char* APPLIANCE_MENU_ACTION = "OPEN_APPLIANCE_MENU";
    static constexpr const char* SELECTED_APPLIANCE_KEY = "SelectedAppliance";
    /// The step parameter that holds a `RecipeIngredient`, by value.
    static constexpr const char* INGREDIENT_PARAMETER = "Ingredient";
    static constexpr const char* TELEMETRY_SELECTED_APPLIANCE_KEY = "ApplianceSelected";
    static constexpr const char* TELEMETRY_ITEM_SELECTED = "ItemSelected";
    static constexpr const char* ADD_ITEM_EVENT_NAME = "ADD_ITEM_EVENT";
    static constexpr const char* ADD_ITEM_DENIED_EVENT_NAME = "ADD_ITEM_DENIED_EVENT";
    static constexpr const char* ADD_ITEM_CUSTOM_VO_KEY = "ADD_ITEM";

    static void Describe(Fields<RecipeStepViewBase>& fields);

    const std::shared_ptr<RecipeStep>& GetRecipeStep() const { return m_RecipeStep; }
    eStepState GetStepState() const { return m_StepState; }
    Ref<UIButton> GetNextButton() const { return m_NextButton; }
    Ref<ApplianceTool> GetCurrentApplianceTool() const { return m_CurrentApplianceTool; }
    Ref<BakingTrayController> GetTrayController() const { return m_TrayController; }
    /// The one that the step chose, if the scene has it.
    Ref<SceneSetup> GetSceneSetup() const;

    /// False when the step has no cues of that key.
    virtual bool PlayCustomVO(const std::string& customVOKey);
    virtual bool PlayPromptVO(const std::string& promptVOKey);
    virtual void PausePrompt();
    virtual void ResumePrompt();

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewLoaded(const FlowParameters& parameters) override;
    void StartOpeningSequence() override;
    void OnViewOpened() override;
    void StartFocusLosingSequence() override;
    void OnFocusGain() override;
    void CloseView(const FlowParameters& parameters) override;
    void StartClosingSequence() override;
    void OnViewClosed() override;

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    // Loading and opening

    virtual bool AcceptsStep(const RecipeStep& step) const = 0;
    virtual void OnStepViewLoaded(const FlowParameters& parameters);
    /// Undoes what the step added, when the child goes back from it or to it.
    virtual void Reset();
    virtual void LoadStep();
    virtual void LoadTray();
    virtual void InitTray();
    virtual void LoadSceneSetups();
    virtual void SetupVOAnimation();
    virtual void OnItemDisplayStarted();
    virtual void OnDisplayCompleted();
    virtual void OnStepStarted();
    virtual void BeginPausePanelStep(bool showPauseButton);
    bool IsPreviousViewMainMenu() const { return m_FromView == "MAIN_MENU"; }

    // Finishing and closing

    virtual void ShowNextButton();
    virtual void HideNextButton();
    virtual void OnStepFinish();
    virtual void StepFinish();
    virtual void OnOutro();
    virtual void OnOutroVOsEnded();
    virtual void OnNextStep();
    virtual void OnPreviousStep();
    virtual void OnQuit();
    virtual void OnStepChanged();
    virtual void PlayConfetti();
    virtual void OnPayoffEnded();
    virtual void OnHideCompleted();

    // Items

    /// It slides in, and out again unless the neighbouring step uses it too.
    virtual void RegisterRecipeItem(Ref<RecipeItem> recipeItem, Vector3 displayPosition, Vector3 displayScale,
                                    bool fromLeftSide = true, bool shouldMove = true);
    virtual void UnregisterRecipeItem(Ref<RecipeItem> recipeItem);
    virtual void DeactivateUnusedComponentForStep();
    virtual void DestroyPersistantIngredients();
    virtual void ExecuteActions(RecipeAction::eActionTime actionTime);
    virtual void ExecuteAction(const RecipeAction& action);
    virtual void DestroyItem(Ref<RecipeItem> recipeItem);
    virtual void AddItem(const std::string& item, float quantity);
    void RemoveItem(const std::string& item, float quantity);
    virtual void ClearAddedItems();
    void SendEvent(const std::string& eventName, const std::any& parameter = {});
    void LogTelemetryEvents();

    // Appliances

    virtual void OnApplianceSelection();
    virtual void LoadApplianceMenu();
    virtual Ref<ApplianceTool> LoadApplianceTool(const std::string& applianceName);
    virtual void InitAppliance(Ref<ApplianceTool> appliance);
    virtual void ReplaceAppliance(Ref<ApplianceTool> appliance);
    virtual void SelectNextApplianceTool(Ref<ApplianceTool> appliance);
    virtual void InitializeApplianceToolSelectionButton(Ref<ApplianceTool> appliance);
    virtual void ShowApplianceSelectionButton();
    virtual void HideApplianceSelectionButton();

    // Voice-overs

    virtual bool PlayFTUXIntroVOs();
    virtual void PlayIntroVOs();
    virtual void PlayOutroVOs();

    // Orders

    /// While false, a first-time recipe shows no next button.
    virtual bool HasCompletedSpecialOrderRequest() { return true; }
    virtual void UpdateSpecialOrderRequests();
    virtual void UpdateSpecialOrderStatus();
    virtual void OnSpecialOrderHintHidden(Ref<SceneObject> /*specialOrderItemObj*/) { PlayIntroVOs(); }
    virtual void OnEndSpecialOrderHintHidden(Ref<SceneObject> /*specialOrderItemObj*/) { StepFinish(); }
    std::optional<std::vector<std::string>> GetSpecialOrderRequestValues() const;
    bool SatisfiesFirstTimeUserExperienceSpecialOrderRequest(const std::string& itemID) const;

    Ref<UIButton> m_NextButton;
    Ref<RecipeStepListener> m_RecipeStepListener;
    bool m_DisplayVOAnimation = true;
    std::vector<Ref<SceneSetup>> m_SceneSetups;
    Ref<ApplianceToolSelectionButton> m_ApplianceToolSelectionButton;
    Ref<SceneObject> m_TrayAnchor;
    bool _showKnButton = true;
    Ref<ApplianceTool> m_CurrentApplianceTool;
    Ref<BakingTrayController> m_TrayController;
    Ref<ConfettiMaker> m_Confetti;
    Ref<StepItemPositionner> m_ItemPositionner;
    std::shared_ptr<RecipeStep> m_RecipeStep;
    eStepState m_StepState = eStepState::LOADING;
    bool m_HasPlayedConfetti = false;
    bool m_IsPlayingConfetti = false;
    /// Off for kinds that start the step themselves.
    bool m_LoadApplianceOnViewOpened = true;
    bool m_PlayingOutroVOs = false;
    float m_CurrentTimeRemainingToPlayVOPrompt = 0;
    /// Since the confetti began.
    float m_Timer = 0;
    std::string m_FromView;
    std::vector<std::string> m_ItemsForTelemetry;
    std::shared_ptr<IBakingOrdersService> m_OrdersService;

private:
    /// How long after the start of the step that ends with the dessert's photo the photo is got ready.
    static constexpr float PHOTO_READYING_DELAY = 1;

    static bool IsFirstTimeRecipe();
    bool IsOwedConfetti() const;
    void StartPayoff();
    void UpdatePrompt();
    Routine WaitForFlowManager();
    Routine ReadyRecipePhoto();
    std::string GetApplianceAfter(const std::string& name) const;

    StoppableRoutine m_WaitingForFlowRoutine;
    bool m_IsSlidingOut = false;
};

}
