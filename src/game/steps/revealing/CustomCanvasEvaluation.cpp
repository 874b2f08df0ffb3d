/*
 * Measures how far an area has been painted by counting hits on a grid of points, without reading
 * the canvas's pixels. At start the grid is laid over the box colliders found among the children,
 * or a caller can lay it over a chosen object's renderers. Each stroke then goes to TestHits,
 * which marks the points within brush reach and turns the hit count into progress. Observers are
 * notified when that progress reaches the target ratio, and further strokes are ignored until
 * Reset.
 */
#include "game/steps/revealing/CustomCanvasEvaluation.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/Canvas.h"

namespace Kelto::Baking {

REGISTER_TYPE(CustomCanvasEvaluation, Component);

void CustomCanvasEvaluation::Describe(Fields<CustomCanvasEvaluation>& fields) {
    fields.Optional("interval", &CustomCanvasEvaluation::m_Interval);
    fields.Optional("completeRatio", &CustomCanvasEvaluation::m_CompleteRatio);
    fields.Optional("canvas", &CustomCanvasEvaluation::m_Canvas);
    fields.Optional("brushWidthApproximation", &CustomCanvasEvaluation::m_BrushWidthApproximation);
}

// A point already hit answers false, so a stroke passing over it again cannot raise the caller's
// count twice.
bool CustomCanvasEvaluationCheckpoint::TestHit(Vector2 hitPosition, float squareMagnitudeRadius) {
    if (m_IsHit) return false;
    const Vector2 offset = m_Position - hitPosition;
    m_IsHit = offset.x * offset.x + offset.y * offset.y <= squareMagnitudeRadius;
    return m_IsHit;
}

void CustomCanvasEvaluation::WhenStarted() {
    m_Subdivisions = GetObject().GetComponentsInChildren<BoxCollider>();
    // A canvas that already has a texture keeps it; otherwise it gets a square one of 512 by 512.
    if (m_Canvas && !m_Canvas->GetCanvasTexture())
        m_Canvas->SetRenderTexture(
            Gameplay::Drawing::Canvas::CreateCanvasTexture(RENDER_TEXTURE_LARGE_SIZE, RENDER_TEXTURE_LARGE_SIZE));
    GenerateCheckpoints();
}

void CustomCanvasEvaluation::WhenDestroyed() {
    Subject::WhenDestroyed();
    m_Subdivisions.clear();
    m_Checkpoints.clear();
    m_Checkpoints.shrink_to_fit();
    if (m_Canvas) m_Canvas->SetRenderTexture(nullptr);
}

void CustomCanvasEvaluation::AddGrid(Vector2 min, Vector2 max, bool keepApart) {
    // With a step of zero or less the loops below would never reach their upper bound.
    if (m_Interval <= 0) return;
    // Both edges count: from 0 to 25 with an interval of 10, the points fall at 0, 10 and 20.
    for (float x = min.x; x <= max.x; x += m_Interval)
        for (float y = min.y; y <= max.y; y += m_Interval) {
            const Vector2 point(x, y);
            // The test also covers points just added by this same grid. With an interval of 5, the
            // point at 5 is dropped for being within 6 units of 0, and the one at 10 is kept.
            if (keepApart && std::ranges::any_of(m_Checkpoints, [point](const CustomCanvasEvaluationCheckpoint& other) {
                    const Vector2 offset = other.GetPosition() - point;
                    return offset.x * offset.x + offset.y * offset.y <= MIN_DISTANCE_BETWEEN_CHECKPOINTS_SQR_MAG;
                }))
                continue;
            m_Checkpoints.emplace_back(point);
        }
}

void CustomCanvasEvaluation::GenerateCheckpoints() {
    m_Checkpoints.clear();
    for (const Ref<BoxCollider>& subdivision : m_Subdivisions)
        if (subdivision) {
            const Bounds bounds = subdivision->GetBounds();
            // Points are not kept apart here, so where two boxes overlap both sets count towards
            // the total.
            AddGrid(Vector2(bounds.GetMin()), Vector2(bounds.GetMax()), false);
        }
}

void CustomCanvasEvaluation::GenerateDynamicCheckpoints(const SceneObject& source, int layer) {
    m_Checkpoints.clear();
    for (const Ref<Renderer>& renderer : source.GetComponentsInChildren<Renderer>())
        if (renderer && (layer == -1 || renderer->GetObject().GetLayer() == layer)) {
            const Bounds bounds = renderer->GetBounds();
            AddGrid(Vector2(bounds.GetMin()), Vector2(bounds.GetMax()), true);
        }
}

float CustomCanvasEvaluation::CalculateBrushWidth() const {
    if (!m_Canvas) return 0;
    const auto texture = m_Canvas->GetPaintedTexture();
    const auto& brush = m_Canvas->GetBrushTexture();
    const Ref<Renderer> renderer = m_Canvas->Renderer;
    if (!texture || !brush || !renderer || !renderer->GetMaterial()) return 0;
    // The main texture's tiling scales how many texture pixels span the renderer, which converts
    // brush pixels to world units. A 64-pixel brush at scale 0.5 on a 512-pixel texture with
    // tiling 1, shown 256 units wide, gives 32 * 256 / 512 = 16 units.
    const float pixelsAcross = renderer->GetMaterial()->GetMainTextureScale().x * texture->GetWidth();
    return pixelsAcross > 0
               ? m_Canvas->GetBrushScale() * brush->GetWidth() * renderer->GetBounds().Size.x / pixelsAcross
               : 0;
}

bool CustomCanvasEvaluation::TestHits(Vector2 start, Vector2 end) {
    if (m_IsCompleted) return false;
    const float radius = CalculateBrushWidth() * 0.5f * m_BrushWidthApproximation;
    const float squareRadius = radius * radius;
    // The sampling step never goes below one unit, which bounds the work when the interval is
    // tiny.
    const float step = m_Interval >= 1 ? m_Interval : 1;
    // A stroke 25 units long with an interval of 10 takes 3 samples, at 0, 8.33 and 16.67 units
    // from the start. A stroke of no length still takes one.
    const int samples = std::max(1, static_cast<int>(std::ceil(glm::length(end - start) / step)));
    bool anyHit = false;
    for (int i = 0; i < samples; ++i) {
        const Vector2 sample = start + (end - start) * (static_cast<float>(i) / samples);
        for (CustomCanvasEvaluationCheckpoint& checkpoint : m_Checkpoints)
            if (checkpoint.TestHit(sample, squareRadius)) {
                ++m_HitCount;
                anyHit = true;
            }
    }
    if (m_Checkpoints.empty() || m_CompleteRatio <= 0) return anyHit;
    // Progress is relative to the target: 40 hits out of 100 points with a ratio of 0.8 gives 0.5.
    const float ratio = static_cast<float>(m_HitCount) / static_cast<float>(m_Checkpoints.size()) / m_CompleteRatio;
    if (ratio < 0) {
        m_Percentage = 0;
    } else if (ratio >= 1) {
        m_Percentage = 1;
        // Set before notifying, so an observer that asks during the call already sees the
        // completed state.
        m_IsCompleted = true;
        NotifyObservers();
    } else {
        m_Percentage = ratio;
    }
    return anyHit;
}

// The points stay where they are. Their marks must be cleared along with the count, since a marked
// point can't be counted again.
void CustomCanvasEvaluation::Reset() {
    m_IsCompleted = false;
    m_Percentage = 0;
    m_HitCount = 0;
    for (CustomCanvasEvaluationCheckpoint& checkpoint : m_Checkpoints)
        checkpoint.Reset();
}

}
