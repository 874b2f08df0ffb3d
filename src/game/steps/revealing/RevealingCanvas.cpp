#include "game/steps/revealing/RevealingCanvas.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/CanvasCamera.h"
#include "framework/drawing/canvas/DrawingHelper.h"
#include "framework/drawing/canvas/NearestPointFinder.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/steps/revealing/RevealCanvasHint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace Kelto::Baking {

using Gameplay::Drawing::CanvasEvaluation;
using Gameplay::Drawing::TouchableCanvas;

REGISTER_TYPE(RevealingCanvas, TouchableCanvas);
REGISTER_TYPE(IcingCanvas, RevealingCanvas);
REGISTER_TYPE(GreaseCanvas, RevealingCanvas);
REGISTER_TYPE(SmoothieIcingCanvas, IcingCanvas);

namespace {

/// From this coat on the frosting shows whole, as the reveal shader draws it; under the trace nothing was painted.
constexpr float SOLID_PAINT = 0.4f;
constexpr float TRACE_OF_PAINT = 0.01f;

/// Whether each byte of a texel's coverage reads as a see-through coat.
const std::array<bool, 256>& GetFaintCoverages() {
    static const std::array<bool, 256> isFaint = [] {
        std::array<bool, 256> faint{};
        for (int each = 0; each < 256; ++each) {
            const float alpha = Color32{0, 0, 0, static_cast<std::uint8_t>(each)}.ToColor().a;
            faint[each] = alpha > TRACE_OF_PAINT && alpha < SOLID_PAINT;
        }
        return faint;
    }();
    return isFaint;
}

bool IsFaintCoverage(std::uint8_t coverage) { return GetFaintCoverages()[coverage]; }

Vector3 ToWorld(Vector2 screenPosition) {
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    return camera ? camera->ScreenToWorldPoint(Vector3(screenPosition, 0)) : Vector3(screenPosition, 0);
}

}

void RevealingCanvas::Describe(Fields<RevealingCanvas>& fields) {
    fields.Optional("renderOutline", &RevealingCanvas::m_RenderOutline);
    fields.Optional("evaluation", &RevealingCanvas::m_Evaluation);
    fields.Optional("hint", &RevealingCanvas::m_Hint);
    fields.Optional("handHint", &RevealingCanvas::m_HandHint);
    fields.Optional("inlineBrushScale", &RevealingCanvas::m_InlineBrushScale);
    fields.Optional("outlineBrushScale", &RevealingCanvas::m_OutlineBrushScale);
    fields.Optional("gameplayScale", &RevealingCanvas::m_GameplayScale);
}

void SmoothieIcingCanvas::Describe(Fields<SmoothieIcingCanvas>& fields) {
    fields.Optional("icingOverlay", &SmoothieIcingCanvas::m_IcingOverlay);
    fields.Optional("pileFoot", &SmoothieIcingCanvas::m_PileFoot);
}

void RevealingCanvas::WhenCreated() {
    // A canvas of a height of its own keeps the automatic texture of that shape.
    if (Height == 0) CreateSquareCanvasTexture();
    m_InlineColor = m_OutlineColor = GetBrushColor();
    TouchableCanvas::WhenCreated();
    // A new texture holds whatever the graphics memory held before.
    Clear(GetCanvasColor());
}

void RevealingCanvas::WhenStarted() {
    TouchableCanvas::WhenStarted();
    if (m_Evaluation) m_Evaluation->RegisterObserver(this);
}

void RevealingCanvas::WhenDestroyed() {
    if (m_PendingFaintCoatStep) FrameLoop::Remove(*std::exchange(m_PendingFaintCoatStep, std::nullopt));
    m_PendingFaintMarks.clear();
    m_PendingFaintRead.reset();
    TouchableCanvas::WhenDestroyed();
    if (m_Evaluation) m_Evaluation->UnregisterObserver(this);
    m_Evaluation = nullptr;
    m_Hint = nullptr;
}

void RevealingCanvas::SetBrushScale(float inlineScale, float outlineBrushScale, bool resize) {
    m_InlineBrushScale = resize ? ResizeBrushScale(inlineScale) : inlineScale;
    m_OutlineBrushScale = resize ? ResizeBrushScale(outlineBrushScale) : outlineBrushScale;
}

