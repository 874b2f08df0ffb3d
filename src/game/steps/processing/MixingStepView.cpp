/*
 * Runs a recipe's mixing step, from bringing in the bowl and tool to clearing them away. Loading
 * finds the bowl and observes its MixingToolController; the chosen tool is observed too, and goes
 * to that controller once it reports itself displayed. From then on the controller's events drive
 * the view: they pause and resume the prompt, show the checkmark, report progress and failure, and
 * finish the step. Closing waits for the controller to take the tool out before the base class
 * closes the view. The scene setup supplies the anchors, and a missing setup, bowl or controller
 * skips the work that depends on it.
 */
#include "game/steps/processing/MixingStepView.h"

#include "engine/render/Renderer.h"
#include "framework/presentation/touch/TouchManager.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/recipe/BakingCommonFunctions.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/processing/MixingTool.h"
#include "game/steps/processing/MixingToolController.h"

namespace Kelto::Baking {

REGISTER_STEP(MixingRecipeStep);
REGISTER_TYPE(MixingSceneSetup, SceneSetup);
REGISTER_TYPE(DoughvaleMixingSceneSetup, MixingSceneSetup);
REGISTER_TYPE(MixingStepView, RecipeStepViewBase);

using eMixingEvent = MixingToolController::eMixingEvent;

void MixingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, "MixingCompletionAngle", m_MixingCompletionAngle);
}

void MixingSceneSetup::Describe(Fields<MixingSceneSetup>& fields) {
    // Every field is optional, so an anchor may be null; the view tests each one before using it.
    fields.Optional("bowlAnchor", &MixingSceneSetup::m_BowlAnchor);
    fields.Optional("mixToolStartAnchor", &MixingSceneSetup::m_MixToolStartAnchor);
    fields.Optional("mixToolFadeAnchor", &MixingSceneSetup::m_MixToolFadeAnchor);
    fields.Optional("moveBowlIntoScene", &MixingSceneSetup::m_MoveBowlIntoScene);
    fields.Optional("moveToolIntoScene", &MixingSceneSetup::m_MoveToolIntoScene);
}

void DoughvaleMixingSceneSetup::Describe(Fields<DoughvaleMixingSceneSetup>& fields) {
    fields.Optional("heatRenderer", &DoughvaleMixingSceneSetup::m_HeatRenderer);
    fields.Optional("heatEnabled", &DoughvaleMixingSceneSetup::m_HeatEnabled);
}

void DoughvaleMixingSceneSetup::EnableBackground(bool enabled) {
    MixingSceneSetup::EnableBackground(enabled);
    if (m_HeatRenderer) m_HeatRenderer->SetEnabled(m_HeatEnabled);
}

void MixingStepView::Describe(Fields<MixingStepView>& fields) {
    fields.Optional("sceneSetups", &MixingStepView::m_SceneSetups);
}

void MixingStepView::LoadStep() {
    RecipeStepView::LoadStep();
    if (!m_RecipeStep) return;
    m_Bowl = RecipeManager::Instance()->GetRecipeItem<Bowl>(m_RecipeStep->RecipeStepBowl(""),
                                                            BakingEnums::eComponentTypes::BOWL);
    if (!m_Bowl) return;
    m_MixingToolController = m_Bowl->GetObject().GetComponent<MixingToolController>();
    if (m_MixingToolController) m_MixingToolController->RegisterObserver(this);
}

void MixingStepView::StartOpeningSequence() {
    const Ref<MixingSceneSetup> setup = CustomSceneSetup();
    if (setup && setup->GetBowlAnchor() && m_Bowl)
        RegisterRecipeItem(m_Bowl, setup->GetBowlAnchor()->GetPosition(), setup->GetBowlAnchor()->GetLocalScale(), true,
                           setup->GetMoveBowlIntoScene());
    RecipeStepView::StartOpeningSequence();
}

