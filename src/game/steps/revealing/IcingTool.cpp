/*
 * Turns a finger's touches into icing strokes, in one of two ways. The basic tool lets a finger
 * that did not land on the canvas drive it all the same: its first move stands in for the landing,
 * and the finger is tracked until it lifts. The press turns that feeding off and sends the canvas
 * its own touches, shifted to the nozzle, with a faint brush that widens while it is held. Pumping
 * tools also slide a part between two positions as they ice. After a touch ends, the tool's
 * picture glides back to rest.
 */
#include "game/steps/revealing/IcingTool.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/steps/revealing/RevealingCanvas.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_TYPE(IcingTool, RevealingTool);
REGISTER_TYPE(PumpingIcingTool, IcingTool);
REGISTER_TYPE(IcingPenTool, PumpingIcingTool);
REGISTER_TYPE(IcingPressTool, PumpingIcingTool);

// The icing tool

void IcingTool::Describe(Fields<IcingTool>& fields) { fields.Optional("icingTool", &IcingTool::m_IcingTool); }

// Only the inline colour is kept here; the press overrides this to tint its animation with all
// three.
void IcingTool::SetBrushColor(Color inlineColor, Color /*outlineColor*/, Color /*highlightColor*/) {
    m_BrushColor = inlineColor;
}

bool IcingTool::OnTouchBegan(const TouchEvent& touch) {
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(true);
    // A return still under way would pull the tool from under the finger, so it is stopped before
    // the base handles the touch.
    StopGoingBack();
    return RevealingTool::OnTouchBegan(touch);
}

void IcingTool::OnTouchMoved(const TouchEvent& touch) {
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(true);
    RevealingTool::OnTouchMoved(touch);
    FeedCanvas(touch, false);
}

void IcingTool::OnTouchEnded(const TouchEvent& touch) {
    RevealingTool::OnTouchEnded(touch);
    FeedCanvas(touch, true);
    // Comes after the base has ended the touch, because the return is refused while
    // m_PlayerIsDragging is set.
    GoBackToRest();
}

void IcingTool::GoBackToRest() {
    if (!m_ToolVisual || m_PlayerIsDragging || GetItemState() != eItemState::DISPLAYED) return;
    // An earlier return is dropped first, so that two tweens do not pull at the same picture.
    StopGoingBack();
    // A picture of the tool rests on the tool itself; a tool that is its own picture rests where it was set down.
    if (m_ToolVisual == Ref<SceneObject>(&GetObject())) {
        // The target takes x and y from the resting place but keeps the current z, so the tool's
        // depth does not change. The tween is given a speed rather than a duration: a longer way
        // back takes longer.
        const Vector3 rest = GetDisplayPosition();
        Tween::Move(m_ToolVisual, {rest.x, rest.y, m_ToolVisual->GetPosition().z}, PerSecond(GO_BACK_SPEED))
            .Ease(eEase::OUT_QUAD)
            .Tag(this);
    } else {
        Tween::MoveLocal(m_ToolVisual, {0, 0, m_ToolVisual->GetLocalPosition().z}, PerSecond(GO_BACK_SPEED))
            .Ease(eEase::OUT_QUAD)
            .Tag(this);
    }
}

// Stops by tag, so any other tween tagged with this tool would stop as well.
void IcingTool::StopGoingBack() { Tween::StopAll(this); }

