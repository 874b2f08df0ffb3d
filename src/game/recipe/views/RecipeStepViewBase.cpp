/*
 * Carries a recipe step's screen from loading to destruction: it takes the step out of the flow
 * parameters, slides the items in, starts play, and ends with voice, confetti or a check mark
 * before the items slide out. Control passes along chains of virtual methods, often resumed by a
 * notification from the item positioner, a voice callback or the per-frame update. The step state
 * ties them together: it decides whether a move to the next step is accepted, how the screen
 * closes, and whether destroying the screen also ends the recipe. The step pointer stays null
 * until loading has accepted a step, so the methods check it.
 */
#include "game/recipe/views/RecipeStepViewBase.h"

#include "engine/resources/HeapReturn.h"
#include "framework/audio/AudioManager.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/TelemetryContext.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/BakingCommonFunctions.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/appliances/ApplianceToolSelectionButton.h"
#include "game/recipe/cards/RecipeGallerySaver.h"
#include "game/recipe/orders/IBakingOrdersService.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/views/ConfettiMaker.h"
#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeStepViewBase, View);

namespace {

// With no AudioManager at all, voice counts as enabled.
bool IsVoiceOverEnabled() { return AudioManager::IsInstanceNull() || AudioManager::Instance()->IsVOEnabled(); }

}

// These links are optional in the scene data, so code that uses one must cope with null. A missing
// tray anchor is replaced by the screen's own object in InitTray.
void RecipeStepViewBase::Describe(Fields<RecipeStepViewBase>& fields) {
    fields.Optional("nextButton", &RecipeStepViewBase::m_NextButton);
    fields.Optional("recipeStepListener", &RecipeStepViewBase::m_RecipeStepListener);
    fields.Optional("displayVOAnimation", &RecipeStepViewBase::m_DisplayVOAnimation);
    fields.Optional("applianceToolSelectionButton", &RecipeStepViewBase::m_ApplianceToolSelectionButton);
    fields.Optional("trayAnchor", &RecipeStepViewBase::m_TrayAnchor);
    fields.Optional("showKnButton", &RecipeStepViewBase::_showKnButton);
}

// Loading

void RecipeStepViewBase::WhenCreated() {
    View::WhenCreated();
    // Null when the object has no positioner. Opening and closing then skip the slides and go
    // straight to the completion methods.
    m_ItemPositionner = GetObject().GetComponent<StepItemPositionner>();
}

void RecipeStepViewBase::OnViewLoaded(const FlowParameters& parameters) {
    // The origin is read before the rest of loading and used in OnViewOpened to tell the first
    // step after the menu from later ones. A missing key, or a value that is not a std::string,
    // leaves it empty.
    if (const auto from = parameters.find("FROM"); from != parameters.end())
        if (const auto* text = std::any_cast<std::string>(&from->second)) m_FromView = *text;
    View::OnViewLoaded(parameters);
    RecipeManager::Instance()->RecipeLoaded();
    // The step is put in place here, before the positioner is observed and before the orders
    // service is fetched. While LoadStep runs, m_OrdersService is still null, so
    // UpdateSpecialOrderRequests does nothing.
    OnStepViewLoaded(parameters);
    // From here on the positioner's events reach OnNotify, which drives the opening and closing
    // chains.
    if (m_ItemPositionner) m_ItemPositionner->RegisterObserver(this);
    m_OrdersService = CoreServices::Get<IBakingOrdersService>();
    using Kelto::KeltoNetwork::Hub::Button::KeltoNetworkHubButtonManager;
    if (_showKnButton && !KeltoNetworkHubButtonManager::Instance()->IsKeltoNetworkHubButtonVisible())
        KeltoNetworkHubButtonManager::Instance()->ShowHubButton(MORE_APPS_LOCATION, nullptr);
}

void RecipeStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    if (m_NextButton) {
        m_NextButton->RegisterObserver(this);
        // The button starts hidden and stays so until ShowNextButton is called, normally when the
        // kind of step decides that it is done.
        HideNextButton();
    }
    if (m_ApplianceToolSelectionButton) m_ApplianceToolSelectionButton->RegisterObserver(this);
    // This runs before m_RecipeStep is set, so it asks the manager for the current step instead.
    DeactivateUnusedComponentForStep();

    const auto step = parameters.find(RecipeManager::STEP);
    // Without a step the screen stays loaded but m_RecipeStep remains null, and neither Reset nor
    // LoadStep runs.
    if (step == parameters.end()) {
        Log::Error(" Step key not found ");
        return;
    }
    // The cast needs exactly a shared_ptr<RecipeStep>. A shared_ptr to a derived step stored in
    // the parameters would throw std::bad_any_cast, so callers must convert before storing it.
    std::shared_ptr<RecipeStep> recipeStep = std::any_cast<std::shared_ptr<RecipeStep>>(step->second);
    // The kind is checked before the step is kept, because RecipeStepView::GetStep later uses an
    // unchecked static_cast and relies on this test.
    if (!recipeStep || !AcceptsStep(*recipeStep))
        throw InvalidOperationError(fmt::format("The screen {} cannot show a step of kind {}", GetObject().GetName(),
                                                recipeStep ? recipeStep->GetStepName() : "none"));
    m_RecipeStep = std::move(recipeStep);
    // When the child comes back to this step, what was added to it last time is cleared before
    // LoadStep builds the screen, so that it starts afresh.
    if (GetValue<std::string>(parameters, RecipeManager::STEP_NAVIGATION_KEY, "") == RecipeManager::PREVIOUS_STEP)
        Reset();
    LoadStep();
}

void RecipeStepViewBase::LoadStep() {
    RecipeManager::Instance()->LoadStepPersistantObject();
    SetupVOAnimation();
    LoadTray();
    LoadSceneSetups();
}

// Switches off the recipe items that the current step does not use. With no current step, the
// items found for the recipe's components are all switched off; with no manager or recipe, nothing
// happens.
void RecipeStepViewBase::DeactivateUnusedComponentForStep() {
    if (RecipeManager::IsInstanceNull()) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const Ref<Recipe> recipe = manager->GetRecipe();
    const std::shared_ptr<RecipeStep> current = manager->GetCurrentRecipeStep();
    if (!recipe) return;
    for (const auto& [type, table] : recipe->GetComponents())
        for (const auto& [id, component] : table)
            if (!current || !current->IsUsingComponent(id))
                if (const Ref<RecipeItem> item = manager->GetRecipeItem<RecipeItem>(id, type))
                    item->GetObject().SetActive(false);
}

void RecipeStepViewBase::Reset() {
    if (!m_RecipeStep) return;
    ClearAddedItems();
    DestroyPersistantIngredients();
}

// Removes the step's ingredient, looked up by its type, from those the manager keeps between
// steps. A step without the parameter, or with a value that is not a RecipeIngredient, leaves them
// alone. Both Reset and OnViewClosed call it.
void RecipeStepViewBase::DestroyPersistantIngredients() {
    if (!m_RecipeStep) return;
    const FlowParameters& parameters = m_RecipeStep->GetStepParameters();
    const auto found = parameters.find(INGREDIENT_PARAMETER);
    if (found == parameters.end()) return;
    if (const auto* ingredient = std::any_cast<RecipeIngredient>(&found->second))
        RecipeManager::Instance()->GetPersistantIngredients().erase(ingredient->GetIngredientType());
}

// Opening

void RecipeStepViewBase::StartOpeningSequence() {
    // The prompt countdown stays stopped while items move in; OnStepStarted sets it going again.
    PausePrompt();
    // With a positioner, the base opening waits until the ItemsDisplayed event reaches OnNotify.
    // Without one, OnDisplayCompleted runs right here, before the manager is told that the step is
    // opening.
    if (m_ItemPositionner)
        m_ItemPositionner->DisplayItems();
    else
        OnDisplayCompleted();
    RecipeManager::Instance()->OnStepOpening();
}

