/*
 * Runs a step in which the player paints over a dessert's canvases with a tool: it finds and
 * clears the canvases, puts the tool's brush on them, shows hints and watches for completion. The
 * canvases report back through OnNotify, where touch states drive the sound, the prompt and the
 * hand hint, and an evaluation update leads to the completion check that shows the next button.
 * The work centres on the shared canvas list and the current tool, so the canvases must be found
 * before brushes, checkpoints or hints are set up. A change of tool has to place the new one, set
 * its brush and hand it the canvases.
 */
#include "game/steps/revealing/RevealingStepView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/flow/FlowManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollDataItem.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "game/steps/revealing/RevealingTool.h"

namespace Kelto::Baking {

using Kelto::Animations::Interpolation::InterpolationAnimation;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;
using UI::Scrollers::ItemContainer;
using UI::Scrollers::ScrollDataItem;

REGISTER_TYPE(RevealingStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(RevealingStepView, RevealingStepViewBase);

void RevealingStepViewBase::Describe(Fields<RevealingStepViewBase>& fields) {
    fields.Optional("sceneSetups", &RevealingStepViewBase::m_SceneSetups);
    fields.Optional("loopSFXStart", &RevealingStepViewBase::m_LoopSFXStart);
    fields.Optional("loopSFXLoop", &RevealingStepViewBase::m_LoopSFXLoop);
    fields.Optional("loopSFXEnd", &RevealingStepViewBase::m_LoopSFXEnd);
    fields.Optional("percentageConsideredColorUsed", &RevealingStepViewBase::m_PercentageConsideredColorUsed);
    fields.Optional("setBrushOnContainerSelectionOnly", &RevealingStepViewBase::m_SetBrushOnContainerSelectionOnly);
    fields.Optional("handHint", &RevealingStepViewBase::m_HandHint);
}

// Loading and starting

void RevealingStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnStepViewLoaded(parameters);
    // OnRevealingCompleted shows the button again once enough is covered. Hiding comes before the
    // check for a step, so it happens even when there is none.
    HideNextButton();
    if (!m_RecipeStep) return;
    m_TargetItem = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(m_ItemTag));
    if (const Ref<RevealingSceneSetup> setup = CustomSceneSetup(); setup && setup->GetRecipeItemAnchor())
        RegisterRecipeItem(m_TargetItem, setup->GetRecipeItemAnchor()->GetPosition(),
                           setup->GetRecipeItemAnchor()->GetLocalScale(), true, true);
}

