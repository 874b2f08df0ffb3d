/*
 * Runs the screens where a child picks an ingredient from the tray, cuts it on the board with a
 * knife and sees it go into a bowl. A state machine drives the round: UpdateToState starts the
 * work of a new state, and the end of a glide, a slide or a drop, or a notice from the board or
 * the cuttable, calls UpdateToNextState. The ingredient in hand, its cuttable and a recorded flag
 * carry a round along. LoadStep finds the bowl and the board before the opening registers them;
 * without a bowl the round skips the drop. The listener at the end turns the step's events into
 * sounds and voices.
 */
#include "game/steps/cutting/IngredientCuttingStepView.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/items/DroppableIngredient.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"

#include <optional>
#include <utility>
#include <vector>

namespace Kelto::Baking {

using Kelto::Animations::Interpolation::InterpolationAnimation;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;
using eState = IngredientCuttingStepViewBase::eCuttingIngredientState;

REGISTER_TYPE(IngredientCuttingSceneSetup, SceneSetup);
REGISTER_TYPE(IngredientCuttingStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(IngredientCuttingStepView, IngredientCuttingStepViewBase);
REGISTER_TYPE(DoughvaleIngredientCuttingStepView, IngredientCuttingStepViewBase);
REGISTER_TYPE(IngredientCuttingStepListener, RecipeStepListener);

// The anchors may be missing, so the readers test each one. Without a board or bowl anchor the
// item keeps its own position at scale 1; without a tool anchor the knife stays where the last cut
// left it.
void IngredientCuttingSceneSetup::Describe(Fields<IngredientCuttingSceneSetup>& fields) {
    fields.Optional("cuttingBoard", &IngredientCuttingSceneSetup::m_CuttingBoard);
    fields.Optional("bowlAnchor", &IngredientCuttingSceneSetup::m_BowlAnchor);
    fields.Optional("cuttingBoardAnchor", &IngredientCuttingSceneSetup::m_CuttingBoardAnchor);
    fields.Optional("toolAnchor", &IngredientCuttingSceneSetup::m_ToolAnchor);
    fields.Optional("ingredientAnchor", &IngredientCuttingSceneSetup::m_IngredientAnchor);
}

// What both cutting screens share

namespace CuttingBoard {

// Gives null when the ingredient has no cuttable asset, which CreateCuttableIngredient answers by
// opening the tray again. The parent is set before the offset, because the offset is a local
// position measured from the anchor; without an anchor the offset is not applied at all.
Ref<SlicingSequence> LoadCuttable(const std::string& ingredient, const Ref<SceneObject>& anchor) {
    const Ref<SlicingSequence> sequence = RecipeAssetsLoader::LoadAsset<SlicingSequence>(ingredient, CUTTABLE_PATH);
    if (sequence && anchor) {
        SceneObject& object = sequence->GetObject();
        object.SetParent(anchor, eKeep::LOCAL_POSE);
        object.SetLocalPosition(sequence->GetPositionOffset());
    }
    return sequence;
}

// Starts the fall at once and hands the falling object to the caller, who has to observe it to
// learn of its end and to destroy it later. Null means that the ingredient has no asset in the
// folder, so no end will be reported and the caller has to go on by itself.
Ref<DroppableIngredient> DropOver(const std::string& folder, const std::string& ingredient, SceneObject& parent,
                                  const Ref<Bowl>& bowl, std::optional<float> from) {
    const Ref<DroppableIngredient> droppable = RecipeAssetsLoader::LoadAsset<DroppableIngredient>(ingredient, folder);
    if (!droppable) return nullptr;
    SceneObject& object = droppable->GetObject();
    object.SetParent(&parent, eKeep::LOCAL_POSE);
    const Ref<BowlContentController> content = bowl ? bowl->GetBowlContentController() : nullptr;
    // The landing point is the best one known: the bottom of the bowl's content, else the bowl's
    // own position, else the parent's. Below, the depth comes from the bowl whenever there is one,
    // even if the content's bottom lies at another depth.
    const Vector3 bottom = content ? content->GetBottomPosition()
                           : bowl  ? bowl->GetObject().GetPosition()
                                   : parent.GetPosition();
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera() : CameraManager::Instance()->GetMainCamera();
    // The fall starts at the height that the caller gives, else at the camera's orthographic size
    // taken as a world height. With a size of 500 and no height given, the object starts at y =
    // 500, straight above its landing point.
    const float top = from.value_or(camera ? camera->GetOrthographicSize() : 384);
    const float z = bowl ? bowl->GetObject().GetPosition().z : bottom.z;
    object.SetPosition({bottom.x, top, z});
    droppable->Init(bottom, content ? content->GetBowlMinWidth() : 0);
    droppable->StartDropping();
    return droppable;
}

// Shrinks the pieces at once and lets them swell back only after the fall time, so that they seem
// to arrive with the rain. With a fall of 0.6 and a whole drop of 1.0, they wait 0.6 and grow for
// 0.4, or for the shortest heaping time if that is longer. The scale found on entry is taken as
// the full one, so the pieces must stand at full size when this is called.
void GrowAsTheyLand(const std::vector<Ref<SpecialIngredient>>& landed, const DroppableIngredient& rain) {
    const float falling = rain.GetFallTime();
    const float heaping = std::max(rain.GetDropTime() - falling, LANDED_SHORTEST_HEAPING);
    for (const Ref<SpecialIngredient>& piece : landed) {
        if (!piece) continue;
        SceneObject& object = piece->GetObject();
        const Vector3 whole = object.GetLocalScale();
        object.SetLocalScale(whole * LANDED_START_SCALE);
        Tween::Scale(&object, whole, heaping).Delay(falling).Ease(eEase::OUT_BACK);
    }
}

namespace {

/// The top of what the rest stands in, the knife left out; none when the rest stands alone.
std::optional<float> HolderTop(const SceneObject& rest) {
    const Ref<SceneObject> holder = rest.GetParent();
    if (!holder) return std::nullopt;
    std::optional<float> top;
    for (const Ref<Renderer>& part : holder->GetComponentsInChildren<Renderer>()) {
        bool inRest = false;
        // Climbs from the part through its parents; meeting the rest on the way, or being the rest
        // itself, marks the part as belonging to the knife's place. Without this test a knife
        // hanging in its rest would raise the measured top.
        for (Ref<SceneObject> up = &part->GetObject(); up && !inRest; up = up->GetParent())
            inRest = up.Get() == &rest;
        // The first part counted seeds the maximum with its own top, so heights below zero come
        // out right: tops of -120 and -80 give -80, where a start from 0 would give 0.
        if (!inRest) top = std::max(top.value_or(part->GetBounds().GetMax().y), part->GetBounds().GetMax().y);
    }
    return top;
}

/// A place that a glide goes to, with how long it takes and how the object stands turned when it gets there.
struct GlideStop {
    Vector3 To;
    float Duration;
    Vector3 Angles;
};

/// Glides the object to a place in the world, turning to stand as the stop has it, as it stands scaled.
Ref<InterpolationAnimation> Glide(SceneObject& object, const GlideStop& stop, Callback<void(Ref<SceneObject>)> done) {
    const Ref<InterpolationAnimation> move =
        InterpolationAnimation::InterpolateObject(&object, stop.To, stop.Angles, object.GetLocalScale(), stop.Duration,
                                                  InterpolationEaseInOutType::Quad, std::move(done), true, false);
    // The stops hold world positions while the object may hang under a parent, so local mode is
    // switched off before the animation starts.
    move->IsLocal = false;
    move->StartAnimation();
    return move;
}

/// Glides the object through the stops, one after the other, taking the depth of each as it sets off for it, and
/// calls `arrived` at the last; `move` follows the glide under way.
void GlideThrough(Component& owner, SceneObject& object, std::vector<GlideStop> stops,
                  Ref<InterpolationAnimation>& move, Callback<void(Ref<SceneObject>)> arrived) {
    // Takes the first stop off the list and passes the shorter list on to the next leg, so the
    // list must hold at least one stop. The lambda keeps its own copy of the remaining stops, but
    // refers to the owner, the object and `move`, which therefore have to outlive the whole glide.
    const GlideStop stop = stops.front();
    stops.erase(stops.begin());
    // The depth jumps to that of the stop at the start of the leg and is not glided. A caller who
    // wants to pass in front of something must give the new depth to a leg that begins clear of
    // it.
    object.SetPosition({object.GetPosition().x, object.GetPosition().y, stop.To.z});
    Callback<void(Ref<SceneObject>)> next = arrived;
    if (!stops.empty()) {
        Ref<InterpolationAnimation>* const current = &move;
        next = {&owner, [&owner, &object, stops, current, arrived](Ref<SceneObject>) {
                    GlideThrough(owner, object, stops, *current, arrived);
                }};
    }
    // Each leg overwrites `move`, so StopMove reaches the leg that is running. The last leg has no
    // stops left and carries `arrived` itself.
    move = Glide(object, stop, std::move(next));
}

/// How the knife stands in its rest, turned the short way round from how it stands now.
Vector3 RestingAngles(const SceneObject& knife, const SceneObject& rest) {
    Vector3 angles = rest.GetEulerAngles();
    const float now = knife.GetEulerAngles().z;
    // A knife at 350 and a rest at 10 differ by -340, so the rest's angle becomes 370 and the
    // knife turns 20 degrees forward instead of 340 back. The other way round, a rest at 350 and a
    // knife at 10 give -10.
    while (angles.z - now > 180)
        angles.z -= 360;
    while (angles.z - now < -180)
        angles.z += 360;
    return angles;
}

/// Where the blade's picture reaches down and up from the knife's place, were it turned to stand so.
std::pair<float, float> BladeReach(SceneObject& knife, const Renderer& blade, Vector3 angles) {
    // Turns the knife for the measurement and turns it back before returning, so nothing of this
    // stays. The results are relative to the knife's place: standing at y = 100 with a picture
    // from 40 to 260, it gives -60 and 160. They hold at other heights too, which lets the caller
    // plan a path from them.
    const Vector3 was = knife.GetEulerAngles();
    knife.SetEulerAngles(angles);
    const Bounds drawn = blade.GetBounds();
    knife.SetEulerAngles(was);
    return {drawn.GetMin().y - knife.GetPosition().y, drawn.GetMax().y - knife.GetPosition().y};
}
}

// Returns false without calling `arrived` when there is no knife or no rest; the caller then has
// to carry on itself. Otherwise it returns true and `arrived` comes at the end of the last leg. It
// lets go of `move` without stopping it, so an earlier glide must be ended with StopMove first.
bool MoveToolBack(Component& owner, const Ref<CuttingTool>& tool, const Ref<SceneObject>& anchor,
                  Ref<InterpolationAnimation>& move, Callback<void(Ref<SceneObject>)> arrived) {
    move = nullptr;
    if (!tool || !anchor) return false;
    SceneObject& knife = tool->GetObject();
    const Vector3 from = knife.GetPosition(), rest = anchor->GetPosition();
    // A knife that lay aslant over its cut stands up again on its way, as it stands in its rest.
    const Vector3 cutting = knife.GetEulerAngles(), standing = RestingAngles(knife, *anchor);
    // The knife keeps its depth over the board that it passes, and takes that of its rest, behind the block's front,
    // only once its blade is clear above the block: it rises out of the fruit, goes over, and down into the slot.
    const Ref<MeshRenderer> blade = tool->GetSprite() ? tool->GetSprite()->GetMeshRenderer() : nullptr;
    const std::optional<float> top = HolderTop(*anchor);
    const auto [below, above] = blade ? BladeReach(knife, *blade, standing) : std::pair(0.0f, 0.0f);
    // The height of the knife's place at which its lowest point clears the block. With a block top
    // at 200 and a blade reaching 60 below the place, `below` is -60 and the result is 260 plus
    // the clearance. Without a blade picture or a block to measure, it falls back to the rest's
    // height, which selects the straight glide.
    const float over = blade && top ? *top + BLADE_CLEARANCE - below : rest.y;
    // No need to rise over anything, so one leg goes straight to the rest at the knife's present
    // depth. In this screen the rest's depth is taken afterwards, when OnToolBackToAnchor puts the
    // knife at the local origin of its anchor.
    if (over <= rest.y) {
        GlideThrough(owner, knife, {{{rest.x, rest.y, from.z}, TOOL_BACK_DURATION, standing}}, move,
                     std::move(arrived));
        return true;
    }
    // Kept on the screen: the top of a tall knife would go past it before the tip clears a tall block, and the tip
    // then passes over the block's top face, into the slot there.
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera() : CameraManager::Instance()->GetMainCamera();
    // The highest place at which the top of the knife still stays a clearance below the
    // orthographic size. With a size of 500 and a reach of 160 above the place, that is 340 less
    // the clearance; without a camera there is no such limit.
    const float highest = camera ? camera->GetOrthographicSize() - BLADE_CLEARANCE - above : over;
    // The screen limit wins over clearing the block, and the present height wins over both, so the
    // knife does not sink into the fruit before it goes across.
    const float height = std::max(std::min(over, highest), from.y);
    std::vector<GlideStop> stops;
    // The first leg goes straight up and keeps the cutting angle, so the blade leaves the fruit
    // along its cut; turning waits for the leg across. A knife already high enough skips this leg.
    if (height > from.y) stops.push_back({{from.x, height, from.z}, TOOL_OUT_OF_FRUIT_DURATION, cutting});
    stops.push_back({{rest.x, height, from.z}, TOOL_BACK_DURATION, standing});
    // The only leg with the rest's own depth. GlideThrough applies it as the leg begins, when the
    // knife is above the rest and has just to go down.
    stops.push_back({rest, TOOL_INTO_BLOCK_DURATION, standing});
    GlideThrough(owner, knife, std::move(stops), move, std::move(arrived));
    return true;
}

// The completion callbacks are cleared before the animation is stopped, so that stopping cannot
// report an arrival and push the state machine on. This matters when the view is being destroyed
// as well as before a new glide. An empty `move` is fine.
void StopMove(Ref<InterpolationAnimation>& move) {
    if (move) {
        move->InterpolationCompleted.Clear();
        move->StopAnimation(false);
    }
    move = nullptr;
}

// Null, when there is no recipe manager or no bowl in the recipe, is a normal result and sends the
// step down its way without a bowl. On success the screen is left observing the bowl and has to
// unregister itself, as WhenDestroyed does.
Ref<Bowl> TakeBowl(const RecipeStep& step, const Ref<StepItemPositionner>& positionner, Ref<IObserver> screen) {
    if (RecipeManager::IsInstanceNull()) return nullptr;
    const Ref<Bowl> bowl =
        RecipeManager::Instance()->GetRecipeItem<Bowl>(step.RecipeStepBowl(""), BakingEnums::eComponentTypes::BOWL);
    if (!bowl) return nullptr;
    bowl->RegisterObserver(std::move(screen));
    if (positionner) positionner->HideSingleItem(bowl);
    return bowl;
}

}

// Loading and opening

void IngredientCuttingStepViewBase::Describe(Fields<IngredientCuttingStepViewBase>& fields) {
    fields.Optional("sceneSetups", &IngredientCuttingStepViewBase::m_SceneSetups);
    fields.Optional("hideTrayOnCuttableSelected", &IngredientCuttingStepViewBase::m_HideTrayOnCuttableSelected);
}

void IngredientCuttingStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    if (m_RecipeStep) m_Bowl = CuttingBoard::TakeBowl(*m_RecipeStep, m_ItemPositionner, this);
    if (const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup()) m_CuttingBoard = setup->GetCuttingBoard();
}

void IngredientCuttingStepViewBase::LoadTray() {
    RecipeStepViewBase::LoadTray();
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

void IngredientCuttingStepViewBase::StartOpeningSequence() {
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    if (m_CuttingBoard) {
        const Ref<SceneObject> anchor = setup ? setup->GetCuttingBoardAnchor() : nullptr;
        // The board is registered before the base opening runs and the bowl after it; keep this
        // order when changing the opening.
        RegisterRecipeItem(m_CuttingBoard, anchor ? anchor->GetPosition() : m_CuttingBoard->GetObject().GetPosition(),
                           anchor ? anchor->GetLocalScale() : Vector3(1), false, true);
        // Unregistering first leaves a single registration however often the opening runs. Two
        // would deliver each board notice twice, and the second could advance the machine again.
        m_CuttingBoard->UnregisterObserver(this);
        m_CuttingBoard->RegisterObserver(this);
    }
    RecipeStepViewBase::StartOpeningSequence();
    if (m_Bowl) {
        const Ref<SceneObject> anchor = setup ? setup->GetBowlAnchor() : nullptr;
        RegisterRecipeItem(m_Bowl, anchor ? anchor->GetPosition() : m_Bowl->GetObject().GetPosition(),
                           anchor ? anchor->GetLocalScale() : Vector3(1), true, true);
    }
}

void IngredientCuttingStepViewBase::OnViewOpened() {
    // The knife comes once an ingredient is on the board.
    m_LoadApplianceOnViewOpened = false;
    RecipeStepViewBase::OnViewOpened();
}

void IngredientCuttingStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    if (!m_RecipeStep) return;
    // Goes straight to choosing, without the transition that brings the board back in later
    // rounds. Without a recipe step the machine stays where it is.
    UpdateToState(eState::CHOOSING_INGREDIENT);
}

// The state machine

void IngredientCuttingStepViewBase::UpdateToState(eState state) {
    // The new state is stored before its work starts, because that work may finish at once and
    // advance the machine again from inside this call. Asking for the current state does nothing,
    // so whoever needs to restart a state's work has to call it directly, as
    // CreateCuttableIngredient does with the choosing sequence.
    const eState previous = m_CurrentState;
    m_CurrentState = state;
    if (previous != state) OnStateChanged(previous);
}

void IngredientCuttingStepViewBase::UpdateToNextState() {
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    switch (m_CurrentState) {
    case eState::NONE: UpdateToState(eState::TRANSITION_TO_CUTTING); break;
    case eState::CHOOSING_INGREDIENT: UpdateToState(eState::CUTTING); break;
    case eState::TRANSITION_TO_CUTTING: UpdateToState(eState::CHOOSING_INGREDIENT); break;
    case eState::CUTTABLE_GOING_OUT:
        // With a bowl the drop comes next and the maximum is tested in OnDropCompleted. Without
        // one the ingredient has already been recorded by now, so this is where the step ends or a
        // new round begins.
        if (m_Bowl) {
            UpdateToState(eState::DROPPING);
        } else if (MaxIngredientReached()) {
            UnregisterRecipeItem(m_CuttingBoard);
            OnStepFinish();
        } else {
            UpdateToState(eState::TRANSITION_TO_CUTTING);
        }
        break;
    case eState::CUTTING: UpdateToState(eState::MOVE_TOOL_TO_ANCHOR); break;
    case eState::MOVE_TOOL_TO_ANCHOR:
        // Pieces fall only into a bowl; without one they are recorded as they stand.
        if (step && step->WillDrop() && m_Bowl) {
            UpdateToState(eState::CUTTABLE_GOING_OUT);
        } else if (step && step->WillSlide()) {
            UpdateToState(eState::SLIDING);
        } else {
            // Recorded before the state changes, since the way without a bowl counts the units as
            // soon as the board is out. The recorded flag keeps a later drop from counting the
            // same piece again.
            AddIngredient();
            UpdateToState(eState::CUTTABLE_GOING_OUT);
        }
        break;
    case eState::DROPPING: UpdateToState(eState::TRANSITION_TO_CUTTING); break;
    case eState::SLIDING:
        if (!m_IngredientRecorded) AddIngredient();
        UpdateToState(eState::CUTTABLE_GOING_OUT);
        break;
    case eState::EXIT: break;
    }
}

// Starts the work of the state just entered. Several of these calls can end at once when there is
// nothing to show, and then the machine has already moved on by the time they return.
void IngredientCuttingStepViewBase::OnStateChanged(eState /*previous*/) {
    switch (m_CurrentState) {
    case eState::CHOOSING_INGREDIENT: StartChooseIngredientSequence(); break;
    case eState::TRANSITION_TO_CUTTING: TransitionToCutting(); break;
    case eState::CUTTABLE_GOING_OUT: CuttablesGoingOut(); break;
    case eState::CUTTING: StartCuttingSequence(); break;
    case eState::MOVE_TOOL_TO_ANCHOR: MoveToolBackToAnchor(); break;
    case eState::DROPPING: DropIngredientIntoBowl(); break;
    case eState::SLIDING: SlideIngredient(); break;
    case eState::NONE:
    case eState::EXIT: break;
    }
}

// One observer serves the board, the bowl, the cuttable, the falling pieces and the knife. The
// type of the payload is tested first and the subject next; an item state or a slicing event ends
// here even if no branch used it.
void IngredientCuttingStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    if (const auto* state = std::any_cast<RecipeItem::eItemState>(&args)) {
        if (m_CuttingBoard && subject.As<RecipeItem>() == m_CuttingBoard) {
            // The board's own slides matter only where the machine waits for them.
            if (*state == RecipeItem::eItemState::HIDDEN &&
                (m_CurrentState == eState::CUTTABLE_GOING_OUT || m_CurrentState == eState::DROPPING ||
                 m_CurrentState == eState::TRANSITION_TO_CUTTING))
                OnCuttingBoardHidden();
            else if (*state == RecipeItem::eItemState::DISPLAYED && m_CurrentState == eState::TRANSITION_TO_CUTTING)
                UpdateToNextState();
            return;
        }
        // The bowl's arrival counts only while the board is leaving, so a bowl shown at another
        // time does not start a drop.
        if (m_Bowl && subject.As<Bowl>() == m_Bowl && *state == RecipeItem::eItemState::DISPLAYED &&
            m_CurrentState == eState::CUTTABLE_GOING_OUT)
            OnBowlDisplayed();
        return;
    }
    if (const auto* event = std::any_cast<SlicingSequence::eSlicingEvent>(&args)) {
        // The cuttable stood still on the board all along: once the knife is at a cut, its cuts stop following it.
        if (*event == SlicingSequence::eSlicingEvent::SECTION_STARTED && m_CuttingSequence &&
            subject.As<SlicingSequence>() == m_CuttingSequence)
            m_CuttingSequence->DisplayCompleted();
        // Both tests guard the step forward: a notice from an earlier cuttable is ignored, and a
        // second finish after the state has changed cannot skip a state.
        if (*event == SlicingSequence::eSlicingEvent::SEQUENCE_FINISHED && m_CuttingSequence &&
            subject.As<SlicingSequence>() == m_CuttingSequence && m_CurrentState == eState::CUTTING)
            UpdateToNextState();
        return;
    }
    // Whatever the falling object sends, apart from the payloads handled above, is taken as the
    // end of its fall.
    if (m_DroppableIngredient && subject.As<DroppableIngredient>() == m_DroppableIngredient) {
        OnDropCompleted();
        return;
    }
    if (const auto* cut = std::any_cast<CuttingTool::eCuttingEvents>(&args);
        cut && *cut == CuttingTool::eCuttingEvents::ToolTouchBegan)
        OnToolTouchBegan();
}

