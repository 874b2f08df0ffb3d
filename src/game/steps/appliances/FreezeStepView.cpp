/*
 * Runs the freezing screen, from hiding the dessert at loading to the freezer's outcome.
 * InitAppliance brings in the chosen freezer, places the dessert through the virtual SetDessert
 * and starts the freezer, whose news then arrives in OnNotify; a failure leads through a timer and
 * a flash to Reset, and a success to the next step. The derived screen adds the fitting of what is
 * really drawn and a hand that returns whenever the freezer is idle again. The listener at the end
 * answers the outcome events with a voice or a sound.
 */
#include "game/steps/appliances/FreezeStepView.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/menu/MarketingUtilities.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/sweets/CakePop.h"
#include "game/props/sweets/CandyApple.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/steps/appliances/BakeStepView.h"
#include "game/steps/appliances/Oven.h"

#include <algorithm>
#include <optional>

namespace Kelto::Baking {

REGISTER_STEP(FreezeRecipeStep);
REGISTER_TYPE(FreezeStepView, RecipeStepViewBase);
REGISTER_TYPE(DoughvaleFreezeStepView, FreezeStepView);
REGISTER_TYPE(FreezeStepListener, RecipeStepListener);

using eState = PushButtonApplianceTool::eState;
using eActionEvent = PushButtonApplianceTool::eActionEvent;

void FreezeStepView::Describe(Fields<FreezeStepView>& fields) {
    fields.Optional("selectedAppliance", &FreezeStepView::m_SelectedAppliance);
    fields.Optional("flashAnimation", &FreezeStepView::m_FlashAnimation);
}

void FreezeStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnStepViewLoaded(parameters);
    if (!m_RecipeStep) return;
    // The dessert is fetched at loading but stays hidden, as it has no place to stand until a
    // freezer is chosen; SetDessert shows it.
    m_FreezingItem =
        RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(DEFAULT_TARGET_TAG));
    if (m_FreezingItem) m_FreezingItem->GetObject().SetActive(false);
}

void FreezeStepView::InitAppliance(Ref<ApplianceTool> appliance) {
    if (const Ref<Freezer> freezer = appliance.As<Freezer>()) {
        // The replaced freezer is unregistered before it is destroyed. The same freezer coming in
        // again is kept.
        if (m_SelectedAppliance && m_SelectedAppliance != freezer) {
            m_SelectedAppliance->UnregisterObserver(this);
            m_SelectedAppliance->GetObject().Destroy();
        }
        m_SelectedAppliance = freezer;
        freezer->RegisterObserver(this);
        freezer->GetObject().SetParent(&GetObject());
        // Placed before the freezer is started, so that Init receives a dessert already in its
        // final pose. The call is virtual, so the derived screen's fitting happens here as well.
        SetDessert();
        freezer->Init(m_FreezingItem);
        SendEvent(EVENT_FREEZER_FREEZING);
        InitializeApplianceToolSelectionButton(freezer);
        PlayApplianceVOs(freezer);
    }
    RecipeStepView::InitAppliance(appliance);
    // The dessert comes in with the freezer rather than through the positioner, so its start actions run here.
    OnItemDisplayStarted();
}

void FreezeStepView::SetDessert() {
    if (!m_FreezingItem || !m_SelectedAppliance) return;
    SceneObject& item = m_FreezingItem->GetObject();
    // The dessert is not hung under the anchor but copies its world position, rotation and scale.
    // Without an anchor it stays as it was.
    if (const Ref<SceneObject> anchor = m_SelectedAppliance->GetDessertAnchor()) {
        item.SetPosition(anchor->GetPosition());
        item.SetRotation(anchor->GetRotation());
        item.SetWorldScale(anchor->GetWorldScale());
    }
    item.SetActive(true);
    m_FreezingItem->DesactivateShadow();
    // Comes after the anchor's scale has been taken over, which would otherwise undo the fitting.
    RescaleDessert();
}