void RevealingStepViewBase::LoadTray() {
    RecipeStepView::LoadTray();
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

// The canvases must be found before they are cleared and coloured, as both steps walk the list.
// Clearing also disables them, so no stroke lands until the step starts or a choice enables them.
// An item already selected in the tray gives its colour at once, without waiting for a tap.
void RevealingStepViewBase::OnItemDisplayStarted() {
    RecipeStepView::OnItemDisplayStarted();
    FindCanvas();
    ClearCanvas();
    if (!m_TrayController || !m_TrayController->GetTrayDataController()) return;
    if (const auto scroller = m_TrayController->GetTrayDataController()->GetScrollItemController())
        if (const Ref<ScrollDataItem> selected = scroller->GetSelectedComponent()) {
            SetCanvasColor(selected);
            m_TrayController->HighlightItem(selected->GetItemID());
        }
}

void RevealingStepViewBase::LoadApplianceMenu() {
    RecipeStepView::LoadApplianceMenu();
    if (m_RecipeStep && m_RecipeStep->GetSelectAppliance()) StartRoutine(ReadyToolsWhileChoosing());
}

// Does the costly brush work ahead of time, while the player is still choosing a tool. It is
// spread over the frames, one tool in each, and ends as soon as the step leaves its loading state.
Routine RevealingStepViewBase::ReadyToolsWhileChoosing() {
    if (!m_RecipeStep) co_return;
    // Checked again after the pauses, since the choice may be made during any of them. If the wait
    // below ends because of that, the check after the next pause stops the routine before it
    // touches a canvas.
    const auto isChoosing = [this] { return m_StepState == eStepState::LOADING; };
    // The choice opens over the step, and the dessert's canvases come once its items are in place.
    while (isChoosing() &&
           (FlowManager::Instance()->IsBusy() || m_Canvas.empty() ||
            (m_ItemPositionner && m_ItemPositionner->GetCurrentState() != StepItemPositionner::eStates::IDLE)))
        co_await NextFrame();
    // Only views whose canvases are read back once covered need that memory, and it gets a frame
    // of its own, apart from the loading of the tools.
    if (IsReadBackOnceCovered()) {
        co_await NextFrame();
        if (!isChoosing()) co_return;
        for (const Ref<RevealingCanvas>& canvas : m_Canvas)
            if (canvas) canvas->ReadyReadBack();
    }
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    // The names are copied because the routine pauses inside the loop: a change to the step's own
    // list in the meantime would otherwise upset the iteration.
    for (const std::string& name : std::vector<std::string>(m_RecipeStep->GetAppliances())) {
        co_await NextFrame();
        if (!isChoosing()) co_return;
        // A tool that the recipe keeps from step to step is there already.
        if (manager->IsPersistentTool(name)) continue;
        const Ref<SceneObject> original = RecipeAssetsLoader::LoadTemplate(name, "ApplianceTool");
        const Ref<RevealingTool> tool = original ? original->GetComponent<RevealingTool>() : nullptr;
        if (!tool || !tool->GetBrushTexture()) continue;
        // The canvases keep their own brush: the chosen tool sets it as the step starts.
        for (const Ref<RevealingCanvas>& canvas : m_Canvas) {
            if (!canvas) continue;
            const std::shared_ptr<Texture2D> brush = canvas->GetBrushTexture();
            // PrepareBrush takes no argument and works with what is set on the canvas, so the
            // tool's texture has to be there for the call and the old one goes back after it.
            canvas->SetBrushTexture(tool->GetBrushTexture());
            canvas->PrepareBrush();
            canvas->SetBrushTexture(brush);
        }
    }
}

void RevealingStepViewBase::InitAppliance(Ref<ApplianceTool> tool) {
    // Null when the appliance is not a revealing tool. PlaceTool, SetRevealingMode and
    // HandCanvasToTool then do nothing.
    m_RevealingTool = tool.As<RevealingTool>();
    PlaceTool();
    RecipeStepView::InitAppliance(tool);
}

void RevealingStepViewBase::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    // First of all, because the brush, the checkpoints, the hints and the tool all work on the
    // list that this fills.
    FindCanvas();
    SetRevealingMode();
    GenerateCheckpoints();
    // With the flag set, the canvases stay disabled, as ClearCanvas left them, until a tray item
    // or a tool button is tapped.
    if (!m_SetBrushOnContainerSelectionOnly) SetCanvasEnabled(true);
    // A single tool leaves nothing to choose, so the column of buttons appears from two on.
    if (m_RecipeStep && m_RecipeStep->GetAppliances().size() >= 2) LoadAndPlaceButtons();
    StartCanvasHint();
    if (m_TrayController) m_TrayController->OpenTray();
    HandCanvasToTool();
}

// Has to be called again whenever the tool is replaced, since SetTool does not do it: OnNotify
// calls it right after.
void RevealingStepViewBase::HandCanvasToTool() {
    if (m_RevealingTool) m_RevealingTool->SetCanvas(m_Canvas);
}

// The tool

void RevealingStepViewBase::PlaceTool() {
    if (!m_RevealingTool) return;
    SceneObject& tool = m_RevealingTool->GetObject();
    // The parent changes first, so that the zeroed position and angles are relative to this view.
    // Without a tool anchor the tool stays there, at the view's own origin, and is not registered
    // to slide in.
    tool.SetParent(&GetObject());
    tool.SetLocalPosition(Vector3(0));
    tool.SetLocalEulerAngles(Vector3(0));
    const Ref<RevealingSceneSetup> setup = CustomSceneSetup();
    if (!setup || !setup->GetToolAnchor()) return;
    const Ref<SceneObject> anchor = setup->GetToolAnchor();
    // The tool slides to the anchor, and its visual rests there with it.
    if (const Ref<SceneObject> visual = m_RevealingTool->GetToolVisual(); visual && visual != Ref<SceneObject>(&tool))
        visual->SetLocalPosition(Vector3(0, 0, visual->GetLocalPosition().z));
    RegisterRecipeItem(m_RevealingTool, anchor->GetPosition(), anchor->GetLocalScale(), true, true);
    // Items that have already slid in leave a tool chosen later to slide in by itself.
    if (m_ItemPositionner && m_ItemPositionner->GetCurrentState() == StepItemPositionner::eStates::IDLE &&
        m_RevealingTool->GetItemState() != RecipeItem::eItemState::DISPLAYED)
        m_ItemPositionner->DisplaySingleItem(m_RevealingTool);
}

