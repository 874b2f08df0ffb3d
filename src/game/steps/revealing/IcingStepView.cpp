/*
 * Runs the two screens on which a tool covers something by rubbing: icing a dessert and greasing a
 * pan. For icing, the tray's chosen item supplies the colours; SetCanvasColor hands them to the
 * canvases and the tool and records the inline one under the item's id, and completion uses that
 * record to fill what was left bare. The icing canvas may first have to be loaded onto a scene
 * anchor, before the base class completes the display. For greasing, a touch area on the tool is
 * refitted each frame to cover the canvases, and completion itself moves the step on.
 */
#include "game/steps/revealing/IcingStepView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/ui/components/scrollers/ScrollDataItem.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/grease/GreaseTools.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/steps/revealing/IcingScrollDataItem.h"
#include "game/steps/revealing/IcingTool.h"
#include "game/steps/revealing/RevealingCanvas.h"

#include <algorithm>
#include <iterator>

namespace Kelto::Baking {

using UI::Scrollers::ItemContainer;
using UI::Scrollers::ScrollDataItem;

REGISTER_TYPE(IcingStepViewBase, RevealingStepViewBase);
REGISTER_TYPE(IcingStepView, IcingStepViewBase);
REGISTER_TYPE(GreaseStepViewBase, RevealingStepViewBase);
REGISTER_TYPE(GreaseStepView, GreaseStepViewBase);

// Icing

void IcingStepViewBase::WhenCreated() {
    RevealingStepViewBase::WhenCreated();
    m_ItemTag = ITEM_TAG;
}

// Callers must test the result: there may be no revealing tool yet, or one that is not an
// IcingTool.
Ref<IcingTool> IcingStepViewBase::GetIcingTool() const { return m_RevealingTool.As<IcingTool>(); }

void IcingStepViewBase::InitAppliance(Ref<ApplianceTool> tool) {
    RevealingStepViewBase::InitAppliance(tool);
    SetInitialCanvasColor(tool);
}

// Does nothing unless the tray has a selected item that supplies icing colours. The tool passed in
// is coloured here directly, because SetCanvasColor reaches only the one held in m_RevealingTool.
void IcingStepViewBase::SetInitialCanvasColor(Ref<ApplianceTool> tool) {
    if (!m_TrayController || !m_TrayController->GetTrayDataController()) return;
    const auto scroller = m_TrayController->GetTrayDataController()->GetScrollItemController();
    const Ref<ScrollDataItem> selected = scroller ? scroller->GetSelectedComponent() : nullptr;
    const Ref<IIcingDataItem> icing = selected.As<IIcingDataItem>();
    if (!icing) return;
    if (const Ref<IcingTool> icingTool = tool.As<IcingTool>())
        icingTool->SetBrushColor(icing->GetInlineColor(), icing->GetOutlineColor(), icing->GetHighlightColor());
    SetCanvasColor(selected);
}

// An item without icing colours leaves the canvases, the tool and the current colour as they were.
void IcingStepViewBase::SetCanvasColor(Ref<ScrollDataItem> dataItem) {
    const Ref<IIcingDataItem> icing = dataItem.As<IIcingDataItem>();
    if (!icing) return;
    // One id links three places: the current colour, the key in m_IcingColours and the checkpoint
    // id given to the canvases. OnRevealingCompleted needs them to match to find a checkpoint's
    // colour again. Choosing the same item twice just overwrites its entry.
    m_CurrentRevealColor = dataItem->GetItemID();
    m_IcingColours[m_CurrentRevealColor] = icing->GetInlineColor();
    for (const Ref<RevealingCanvas>& canvas : m_Canvas) {
        if (!canvas) continue;
        canvas->SetColors(icing->GetInlineColor(), icing->GetOutlineColor());
        canvas->SetCurrentEvaluationCheckpointID(m_CurrentRevealColor);
    }
    if (const Ref<IcingTool> tool = GetIcingTool())
        tool->SetBrushColor(icing->GetInlineColor(), icing->GetOutlineColor(), icing->GetHighlightColor());
}

void IcingStepViewBase::OnItemTouchTap(Ref<ItemContainer> container) {
    RevealingStepViewBase::OnItemTouchTap(container);
    if (!m_RevealingTool) return;
    // The scales are read after the base has handled the tap, and go to all the canvases. Without
    // a tool the canvases keep the scales they have.
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas)
            canvas->SetBrushScale(m_RevealingTool->GetInLineBrushScale(), m_RevealingTool->GetOutLineBrushScale(),
                                  true);
}

