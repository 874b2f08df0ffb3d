/*
 * Runs the screen of a blending step, from the jar and base coming in to the jar leaving at the
 * end. InitAppliance takes a base and keeps it disabled; when the base reports IDLE, OnNotify
 * moves the jar over, OnMountCompleted lowers the lid, and OnReadyToBlend enables the base. From
 * then on the base reports its outcome through OnNotify, and the view turns it into a step finish
 * or a retry, plus a named event. The listeners at the end pick up those events and play sounds
 * and voice lines. The food processor's screen follows the same path and adds iced water, an extra
 * event and its own way of taking the jar off.
 */
#include "game/steps/processing/BlendStepView.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeName.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/processing/BlenderBase.h"

namespace Kelto::Baking {

REGISTER_STEP(BlendRecipeStep);
REGISTER_STEP(FoodProcessingRecipeStep);
REGISTER_TYPE(BlendStepViewBase, RecipeStepViewBase);
// Both screens name BlendStepViewBase as their parent: the class templates between them and it are
// not registered.
REGISTER_TYPE(BlendStepView, BlendStepViewBase);
REGISTER_TYPE(FoodProcessingStepView, BlendStepViewBase);
REGISTER_TYPE(BlendStepListener, RecipeStepListener);
REGISTER_TYPE(FoodProcessingStepListener, RecipeStepListener);

using eState = BlenderBase::eState;

// Step data

void BlendRecipeStep::ReadFlag(const XmlNode& element, std::string_view name, bool& value) {
    if (element.FindAttribute(name)) RecipeXml::ReadLenient(element, name, value);
}

void BlendRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    ReadFlag(element, BLENDER_LID_ATTRIBUTE_KEY, m_HasLid);
}

void FoodProcessingRecipeStep::LoadStep(const XmlNode& element) {
    // The parent reads hasLid first, so a food processor's step understands both attributes.
    BlendRecipeStep::LoadStep(element);
    ReadFlag(element, AUTO_FILL_ATTRIBUTE_KEY, m_AutoFill);
}

// The screen

void BlendStepViewBase::Describe(Fields<BlendStepViewBase>& fields) {
    // A scene that sets none of these gets the defaults from the class: parts that take 1 second
    // to move, a jar that travels to the base, and no anchor, in which case InitAppliance does not
    // register the base with a place of its own.
    fields.Optional("sceneSetups", &BlendStepViewBase::m_SceneSetups);
    fields.Optional("blenderBaseAnchor", &BlendStepViewBase::m_BlenderBaseAnchor);
    fields.Optional("blenderPartsMoveDuration", &BlendStepViewBase::m_BlenderPartsMoveDuration);
    fields.Optional("moveBlenderBowlToBase", &BlendStepViewBase::m_MoveBlenderBowlToBase);
}

void BlendStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepViewBase::OnStepViewLoaded(parameters);
    if (!m_RecipeStep) return;
    m_Blender = RecipeManager::Instance()->GetRecipeItem<Bowl>(m_RecipeStep->RecipeStepBowl(),
                                                               BakingEnums::eComponentTypes::BOWL);
    if (m_Blender) {
        const Ref<BlendSceneSetup> setup = GetBlendSceneSetup();
        const Ref<SceneObject> anchor = setup ? setup->GetBowlAnchor() : nullptr;
        // Without an anchor in the scene setup the jar's display place is where it already stands.
        SceneObject& place = anchor ? *anchor : m_Blender->GetObject();
        const bool baseFromLeft = !setup || setup->GetMoveBlenderBaseFromLeftSide();
        // The jar is given the opposite side to the base. With no setup the base gets true for its
        // left-side flag in InitAppliance, and the jar gets false here.
        RegisterRecipeItem(m_Blender, place.GetPosition(), place.GetLocalScale(), !baseFromLeft, true);
        m_Blender->RegisterObserver(this);
    }
    if (const auto* step = dynamic_cast<const BlendRecipeStep*>(m_RecipeStep.get())) m_HasLid = step->HasLid();
}

void BlendStepViewBase::ResetBlenderVisuals() {
    if (!m_Blender) return;
    if (const Ref<BlenderContentController> contents =
            m_Blender->GetBowlContentController().As<BlenderContentController>())
        contents->ResetBlendingStep();
}