void RevealingStepViewBase::SetRevealingMode() {
    if (!m_RevealingTool) return;
    for (const Ref<RevealingCanvas>& canvas : m_Canvas) {
        if (!canvas) continue;
        // The scales are fitted to each canvas separately, as canvases may differ in size on
        // screen. Scale and texture both come before PrepareBrush, so that it readies the brush
        // that the strokes will use.
        canvas->SetBrushScale(m_RevealingTool->GetInLineBrushScale(), m_RevealingTool->GetOutLineBrushScale(), true);
        canvas->SetBrushTexture(m_RevealingTool->GetBrushTexture());
        // Here, before a finger can reach the canvas, rather than in the frame of the first stroke.
        canvas->PrepareBrush();
    }
}

// Stacks one button for each tool in the anchor's box, top down, sharing its height equally. The
// buttons are scaled to fit their share and move to their places by an animation.
void RevealingStepViewBase::LoadAndPlaceButtons() {
    const Ref<RevealingSceneSetup> setup = CustomSceneSetup();
    if (!setup || !setup->GetApplianceButtonsAnchor() || !m_RecipeStep) return;
    const Ref<BoxCollider> box = setup->GetApplianceButtonsAnchor();
    const std::vector<std::string>& appliances = m_RecipeStep->GetAppliances();
    const auto count = static_cast<float>(appliances.size());
    if (count == 0) return;
    const float boxHeight = box->GetSize().y;
    // The gaps lie only between buttons, one fewer than there are buttons. With a box 10 high,
    // three buttons and a padding of 0.5, each button gets (10 - 1) / 3 = 3.
    const float buttonHeight = (boxHeight - PADDING_BETWEEN_BUTTONS * (count - 1)) / count;
    const Vector3 anchor = box->GetObject().GetPosition();
    const float top = box->GetBounds().GetMax().y;
    int index = 0;
    for (const std::string& name : appliances) {
        const Ref<ApplianceButton> button = RecipeAssetsLoader::LoadAssetItem<ApplianceButton>(name);
        if (!button) {
            // The loader has said which template is missing; the other buttons keep their places.
            Log::Error("The tool {} has no button and is left out of the column", name);
            ++index;
            continue;
        }
        button->GetObject().SetParent(&box->GetObject());
        m_ApplianceButtons.push_back(button);
        // From here on a press on the button reaches OnNotify, which changes the tool.
        button->RegisterObserver(this);
        button->Init(name);
        const Ref<BoxCollider> collider = button->GetObject().GetComponent<BoxCollider>();
        // Measured after the button has its new parent, so that the height and the local scale
        // below belong together.
        const float colliderHeight = collider ? collider->GetBounds().Size.y : 0;
        const Vector3 localScale = button->GetObject().GetLocalScale();
        // One factor serves both axes, so the button keeps its proportions. A collider 4 high at a
        // scale of 2, wanted 3 high, gives 3 * 2 / 4 = 1.5. Without a collider height there is
        // nothing to divide by, and the scale stays.
        const Vector3 scale = colliderHeight > 0 ? Vector3(buttonHeight * localScale.x / colliderHeight,
                                                           buttonHeight * localScale.y / colliderHeight, 1)
                                                 : localScale;
        // The centre of the button's slot. With a height of 3 and a padding of 0.5, the centres
        // lie 1.5, 5 and 8.5 below the top, and the last button ends 10 below it, at the bottom of
        // the box.
        const Vector3 position(anchor.x, top - buttonHeight / 2 - (buttonHeight + PADDING_BETWEEN_BUTTONS) * index,
                               anchor.z);
        const Ref<InterpolationAnimation> animation = InterpolationAnimation::InterpolateObject(
            &button->GetObject(), position, Vector3(0), scale, BUTTON_PLACEMENT_DURATION,
            InterpolationEaseInOutType::Quad, {}, true, false);
        if (animation) {
            // The target was worked out from the box's world position and bounds, so it must not
            // be taken as relative to the parent.
            animation->IsLocal = false;
            animation->StartAnimation();
        }
        // An entry may be null when no animation was made; OnStepChanged checks for that when it
        // stops them.
        m_ApplianceButtonAnimations.push_back(animation);
        ++index;
    }
    const std::string current = m_RevealingTool ? m_RevealingTool->GetItemID() : std::string();
    for (const Ref<ApplianceButton>& button : m_ApplianceButtons)
        if (button) button->SetSelected(button->GetApplianceName() == current);
}

