/*
 * Paints brush stamps into a canvas's texture with a disabled camera that renders only on request.
 * Stamps are gathered as quads in one mesh, and the render's callback draws them, so the flags and
 * the mesh must be set before `Render` and cleared after it. While stamps are held, strokes are
 * stored with a copy of their brush and drawn together later. Whatever replaces or clears the
 * target draws the held stamps first, to keep the order of painting.
 */
#include "framework/drawing/canvas/CanvasCamera.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/DrawingHelper.h"

namespace Kelto::Gameplay::Drawing {

namespace {

constexpr Vector2 s_arbitraryPosition{12.9898f, 78.233f};

// Colour (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0), still at alpha 0.5: the alpha is put
// back because it must not be scaled by itself.
Color Premultiplied(Color color) { return (color * color.a).WithAlpha(color.a); }

}

REGISTER_TYPE(CanvasCamera, Component);

Ref<CanvasCamera> CanvasCamera::CreateInstance(Canvas& canvas) {
    const Ref<SceneObject> object = SceneObject::Create(Strings::Format(CanvasCameraName, canvas.GetName()));
    // Has to be there before `Initialize`, which looks it up on the same object.
    object->AddComponent<Camera>();
    const Ref<CanvasCamera> companion = object->AddComponent<CanvasCamera>();
    companion->Initialize(canvas);
    return companion;
}

void CanvasCamera::Initialize(Canvas& canvas) {
    CurrentCanvas = canvas;
    GetObject().KeepAcrossScenes();
    CameraInstance = GetComponent<Camera>();
    // Earlier strokes stay in the texture only because a render does not clear it. With the empty
    // culling mask, no scene object is drawn into it either.
    CameraInstance->SetClearFlags(eClearFlags::NOTHING);
    CameraInstance->SetCullingMask(LayerMask::Nothing());
    CameraInstance->SetEnabled(false);
    CameraInstance->AfterRender.AddOnce(this, &CanvasCamera::OnRendered);

    if (canvas.GetCustomBrush()) {
        // A copy, so that mode and texture changes stay with this canvas. The custom material
        // keeps its own colour and stamp at this point; the canvas's are applied only in the other
        // branch.
        BrushMaterial = std::make_shared<Material>(*canvas.GetCustomBrush());
    } else {
        BrushMaterial = std::make_shared<Material>(Shader::Find(DrawingBrushShader));
        BrushMaterial->SetColor(canvas.GetBrushColor());
        UpdateBrushTexture();
    }

    // Size 512 with height 0 gives 512 by 512, and with height 256 gives 512 by 256.
    const int height = canvas.Height == 0 ? canvas.CanvasSize : canvas.Height;
    UpdateCanvasRenderTexture(
        canvas.ShouldAutomaticallyCreateCanvasTexture
            ? Canvas::CreateCanvasTexture(canvas.CanvasSize, height, canvas.GetRenderTextureFormat())
            : canvas.GetCanvasTexture(),
        true);
}

std::shared_ptr<RenderTexture> CanvasCamera::GetRenderTexture() const { return CameraInstance->GetTargetTexture(); }

void CanvasCamera::UpdateCanvasRenderTexture(std::shared_ptr<RenderTexture> texture, bool shouldClear) {
    // Held stamps were meant for the old texture and would land in the new one if drawn after the
    // switch.
    DrawHeld();
    CameraInstance->SetTargetTexture(texture);
    CurrentCanvas->Renderer->GetMaterial()->SetTexture(CurrentCanvas->TexturePropertyName, std::move(texture));
    if (shouldClear) Clear();
}

std::shared_ptr<Texture2D> CanvasCamera::GetTexture2D() const {
    return DrawingHelper::TextureToTexture2D(GetRenderTexture());
}

// The last known size is kept for when the brush has no texture or the canvas is gone.
Vector2 CanvasCamera::GetSize() {
    if (const auto stamp = BrushMaterial->GetMainTexture(); stamp && CurrentCanvas)
        _size = Vector2(stamp->GetWidth(), stamp->GetHeight()) * CurrentCanvas->GetBrushScale();
    return _size;
}

void CanvasCamera::UpdateBrushTexture() { BrushMaterial->SetMainTexture(CurrentCanvas->GetBrushTexture()); }

void CanvasCamera::SetBrushMode(BrushMode mode) {
    BrushMaterial->SetInt("_SrcBlend", mode == BrushMode::Erase ? CurrentCanvas->EraseBlendMode()
                                                                : CurrentCanvas->DefaultBlendMode());
}

void CanvasCamera::SetBrushColor(Color color) {
    UpdateBrushColor(color);
    EnableBrushRotation(false);
}

void CanvasCamera::SetBrushColor(Color highlightColor, Color baseColor, Color outlineColor) {
    UpdateGlitterColor(Premultiplied(highlightColor), Premultiplied(baseColor), Premultiplied(outlineColor));
    EnableBrushRotation(true);
}

void CanvasCamera::UpdateBrushColor(Color color) {
    UseShader(DrawingBrushShader);
    BrushMaterial->SetColor(color);
}

void CanvasCamera::UpdateGlitterColor(Color highlightColor, Color baseColor, Color outlineColor) {
    UseShader(GlitterBrushShader);
    BrushMaterial->SetColor("_HighlightColor", highlightColor);
    BrushMaterial->SetColor("_BaseColor", baseColor);
    BrushMaterial->SetColor("_OutlineColor", outlineColor);
}

void CanvasCamera::Clear() { Clear(CurrentCanvas->GetCanvasColor()); }

void CanvasCamera::Clear(Color color) {
    // Stamps held until now came before the clearing. Drawn here they are covered by it; left in
    // the list they would reappear on top.
    DrawHeld();
    if (const auto target = GetRenderTexture()) target->Clear(Premultiplied(color));
}

void CanvasCamera::RenderLine(std::span<const Vector2> vertexData) {
    // A camera without a target would draw on the screen.
    if (!GetRenderTexture()) return;
    const Vector2 size = GetSize();
    _stampStretch = CurrentCanvas ? CurrentCanvas->GetStampStretch() : Vector2(1);
    for (const Vector2& position : vertexData)
        DrawQuad(position, size, _rotateBrush);
    // Back to 1 by 1, so that the quad of `PrepareBrush` is not stretched by the last stroke.
    _stampStretch = Vector2(1);
    if (_isHolding) {
        auto stamps = std::make_unique<Mesh>();
        stamps->SetVertices(_stamps.GetVertices());
        stamps->SetUvs(_stamps.GetUvs());
        stamps->SetColors(_stamps.GetColors());
        stamps->SetTriangles(_stamps.GetTriangles());
        // The material is copied because the brush may change before the stamps are drawn: a red
        // stroke followed by a blue one, both held, must stay red.
        _heldStamps.push_back({std::move(stamps), std::make_shared<Material>(*BrushMaterial)});
        _stamps.Clear();
        return;
    }
    // `OnRendered` has to run inside this call, since the stamps are thrown away right after it.
    CameraInstance->Render();
    _stamps.Clear();
}

void CanvasCamera::HoldStamps() { _isHolding = true; }

// The only way to end holding. Clearing or a new texture draws what is held, but later strokes go
// on being held.
void CanvasCamera::DrawHeldStamps() {
    DrawHeld();
    _isHolding = false;
}

void CanvasCamera::DrawHeld() {
    if (_heldStamps.empty()) return;
    _isDrawingHeld = true;
    // Without a target the held stamps are dropped undrawn.
    if (GetRenderTexture()) CameraInstance->Render();
    _isDrawingHeld = false;
    _heldStamps.clear();
}

void CanvasCamera::PrepareBrush() {
    DrawHeld();
    if (!GetRenderTexture()) return;
    // The quad only gives the painter something to prepare with; `_isPreparing` keeps it from
    // being drawn.
    DrawQuad(GetRenderTexture()->GetRect().GetCenter(), GetSize(), _rotateBrush);
    _isPreparing = true;
    CameraInstance->Render();
    _isPreparing = false;
    _stamps.Clear();
}

void CanvasCamera::DrawQuad(Vector2 position, Vector2 size, bool shouldRotate) {
    // Must precede the corners, which all use the same matrix; the angle depends on the stamp's
    // position alone.
    UpdateRotationMatrix(position);
    const int first = DrawVertexForQuad(position, size, 0, 0, shouldRotate);
    DrawVertexForQuad(position, size, 0, 1, shouldRotate);
    DrawVertexForQuad(position, size, 1, 1, shouldRotate);
    DrawVertexForQuad(position, size, 1, 0, shouldRotate);
    _stamps.AddTriangle(first, first + 1, first + 2);
    _stamps.AddTriangle(first, first + 2, first + 3);
}

// For a 64-pixel stamp at (100, 100), corner u = 0, v = 0 has the offset (32, 32). Unturned it
// lies at (132, 132), or at (116, 132) with a stretch of 0.5 across.
int CanvasCamera::DrawVertexForQuad(Vector2 position, Vector2 size, float u, float v, bool shouldRotate) {
    const Vector2 offset = Vector2(0.5f - u, 0.5f - v) * size;
    // Turned as it shows on the quad, then drawn into pixels that the quad may stretch more one way than the other.
    const Vector2 corner =
        shouldRotate ? position - _stampStretch * (_rotationMatrix * offset) : position + _stampStretch * offset;
    return _stamps.AddVertex({corner, 0}, {u, v}, Color::White());
}

// The sine is brought from -1..1 to 0..1 and then to a full circle; position (0, 0) gives half a
// turn. Equal positions get equal angles, so a stamp painted again in the same place is turned the
// same way.
const glm::mat2& CanvasCamera::UpdateRotationMatrix(Vector2 position) {
    const float angle = (std::sin(glm::dot(position, s_arbitraryPosition)) * 0.5f + 0.5f) * 2 * Math::PI;
    return _rotationMatrix = glm::mat2(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle));
}

void CanvasCamera::OnRendered(Painter& painter) {
    if (_isDrawingHeld) {
        // In the order of the strokes, so that later ones lie over earlier ones.
        for (const HeldStamps& held : _heldStamps)
            painter.Draw(*held.Stamps, held.Brush);
    } else if (_isPreparing)
        painter.Prepare(_stamps, BrushMaterial);
    else
        painter.Draw(_stamps, BrushMaterial);
}

void CanvasCamera::UseShader(std::string_view name) {
    // A custom brush keeps its own shader, whatever colour is set.
    if (CurrentCanvas->GetCustomBrush()) return;
    if (auto shader = Shader::Find(name); shader != BrushMaterial->GetShader())
        BrushMaterial->SetShader(std::move(shader));
}

}