void RecipeStepViewBase::OnItemDisplayStarted() { ExecuteActions(RecipeAction::eActionTime::START); }

void RecipeStepViewBase::OnDisplayCompleted() {
    // These actions run before the base class goes on with the opening, so the items are already
    // in their new state by then.
    ExecuteActions(RecipeAction::eActionTime::DISPLAY_COMPLETED);
    View::StartOpeningSequence();
}

void RecipeStepViewBase::OnViewOpened() {
    if (m_RecipeStep) {
        const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
        // The node is named after the recipe and step: recipe "Cake" with step "Mixing" gives
        // "Recipe.Cake.Mixing". Without a recipe the middle part is empty, as in "Recipe..Mixing".
        if (const std::shared_ptr<ViewNode> node = FlowManager::Instance()->GetCurrentViewNode())
            node->ContextName =
                fmt::format("Recipe.{}.{}", recipe ? recipe->GetRecipeName() : "", m_RecipeStep->GetStepName());
    }
    View::OnViewOpened();
    // The dessert stays a while: the menu's pictures go back to the system once its first step has settled, and are
    // read again on the way home. A later step hands back what the step before it no longer drew, such as an oven
    // that is done with, so that it is not all still held when the card and then the menu come.
    if (IsPreviousViewMainMenu())
        HeapReturn::GiveBackWithPicturesSoon();
    else
        HeapReturn::GiveBackEarlierPicturesSoon();
    // This may start the step at once or open the appliance menu first. In the second case the
    // save below happens before an appliance has been chosen.
    OnApplianceSelection();
    if (m_RecipeStep && m_RecipeStep->GetSaveItemsToDisk()) RecipeManager::Instance()->SaveItemsToDisk();
}

// Play begins here, directly from OnApplianceSelection or later through InitAppliance when the
// menu has answered. Without a step the state does not become PLAYING, so OnNextStep would turn a
// request away.
void RecipeStepViewBase::OnStepStarted() {
    if (!m_RecipeStep) return;
    m_StepState = eStepState::PLAYING;
    PlayIntroVOs();
    // The countdown starts from the step's full prompt time, after the intro lines have been
    // requested.
    ResumePrompt();
    if (m_RecipeStep->ShowPausePanel()) BeginPausePanelStep(true);
    if (m_RecipeStep->GetTakeRecipePhoto()) StartRoutine(ReadyRecipePhoto());
}

Routine RecipeStepViewBase::ReadyRecipePhoto() {
    // Away from the frames in which the step came, and long before a child is done with it.
    co_await WaitSeconds(PHOTO_READYING_DELAY);
    RecipeHooks::RecipePhotoComing();
}

void RecipeStepViewBase::BeginPausePanelStep(bool showPauseButton) {
    RecipeHooks::PausePanelRequested(showPauseButton);
}

// Playing

bool RecipeStepViewBase::IsFirstTimeRecipe() {
    // Without a manager or a recipe the answer is false, so the first-time limits do not apply.
    const Ref<Recipe> recipe = RecipeManager::IsInstanceNull() ? nullptr : RecipeManager::Instance()->GetRecipe();
    return recipe && recipe->IsFirstTimeUserExperience();
}

void RecipeStepViewBase::ShowNextButton() {
    // In a first-time recipe the button is held back until the special order is met. A kind that
    // overrides HasCompletedSpecialOrderRequest must call ShowNextButton again once the answer
    // turns true.
    if (IsFirstTimeRecipe() && !HasCompletedSpecialOrderRequest()) return;
    if (m_NextButton) {
        m_NextButton->GetObject().SetActive(true);
        if (const Ref<BakingPulseHint> hint = m_NextButton->GetObject().GetComponent<BakingPulseHint>()) {
            // Stopping first makes a hint that is already pulsing begin again, so repeated calls
            // do not pile up.
            hint->StopPulsing(true);
            hint->StartPulsing(true);
        }
    }
    // The button is what to touch now, so the tray stops inviting the child to its items.
    if (m_TrayController) m_TrayController->SetShouldRandomPulse(false);
}

