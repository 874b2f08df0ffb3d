/*
 * Paints the slush in a glass and shapes the heap on top of it. Each new fill ratio moves a
 * swinging brush that draws strokes into the canvas, while the surface update blends the brush
 * colour and passes ratio and colour to the heap's controller. That controller poses the heap and
 * only marks its parts for recolouring, which its AfterFrame then does. Separately, the ride
 * places and squeezes the heap each frame, reading from the mixture how much has been poured and
 * how far the heap may rise.
 */
#include "game/items/slush/SlushMixture.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/presentation/geometry/HSLUtility.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/slush/SlushCanvas.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushMixture, DynamicLiquidMixture);
REGISTER_TYPE(BrindlewickSlushMixture, SlushMixture);
REGISTER_TYPE(SlushTopController, Component);
REGISTER_TYPE(BrindlewickSlushTopController, SlushTopController);
REGISTER_TYPE(SlushTopEventCaller, Component);
REGISTER_TYPE(SlushTopRide, Component);

namespace {

// Opaque white is the value that the mixture's colours start with, so SetNextColor reads it as a
// glass that has no colour yet. The comparison is exact.
bool IsOpaqueWhite(Color color) { return color.r == 1 && color.g == 1 && color.b == 1 && color.a == 1; }

}

// The glass's content

void SlushMixture::Describe(Fields<SlushMixture>& fields) {
    fields.Required("slushCanvas", &SlushMixture::m_SlushCanvas);
    fields.Optional("movingBrushTarget", &SlushMixture::m_MovingBrushTarget);
    fields.Optional("amplitudeXRatio", &SlushMixture::m_AmplitudeXRatio);
    fields.Optional("omegaXRatio", &SlushMixture::m_OmegaXRatio);
    fields.Optional("amplitudeY", &SlushMixture::m_AmplitudeY);
    fields.Optional("omegaY", &SlushMixture::m_OmegaY);
    fields.Optional("movingTargetYOffSet", &SlushMixture::m_MovingTargetYOffSet);
    fields.Optional("slushTopController", &SlushMixture::m_SlushTopController);
    fields.Optional("xAmplitudeBuffer", &SlushMixture::m_XAmplitudeBuffer);
    fields.Optional("colorChangeSpeed", &SlushMixture::m_ColorChangeSpeed);
    fields.Optional("isFilling", &SlushMixture::m_IsFilling);
}

void SlushMixture::WhenCreated() {
    DynamicLiquidMixture::WhenCreated();
    // Kept in the mixture's own space: the glass moves from step to step, and the brush swings wherever it stands.
    if (m_MovingBrushTarget)
        m_MovingBrushTargetInitialPosition = GetObject().InverseTransformPoint(m_MovingBrushTarget->GetPosition());
}

void SlushMixture::AfterFrame() {
    DynamicLiquidMixture::AfterFrame();
    // The cuts are heights in the world: a glass carried to another place takes them along.
    if (m_LiquidTopObject) UpdateLiquid();
}

void SlushMixture::WhenDestroyed() {
    DynamicLiquidMixture::WhenDestroyed();
    m_SlushCanvas = nullptr;
    m_MovingBrushTarget = nullptr;
}

void SlushMixture::Reset(float ratio) {
    m_PouredRatio = ratio;
    // A reset glass is free to heap as soon as it is brim-full, even if it was held under the rim
    // before.
    m_HeapRisesFrom = 1.0f;
    // Only a reset to exactly 0 wipes the painting; a reset to a partial fill keeps the bands
    // already drawn.
    if (ratio == 0) ClearCanvas();
    DynamicLiquidMixture::Reset(ratio);
}

void SlushMixture::LetHeapRise() {
    // A start already set is kept, so repeated calls do not push the rise back. Released at a fill
    // of 1.05, the heap rises from there rather than jumping to where a rise from 1 would have
    // been; released below the brim, it waits for 1.
    if (!m_HeapRisesFrom) m_HeapRisesFrom = std::max(1.0f, m_PouredRatio);
}

