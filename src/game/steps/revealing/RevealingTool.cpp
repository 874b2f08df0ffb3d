/*
 * Moves a tool's picture with the child's finger, plays its sounds and keeps track of the canvas
 * it is bound to. A touch that begins stops any standing-up tween, places the tool and starts the
 * sounds; each move places the tool again; the end of the touch stands it up and stops the sounds.
 * Placing holds the tool to the current canvas's collider where that is asked for, then leans it
 * to fit under the top of the screen. Canvases may be given before or after the tool starts, as
 * both SetCanvas and WhenStarted can choose the current one.
 */
#include "game/steps/revealing/RevealingTool.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/Shadow.h"
#include "game/steps/revealing/RevealingCanvas.h"

#include <limits>

namespace Kelto::Baking {

REGISTER_TYPE(RevealingTool, ApplianceTool);
REGISTER_TYPE(GreaseTool, RevealingTool);

void RevealingTool::Describe(Fields<RevealingTool>& fields) {
    fields.Optional("randomSFX", &RevealingTool::m_RandomSFX);
    fields.Optional("sFXStart", &RevealingTool::m_SFXStart);
    fields.Optional("sFXLoop", &RevealingTool::m_SFXLoop);
    fields.Optional("sFXEnd", &RevealingTool::m_SFXEnd);
    fields.Optional("touchPriority", &RevealingTool::m_TouchPriority);
    fields.Optional("swallowsTouches", &RevealingTool::m_SwallowsTouches);
    fields.Optional("inLineBrushScale", &RevealingTool::m_InLineBrushScale);
    fields.Optional("outLineBrushScale", &RevealingTool::m_OutLineBrushScale);
    fields.Optional("brushTexture", &RevealingTool::m_BrushTexture);
    fields.Optional("toolVisual", &RevealingTool::m_ToolVisual);
    fields.Optional("dislayOnTouchOnly", &RevealingTool::m_DislayOnTouchOnly);
    fields.Optional("handleMultiTouch", &RevealingTool::m_HandleMultiTouch);
    fields.Optional("boundedByCollider", &RevealingTool::m_BoundedByCollider);
}

RevealingTool::RevealingTool() = default;
// Defined where TouchableComponent is a complete type, which deleting it through its unique_ptr
// needs.
RevealingTool::~RevealingTool() = default;

void RevealingTool::WhenStarted() {
    ApplianceTool::WhenStarted();
    m_TouchableComponent = std::make_unique<TouchableComponent>(*this, m_SwallowsTouches);
    m_TouchableComponent->RegisterTouchComponent(m_TouchPriority);
    m_TouchableComponent->GetTouchHandler().HandleMultipleTouch = m_HandleMultiTouch;
    InactivityManager::Instance()->AddInactivityObject(&GetObject());
    InactivityManager::Instance()->StartInactivityObject();
    if (m_DislayOnTouchOnly && m_ToolVisual) m_ToolVisual->SetActive(false);
    ChooseCurrentCanvas();
}

void RevealingTool::SetCanvas(std::vector<Ref<RevealingCanvas>> canvas) {
    m_Canvas = std::move(canvas);
    // A tool that started before its canvases arrived binds to them now.
    if (!m_CurrentCanvas) ChooseCurrentCanvas();
}

// Takes the first canvas there is, then lets each later one replace it that has no evaluation or
// is not completed. With canvases completed, open, open, the third is chosen; with all completed,
// the first stays. Null entries are skipped, and an empty list leaves both the canvas and its
// collider null.
void RevealingTool::ChooseCurrentCanvas() {
    m_CurrentCanvas = nullptr;
    for (const Ref<RevealingCanvas>& canvas : m_Canvas) {
        if (!canvas) continue;
        if (!m_CurrentCanvas || !canvas->GetEvaluation() || !canvas->GetEvaluation()->IsCompleted())
            m_CurrentCanvas = canvas;
    }
    m_CanvasCollider = m_CurrentCanvas ? m_CurrentCanvas->GetObject().GetComponent<Collider>() : nullptr;
}

void RevealingTool::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    StopSFX();
    m_TouchableComponent.reset();
    m_BrushTexture = nullptr;
    m_ToolVisual = nullptr;
}

bool RevealingTool::OnTouchBegan(const TouchEvent& touch) {
    // A standing-up tween still running from the last touch would turn the tool against the lean
    // that SetToolPosition is about to give it.
    Tween::StopAll(STAND_UP_TAG);
    if (m_DislayOnTouchOnly && m_ToolVisual) m_ToolVisual->SetActive(true);
    DisableInactivityAnimation();
    SetToolPosition(touch);
    // Must be set before PlaySFX, which does nothing unless a drag is under way.
    m_PlayerIsDragging = true;
    PlaySFX();
    return true;
}

void RevealingTool::OnTouchMoved(const TouchEvent& touch) { SetToolPosition(touch); }