// Choosing

void IngredientCuttingStepViewBase::StartChooseIngredientSequence() {
    // The pieces of the last round are kept after their fall and are removed here, once the next
    // choice begins.
    if (m_DroppableIngredient) {
        m_DroppableIngredient->UnregisterObserver(this);
        m_DroppableIngredient->GetObject().Destroy();
        m_DroppableIngredient = nullptr;
    }
    m_CurrentIngredient.clear();
    m_AcceptsPicks = true;
    if (m_TrayController) {
        // The hidden items are set before the tray opens, so that it does not open with a used
        // ingredient still showing.
        UpdateHiddenScrollDataItems();
        m_TrayController->OpenTray();
    }
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    if (!step || step->GetAddedIngredients().empty()) {
        HideNextButton();
    } else {
        // Sent each time the choice opens with something already cut, and the listener counts
        // these to choose its voice. The button depends on the limits: 1 to 3 shows it after the
        // first cut, 3 to 3 does not and the child goes on to the maximum, and a maximum of -1,
        // meaning no limit, shows it.
        SendEvent(EVENT_ON_ITEM_ADDED);
        if (step->GetMinNbIngredientsToAdd() < step->GetMaxNbIngredientsToAdd() ||
            step->GetMaxNbIngredientsToAdd() == -1)
            ShowNextButton();
    }
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(CHOOSE);
    ResumePrompt();
    ShowApplianceSelectionButton();
}