// Replaces the tool unless the one asked for is already in use, in which case only the selection
// of the buttons is refreshed. The new tool does not have the canvases yet when this returns.
void RevealingStepViewBase::SetTool(const std::string& applianceName) {
    if (!m_RevealingTool || m_RevealingTool->GetItemID() != applianceName) {
        if (m_RevealingTool) {
            // Unregistered while it still exists, so that the view does not keep an item whose
            // object is gone.
            UnregisterRecipeItem(m_RevealingTool);
            m_RevealingTool->GetObject().DestroyNow();
        }
        // If no revealing tool comes of this, the member is null and the two calls below return at
        // once.
        m_RevealingTool = LoadApplianceTool(applianceName).As<RevealingTool>();
        PlaceTool();
        SetRevealingMode();
    }
    for (const Ref<ApplianceButton>& button : m_ApplianceButtons)
        if (button) button->SetSelected(button->GetApplianceName() == applianceName);
}

void RevealingStepViewBase::SetRevealingToolExitPath() {
    // The tool leaves by the side on which it is drawn: at x = -2 or at exactly 0 by the left, at
    // x = 2 by the right. The picture's position counts, since it can be away from the tool's own.
    if (m_RevealingTool && m_RevealingTool->GetToolVisual())
        m_RevealingTool->SetDisplayFromLeftSide(m_RevealingTool->GetToolVisual()->GetPosition().x <= 0);
}

// The canvases

void RevealingStepViewBase::ObserveCanvas(const std::vector<Ref<RevealingCanvas>>& canvas) {
    m_Canvas = canvas;
    for (const Ref<RevealingCanvas>& each : m_Canvas)
        if (each) each->RegisterObserver(this);
}

void RevealingStepViewBase::FindCanvas() {
    // Without a step or a dessert the list stays as it was, not emptied.
    if (!m_RecipeStep || !m_TargetItem) return;
    const std::string& parent = GetStep()->CanvasParent();
    if (parent.empty()) {
        // Inactive canvases are taken too, and so count among those to be covered when the step
        // asks for all of them.
        ObserveCanvas(m_TargetItem->GetObject().GetComponentsInChildren<RevealingCanvas>(eSearch::INCLUDE_INACTIVE));
        return;
    }
    if (const Ref<SceneObject> holder = m_TargetItem->GetObject().FindDescendant(parent)) {
        ObserveCanvas(holder->GetComponentsInChildren<RevealingCanvas>());
        return;
    }
    // Leaving the list unset would have the clearing that follows walk nothing that exists.
    Log::Error("The dessert {} has no part named {} to hold the canvases", m_TargetItem->GetObject().GetName(), parent);
    ObserveCanvas({});
}

void RevealingStepViewBase::ClearCanvas() {
    for (const Ref<RevealingCanvas>& canvas : m_Canvas) {
        if (!canvas) continue;
        canvas->Clear(Color::Clear());
        // The measure goes with the paint: left as it was, a bare canvas would still count the
        // checkpoints hit before.
        if (canvas->GetEvaluation()) canvas->GetEvaluation()->Reset();
        // Painting stays off until SetCanvasEnabled turns it on, at the start of the step or after
        // a choice.
        canvas->SetIsEnabled(false);
    }
}

void RevealingStepViewBase::GenerateCheckpoints() {
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas) canvas->GenerateCheckpoints();
}

void RevealingStepViewBase::SetCanvasEnabled(bool enabled) {
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas) canvas->SetIsEnabled(enabled);
}

void RevealingStepViewBase::StartCanvasHint() {
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas) canvas->StartHint();
    ShowHandHint();
}

void RevealingStepViewBase::StopCanvasHint(bool force) {
    // Without force the hints are left running; leaving the step passes true.
    if (!force) return;
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas) canvas->StopHint();
    StopHandHint();
}

void RevealingStepViewBase::ShowHandHint() {
    // Aiming comes before the start, as it sets the path and durations that the animation runs
    // with. When it finds nothing to point at, the hand is not shown.
    if (!m_HandHint || !AimHandHint()) return;
    // Each showing starts from the tool where it is now, as the press that hangs where it was let go.
    m_HandHint->SetPathSource({this, &RevealingStepViewBase::AimHandHintAgain});
    // A child who watched the tool go over the dessert and reaches for it where the hand left it takes it there,
    // however long it watched.
    m_CarriedPictures.SetKeepsLastPlace(true);
    m_HandHint->StartAnimation();
}

