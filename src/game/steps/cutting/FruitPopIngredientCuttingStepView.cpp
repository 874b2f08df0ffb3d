/*
 * Takes the player through cutting one fruit after another as a state machine: choose, bring in
 * the board, cut, put the knife back, bring in the mould, drop. Entering a state starts its work,
 * and the end of that work calls UpdateToNextState, either from a notification or animation
 * callback, or directly when there is nothing to wait for. A chosen fruit becomes a cuttable on
 * the board, then waits as the last cuttable until the board is hidden, while falling pieces stand
 * for it over the mould. Dropping leads back to choosing until the recipe step reports its
 * maximum, which finishes the step.
 */
#include "game/steps/cutting/FruitPopIngredientCuttingStepView.h"

#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/items/DroppableIngredient.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/sweets/FruitPopBowlContentController.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"

namespace Kelto::Baking {

using FruitPopState = FruitPopIngredientCuttingStepView::eCuttingIngredientState;

REGISTER_TYPE(FruitPopIngredientCuttingStepView, RecipeStepViewBase);

void FruitPopIngredientCuttingStepView::Describe(Fields<FruitPopIngredientCuttingStepView>& fields) {
    fields.Optional("sceneSetups", &FruitPopIngredientCuttingStepView::m_SceneSetups);
    fields.Optional("fruitDroppingAudio", &FruitPopIngredientCuttingStepView::m_FruitDroppingAudio);
}

// Loading and opening

void FruitPopIngredientCuttingStepView::LoadStep() {
    // The base load comes first because the lines below read the recipe step and the positioner.
    // The board is taken from the scene setup; without one it stays null and the later states pass
    // over it.
    RecipeStepView::LoadStep();
    if (m_RecipeStep) m_Bowl = CuttingBoard::TakeBowl(*m_RecipeStep, m_ItemPositionner, this);
    if (const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup()) m_CuttingBoard = setup->GetCuttingBoard();
}

void FruitPopIngredientCuttingStepView::LoadTray() {
    RecipeStepView::LoadTray();
    // Makes the tray report taps and drops to this view, which is how a fruit reaches
    // CreateCuttableIngredient.
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

void FruitPopIngredientCuttingStepView::StartOpeningSequence() {
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    // Without an anchor in the scene setup, an item is registered at its own current position with
    // a scale of 1, so a setup lacking anchors still opens. The board below follows the same rule.
    if (m_Bowl) {
        const Ref<SceneObject> anchor = setup ? setup->GetBowlAnchor() : nullptr;
        RegisterRecipeItem(m_Bowl, anchor ? anchor->GetPosition() : m_Bowl->GetObject().GetPosition(),
                           anchor ? anchor->GetLocalScale() : Vector3(1), true, true);
    }
    RecipeStepView::StartOpeningSequence();
    if (m_CuttingBoard) {
        const Ref<SceneObject> anchor = setup ? setup->GetCuttingBoardAnchor() : nullptr;
        RegisterRecipeItem(m_CuttingBoard, anchor ? anchor->GetPosition() : m_CuttingBoard->GetObject().GetPosition(),
                           anchor ? anchor->GetLocalScale() : Vector3(1), false, true);
        // Removing the observer before adding it keeps a single registration if the sequence runs
        // again. A doubled one would deliver each board notification twice.
        m_CuttingBoard->UnregisterObserver(this);
        m_CuttingBoard->RegisterObserver(this);
    }
}

void FruitPopIngredientCuttingStepView::OnViewOpened() {
    // Must be cleared before the base call. This step asks for its knife itself, the first time
    // StartCuttingSequence runs without one.
    m_LoadApplianceOnViewOpened = false;
    RecipeStepView::OnViewOpened();
}

void FruitPopIngredientCuttingStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    // Only a view still in NONE is set going, so a repeated start does not throw away a fruit
    // already under way.
    if (m_RecipeStep && m_CurrentState == FruitPopState::NONE) UpdateToNextState();
}

// The state machine

void FruitPopIngredientCuttingStepView::UpdateToState(FruitPopState state) {
    // The new state is stored before OnStateChanged runs, because a handler may move on again
    // inside that call: with no board, TRANSITION_TO_CUTTING enters CUTTING before this call
    // returns. Asking for the current state again does nothing, so its work is not started twice.
    const FruitPopState previous = m_CurrentState;
    m_CurrentState = state;
    if (previous != state) OnStateChanged(previous);
}

void FruitPopIngredientCuttingStepView::UpdateToNextState() {
    // The order is spelled out here because the enum's values do not follow it: TRANSITION_TO_BOWL
    // is declared before CUTTING. Adding one to the value would skip the cutting. The way back
    // from DROPPING to CHOOSING_INGREDIENT is not in this table; OnDropCompleted takes it.
    switch (m_CurrentState) {
    case FruitPopState::NONE: UpdateToState(FruitPopState::CHOOSING_INGREDIENT); break;
    case FruitPopState::CHOOSING_INGREDIENT: UpdateToState(FruitPopState::TRANSITION_TO_CUTTING); break;
    case FruitPopState::TRANSITION_TO_CUTTING: UpdateToState(FruitPopState::CUTTING); break;
    case FruitPopState::CUTTING: UpdateToState(FruitPopState::MOVE_TOOL_TO_ANCHOR); break;
    case FruitPopState::MOVE_TOOL_TO_ANCHOR: UpdateToState(FruitPopState::TRANSITION_TO_BOWL); break;
    case FruitPopState::TRANSITION_TO_BOWL: UpdateToState(FruitPopState::DROPPING); break;
    case FruitPopState::DROPPING: UpdateToState(FruitPopState::EXIT); break;
    case FruitPopState::EXIT: break;
    }
}

void FruitPopIngredientCuttingStepView::OnStateChanged(FruitPopState /*previous*/) {
    switch (m_CurrentState) {
    case FruitPopState::CHOOSING_INGREDIENT: StartChooseIngredientSequence(); break;
    case FruitPopState::TRANSITION_TO_CUTTING: TransitionToCutting(); break;
    case FruitPopState::CUTTING: StartCuttingSequence(); break;
    case FruitPopState::MOVE_TOOL_TO_ANCHOR: MoveToolBackToAnchor(); break;
    case FruitPopState::TRANSITION_TO_BOWL: TransitionToBowl(); break;
    case FruitPopState::DROPPING: DropIngredientIntoBowl(); break;
    case FruitPopState::NONE:
    case FruitPopState::EXIT: break;
    }
}

void FruitPopIngredientCuttingStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    // The type held in args tells the kinds of notification apart: the pointer form of any_cast
    // gives null on another type instead of throwing. Item states and slicing events return early,
    // so the droppable check at the end sees only other payloads.
    if (const auto* state = std::any_cast<RecipeItem::eItemState>(&args)) {
        // The board's HIDDEN counts in any state, since it may arrive while the next fruit is
        // being chosen. Its DISPLAYED moves things on only during TRANSITION_TO_CUTTING, so the
        // board's appearance at another time does not start a cut.
        if (m_CuttingBoard && subject.As<RecipeItem>() == m_CuttingBoard) {
            if (*state == RecipeItem::eItemState::HIDDEN)
                OnCuttingBoardHidden();
            else if (*state == RecipeItem::eItemState::DISPLAYED &&
                     m_CurrentState == FruitPopState::TRANSITION_TO_CUTTING)
                UpdateToNextState();
            return;
        }
        if (m_Bowl && subject.As<Bowl>() == m_Bowl && *state == RecipeItem::eItemState::DISPLAYED &&
            m_CurrentState == FruitPopState::TRANSITION_TO_BOWL)
            OnBowlDisplayed();
        return;
    }
    if (const auto* event = std::any_cast<SlicingSequence::eSlicingEvent>(&args)) {
        // The cuttable stood still on the board all along: once the knife is at a cut, its cuts stop following it.
        if (*event == SlicingSequence::eSlicingEvent::SECTION_STARTED && m_CuttingSequence &&
            subject.As<SlicingSequence>() == m_CuttingSequence)
            m_CuttingSequence->DisplayCompleted();
        // Both the sequence and the state are checked, so a late event from an earlier fruit, or a
        // second finish for this one, cannot skip a state.
        if (*event == SlicingSequence::eSlicingEvent::SEQUENCE_FINISHED && m_CuttingSequence &&
            subject.As<SlicingSequence>() == m_CuttingSequence && m_CurrentState == FruitPopState::CUTTING)
            UpdateToNextState();
        return;
    }
    if (m_DroppableIngredient && subject.As<DroppableIngredient>() == m_DroppableIngredient) OnDropCompleted();
}