void RevealingTool::OnTouchEnded(const TouchEvent& /*touch*/) {
    // Let go, a tool that leant under the top stands up again as it goes back.
    if (m_ToolVisual && m_ToolVisual->GetLocalAngle() != 0) {
        const Vector3 angles = m_ToolVisual->GetLocalEulerAngles();
        Tween::TurnLocal(m_ToolVisual, {angles.x, angles.y, 0}, STAND_UP_TIME).Ease(eEase::OUT_QUAD).Tag(STAND_UP_TAG);
    }
    EnableInactivityAnimation(InactivityAnimation::SHAKE_ANIMATION);
    // Cleared before the sounds stop, so that a PlayNextSFX arriving late finds no drag and starts
    // nothing.
    m_PlayerIsDragging = false;
    StopSFX();
    if (m_DislayOnTouchOnly && m_ToolVisual) m_ToolVisual->SetActive(false);
}

void RevealingTool::SetToolPosition(const TouchEvent& touch) {
    if (!m_ToolVisual) return;
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    // Without a main camera the touch position is used as world coordinates unchanged.
    Vector3 world = camera ? camera->ScreenToWorldPoint(touch.Position) : Vector3(touch.Position, 0);
    if (m_BoundedByCollider && m_CanvasCollider && m_CurrentCanvas) {
        // The touch is moved to the canvas's depth, so that the collider is measured from there
        // and not from the camera's depth.
        const Vector3 point(world.x, world.y, m_CurrentCanvas->GetObject().GetPosition().z);
        if (const Ref<CapsuleCollider> capsule = m_CanvasCollider.As<CapsuleCollider>()) {
            const Vector3 centre = capsule->GetBounds().Center;
            const float distance = glm::length(centre - point);
            // A touch on the very centre gives a zero direction instead of a division by zero.
            const Vector3 direction = distance <= 0.00001f ? Vector3(0) : (centre - point) / distance;
            // The ray runs from the touch towards the centre and stops there, so a hit lies on the
            // line between the two; with no hit, the closest point on the bounds is used.
            const auto hit = capsule->Raycast(Ray{point, direction}, distance);
            world = hit ? hit->Point : capsule->ClosestPointOnBounds(point);
        } else {
            world = m_CanvasCollider->ClosestPointOnBounds(point);
        }
    }
    // Takes just x and y from the touch, keeping the picture's own depth.
    m_ToolVisual->SetPosition(Vector3(world.x, world.y, m_ToolVisual->GetPosition().z));
    LeanUnderTopOfScreen();
}

void RevealingTool::LeanUnderTopOfScreen() {
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    if (!m_ToolVisual || !camera || !camera->IsOrthographic()) return;
    // The orthographic size is half the height of the view: a camera at y 100 with size 300 and a
    // margin of 20 would give a top of 380.
    const float top = camera->GetObject().GetPosition().y + camera->GetOrthographicSize() - SCREEN_MARGIN;
    // What the child sees of the tool: its shadow lies on the counter, under it.
    const auto highest = [this] {
        // Starts below any real height, so a tool with no enabled picture counts as fitting and
        // stays upright.
        float reach = -std::numeric_limits<float>::max();
        for (const Ref<Renderer>& picture : m_ToolVisual->GetComponentsInChildren<Renderer>())
            if (picture->IsEnabled() && !picture->GetObject().GetComponent<Shadow>())
                reach = std::max(reach, picture->GetBounds().GetMax().y);
        return reach;
    };
    const Vector3 angles = m_ToolVisual->GetLocalEulerAngles();
    // Tries upright first on every call, then leans a step further until the tool fits, so it
    // straightens by itself as the finger moves down. The angle has to be set before measuring,
    // since the bounds change with it.
    for (float lean = 0; lean < MOST_LEAN; lean += LEAN_STEP) {
        m_ToolVisual->SetLocalEulerAngles({angles.x, angles.y, -lean});
        if (highest() <= top) return;
    }
    // No smaller lean fitted, so the greatest one is kept, whether or not the tool then fits.
    m_ToolVisual->SetLocalEulerAngles({angles.x, angles.y, -MOST_LEAN});
}

void RevealingTool::PlaySFX() {
    if (m_SFXIsPlaying || !m_PlayerIsDragging) return;
    m_SFXIsPlaying = true;
    // The loop may still be running when PlayNextSFX comes back here for another random sound; the
    // check keeps it from being started over.
    if (const Ref<AudioManager> audio = AudioManager::Instance();
        audio && m_SFXLoop && !audio->IsLoopingSFXPlaying(LOOP_SFX_TAG))
        audio->PlayLoopingSFX(LOOP_SFX_TAG, m_SFXStart, m_SFXLoop, m_SFXEnd, 1, false);
    if (!m_RandomSFX.empty() && !BakingAudioManager::IsInstanceNull())
        BakingAudioManager::Instance()->PlayRandomSFX(m_RandomSFX, {this, &RevealingTool::PlayNextSFX});
}

// Called back by the random sound: clearing the flag lets PlaySFX pass its guard, so random sounds
// follow one another for as long as the drag lasts.
void RevealingTool::PlayNextSFX() {
    m_SFXIsPlaying = false;
    PlaySFX();
}

void RevealingTool::StopSFX() {
    m_SFXIsPlaying = false;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (!audio) return;
    if (audio->IsLoopingSFXPlaying(LOOP_SFX_TAG)) audio->StopLoopingSFX(LOOP_SFX_TAG, false);
    if (!m_RandomSFX.empty() && !BakingAudioManager::IsInstanceNull()) BakingAudioManager::Instance()->StopRandomSFX();
}

}