// The result can be dropped: when there is nothing left to aim at, AimHandHint returns before it
// changes the path, and the earlier one stands.
void RevealingStepViewBase::AimHandHintAgain() { AimHandHint(); }

// Sets the hand's path from the tool to the first canvas still to cover. Returns false, with
// nothing changed, when there is no hand, no tool anchor, no such canvas, or the step is already
// done.
bool RevealingStepViewBase::AimHandHint() {
    const Ref<RevealingSceneSetup> setup = CustomSceneSetup();
    // A canvas without an evaluation counts as still to cover. One without a renderer is passed
    // over, since its bounds are needed for the strokes.
    const auto uncovered = std::ranges::find_if(m_Canvas, [](const Ref<RevealingCanvas>& canvas) {
        return canvas && canvas->Renderer && !(canvas->GetEvaluation() && canvas->GetEvaluation()->IsCompleted());
    });
    // Where one covered canvas is enough, others may still be bare when the next button shows; the
    // hand must not call for more painting then.
    const bool done = m_NextButton && m_NextButton->GetObject().IsActiveInHierarchy();
    if (!m_HandHint || !setup || !setup->GetToolAnchor() || uncovered == m_Canvas.end() || done) return false;
    // The tool rests on its anchor between two strokes; the hand is drawn in front of the tool and the dessert.
    const float depth = Hint::HINT_Z_DEPTH;
    Vector3 tool = setup->GetToolAnchor()->GetPosition();
    // A tool that follows the finger is taken where it is drawn, whole or by its picture, resting or going back.
    if (m_RevealingTool && m_RevealingTool->GetItemState() == RecipeItem::eItemState::DISPLAYED) {
        const Ref<SceneObject> visual = m_RevealingTool->GetToolVisual();
        if (visual == Ref<SceneObject>(&m_RevealingTool->GetObject()))
            tool = m_RevealingTool->GetObject().GetPosition();
        else if (visual && visual->IsActiveInHierarchy())
            tool = visual->GetPosition();
    }
    tool.z = depth;
    // The hand's own duration is kept the first time, before the branch below can overwrite it, so
    // that rubbing can go back to it later.
    if (!m_HandRubbingDuration) m_HandRubbingDuration = m_HandHint->GetMovementDuration();
    if (IsHeldStillOverCanvas()) {
        // Held still, the tool covers a round patch: the hand holds it on the part still to cover, one patch a
        // showing, where the patch takes the most of what is left.
        const Bounds covered = (*uncovered)->Renderer->GetBounds();
        const Vector3 middle(covered.Center.x, covered.Center.y, depth);
        // The canvas's middle stands in when there is no evaluation, or when no bare checkpoint is
        // left in it.
        m_HandHint->SetDraggingPositions(
            tool, {GetMiddleOfUncovered(**uncovered, GetHeldStillReach(**uncovered)).value_or(middle)});
        m_HandHint->SetAnimationDuration(HAND_CARRY_DURATION);
        m_HandHint->SetStayOnTargetDuration(HAND_HOLD_DURATION);
    } else {
        m_HandHint->SetAnimationDuration(*m_HandRubbingDuration);
        m_HandHint->SetDraggingPositions(tool, GetRubbingStrokes(**uncovered));
    }
    return true;
}

// Strokes in three rows from top to bottom, ending in the middle. If the reaches came to 3 across
// and 2 up, the points relative to the centre would be (3, 2), (-3, 2), (-3, 0), (3, 0), (3, -2),
// (-3, -2) and (0, 0). The canvas must have a renderer, which AimHandHint makes sure of.
std::vector<Vector3> RevealingStepViewBase::GetRubbingStrokes(const RevealingCanvas& canvas) const {
    const Bounds covered = canvas.Renderer->GetBounds();
    const Vector3 middle(covered.Center.x, covered.Center.y, Hint::HINT_Z_DEPTH);
    const Vector3 reach(covered.Size.x * HAND_STROKE_REACH, 0, 0);
    const Vector3 row(0, covered.Size.y * HAND_ROW_REACH, 0);
    return {middle + row + reach, middle + row - reach, middle - reach, middle + reach,
            middle - row + reach, middle - row - reach, middle};
}