void IngredientCuttingStepViewBase::UpdateHiddenScrollDataItems() {
    if (m_TrayController)
        m_TrayController->HideItems(m_HiddenItems);
    else
        Log::Error("InGameScrollData is null.");
}

void IngredientCuttingStepViewBase::OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) {
    Pick(container, true);
}

void IngredientCuttingStepViewBase::OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) {
    Pick(container, false);
}

bool IngredientCuttingStepViewBase::EmptiesSlotWhileCarried() const {
    return m_RecipeStep && m_RecipeStep->GetRemoveUsedFromScrollData();
}

// Covers the ingredient on the board as well as the hidden ones. If the step leaves used
// ingredients in the tray, the answer is false for every item.
bool IngredientCuttingStepViewBase::KeepsOutOfTray(const std::string& itemId) const {
    return EmptiesSlotWhileCarried() &&
           (itemId == m_CurrentIngredient || std::ranges::find(m_HiddenItems, itemId) != m_HiddenItems.end());
}

void IngredientCuttingStepViewBase::Pick(Ref<UI::Scrollers::ItemContainer> container, bool tapped) {
    // One ingredient at a time: the tray answers again once it reopens for the next choice.
    if (!container || container->ItemID.empty() || !m_AcceptsPicks || m_CurrentState != eState::CHOOSING_INGREDIENT)
        return;
    const std::string id = container->ItemID;
    // A refusal leaves the picks open, so the child can try another ingredient at once.
    if (!SatisfiesFirstTimeUserExperienceSpecialOrderRequest(id)) {
        SendEvent(ADD_ITEM_DENIED_EVENT_NAME);
        return;
    }
    // Closed before the cuttable is created, not after: if its asset is missing,
    // CreateCuttableIngredient restarts the choice and opens the picks again. Closing them
    // afterwards would leave the open tray deaf.
    m_AcceptsPicks = false;
    if (m_RecipeStep && m_RecipeStep->GetRemoveUsedFromScrollData()) m_HiddenItems = {id};
    CreateCuttableIngredient(id);
    if (tapped) PausePrompt();
}