float SlushMixture::GetHeapRise(float heapedAt) const {
    if (!m_HeapRisesFrom) return 0;
    // Released at or past the final fill, the heap has no pour left to rise with and stands whole
    // at once. This also keeps the divisor below above 0. Rising from 1.05 towards 1.14, a fill of
    // 1.095 gives 0.5.
    if (heapedAt <= *m_HeapRisesFrom) return 1;
    return Math::Clamp01((m_PouredRatio - *m_HeapRisesFrom) / (heapedAt - *m_HeapRisesFrom));
}

void SlushMixture::ClearCanvas() {
    if (m_SlushCanvas) m_SlushCanvas->Clear();
}

void SlushMixture::SetMixtureRatio(float ratio, bool isFromOutside) {
    m_PouredRatio = ratio;
    DynamicLiquidMixture::SetMixtureRatio(ratio, isFromOutside);
    // The brush paints only while the glass is filling; after that, changes of ratio still move
    // the surface but add no strokes.
    if (!m_MovingBrushTarget || !m_IsFilling) return;
    // The order matters: MoveTarget uses the amplitude and frequency worked out here, and TryDraw
    // draws to the position that MoveTarget has just set.
    UpdateMovementVariables();
    MoveTarget();
    TryDraw();
}

void SlushMixture::UpdateLiquidTop(float ratio) {
    DynamicLiquidMixture::UpdateLiquidTop(ratio);
    // The blend advances with these calls, not with the fill. At a speed of 1.6 it is complete
    // once the deltas add up to 0.625; the clamp below then holds the target colour.
    m_ColorChangeRatio += m_ColorChangeSpeed * Time::Delta();
    const Color color =
        HSLUtility::AverageColor(m_LiquidTopCurrentColor, m_LiquidTopTargetColor, Math::Clamp01(m_ColorChangeRatio));
    if (m_SlushCanvas) m_SlushCanvas->SetBrushColor(color);
    if (m_SlushTopController && m_IsFilling) m_SlushTopController->UpdateLiquidRatio(ratio, color);
}

void SlushMixture::UpdateLiquid() {
    DynamicLiquidMixture::UpdateLiquid();
    if (!m_SlushCanvas || !m_SlushCanvas->Renderer) return;
    const Ref<Renderer>& renderer = m_SlushCanvas->Renderer;
    if (m_CurrentMixRatio < CANVAS_SHOW_RATIO) {
        renderer->SetEnabled(false);
        return;
    }
    renderer->SetEnabled(true);
    // The painted slush never shows above the surface.
    m_SlushCanvas->SetClippingTopPosition(m_LiquidTopObject->GetPosition().y);
}

void SlushMixture::SetNextColor(Color color) {
    // With no colour yet, current and target become the same, so the blend has nothing to show and
    // the first flavour does not fade in from white.
    if (IsOpaqueWhite(m_LiquidTopCurrentColor)) {
        if (m_SlushCanvas) m_SlushCanvas->SetBrushColor(color);
        m_LiquidTopCurrentColor = color;
    } else if (m_SlushCanvas) {
        // A change under way goes on from the colour that it has reached.
        m_LiquidTopCurrentColor = m_SlushCanvas->GetBrushColor();
    }
    m_LiquidTopTargetColor = color;
    // Restarted together with the new target; left at its old value, the blend would begin part of
    // the way or already finished.
    m_ColorChangeRatio = 0;
}

void SlushMixture::UpdateMovementVariables() {
    const float edges = m_DistanceBetweenEdges;
    // Both follow the distance between the edges. With the default ratios and a distance of 100
    // the brush swings 96 to either side at a frequency of 14; at half the distance both halve.
    m_AmplitudeX = m_AmplitudeXRatio * edges * m_XAmplitudeBuffer;
    m_OmegaX = edges * m_OmegaXRatio;
}

void SlushMixture::MoveTarget() {
    // One running clock drives both swings, so the path of the brush goes on without a jump when
    // the amplitude or frequency stays the same.
    m_Angle += Time::Delta();
    const float top =
        m_LiquidTopAsset ? m_LiquidTopAsset->GetObject().GetPosition().y : m_LiquidTopObject->GetPosition().y;
    const Vector3 start = GetObject().TransformPoint(m_MovingBrushTargetInitialPosition);
    // The absolute value makes the brush bounce instead of swinging evenly up and down. With the
    // defaults its height runs from 10 below the surface to 5 above it.
    m_MovingBrushTarget->SetPosition(
        {start.x + m_AmplitudeX * std::cos(m_Angle * m_OmegaX),
         top + m_MovingTargetYOffSet + std::abs(m_AmplitudeY * std::sin(m_Angle * m_OmegaY)), start.z});
}