// A finger stays in m_FedFingers from its first fed move until it ends. If finger 3 lands beside
// the canvas, its first move sends OnTouchBegan and OnTouchMoved, later moves send OnTouchMoved
// alone, and its end sends OnTouchEnded. The end of a finger that was not fed is ignored, since
// the canvas hears of that one itself.
void IcingTool::FeedCanvas(const TouchEvent& touch, bool isEnd) {
    const bool fed = std::ranges::count(m_FedFingers, touch.FingerId) > 0;
    if (isEnd) {
        if (!fed) return;
        // The id is removed even if the canvas has gone; otherwise a later touch with the same id
        // would skip its OnTouchBegan.
        std::erase(m_FedFingers, touch.FingerId);
        if (m_CurrentCanvas) m_CurrentCanvas->OnTouchEnded(touch);
        return;
    }
    if (!m_FeedsCanvas || !m_CurrentCanvas) return;
    if (!fed) {
        // By the first move the canvas has heard the finger's landing, if it landed on the cake.
        if (m_CurrentCanvas->IsFollowing(touch.FingerId)) return;
        m_FedFingers.push_back(touch.FingerId);
        m_CurrentCanvas->OnTouchBegan(touch);
    }
    m_CurrentCanvas->OnTouchMoved(touch);
}

// Pumping

void PumpingIcingTool::Describe(Fields<PumpingIcingTool>& fields) {
    fields.Optional("objectToMove", &PumpingIcingTool::m_ObjectToMove);
    fields.Optional("pressedPosition", &PumpingIcingTool::m_PressedPosition);
    fields.Optional("unpressedPosition", &PumpingIcingTool::m_UnpressedPosition);
    fields.Optional("animationPressSpeed", &PumpingIcingTool::m_AnimationPressSpeed);
    fields.Optional("animationUnpressSpeed", &PumpingIcingTool::m_AnimationUnpressSpeed);
    fields.Optional("hint", &PumpingIcingTool::m_Hint);
}

void PumpingIcingTool::WhenStarted() {
    IcingTool::WhenStarted();
    m_IsRevealing = false;
    // Taken once, from the canvas current at the start; the touch handlers switch this collider,
    // and test it for null first.
    if (m_CurrentCanvas) m_CanvasCollider = m_CurrentCanvas->GetObject().GetComponent<Collider>();
    if (m_Hint) m_Hint->StartAnimation();
}

void PumpingIcingTool::PlayButtonPressAnimation() {
    if (m_Pressing) {
        m_AnimationRatio += m_AnimationPressSpeed * Time::Delta();
        if (m_AnimationRatio >= 1) m_Pressing = false;
    } else {
        m_AnimationRatio -= m_AnimationUnpressSpeed * Time::Delta();
        if (m_AnimationRatio <= 0) m_Pressing = true;
    }
    if (m_ObjectToMove && m_PressedPosition && m_UnpressedPosition)
        m_ObjectToMove->SetPosition(glm::mix(m_UnpressedPosition->GetPosition(), m_PressedPosition->GetPosition(),
                                             Math::Clamp01(m_AnimationRatio)));
}

// The pen

bool IcingPenTool::OnTouchBegan(const TouchEvent& touch) {
    m_IsRevealing = true;
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(true);
    if (m_Hint) m_Hint->StopAnimation();
    return IcingTool::OnTouchBegan(touch);
}

void IcingPenTool::OnTouchEnded(const TouchEvent& touch) {
    IcingTool::OnTouchEnded(touch);
    m_IsRevealing = false;
    if (m_Hint) m_Hint->StartAnimation();
}

void IcingPenTool::EachFrame() {
    IcingTool::EachFrame();
    // The ratio is not reset between touches, so the pump resumes from where the last touch left
    // it.
    if (m_IsRevealing) PlayButtonPressAnimation();
}

// The press

void IcingPressTool::Describe(Fields<IcingPressTool>& fields) {
    fields.Optional("revealingAnchor", &IcingPressTool::m_RevealingAnchor);
    fields.Optional("icingShader", &IcingPressTool::m_IcingShader);
    fields.Optional("shaderInlineColor", &IcingPressTool::m_ShaderInlineColor);
    fields.Optional("shaderOutlineColor", &IcingPressTool::m_ShaderOutlineColor);
    fields.Optional("shaderHighlightColor", &IcingPressTool::m_ShaderHighlightColor);
    fields.Optional("defaultInlineColor", &IcingPressTool::m_DefaultInlineColor);
    fields.Optional("defaultOutlineColor", &IcingPressTool::m_DefaultOutlineColor);
    fields.Optional("defaultHighlightColor", &IcingPressTool::m_DefaultHighlightColor);
    fields.Optional("icingAnimation", &IcingPressTool::m_IcingAnimation);
    fields.Optional("beginIcingAnim", &IcingPressTool::m_BeginIcingAnim);
    fields.Optional("loopIcingAnim", &IcingPressTool::m_LoopIcingAnim);
    fields.Optional("endIcingAnim", &IcingPressTool::m_EndIcingAnim);
}