void IngredientCuttingStepViewBase::CreateCuttableIngredient(const std::string& ingredient) {
    m_CurrentIngredient = ingredient;
    SendEvent(EVENT_INGREDIENT_SELECTED, ingredient);
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    m_CuttingSequence = CuttingBoard::LoadCuttable(ingredient, setup ? setup->GetIngredientAnchor() : nullptr);
    if (!m_CuttingSequence) {
        // Nothing to cut: the tray opens again for another choice.
        StartChooseIngredientSequence();
        return;
    }
    // A new piece has not been counted yet. Without this reset the flag of the last round would
    // stop the drop or the slide from recording it.
    m_IngredientRecorded = false;
    OnIngredientCreated();
}

// A knife from an earlier round is used again and cutting starts at once. Otherwise two or more
// appliances open the menu, and a single one is loaded directly. InitAppliance then advances the
// machine itself, so this method must not do so as well.
void IngredientCuttingStepViewBase::OnIngredientCreated() {
    HideNextButton();
    if (m_HideTrayOnCuttableSelected && m_TrayController) m_TrayController->CloseTray();
    if (m_CuttingTool) {
        UpdateToNextState();
        return;
    }
    const std::vector<std::string>& appliances = m_RecipeStep->GetAppliances();
    if (appliances.size() >= 2)
        LoadApplianceMenu();
    else if (appliances.size() == 1)
        InitAppliance(LoadApplianceTool(appliances.front()));
    else
        GiveUpCutting();
}

