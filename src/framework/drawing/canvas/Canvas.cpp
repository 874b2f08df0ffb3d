/*
 * Keeps the settings of a brush and turns strokes into stamp positions, while a companion camera
 * made in `WhenCreated` does the painting. Setters with a field store their value and pass it on
 * if the camera exists; the camera reads the stored ones when it starts. A smooth segment is cut
 * into straight pieces, which go through `RenderLine` one by one, each filling the shared vertex
 * buffer and handing it over at once. Two direction vectors carry a stroke's state between
 * segments, so they must be reset between strokes.
 */
#include "framework/drawing/canvas/Canvas.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/CanvasCamera.h"
#include "framework/drawing/canvas/DrawingHelper.h"
#include "framework/presentation/geometry/Bezier.h"

namespace Kelto::Gameplay::Drawing {

namespace {

// In canvas pixels. It is both the length of a curve's pieces and the shortest segment that is
// curved at all, which keeps the piece count at 1 or more.
constexpr float CURVE_PIECE_LENGTH = 10;
// Shorter segments are painted but leave the remembered directions alone, so a jitter of a pixel
// does not bend the next curve.
constexpr float MIN_STEERING_LENGTH = 2;
/// Cosines. A gentler turn needs no curve, and a sharper one is meant as a corner.
constexpr float GENTLEST_CURVED_TURN = 0.985f;
// An angle of about 107 degrees; the gentlest curved turn is about 10 degrees.
constexpr float SHARPEST_CURVED_TURN = -0.3f;

}

REGISTER_TYPE(Canvas, SubjectObserver);

// Only the renderer is required: the camera puts the painted texture on its material without
// checking that there is one.
void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Required("renderer", &Canvas::Renderer);
    fields.Optional("shouldAutomaticallyCreateCanvasTexture", &Canvas::ShouldAutomaticallyCreateCanvasTexture);
    fields.Optional("renderTexture", &Canvas::_renderTexture);
    fields.Optional("allowReadWriteOnCanvasTexture", &Canvas::AllowReadWriteOnCanvasTexture);
    fields.Optional("renderTextureFormat", &Canvas::_renderTextureFormat);
    fields.Optional("canvasColor", &Canvas::_canvasColor);
    fields.Optional("canvasSize", &Canvas::CanvasSize);
    fields.Optional("height", &Canvas::Height);
    fields.Optional("useSmoothLine", &Canvas::UseSmoothLine);
    fields.Optional("texturePropertyName", &Canvas::TexturePropertyName);
    fields.Optional("brushMode", &Canvas::BrushMode);
    fields.Optional("brushTexture", &Canvas::_brushTexture);
    fields.Optional("brushColor", &Canvas::_brushColor);
    fields.Optional("brushScale", &Canvas::_brushScale);
    fields.Optional("brushPixelStep", &Canvas::BrushPixelStep);
    fields.Optional("customBrush", &Canvas::_customBrush);
    fields.Optional("rotateBrush", &Canvas::RotateBrush);
    fields.Optional("keepsStampsRound", &Canvas::KeepsStampsRound);
}

std::shared_ptr<RenderTexture> Canvas::CreateCanvasTexture(int width, int height, eRenderTextureFormat format) {
    return std::make_shared<RenderTexture>(width, height, 0, format);
}

// Before the canvas is created this only stores the texture, which the camera then takes over at
// its start if the canvas makes none automatically.
void Canvas::SetCanvasTexture(std::shared_ptr<RenderTexture> texture) {
    _renderTexture = std::move(texture);
    UpdateCanvasRenderTexture();
}

std::shared_ptr<RenderTexture> Canvas::GetPaintedTexture() const {
    return CanvasCamera ? CanvasCamera->GetRenderTexture() : _renderTexture;
}

std::shared_ptr<Texture2D> Canvas::GetTexture2D() const {
    return CanvasCamera ? CanvasCamera->GetTexture2D() : nullptr;
}

void Canvas::SetBrushTexture(std::shared_ptr<Texture2D> texture) {
    _brushTexture = std::move(texture);
    UpdateBrushTexture();
}

void Canvas::SetBrushScale(float scale) {
    _brushScale = scale;
    UpdateBrushTexture();
}

