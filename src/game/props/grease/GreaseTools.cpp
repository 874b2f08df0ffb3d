/*
 * Turns the finger's touches on a grease tool into strokes on the pan's canvases, with the sounds,
 * shrinking and mist that go with them. The butter passes its touches straight to the canvas,
 * while the can replaces the finger's position with its own and strokes from its frame update,
 * between touch began and touch ended. The two outer classes enable the canvas only for the length
 * of a stroke and share a helper that remembers where the tool lay and slides it back there on
 * release. Overrides run in a fixed order around their base calls, since the base moves the tool
 * and ends the strokes.
 */
#include "game/props/grease/GreaseTools.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/steps/revealing/RevealingCanvas.h"

namespace Kelto::Baking {

REGISTER_TYPE(GreaseButter, GreaseTool);
REGISTER_TYPE(GreaseSprayCan, GreaseButter);
REGISTER_TYPE(DoughvaleGreaseButter, GreaseButter);
REGISTER_TYPE(DoughvaleGreaseSprayCan, GreaseSprayCan);

void GreaseButter::Describe(Fields<GreaseButter>& fields) {
    fields.Optional("butterTouchBeganSFX", &GreaseButter::m_ButterTouchBeganSFX);
    fields.Optional("butterTouchMovedNormalSFX", &GreaseButter::m_ButterTouchMovedNormalSFX);
    fields.Optional("minLocalScale", &GreaseButter::m_MinLocalScale);
}

void GreaseButter::WhenStarted() {
    GreaseTool::WhenStarted();
    // Each move blends from this scale rather than from the current one, so the shrinking does not
    // compound.
    if (m_ToolVisual) m_OriginalToolScale = m_ToolVisual->GetLocalScale();
}

void GreaseButter::WhenDestroyed() {
    GreaseTool::WhenDestroyed();
    m_ButterTouchBeganSFX = nullptr;
    m_ButterTouchMovedNormalSFX = nullptr;
    // The loop is played by the audio manager under a tag, so it would not end with a tool
    // destroyed in the middle of a rub.
    StopAllLoopingSFX();
}

// The mean over all canvases: two at 1 and 0.5 give 0.75. A canvas that is null or has no
// evaluation adds 0 but still counts in the divisor, so one such canvas of two holds the result at
// 0.5 or less.
float GreaseButter::GreasedProgress() const {
    if (m_Canvas.empty()) return 0;
    // The evaluation's percentage is already its share of the completion ratio.
    float progress = 0;
    for (const Ref<RevealingCanvas>& canvas : m_Canvas)
        if (canvas && canvas->GetEvaluation()) progress += canvas->GetEvaluation()->GetPercentage();
    return Math::Clamp01(progress / static_cast<float>(m_Canvas.size()));
}

bool GreaseButter::OnTouchBegan(const TouchEvent& touch) {
    SceneObject& object = GetObject();
    const Vector3 position = object.GetPosition();
    object.SetPosition(Vector3(position.x, position.y, position.z - TOUCH_DEPTH_STEP));
    if (const Ref<AudioManager> audio = AudioManager::Instance(); audio && m_ButterTouchBeganSFX)
        audio->PlaySFX(m_ButterTouchBeganSFX);
    // Only x and y are kept, so the depth step above does not count as rubbing.
    m_LastTouchPosition = Vector2(object.GetPosition());
    // The first check of the rubbing loop comes on the next frame.
    m_Timer = Time::Now() - SOUND_CHECK_INTERVAL;
    return GreaseTool::OnTouchBegan(touch);
}

void GreaseButter::OnTouchMoved(const TouchEvent& touch) {
    GreaseTool::OnTouchMoved(touch);
    if (!m_Canvas.empty() && m_ToolVisual) {
        const float progress = GreasedProgress();
        const Vector3 scale = m_ToolVisual->GetLocalScale();
        const Vector3 smallest = m_OriginalToolScale * m_MinLocalScale;
        // With an original scale of 1, a smallest share of 0.4 and half the pan greased, this
        // gives 1 + (0.4 - 1) * 0.5 = 0.7. The default share of 1 leaves the size unchanged.
        const Vector3 blended = m_OriginalToolScale + (smallest - m_OriginalToolScale) * progress;
        m_ToolVisual->SetLocalScale(Vector3(blended.x, blended.y, scale.z));
    }
    // Stays set while the finger rests, until the release: whether the butter really moves is
    // judged by distance in EachFrame.
    m_ButterMoving = true;
}

void GreaseButter::OnTouchEnded(const TouchEvent& touch) {
    GreaseTool::OnTouchEnded(touch);
    m_ButterMoving = false;
    StopAllLoopingSFX();
}

void GreaseButter::StopAllLoopingSFX() {
    // Asked before Instance, as this also runs on destruction, when the manager may be gone
    // already.
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsLoopingSFXPlaying(RUBBING_LOOP_TAG)) audio->StopLoopingSFX(RUBBING_LOOP_TAG, false);
}

