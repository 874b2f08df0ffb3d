/*
 * Slides the pause panel in and out from above the screen and sends the player to the main menu
 * from its home button or the back key. Recipe hooks reach BakingPausePanelController through
 * static handlers, which show, hide or unload the panel. Show and Hide just set up a slide, and
 * EachFrame carries it out and switches the button's collider back on once the panel is at rest in
 * view. A negative m_SlideTime means that no slide is running. DoughvalePausePanelController asks
 * the first controller whether the panel is in view before it acts on the back key.
 */
#include "game/menu/pause/BakingPausePanelController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/tween/Ease.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/text/LocalizedFontText.h"
#include "framework/ui/components/text/LocalizedText.h"
#include "game/menu/transitions/CircleTransitionManager.h"
#include "game/props/appliances/ApplianceMenu.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/views/RecipeStepViewBase.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingPausePanelController, SingletonComponentBase);
REGISTER_TYPE(DoughvalePausePanelController, Component);

void BakingPausePanelController::ConnectRecipeHooks() {
    // Each handler is removed before it is added, so connecting again doesn't make it run twice
    // for one event.
    RecipeHooks::PausePanelRequested.Remove(&OnPausePanelRequested);
    RecipeHooks::PausePanelRequested.Add(&OnPausePanelRequested);
    RecipeHooks::RecipeEnded.Remove(&OnRecipeEnded);
    RecipeHooks::RecipeEnded.Add(&OnRecipeEnded);
    RecipeHooks::GameManagersUnloading.Remove(&OnGameManagersUnloading);
    RecipeHooks::GameManagersUnloading.Add(&OnGameManagersUnloading);
}

void BakingPausePanelController::OnPausePanelRequested(bool isShown) {
    // Showing goes to the instance without a check, while hiding does nothing when there is no
    // instance.
    if (isShown)
        Instance()->Show();
    else if (!IsInstanceNull())
        Instance()->Hide();
}

void BakingPausePanelController::OnRecipeEnded() {
    // The panel jumps away here instead of sliding.
    if (!IsInstanceNull()) Instance()->HideImmediately();
}

void BakingPausePanelController::OnGameManagersUnloading() {
    if (!IsInstanceNull()) Instance()->UnloadPausePanel();
}

void BakingPausePanelController::LoadPanelContainer() {
    if (m_PausePanelContainer) return;
    // A container already in the scene is preferred to a new one from resources. If neither is
    // found the member stays null, and Show reports it.
    if (const Ref<SceneObject> existing = SceneObject::Find(PANEL_CONTAINER)) {
        m_PausePanelContainer = existing;
    } else if (const auto original = Resources::Load<SceneObject>(std::string(PANEL_FOLDER) + PANEL_CONTAINER)) {
        m_PausePanelContainer = Instantiate(original.Get(), {.Parent = &GetObject()});
    } else {
        return;
    }
    // The resting position has to be read before the panel is shifted, because both ends of later
    // slides are worked out from it.
    m_DefaultPosition = m_PausePanelContainer->GetLocalPosition();
    m_PauseButtonCollider = m_PausePanelContainer->GetComponentInChildren<BoxCollider>();
    m_LocalizedText = m_PausePanelContainer->GetComponentsInChildren<LocalizedText>();
    // It comes in from above the screen.
    m_PausePanelContainer->SetLocalPosition(m_DefaultPosition + SLIDE_OFFSET);
    SetCollider(false);
}

void BakingPausePanelController::SlideTo(Vector3 target) {
    // Starts from wherever the panel is now, so a Hide in the middle of a Show turns it round
    // without a jump. The new slide still takes the full duration.
    m_SlideFrom = m_PausePanelContainer->GetLocalPosition();
    m_SlideTo = target;
    m_SlideTime = 0;
    // The button can't be pressed while the panel moves. EachFrame decides on arrival whether it
    // comes back on.
    SetCollider(false);
}

void BakingPausePanelController::Show() {
    LoadPanelContainer();
    if (!m_PausePanelContainer) {
        Log::Error("m_PausePanelContainer is null.");
        return;
    }
    m_PausePanelContainer->SetActive(true);
    SlideTo(m_DefaultPosition);
    // Called as the slide begins, so the panel is not yet in place at this point.
    OnPausePanelShown();
}

void BakingPausePanelController::Hide() {
    if (m_PausePanelContainer) SlideTo(m_DefaultPosition + SLIDE_OFFSET);
}

void BakingPausePanelController::HideImmediately() {
    if (!m_PausePanelContainer) return;
    // Ends a running slide, which would otherwise move the panel again on the next frame.
    m_SlideTime = -1;
    m_PausePanelContainer->SetLocalPosition(m_DefaultPosition + SLIDE_OFFSET);
    SetCollider(false);
}