// Serves both the first base of the step and a swap. For a swap the old base has to be let go
// completely before the new one is taken.
void BlendStepViewBase::InitAppliance(Ref<ApplianceTool> appliance) {
    if (m_CurrentBlenderBase) {
        // The jar hangs under the old base's anchor once mounted. It is moved to the view first,
        // so that it does not go when the base's object is destroyed.
        if (m_Blender) m_Blender->GetObject().SetParent(&GetObject(), eKeep::WORLD_POSE);
        m_CurrentBlenderBase->UnregisterObserver(this);
        if (m_ItemPositionner) UnregisterRecipeItem(m_CurrentBlenderBase);
        m_CurrentBlenderBase->GetObject().Destroy();
        m_CurrentBlenderBase = nullptr;
    }
    // Only the first base of the step resets the look of the contents. After a swap the child
    // carries on with a half-blended jar, as m_BlendTimer carries on with the time.
    if (!m_BlenderAnimationHasResetOnce) {
        ResetBlenderVisuals();
        m_BlenderAnimationHasResetOnce = true;
    }
    m_CurrentBlenderBase = appliance.As<BlenderBase>();
    if (!m_CurrentBlenderBase) {
        Log::Error(BLENDER_NULL_ERROR);
        return;
    }
    m_CurrentBlenderBase->RegisterObserver(this);
    // typeid needs the object itself, not the reference that holds it, to give the actual class.
    // An AutomaticBlender and a ManualBlender therefore get different prompt keys.
    const BlenderBase& base = *m_CurrentBlenderBase;
    m_RecipeStep->SetCurrentPromptKey(FullTypeName(typeid(base)));
    // The base stays off until OnReadyToBlend, so that it cannot blend before the jar and lid are
    // on.
    m_CurrentBlenderBase->EnableAppliance(false);
    m_CurrentBlenderBase->GetObject().SetActive(false);
    if (m_BlenderBaseAnchor) {
        const Ref<BlendSceneSetup> setup = GetBlendSceneSetup();
        RegisterRecipeItem(m_CurrentBlenderBase, m_BlenderBaseAnchor->GetPosition(),
                           m_BlenderBaseAnchor->GetLocalScale(), !setup || setup->GetMoveBlenderBaseFromLeftSide(),
                           true);
    }
    if (m_ItemPositionner) m_ItemPositionner->DisplaySingleItem(m_CurrentBlenderBase);
    if (const Ref<SceneObject> lid = m_CurrentBlenderBase->GetBlenderCap()) {
        if (!m_HasLid) lid->SetActive(false);
        // The lid waits 50 units above its anchor: with the anchor at y 200 it starts at 250, and
        // OnMountCompleted brings it down.
        if (const Ref<SceneObject> capAnchor = m_CurrentBlenderBase->GetCapAnchor())
            lid->SetPosition(capAnchor->GetPosition() + Vector3(0, BLENDER_CAPS_START_OFFSET, 0));
    }
    InitializeApplianceToolSelectionButton(m_CurrentBlenderBase);
    RecipeStepViewBase::InitAppliance(appliance);
}

void BlendStepViewBase::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    RecipeStepViewBase::ReplaceAppliance(appliance);
    // The time must be read before InitAppliance, which destroys the old base. OnReadyToBlend
    // hands it to the new one: a base swapped after 1.5 seconds of blending leaves 1.5 seconds on
    // its successor.
    if (m_CurrentBlenderBase) m_BlendTimer = m_CurrentBlenderBase->GetBlendTimer();
    InitAppliance(appliance);
}

void BlendStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    const auto* state = std::any_cast<eState>(&args);
    // The view observes the jar as well as the base, so anything that is not a blender state from
    // the base in use is dropped here.
    if (!state || !m_CurrentBlenderBase || subject.As<BlenderBase>() != m_CurrentBlenderBase) return;
    switch (*state) {
    // IDLE arrives when the base has been displayed, and again when it has recovered from a failed
    // blend. Both times the parts are mounted afresh; after a failure this brings back the lid
    // that the explosion threw off.
    case eState::IDLE:
        if (m_MoveBlenderBowlToBase)
            MountBlenderOnBase();
        else
            OnItemMoved(m_Blender ? Ref<SceneObject>(&m_Blender->GetObject()) : nullptr);
        // Counts the base itself as in place. The other of the two counts comes from the jar, at
        // once or when its animation ends.
        OnItemMoved(nullptr);
        break;
    case eState::BLENDING: PausePrompt(); break;
    case eState::SUCCESS: OnSuccess(); break;
    case eState::FAILED:
        OnFailed();
        SendEvent(BLEND_FAILED_EVENT);
        break;
    case eState::BLENDING_ENOUGH:
    case eState::WAITING_FOR_RESET: break;
    }
}