void GreaseButter::EachFrame() {
    GreaseTool::EachFrame();
    if (!m_ButterMoving || PauseManager::Instance()->IsPaused()) return;
    const Vector2 current(GetObject().GetPosition());
    // Distance covered since the last frame, not since the last check. A frame's move of 1 stops
    // the loop if a check is due and otherwise leaves it playing; a move of exactly 2 neither
    // starts nor stops it.
    const float distance = glm::length(current - m_LastTouchPosition);
    const bool isCheck = Time::Now() >= m_Timer + SOUND_CHECK_INTERVAL;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (isCheck && distance < RUBBING_DISTANCE) {
        StopAllLoopingSFX();
    } else if (distance > RUBBING_DISTANCE && audio && m_ButterTouchMovedNormalSFX &&
               !audio->IsLoopingSFXPlaying(RUBBING_LOOP_TAG)) {
        // A rub is heard from its first move, also between two checks: only the stop waits for a check, so that the
        // loop does not break off each time the finger rests for a frame.
        audio->PlayLoopingSFX(RUBBING_LOOP_TAG, m_ButterTouchMovedNormalSFX, 1, false);
    }
    if (isCheck) m_Timer = Time::Now();
    m_LastTouchPosition = current;
}

void GreaseSprayCan::Describe(Fields<GreaseSprayCan>& fields) {
    fields.Optional("spray", &GreaseSprayCan::m_Spray);
    fields.Optional("mistReach", &GreaseSprayCan::m_MistReach);
}

void GreaseSprayCan::WhenCreated() {
    GreaseButter::WhenCreated();
    m_Transform = &GetObject();
}

void GreaseSprayCan::WhenStarted() {
    GreaseButter::WhenStarted();
    m_IsGreasing = false;
    // The collider is on only while the can is held: touch began enables it and touch ended
    // disables it.
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(false);
}

