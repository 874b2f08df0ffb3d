/*
 * Runs the baking screen from the choice of an oven to its outcome. InitAppliance takes the chosen
 * oven, puts the dessert in it and starts observing it; from then on the oven drives the screen
 * through OnNotify, which tells three kinds of news apart by the type of their value. A success
 * goes on to the next step, while a failure starts a timer that EachFrame counts down to a flash,
 * and the flash calls Reset. The free functions at the top size, place and time things from world
 * bounds and appliance rates, and the freezing screen uses some of them too.
 */
#include "game/steps/appliances/BakeStepView.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/steps/appliances/MoldInOven.h"
#include "game/steps/appliances/Oven.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelto::Baking {

REGISTER_STEP(BakeRecipeStep);
REGISTER_TYPE(BakeStepView, RecipeStepViewBase);

using eState = PushButtonApplianceTool::eState;
using eActionEvent = PushButtonApplianceTool::eActionEvent;

// With a threshold of 0.9, a room of 10 by 10 and a zone of 12 by 18, the width asks for 9 / 12 =
// 0.75 and the height for 9 / 18 = 0.5. The smaller, 0.5, is taken, unless widthFirst is set: then
// 0.75 stands and the height is not looked at. A factor still at 0 means that nothing overflows.
void FitDessertInto(SceneObject& dessert, const Collider& room, float threshold, bool widthFirst) {
    const Ref<SceneObject> zoneObject = dessert.FindChild(BakeStepView::DRAGGING_ZONE_NAME);
    const Ref<Collider> zone = zoneObject ? zoneObject->GetComponent<Collider>() : nullptr;
    if (!zone) return;
    const Vector3 size = zone->GetBounds().Size;
    const Vector3 space = room.GetBounds().Size;
    float factor = 0;
    if (size.x > threshold * space.x) factor = threshold * space.x / size.x;
    if (size.y > threshold * space.y && (!widthFirst || factor == 0)) {
        const float height = threshold * space.y / size.y;
        if (factor == 0 || height < factor) factor = height;
    }
    // A dessert that already fits is neither scaled nor moved, so the caller has to place it on
    // the floor itself.
    if (factor == 0) return;
    dessert.SetLocalScale(dessert.GetLocalScale() * factor);
    Vector3 position = dessert.GetLocalPosition();
    // The zone's bounds are asked for again here, after the scaling, because shrinking has moved
    // the zone's lower edge.
    position.y -= zone->GetBounds().GetMin().y - room.GetBounds().GetMin().y;
    dessert.SetLocalPosition(position);
}

// Only the height changes. With the floor at 2 and the foot at 3.5, the whole dessert moves by
// -1.5, which keeps its parts as they were to one another.
void SetDessertOnFloor(SceneObject& dessert, float floor) {
    if (const Ref<SceneObject> foot = dessert.FindChild(BakeStepView::FOOT_NAME)) {
        dessert.SetPosition(dessert.GetPosition() + Vector3(0, floor - foot->GetPosition().y, 0));
        return;
    }
    // Disabled renderers are left out along with the shadow, since a picture that is not drawn
    // would otherwise set the dessert's lowest point and leave the visible part floating.
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(dessert, [](const Renderer& renderer) {
        return renderer.IsEnabled() && !renderer.GetObject().GetComponent<Shadow>();
    });
    if (drawn) dessert.SetPosition(dessert.GetPosition() + Vector3(0, floor - drawn->GetMin().y, 0));
}

/// The heat's glow and the glass of the oven's window lie over all that bakes, so a dessert with a part nearer than
/// them, as the tin's front lips over the front cups' feet, is set back as a whole, its own depths kept, until every
/// part of it is behind the window.
void SetDessertBehindWindow(SceneObject& dessert, const SceneObject& window) {
    // A greater z lies farther back. The pane is therefore the farthest part of the window and the
    // nearest is the frontmost part of the dessert; starting from the infinities lets the check
    // below notice a window or a dessert without renderers.
    float pane = -std::numeric_limits<float>::infinity();
    for (const Ref<Renderer>& renderer : window.GetComponentsInChildren<Renderer>())
        pane = std::max(pane, renderer->GetObject().GetPosition().z);
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<Renderer>& renderer : dessert.GetComponentsInChildren<Renderer>())
        nearest = std::min(nearest, renderer->GetObject().GetPosition().z);
    // A dessert level with the pane is moved too, as equal depths do not settle which is drawn in
    // front.
    if (!std::isfinite(pane) || !std::isfinite(nearest) || nearest > pane) return;
    constexpr float GAP = 0.25f;
    // With the pane at 1 and the nearest part at 0.5 the shift is 0.75, which brings that part to
    // 1.25, one gap behind the pane.
    dessert.SetPosition(dessert.GetPosition() + Vector3(0, 0, pane - nearest + GAP));
}