float RevealingCanvas::ResizeBrushScale(float initialBrushScale) const {
    const Vector3 scale = Renderer ? Renderer->GetObject().GetLocalScale() : Vector3(1);
    const float largest = std::max(scale.x, scale.y);
    return largest > 0 ? m_GameplayScale * (static_cast<float>(CanvasSize) * initialBrushScale / largest)
                       : initialBrushScale;
}

void RevealingCanvas::SetColors(Color inlineColor, Color outlineColor) {
    m_InlineColor = inlineColor;
    m_OutlineColor = outlineColor;
}

void RevealingCanvas::StartHint() {
    MaskHint();
    if (m_Hint) m_Hint->SetIsActive(true);
    if (m_HandHint) m_HandHint->StartAnimation();
}

void RevealingCanvas::StopHint() {
    if (m_Hint) m_Hint->SetIsActive(false);
    if (m_HandHint) m_HandHint->StopAnimation();
}

void RevealingCanvas::Fill() {
    if (!Renderer || !Renderer->GetMaterial()) return;
    Renderer->GetMaterial()->SetMainTexture(Texture2D::White());
    MaskHint();
}

void RevealingCanvas::MaskHint() {
    const Ref<Engine::Renderer> hint = m_Hint ? m_Hint->GetRenderer() : nullptr;
    const std::shared_ptr<Material> material = hint ? hint->GetMaterial() : nullptr;
    if (!material || !material->HasProperty("_MaskTex") || !Renderer || !Renderer->GetMaterial()) return;
    material->SetTexture("_MaskTex", Renderer->GetMaterial()->GetTexture("_MainTex"));
}

void RevealingCanvas::PaintBareCheckpoints(const std::function<Color(const Gameplay::Drawing::PointId&)>& colourOf) {
    if (!m_Evaluation || !Renderer) return;
    const std::vector<Gameplay::Drawing::CanvasEvaluationCheckpoint>& checkpoints = m_Evaluation->GetCheckpoints();
    std::vector<const Gameplay::Drawing::CanvasEvaluationCheckpoint*> painted;
    for (const auto& checkpoint : checkpoints)
        if (checkpoint.IsHit) painted.push_back(&checkpoint);
    if (painted.empty()) return;
    std::vector<Vector2> paintedPlaces;
    for (const auto* checkpoint : painted)
        paintedPlaces.push_back(checkpoint->Position);
    const Gameplay::Drawing::NearestPointFinder nearestPainted(std::move(paintedPlaces));
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    const Gameplay::Drawing::DrawingHelper::TextureMapping mapping(camera, Renderer, TexturePropertyName);
    const auto toTexture = [&](Vector2 position, bool& isInside) {
        return mapping.ToNamedTexture(mapping.ToQuad(Vector3(position, 0), isInside));
    };
    std::vector<std::pair<Vector2, Color>> stamps;
    for (const auto& checkpoint : checkpoints) {
        if (checkpoint.IsHit) continue;
        bool isInside = false;
        const Vector2 point = toTexture(checkpoint.Position, isInside);
        if (!isInside) continue;
        stamps.emplace_back(point, colourOf(painted[nearestPainted.Find(checkpoint.Position)]->PointID));
    }
    StampPlainly([&] { StampEach(stamps); });
    PaintPendingFaintCoat();
    // The painted checkpoints' colours are taken now, and mapped to the texels that they mark with the coat.
    for (const auto* checkpoint : painted)
        m_PendingFaintMarks.emplace_back(checkpoint->Position, colourOf(checkpoint->PointID));
    m_PendingFaintCoatStep = FrameLoop::Append(ePhase::PRE_UPDATE, typeid(RevealingCanvas),
                                               {this, &RevealingCanvas::PaintPendingFaintCoatInTurn});
}