// Plans strokes over the checkpoints not yet hit, in rows one brush wide from the top down,
// alternating in direction. The result is empty without an evaluation, without bare checkpoints,
// or when the brush has no width.
std::vector<Vector3> RevealingStepViewBase::GetStrokesOverWhatIsLeft(const RevealingCanvas& canvas) {
    const Ref<Gameplay::Drawing::CanvasEvaluation> evaluation = canvas.GetEvaluation();
    std::vector<Vector2> left;
    if (evaluation)
        for (const Gameplay::Drawing::CanvasEvaluationCheckpoint& checkpoint : evaluation->GetCheckpoints())
            if (!checkpoint.IsHit) left.push_back(checkpoint.Position);
    const float width = canvas.GetBrushWorldWidth();
    // A negative width would also leave a row without points, and the loop below would never move
    // on.
    if (left.empty() || width <= 0) return {};
    // Highest first, so that each row is one unbroken run of the list.
    std::ranges::sort(left, std::ranges::greater{}, &Vector2::y);
    std::vector<Vector3> strokes;
    bool rightwards = false;
    // Each row adds two points, so the limit allows MOST_STROKE_ROWS rows; anything lower is left
    // out.
    for (auto first = left.begin(); first != left.end() && strokes.size() < 2 * MOST_STROKE_ROWS;) {
        // One row takes what lies within a tool's width below the highest point still to cover.
        const auto end =
            std::ranges::find_if(first, left.end(), [&](Vector2 point) { return point.y < first->y - width; });
        // A row holds at least its first point, so there is always a least, a most and a last one.
        // With a width of 1 and heights 5, 4.5 and 3.9, the first row takes 5 and 4.5 and runs at
        // 4.75; 3.9 is below 4 and starts the second row.
        const auto [least, most] = std::ranges::minmax(std::ranges::subrange(first, end), {}, &Vector2::x);
        const float y = (first->y + std::prev(end)->y) / 2;
        // The first row runs from right to left and the next one back, so the hand steps down at
        // the side where it ended.
        const float from = rightwards ? least.x : most.x, to = rightwards ? most.x : least.x;
        strokes.emplace_back(from, y, Hint::HINT_Z_DEPTH);
        strokes.emplace_back(to, y, Hint::HINT_Z_DEPTH);
        rightwards = !rightwards;
        first = end;
    }
    // What a single row takes is rubbed to and fro, as over a tin.
    if (strokes.size() == 2) strokes.insert(strokes.end(), {strokes[0], strokes[1]});
    return strokes;
}

// Picks a bare checkpoint to aim at. With a reach, it is the one with the most bare checkpoints
// around it; without, the one nearest to the centre of all that are bare. None is given when there
// is no evaluation or nothing is left.
std::optional<Vector3> RevealingStepViewBase::GetMiddleOfUncovered(const RevealingCanvas& canvas, float reach) {
    const Ref<Gameplay::Drawing::CanvasEvaluation> evaluation = canvas.GetEvaluation();
    if (!evaluation) return std::nullopt;
    std::vector<Vector2> left;
    for (const Gameplay::Drawing::CanvasEvaluationCheckpoint& checkpoint : evaluation->GetCheckpoints())
        if (!checkpoint.IsHit) left.push_back(checkpoint.Position);
    if (left.empty()) return std::nullopt;
    if (reach > 0) {
        // The middle of what is left can lie between the parts still to cover, where a patch takes a rim of each.
        const float squareReach = reach * reach;
        // Counts the bare points within reach, the point itself included. Squared lengths are
        // compared, which spares a root for each pair.
        const auto within = [&](const Vector2& point) {
            return std::ranges::count_if(left, [&](const Vector2& other) {
                const Vector2 apart = other - point;
                return glm::dot(apart, apart) <= squareReach;
            });
        };
        // Each count walks the whole list, so it is taken once for each point, not again at each
        // comparison in the search for the largest.
        std::vector<std::ptrdiff_t> counts;
        counts.reserve(left.size());
        for (const Vector2& point : left)
            counts.push_back(within(point));
        // The first of equals wins. With a reach of 2 and points at 0, 1 and 5 along a line, the
        // counts are 2, 2 and 1, and the point at 0 is taken.
        const Vector2 best = left[std::ranges::max_element(counts) - counts.begin()];
        return Vector3(best.x, best.y, Hint::HINT_Z_DEPTH);
    }
    Vector2 centre(0);
    for (const Vector2& point : left)
        centre += point;
    // The list is known not to be empty here, so this cannot divide by zero. Points at 0, 1 and 8
    // give a centre of 3, and the point at 1 is the one returned.
    centre /= static_cast<float>(left.size());
    // The point itself, so that the hand never aims at a gap between two parts still to cover.
    const Vector2 nearest =
        *std::ranges::min_element(left, {}, [&](const Vector2& point) { return glm::distance(point, centre); });
    return Vector3(nearest.x, nearest.y, Hint::HINT_Z_DEPTH);
}