void MixingStepView::InitAppliance(Ref<ApplianceTool> appliance) {
    if (const Ref<MixingTool> tool = appliance.As<MixingTool>()) {
        // A different tool takes the old one's place and the old object is destroyed. The
        // comparison keeps a tool that is passed in a second time from destroying itself.
        if (m_MixingTool && m_MixingTool != tool) m_MixingTool->GetObject().Destroy();
        m_MixingTool = tool;
        tool->GetObject().SetParent(&GetObject());
        const Ref<MixingSceneSetup> setup = CustomSceneSetup();
        if (setup && setup->GetMixToolStartAnchor())
            RegisterRecipeItem(tool, setup->GetMixToolStartAnchor()->GetPosition(),
                               setup->GetMixToolStartAnchor()->GetLocalScale(), false, setup->MoveToolIntoScene());
        // Observing comes before displaying, and m_MixingTool is already set, so a DISPLAYED state
        // sent during DisplaySingleItem still reaches OnNotify and starts the mixing.
        tool->RegisterObserver(this);
        tool->GetObject().SetActive(false);
        if (m_ItemPositionner) m_ItemPositionner->DisplaySingleItem(tool);
        m_RecipeStep->SetCurrentPromptKey(tool.As<AutomaticMixingTool>() ? AUTO_MIXER : HAND_MIXER);
        // 3600 is the step's default and counts as no amount of its own: the tool then keeps the
        // one it has, which may come from configuration. A step with 1800 asks for five full
        // turns, so 900 degrees stirred is a ratio of 0.5.
        if (GetStep()->MixingCompletionAngle() != 3600)
            tool->SetDegreesAmountCompletion(GetStep()->MixingCompletionAngle());
        InitializeApplianceToolSelectionButton(tool);
    }
    RecipeStepView::InitAppliance(appliance);
}

void MixingStepView::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    RecipeStepView::ReplaceAppliance(appliance);
    // Runs the whole setup for the new tool, including the removal of the one it replaces.
    InitAppliance(appliance);
}

void MixingStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    // The pointer form of any_cast gives null for another type, so one handler can serve both
    // mixing events and item states. The tool sends eMixingEvent as well and is observed here, so
    // the subject test is what limits this branch to the controller's events.
    if (const auto* event = std::any_cast<eMixingEvent>(&args);
        event && m_MixingToolController && subject.As<MixingToolController>() == m_MixingToolController) {
        SendEvent(EVENT_MIXING_EVENT, *event);
        switch (*event) {
        case eMixingEvent::Reset:
            ResetMixing();
            // Cleared so that the next complete mix can show its checkmark again.
            m_HasShownCheckmark = false;
            ResumePrompt();
            break;
        case eMixingEvent::MixingToolReady:
        case eMixingEvent::MixingStopped: ResumePrompt(); break;
        case eMixingEvent::Mixing:
            PausePrompt();
            SendEvent(EVENT_MIXING_RATIO_CHANGED, m_MixingToolController->MixingRatio());
            break;
        case eMixingEvent::MixingFinished:
            // The tool can announce the finish more than once: with 1800 degrees to reach, totals
            // of 1810 and then 1830 each announce it. The flag keeps this to one checkmark per
            // mix.
            if (m_HasShownCheckmark) break;
            // Where overmixing can explode, no checkmark is shown, but the flag is still set.
            if (!m_MixingToolController->GetExplosionOnFail() && !BakingCommonFunctions::IsInstanceNull())
                BakingCommonFunctions::Instance()->ShowCheckmark(Vector3(0));
            m_HasShownCheckmark = true;
            break;
        case eMixingEvent::MixingExplosion:
            if (m_MixingToolController->IsExploding()) SendEvent(EVENT_MIXING_FAIL);
            break;
        case eMixingEvent::MixingToolReadyToExit: OnStepFinish(); break;
        case eMixingEvent::MixingToolRemoved: OnToolRemoved(); break;
        case eMixingEvent::MixingBegan:
        case eMixingEvent::MixingEnd:
        case eMixingEvent::MixingExit: break;
        }
        return;
    }
    // Only the current tool's arrival starts the mixing; a state from another item, or from a tool
    // since replaced, is ignored.
    if (const auto* state = std::any_cast<RecipeItem::eItemState>(&args);
        state && *state == RecipeItem::eItemState::DISPLAYED && m_MixingTool &&
        subject.As<MixingTool>() == m_MixingTool)
        InitMixing(m_MixingTool);
}