void RecipeStepViewBase::HideNextButton() {
    if (!m_NextButton) return;
    m_NextButton->GetObject().SetActive(false);
    if (const Ref<BakingPulseHint> hint = m_NextButton->GetObject().GetComponent<BakingPulseHint>())
        hint->StopPulsing(true);
}

// The branches exclude one another, so a notification gets at most one reaction here, after the
// base class has seen it.
void RecipeStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    View::OnNotify(subject, args);
    if (m_NextButton && m_NextButton->IsFired(subject, args)) {
        // A press finishes the step only if the button carries NEXT_BUTTON_ID, which is 100. With
        // another number the press is still consumed by this branch and nothing follows.
        if (m_NextButton->UIButtonID == NEXT_BUTTON_ID) OnStepFinish();
    } else if (m_ApplianceToolSelectionButton && m_ApplianceToolSelectionButton->IsFired(subject, args)) {
        SelectNextApplianceTool(m_CurrentApplianceTool);
    } else if (const auto* event = std::any_cast<StepItemPositionner::eEvents>(&args);
               event && m_ItemPositionner && subject == Ref<ISubject>(m_ItemPositionner.Get())) {
        switch (*event) {
        case StepItemPositionner::eEvents::ItemsDisplayed: OnDisplayCompleted(); break;
        case StepItemPositionner::eEvents::ItemsHidden: OnHideCompleted(); break;
        case StepItemPositionner::eEvents::ItemDisplayStarted: OnItemDisplayStarted(); break;
        }
    }
}

// Finishing

void RecipeStepViewBase::OnStepFinish() {
    // STEP_CLOSING marks that the child is done while the outro plays. OnNextStep accepts it just
    // as it accepts PLAYING.
    m_StepState = eStepState::STEP_CLOSING;
    UpdateSpecialOrderRequests();
    StepFinish();
}

void RecipeStepViewBase::StepFinish() {
    RecipeHooks::IdlePromptsCleared();
    // The END actions come before the photo is requested, so their changes to the items are made
    // first.
    ExecuteActions(RecipeAction::eActionTime::END);
    // Saving the photo takes over the chain and goes on to OnOutro through the callback; otherwise
    // OnOutro is called directly.
    if (m_RecipeStep && m_RecipeStep->GetTakeRecipePhoto())
        RecipeGallerySaver::Instance().SaveToGallery(this, {this, &RecipeStepViewBase::OnOutro});
    else
        OnOutro();
}

void RecipeStepViewBase::OnOutro() {
    // With no outro lines the step moves on at once, and any confetti owed is left to StartPayoff
    // when the screen closes.
    if (!m_RecipeStep || m_RecipeStep->GetOutroVOs().empty()) {
        OnNextStep();
        return;
    }
    HideNextButton();
    // With voice on, confetti falls while the outro is spoken, and m_HasPlayedConfetti then keeps
    // StartPayoff from playing it again. With voice off it waits for the closing.
    if (IsOwedConfetti() && IsVoiceOverEnabled()) PlayConfetti();
    PlayOutroVOs();
}

void RecipeStepViewBase::OnOutroVOsEnded() {
    // Both the controller's callback and EachFrame can report the end of the outro. The flag lets
    // the first one through and turns the other away, so the step advances once.
    if (!m_PlayingOutroVOs) return;
    m_PlayingOutroVOs = false;
    // The callback is taken off again, or a later queue of lines would still call into this
    // screen.
    if (!BakingVOController::IsInstanceNull())
        BakingVOController::Instance()->m_OnQueuedVOsEnded.Remove(this, &RecipeStepViewBase::OnOutroVOsEnded);
    OnNextStep();
}