void SlushMixture::TryDraw() {
    if (!m_SlushCanvas || !m_SlushCanvas->GetCanvasTexture() || !m_SlushCanvas->GetBrushTexture()) return;
    // Limits how often strokes are drawn. The wait may end below 0, and that overrun shortens the
    // next one: 0.01 less a frame of 0.016 leaves -0.006, so the next stroke sets a wait of 0.004.
    // The frame that uses up the wait does not draw.
    if (m_DrawTimeSkip > 0) {
        m_DrawTimeSkip -= Time::Delta();
        return;
    }
    bool isInside = false;
    const Vector2 position = m_SlushCanvas->ToTexturePosition(Vector2(m_MovingBrushTarget->GetPosition()), isInside);
    // Outside the canvas nothing is drawn and no wait is set. The last position is kept, so the
    // next stroke joins up with the last one inside.
    if (!isInside) return;
    m_DrawTimeSkip += DRAW_TIME_SKIP;
    // Zero stands for no stroke yet. The first one starts and ends at the same point instead of
    // running in from the texture's corner.
    if (m_MovingBrushLastPosition == Vector2(0)) m_MovingBrushLastPosition = position;
    m_SlushCanvas->RenderLine(m_MovingBrushLastPosition, position);
    m_MovingBrushLastPosition = position;
}

void BrindlewickSlushMixture::Describe(Fields<BrindlewickSlushMixture>& fields) {
    fields.Optional("transparentColor", &BrindlewickSlushMixture::m_TransparentColor);
}

void BrindlewickSlushMixture::UpdateLiquidColors(Color averageColor) {
    SlushMixture::UpdateLiquidColors(averageColor);
    // Set after the base has coloured the liquid, so that this colour has the last word on the
    // surface.
    if (m_LiquidTopAsset) m_LiquidTopAsset->SetColor(m_TransparentColor);
}

// The heap

void SlushTopController::SetColorOnSlushTop(Ref<SceneObject> target, Color color) {
    if (!target) return;
    for (const Ref<Renderer>& renderer : target->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
        // The shared material is looked at first, so that a renderer without one, or whose
        // material lacks the base colour, is passed over untouched.
        if (!renderer->GetSharedMaterial() || !renderer->GetSharedMaterial()->HasProperty(BASE_COLOR)) continue;
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        material->SetColor(BASE_COLOR, color);
        material->SetColor(HIGHLIGHT_COLOR, ColorExtensions::Lighten(color, SHADE_AMOUNT));
        material->SetColor(OUTLINE_COLOR, ColorExtensions::Darken(color, SHADE_AMOUNT));
    }
}

void BrindlewickSlushTopController::Describe(Fields<BrindlewickSlushTopController>& fields) {
    fields.Optional("slushStaticAnimation", &BrindlewickSlushTopController::m_SlushStaticAnimation);
    fields.Optional("slushLoopingAnimation", &BrindlewickSlushTopController::m_SlushLoopingAnimation);
    fields.Method("PlayResorbingSlushAnimation", &BrindlewickSlushTopController::PlayResorbingSlushAnimation);
    fields.Method("UpdateStaticPartColor", &BrindlewickSlushTopController::UpdateStaticPartColor);
}

void BrindlewickSlushTopController::WhenStarted() {
    SlushTopController::WhenStarted();
    SetSlushTopShaders();
    if (!m_SlushStaticAnimation) return;
    // The heap is posed by the fill, not played.
    if (const Ref<ClipState> pile = m_SlushStaticAnimation->GetState(SLUSH_TOP_STATIC_ANIMATION_NAME))
        pile->SetSpeed(0);
    // Played although its speed is 0: from here on UpdateLiquidRatio sets the clip's time.
    m_SlushStaticAnimation->Play(SLUSH_TOP_STATIC_ANIMATION_NAME);
}

