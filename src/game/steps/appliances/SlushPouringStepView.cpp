/*
 * Runs the slush-pouring step from the machine's arrival to the full glass. Loading finds the
 * glass and the carried machine among the recipe's items and sends them in. Once they are
 * displayed, the glass returns to its former parent, the flavours are copied, the carried machine
 * is destroyed and the scene's own machine is switched on. From then on the view waits as an
 * observer for GlassFull, which starts either a plain pause or a pause and a slide; both end in
 * OnStepFinish. m_SlushBowl may stay null, so it is tested before it is dereferenced.
 */
#include "game/steps/appliances/SlushPouringStepView.h"

#include "engine/tween/Tween.h"
#include "game/items/slush/SlushBowl.h"
#include "game/items/slush/SlushMachineBowl.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/appliances/SlushMachine.h"

namespace Kelto::Baking {

REGISTER_STEP(SlushPouringRecipeStep);
REGISTER_TYPE(SlushPouringSceneSetup, SceneSetup);
REGISTER_TYPE(SlushPouringStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(SlushPouringStepView, SlushPouringStepViewBase);
REGISTER_TYPE(SlushPouringStepListener, RecipeStepListener);

void SlushPouringSceneSetup::Describe(Fields<SlushPouringSceneSetup>& fields) {
    fields.Optional("glassAnchor", &SlushPouringSceneSetup::m_GlassAnchor);
}

void SlushPouringStepViewBase::Describe(Fields<SlushPouringStepViewBase>& fields) {
    fields.Optional("sceneSetups", &SlushPouringStepViewBase::m_SceneSetups);
    fields.Required("slushMachineController", &SlushPouringStepViewBase::m_SlushMachineController);
    fields.Required("slushMachineAnchor", &SlushPouringStepViewBase::m_SlushMachineAnchor);
    fields.Optional("timeBeforeGoingToNextStep", &SlushPouringStepViewBase::m_TimeBeforeGoingToNextStep);
    fields.Optional("hideItemsOnFinish", &SlushPouringStepViewBase::m_HideItemsOnFinish);
    fields.Optional("glassHiddenOffset", &SlushPouringStepViewBase::m_GlassHiddenOffset);
    fields.Optional("slushMachineHiddenOffset", &SlushPouringStepViewBase::m_SlushMachineHiddenOffset);
    fields.Optional("timeToHide", &SlushPouringStepViewBase::m_TimeToHide);
}

void SlushPouringStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepViewBase::OnStepViewLoaded(parameters);
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const std::shared_ptr<RecipeStep> step = manager->GetCurrentRecipeStep();
    // Without a current step, or with a bowl id that the recipe does not hold, m_SlushBowl stays
    // null and the load goes on without a glass.
    if (step) {
        const std::string glassId = step->RecipeStepBowl();
        if (manager->GetBowlsInRecipe().contains(glassId))
            m_SlushBowl = manager->GetRecipeItem<SlushBowl>(glassId, BakingEnums::eComponentTypes::BOWL);
    }
    m_SlushMachineBowl = manager->GetRecipeItem<SlushMachineBowl>(MACHINE_BOWL_ID, BakingEnums::eComponentTypes::BOWL);
    if (!m_SlushBowl) Log::Error("The slush-pouring step has no slush glass to fill; the machine pours into nothing.");
    const Vector3 position = m_SlushMachineAnchor->GetPosition();
    const Vector3 scale = m_SlushMachineAnchor->GetLocalScale();
    if (m_SlushMachineBowl) {
        // The glass rides in on the machine.
        if (m_SlushBowl) {
            // Kept so that OnDisplayCompleted can hand the glass back; it has to be read before
            // SetParent replaces it.
            m_GlassParent = m_SlushBowl->GetObject().GetParent();
            m_SlushBowl->GetObject().SetParent(&m_SlushMachineBowl->GetObject(), eKeep::WORLD_POSE);
            // Wherever the last step left it, and however large it showed the machine, the glass stands under the
            // nozzle as the machine arrives: it is placed as the machine will be once it stands at its anchor.
            if (const Ref<SlushPouringSceneSetup> setup = CustomSceneSetup(); setup && setup->GetGlassAnchor()) {
                // The offset from the machine's anchor, divided by the machine's scale, is a
                // position local to the machine. With the machine's anchor at x = 2 and scale 2,
                // and the glass's anchor at x = 5, the glass gets (5 - 2) / 2 = 1.5, and 2 + 1.5 *
                // 2 puts it at 5 once the machine stands.
                m_SlushBowl->GetObject().SetLocalPosition((setup->GetGlassAnchor()->GetPosition() - position) / scale);
                // The parent's scale is divided out here too: a glass anchor of scale 1 under a
                // machine of scale 2 gives a local 0.5, which shows as 1.
                m_SlushBowl->GetObject().SetLocalScale(setup->GetGlassAnchor()->GetLocalScale() / scale);
            }
            // Only registered items are brought out for a step; this one comes with the machine.
            m_SlushBowl->GetObject().SetActive(true);
        }
        RegisterRecipeItem(m_SlushMachineBowl, position, scale, true, true);
    } else if (m_SlushBowl) {
        // Without the machine's stand-in, the glass comes on its own to where the machine will hold it.
        const Ref<SlushPouringSceneSetup> setup = CustomSceneSetup();
        const Ref<SceneObject> anchor =
            setup && setup->GetGlassAnchor() ? setup->GetGlassAnchor() : m_SlushMachineAnchor;
        // Only the anchor's position is used here; the glass keeps the scale it already has.
        RegisterRecipeItem(m_SlushBowl, anchor->GetPosition(), m_SlushBowl->GetObject().GetLocalScale(), true, true);
    }
}

void SlushPouringStepViewBase::OnDisplayCompleted() {
    RecipeStepViewBase::OnDisplayCompleted();
    // The glass stands on its own again, under whatever kept it across the steps.
    if (m_SlushBowl && m_SlushMachineBowl) m_SlushBowl->GetObject().SetParent(m_GlassParent, eKeep::WORLD_POSE);
    if (m_SlushMachineBowl) {
        // The copy reads the carried machine's glasses, so it must come before the machine is
        // destroyed. The positioner lets go of the item before that too, and the null afterwards
        // tells later callers that it is gone.
        CopyFlavours();
        if (m_ItemPositionner) m_ItemPositionner->UnregisterItem(m_SlushMachineBowl);
        RecipeManager::Instance()->DestroyItem(m_SlushMachineBowl);
        m_SlushMachineBowl = nullptr;
    }
    // From here on the working machine stands where its stand-in was.
    m_SlushMachineController->GetObject().SetActive(true);
    // Observing starts before Init hands over the glass, so that no GlassFull can come too early
    // to be heard.
    m_SlushMachineController->RegisterObserver(this);
    m_SlushMachineController->Init(m_SlushBowl);
}

void SlushPouringStepViewBase::CopyFlavours() {
    const std::vector<Ref<Bowl>>& glasses = m_SlushMachineBowl->GetAllSlushBowls();
    // Inactive objects are included because OnDisplayCompleted switches the working machine on
    // only after this copy.
    const std::vector<Ref<SlushContainer>> containers =
        m_SlushMachineController->GetObject().GetComponentsInChildren<SlushContainer>(eSearch::INCLUDE_INACTIVE);
    // Containers and glasses pair up by index, and the shorter list sets the limit. With three
    // containers and two glasses, the third container keeps its own colour, as does one whose
    // glass is null or empty.
    for (size_t i = 0; i < containers.size() && i < glasses.size(); ++i)
        if (glasses[i] && !glasses[i]->GetCurrentIngredientsInBowl().empty())
            containers[i]->SetColor(glasses[i]->GetAverageTint());
}

void SlushPouringStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // unrelated notifications simply return below.
    const auto* event = std::any_cast<SlushMachineController::eSlushEvent>(&args);
    if (!event || *event != SlushMachineController::eSlushEvent::GlassFull ||
        subject.As<SlushMachineController>() != m_SlushMachineController)
        return;
    if (!m_HideItemsOnFinish) {
        StartRoutine(OnGlassFull());
    } else if (!m_HidingItems) {
        // Stays set until OnStepFinish, so a second GlassFull during the pause or the slide does
        // not start another slide.
        m_HidingItems = true;
        m_HideRoutine = StartStoppableRoutine(this, HideItems(), true);
    }
}