// Choosing

void FruitPopIngredientCuttingStepView::StartChooseIngredientSequence() {
    // Used fruits are hidden before the tray opens, so they are not seen leaving it. The step's
    // record of added fruits is the source, which also covers coming back to a step partly done.
    const Ref<FruitPopIngredientCuttingRecipeStep> step = GetStep();
    // Each fruit goes into the mould once, when the step asks for it: those already cut leave the tray.
    if (m_TrayController && step && step->GetRemoveUsedFromScrollData()) {
        std::vector<std::string> used;
        for (const auto& [fruit, quantity] : step->GetAddedIngredients())
            used.push_back(fruit);
        m_TrayController->HideItems(used);
    }
    if (m_TrayController) m_TrayController->OpenTray();
    if (!step || step->GetAddedIngredients().empty()) {
        HideNextButton();
        return;
    }
    SendEvent(EVENT_ON_ITEM_ADDED);
    // A maximum of -1 means no limit. With a minimum of 1 and a maximum of 3 the button appears
    // after the first fruit. With 3 and 3 it stays away until the third, when MaxIngredientReached
    // turns true.
    const int maximum = step->GetMaxNbIngredientsToAdd();
    // Back on a step that has all its fruit, the child goes on by the next button: nothing is left to choose.
    if (maximum == -1 || step->GetMinNbIngredientsToAdd() < maximum || MaxIngredientReached()) ShowNextButton();
}