void RecipeStepViewBase::OnNextStep() {
    if (FlowManager::Instance()->IsBusy()) {
        Log::Warning("Recipe wanted to proceed to next step but Flow Manager was busy. Waiting For Flow Manager.");
        // One wait at a time, and a new one whenever the last has ended: a second busy spell must not strand the step.
        if (!m_WaitingForFlowRoutine.IsRunning())
            m_WaitingForFlowRoutine = StartStoppableRoutine(this, WaitForFlowManager());
        return;
    }
    // A second request is dropped here, since the first one has already changed the state to
    // GOING_TO_NEXT or EXITING. Requests during LOADING or while going back are dropped too.
    if (m_StepState != eStepState::PLAYING && m_StepState != eStepState::STEP_CLOSING) return;
    OnStepChanged();
    // The state must be set before GoToNextStep, because StartClosingSequence reads it. After the
    // last step it is EXITING, which closes without a payoff and makes WhenDestroyed end the
    // recipe.
    m_StepState = RecipeManager::Instance()->IsLastStep() ? eStepState::EXITING : eStepState::GOING_TO_NEXT;
    const std::shared_ptr<ViewNode> node = FlowManager::Instance()->GetCurrentViewNode();
    // A missing view node does not block telemetry; a node blocks it only when its TrackTelemetry
    // is off.
    if (m_RecipeStep && m_RecipeStep->GetTelemetryEnabled() && (!node || node->TrackTelemetry)) LogTelemetryEvents();
    m_ItemsForTelemetry.clear();
    RecipeManager::Instance()->GoToNextStep();
}

// Looks again each frame until the flow is free and the game is not paused, then retries the move.
// WhenDestroyed stops it, so it does not outlive the screen.
Routine RecipeStepViewBase::WaitForFlowManager() {
    while (FlowManager::Instance()->IsBusy() || PauseManager::Instance()->IsPaused())
        co_await NextFrame();
    // The handle is cleared before the retry, so that OnNextStep can start a new wait if the flow
    // has become busy again. Left as it was, it would still count as running.
    m_WaitingForFlowRoutine = {};
    OnNextStep();
}

// Shared by both directions. The pause panel is asked for again with false, undoing the pause
// button that OnStepStarted requested.
void RecipeStepViewBase::OnStepChanged() {
    HideNextButton();
    RecipeHooks::IdlePromptsCleared();
    if (m_RecipeStep && m_RecipeStep->ShowPausePanel()) BeginPausePanelStep(false);
}

// Going back and quitting

void RecipeStepViewBase::OnPreviousStep() {
    // Nothing comes before the first step: it stays as it is, in play.
    if (RecipeManager::Instance()->IsFirstStep()) return;
    // Set before the manager moves, so that the closing sequence skips the payoff and
    // OnHideCompleted resets the step.
    m_StepState = eStepState::GOING_TO_PREVIOUS;
    RecipeManager::Instance()->GoToPreviousStep();
    OnStepChanged();
}

void RecipeStepViewBase::OnQuit() {
    // Music is stopped only when the recipe uses the default audio rules, the same condition under
    // which OnFocusGain starts it.
    if (!AudioManager::IsInstanceNull() && RecipeManager::Instance()->IsUsingDefaultAudioRules())
        AudioManager::Instance()->StopMusic(false);
    // EXITING lets WhenDestroyed call EndRecipe once the screen goes.
    m_StepState = eStepState::EXITING;
    RecipeManager::Instance()->ExitRecipe(true);
}