// The next button gives the child a way out, since the machine cannot go on without a knife.
void IngredientCuttingStepViewBase::GiveUpCutting() {
    Log::Error(NO_KNIFE_ERROR);
    ShowNextButton();
}

// The knife

void IngredientCuttingStepViewBase::InitAppliance(Ref<ApplianceTool> appliance) {
    m_CurrentApplianceTool = appliance;
    if (const Ref<CuttingTool> knife = appliance.As<CuttingTool>()) {
        m_CuttingTool = knife;
        const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
        if (const Ref<SceneObject> rest = setup ? setup->GetToolAnchor() : nullptr) {
            knife->GetObject().SetParent(rest, eKeep::LOCAL_POSE);
            knife->GetObject().SetLocalPosition(Vector3(0));
        }
        if (const Ref<BakingTouchableObject> touchable = knife->GetTouchableObject()) touchable->SetIsActive(false);
        InitializeApplianceToolSelectionButton(knife);
    }
    BeginPausePanelStep(true);
    // An appliance may arrive when no piece is waiting; the machine moves to cutting only if the
    // choice is open and a cuttable lies on the board.
    if (m_CurrentState == eState::CHOOSING_INGREDIENT && m_CuttingSequence) UpdateToNextState();
}

// Runs on entering the cutting state and once more when the knife is replaced during it, so it
// must bear repeating: observers are unregistered before they are registered, and the current
// section is reset so that the new knife starts it afresh.
void IngredientCuttingStepViewBase::StartCuttingSequence() {
    if (!m_CuttingSequence) return;
    if (!m_CuttingTool) {
        GiveUpCutting();
        return;
    }
    PausePrompt();
    SendEvent(EVENT_ON_SLICING, m_CurrentIngredient);
    m_CuttingTool->GetObject().SetActive(true);
    m_CuttingTool->UnregisterObserver(this);
    m_CuttingTool->RegisterObserver(this);
    m_CuttingSequence->UnregisterObserver(this);
    m_CuttingSequence->RegisterObserver(this);
    m_CuttingSequence->SetTool(m_CuttingTool);
    if (const Ref<SliceSection> section = m_CuttingSequence->GetCurrentSliceSection()) section->Reset();
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(SLICE);
    ResumePrompt();
}