void FruitPopIngredientCuttingStepView::OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) {
    if (container) CreateCuttableIngredient(container->ItemID);
}

void FruitPopIngredientCuttingStepView::OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) {
    // A drop does the same as a tap; the place where the fruit was let go is not looked at here.
    if (container) CreateCuttableIngredient(container->ItemID);
}

bool FruitPopIngredientCuttingStepView::EmptiesSlotWhileCarried() const {
    return GetStep() && GetStep()->GetRemoveUsedFromScrollData();
}

bool FruitPopIngredientCuttingStepView::KeepsOutOfTray(const std::string& itemId) const {
    // The current fruit is tested besides the recorded ones because it is recorded only in
    // OnIngredientCreated, after the tray has been told to close. The first condition also
    // guarantees that GetStep is not null in the second.
    return EmptiesSlotWhileCarried() &&
           (itemId == m_CurrentIngredient || GetStep()->GetAddedIngredients().contains(itemId));
}

void FruitPopIngredientCuttingStepView::CreateCuttableIngredient(const std::string& ingredient) {
    // The current ingredient doubles as a lock: while it is set, or outside CHOOSING_INGREDIENT,
    // further taps and drops are ignored. Whoever returns to choosing must clear it first, or no
    // fruit could be picked again.
    if (!m_CurrentIngredient.empty() || ingredient.empty() || m_CurrentState != FruitPopState::CHOOSING_INGREDIENT)
        return;
    m_CurrentIngredient = ingredient;
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    m_CuttingSequence = CuttingBoard::LoadCuttable(ingredient, setup ? setup->GetIngredientAnchor() : nullptr);
    if (!m_CuttingSequence) {
        // Nothing to cut: the tray stays open for another fruit.
        m_CurrentIngredient.clear();
        return;
    }
    OnIngredientCreated();
}

