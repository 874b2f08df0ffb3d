/*
 * Runs the screens of three short steps: the payoff, a line of text and the choice of an
 * appliance. What a screen does comes from its step, loaded from the recipe file, and the objects
 * it moves come from the fields named in Describe. Those fields are optional, so they are tested
 * before use. The payoff finds its dessert when the view loads, lends it to the touch spring when
 * the step starts and takes it back before closing.
 */
#include "game/recipe/steps/SmallStepViews.h"

#include "engine/audio/AudioClip.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "game/props/TapSpring.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/orders/IBakingOrder.h"
#include "game/recipe/views/ConfettiMaker.h"

namespace Kelto::Baking {

REGISTER_TYPE(PayoffStepView, RecipeStepViewBase);
REGISTER_TYPE(EmptyStepView, RecipeStepViewBase);
REGISTER_TYPE(ApplianceSelectionStepView, RecipeStepViewBase);
REGISTER_TYPE(ApplianceSelectionSceneSetup, SceneSetup);

// The payoff

void PayoffStepView::Describe(Fields<PayoffStepView>& fields) {
    fields.Optional("specialOrderItem", &PayoffStepView::m_SpecialOrderItem);
    fields.Optional("mainAnchor", &PayoffStepView::m_MainAnchor);
    fields.Optional("confettiMaker", &PayoffStepView::m_ConfettiMaker);
    fields.Optional("specialOrderAnchor", &PayoffStepView::m_SpecialOrderAnchor);
    fields.Optional("specialOrderClip", &PayoffStepView::m_SpecialOrderClip);
    fields.Optional("dessertTouch", &PayoffStepView::m_DessertTouch);
}

void PayoffStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnStepViewLoaded(parameters);
    if (!m_RecipeStep) return;
    m_SceneItem = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag("SceneItem"));
    if (!m_SceneItem) return;
    // Without an anchor the view's own object gives the dessert its place and scale.
    const SceneObject& anchor = m_MainAnchor ? *m_MainAnchor : GetObject();
    RegisterRecipeItem(m_SceneItem, anchor.GetPosition(), anchor.GetLocalScale(), true, true);
}

void PayoffStepView::OnViewOpened() {
    // The photo is requested before the base class opens the view.
    if (GetStep() && GetStep()->GetTakeRecipePhotoInPayoff()) RecipeHooks::RecipePhotoRequested();
    RecipeStepView::OnViewOpened();
}

void PayoffStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    // There is no item if the step or its "SceneItem" component was not found; the next button
    // still comes.
    if (m_DessertTouch && m_SceneItem) m_DessertTouch->SetPictures({&m_SceneItem->GetObject()});
    ShowNextButton();
}

void PayoffStepView::StartClosingSequence() {
    // The spring must let go of the dessert before the base class starts closing, since the
    // dessert lives on in the next screen.
    if (m_DessertTouch) m_DessertTouch->SetPictures({});
    RecipeStepView::StartClosingSequence();
}

void PayoffStepView::OnPreviousStep() {
    RecipeStepView::OnPreviousStep();
    const auto step = GetStep();
    if (!step || !step->GetCompletedSpecialOrder()) return;
    step->GetCompletedSpecialOrder()->SetIsCompleted(false);
    // Forgetting the order makes sure that going back again does not reset it a second time. This
    // comes last, because the getter returns a reference to the very pointer that is cleared here.
    step->SetCompletedSpecialOrder(nullptr);
}

void PayoffStepView::StartConfetti() {
    if (m_ConfettiMaker) m_ConfettiMaker->Begin();
    RecipeHooks::PayoffRequested();
}

void PayoffStepView::DisplaySpecialOrder() {
    if (!m_SpecialOrderItem || !m_SpecialOrderAnchor) return;
    // The callback captures this copy, so it gets the item that was animated even if the field
    // changes meanwhile.
    const Ref<SceneObject> item = m_SpecialOrderItem;
    Tween::Turn(item, m_SpecialOrderAnchor->GetEulerAngles(), 1).Ease(eEase::IN_OUT_QUAD);
    Tween::Scale(item, Vector3(1), 1).Ease(eEase::IN_OUT_QUAD);
    // All three tweens have the same length and easing, so they end together. Only this one
    // carries the callback, so the clip plays once.
    Tween::Move(item, m_SpecialOrderAnchor->GetPosition(), 1)
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, [this, item] { OnSpecialOrderDisplayed(item); }});
}

void PayoffStepView::OnSpecialOrderDisplayed(Ref<SceneObject> /*animatedObj*/) {
    if (m_SpecialOrderClip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_SpecialOrderClip);
}

// A line of text

void EmptyStepView::Describe(Fields<EmptyStepView>& fields) { fields.Optional("textMesh", &EmptyStepView::m_TextMesh); }

void EmptyStepView::LoadStep() {
    RecipeStepView::LoadStep();
    // A step without text empties the mesh, so that no text left in the scene shows through.
    if (m_TextMesh && GetStep()) m_TextMesh->SetText(GetStep()->GetSceneText().value_or(""));
    ShowNextButton();
}

// Choosing an appliance

void ApplianceSelectionSceneSetup::Describe(Fields<ApplianceSelectionSceneSetup>& fields) {
    fields.Optional("applianceAnchor", &ApplianceSelectionSceneSetup::m_ApplianceAnchor);
}

void ApplianceSelectionStepView::Describe(Fields<ApplianceSelectionStepView>& fields) {
    fields.Optional("sceneSetups", &ApplianceSelectionStepView::m_SceneSetups);
}

void ApplianceSelectionStepView::InitAppliance(Ref<ApplianceTool> appliance) {
    if (appliance && GetStep()) {
        // A kept appliance is added to the recipe's tools under its item ID and moved to the
        // anchor, or stays where it is if there is none. Hiding applies only to a kept one, as the
        // other is destroyed.
        if (GetStep()->GetAddAsPersistentObject()) {
            RecipeManager::Instance()->AddTool(appliance->GetItemID(), appliance);
            if (const Ref<ApplianceSelectionSceneSetup> setup = GetCustomSceneSetup())
                if (const Ref<SceneObject> anchor = setup->GetApplianceAnchor()) {
                    appliance->GetObject().SetPosition(anchor->GetPosition());
                    appliance->GetObject().SetLocalScale(anchor->GetLocalScale());
                }
            if (GetStep()->GetHideApplianceAfterSelection()) appliance->GetObject().SetActive(false);
        } else {
            appliance->GetObject().Destroy();
        }
    }
    RecipeStepView::InitAppliance(appliance);
}

void ApplianceSelectionStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    // Nothing is waited for here: the step finishes in the same call that starts it.
    OnStepFinish();
}

}