bool BakingPausePanelController::IsHidden() const {
    if (!m_PausePanelContainer) return false;
    const Vector3 away = m_PausePanelContainer->GetLocalPosition() - m_DefaultPosition;
    // Any place away from rest counts as hidden, so a panel that is still sliding in is hidden
    // too. The comparison uses the squared distance: 1e-10 stands for 0.00001 units, which absorbs
    // rounding.
    return glm::dot(away, away) >= 1e-10f;
}

void BakingPausePanelController::UpdateLocalizedText() {
    for (const Ref<LocalizedText>& text : m_LocalizedText) {
        if (!text) continue;
        // A text with a font component is refreshed through that component, and the others refresh
        // themselves.
        if (const Ref<LocalizedFontText> fonts = text->GetObject().GetComponent<LocalizedFontText>())
            fonts->ForceRefresh();
        else
            text->RefreshText();
    }
}

// Drops what was found inside the container along with the container itself. With the member null
// again, the next Show loads the panel afresh and reads its resting position anew.
void BakingPausePanelController::UnloadPausePanel() {
    m_PauseButtonCollider = nullptr;
    m_LocalizedText.clear();
    m_SlideTime = -1;
    if (m_PausePanelContainer) m_PausePanelContainer->Destroy();
    m_PausePanelContainer = nullptr;
}

void BakingPausePanelController::SetCollider(bool status) {
    if (m_PauseButtonCollider) m_PauseButtonCollider->SetEnabled(status);
}

void BakingPausePanelController::EachFrame() {
    // A paused game holds the slide where it is, and its time doesn't advance.
    if (m_SlideTime < 0 || !m_PausePanelContainer || PauseManager::IsGamePaused()) return;
    m_SlideTime += Time::Delta();
    // A long last frame can overshoot the duration. Clamping to 1 makes the panel stop exactly on
    // its target.
    const float ratio = Math::Clamp01(m_SlideTime / SLIDE_DURATION);
    m_PausePanelContainer->SetLocalPosition(glm::mix(m_SlideFrom, m_SlideTo, Eased(eEase::IN_OUT_QUAD, ratio)));
    if (ratio < 1) return;
    m_SlideTime = -1;
    // Serves both directions: at the resting position the button comes on, and above the screen it
    // stays off.
    SetCollider(!IsHidden());
}

void DoughvalePausePanelController::Describe(Fields<DoughvalePausePanelController>& fields) {
    fields.Required("homeButton", &DoughvalePausePanelController::m_HomeButton);
}

void DoughvalePausePanelController::WhenStarted() {
    m_HomeButton->ButtonFiredResponse.Add(this, &DoughvalePausePanelController::GoToMainMenu);
    TakeBackKey();
}

void DoughvalePausePanelController::WhenDestroyed() {
    // The button may already be gone when this runs, and so may the flow manager, so each is
    // checked before its handler is removed.
    if (m_HomeButton) m_HomeButton->ButtonFiredResponse.Remove(this, &DoughvalePausePanelController::GoToMainMenu);
    if (!FlowManager::IsInstanceNull())
        FlowManager::Instance()->BackButtonReleased.Remove(this, &DoughvalePausePanelController::OnBackKey);
}

// Used at the start and again by CloseBigHint, so that the back key leads to OnBackKey once more
// after a big hint.
void DoughvalePausePanelController::TakeBackKey() {
    if (FlowManager::IsInstanceNull()) return;
    const Ref<FlowManager> flow = FlowManager::Instance();
    flow->ClearBackButtonAction();
    flow->BackButtonReleased.Add(this, &DoughvalePausePanelController::OnBackKey);
}

void DoughvalePausePanelController::CloseBigHint() { TakeBackKey(); }

void DoughvalePausePanelController::OnBackKey() {
    // While the panel is away or its button is switched off (the card, the eating payoff), the key does nothing. The
    // choice of a tool puts the panel away too, and there the key is the only way home.
    const bool isShown =
        !BakingPausePanelController::IsInstanceNull() && !BakingPausePanelController::Instance()->IsHidden();
    // The cast gives null when the current view is of another type, which makes this false.
    const bool isChoosingTool = static_cast<bool>(FlowManager::Instance()->GetCurrentView().As<ApplianceMenu>());
    if ((isShown || isChoosingTool) && m_HomeButton->IsEnabled && m_HomeButton->GetObject().IsActiveInHierarchy())
        GoToMainMenu();
}

void DoughvalePausePanelController::GoToMainMenu() {
    // Checked before the transition is shown, so the circle screen doesn't appear with no action
    // to follow it.
    if (FlowManager::IsInstanceNull()) return;
    FlowParameters parameters;
    parameters[RecipeStepViewBase::EXIT_WITHOUT_ANIMATION_KEY] = true;
    using Doughvale::Transitions::CircleTransitionManager;
    // The transition is optional: without its manager the action is still triggered, just with no
    // circle screen before it.
    if (!CircleTransitionManager::IsInstanceNull())
        CircleTransitionManager::Instance()->ShowScreen(CircleTransitionManager::Parameters{}, {});
    FlowManager::Instance()->TriggerAction(GO_TO_MAIN_MENU_KEY, parameters);
}

}