void FruitPopIngredientCuttingStepView::OnIngredientCreated() {
    HideNextButton();
    if (m_TrayController) m_TrayController->CloseTray();
    // The state moves on before the fruit is recorded. With a board already in place this call
    // runs right into StartCuttingSequence, so the current ingredient and the cutting sequence
    // must both be set by now.
    UpdateToNextState();
    // The fruit is written down twice when picked, not when it lands: once for the whole recipe
    // and once for this step. The step's own record is the one MaxIngredientReached counts after
    // the drop.
    RecipeManager::Instance()->AddIngredientToRecipe(m_CurrentIngredient, 1, eIngredientUnit::UNIT);
    if (const Ref<FruitPopIngredientCuttingRecipeStep> step = GetStep())
        step->AddIngredientsForStep(m_CurrentIngredient, 1, eIngredientUnit::UNIT);
    UpdateSpecialOrderRequests();
    SendEvent(EVENT_INGREDIENT_SELECTED, m_CurrentIngredient);
}

void FruitPopIngredientCuttingStepView::TransitionToCutting() {
    HideNextButton();
    if (m_TrayController) m_TrayController->CloseTray();
    if (!m_ItemPositionner) return;
    // The mould gives way to the board here and returns in TransitionToBowl.
    if (m_Bowl) m_ItemPositionner->HideSingleItem(m_Bowl);
    if (!m_CuttingBoard) {
        UpdateToNextState();
        return;
    }
    // A board still on its way out with the last fruit comes back once it is out.
    if (m_CuttingBoard->GetItemState() == RecipeItem::eItemState::DISPLAYED && m_LastCuttable) {
        m_ShowBoardOnceHidden = true;
        return;
    }
    // A board already in place reports nothing: the cutting starts at once.
    if (m_CuttingBoard->GetItemState() == RecipeItem::eItemState::DISPLAYED &&
        m_CuttingBoard->GetObject().IsActiveInHierarchy()) {
        UpdateToNextState();
        return;
    }
    // The state moves on when the board reports DISPLAYED to OnNotify.
    m_ItemPositionner->DisplaySingleItem(m_CuttingBoard);
}

// The knife

void FruitPopIngredientCuttingStepView::StartCuttingSequence() {
    // This runs twice for the first fruit: once without a knife, which only asks for one, and
    // again from InitAppliance when the knife has come. Later fruits find the knife kept in
    // m_CuttingTool and start directly.
    if (m_CuttingTool) {
        if (!m_CuttingSequence) return;
        SendEvent(EVENT_ON_SLICING);
        // The observer goes on before SetTool, so an event sent as soon as the sequence gets its
        // knife is not missed.
        m_CuttingSequence->UnregisterObserver(this);
        m_CuttingSequence->RegisterObserver(this);
        m_CuttingTool->GetObject().SetActive(true);
        m_CuttingSequence->SetTool(m_CuttingTool);
        return;
    }
    const std::vector<std::string>& appliances = m_RecipeStep->GetAppliances();
    // Several appliances open a menu and the choice arrives later through InitAppliance; a single
    // one is loaded at once. With none the step gives up, since waiting would bring no knife.
    if (appliances.size() > 1)
        LoadApplianceMenu();
    else if (appliances.size() == 1)
        InitAppliance(LoadApplianceTool(appliances.front()));
    else
        GiveUpCutting(NO_KNIFE_ERROR);
}

void FruitPopIngredientCuttingStepView::InitAppliance(Ref<ApplianceTool> appliance) {
    m_CurrentApplianceTool = appliance;
    const Ref<CuttingTool> knife = appliance.As<CuttingTool>();
    if (!knife) {
        // Asking for the same appliance again would give the same answer, for ever.
        GiveUpCutting(fmt::format("The appliance {} of the fruit-pop cutting step is no knife",
                                  appliance ? appliance->GetItemID() : std::string("(none)")));
        return;
    }
    m_CuttingTool = knife;
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    // The knife is hung on its rest and its local position set to zero, which puts it exactly on
    // the anchor. Without an anchor it stays where it was loaded.
    if (const Ref<SceneObject> rest = setup ? setup->GetToolAnchor() : nullptr) {
        knife->GetObject().SetParent(rest, eKeep::LOCAL_POSE);
        knife->GetObject().SetLocalPosition(Vector3(0));
    }
    if (const Ref<BakingTouchableObject> touchable = knife->GetTouchableObject()) touchable->SetIsActive(false);
    BeginPausePanelStep(true);
    // The knife may arrive at a moment when no cut is waiting. It is then only kept, and the next
    // entry into CUTTING uses it.
    if (m_CurrentState == FruitPopState::CUTTING) StartCuttingSequence();
}