// The width has precedence here, so a dessert too wide and too high is shrunk for its width alone
// and may still overflow in height.
void FreezeStepView::RescaleDessert() {
    if (!m_FreezingItem || !m_SelectedAppliance || !m_SelectedAppliance->GetDessertSpace()) return;
    FitDessertInto(m_FreezingItem->GetObject(), *m_SelectedAppliance->GetDessertSpace(), DESSERT_RESCALING_THRESHOLD,
                   true);
}

// Plays nothing itself: it chooses which group of prompts the step uses. The basic and enhanced
// groups count only when both are there; with just one of them the common group is tried, and
// failing that the current key stays.
void FreezeStepView::PlayApplianceVOs(Ref<Freezer> appliance) {
    if (!m_RecipeStep) return;
    const RecipeStep::KeyedVOGroups& prompts = m_RecipeStep->GetPromptVOs();
    if (prompts.contains(PROMPT_FREEZER_BASIC) && prompts.contains(PROMPT_FREEZER_ENHANCED))
        m_RecipeStep->SetCurrentPromptKey(appliance.As<ImprovedFreezer>() ? PROMPT_FREEZER_ENHANCED
                                                                          : PROMPT_FREEZER_BASIC);
    else if (prompts.contains(PROMPT_FREEZER))
        m_RecipeStep->SetCurrentPromptKey(PROMPT_FREEZER);
}

void FreezeStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    // News from anything but the selected freezer is ignored, as is an empty value.
    if (!m_SelectedAppliance || !args.has_value() || subject.As<Freezer>() != m_SelectedAppliance) return;
    if (const auto* success = std::any_cast<bool>(&args)) {
        if (*success)
            OnSuccess();
        else
            OnFail();
    } else if (const auto* state = std::any_cast<eState>(&args)) {
        // The other states change nothing here. The button goes as soon as the state is final,
        // while going on or counting down waits for the bool.
        if (*state != eState::FAIL && *state != eState::SUCCESS) return;
        HideApplianceSelectionButton();
        SendEvent(*state == eState::FAIL ? EVENT_FREEZER_FAIL : EVENT_FREEZER_SUCCESS);
    } else if (const auto* action = std::any_cast<eActionEvent>(&args); action && *action == eActionEvent::TAP) {
        SendEvent(EVENT_FREEZER_TAP, m_SelectedAppliance);
    }
}

void FreezeStepView::OnFail() {
    // Keeps a repeated failure from restarting the countdown before Reset has cleared the flag.
    if (m_FailEventSent) return;
    m_ResetTimer = WAIT_TIME_BEFORE_SHOWING_RESET_BUTTON;
    m_FailEventSent = true;
}

void FreezeStepView::EachFrame() {
    RecipeStepView::EachFrame();
    // The countdown stands still during a pause, and a timer at zero or below is not running.
    if (PauseManager::Instance()->IsPaused() || m_ResetTimer <= 0) return;
    m_ResetTimer -= Time::Delta();
    if (m_ResetTimer <= 0) StartReset();
}

void FreezeStepView::StartReset() {
    if (m_FlashAnimation) m_FlashAnimation->Play(BakingFlash::OnStateCompleted(this, &FreezeStepView::Reset));
}

void FreezeStepView::Reset() {
    RecipeStepView::Reset();
    if (m_SelectedAppliance) {
        // The order matters: the freezer is cleared, then started again with the same dessert. The
        // button and the flag follow, so that a new attempt can fail and be counted anew.
        m_SelectedAppliance->Reset();
        m_SelectedAppliance->Init(m_FreezingItem);
    }
    ShowApplianceSelectionButton();
    m_FailEventSent = false;
}

void FreezeStepView::OnSuccess() { OnNextStep(); }

void FreezeStepView::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    RecipeStepView::ReplaceAppliance(appliance);
    InitAppliance(appliance);
}