void IcingPressTool::WhenCreated() {
    PumpingIcingTool::WhenCreated();
    // The press sends the canvas touches shifted to its nozzle. With the base's feeding left on,
    // the canvas would also get the finger's unshifted position.
    m_FeedsCanvas = false;
    m_Transform = &GetObject();
    if (!m_IcingAnimation) return;
    const std::vector<Ref<Renderer>> renderers =
        m_IcingAnimation->GetObject().GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE);
    if (renderers.empty() || !renderers.front()->GetSharedMaterial()) return;
    // A copy, so that tinting it leaves other users of the shared material alone. All the
    // animation's renderers share this one copy, and a single colour change reaches them all.
    m_IcingAnimationMaterial = std::make_shared<Material>(*renderers.front()->GetSharedMaterial());
    if (m_IcingShader) m_IcingAnimationMaterial->SetShader(m_IcingShader);
    for (const Ref<Renderer>& renderer : renderers)
        renderer->SetSharedMaterial(m_IcingAnimationMaterial);
    // Has to follow the material's creation, since without a material SetBrushColor stores the
    // brush colour and returns.
    SetBrushColor(m_DefaultInlineColor, m_DefaultOutlineColor, m_DefaultHighlightColor);
}

void IcingPressTool::WhenStarted() {
    PumpingIcingTool::WhenStarted();
    // Off while the press rests: a touch on the press turns it on, and the end of that touch turns
    // it off again.
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(false);
}

void IcingPressTool::WhenDestroyed() {
    PumpingIcingTool::WhenDestroyed();
    m_IcingAnimationMaterial = nullptr;
}

void IcingPressTool::SetBrushColor(Color inlineColor, Color outlineColor, Color highlightColor) {
    m_BrushColor = inlineColor;
    if (!m_IcingAnimationMaterial) return;
    // The property names come from data; an empty name, or one the material does not have, is
    // skipped.
    const auto apply = [this](const std::string& property, Color color) {
        if (!property.empty() && m_IcingAnimationMaterial->HasProperty(property))
            m_IcingAnimationMaterial->SetColor(property, color);
    };
    apply(m_ShaderInlineColor, inlineColor);
    apply(m_ShaderOutlineColor, outlineColor);
    apply(m_ShaderHighlightColor, highlightColor);
}

// Moves the touch by the distance from tool to nozzle as seen on screen. With the tool at (300,
// 200) and the nozzle at (280, 150) the offset is (20, 50), so a touch at (310, 210) becomes (290,
// 160). Without both objects the touch is returned unchanged.
TouchEvent IcingPressTool::ShiftToNozzle(const TouchEvent& touch) const {
    TouchEvent shifted = touch;
    if (!m_Transform || !m_RevealingAnchor) return shifted;
    // The nozzle's offset is in world units and the touch in pixels: both ends go through the camera.
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    const Vector3 tool = m_Transform->GetPosition();
    const Vector3 anchor = m_RevealingAnchor->GetPosition();
    const Vector2 offset = camera ? Vector2(camera->WorldToScreenPoint(tool) - camera->WorldToScreenPoint(anchor))
                                  : Vector2(tool - anchor);
    shifted.Position = touch.Position - offset;
    return shifted;
}