Routine SlushPouringStepViewBase::OnGlassFull() {
    co_await WaitSeconds(m_TimeBeforeGoingToNextStep);
    OnStepFinish();
}

Routine SlushPouringStepViewBase::HideItems() {
    co_await WaitSeconds(m_TimeBeforeGoingToNextStep);
    Tween::Move(&m_SlushMachineController->GetObject(),
                m_SlushMachineAnchor->GetPosition() + m_SlushMachineHiddenOffset, m_TimeToHide)
        .Ease(eEase::IN_OUT_QUAD);
    const Ref<SlushPouringSceneSetup> setup = CustomSceneSetup();
    const Vector3 glassPlace =
        setup && setup->GetGlassAnchor() ? setup->GetGlassAnchor()->GetPosition() : m_SlushMachineAnchor->GetPosition();
    // Machine and glass slide for the same time, so the end of the glass's move can finish the
    // step for both. With no glass there is no move to hang the call on, and the routine waits out
    // the machine's slide instead.
    if (m_SlushBowl)
        Tween::Move(&m_SlushBowl->GetObject(), glassPlace + m_GlassHiddenOffset, m_TimeToHide)
            .Ease(eEase::IN_OUT_QUAD)
            .Then({this, &SlushPouringStepViewBase::OnStepFinish});
    else {
        co_await WaitSeconds(m_TimeToHide);
        OnStepFinish();
    }
}

void SlushPouringStepViewBase::OnStepFinish() {
    m_HidingItems = false;
    RecipeStepViewBase::OnStepFinish();
}

void SlushPouringStepViewBase::OnNextStep() {
    // However far it got, the glass shows full from here on.
    if (m_SlushBowl) m_SlushBowl->Fill(1);
    RecipeStepViewBase::OnNextStep();
}

void SlushPouringStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    m_SlushBowl = nullptr;
}

void SlushPouringStepListener::OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep,
                                                 const std::string& eventName, const std::any& /*parameter*/) {
    // The event's parameter is not passed on; the base handler gets an empty std::any.
    RecipeStepListener::OnRecipeStepEvent(stepView, recipeStep, eventName, {});
}

}