std::function<Color(Vector2)> RevealingCanvas::TakePendingFaintCoat() {
    const std::vector<std::pair<Vector2, Color>> places = std::exchange(m_PendingFaintMarks, {});
    if (places.empty() || !Renderer) return nullptr;
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    const Gameplay::Drawing::DrawingHelper::TextureMapping mapping(camera, Renderer, TexturePropertyName);
    std::vector<std::pair<Vector2, Color>> marks;
    for (const auto& [position, colour] : places) {
        bool isInside = false;
        const Vector2 texel = mapping.ToNamedTexture(mapping.ToQuad(Vector3(position, 0), isInside));
        if (isInside) marks.emplace_back(texel, colour);
    }
    if (marks.empty()) return nullptr;
    std::vector<Vector2> markPlaces;
    for (const auto& mark : marks)
        markPlaces.push_back(mark.first);
    auto nearestMark = std::make_shared<const Gameplay::Drawing::NearestPointFinder>(std::move(markPlaces));
    return [marks = std::move(marks), nearestMark = std::move(nearestMark)](Vector2 texel) {
        return marks[nearestMark->Find(texel)].second;
    };
}

void RevealingCanvas::PaintPendingFaintCoatInTurn() {
    // The canvas is read back in one frame and the coat painted in the next, so that neither frame does both.
    if (const std::function<Color(Vector2)> colourAt = TakePendingFaintCoat()) {
        m_PendingFaintRead = ReadWholeFaintCoat(colourAt);
        if (m_PendingFaintRead) return;
    }
    PaintPendingFaintCoat();
}

void RevealingCanvas::PaintPendingFaintCoat() {
    if (m_PendingFaintCoatStep) FrameLoop::Remove(*std::exchange(m_PendingFaintCoatStep, std::nullopt));
    if (std::optional<FaintCoatRead> read = std::exchange(m_PendingFaintRead, std::nullopt))
        StampFaintCoat(std::move(*read));
    else if (const std::function<Color(Vector2)> colourAt = TakePendingFaintCoat())
        PaintFaintCoat(colourAt);
}

void RevealingCanvas::PaintFaintCoat(const std::function<Color(Vector2)>& colourAt) {
    // What is read back is the canvas with everything painted on it so far.
    PaintPendingFaintCoat();
    if (std::optional<FaintCoatRead> read = ReadWholeFaintCoat(colourAt)) StampFaintCoat(std::move(*read));
}

std::optional<RevealingCanvas::FaintCoatRead>
RevealingCanvas::ReadWholeFaintCoat(const std::function<Color(Vector2)>& colourAt) {
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!canvas) return std::nullopt;
    // Outside what was painted since the canvas was cleared lies no coat at all, and nothing there is read back.
    if (m_PaintedTexture.lock() == canvas) {
        if (!m_PaintedTexels) return std::nullopt;
        return ReadFaintCoat(colourAt, glm::ivec2(glm::floor(m_PaintedTexels->first)),
                             glm::ivec2(glm::ceil(m_PaintedTexels->second)), true);
    }
    return ReadFaintCoat(colourAt, glm::ivec2(0), glm::ivec2(canvas->GetWidth(), canvas->GetHeight()) - 1, true);
}

void RevealingCanvas::PaintFaintCoatOfLastStroke(const std::function<Color(Vector2)>& colourAt) {
    if (!m_StrokeTexels) return;
    PaintFaintCoatWithin(colourAt, glm::ivec2(glm::floor(m_StrokeTexels->first)),
                         glm::ivec2(glm::ceil(m_StrokeTexels->second)));
}

void RevealingCanvas::PaintFaintCoatWithin(const std::function<Color(Vector2)>& colourAt, glm::ivec2 low,
                                           glm::ivec2 high) {
    // What is read back is the canvas with everything painted on it so far.
    PaintPendingFaintCoat();
    if (std::optional<FaintCoatRead> read = ReadFaintCoat(colourAt, low, high, false)) StampFaintCoat(std::move(*read));
}