void RecipeStepViewBase::OnFocusGain() {
    View::OnFocusGain();
    PauseManager::Instance()->Resume();
    const FlowParameters& parameters = GetParameters();
    // A navigation request takes priority: whatever its value, the method returns without looking
    // at the chosen appliance, the music or the prompt.
    if (const auto navigation = parameters.find(RecipeManager::STEP_NAVIGATION_KEY); navigation != parameters.end()) {
        const auto* key = std::any_cast<std::string>(&navigation->second);
        if (!key) return;
        if (*key == RecipeManager::NEXT_STEP)
            OnNextStep();
        else if (*key == RecipeManager::PREVIOUS_STEP)
            OnPreviousStep();
        else if (*key == RecipeManager::QUIT_STEP)
            OnQuit();
        return;
    }
    // This is the appliance menu's answer. InitAppliance starts the step that LoadApplianceMenu
    // had left waiting.
    if (const auto selected = parameters.find(SELECTED_APPLIANCE_KEY); selected != parameters.end())
        if (const auto* name = std::any_cast<std::string>(&selected->second)) InitAppliance(LoadApplianceTool(*name));
    if (!AudioManager::IsInstanceNull() && RecipeManager::Instance()->IsUsingDefaultAudioRules()) {
        const Ref<AudioManager> audio = AudioManager::Instance();
        audio->PlayMusic(RecipeManager::GetInGameMusic());
        audio->SetMusicAsLooping(true);
    }
    // Losing focus set the countdown to zero, so it begins again from the full prompt time, not
    // from where it stopped.
    if (m_RecipeStep && !m_RecipeStep->GetCurrentPromptKey().empty()) ResumePrompt();
}

void RecipeStepViewBase::StartFocusLosingSequence() {
    View::StartFocusLosingSequence();
    PausePrompt();
    if (!m_NextButton) return;
    if (const auto reminder = m_NextButton->GetObject().GetComponent<BakingPulseNextButtonAnimation>())
        reminder->PausePrompt();
}

// Closing

void RecipeStepViewBase::CloseView(const FlowParameters& parameters) {
    // An exit without animation leaves the recipe first and then closes the view. The EXITING
    // state sends StartClosingSequence to the plain base closing if it is reached.
    if (GetValue<bool>(parameters, EXIT_WITHOUT_ANIMATION_KEY, false)) {
        m_StepState = eStepState::EXITING;
        RecipeManager::Instance()->ExitRecipe(true);
    }
    View::CloseView(parameters);
}

bool RecipeStepViewBase::IsOwedConfetti() const {
    return m_RecipeStep && m_RecipeStep->GetPlayConfettiOnSuccess() && !m_HasPlayedConfetti;
}

void RecipeStepViewBase::StartClosingSequence() {
    RecipeManager::Instance()->OnStepClosing();
    RecipeHooks::TrayClosing(this);
    switch (m_StepState) {
    // Going back has no confetti or check mark: the items slide out at once, and false tells the
    // positioner that the move is not forward.
    case eStepState::GOING_TO_PREVIOUS:
        if (m_ItemPositionner)
            m_ItemPositionner->OnStepChange(false);
        else
            OnHideCompleted();
        break;
    case eStepState::GOING_TO_NEXT: StartPayoff(); break;
    default:
        // Whatever asks a step screen to close, it closes: in play too, the flow waits for it.
        View::StartClosingSequence();
        break;
    }
}

// Confetti comes before the check mark. If a step asks for both and its confetti already fell
// during the outro, it is no longer owed, so the check mark is shown here. With neither, the items
// leave immediately.
void RecipeStepViewBase::StartPayoff() {
    if (IsOwedConfetti())
        PlayConfetti();
    else if (m_RecipeStep && m_RecipeStep->GetShowCheckmarkOnSuccess())
        BakingCommonFunctions::Instance()->ShowCheckmark(Vector3(0), {this, &RecipeStepViewBase::OnPayoffEnded});
    else
        OnPayoffEnded();
}