// The tiling counts how often the texture repeats across the quad, so tiling times width is the
// number of pixels that the quad spans. A 64-pixel brush at scale 1, on a 512-pixel texture over a
// quad 4 units wide, is 64 * 4 / 512 = 0.5 units wide.
float Canvas::GetBrushWorldWidth() const {
    const auto texture = GetPaintedTexture();
    if (!texture || !_brushTexture || !Renderer) return 0;
    const float pixelsAcross = Renderer->GetMaterial()->GetMainTextureScale().x * texture->GetWidth();
    return _brushScale * _brushTexture->GetWidth() * GetStampStretch().x * Renderer->GetBounds().Size.x / pixelsAcross;
}

// Only the width is ever corrected. A 512 by 512 texture on a quad of 4 by 2 units has 128 pixels
// to a unit across and 256 up, so the stretch is 0.5: a 64-pixel stamp is drawn 32 pixels wide and
// 64 high, which is 0.25 units both ways.
Vector2 Canvas::GetStampStretch() const {
    const auto texture = GetPaintedTexture();
    if (!KeepsStampsRound || !texture || !Renderer) return Vector2(1);
    const Vector3 size = Renderer->GetBounds().Size;
    const Vector2 tiling = Renderer->GetMaterial()->GetMainTextureScale();
    const Vector2 pixels(tiling.x * static_cast<float>(texture->GetWidth()),
                         tiling.y * static_cast<float>(texture->GetHeight()));
    // Without an area there is no ratio to take, and the divisions below would fail, so the stamp
    // keeps its shape.
    if (size.x <= 0 || size.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return Vector2(1);
    // Pixels to a world unit across, against those up: the stamp is drawn that much narrower in the pixels.
    return {(pixels.x / size.x) / (pixels.y / size.y), 1};
}

// Needs no stretch factor, unlike the width, since the vertical stretch is 1 in every case.
float Canvas::GetBrushWorldHeight() const {
    const auto texture = GetPaintedTexture();
    if (!texture || !_brushTexture || !Renderer) return 0;
    const float pixelsUp = Renderer->GetMaterial()->GetMainTextureScale().y * texture->GetHeight();
    return _brushScale * _brushTexture->GetHeight() * Renderer->GetBounds().Size.y / pixelsUp;
}

void Canvas::SetBrushColor(Color color) {
    _brushColor = color;
    UpdateBrushColor();
}

// The three colours are not stored in the canvas, so call this once the camera exists;
// `GetBrushColor` goes on returning the single colour.
void Canvas::SetBrushColor(Color highlightColor, Color baseColor, Color outlineColor) {
    if (CanvasCamera) CanvasCamera->SetBrushColor(highlightColor, baseColor, outlineColor);
}

void Canvas::SwitchBrushMode(Drawing::BrushMode newMode) {
    if (CanvasCamera) CanvasCamera->SetBrushMode(newMode);
    BrushMode = newMode;
}

void Canvas::EnableBrushRotation(bool enabled) {
    if (CanvasCamera) CanvasCamera->EnableBrushRotation(enabled);
    RotateBrush = enabled;
}

void Canvas::Clear() {
    if (CanvasCamera) CanvasCamera->Clear();
}

void Canvas::Clear(Color color) {
    if (CanvasCamera) CanvasCamera->Clear(color);
}

void Canvas::RenderLine(Vector2 start, Vector2 end) {
    DrawingHelper::SampleSegment(start, end, static_cast<float>(BrushPixelStep), VertexBuffer);
    if (CanvasCamera) CanvasCamera->RenderLine(VertexBuffer);
}

void Canvas::PrepareBrush() {
    if (CanvasCamera) CanvasCamera->PrepareBrush();
}

void Canvas::RenderSmoothLine(Vector2 start, Vector2 end) {
    RenderSmoothLine(start, end, BezierLastDirection, LastDirection);
}

// The turn is measured against the last segment's straight direction, but the curve is bent
// towards the tangent at which the last curve ended, so that the two join smoothly. That is why
// two directions are kept.
void Canvas::RenderSmoothLine(Vector2 start, Vector2 end, Vector2& bezierLastDirection, Vector2& lastDirection) {
    const Vector2 direction = Math::Normalized(end - start);
    // Zero marks a new stroke. Its first segment becomes its own predecessor, so the turn is none
    // and it is painted straight.
    if (Math::Approximately(bezierLastDirection, Vector2(0))) bezierLastDirection = lastDirection = direction;

    const float length = glm::distance(start, end);
    const float turn = glm::dot(direction, lastDirection);
    if (length < CURVE_PIECE_LENGTH || turn <= SHARPEST_CURVED_TURN || turn >= GENTLEST_CURVED_TURN) {
        RenderLine(start, end);
        if (length >= MIN_STEERING_LENGTH) bezierLastDirection = lastDirection = direction;
        return;
    }

    // Halfway between this direction and the last tangent. If the stroke ran at 0 degrees and now
    // goes from (0, 0) to (0, 20), the heading is 45 degrees and the control point is about (7.1,
    // 7.1).
    const float heading =
        std::atan2(direction.y, direction.x) + Math::SignedAngle(direction, bezierLastDirection) / 2 * Math::DEG_TO_RAD;
    const Vector2 control = start + length / 2 * Vector2(std::cos(heading), std::sin(heading));
    // Rounded down, so pieces are at least as long as the constant by the curve's parameter: a
    // length of 35 gives 3, with points at 1/3, 2/3 and 1. The last point is the segment's end,
    // where the next one starts.
    const int pieces = static_cast<int>(length / CURVE_PIECE_LENGTH);
    Vector2 previous = start;
    for (int i = 1; i <= pieces; ++i) {
        const Vector2 point = Bezier::Quadratic(static_cast<float>(i) / pieces, start, control, end);
        RenderLine(std::exchange(previous, point), point);
    }
    // A quadratic curve leaves its end along the line from the control point, so this is the
    // tangent for the next segment to continue.
    bezierLastDirection = Math::Normalized(end - control);
    lastDirection = direction;
}

void Canvas::ResetRenderSmoothLine(Vector2& bezierLastDirection, Vector2& lastDirection) {
    bezierLastDirection = lastDirection = Vector2(0);
}

void Canvas::ApplyCanvasProperties(const Canvas& originalCanvas) {
    const auto texture = originalCanvas.GetPaintedTexture();
    // The other canvas must have a texture already; an automatic one exists only once its camera
    // does.
    RequireArgument(texture, "originalCanvas");
    CanvasSize = originalCanvas.CanvasSize;
    // A copy, since the camera writes the texture into the renderer's material and would otherwise
    // change what the other canvas shows. It has to be in place before the texture is set below,
    // or it would go on showing the other's.
    Renderer->SetMaterial(std::make_shared<Material>(*originalCanvas.Renderer->GetMaterial()));
    SetCanvasTexture(CreateCanvasTexture(texture->GetWidth(), texture->GetHeight()));
    Renderer->GetObject().SetLocalScale(originalCanvas.Renderer->GetObject().GetLocalScale());
}

Vector2 Canvas::WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture) const {
    return DrawingHelper::WorldPositionToTexturePosition(worldPosition, camera, isInsideTexture, TexturePropertyName,
                                                         Renderer);
}