void BlendStepViewBase::MountBlenderOnBase() {
    if (!m_Blender || !m_CurrentBlenderBase || !m_CurrentBlenderBase->GetBlenderAnchor()) {
        // Without a jar or a place for it there is nothing to move: the mounting goes on without it.
        OnItemMoved(nullptr);
        return;
    }
    SceneObject& jar = m_Blender->GetObject();
    m_MountBlenderOnBaseAnimation = InterpolationAnimation::InterpolateObject(
        &jar, m_CurrentBlenderBase->GetBlenderAnchor()->GetPosition(), Vector3(0), jar.GetLocalScale(),
        m_BlenderPartsMoveDuration, InterpolationEaseInOutType::Quad, {this, &BlendStepViewBase::OnItemMoved});
    // The target is the anchor's world position, so the animation must not work in the jar's local
    // space.
    m_MountBlenderOnBaseAnimation->IsLocal = false;
    m_MountBlenderOnBaseAnimation->StartAnimation();
    m_Blender->DesactivateShadow();
}

void BlendStepViewBase::OnItemMoved(Ref<SceneObject> movedObject) {
    // The first call makes the count 1 and waits; the second makes it 2 and completes the
    // mounting. If the jar does not travel, both calls come from the same notification and the
    // mounting completes within it.
    if (++m_ItemInPlace >= BLENDER_PARTS_COUNT) OnMountCompleted(nullptr);
    (void)movedObject;
}

void BlendStepViewBase::OnMountCompleted(Ref<SceneObject> /*movedObject*/) {
    // Back to zero, so that the mounting after a failure or a swap counts its two parts again.
    m_ItemInPlace = 0;
    m_MountBlenderOnBaseAnimation = nullptr;
    if (!m_CurrentBlenderBase) return;
    if (m_Blender && m_CurrentBlenderBase->GetBlenderAnchor()) {
        SceneObject& jar = m_Blender->GetObject();
        // The parent is recorded at the first mounting only. Later the jar hangs under a base's
        // anchor, or under the view after a swap, and recording that would lose the place
        // StartClosingSequence returns it to.
        if (!m_HasRecordedParent) {
            m_BlenderOriginalParent = jar.GetParent();
            m_HasRecordedParent = true;
        }
        // Under the base that is in use now, also after a swap, so that the jar shakes with it.
        jar.SetParent(m_CurrentBlenderBase->GetBlenderAnchor(), eKeep::WORLD_POSE);
        // Changes little for a jar that has just travelled to the anchor, but seats one that was
        // left where it stood because m_MoveBlenderBowlToBase is off.
        jar.SetLocalPosition(Vector3(0));
    }
    const Ref<SceneObject> lid = m_CurrentBlenderBase->GetBlenderCap();
    const Ref<SceneObject> capAnchor = m_CurrentBlenderBase->GetCapAnchor();
    // With no lid to lower there is no animation to wait for, so the base is enabled straight
    // away.
    if (!m_HasLid || !lid || !capAnchor) {
        OnReadyToBlend();
        return;
    }
    const Ref<InterpolationAnimation> move = InterpolationAnimation::InterpolateObject(
        lid, capAnchor->GetPosition(), Vector3(0), Vector3(1), m_BlenderPartsMoveDuration,
        InterpolationEaseInOutType::Quad, {this, &BlendStepViewBase::OnReadyToBlend});
    move->IsLocal = false;
    move->StartAnimation();
}

void BlendStepViewBase::OnReadyToBlend(Ref<SceneObject> /*movedObject*/) {
    if (!m_CurrentBlenderBase) return;
    // Enabling resets the base, its timer included, so the carried time has to be set after this
    // call. In the other order a swapped base would start from zero.
    m_CurrentBlenderBase->EnableAppliance(true);
    if (m_BlenderAnimationHasResetOnce) m_CurrentBlenderBase->SetBlendTimer(m_BlendTimer);
    ResumePrompt();
}