void FruitPopIngredientCuttingStepView::GiveUpCutting(const std::string& reason) {
    // The reason is logged the first time only, but the next button is shown on each call. The
    // state stays CUTTING, so that button is the way on.
    if (!m_GaveUp) Log::Error("{}", reason);
    m_GaveUp = true;
    ShowNextButton();
}

void FruitPopIngredientCuttingStepView::MoveToolBackToAnchor() {
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    // An earlier move is stopped before its handle is reused, or two animations could pull the
    // knife at once. When MoveToolBack returns false no callback is to be expected, so the arrival
    // is handled here directly and the state still moves on.
    CuttingBoard::StopMove(m_CurrentAnimation);
    if (!CuttingBoard::MoveToolBack(*this, m_CuttingTool, setup ? setup->GetToolAnchor() : nullptr, m_CurrentAnimation,
                                    {this, &FruitPopIngredientCuttingStepView::OnToolBackToAnchor}))
        OnToolBackToAnchor(nullptr);
}

void FruitPopIngredientCuttingStepView::OnToolBackToAnchor(Ref<SceneObject> /*tool*/) {
    m_CurrentAnimation = nullptr;
    const Ref<IngredientCuttingSceneSetup> setup = GetCustomSceneSetup();
    if (m_CuttingTool && setup && setup->GetToolAnchor()) {
        // Keeping the world pose stops the knife from jumping when its parent changes; zeroing the
        // local position then settles it on the anchor. With no anchor it goes under the view
        // itself and stays where the cut left it.
        m_CuttingTool->GetObject().SetParent(setup->GetToolAnchor(), eKeep::WORLD_POSE);
        m_CuttingTool->GetObject().SetLocalPosition(Vector3(0));
    } else if (m_CuttingTool) {
        m_CuttingTool->GetObject().SetParent(&GetObject(), eKeep::WORLD_POSE);
    }
    UpdateToNextState();
}

// The board goes, the mould comes

void FruitPopIngredientCuttingStepView::TransitionToBowl() {
    if (m_CuttingTool) m_CuttingTool->EnableAppliance(false);
    // The cut fruit leaves m_CuttingSequence so that the next one can take its place while this
    // one is still moving. From here m_LastCuttable holds it until the board is hidden.
    m_LastCuttable = std::exchange(m_CuttingSequence, nullptr);
    // The mould comes while the board waits with the cut fruit: the pieces hop off the board, up out of sight, and the
    // board leaves bare as they rain down into the mould.
    m_MouldIn = !m_Bowl || !m_ItemPositionner;
    m_PiecesOff = false;
    // Both flags are set before the mould is shown and the pieces are tossed, because either may
    // finish at once. Resetting them afterwards would wipe out that result and the drop would wait
    // for good. With no mould to wait for, m_MouldIn starts true.
    if (m_Bowl && m_ItemPositionner) m_ItemPositionner->DisplaySingleItem(m_Bowl);
    TossPieces();
}