void RevealingStepViewBase::StopHandHint() {
    if (m_HandHint) m_HandHint->StopAnimation();
}

// Reactions

void RevealingStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    if (const Ref<ApplianceButton> button = subject.As<ApplianceButton>()) {
        if (button->IsFired(subject, args)) {
            SetTool(button->GetApplianceName());
            // A choice of tool also opens the canvases when the step started with them disabled.
            SetCanvasEnabled(true);
            HandCanvasToTool();
        }
        return;
    }
    const Ref<RevealingCanvas> canvas = subject.As<RevealingCanvas>();
    if (!canvas) return;
    if (std::any_cast<Ref<Gameplay::Drawing::CanvasEvaluation>>(&args)) {
        CheckCompletion();
        return;
    }
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (!state) return;
    switch (*state) {
    case TouchableComponentState::TouchBegan: OnCanvasTouched(canvas); break;
    case TouchableComponentState::TouchEnded:
        if (m_LoopSFXLoop) StopPaintingSound();
        OnCanvasTouchEnded(canvas);
        break;
    case TouchableComponentState::TouchMoved:
        if (!m_LoopSFXLoop) break;
        // The sound follows the finger: it starts when the finger comes onto the picture and stops
        // when it slides off, even though the touch goes on.
        if (canvas->WasLastTouchInsideTexture() && !m_IsSFXPlaying)
            StartPaintingSound();
        else if (!canvas->WasLastTouchInsideTexture() && m_IsSFXPlaying)
            StopPaintingSound();
        break;
    case TouchableComponentState::TouchCancel: break;
    }
}

void RevealingStepViewBase::StartPaintingSound() {
    // A second finger on the canvas paints to the sound that the first one started.
    if (const Ref<AudioManager> audio = AudioManager::Instance(); audio && !audio->IsLoopingSFXPlaying(LOOP_SFX_TAG))
        audio->PlayLoopingSFX(LOOP_SFX_TAG, m_LoopSFXStart, m_LoopSFXLoop, m_LoopSFXEnd, 1, false);
    // Set even when the loop was already running, so that the next move does not try to start it
    // again.
    m_IsSFXPlaying = true;
}

void RevealingStepViewBase::StopPaintingSound() {
    if (const Ref<AudioManager> audio = AudioManager::Instance(); audio && audio->IsLoopingSFXPlaying(LOOP_SFX_TAG))
        audio->StopLoopingSFX(LOOP_SFX_TAG, false);
    m_IsSFXPlaying = false;
}

void RevealingStepViewBase::OnCanvasTouched(Ref<RevealingCanvas> canvas) {
    StopHandHint();
    PausePrompt();
    // A touch that begins beside the picture starts no sound; the move that brings it inside does.
    if (m_LoopSFXLoop && canvas && canvas->WasLastTouchInsideTexture()) StartPaintingSound();
}

void RevealingStepViewBase::OnCanvasTouchEnded(Ref<RevealingCanvas> canvas) {
    // The colours are weighed when the finger lifts, not during the stroke, so the added items
    // change once for each touch.
    EvaluateColors(canvas);
    ResumePrompt();
    // Let go before every canvas is covered, the hand shows again how to go on.
    if (m_StepState == eStepState::PLAYING) ShowHandHint();
}

void RevealingStepViewBase::OnItemTouchTap(Ref<ItemContainer> container) {
    if (!container) return;
    SetCanvasColor(container->GetScrollDataItem());
    // Until this tap the canvases may be disabled, if the step waits for a colour to be chosen.
    SetCanvasEnabled(true);
}

// Completion

void RevealingStepViewBase::CheckCompletion() {
    if (!m_RecipeStep) return;
    const auto completed = std::ranges::count_if(m_Canvas, [](const Ref<RevealingCanvas>& canvas) {
        return canvas && canvas->GetEvaluation() && canvas->GetEvaluation()->IsCompleted();
    });
    // With two of three canvases covered, a step that asks for all goes on and any other is
    // complete. The check for an empty list keeps zero out of zero from counting as all covered.
    const bool complete = GetStep()->CompleteOnAllCanvasFilled()
                              ? !m_Canvas.empty() && completed == std::ssize(m_Canvas)
                              : completed >= 1;
    if (complete) OnRevealingCompleted();
}