void BlendStepViewBase::OnSuccess() {
    // The event goes out before the step is finished, so the listeners answer the success first.
    SendEvent(BLEND_SUCCESS_EVENT);
    PausePrompt();
    OnStepFinish();
}

void BlendStepViewBase::OnFailed() {
    // Drops the time carried over from a swap too. If it stayed, a child who swapped at 1.5
    // seconds and then failed would start the retry with 1.5 seconds already blended, because
    // OnReadyToBlend sets this value again.
    m_BlendTimer = 0;
    if (m_CurrentBlenderBase) m_CurrentBlenderBase->SetBlendTimer(0);
}

void BlendStepViewBase::OnPreviousStep() {
    RecipeStepViewBase::OnPreviousStep();
    ResetBlenderVisuals();
    if (m_CurrentBlenderBase) m_CurrentBlenderBase->Reset();
}

void BlendStepViewBase::OnStepChanged() {
    // Read before the parent handles the change, so that the contents are told the direction in
    // which the step was left.
    const bool isGoingForwards = m_StepState != eStepState::GOING_TO_PREVIOUS;
    RecipeStepViewBase::OnStepChanged();
    // Stops a mounting still under way, so that the jar is not carried on towards the base after
    // the step has changed.
    if (m_MountBlenderOnBaseAnimation) m_MountBlenderOnBaseAnimation->StopAnimation(true);
    if (!m_Blender) return;
    if (const Ref<BlenderContentController> contents =
            m_Blender->GetBowlContentController().As<BlenderContentController>())
        contents->OnStepChanged(isGoingForwards);
}

void BlendStepViewBase::StartClosingSequence() {
    // m_HasRecordedParent is true once a mounting has put the jar under a base. A jar that did not
    // get that far still has its own parent and needs none of this.
    if (m_Blender && m_HasRecordedParent) {
        m_Blender->GetObject().SetParent(m_BlenderOriginalParent, eKeep::WORLD_POSE);
        // The jar stands on the base to the end: it leaves on the base's side, where it would slide off the other
        // way and hang in the air beside it. A jar kept for the next step comes down off the base to its own place
        // and leaves on its own side, where it went out with the base and came back across the counter.
        if (m_CurrentBlenderBase && m_Blender->ShouldHideOnNextStep())
            m_Blender->SetDisplayFromLeftSide(m_CurrentBlenderBase->GetDisplayFromLeftSide());
        // A jar kept for the next step comes down to the counter where it stood, rather than hang where the base
        // held it up once the base has gone.
        if (!m_Blender->ShouldHideOnNextStep()) {
            SceneObject& jar = m_Blender->GetObject();
            const Ref<InterpolationAnimation> down = InterpolationAnimation::InterpolateObject(
                &jar, m_Blender->GetDisplayPosition(), Vector3(0), jar.GetLocalScale(), m_BlenderPartsMoveDuration,
                InterpolationEaseInOutType::Quad);
            down->IsLocal = false;
            down->StartAnimation();
            m_Blender->ActivateShadow();
            LowerLidOntoBase();
            // The tick marks the blended jar: it comes down with it, rather than ride out high over the base.
            if (const Ref<Checkmark> tick = m_CurrentBlenderBase ? m_CurrentBlenderBase->GetCheckmark() : nullptr) {
                tick->GetObject().SetParent(&jar, eKeep::WORLD_POSE);
                m_KeptJarTick = tick;
            }
        }
    }
    // Comes last, so that the jar's parent and the side it leaves by are settled when the closing
    // begins.
    RecipeStepViewBase::StartClosingSequence();
}

void BlendStepViewBase::OnHideCompleted() {
    // The jar is out of sight: the tick that came down with it is done, and does not come back with it into the next
    // step, still fading over it.
    if (m_KeptJarTick) m_KeptJarTick->GetObject().SetActive(false);
    m_KeptJarTick = nullptr;
    RecipeStepViewBase::OnHideCompleted();
}