void FruitPopIngredientCuttingStepView::TossPieces() {
    m_Toss.Stop();
    if (!m_LastCuttable) {
        OnPiecesTossed();
        return;
    }
    SceneObject& pieces = m_LastCuttable->GetObject();
    // The pieces' drawn bounds give the lowest visible point; with nothing drawn, the object's own
    // position stands in. With the top at 384 and a lowest point of -100, the rise is 484 + 40 =
    // 524 and that point ends at 424. If it is already above the top, the maximum with 0 leaves
    // just the clearance of 40, so the pieces never move down.
    const std::optional<Bounds> drawn = BakingUtils::GetRenderedBounds(pieces);
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera() : CameraManager::Instance()->GetMainCamera();
    const float top = camera ? camera->GetOrthographicSize() : 384;
    // Raised until their lowest piece is past the top of the view.
    const float rise = std::max(top - (drawn ? drawn->GetMin().y : pieces.GetPosition().y), 0.0f) + TOSS_CLEARANCE;
    m_Toss = Tween::Move(&pieces, pieces.GetPosition() + Vector3(0, rise, 0), TOSS_DURATION)
                 .Ease(eEase::IN_QUAD)
                 .Then({this, &FruitPopIngredientCuttingStepView::OnPiecesTossed});
}

void FruitPopIngredientCuttingStepView::OnPiecesTossed() {
    m_PiecesOff = true;
    DropOnceReady();
}

void FruitPopIngredientCuttingStepView::OnBowlDisplayed() {
    m_MouldIn = true;
    DropOnceReady();
}

void FruitPopIngredientCuttingStepView::DropOnceReady() {
    // Called once by each side, the mould and the pieces, in whichever order they finish; the
    // first call finds the other flag false and returns. The state test ignores a call that comes
    // after the drop has begun.
    if (m_CurrentState != FruitPopState::TRANSITION_TO_BOWL || !m_MouldIn || !m_PiecesOff) return;
    // The board is sent away before the state changes, because a drop with nothing to fall can
    // lead straight back to choosing.
    if (m_CuttingBoard && m_ItemPositionner) m_ItemPositionner->HideSingleItem(m_CuttingBoard);
    UpdateToNextState();
}

void FruitPopIngredientCuttingStepView::OnCuttingBoardHidden() {
    // The cut fruit is destroyed only now, with the board out of sight. Clearing the reference
    // also tells TransitionToCutting that the board is no longer leaving.
    if (m_LastCuttable) {
        m_LastCuttable->UnregisterObserver(this);
        m_LastCuttable->GetObject().DestroyNow();
        m_LastCuttable = nullptr;
    }
    if (m_ShowBoardOnceHidden && m_ItemPositionner) {
        // Cleared before the board is shown, so that one request brings it back once.
        m_ShowBoardOnceHidden = false;
        m_ItemPositionner->DisplaySingleItem(m_CuttingBoard);
    }
}

void FruitPopIngredientCuttingStepView::DropIngredientIntoBowl() {
    // A droppable left from the previous fruit is removed first. Its observer goes before the
    // object does, so its end cannot be taken for the end of this drop.
    if (m_DroppableIngredient) {
        m_DroppableIngredient->UnregisterObserver(this);
        m_DroppableIngredient->GetObject().Destroy();
        m_DroppableIngredient = nullptr;
    }
    const Ref<FruitPopIngredientCuttingRecipeStep> step = GetStep();
    // With no fruit or no step there is nothing to drop, but the completion still runs so that the
    // view does not stay in DROPPING.
    if (m_CurrentIngredient.empty() || !step) {
        OnDropCompleted();
        return;
    }
    SendEvent(EVENT_DROP_FRUIT);
    m_DroppableIngredient =
        CuttingBoard::DropOver(step->GetDroppablePath(), m_CurrentIngredient, GetObject(), m_Bowl, FindRainTop());
    if (m_Bowl) m_Bowl->AddIngredient(m_CurrentIngredient, 1, false);
    if (!m_DroppableIngredient) {
        // Nothing to fall: the fruit is in at once.
        OnDropCompleted();
        return;
    }
    // This must follow AddIngredient, because it takes the mould's last fruit to be the one now
    // falling.
    GrowLandedFruit();
    m_DroppableIngredient->RegisterObserver(this);
    // A sound still waiting from the previous fruit is stopped first, so two drops close together
    // do not leave two sounds pending. The routine is handed a test of the pause state along with
    // its delay.
    m_LandingSound.Stop();
    m_LandingSound = StartRoutine(PlayLandingSound(), [] { return PauseManager::Instance()->IsPaused(); });
}