Vector2 Canvas::WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                               int textureWidth, int textureHeight, Vector2 textureScale) const {
    return DrawingHelper::WorldPositionToTexturePosition(worldPosition, camera, isInsideTexture, textureWidth,
                                                         textureHeight, textureScale, Renderer);
}

Vector3 Canvas::TexturePositionToWorldPosition(Vector2 texturePosition) const {
    return DrawingHelper::TexturePositionToWorldPosition(texturePosition, TexturePropertyName, Renderer);
}

// The camera must exist before the two calls that follow, which send it the mode and rotation held
// in the fields. They come last because the camera's own setup applies neither.
void Canvas::WhenCreated() {
    CanvasCamera = CreateCamera();
    SwitchBrushMode(BrushMode);
    EnableBrushRotation(RotateBrush);
}

void Canvas::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    // The camera sits on an object of its own that is kept across scenes, so it would outlive the
    // canvas if it were not destroyed here.
    if (CanvasCamera) CanvasCamera->GetObject().Destroy();
    CanvasCamera = nullptr;
}

Ref<Drawing::CanvasCamera> Canvas::CreateCamera() { return Drawing::CanvasCamera::CreateInstance(*this); }

void Canvas::UpdateBrushTexture() {
    if (CanvasCamera) CanvasCamera->UpdateBrushTexture();
}

// Also returns the camera from glitter to the plain brush shader, unless a custom brush is in use.
void Canvas::UpdateBrushColor() {
    if (CanvasCamera) CanvasCamera->SetBrushColor(_brushColor);
}

void Canvas::UpdateCanvasRenderTexture() {
    if (CanvasCamera) CanvasCamera->UpdateCanvasRenderTexture(_renderTexture, true);
}

void Canvas::CreateSquareCanvasTexture() {
    if (ShouldAutomaticallyCreateCanvasTexture) SetCanvasTexture(CreateCanvasTexture(CanvasSize, CanvasSize));
}

}