void BrindlewickSlushTopController::SetSlushTopShaders() {
    const std::shared_ptr<Shader> icing = Shader::Find(ICING_SHADER);
    for (const Ref<ClipPlayer>& player : {m_SlushStaticAnimation, m_SlushLoopingAnimation}) {
        if (!player) continue;
        for (const Ref<Renderer>& renderer :
             player->GetObject().GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
            if (renderer->GetSharedMaterial()) renderer->GetMaterial()->SetShader(icing);
    }
}

void BrindlewickSlushTopController::UpdateLiquidRatio(float liquidRatio, Color currentColor) {
    if (m_SlushStaticAnimation) {
        // The pose follows the fill up to the threshold: at 0.02 the clip stands at 0.4 of its
        // length, and from 0.05 on it stays at its end.
        if (const Ref<ClipState> pile = m_SlushStaticAnimation->GetState(SLUSH_TOP_STATIC_ANIMATION_NAME))
            pile->SetTime(Math::Clamp01(liquidRatio / LIQUID_FILL_TRESHOLD) * pile->GetLength());
        m_UpdateStaticPartColor = true;
    }
    if (m_SlushLoopingAnimation) {
        // Starts the loop once the pile is fully posed, and starts it again if it has ended.
        // Without the resorbing test, the next pour update would bring back the loop that
        // PlayResorbingSlushAnimation has stopped.
        if (liquidRatio >= LIQUID_FILL_TRESHOLD && !m_SlushLoopingAnimation->IsPlaying() && !m_IsResorbing) {
            m_SlushLoopingAnimation->GetObject().SetActive(true);
            m_SlushLoopingAnimation->Play();
            m_UpdateDynamicPartColor = true;
        }
        if (m_SlushLoopingAnimation->IsPlaying()) m_UpdateDynamicPartColor = true;
    }
    m_CurrentPourColor = currentColor;
}

void BrindlewickSlushTopController::AfterFrame() {
    // Marks made while the game is paused are kept, and the colour is applied on the first frame
    // after it.
    if (PauseManager::IsGamePaused()) return;
    if (m_UpdateStaticPartColor && m_SlushStaticAnimation) {
        SetColorOnSlushTop(&m_SlushStaticAnimation->GetObject(), m_CurrentPourColor);
        m_UpdateStaticPartColor = false;
    }
    if (m_UpdateDynamicPartColor && m_SlushLoopingAnimation) {
        SetColorOnSlushTop(&m_SlushLoopingAnimation->GetObject(), m_CurrentPourColor);
        m_UpdateDynamicPartColor = false;
    }
    // UpdateLiquidRatio switches the object on before it plays the loop; here it goes off again
    // once the loop has ended or been stopped.
    if (m_SlushLoopingAnimation && !m_SlushLoopingAnimation->IsPlaying())
        m_SlushLoopingAnimation->GetObject().SetActive(false);
}

void BrindlewickSlushTopController::PlayResorbingSlushAnimation() {
    // Without the clip nothing changes, and the loop runs on. A second call during the clip is
    // ignored, so that it does not start over.
    if (!m_SlushStaticAnimation || !m_SlushStaticAnimation->HasClip(SLUSH_TOP_STATIC_RESORBING_ANIMATION_NAME) ||
        m_SlushStaticAnimation->IsPlaying(SLUSH_TOP_STATIC_RESORBING_ANIMATION_NAME))
        return;
    m_SlushStaticAnimation->Play(SLUSH_TOP_STATIC_RESORBING_ANIMATION_NAME);
    if (m_SlushLoopingAnimation && m_SlushLoopingAnimation->IsPlaying()) m_SlushLoopingAnimation->Stop();
    m_IsResorbing = true;
}

void SlushTopEventCaller::Describe(Fields<SlushTopEventCaller>& fields) {
    fields.Optional("brindlewickSlushTopController", &SlushTopEventCaller::m_BrindlewickSlushTopController);
    fields.Method("UpdateTopStaticColor", &SlushTopEventCaller::UpdateTopStaticColor);
}

void SlushTopEventCaller::UpdateTopStaticColor() {
    // This only marks the still part; the controller colours it in its next unpaused AfterFrame,
    // with the last pour colour.
    if (m_BrindlewickSlushTopController) m_BrindlewickSlushTopController->UpdateStaticPartColor();
}

// The ride on the surface

void SlushTopRide::Describe(Fields<SlushTopRide>& fields) {
    fields.Required("surface", &SlushTopRide::m_Surface);
    fields.Optional("offset", &SlushTopRide::m_Offset);
    fields.Optional("bottom", &SlushTopRide::m_Bottom);
    fields.Optional("top", &SlushTopRide::m_Top);
    fields.Optional("bottomWidth", &SlushTopRide::m_BottomWidth);
    fields.Optional("topWidth", &SlushTopRide::m_TopWidth);
    fields.Optional("heapWidth", &SlushTopRide::m_HeapWidth);
    fields.Optional("foot", &SlushTopRide::m_Foot);
    fields.Optional("rim", &SlushTopRide::m_Rim);
    fields.Optional("heapHeight", &SlushTopRide::m_HeapHeight);
    fields.Optional("heapedAt", &SlushTopRide::m_HeapedAt);
}

// Gives the vertical scale for a heap whose foot stands at the given height. With a bottom of 0, a
// rim of 100, a heap 40 high and its foot at 30, a glass poured to 0.5 is filled to 50, which
// leaves 20 for the heap: a share of 0.5.
float SlushTopRide::FindHeapShare(float foot) const {
    if (m_HeapHeight <= 0 || m_Rim <= m_Bottom) return 1;
    const Ref<SlushMixture> slush = GetComponentInParent<SlushMixture>();
    if (!slush || !slush->IsFilling()) return 1;
    // While the glass takes more, the slush with its heap stands as high in the glass as the glass is full, so that a
    // glass reaches its rim only once full; the heap grows whole over the rim with the last of the pour, and stands
    // whole once the pour stops.
    const float filled = m_Rim - (1 - Math::Clamp01(slush->GetPouredRatio())) * (m_Rim - m_Bottom);
    // The lower bound keeps a mound visible when the foot is already at or above the filled
    // height: a heap of 40 never drops below 6.
    const float low = std::clamp(filled - foot, LOWEST_HEAP * m_HeapHeight, m_HeapHeight);
    const float heaped = slush->GetHeapRise(m_HeapedAt);
    // Blends from the squeezed height to the whole one. With 10 left under the rim, a heap of 40
    // that has risen by half shows 25, a share of 0.625.
    return (low + heaped * (m_HeapHeight - low)) / m_HeapHeight;
}

void SlushTopRide::AfterFrame() {
    if (!m_Surface) return;
    SceneObject& heap = GetObject();
    const Ref<SceneObject> parent = heap.GetParent();
    // The heap is placed by its local position, so the surface is brought into the same space;
    // without a parent, that is the world.
    const Vector3 surface = parent ? parent->InverseTransformPoint(m_Surface->GetPosition()) : m_Surface->GetPosition();
    const Vector3 local = heap.GetLocalPosition();
    // Squeezed, it keeps its foot on the surface.
    const float share = FindHeapShare(surface.y + m_Offset + m_Foot);
    // Scaling works about the heap's origin, so the origin shifts to make up for it. With a foot
    // at -20 and a share of 0.5 the origin goes down by 10 and the foot, now 10 below it, stays at
    // -20.
    heap.SetLocalPosition({local.x, surface.y + m_Offset + m_Foot * (1 - share), local.z});
    Vector3 scale = heap.GetLocalScale();
    scale.y = share;
    if (m_HeapWidth > 0 && m_Top > m_Bottom) {
        const float height = Math::Clamp01((surface.y - m_Bottom) / (m_Top - m_Bottom));
        const float width = m_BottomWidth + (m_TopWidth - m_BottomWidth) * height;
        // At half height between widths of 60 and 100 the glass is 80 wide, so a heap 100 wide is
        // scaled to 0.8.
        scale.x = std::min(1.0f, width / m_HeapWidth);
    }
    heap.SetLocalScale(scale);
}

}