std::optional<RevealingCanvas::FaintCoatRead>
RevealingCanvas::ReadFaintCoat(const std::function<Color(Vector2)>& colourAt, glm::ivec2 low, glm::ivec2 high,
                               bool isOnWholeWalk) {
    const std::shared_ptr<RenderTexture> canvas = Renderer ? GetPaintedTexture() : nullptr;
    if (!canvas || canvas->GetWidth() <= 0 || canvas->GetHeight() <= 0) return std::nullopt;
    const glm::ivec2 size(canvas->GetWidth(), canvas->GetHeight());
    low = glm::clamp(low, glm::ivec2(0), size - 1);
    high = glm::clamp(high, glm::ivec2(0), size - 1);
    if (high.x < low.x || high.y < low.y) return std::nullopt;
    // Only the texels looked at are read back from the canvas.
    const glm::ivec2 block = high - low + 1;
    FaintCoatRead read{colourAt, low, high, size, std::move(m_ReadBack), {}, isOnWholeWalk};
    canvas->ReadPixels(low.x, low.y, block.x, block.y, read.Paint);
    const std::vector<Color32>& paint = read.Paint;
    const std::array<bool, 256>& isFaint = GetFaintCoverages();
    const glm::ivec2 cells = (size + FAINT_CELL - 1) / FAINT_CELL;
    read.IsFaintCell.assign(static_cast<size_t>(cells.x) * cells.y, false);
    for (int y = low.y; y <= high.y; ++y) {
        const Color32* const row = paint.data() + static_cast<size_t>(y - low.y) * block.x;
        const size_t cellRow = static_cast<size_t>(y / FAINT_CELL) * cells.x;
        for (int x = low.x; x <= high.x; ++x) {
            if (!isFaint[row[x - low.x].a]) continue;
            read.IsFaintCell[cellRow + x / FAINT_CELL] = true;
            // The rest of the cell's row can mark it no more.
            x = (x / FAINT_CELL + 1) * FAINT_CELL - 1;
        }
    }
    return read;
}

void RevealingCanvas::StampFaintCoat(FaintCoatRead read) {
    // The next read-back takes the same memory.
    const struct KeepMemory {
        FaintCoatRead& Read;
        std::vector<Color32>& Kept;
        ~KeepMemory() { Kept = std::move(Read.Paint); }
    } keep{read, m_ReadBack};
    if (!Renderer) return;
    const auto& [colourAt, low, high, size, paint, isFaintCell, isOnWholeWalk] = read;
    const glm::ivec2 block = high - low + 1;
    const auto isFaint = [&](glm::ivec2 texel) {
        return IsFaintCoverage(paint[static_cast<size_t>(texel.y - low.y) * block.x + texel.x - low.x].a);
    };
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    const Bounds bounds = Renderer->GetBounds();
    // Most points of the walk lie far from any faint texel. The canvas's matrix inverted once puts a point within a
    // small part of a texel of where the walk's own, slower mapping through every parent does: a point with no faint
    // texel within two of there is left out before that mapping, as it would be after it.
    constexpr int CELL = FAINT_CELL, NEAR = 2;
    const glm::ivec2 cells = (size + CELL - 1) / CELL;
    const Matrix4 toCanvas = glm::inverse(Renderer->GetObject().GetWorldMatrix());
    const auto isNearFaint = [&](float x, float y) {
        if (!camera) return true;
        const Vector2 uv = glm::clamp(Vector2(toCanvas * Vector4(x, y, bounds.Center.z, 1)) + 0.5f, 0.0f, 1.0f);
        const glm::ivec2 texel(glm::floor(uv * Vector2(size)));
        const glm::ivec2 first = glm::clamp(texel - NEAR, glm::ivec2(0), size - 1) / CELL;
        const glm::ivec2 last = glm::clamp(texel + NEAR, glm::ivec2(0), size - 1) / CELL;
        for (int row = first.y; row <= last.y; ++row)
            for (int column = first.x; column <= last.x; ++column)
                if (isFaintCell[static_cast<size_t>(row) * cells.x + column]) return true;
        return false;
    };
    // A few texels apart, closer than the plain stamps are wide; over the part of the picture that the texels cover,
    // as the canvas spans the picture, and a step more all round.
    const float step = std::max(bounds.Size.x / static_cast<float>(size.x) * 4, 0.5f);
    const Vector2 perTexel(bounds.Size.x / static_cast<float>(size.x), bounds.Size.y / static_cast<float>(size.y));
    // The walk over the whole canvas keeps to its own points, wherever the texels looked at lie, to the last bit.
    const Vector2 from =
        isOnWholeWalk ? Vector2(bounds.GetMin()) : Vector2(bounds.GetMin()) + Vector2(low) * perTexel - step;
    const Vector2 to =
        isOnWholeWalk ? Vector2(bounds.GetMax()) : Vector2(bounds.GetMin()) + Vector2(high + 1) * perTexel + step;
    // Each point is mapped through the parents once, for the picture read back and for the canvas's texture.
    const Gameplay::Drawing::DrawingHelper::TextureMapping mapping(camera, Renderer, TexturePropertyName);
    std::vector<std::pair<Vector2, Color>> stamps;
    for (float y = std::max(from.y, bounds.GetMin().y); y <= std::min(to.y, bounds.GetMax().y); y += step)
        for (float x = std::max(from.x, bounds.GetMin().x); x <= std::min(to.x, bounds.GetMax().x); x += step) {
            if (!isNearFaint(x, y)) continue;
            bool isInside = false;
            const Vector2 quad = mapping.ToQuad(Vector3(x, y, 0), isInside);
            if (!isInside) continue;
            const glm::ivec2 at = glm::min(glm::ivec2(mapping.ToTexture(quad, size.x, size.y, Vector2(1))), size - 1);
            if (at.x < low.x || at.y < low.y || at.x > high.x || at.y > high.y || !isFaint(at)) continue;
            const Vector2 point = mapping.ToNamedTexture(quad);
            stamps.emplace_back(point, colourAt(point));
        }
    StampPlainly([&] { StampEach(stamps); });
}