void IcingStepViewBase::OnCanvasTouched(Ref<RevealingCanvas> canvas) {
    RevealingStepViewBase::OnCanvasTouched(canvas);
    const Ref<IcingTool> tool = GetIcingTool();
    // With no icing tool at hand the event still goes out, naming the bag.
    SendEvent(EVENT_ICING_START, tool ? tool->GetIcingTool() : IcingTool::eIcingTool::IcingBag);
}

void IcingStepViewBase::OnCanvasTouchEnded(Ref<RevealingCanvas> canvas) {
    RevealingStepViewBase::OnCanvasTouchEnded(canvas);
    SendEvent(EVENT_ICING_STOP);
    // Icing added once the cake counts as covered keeps no see-through rim either, in the colour it was sprayed in.
    if (canvas && canvas->GetEvaluation() && canvas->GetEvaluation()->IsCompleted()) {
        // The recorded colour is preferred to the canvas's own, whose alpha the press lowers for
        // its faint spray. Only an id with no record falls back to the canvas colour, made opaque.
        const auto chosen = m_IcingColours.find(m_CurrentRevealColor);
        const Color colour = chosen != m_IcingColours.end() ? chosen->second : canvas->GetInlineColor().WithAlpha(1);
        canvas->PaintFaintCoatOfLastStroke([colour](Vector2) { return colour; });
    }
}

void IcingStepViewBase::OnRevealingCompleted() {
    RevealingStepViewBase::OnRevealingCompleted();
    for (const Ref<RevealingCanvas>& canvas : m_Canvas) {
        if (!canvas || !canvas->GetEvaluation() || !canvas->GetEvaluation()->IsCompleted()) continue;
        // The press sprays a faint coat of the colour: what is filled in is the icing itself.
        const Color current = canvas->GetInlineColor().WithAlpha(1);
        // A checkpoint whose id was recorded as pink is filled with pink; one with no id, or an id
        // not in the map, takes the canvas's present colour. The lambda captures locals by
        // reference, so it must not be kept beyond this call.
        canvas->PaintBareCheckpoints([&](const Gameplay::Drawing::PointId& id) {
            const auto known = id ? m_IcingColours.find(*id) : m_IcingColours.end();
            return known != m_IcingColours.end() ? known->second : current;
        });
    }
}

// The base loads its buttons only if the scene setup names an anchor for them.
void IcingStepViewBase::LoadAndPlaceButtons() {
    if (const Ref<RevealingSceneSetup> setup = CustomSceneSetup(); setup && setup->GetApplianceButtonsAnchor())
        RevealingStepViewBase::LoadAndPlaceButtons();
}

Ref<SceneObject> IcingStepViewBase::FindAnchor() const {
    const Ref<IcingRecipeStep> step = GetIcingStep();
    if (!step) return nullptr;
    // The search stops at the first match, so with two anchors of the same type the order of the
    // world's objects decides.
    for (const Ref<SceneObject>& object : World::GetActiveObjects())
        for (const Ref<RecipeItemAnchor>& anchor : object->GetComponents<RecipeItemAnchor>())
            if (anchor->GetAnchorType() == step->IcingAnchorType()) return object;
    return nullptr;
}