void RevealingStepViewBase::OnRevealingCompleted() {
    StopHandHint();
    ShowNextButton();
}

// Records what was painted as the step's added items. With a threshold set, these are the colours
// whose share exceeds it; otherwise it is the colour currently chosen, if any.
void RevealingStepViewBase::EvaluateColors(Ref<RevealingCanvas> canvas) {
    if (m_PercentageConsideredColorUsed > 0) {
        if (!canvas || !canvas->GetEvaluation()) return;
        // The list is built anew each time, because a colour painted over can fall back under the
        // threshold. With a threshold of 0.2, shares of 0.7, 0.25 and 0.05 leave the first two; a
        // share of exactly 0.2 does not count.
        ClearAddedItems();
        for (const auto& [colour, share] : canvas->GetEvaluation()->GetPointValues())
            if (share > m_PercentageConsideredColorUsed && !m_RecipeStep->GetAddedItems().contains(colour))
                AddItem(colour, 1);
        return;
    }
    if (!m_CurrentRevealColor.empty()) AddItem(m_CurrentRevealColor, 1);
}

// Leaving

void RevealingStepViewBase::OnStepChanged() {
    // The side is chosen before the base class handles the change, from where the tool is drawn at
    // that moment.
    SetRevealingToolExitPath();
    RecipeStepView::OnStepChanged();
    StopCanvasHint(true);
    SetCanvasEnabled(false);
    // Buttons may still be on their way to their places when the step is left early.
    for (const Ref<InterpolationAnimation>& animation : m_ApplianceButtonAnimations)
        if (animation) animation->StopAnimation(false);
}

void RevealingStepViewBase::OnPreviousStep() {
    RecipeStepView::OnPreviousStep();
    // Going back wipes the paint and its measure, so the canvases are bare and disabled when the
    // step is shown again.
    ClearCanvas();
}

// Keeps the tool's picture moving with the hint's hand, called each frame. This holds only while
// the step is playing and the tool is displayed and not being dragged; otherwise the pictures are
// put back.
void RevealingStepViewBase::CarryToolWithHand() {
    const Ref<SceneObject> tool = m_RevealingTool ? m_RevealingTool->GetToolVisual() : nullptr;
    if (!tool || m_RevealingTool->IsPlayerDragging() || m_StepState != eStepState::PLAYING ||
        m_RevealingTool->GetItemState() != RecipeItem::eItemState::DISPLAYED) {
        // Taken by the child, the tool is the child's, drawn whole under the finger; leaving, it goes with the step.
        m_CarriedPictures.PutBack();
        return;
    }
    // The tool's own touch area stays where it lies; a second one goes with the pictures, so that a child who reaches
    // for the tool where it is drawn takes it too.
    switch (m_CarriedPictures.Follow(m_HandHint.Get(), tool, 0, &m_RevealingTool->GetObject())) {
    // A nudge would put it back where it stood in mid-carry.
    case HandCarriedPictures::eCarry::STARTED: m_RevealingTool->DisableInactivityAnimation(); break;
    // The picture rests in its own place again, so the nudge turned off when the carrying began
    // can come back.
    case HandCarriedPictures::eCarry::BACK:
        m_RevealingTool->EnableInactivityAnimation(InactivityAnimation::SHAKE_ANIMATION);
        break;
    default: break;
    }
}

void RevealingStepView::AfterFrame() {
    RevealingStepViewBase::AfterFrame();
    // After the hand's own move this frame, so that the tool keeps up with it.
    CarryToolWithHand();
}

void RevealingStepViewBase::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    // The canvases belong to the dessert and may outlast this view, so they must stop notifying
    // it.
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas) canvas->UnregisterObserver(this);
    m_Canvas.clear();
    m_ApplianceButtons.clear();
    m_ApplianceButtonAnimations.clear();
    // The path source holds a pointer to this view. It is cleared while the hint can still be
    // reached, or a later showing would call into a destroyed object.
    if (m_HandHint) m_HandHint->SetPathSource({});
    m_HandHint = nullptr;
    // The loop is played by the audio manager, not by this view, so it would go on sounding after
    // the view is gone.
    if (m_IsSFXPlaying) StopPaintingSound();
}

}