void FreezeStepView::OnHideCompleted() {
    RecipeStepView::OnHideCompleted();
    // The dessert goes back to the recipe's items, for it is needed after this screen. The manager
    // may already be gone when the game closes.
    if (m_FreezingItem && !RecipeManager::IsInstanceNull())
        m_FreezingItem->GetObject().SetParent(&RecipeManager::Instance()->GetObject());
}

void FreezeStepView::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    m_FreezingItem = nullptr;
    // Unregistered while the reference is still held, so that the freezer does not notify a
    // destroyed view.
    if (m_SelectedAppliance) m_SelectedAppliance->UnregisterObserver(this);
    m_SelectedAppliance = nullptr;
}

// The game's freeze screen

void DoughvaleFreezeStepView::Describe(Fields<DoughvaleFreezeStepView>& fields) {
    fields.Optional("tapHint", &DoughvaleFreezeStepView::m_TapHint);
    fields.Optional("blasterFreezerPlaceHolder", &DoughvaleFreezeStepView::m_BlasterFreezerPlaceHolder);
}

void DoughvaleFreezeStepView::OnViewOpened() {
    RecipeStepViewBase::OnViewOpened();
    Doughvale::MarketingUtilities::IsTriggeringAd(AD_LOCATION);
}

void DoughvaleFreezeStepView::OnStepStarted() {
    FreezeStepView::OnStepStarted();
    // The placeholder stands in the picture only until the step starts.
    if (m_BlasterFreezerPlaceHolder) m_BlasterFreezerPlaceHolder->SetActive(false);
    StartHandHint();
}

void DoughvaleFreezeStepView::SetDessert() {
    FreezeStepView::SetDessert();
    if (const Ref<CakePop> cakePop = m_FreezingItem.As<CakePop>())
        m_HiddenPlate = cakePop->GetPlate();
    else if (const Ref<CandyApple> apple = m_FreezingItem.As<CandyApple>())
        m_HiddenPlate = apple->GetPlate();
    // Hidden before the fitting below, which measures active objects only; a visible plate would
    // make the dessert count as larger and shrink it needlessly.
    if (m_HiddenPlate) m_HiddenPlate->SetActive(false);
    FitDrawnDessert();
}

// Works from the drawn picture rather than the dragging zone, and so catches what sticks out of
// that zone. It first shrinks, then sets the height, since the scaling moves the picture's foot.
void DoughvaleFreezeStepView::FitDrawnDessert() {
    if (!m_FreezingItem || !m_SelectedAppliance || !m_SelectedAppliance->GetDessertSpace()) return;
    SceneObject& dessert = m_FreezingItem->GetObject();
    // Gives the box around all that is visible now, and nothing when no renderer is enabled and
    // active. It is a function because the measure is needed again after the scaling.
    const auto drawn = [&] {
        std::optional<Bounds> bounds;
        for (const Ref<Renderer>& renderer : dessert.GetComponentsInChildren<Renderer>()) {
            if (!renderer->IsEnabled() || !renderer->GetObject().IsActiveInHierarchy()) continue;
            if (!bounds)
                bounds = renderer->GetBounds();
            else
                bounds->Encapsulate(renderer->GetBounds());
        }
        return bounds;
    };
    const Bounds space = m_SelectedAppliance->GetDessertSpace()->GetBounds();
    std::optional<Bounds> picture = drawn();
    if (!picture) return;
    // A dessert drawn larger than the window, a cake pop's long stick, an apple's drips or a pan's handles, is made
    // smaller to fit.
    const float fit = std::min(space.Size.x / picture->Size.x, space.Size.y / picture->Size.y);
    // A window of 4 by 6 and a picture of 5 by 8 give 0.8 and 0.75, and the smaller one makes both
    // sides fit. A factor of 1 or more is not applied, so a small dessert is never enlarged.
    if (fit < 1) {
        dessert.SetWorldScale(dessert.GetWorldScale() * fit);
        picture = drawn();
    }
    // And it stands on the freezer's shelf, where its anchor lies, neither above it nor through it; without an anchor,
    // what still reaches below the window's floor is lifted to stand on it.
    if (const Ref<SceneObject> anchor = m_SelectedAppliance->GetDessertAnchor()) {
        SetDessertOnFloor(dessert, anchor->GetPosition().y);
        return;
    }
    // With the window's floor at 1 and the picture's foot at 0.6 the dessert rises by 0.4. A
    // negative difference means that it already stands above the floor, and it is left there.
    const float below = space.GetMin().y - picture->GetMin().y;
    if (below > 0) dessert.SetPosition(dessert.GetPosition() + Vector3(0, below, 0));
}