void BlendStepViewBase::LowerLidOntoBase() {
    const Ref<SceneObject> lid = m_CurrentBlenderBase ? m_CurrentBlenderBase->GetBlenderCap() : nullptr;
    const Ref<SceneObject> body = m_CurrentBlenderBase ? m_CurrentBlenderBase->GetObject().FindChild("Body") : nullptr;
    // The lid can settle only if it is showing, has a parent and the base has a child named
    // "Body". Otherwise it stays where it is.
    if (!lid || !lid->IsActiveInHierarchy() || !body || !lid->GetParent()) return;
    const Ref<Renderer> cap = lid->GetComponentInChildren<Renderer>();
    const Ref<Renderer> base = body->GetComponentInChildren<Renderer>();
    if (!cap || !base) return;
    // The lid stays with the base as it leaves: it settles where the jar stood, as the jar comes down beside it,
    // rather than hang in the air over the empty base.
    const float drop = cap->GetBounds().GetMin().y - base->GetBounds().GetMax().y;
    // The drop is the gap between the lid's lowest point and the body's top: a lid bottom at y 300
    // over a top at 180 gives 120. Zero or less means the lid already rests on the body or reaches
    // into it.
    if (drop <= 0) return;
    // The target is turned into the space of the lid's parent, and this animation, unlike the
    // others here, is left in local space. The lid thus keeps its place on the base while the base
    // itself moves away.
    const Vector3 onBase = lid->GetParent()->InverseTransformPoint(lid->GetPosition() - Vector3(0, drop, 0));
    const Ref<InterpolationAnimation> down =
        InterpolationAnimation::InterpolateObject(lid, onBase, lid->GetLocalEulerAngles(), lid->GetLocalScale(),
                                                  m_BlenderPartsMoveDuration, InterpolationEaseInOutType::Quad);
    down->StartAnimation();
}

void BlendStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    m_BlenderBaseAnchor = nullptr;
    m_KeptJarTick = nullptr;
    // Base and jar may outlive the view, so both have to stop notifying it.
    if (m_CurrentBlenderBase) m_CurrentBlenderBase->UnregisterObserver(this);
    if (m_Blender) m_Blender->UnregisterObserver(this);
    m_SceneSetups.clear();
}

// The food processor's screen

template <class T>
void FoodProcessingStepViewT<T>::OnStepViewLoaded(const FlowParameters& parameters) {
    BlendStepViewT<T>::OnStepViewLoaded(parameters);
    // GetStep casts without a check; it relies on IsBlendStep having accepted only steps of class
    // T.
    if (const Ref<T> step = this->GetStep()) m_AutoFill = step->AutoFill();
    // Enters iced water in the recipe at 0.1 ml, whether or not the step fills the jar by itself.
    // The amount that goes into the jar is added in OnSuccess.
    if (!RecipeManager::IsInstanceNull())
        RecipeManager::Instance()->AddIngredientToRecipe(IceBlenderContentController::ICE_WATER, 0.1f,
                                                         BakingEnums::eIngredientUnit::ML);
}

template <class T>
void FoodProcessingStepViewT<T>::InitAppliance(Ref<ApplianceTool> appliance) {
    BlendStepViewT<T>::InitAppliance(appliance);
    // Runs for the first base and for each swap, as ReplaceAppliance comes through here too. The
    // base is sent as a Ref<BlenderBase>, the exact type the listener casts the parameter back to;
    // any other type would leave it without a line to say.
    if (this->m_CurrentBlenderBase) this->SendEvent(EVENT_READY_TO_PULSE, this->m_CurrentBlenderBase);
}

template <class T>
void FoodProcessingStepViewT<T>::OnSuccess() {
    // The jar is topped up before the parent's OnSuccess, because that finishes the step. The
    // amount is the most the recipe allows for liquids.
    if (m_AutoFill && this->m_Blender && !RecipeManager::IsInstanceNull())
        this->m_Blender->AddIngredient(
            IceBlenderContentController::ICE_WATER,
            RecipeManager::Instance()->GetRecipeCategoryMaxQuantity(BakingEnums::eIngredientCategory::LIQUID));
    BlendStepViewT<T>::OnSuccess();
}

template <class T>
void FoodProcessingStepViewT<T>::OnPayoffEnded() {
    const Ref<FoodProcessingSceneSetup> setup = CustomSceneSetup();
    // Takes the jar away on its own once the payoff is over, if the scene setup asks for it.
    if (setup && setup->GetHideBowlOnExit() && this->m_Blender && this->m_ItemPositionner)
        this->m_ItemPositionner->HideSingleItem(this->m_Blender);
    BlendStepViewT<T>::OnPayoffEnded();
}