void RevealingCanvas::ReadyReadBack() {
    // The memory is made ready now, as the device's copy would make it ready in the frame of the read.
    if (const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture())
        m_ReadBack.resize(static_cast<size_t>(std::max(canvas->GetWidth(), 0)) * std::max(canvas->GetHeight(), 0));
}

void RevealingCanvas::StampPlainly(const std::function<void()>& stamp) {
    // Plain stamps a little wider than the checkpoints lie apart, so that they join, and no wider, so that they keep
    // off the strokes' own edges and colours.
    const float spacing = m_Evaluation ? std::max(m_Evaluation->Interval, 1.0f) : 8.0f;
    const Color inlineColor = m_InlineColor;
    const float inlineScale = m_InlineBrushScale;
    const float brushScale = GetBrushScale();
    const bool renderOutline = std::exchange(m_RenderOutline, false);
    Canvas::SetBrushScale(inlineScale);
    if (const float width = GetBrushWorldWidth(); width > 0)
        m_InlineBrushScale = std::min(inlineScale, inlineScale * 2.5f * spacing / width);
    stamp();
    m_InlineColor = inlineColor;
    m_InlineBrushScale = inlineScale;
    m_RenderOutline = renderOutline;
    Canvas::SetBrushScale(brushScale);
}

void RevealingCanvas::GenerateCheckpoints() {
    if (m_Evaluation) m_Evaluation->GenerateCheckpoints();
}

void RevealingCanvas::KeepStrokeTexels(Vector2 start, Vector2 end) {
    // A stamp reaches as far as its corners from its centre, turned any way, and a texel more.
    if (!CanvasCamera || !GetBrushTexture()) {
        m_PaintedTexture.reset();
        return;
    }
    const float reach = glm::length(CanvasCamera->GetSize()) / 2 + 1;
    const Vector2 low = glm::min(start, end) - reach, high = glm::max(start, end) + reach;
    const auto widen = [&](std::optional<std::pair<Vector2, Vector2>>& texels) {
        texels =
            texels ? std::pair(glm::min(texels->first, low), glm::max(texels->second, high)) : std::pair(low, high);
    };
    widen(m_StrokeTexels);
    if (m_PaintedTexture.lock() == GetPaintedTexture()) widen(m_PaintedTexels);
}

void RevealingCanvas::KeepClearedTexels(Color color) {
    m_PaintedTexture = GetPaintedTexture();
    m_PaintedTexels.reset();
    // A see-through colour all over is a coat all over.
    const float alpha = Color32::FromColor(color).ToColor().a;
    if (alpha > TRACE_OF_PAINT && alpha < SOLID_PAINT && m_PaintedTexture.lock())
        m_PaintedTexels =
            std::pair(Vector2(0), Vector2(GetPaintedTexture()->GetWidth(), GetPaintedTexture()->GetHeight()));
}

