#pragma once

#include "engine/render/Mesh.h"
#include "framework/drawing/canvas/Canvas.h"

#include <span>

namespace Engine {
class Painter;
}

namespace Kelto::Gameplay::Drawing {

/// A canvas's companion: a camera that sees nothing, and stamps the brush into its target each time it is rendered.
class CanvasCamera : public Component {
public:
    static constexpr const char* CanvasCameraName = "CanvasCamera({0})";
    static constexpr const char* DrawingBrushShader = "Kelto Studios/Drawing Brushes/Standard";
    static constexpr const char* GlitterBrushShader = "Kelto Studios/Drawing Brushes/Highlighted Color";

    static Ref<CanvasCamera> CreateInstance(Canvas& canvas);

    virtual void Initialize(Canvas& canvas);
    Ref<Canvas> GetCurrentCanvas() const { return CurrentCanvas; }
    Ref<Camera> GetCameraInstance() const { return CameraInstance; }
    const std::shared_ptr<Material>& GetBrushMaterial() const { return BrushMaterial; }
    virtual std::shared_ptr<RenderTexture> GetRenderTexture() const;
    void UpdateCanvasRenderTexture(std::shared_ptr<RenderTexture> texture, bool shouldClear);
    std::shared_ptr<Texture2D> GetTexture2D() const;

    /// Of a stamp, in pixels. Without a brush texture it stays as it last was.
    Vector2 GetSize();
    void UpdateBrushTexture();
    void SetBrushMode(BrushMode mode);
    virtual void EnableBrushRotation(bool enabled) { _rotateBrush = enabled; }
    void SetBrushColor(Color color);
    void SetBrushColor(Color highlightColor, Color baseColor, Color outlineColor);
    virtual void UpdateBrushColor(Color color);
    /// Takes premultiplied colours.
    virtual void UpdateGlitterColor(Color highlightColor, Color baseColor, Color outlineColor);

    void Clear();
    void Clear(Color color);
    /// Stamps at each of these centres, now, or with the stamps held.
    virtual void RenderLine(std::span<const Vector2> vertexData);
    /// The stamps asked for from here on wait, each with the brush as it was set when it was asked for, and are drawn
    /// together, in their order, at `DrawHeldStamps`: a finger's move paints several stretches of a curve, in two
    /// colours each, and every pass over the canvas costs the device as much as many stamps. Anything else done to the
    /// canvas first draws what waits.
    void HoldStamps();
    void DrawHeldStamps();
    /// Readies the device to stamp with the brush as it is now set, and paints nothing: the first stroke then only
    /// paints.
    void PrepareBrush();

protected:
    virtual void DrawQuad(Vector2 position, Vector2 size, bool shouldRotate);
    virtual int DrawVertexForQuad(Vector2 position, Vector2 size, float u, float v, bool shouldRotate);
    /// The angle looks random, but is always the same in one place.
    const glm::mat2& UpdateRotationMatrix(Vector2 position);

private:
    void OnRendered(Painter& painter);
    /// Draws the stamps that wait, and goes on holding those asked for after them.
    void DrawHeld();
    void UseShader(std::string_view name);

    Ref<Canvas> CurrentCanvas;
    Ref<Camera> CameraInstance;
    std::shared_ptr<Material> BrushMaterial;
    /// The stamps of the render that is under way.
    Mesh _stamps;
    /// The stamps that wait, each run with a copy of the brush that it was asked for with.
    struct HeldStamps {
        std::unique_ptr<Mesh> Stamps;
        std::shared_ptr<Material> Brush;
    };
    std::vector<HeldStamps> _heldStamps;
    bool _isHolding = false;
    bool _isDrawingHeld = false;
    bool _rotateBrush = false;
    glm::mat2 _rotationMatrix{1};
    /// How much narrower and lower the brush's stamps of the line under way are drawn than the brush.
    Vector2 _stampStretch{1};
    Vector2 _size{0};
    bool _isPreparing = false;
};

}