void IcingStepViewBase::OnDisplayCompleted() {
    const Ref<IcingRecipeStep> step = GetIcingStep();
    // A step without a template never looks for an anchor; with no anchor, loading is skipped and
    // only the base's work remains.
    const Ref<SceneObject> anchor = step && !step->IcingTemplate().empty() ? FindAnchor() : nullptr;
    const Ref<RecipeItemAnchor> holder = anchor ? anchor->GetComponent<RecipeItemAnchor>() : nullptr;
    // Coming back to the step finds the icing already there, and ices it again.
    const bool isIced = holder && !holder->IsAvailable() && holder->GetItem();
    if (anchor && !isIced)
        if (const Ref<SceneObject> icing =
                RecipeAssetsLoader::LoadAssetItem<SceneObject>(step->IcingTemplate(), "IcingCanvas")) {
            icing->SetParent(anchor);
            icing->SetLocalPosition(Vector3(0));
            icing->SetLocalScale(Vector3(1));
            // The holder keeps the icing, and the isIced test above asks it on a later visit to
            // avoid laying a second canvas.
            if (holder) holder->SetItem(step->IcingTemplate(), icing);
            // The new canvas has to be found before it can be handed to the tool, and both come
            // before the base completes the display.
            FindCanvas();
            HandCanvasToTool();
        }
    RevealingStepViewBase::OnDisplayCompleted();
}

bool IcingStepViewBase::IsHeldStillOverCanvas() const {
    // The press sprays wider and wider where it is held, and hardly at all while it moves.
    return dynamic_cast<const IcingPressTool*>(m_RevealingTool.Get()) != nullptr;
}

// Scales the brush's present world width up to what it would be at the largest scale, then takes
// half of it as a radius. If the largest scale were 2, a brush 0.4 wide at scale 0.5 would reach
// 0.4 * 2 / 0.5 = 1.6 across, so 0.8 before the approximation factor. The guard on the brush scale
// also prevents a division by zero.
float IcingStepViewBase::GetHeldStillReach(const RevealingCanvas& canvas) const {
    if (!IsHeldStillOverCanvas() || canvas.GetBrushScale() <= 0) return 0;
    // The press's spray stops widening at its largest scale; the brush is as wide as its scale.
    const float widest = canvas.GetBrushWorldWidth() * IcingPressTool::BRUSH_MAX_SCALE / canvas.GetBrushScale();
    const float approximation = canvas.GetEvaluation() ? canvas.GetEvaluation()->BrushWidthApproximation : 1;
    return widest * 0.5f * approximation;
}

std::vector<Vector3> IcingStepViewBase::GetRubbingStrokes(const RevealingCanvas& canvas) const {
    const Ref<Gameplay::Drawing::CanvasEvaluation> evaluation = canvas.GetEvaluation();
    // One hit checkpoint is enough to count as begun. Before that, or when no strokes are left to
    // show, the base's whole gesture is used.
    const bool begun = evaluation && std::ranges::any_of(evaluation->GetCheckpoints(),
                                                         [](const auto& checkpoint) { return checkpoint.IsHit; });
    std::vector<Vector3> strokes = begun ? GetStrokesOverWhatIsLeft(canvas) : std::vector<Vector3>{};
    return strokes.empty() ? RevealingStepViewBase::GetRubbingStrokes(canvas) : strokes;
}

// Grease

void GreaseStepViewBase::WhenCreated() {
    RevealingStepViewBase::WhenCreated();
    m_ItemTag = ITEM_TAG;
}

void GreaseStepViewBase::OnItemDisplayStarted() {
    RevealingStepViewBase::OnItemDisplayStarted();
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas) canvas->SetColors(Color::White(), Color::White());
}

void GreaseStepViewBase::AfterFrame() {
    RevealingStepViewBase::AfterFrame();
    // After the hand's own move this frame, so that the tool keeps up with it.
    CarryToolWithHand();
    // Comes after the tool has been carried, since the area's centre and size are worked out in
    // the tool's own space.
    KeepCanvasTouchArea();
}