bool IcingPressTool::OnTouchBegan(const TouchEvent& touch) {
    if (m_CurrentCanvas) {
        // Scale and colours are set before the canvas hears of the landing, so that the first
        // stamp is already small and faint.
        ResetSpray();
        // The spray is faint, and builds up where it is held.
        m_CurrentCanvas->SetColors(m_CurrentCanvas->GetInlineColor().WithAlpha(BRUSH_ALPHA),
                                   m_CurrentCanvas->GetOutlineColor().WithAlpha(BRUSH_ALPHA));
    }
    m_LastTouchEvent = ShiftToNozzle(touch);
    if (m_CurrentCanvas) m_CurrentCanvas->OnTouchBegan(m_LastTouchEvent);
    m_IsRevealing = true;
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(true);
    if (m_Hint) m_Hint->StopAnimation();
    if (m_IcingAnimation && !m_BeginIcingAnim.empty()) {
        m_IcingAnimation->Play(m_BeginIcingAnim);
        // Queued without clearing, so that the loop follows the opening animation instead of
        // replacing it.
        if (!m_LoopIcingAnim.empty())
            m_IcingAnimation->Play(m_LoopIcingAnim, {.Queue = true, .WrapMode = eWrapMode::Loop, .ClearQueue = false});
    }
    return IcingTool::OnTouchBegan(touch);
}

void IcingPressTool::OnTouchMoved(const TouchEvent& touch) {
    IcingTool::OnTouchMoved(touch);
    // Set after the base's move, so it overrides whatever scale that left on the picture.
    if (m_ToolVisual) m_ToolVisual->SetLocalScale(Vector3(1));
    m_LastTouchEvent = ShiftToNozzle(touch);
    // Moving brings the spray back to its starting width, so it widens only while the finger is
    // still. The shifted touch stored above is what EachFrame sends on to the canvas.
    if (m_CurrentCanvas) ResetSpray();
}

// The caller must have checked m_CurrentCanvas, which is used here without a test.
void IcingPressTool::ResetSpray() {
    if (m_CurrentCanvas->GetBrushScale() == BRUSH_DEFAULT_SCALE_SPRAY) return;
    // The stamp's own scale is what the spray grows from, frame by frame.
    m_CurrentCanvas->Canvas::SetBrushScale(BRUSH_DEFAULT_SCALE_SPRAY);
    m_CurrentCanvas->SetBrushScale(BRUSH_DEFAULT_SCALE_SPRAY, BRUSH_DEFAULT_SCALE_SPRAY, false);
}

void IcingPressTool::EachFrame() {
    PumpingIcingTool::EachFrame();
    if (!m_IsRevealing || !m_CurrentCanvas) return;
    const float scale = m_CurrentCanvas->GetBrushScale();
    // At the largest scale the spray and the pump both stop, until a move resets the scale and
    // lets them run again. The exact comparison works because std::min below lands on the limit
    // itself. If the velocity were 1, a frame of 0.02 s would take a scale of 0.5 to 0.52.
    if (scale == BRUSH_MAX_SCALE) return;
    const float grown = std::min(scale + Time::Delta() * BRUSH_SCALE_VELOCITY, BRUSH_MAX_SCALE);
    m_CurrentCanvas->SetBrushScale(grown, grown, false);
    m_CurrentCanvas->OnTouchMoved(m_LastTouchEvent);
    PlayButtonPressAnimation();
}

void IcingPressTool::OnTouchEnded(const TouchEvent& touch) {
    // Passes over IcingTool's version, whose canvas feeding is off for the press, and therefore
    // starts the return to rest itself.
    RevealingTool::OnTouchEnded(touch);
    GoBackToRest();
    m_LastTouchEvent = ShiftToNozzle(touch);
    // The canvas hears the end of the stroke, at the nozzle, before its collider is switched off.
    if (m_CurrentCanvas) m_CurrentCanvas->OnTouchEnded(m_LastTouchEvent);
    m_IsRevealing = false;
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(false);
    if (m_Hint) m_Hint->StartAnimation();
    if (m_IcingAnimation && !m_EndIcingAnim.empty())
        m_IcingAnimation->Play(m_EndIcingAnim, {.WrapMode = eWrapMode::ClampForever});
}

}