// Keeps the finger's event but for its position, which becomes the can's. It has to run after the
// base has handled the touch, so that it reads where the can is now. Without a main camera the
// world x and y stand in for screen ones.
void GreaseSprayCan::RenewLastTouchEvent(const TouchEvent& touch) {
    m_LastTouchEvent = touch;
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    const Vector3 world = m_Transform ? m_Transform->GetPosition() : GetObject().GetPosition();
    m_LastTouchEvent.Position = camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

TouchEvent GreaseSprayCan::MistLandingTouch() const {
    TouchEvent landing = m_LastTouchEvent;
    // Both strokes of EachFrame then go to the can's middle.
    if (m_MistReach <= 0) return landing;
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    const SceneObject& can = m_Transform ? *m_Transform : GetObject();
    // The point is in the can's own space, so its scale and tilt count: a reach of 100 on an
    // upright can scaled by 2 lands 200 world units below.
    const Vector3 world = can.TransformPoint(Vector3(0, -m_MistReach, 0));
    landing.Position = camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    return landing;
}

void GreaseSprayCan::SetCanvasBrushScale(float scale) {
    if (!m_CurrentCanvas || m_CurrentCanvas->GetBrushScale() == scale) return;
    // The canvas sets its brush from its own scales at each stroke, so they change with it.
    m_CurrentCanvas->SetBrushScale(scale, scale, false);
    // The cast picks the base canvas's one-argument setter, which changes the brush now rather
    // than at the next stroke.
    static_cast<Gameplay::Drawing::Canvas&>(*m_CurrentCanvas).SetBrushScale(scale);
}

bool GreaseSprayCan::OnTouchBegan(const TouchEvent& touch) {
    const bool taken = GreaseButter::OnTouchBegan(touch);
    RenewLastTouchEvent(touch);
    if (m_CurrentCanvas) {
        SetCanvasBrushScale(SPRAY_BRUSH_SCALE);
        // Likewise its colours: each stroke takes them over the brush's.
        const auto faint = [](Color color) {
            color.a = SPRAY_BRUSH_ALPHA;
            return color;
        };
        m_CurrentCanvas->SetColors(faint(m_CurrentCanvas->GetInlineColor()), faint(m_CurrentCanvas->GetOutlineColor()));
        m_CurrentCanvas->SetBrushColor(faint(m_CurrentCanvas->GetBrushColor()));
        // The canvas gets the can's position, not the finger's, and only after scale and colours
        // are set, so that the first dab is already faint and narrow.
        m_CurrentCanvas->OnTouchBegan(m_LastTouchEvent);
    }
    m_IsGreasing = true;
    if (m_Spray) m_Spray->Play();
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(true);
    return taken;
}

void GreaseSprayCan::OnTouchMoved(const TouchEvent& touch) {
    GreaseButter::OnTouchMoved(touch);
    // The can does not shrink as the butter does.
    if (m_ToolVisual) m_ToolVisual->SetLocalScale(Vector3(1));
    RenewLastTouchEvent(touch);
    // Each move puts the brush back to 1.2, so it widens only while the can is held still. The
    // stroke itself waits for EachFrame.
    SetCanvasBrushScale(SPRAY_BRUSH_SCALE);
}

void GreaseSprayCan::OnTouchEnded(const TouchEvent& touch) {
    GreaseButter::OnTouchEnded(touch);
    RenewLastTouchEvent(touch);
    // The stroke ends at the can's latest place, renewed just above.
    if (m_CurrentCanvas) m_CurrentCanvas->OnTouchEnded(m_LastTouchEvent);
    m_IsGreasing = false;
    if (m_Spray) m_Spray->Stop();
    if (m_CanvasCollider) m_CanvasCollider->SetEnabled(false);
}

void GreaseSprayCan::EachFrame() {
    // In place of the butter's: the can has no rubbing loop.
    if (!m_IsGreasing || !m_CurrentCanvas) return;
    const float scale = m_CurrentCanvas->GetBrushScale();
    // The minimum below lands exactly on the limit, so this equality holds. From then on the frame
    // ends here, before the stroke, until a move narrows the brush again.
    if (scale == SPRAY_MAX_BRUSH_SCALE) return;
    // From 1.2 to 15 at 5 a second takes (15 - 1.2) / 5 = 2.76 seconds of holding still.
    const float grown = std::min(scale + Time::Delta() * SPRAY_GROWTH, SPRAY_MAX_BRUSH_SCALE);
    m_CurrentCanvas->SetBrushScale(grown, grown, false);
    // The strokes go down to where the mist lands and back up to the can's middle by turns, so that the held can
    // greases the band that its mist falls through.
    m_StrokeToLanding = !m_StrokeToLanding;
    m_CurrentCanvas->OnTouchMoved(m_StrokeToLanding ? MistLandingTouch() : m_LastTouchEvent);
}

void GreaseToolRest::Take(const SceneObject& tool) {
    // A slide left running would go on pulling the tool away from the finger.
    if (m_Return) m_Return->StopAnimation(false);
    m_Return = nullptr;
    // A place already known is not replaced, since the tool may be caught halfway through its
    // slide.
    if (!m_Position) Keep(tool);
}

void GreaseToolRest::LetGo(SceneObject& tool, const std::vector<Ref<RevealingCanvas>>& canvases,
                           const std::shared_ptr<AudioClip>& sound, bool returnsOnceDone) {
    if (sound && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(sound);
    // An empty list must be ruled out first, because all_of is true for it and the tool would
    // count as done. A canvas without an evaluation counts as not greased, so the tool goes back.
    const bool greased = !canvases.empty() && std::ranges::all_of(canvases, [](const Ref<RevealingCanvas>& canvas) {
        return canvas && canvas->GetEvaluation() && canvas->GetEvaluation()->IsCompleted();
    });
    if (!m_Position || (greased && !returnsOnceDone)) return;
    // The depth stays the tool's current one, so the slide runs only across x and y.
    const Vector3 rest(m_Position->x, m_Position->y, tool.GetPosition().z);
    m_Return = InterpolationAnimation::InterpolateObject(&tool, rest, tool.GetEulerAngles(), tool.GetLocalScale(),
                                                         RETURN_DURATION, InterpolationEaseInOutType::Quad, {}, true);
    if (!m_Return) return;
    // The resting place was read as a world position, so the slide must run in world space too.
    m_Return->IsLocal = false;
    m_Return->StartAnimation();
}

void DoughvaleGreaseButter::Describe(Fields<DoughvaleGreaseButter>& fields) {
    fields.Optional("touchEndedSFX", &DoughvaleGreaseButter::m_TouchEndedSFX);
    fields.Optional("returnsOnceDone", &DoughvaleGreaseButter::m_ReturnsOnceDone);
}

bool DoughvaleGreaseButter::OnTouchBegan(const TouchEvent& touch) {
    // Comes before the base's touch handling, so that no slide is running when the tool starts to
    // follow the finger.
    m_Rest.Take(GetObject());
    if (m_CurrentCanvas) {
        m_CurrentCanvas->SetIsEnabled(true);
        m_CurrentCanvas->OnTouchBegan(touch);
    }
    return GreaseButter::OnTouchBegan(touch);
}

void DoughvaleGreaseButter::OnItemDisplayed() {
    GreaseButter::OnItemDisplayed();
    m_Rest.Keep(GetObject());
}

void DoughvaleGreaseButter::OnTouchMoved(const TouchEvent& touch) {
    GreaseButter::OnTouchMoved(touch);
    if (m_CurrentCanvas) m_CurrentCanvas->OnTouchMoved(touch);
}

void DoughvaleGreaseButter::OnTouchEnded(const TouchEvent& touch) {
    GreaseButter::OnTouchEnded(touch);
    if (m_CurrentCanvas) {
        // The canvas must get the end of the stroke while still enabled, and LetGo comes last so
        // that it judges the pan with this stroke finished.
        m_CurrentCanvas->OnTouchEnded(touch);
        m_CurrentCanvas->SetIsEnabled(false);
    }
    m_Rest.LetGo(GetObject(), m_Canvas, m_TouchEndedSFX, m_ReturnsOnceDone);
}

void DoughvaleGreaseSprayCan::Describe(Fields<DoughvaleGreaseSprayCan>& fields) {
    fields.Optional("touchEndedSFX", &DoughvaleGreaseSprayCan::m_TouchEndedSFX);
}

bool DoughvaleGreaseSprayCan::OnTouchBegan(const TouchEvent& touch) {
    // Taken where a hand draws it, the can is the child's at once, its mist with it: the hand's pictures of it are
    // put back before it sprays.
    HandCarriedPictures::PutBackUnder(GetObject());
    m_Rest.Take(GetObject());
    // Enabled first, because the base call below starts the stroke on it.
    if (m_CurrentCanvas) m_CurrentCanvas->SetIsEnabled(true);
    return GreaseSprayCan::OnTouchBegan(touch);
}

void DoughvaleGreaseSprayCan::OnTouchEnded(const TouchEvent& touch) {
    // The base ends the stroke on the canvas, so this goes before the canvas is disabled.
    GreaseSprayCan::OnTouchEnded(touch);
    if (m_CurrentCanvas) m_CurrentCanvas->SetIsEnabled(false);
    // With no last argument, a can let go over a fully greased pan stays where it is.
    m_Rest.LetGo(GetObject(), m_Canvas, m_TouchEndedSFX);
}

void DoughvaleGreaseSprayCan::OnItemDisplayed() {
    GreaseSprayCan::OnItemDisplayed();
    m_Rest.Keep(GetObject());
}

}