// The old knife is unregistered before it is handed over. The new one is observed from
// StartCuttingSequence, at once if a cut is under way, otherwise at the next cut. Without a tool
// anchor the view's own object serves as the rest.
void IngredientCuttingStepViewBase::ReplaceAppliance(Ref<ApplianceTool> appliance) {
    RecipeStepViewBase::ReplaceAppliance(appliance);
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    const Ref<SceneObject> rest =
        setup && setup->GetToolAnchor() ? setup->GetToolAnchor() : Ref<SceneObject>(&GetObject());
    if (m_CuttingTool) m_CuttingTool->UnregisterObserver(this);
    m_CuttingTool = CuttingTool::TakeOverFrom(m_CuttingTool, appliance, rest, GetObject());
    if (m_CurrentState == eState::CUTTING) StartCuttingSequence();
}

void IngredientCuttingStepViewBase::MoveToolBackToAnchor() {
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    CuttingBoard::StopMove(m_CurrentAnimation);
    // Without a rest the knife stays where the last cut left it.
    if (!CuttingBoard::MoveToolBack(*this, m_CuttingTool, setup ? setup->GetToolAnchor() : nullptr, m_CurrentAnimation,
                                    {this, &IngredientCuttingStepViewBase::OnToolBackToAnchor}))
        OnToolBackToAnchor(m_CuttingTool ? Ref<SceneObject>(&m_CuttingTool->GetObject()) : nullptr);
}

void IngredientCuttingStepViewBase::OnToolBackToAnchor(Ref<SceneObject> /*tool*/) {
    m_CurrentAnimation = nullptr;
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    // Changing the parent with the world pose kept avoids a jump, and the zero position then
    // settles the knife exactly on its anchor, depth included. Without an anchor it goes under the
    // view, so that it does not stay under whatever held it during the cut when the cuttable is
    // destroyed.
    if (m_CuttingTool && setup && setup->GetToolAnchor()) {
        m_CuttingTool->GetObject().SetParent(setup->GetToolAnchor(), eKeep::WORLD_POSE);
        m_CuttingTool->GetObject().SetLocalPosition(Vector3(0));
    } else if (m_CuttingTool)
        m_CuttingTool->GetObject().SetParent(&GetObject(), eKeep::WORLD_POSE);
    UpdateToNextState();
}

// The board goes, the bowl comes

void IngredientCuttingStepViewBase::CuttablesGoingOut() {
    // The bowl comes in and the board goes out at the same time, and each reports for itself. The
    // board's notice clears away the cuttable; the bowl's moves the machine on, or the board's
    // does when there is no bowl.
    if (m_CuttingTool) m_CuttingTool->EnableAppliance(false);
    HideApplianceSelectionButton();
    if (m_ItemPositionner) {
        if (m_Bowl) m_ItemPositionner->DisplaySingleItem(m_Bowl);
        m_ItemPositionner->HideSingleItem(m_CuttingBoard);
    }
}

void IngredientCuttingStepViewBase::OnCuttingBoardHidden() {
    if (m_CuttingSequence) {
        m_CuttingSequence->UnregisterObserver(this);
        // Destroyed at once, because the board may be shown again a few lines below and must come
        // back empty. The null pointer also tells TransitionToCutting that the board has finished
        // leaving.
        m_CuttingSequence->GetObject().DestroyNow();
        m_CuttingSequence = nullptr;
    }
    // Only a step still playing goes on from here, so a board hidden while the step closes starts
    // no new round. With a bowl, the board returns from here only if TransitionToCutting asked for
    // it.
    if (!m_Bowl && m_StepState == eStepState::PLAYING && m_CurrentState == eState::CUTTABLE_GOING_OUT)
        UpdateToNextState();
    else if (m_ShowBoardOnceHidden)
        DisplayBoard();
}

void IngredientCuttingStepViewBase::DisplayBoard() {
    // Cleared here so that the next time the board is hidden, it does not come straight back.
    m_ShowBoardOnceHidden = false;
    if (m_ItemPositionner) m_ItemPositionner->DisplaySingleItem(m_CuttingBoard);
}

void IngredientCuttingStepViewBase::SlideIngredient() {
    // The pieces slide off the board to the side before it leaves.
    if (!m_CuttingSequence) {
        OnSlideEnded();
        return;
    }
    SceneObject& pieces = m_CuttingSequence->GetObject();
    // The tween is kept so that WhenDestroyed can stop it before it calls back into a view that is
    // gone.
    m_Slide = Tween::Move(&pieces, pieces.GetPosition() + Vector3(SLIDE_DISTANCE, 0, 0), SLIDE_DURATION)
                  .Ease(eEase::IN_OUT_QUAD)
                  .Then({this, &IngredientCuttingStepViewBase::OnSlideEnded});
}

void IngredientCuttingStepViewBase::OnSlideEnded() {
    // An end that comes after the machine has left the slide is ignored.
    if (m_CurrentState == eState::SLIDING) UpdateToNextState();
}

void IngredientCuttingStepViewBase::DropIngredientIntoBowl() {
    if (m_DroppableIngredient) {
        m_DroppableIngredient->UnregisterObserver(this);
        m_DroppableIngredient->GetObject().Destroy();
        m_DroppableIngredient = nullptr;
    }
    // A step that slides, or that does not drop, has recorded the piece before it gets here; only
    // the others record it now. This must come before the search of the bowl below, which looks
    // for the pieces that the record has put in.
    if (!m_IngredientRecorded) AddIngredient();
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    if (!m_CurrentIngredient.empty() && step) {
        SendEvent(EVENT_DROP_FRUIT);
        m_DroppableIngredient =
            CuttingBoard::DropOver(step->GetDroppablePath(), m_CurrentIngredient, GetObject(), m_Bowl);
        if (m_DroppableIngredient) {
            // The fruit was in the bowl before a piece had fallen.
            if (const Ref<BowlContentController> content = m_Bowl ? m_Bowl->GetBowlContentController() : nullptr) {
                const BowlContentController::SpecialIngredientTable& table = content->GetSpecialIngredients();
                if (const auto landed = table.find(m_CurrentIngredient); landed != table.end())
                    CuttingBoard::GrowAsTheyLand(landed->second, *m_DroppableIngredient);
            }
            m_DroppableIngredient->RegisterObserver(this);
            return;
        }
    }
    // Nothing to fall: the drop is over at once.
    OnDropCompleted();
}