void FruitPopIngredientCuttingStepView::GrowLandedFruit() {
    const Ref<FruitPopBowlContentController> content =
        m_Bowl ? m_Bowl->GetBowlContentController().As<FruitPopBowlContentController>() : nullptr;
    // The mould held the fruit before a piece had fallen.
    if (content && m_DroppableIngredient)
        CuttingBoard::GrowAsTheyLand({content->GetLastFruit()}, *m_DroppableIngredient);
}

std::optional<float> FruitPopIngredientCuttingStepView::FindRainTop() const {
    if (!m_Bowl) return std::nullopt;
    // The mould stands under Pomette's corner: the fruit falls from behind her window, where it came from the top of
    // the view and was drawn across her face.
    const Ref<BowlContentController> content = m_Bowl->GetBowlContentController();
    const float middle = content ? content->GetBottomPosition().x : m_Bowl->GetObject().GetPosition().x;
    // Only windows crossing the strip where pieces can fall matter. With a middle of 200 and a
    // content width of 120, half is 60 + 40 = 100, so a window counts if it touches x from 100 to
    // 300.
    const float half = (content ? content->GetBowlMinWidth() : 0) / 2 + RAIN_PIECE_REACH;
    std::optional<float> top;
    for (const Ref<VOAnimation>& window : FindComponents<VOAnimation>()) {
        const std::optional<Bounds> drawn =
            window->GetObject().IsActiveInHierarchy() ? FindDrawnBox(window->GetObject()) : std::nullopt;
        if (!drawn || drawn->GetMax().x < middle - half || drawn->GetMin().x > middle + half) continue;
        // The lowest bottom edge wins, so the rain starts beneath all the windows that count.
        // Bottoms at 150 and 90 give 90, and the reach of 40 taken off below makes it 50. If no
        // window counts, the result stays empty.
        top = std::min(top.value_or(drawn->GetMin().y), drawn->GetMin().y);
    }
    // Its pieces' middles start as far below, so that none shows over her window's edge.
    if (top) *top -= RAIN_PIECE_REACH;
    return top;
}

Routine FruitPopIngredientCuttingStepView::PlayLandingSound() {
    co_await WaitSeconds(LANDING_SOUND_DELAY);
    if (m_FruitDroppingAudio && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlaySFX(m_FruitDroppingAudio);
}

void FruitPopIngredientCuttingStepView::OnDropCompleted() {
    if (m_DroppableIngredient) m_DroppableIngredient->UnregisterObserver(this);
    // Calls outside DROPPING stop here, so a second notice of the same landing cannot reopen the
    // tray or finish the step twice.
    if (m_CurrentState != FruitPopState::DROPPING) return;
    if (MaxIngredientReached()) {
        OnStepFinish();
        return;
    }
    // Not enough fruit yet: the tray comes back for the next one.
    m_CurrentIngredient.clear();
    UpdateToState(FruitPopState::CHOOSING_INGREDIENT);
}

bool FruitPopIngredientCuttingStepView::MaxIngredientReached() const {
    const Ref<FruitPopIngredientCuttingRecipeStep> step = GetStep();
    return step && step->MaxIngredientReached();
}

void FruitPopIngredientCuttingStepView::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    // The routine, the tween and the knife's move all work on this view or its objects, so they
    // are stopped before the references are let go.
    m_LandingSound.Stop();
    m_Toss.Stop();
    CuttingBoard::StopMove(m_CurrentAnimation);
    if (m_Bowl) m_Bowl->UnregisterObserver(this);
    if (m_CuttingBoard) m_CuttingBoard->UnregisterObserver(this);
    m_CuttingTool = nullptr;
    m_CuttingBoard = nullptr;
    m_CuttingSequence = nullptr;
    m_LastCuttable = nullptr;
    m_Bowl = nullptr;
    m_DroppableIngredient = nullptr;
}

}