void RevealingCanvas::StampEach(const std::vector<std::pair<Vector2, Color>>& stamps) {
    PaintPendingFaintCoat();
    // Within one draw the stamps blend in their order, as one draw after another would: only a change of colour
    // needs a draw of its own. Each stamp counts its reach with the brush as the stamp before it left it.
    std::vector<Vector2> run;
    Color colour;
    const auto draw = [&] {
        if (run.empty() || !CanvasCamera) return;
        m_InlineColor = colour;
        SetBrushColor(colour);
        CanvasCamera->RenderLine(run);
        run.clear();
    };
    for (const auto& [point, stampColour] : stamps) {
        if (stampColour != colour) draw();
        colour = stampColour;
        KeepStrokeTexels(point, point);
        Canvas::SetBrushScale(m_InlineBrushScale);
        run.push_back(point);
    }
    draw();
}

void RevealingCanvas::Clear() {
    PaintPendingFaintCoat();
    TouchableCanvas::Clear();
    KeepClearedTexels(GetCanvasColor());
}

void RevealingCanvas::Clear(Color color) {
    PaintPendingFaintCoat();
    TouchableCanvas::Clear(color);
    KeepClearedTexels(color);
}

void RevealingCanvas::RenderLine(Vector2 start, Vector2 end) {
    // Painted in the order in which it was asked for.
    PaintPendingFaintCoat();
    KeepStrokeTexels(start, end);
    if (!m_RenderOutline) {
        SetBrushColor(m_InlineColor);
        Canvas::SetBrushScale(m_InlineBrushScale);
        TouchableCanvas::RenderLine(start, end);
        return;
    }
    SetBrushColor(m_OutlineColor);
    Canvas::SetBrushScale(m_OutlineBrushScale);
    TouchableCanvas::RenderLine(start, end);
    SetBrushColor(m_InlineColor);
    Canvas::SetBrushScale(m_OutlineBrushScale * m_InlineBrushScale);
    TouchableCanvas::RenderLine(start, end);
    if (m_LastPosition) {
        KeepStrokeTexels(start, *m_LastPosition);
        TouchableCanvas::RenderLine(start, *m_LastPosition);
    }
    m_LastPosition = start;
}

void RevealingCanvas::PrepareBrush() {
    if (m_RenderOutline) {
        SetBrushColor(m_OutlineColor);
        TouchableCanvas::PrepareBrush();
    }
    SetBrushColor(m_InlineColor);
    TouchableCanvas::PrepareBrush();
}

bool RevealingCanvas::OnTouchBegan(const TouchEvent& touch) {
    m_SuccessfulTouchEvent = touch;
    if (!IsEnabled()) return false;
    // Its stamps belong to the strokes before this one.
    PaintPendingFaintCoat();
    m_LastPosition.reset();
    m_StrokeTexels.reset();
    TouchableCanvas::OnTouchBegan(touch);
    m_LastTouchPosition = ToWorld(touch.Position);
    UpdateCanvasEvaluation(touch.Position);
    if (m_HandHint) m_HandHint->StopAnimation();
    if (m_Hint) m_Hint->Pause();
    return true;
}

void RevealingCanvas::OnTouchMoved(const TouchEvent& touch) {
    m_SuccessfulTouchEvent = touch;
    TouchableCanvas::OnTouchMoved(touch);
    UpdateCanvasEvaluation(touch.Position);
}

void RevealingCanvas::OnTouchEnded(const TouchEvent& touch) {
    m_SuccessfulTouchEvent = touch;
    TouchableCanvas::OnTouchEnded(touch);
    if (m_Hint) m_Hint->Resume();
}

void RevealingCanvas::UpdateCanvasEvaluation(Vector2 screenPosition) {
    if (!m_Evaluation) return;
    const Vector3 world = ToWorld(screenPosition);
    m_Evaluation->TestHits(Vector2(world), Vector2(m_LastTouchPosition), m_CurrentEvaluationCheckpointID, true);
    m_LastTouchPosition = world;
}