void RecipeStepViewBase::PlayConfetti() {
    m_Confetti = RecipeAssetsLoader::LoadAssetItem<ConfettiMaker>("ConfettiMaker", "Confetti");
    RecipeHooks::TrayClosing(this);
    // If the asset cannot be loaded the payoff ends at once, so a closing screen is not left
    // waiting for a timer that never starts.
    if (!m_Confetti) {
        OnPayoffEnded();
        return;
    }
    // As a child of the screen, the confetti belongs to its object tree; WhenDestroyed also
    // destroys it explicitly.
    m_Confetti->GetObject().SetParent(&GetObject());
    m_Confetti->Begin();
    RecipeHooks::ShortPayoffRequested(m_RecipeStep && m_RecipeStep->GetMuteMusicForConfetti());
    // EachFrame counts from zero up to CONFETTI_DURATION. With frames of 0.5 seconds, the eighth
    // one reaches 4 and ends the payoff, provided that the outro voice is over.
    m_Timer = 0;
    m_HasPlayedConfetti = true;
    m_IsPlayingConfetti = true;
}

void RecipeStepViewBase::OnPayoffEnded() {
    // The confetti's timer and the check mark can both end the payoff: the items slide out once.
    if (m_IsSlidingOut) return;
    m_IsSlidingOut = true;
    if (m_Confetti) m_Confetti->End();
    m_IsPlayingConfetti = false;
    if (m_ItemPositionner)
        m_ItemPositionner->OnStepChange(true);
    else
        OnHideCompleted();
}

void RecipeStepViewBase::OnHideCompleted() {
    // The positioner can report hidden items when the screen is not closing. Such a report must
    // not close the view.
    if (GetState() != ViewStateId::Closing) return;
    // When going back, the step's additions are cleared before the view is reported closed.
    if (m_StepState == eStepState::GOING_TO_PREVIOUS) Reset();
    OnViewClosed();
}

void RecipeStepViewBase::OnViewClosed() {
    View::OnViewClosed();
    DestroyPersistantIngredients();
    if (m_RecipeStep && m_RecipeStep->GetStopVOOnClose() && !BakingVOController::IsInstanceNull())
        BakingVOController::Instance()->StopVO();
}

void RecipeStepViewBase::EachFrame() {
    // A pause freezes the prompt countdown, the outro check and the confetti timer together.
    if (PauseManager::Instance()->IsPaused()) return;
    if (GetState() == ViewStateId::Opened) UpdatePrompt();
    // A cue played over the outro, or an outro that was not let through, takes the end-of-queue call with it: what
    // counts is that the voice has fallen silent.
    if (m_PlayingOutroVOs && BakingVOController::Instance()->CanPlayVO()) OnOutroVOsEnded();
    if (!m_IsPlayingConfetti) return;
    m_Timer += Time::Delta();
    // Confetti lasts at least its full duration, and longer if the outro is still being spoken.
    if (m_Timer >= CONFETTI_DURATION && !m_PlayingOutroVOs) OnPayoffEnded();
}

// The order matters: the DESTROY actions and the unloading by step index both need m_RecipeStep,
// so it is released only after them.
void RecipeStepViewBase::WhenDestroyed() {
    View::WhenDestroyed();
    m_WaitingForFlowRoutine.Stop();
    // The positioner must stop notifying this screen before the screen is gone.
    if (m_ItemPositionner) m_ItemPositionner->UnregisterObserver(this);
    m_ItemPositionner = nullptr;
    ExecuteActions(RecipeAction::eActionTime::DESTROY);
    if (!RecipeManager::IsInstanceNull() && m_RecipeStep)
        RecipeManager::Instance()->UnloadStepPersistentObjects(m_RecipeStep->GetStepIndex());
    m_RecipeStep = nullptr;
    m_TrayController = nullptr;
    if (m_Confetti) {
        m_Confetti->End();
        m_Confetti->GetObject().DestroyNow();
    }
    // Leaving one step for another keeps the recipe alive; only the EXITING state ends it, after
    // this screen has let go of its step and confetti.
    if (m_StepState == eStepState::EXITING && !RecipeManager::IsInstanceNull()) RecipeManager::EndRecipe();
    m_OrdersService = nullptr;
}

}