void DoughvaleFreezeStepView::WhenDestroyed() {
    // The dessert outlives this screen, so its plate must be visible again for whatever shows it
    // next.
    if (m_HiddenPlate) m_HiddenPlate->SetActive(true);
    m_HiddenPlate = nullptr;
    FreezeStepView::WhenDestroyed();
}

void DoughvaleFreezeStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    FreezeStepView::OnNotify(subject, args);
    // Any action on the button, not just a tap, sends the hand away. The flag then asks EachFrame
    // to bring it back.
    if (!subject.As<PushButtonApplianceTool>() || !std::any_cast<eActionEvent>(&args)) return;
    StopHandHint();
    m_HintWaitsForTheFreezer = true;
}

void DoughvaleFreezeStepView::EachFrame() {
    FreezeStepView::EachFrame();
    // While the hand rests it is aimed again each frame, so that its next showing fits the freezer
    // chosen by then.
    if (m_TapHint && !m_TapHint->IsAnimating()) PaceTapHint();
    if (!m_HintWaitsForTheFreezer || !m_SelectedAppliance || PauseManager::Instance()->IsPaused()) return;
    const Ref<Freezer> freezer = m_SelectedAppliance;
    // The hand waits until the button is up, the state is normal and the meter is empty. After a
    // failure the state keeps it away until the freezer has been reset.
    if (freezer->IsButtonDown() || freezer->GetCurrentState() != eState::NORMAL || freezer->GetCompletionRatio() > 0)
        return;
    // Cleared before the start, so that the hand is started once for each wait and not in every
    // idle frame.
    m_HintWaitsForTheFreezer = false;
    StartHandHint();
}

void DoughvaleFreezeStepView::StartHandHint() {
    if (!m_TapHint) return;
    PaceTapHint();
    m_TapHint->StartAnimation();
}

void DoughvaleFreezeStepView::PaceTapHint() {
    // The hand's finger stays down as long as the chosen freezer takes to reach the middle of its green band, so that
    // copying the hand freezes the dessert without freezing it too hard, whatever the freezer's pace.
    const Ref<DoughvaleHoldHint> hold = m_TapHint.As<DoughvaleHoldHint>();
    // The hint may be a plain tapping one, or the freezer may not work by holding; the hand then
    // keeps its own timing.
    if (hold && m_SelectedAppliance && m_SelectedAppliance->GetMechanic() == PushButtonApplianceTool::eMechanic::HOLD)
        AimHoldHint(*hold, m_SelectedAppliance);
}

void DoughvaleFreezeStepView::StopHandHint() {
    if (m_TapHint) m_TapHint->StopAnimation();
}

// The listener

void FreezeStepListener::Describe(Fields<FreezeStepListener>& fields) {
    fields.Optional("successClip", &FreezeStepListener::m_SuccessClip);
}

void FreezeStepListener::OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep,
                                           const std::string& eventName, const std::any& parameter) {
    RecipeStepListener::OnRecipeStepEvent(stepView, recipeStep, eventName, parameter);
    // Without a view neither the voice nor the sound is played.
    if (!stepView) return;
    // The event's name doubles as the key of the custom voice cue, so the two must stay the same.
    if (eventName == FreezeStepView::EVENT_FREEZER_FAIL)
        stepView->PlayCustomVO(FreezeStepView::EVENT_FREEZER_FAIL);
    else if (eventName == FreezeStepView::EVENT_FREEZER_SUCCESS && m_SuccessClip && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlaySFX(m_SuccessClip);
}

}