void IngredientCuttingStepViewBase::OnDropCompleted() {
    if (m_DroppableIngredient) m_DroppableIngredient->UnregisterObserver(this);
    // Outside the drop this notice must not advance the machine. With a maximum of 3, the third
    // unit ends the step here; after the second, the board is fetched for another round.
    if (m_CurrentState != eState::DROPPING) return;
    if (MaxIngredientReached())
        OnStepFinish();
    else
        UpdateToNextState();
}

void IngredientCuttingStepViewBase::TransitionToCutting() {
    HideNextButton();
    if (m_HideTrayOnCuttableSelected && m_TrayController) m_TrayController->CloseTray();
    if (!m_ItemPositionner) return;
    if (m_Bowl) m_ItemPositionner->HideSingleItem(m_Bowl);
    // A board still on its way out comes back once it is out, with nothing left on it.
    if (m_CuttingBoard && m_CuttingBoard->GetItemState() == RecipeItem::eItemState::DISPLAYED && m_CuttingSequence)
        m_ShowBoardOnceHidden = true;
    else
        DisplayBoard();
}

// The record

void IngredientCuttingStepViewBase::AddIngredient() {
    // One unit goes into the recipe, the bowl if there is one, and the step's own record, which
    // Reset later uses to undo the first two. The flag is set only once there is something to
    // record.
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    if (!step || m_CurrentIngredient.empty()) return;
    m_IngredientRecorded = true;
    RecipeManager::Instance()->AddIngredientToRecipe(m_CurrentIngredient, 1, eIngredientUnit::UNIT);
    if (m_Bowl) m_Bowl->AddIngredient(m_CurrentIngredient, 1, false);
    step->AddIngredientsForStep(m_CurrentIngredient, 1, eIngredientUnit::UNIT);
    if (step->GetAddIngredientsToStep()) AddItem(m_CurrentIngredient, 1);
}

// Counts units, not kinds: two mangoes and a kiwi make 3 and reach a maximum of 3. With -1 there
// is no maximum and the answer stays false.
bool IngredientCuttingStepViewBase::MaxIngredientReached() const {
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    if (!step || step->GetMaxNbIngredientsToAdd() == -1) return false;
    int total = 0;
    for (const auto& [type, ingredient] : step->GetAddedIngredients())
        total += static_cast<int>(ingredient.GetQuantity());
    return total >= step->GetMaxNbIngredientsToAdd();
}

void IngredientCuttingStepViewBase::OnStepFinish() {
    // Done, by the arrow or at the maximum: the tray takes no more picks and goes with its hand, which would
    // otherwise go on asking for another fruit while the instructor says the step is over.
    m_AcceptsPicks = false;
    if (m_TrayController) m_TrayController->CloseTray();
    RecipeStepViewBase::OnStepFinish();
}

void IngredientCuttingStepViewBase::StartClosingSequence() {
    RecipeStepViewBase::StartClosingSequence();
    if (m_StepState != eStepState::GOING_TO_NEXT && m_StepState != eStepState::GOING_TO_PREVIOUS) return;
    // The knife block, with the knife in it, slides out to the right with the step's items, where it stood alone
    // on the counter once the board had gone until the next screen came.
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    const Ref<SceneObject> rest = setup ? setup->GetToolAnchor() : nullptr;
    const Ref<SceneObject> block = rest ? rest->GetParent() : nullptr;
    // A rest that hangs directly under the setup has no block of its own, and moving its parent
    // would drag the whole setup along. A block also implies a setup, so the setup can be used
    // here without a test.
    if (!block || block.Get() == &setup->GetObject() || !block->IsActiveInHierarchy()) return;
    const std::optional<float> reach = StepItemPositionner::GetItemOffset(block, false);
    if (!reach) return;
    const Vector3 position = block->GetPosition();
    // Far enough for the block's near side to pass the edge: with the edge at 500 and a reach of
    // 120, the block goes to 620 plus the buffer. One already there stays put.
    const float out = StepItemPositionner::GetScreenEdge(false) + *reach + StepItemPositionner::ITEM_HIDDEN_BUFFER;
    if (position.x >= out) return;
    // Uses the speed of the step's other items, so the time follows from the distance and the
    // block keeps pace with them.
    const float speed =
        m_ItemPositionner ? m_ItemPositionner->GetItemMovementVelocity() : StepItemPositionner::ITEM_MOVEMENT_VELOCITY;
    m_BlockSlide = Tween::Move(block, {out, position.y, position.z}, PerSecond(speed)).Ease(eEase::IN_OUT_QUAD);
}

// With nothing requested the order counts as fulfilled. Otherwise each requested ingredient must
// have been cut: with mango and kiwi requested, mango alone gives false, while an extra plum does
// no harm.
bool IngredientCuttingStepViewBase::HasCompletedSpecialOrderRequest() {
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    if (!step) return true;
    const std::optional<std::vector<std::string>> requested = GetSpecialOrderRequestValues();
    if (!requested || requested->empty()) return true;
    return std::ranges::all_of(*requested,
                               [&](const std::string& value) { return step->GetAddedIngredients().contains(value); });
}

// The bowl is emptied first, because removing the ingredients from the recipe also clears the
// step's record, which both need to know what to take out.
void IngredientCuttingStepViewBase::Reset() {
    RecipeStepViewBase::Reset();
    RemoveIngredientsFromBowl();
    RemoveIngredientsFromRecipe();
}