void RevealingCanvas::OnNotify(Ref<ISubject> subject, const std::any& args) {
    TouchableCanvas::OnNotify(subject, args);
    if (m_Evaluation && subject.As<CanvasEvaluation>() == m_Evaluation) NotifyObservers(m_Evaluation);
}

void SmoothieIcingCanvas::Clear() {
    IcingCanvas::Clear();
    ResetPile();
}

void SmoothieIcingCanvas::Clear(Color color) {
    IcingCanvas::Clear(color);
    ResetPile();
}

void SmoothieIcingCanvas::ResetPile() {
    m_Pile.clear();
    m_Settling.clear();
    const std::shared_ptr<RenderTexture> texture = GetPaintedTexture();
    if (m_PileFoot <= 0 || !texture) return;
    m_Pile.assign(static_cast<size_t>(texture->GetWidth()), m_PileFoot * static_cast<float>(texture->GetHeight()));
}

Vector2 SmoothieIcingCanvas::Land(Vector2 point, float body) const {
    const int column = std::clamp(static_cast<int>(point.x), 0, static_cast<int>(m_Pile.size()) - 1);
    return {point.x, std::min(point.y, m_Pile[static_cast<size_t>(column)] + body)};
}

void SmoothieIcingCanvas::Settle(float before) {
    const int last = static_cast<int>(m_Pile.size()) - 1;
    for (const Laid& laid : m_Settling) {
        if (laid.Time > before) continue;
        const int from = std::clamp(static_cast<int>(std::min(laid.Start.x, laid.End.x) - laid.Body), 0, last);
        const int to = std::clamp(static_cast<int>(std::max(laid.Start.x, laid.End.x) + laid.Body), 0, last);
        for (int column = from; column <= to; ++column) {
            // The line's height over this column, or its nearer end's beyond them.
            const float span = laid.End.x - laid.Start.x;
            const float along =
                span == 0 ? 0 : std::clamp((static_cast<float>(column) - laid.Start.x) / span, 0.0f, 1.0f);
            float& pile = m_Pile[static_cast<size_t>(column)];
            pile = std::max(pile, laid.Start.y + (laid.End.y - laid.Start.y) * along + laid.Body);
        }
    }
    std::erase_if(m_Settling, [before](const Laid& laid) { return laid.Time <= before; });
}

void SmoothieIcingCanvas::RenderLine(Vector2 start, Vector2 end) {
    if (m_PileFoot > 0 && m_Pile.empty()) ResetPile();
    const float scale = m_RenderOutline ? m_OutlineBrushScale : m_InlineBrushScale;
    const float body = GetBrushTexture() ? STAMP_BODY * scale * static_cast<float>(GetBrushTexture()->GetHeight()) : 0;
    if (m_Pile.empty() || body <= 0) {
        IcingCanvas::RenderLine(start, end);
        MeasureLaid(start, end);
        return;
    }
    const float now = Time::Now();
    Settle(now - SETTLING_TIME);
    const Vector2 from = Land(start, body);
    const Vector2 to = Land(end, body);
    IcingCanvas::RenderLine(from, to);
    MeasureLaid(from, to);
    m_Settling.push_back({from, to, body, now});
}

void SmoothieIcingCanvas::UpdateCanvasEvaluation(Vector2 screenPosition) {
    // Cream that piles lands below the finger: it is measured as it is painted.
    if (m_PileFoot <= 0) IcingCanvas::UpdateCanvasEvaluation(screenPosition);
}

void SmoothieIcingCanvas::MeasureLaid(Vector2 start, Vector2 end) {
    if (m_PileFoot <= 0 || !m_Evaluation) return;
    m_Evaluation->TestHits(Vector2(TexturePositionToWorldPosition(start)), Vector2(TexturePositionToWorldPosition(end)),
                           m_CurrentEvaluationCheckpointID, true);
}

void SmoothieIcingCanvas::WhenStarted() {
    IcingCanvas::WhenStarted();
    if (m_IcingOverlay && m_IcingOverlay->GetMaterial() && Renderer && Renderer->GetMaterial())
        m_IcingOverlay->GetMaterial()->SetTexture("_MaskTex", Renderer->GetMaterial()->GetTexture("_MainTex"));
}

}