void GreaseStepViewBase::KeepCanvasTouchArea() {
    SceneObject* const tool = m_RevealingTool ? &m_RevealingTool->GetObject() : nullptr;
    // The area belongs to the object of the tool it was made for. When the tool changes or goes,
    // the old area is switched off and let go, so that the next tool gets its own.
    if (m_CanvasTouchArea && (!tool || &m_CanvasTouchArea->GetObject() != tool)) {
        m_CanvasTouchArea->SetEnabled(false);
        m_CanvasTouchArea = nullptr;
    }
    if (!tool) return;
    // Where each canvas is drawn, and takes touches: the spray can keeps its canvas's touch area off between strokes.
    std::optional<Bounds> canvases;
    // Flat or empty bounds are left out, as they would stretch the union towards a place where
    // nothing is drawn. The union includes gaps: spans 0 to 2 and 3 to 5 give 0 to 5.
    const auto add = [&](const Bounds& bounds) {
        if (bounds.Size.x <= 0 || bounds.Size.y <= 0) return;
        if (canvases)
            canvases->Encapsulate(bounds);
        else
            canvases = bounds;
    };
    for (const Ref<RevealingCanvas>& canvas : m_Canvas) {
        if (!canvas) continue;
        if (canvas->Renderer) add(canvas->Renderer->GetBounds());
        if (const Ref<Collider> area = canvas->GetObject().GetComponent<Collider>(); area && area->IsEnabled())
            add(area->GetBounds());
    }
    // The absolute value keeps the size positive for a mirrored tool. A zero on any axis makes the
    // tool count as not waiting, because the size is divided by this scale below.
    const Vector3 scale = glm::abs(tool->GetWorldScale());
    const bool waits = canvases && m_StepState == eStepState::PLAYING && !m_RevealingTool->IsPlayerDragging() &&
                       m_RevealingTool->GetItemState() == RecipeItem::eItemState::DISPLAYED && scale.x > 0 &&
                       scale.y > 0 && scale.z > 0;
    // Added once per tool, the first time it waits; later frames only switch it on or off and
    // refit it.
    if (!m_CanvasTouchArea && waits) m_CanvasTouchArea = tool->AddComponent<BoxCollider>();
    if (!m_CanvasTouchArea) return;
    // Held, the tool has the finger already: the area lies still under it for a second finger to find nothing.
    m_CanvasTouchArea->SetEnabled(waits);
    if (!waits) return;
    m_CanvasTouchArea->SetCenter(tool->InverseTransformPoint(canvases->Center));
    // Dividing by the tool's scale cancels the scaling the collider inherits. Canvases 6 by 4 by 0
    // under a tool scaled by 2 are first raised to 6 by 4 by 1, then stored as 3 by 2 by 0.5.
    m_CanvasTouchArea->SetSize(glm::max(canvases->Size, Vector3(1)) / scale);
}

// Unlike the icing hint, this asks for the remaining strokes from the start, and uses the base
// gesture only when none come back.
std::vector<Vector3> GreaseStepViewBase::GetRubbingStrokes(const RevealingCanvas& canvas) const {
    std::vector<Vector3> strokes = GetStrokesOverWhatIsLeft(canvas);
    return strokes.empty() ? RevealingStepViewBase::GetRubbingStrokes(canvas) : strokes;
}

bool GreaseStepViewBase::IsHeldStillOverCanvas() const {
    return dynamic_cast<const GreaseSprayCan*>(m_RevealingTool.Get()) != nullptr;
}

void GreaseStepViewBase::OnRevealingCompleted() {
    // A completion reported in another state is ignored, so it can neither clear the canvases nor
    // advance the step.
    if (m_StepState != eStepState::PLAYING) return;
    StopHandHint();
    // The same white that OnItemDisplayStarted gives the strokes, so that painted parts and gaps
    // end up alike.
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas) canvas->Clear(Color::White());
    if (m_RevealingTool && m_ItemPositionner) m_ItemPositionner->UnregisterItem(m_RevealingTool);
    OnNextStep();
}

}