// The template's members are defined in this source file, so they have to be instantiated here. A
// screen for another step class needs its own line, or it will not link.
template class FoodProcessingStepViewT<FoodProcessingRecipeStep>;

// Listeners

void BlendStepListener::Describe(Fields<BlendStepListener>& fields) {
    fields.Optional("successClip", &BlendStepListener::m_SuccessClip);
}

void BlendStepListener::OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep,
                                          const std::string& eventName, const std::any& parameter) {
    RecipeStepListener::OnRecipeStepEvent(stepView, recipeStep, eventName, parameter);
    if (!stepView) return;
    if (eventName == BlendStepViewBase::BLEND_FAILED_EVENT) {
        stepView->PlayCustomVO(BLENDER_FAIL_VO_KEY);
    } else if (eventName == BlendStepViewBase::BLEND_SUCCESS_EVENT) {
        // The clip is optional, and the voice line is said without it as well.
        if (m_SuccessClip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_SuccessClip);
        stepView->PlayCustomVO(BLENDER_SUCCESS_VO_KEY);
    }
}

void FoodProcessingStepListener::OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep,
                                                   const std::string& eventName, const std::any& parameter) {
    RecipeStepListener::OnRecipeStepEvent(stepView, recipeStep, eventName, parameter);
    if (!stepView) return;
    if (eventName == FoodProcessingStepView::EVENT_READY_TO_PULSE) {
        // The cast gives null if the parameter is not a Ref<BlenderBase>. Then no instruction is
        // said, but the warning is still prepared.
        const auto* base = std::any_cast<Ref<BlenderBase>>(&parameter);
        if (base && base->As<AutomaticBlender>())
            stepView->PlayCustomVO(PULSE_VO_KEY);
        else if (base && base->As<ManualBlender>())
            stepView->PlayCustomVO(ROTATE_VO_KEY);
        ListenForQueueEnd();
    } else if (eventName == BlendStepViewBase::BLEND_SUCCESS_EVENT) {
        stepView->PlayCustomVO(BlendStepListener::BLENDER_SUCCESS_VO_KEY);
    } else if (eventName == BlendStepViewBase::BLEND_FAILED_EVENT) {
        if (!BakingVOController::IsInstanceNull())
            BakingVOController::Instance()->PlayVO(BakingVOController::sVOInfo(RETRY_VO, "", true, true));
        ListenForQueueEnd();
        // Makes the next warning wait 3 seconds instead of 2. Nothing sets it back, so it also
        // tells HasFailed that the child has failed at least once.
        m_OnReset = true;
    }
}

// The over-mixing warning must not talk over the instructions, so it is scheduled when the voice
// queue reports that it has run out.
void FoodProcessingStepListener::ListenForQueueEnd() {
    if (BakingVOController::IsInstanceNull()) return;
    BakingVOController::Instance()->m_OnQueuedVOsEnded.Add(this, &FoodProcessingStepListener::PrepareToPlayWarningVO);
}

void FoodProcessingStepListener::PrepareToPlayWarningVO() {
    Tween::After(m_OnReset ? WARNING_DELAY_AFTER_FAILURE : WARNING_DELAY,
                 {this, &FoodProcessingStepListener::PlayWarningVO});
}

void FoodProcessingStepListener::PlayWarningVO() {
    if (BakingVOController::IsInstanceNull()) return;
    const Ref<BakingVOController> voices = BakingVOController::Instance();
    voices->PlayVO(BakingVOController::sVOInfo(OVERMIX_WARNING_VO));
    // The warning is a voice line too, and the end of it would call PrepareToPlayWarningVO again.
    // Without the removal the warning would repeat every few seconds.
    voices->m_OnQueuedVOsEnded.Remove(this, &FoodProcessingStepListener::PrepareToPlayWarningVO);
}

void FoodProcessingStepListener::WhenDisabled() {
    // Takes the listener off the queue's event if it is disabled before the warning has been said.
    if (!BakingVOController::IsInstanceNull())
        BakingVOController::Instance()->m_OnQueuedVOsEnded.Remove(this,
                                                                  &FoodProcessingStepListener::PrepareToPlayWarningVO);
}

}