void IngredientCuttingStepViewBase::RemoveIngredientsFromBowl() {
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    if (!step) return;
    // The bowl may not have been taken yet when the step is reset, so it is looked up here. Its
    // contents are undone by adding negative amounts: a mango cut twice is added as -2.
    if (!m_Bowl && !RecipeManager::IsInstanceNull())
        m_Bowl = RecipeManager::Instance()->GetRecipeItem<Bowl>(m_RecipeStep->RecipeStepBowl(""),
                                                                BakingEnums::eComponentTypes::BOWL);
    if (!m_Bowl) return;
    for (const auto& [type, ingredient] : step->GetAddedIngredients())
        m_Bowl->AddIngredient(type, -ingredient.GetQuantity(), false);
}

void IngredientCuttingStepViewBase::RemoveIngredientsFromRecipe() {
    const Ref<IngredientCuttingRecipeStep> step = GetStep();
    if (!step) return;
    for (const auto& [type, ingredient] : step->GetAddedIngredients())
        RecipeManager::Instance()->RemoveIngredientFromRecipe(type, ingredient.GetQuantity());
    // Cleared after the loop that reads it. From here on the step counts from zero again, and a
    // second reset takes nothing more out.
    step->GetAddedIngredients().clear();
}

// The tweens and the glide are stopped first, since their ends call into this view; then the view
// leaves the lists of the bowl, the board and the knife, and lets go of its references.
void IngredientCuttingStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    m_Slide.Stop();
    m_BlockSlide.Stop();
    CuttingBoard::StopMove(m_CurrentAnimation);
    if (m_Bowl) m_Bowl->UnregisterObserver(this);
    if (m_CuttingBoard) m_CuttingBoard->UnregisterObserver(this);
    if (m_CuttingTool) m_CuttingTool->UnregisterObserver(this);
    m_CuttingTool = nullptr;
    m_CuttingBoard = nullptr;
    m_CuttingSequence = nullptr;
    m_Bowl = nullptr;
    m_DroppableIngredient = nullptr;
}

// The listener

namespace {

struct NamedCue {
    const char* Ingredient;
    const char* Cue;
};

// Written out as pairs because the cue names follow no single rule: some are plural, as for
// "Plum", some are not, as for "Kale", and "Cantaloup" is spelled differently in its cue.
constexpr NamedCue NAME_CUES[] = {
    {"Blackberry", "Ingredients/QDVKS_Ingredients_Blackberries"},
    {"Pineapple", "Ingredients/QDVKS_Ingredients_Pineapple"},
    {"Raspberry", "Ingredients/QDVKS_Ingredients_Raspberries"},
    {"Plum", "Ingredients/QDVKS_Ingredients_Plums"},
    {"Peach", "Ingredients/QDVKS_Ingredients_Peach"},
    {"Kale", "Ingredients/QDVKS_Ingredients_Kale"},
    {"Cherry", "Ingredients/QDVKS_Ingredients_Cherries"},
    {"Cantaloup", "Ingredients/QDVKS_Ingredients_Cantaloupe"},
    {"Banana", "Ingredients/QDVKS_Ingredients_Bananas"},
    {"Ginger", "Ingredients/QDVKS_Ingredients_Ginger"},
    {"Mango", "Ingredients/QDVKS_Ingredients_Mango"},
    {"Carrot", "Ingredients/QDVKS_Ingredients_Carrot"},
    {"Avocado", "Ingredients/QDVKS_Ingredients_Avocado"},
    {"Strawberry", "Ingredients/QDVKS_Ingredients_Strawberries"},
};

}

void IngredientCuttingStepListener::Describe(Fields<IngredientCuttingStepListener>& fields) {
    fields.Optional("fruitDropClip", &IngredientCuttingStepListener::m_FruitDropClip);
}

// The match is exact, including case. An ingredient outside the table gives an empty string, and
// its name is then simply not spoken.
std::string IngredientCuttingStepListener::NameCueOf(const std::string& ingredient) {
    for (const NamedCue& cue : NAME_CUES)
        if (ingredient == cue.Ingredient) return cue.Cue;
    return {};
}

void IngredientCuttingStepListener::OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep,
                                                      const std::string& eventName, const std::any& parameter) {
    RecipeStepListener::OnRecipeStepEvent(stepView, recipeStep, eventName, parameter);
    if (!stepView) return;
    if (eventName == IngredientCuttingStepViewBase::EVENT_DROP_FRUIT) {
        if (m_FruitDropClip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_FruitDropClip);
    } else if (eventName == IngredientCuttingStepViewBase::EVENT_ON_ITEM_ADDED) {
        // The first return to the tray after a cut invites the child to add more, the second
        // points to the arrow, and later ones say nothing. The count is of these returns, not of
        // units.
        if (m_NbItemAdded == 0)
            stepView->PlayCustomVO(ADD_MORE);
        else if (m_NbItemAdded == 1)
            stepView->PlayCustomVO(TAP_ARROW);
        ++m_NbItemAdded;
    } else if (eventName == IngredientCuttingStepViewBase::EVENT_ON_SLICING) {
        // The slicing voice plays for the first cut alone, though the event comes with every cut
        // and again when the knife is replaced.
        if (!m_OnSlicingOnce) stepView->PlayCustomVO(SLICE);
        m_OnSlicingOnce = true;
    } else if (eventName == IngredientCuttingStepViewBase::EVENT_INGREDIENT_SELECTED) {
        const auto localization = CoreServices::Get<ILocalizationService>();
        // The name cues are played for the "en" locale alone; without a localization service or a
        // locale nothing is spoken.
        if (!localization || !localization->GetLocale() || localization->GetLocale()->GetID() != "en") return;
        // This gives null unless the sender passed a std::string; a plain character pointer would
        // not match. Null leads to an empty name, which has no cue.
        const auto* ingredient = std::any_cast<std::string>(&parameter);
        const std::string cue = NameCueOf(ingredient ? *ingredient : std::string());
        if (!cue.empty() && !BakingVOController::IsInstanceNull())
            BakingVOController::Instance()->PlayVO({cue, "", false, false, 0, DELAY_TO_NEXT_VO});
    }
}

}