// Both callbacks take the middle between the start of the good band and the start of the failing
// one as their goal, so the length of the hold and the level shown on the meter agree. They read
// the appliance when they are called, not now.
void AimHoldHint(DoughvaleHoldHint& hint, Ref<PushButtonApplianceTool> appliance) {
    if (!appliance) return;
    const Ref<UIButton> button = appliance->GetActivationButton();
    Vector3 position = GetTouchPoint(button ? button->GetObject() : appliance->GetObject());
    // The touch point gives the place on the screen, but its depth is replaced by the hints' own.
    position.z = Hint::HINT_Z_DEPTH;
    hint.GetObject().SetPosition(position);
    // Timed as each showing starts, once the appliance has read its rates.
    hint.SetHoldSource({appliance, [appliance, fallback = hint.GetHoldDuration()] {
                            // With the bands starting at 0.6 and 0.8 the goal is 0.7. At a pace of
                            // 0.35 an empty meter needs a hold of 2, and one already at 0.35 needs
                            // 1. A pace of zero or less cannot be divided by, so the duration that
                            // the hint had when it was aimed is used.
                            const float green =
                                (appliance->GetOkStateStartThreshold() + appliance->GetFailStateStartThreshold()) / 2;
                            const float pace = appliance->GetCompletionRatioIncrementStep();
                            return pace > 0 ? (green - appliance->GetCompletionRatio()) / pace : fallback;
                        }});
    // The meter rises with the hand's hold and the lamp lights as the hand lets go: letting go then is what bakes.
    hint.SetHoldShare({appliance, [appliance](std::optional<float> held) {
                           // Half of the hold with a goal of 0.7 shows 0.35 on the meter. An empty
                           // share is passed on as empty, so that no hinted level is given.
                           const float green =
                               (appliance->GetOkStateStartThreshold() + appliance->GetFailStateStartThreshold()) / 2;
                           appliance->ShowHintRatio(held ? std::optional(*held * green) : std::nullopt);
                       }});
}

// Each of these may be absent from the data, which is why the hints, the flash and the oven are
// tested before use.
void BakeStepView::Describe(Fields<BakeStepView>& fields) {
    fields.Optional("selectedAppliance", &BakeStepView::m_SelectedAppliance);
    fields.Optional("flashAnimation", &BakeStepView::m_FlashAnimation);
    fields.Optional("tapHint", &BakeStepView::m_TapHint);
    fields.Optional("holdHint", &BakeStepView::m_HoldHint);
}

// Until an oven is chosen its mechanic is unknown, and the tapping hand is the answer. The result
// may be null, as either hint may be absent.
Ref<HintAnimation> BakeStepView::GetButtonHint() const {
    if (m_HoldHint && m_SelectedAppliance &&
        m_SelectedAppliance->GetMechanic() == PushButtonApplianceTool::eMechanic::HOLD)
        return m_HoldHint;
    return m_TapHint;
}

void BakeStepView::StartButtonHint() {
    const Ref<HintAnimation> hint = GetButtonHint();
    if (!hint) return;
    // Aimed anew at each start, because another oven may have been chosen since, with its button
    // elsewhere and a pace of its own.
    if (hint == m_HoldHint) AimHoldHint(*m_HoldHint, m_SelectedAppliance);
    hint->StartAnimation();
}

// Both are stopped whatever the present oven's mechanic, since the hand on show may have been
// started for another oven.
void BakeStepView::StopButtonHints() {
    if (m_TapHint) m_TapHint->StopAnimation();
    if (m_HoldHint) m_HoldHint->StopAnimation();
}