void MixingStepView::InitMixing(Ref<MixingTool> tool) {
    if (!m_MixingToolController) return;
    // Init must come first: MoveToolToBowl receives only the setup, so the controller has to know
    // its tool by then.
    m_MixingToolController->Init(tool);
    if (const Ref<MixingSceneSetup> setup = CustomSceneSetup()) m_MixingToolController->MoveToolToBowl(setup);
}

void MixingStepView::StartClosingSequence() {
    // With a controller, closing happens in two stages: the base closing runs only when
    // MixingToolRemoved comes back and calls OnToolRemoved. Without one no such event would come,
    // so it is called directly.
    if (m_MixingToolController)
        m_MixingToolController->RemoveToolFromBowl();
    else
        OnToolRemoved();
}

void MixingStepView::OnToolRemoved() {
    RecipeStepView::StartClosingSequence();
    // If the base closing has already ended, the tool is unloaded at once. Otherwise
    // OnHideCompleted does it later, and meanwhile the mixture slows to a stop.
    if (GetState() == ViewStateId::Closed) {
        UnloadMixingTool();
    } else if (m_Bowl && m_Bowl->GetBowlContentController()) {
        if (const Ref<ScalableMixture> mixture =
                m_Bowl->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>())
            mixture->StopMixingSlowly();
    }
}

void MixingStepView::UpdateEggLayer() {
    if (!m_Bowl || !m_Bowl->GetBowlContentController()) return;
    const Ref<BowlContentController> content = m_Bowl->GetBowlContentController();
    // Sets the layer both ways, so it is also switched off when the ingredients hold no egg.
    if (const Ref<ScalableMixture> mixture = content->CurrentBowlContent().As<ScalableMixture>())
        mixture->SetEggLayerEnabled(content->GetSpecialIngredients().contains(ScalableMixture::EGG_INGREDIENT_NAME));
}

void MixingStepView::OnDisplayCompleted() {
    RecipeStepView::OnDisplayCompleted();
    UpdateEggLayer();
    if (!m_Bowl || !m_Bowl->GetBowlContentController()) return;
    const Ref<BowlContentController> content = m_Bowl->GetBowlContentController();
    if (const Ref<ScalableMixture> mixture = content->CurrentBowlContent().As<ScalableMixture>())
        mixture->SetContainsMeltingIngredientUnmelt(content->ContainsMeltingIngredientUnmelt());
}

void MixingStepView::OnHideCompleted() {
    RecipeStepView::OnHideCompleted();
    UnloadMixingTool();
}

void MixingStepView::ResetMixing() {
    if (!m_Bowl || !m_Bowl->GetBowlContentController()) return;
    if (const Ref<BowlContent> content = m_Bowl->GetBowlContentController()->CurrentBowlContent()) {
        content->Reset();
        // The layer is set again from the ingredients after the reset, so the two agree.
        UpdateEggLayer();
    }
}

void MixingStepView::OnPreviousStep() {
    RecipeStepView::OnPreviousStep();
    ResetMixing();
}

void MixingStepView::UnloadMixingTool() {
    // The controller lets go of the tool before the view drops its own reference.
    if (m_MixingToolController) m_MixingToolController->UnloadMixingTool();
    m_MixingTool = nullptr;
    if (const Ref<MixingSceneSetup> setup = CustomSceneSetup(); setup && setup->GetMixToolFadeAnchor())
        setup->GetMixToolFadeAnchor()->SetParent(&GetObject());
}

void MixingStepView::WhenAppPaused(bool isPaused) {
    if (isPaused && TouchManager::Instance()) TouchManager::Instance()->CancelAllTouches();
}

void MixingStepView::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    // The controller and tool were given this view as an observer, so it must unregister while it
    // still holds the references cleared below.
    if (m_MixingToolController) m_MixingToolController->UnregisterObserver(this);
    if (m_MixingTool) m_MixingTool->UnregisterObserver(this);
    m_MixingToolController = nullptr;
    m_SceneSetups.clear();
    m_MixingTool = nullptr;
}

}