// Only an oven gets the treatment inside the block; the base class and the display's start actions
// follow for whatever appliance comes in.
void BakeStepView::InitAppliance(Ref<ApplianceTool> appliance) {
    if (const Ref<Oven> oven = appliance.As<Oven>()) {
        // The dessert may hang under the old oven, so it is moved out to this view first;
        // otherwise it would be destroyed together with that oven.
        if (m_Dessert) m_Dessert->GetObject().SetParent(&GetObject());
        // When the same oven comes in again it must be kept, as it is about to be used.
        if (m_SelectedAppliance && m_SelectedAppliance != oven) {
            m_SelectedAppliance->UnregisterObserver(this);
            m_SelectedAppliance->GetObject().Destroy();
        }
        // Set before the dessert is loaded and the oven is started: LoadDessert reads the anchor
        // from it, and OnNotify drops news from an oven that is not the selected one.
        m_SelectedAppliance = oven;
        oven->RegisterObserver(this);
        oven->GetObject().SetParent(&GetObject());
        if (!m_Dessert) LoadDessert();
        oven->Init(m_Dessert);
        SendEvent(EVENT_OVEN_HEATING);
        InitializeApplianceToolSelectionButton(oven);
    }
    RecipeStepView::InitAppliance(appliance);
    OnItemDisplayStarted();
}

// Needs the selected oven, and leaves the dessert null when the step or the recipe has none. The
// order matters: the dessert is hung in the oven and set to a neutral pose, then scaled, then
// stood on the rack and moved in depth, and only then registered, so that its final place and
// scale are recorded.
void BakeStepView::LoadDessert() {
    if (!m_RecipeStep || !m_SelectedAppliance) return;
    m_Dessert = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(ITEM_TAG));
    if (!m_Dessert) return;
    SceneObject& dessert = m_Dessert->GetObject();
    // Inactive children are searched as well, so that a touchable part which is shown later does
    // not answer to the finger inside the oven.
    for (const Ref<BakingTouchableObject>& touchable :
         dessert.GetComponentsInChildren<BakingTouchableObject>(eSearch::INCLUDE_INACTIVE))
        touchable->SetIsActive(false);
    dessert.SetActive(true);
    const Ref<SceneObject> anchor = m_SelectedAppliance->GetDessertAnchor();
    dessert.SetParent(anchor ? anchor : Ref<SceneObject>(&m_SelectedAppliance->GetObject()));
    // The pose that the dessert had on an earlier screen is cleared, so that the fitting starts
    // from a scale of 1 and does not build on an older shrinking.
    dessert.SetLocalPosition(Vector3(0));
    dessert.SetLocalRotation(Quaternion(1, 0, 0, 0));
    dessert.SetLocalScale(Vector3(1));
    RescaleDessert();
    // The oven's anchor lies on its rack, and the tin stands on it.
    if (anchor) SetDessertOnFloor(dessert, anchor->GetPosition().y);
    if (const Ref<Sprites::KeltoSprite> glow = m_SelectedAppliance->GetFilter(); glow && glow->GetObject().GetParent())
        SetDessertBehindWindow(dessert, *glow->GetObject().GetParent());
    RegisterRecipeItem(m_Dessert, dessert.GetPosition(), dessert.GetLocalScale(), true, false);
}

void BakeStepView::RescaleDessert() {
    if (!m_Dessert || !m_SelectedAppliance || !m_SelectedAppliance->GetDessertSpace()) return;
    FitDessertInto(m_Dessert->GetObject(), *m_SelectedAppliance->GetDessertSpace(), DESSERT_RESCALING_THRESHOLD, false);
}

void BakeStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    // News from an oven that has been replaced must not move this screen on, hence the comparison
    // with the selected one.
    if (!m_SelectedAppliance || !args.has_value() || subject.As<Oven>() != m_SelectedAppliance) return;
    // The type of the value tells what it is: a bool is the final outcome, an eState a change of
    // state and an eActionEvent the hand's action. The cast needs the exact type, so the three
    // cannot be mistaken for one another.
    if (const auto* success = std::any_cast<bool>(&args)) {
        if (*success)
            OnSuccess();
        else
            OnFail();
    } else if (const auto* state = std::any_cast<eState>(&args)) {
        if (*state != eState::FAIL && *state != eState::SUCCESS) return;
        // Baked or burnt, the button is done with: no hand goes on pressing it.
        StopButtonHints();
        HideApplianceSelectionButton();
        SendEvent(*state == eState::FAIL ? EVENT_OVEN_FAIL : EVENT_OVEN_SUCCESS);
    } else if (const auto* action = std::any_cast<eActionEvent>(&args)) {
        // Whatever the action, the child has found the button and the hand goes away; only a tap
        // is passed on to the listener.
        StopButtonHints();
        if (*action == eActionEvent::TAP) SendEvent(EVENT_OVEN_TAP, m_SelectedAppliance);
    }
}

void BakeStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    StartButtonHint();
}

void BakeStepView::OnFail() {
    // A failure reported again before the reset must not restart the countdown; Reset clears the
    // flag for the next attempt.
    if (m_FailEventSent) return;
    m_ResetTimer = WAIT_TIME_BEFORE_SHOWING_RESET_BUTTON;
    m_FailEventSent = true;
}

void BakeStepView::EachFrame() {
    RecipeStepView::EachFrame();
    // A pause holds back the returning hand and the countdown alike.
    if (PauseManager::Instance()->IsPaused()) return;
    // Let go too soon, the oven cools down, and once its meter is empty the hand shows again how long to hold.
    if (m_HoldHint && m_HoldHint == GetButtonHint() && m_StepState == eStepState::PLAYING &&
        !m_SelectedAppliance->IsButtonDown() && m_SelectedAppliance->GetCompletionRatio() <= 0 &&
        m_SelectedAppliance->GetCurrentState() == PushButtonApplianceTool::eState::NORMAL && !m_HoldHint->IsArmed() &&
        !m_HoldHint->IsAnimating())
        StartButtonHint();
    // Zero or less means that no countdown runs. It also makes the reset start once: the frame
    // that takes the timer to zero starts it, and the next one stops here.
    if (m_ResetTimer <= 0) return;
    m_ResetTimer -= Time::Delta();
    if (m_ResetTimer <= 0) StartReset();
}

// The reset is handed to the flash as its callback, so the oven is put back when the flash reports
// its state completed and not at once.
void BakeStepView::StartReset() {
    if (m_FlashAnimation) m_FlashAnimation->Play(BakingFlash::OnStateCompleted(this, &BakeStepView::Reset));
}

void BakeStepView::Reset() {
    RecipeStepView::Reset();
    if (m_SelectedAppliance) {
        // The oven is cleared first and then given the same dessert again, as at its first start.
        m_SelectedAppliance->Reset();
        m_SelectedAppliance->Init(m_Dessert);
    }
    if (!m_Dessert && m_RecipeStep) {
        // Coming back to the step, before any oven holds the dessert: its batter is raw again.
        const Ref<RecipeItem> dessert =
            RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(ITEM_TAG));
        for (const Ref<MoldInOven>& mold :
             dessert ? dessert->GetObject().GetComponentsInChildren<MoldInOven>(eSearch::INCLUDE_INACTIVE)
                     : std::vector<Ref<MoldInOven>>()) {
            // The moulds are searched for among inactive objects too, since the dessert may still
            // be hidden at this point.
            mold->Reset();
            mold->ResetColor();
        }
    }
    ShowApplianceSelectionButton();
    m_FailEventSent = false;
    // A finger kept on the button through the flash bakes again at once; the hand waits for the oven to cool down.
    if (m_StepState == eStepState::PLAYING && !(m_SelectedAppliance && m_SelectedAppliance->IsButtonDown()))
        StartButtonHint();
}

void BakeStepView::OnSuccess() { OnNextStep(); }

void BakeStepView::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    RecipeStepView::ReplaceAppliance(appliance);
    InitAppliance(appliance);
}

void BakeStepView::OnHideCompleted() {
    RecipeStepView::OnHideCompleted();
    // Back among the recipe's items, out of the oven that goes with this screen.
    if (m_Dessert && !RecipeManager::IsInstanceNull())
        m_Dessert->GetObject().SetParent(&RecipeManager::Instance()->GetObject());
}

void BakeStepView::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    m_Dessert = nullptr;
    // The oven must forget this view before the reference is dropped, or it would go on notifying
    // a view that is gone.
    if (m_SelectedAppliance) m_SelectedAppliance->UnregisterObserver(this);
    m_SelectedAppliance = nullptr;
    m_HoldHint = nullptr;
}

}
