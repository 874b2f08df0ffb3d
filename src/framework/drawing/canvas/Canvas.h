#pragma once

#include "engine/render/RenderTexture.h"
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class Camera;
class Material;
class Renderer;
class Texture2D;
}

namespace Kelto::Gameplay::Drawing {

class CanvasCamera;

enum class BrushMode { Blend, Erase };
ENUM_NAMES(BrushMode, Blend, Erase)

/// A texture on a quad, into which strokes of brush stamps are painted. Positions are its pixels, from the bottom left.
class Canvas : public SubjectObserver {
public:
    /// The inputs of a stamp: only its position.
    enum class Attrib { AttribVertex, NumAttribs };

    static void Describe(Fields<Canvas>& fields);

    static std::shared_ptr<RenderTexture>
    CreateCanvasTexture(int width, int height, eRenderTextureFormat format = eRenderTextureFormat::ARGB32);

    /// Shows the painting on the mesh "Quad".
    Ref<Engine::Renderer> Renderer;
    bool ShouldAutomaticallyCreateCanvasTexture = true;
    bool AllowReadWriteOnCanvasTexture = false;
    /// The width and height of an automatic texture; a height of 0 makes it square.
    int CanvasSize = 512;
    int Height = 0;
    bool UseSmoothLine = true;
    /// Does the painting. Until the canvas is created there is none, and nothing is painted.
    Ref<Drawing::CanvasCamera> CanvasCamera;
    std::string TexturePropertyName = "_MainTex";
    Drawing::BrushMode BrushMode = Drawing::BrushMode::Blend;
    /// The distance between two stamps.
    int BrushPixelStep = 3;
    bool RotateBrush = false;
    /// A stamp is as wide on the quad as it is high, however much wider than its texture the quad is stretched, as a
    /// bite is round on a screen of any shape.
    bool KeepsStampsRound = false;

    /// The texture that it was given; an automatic one is known only to `GetPaintedTexture`.
    const std::shared_ptr<RenderTexture>& GetCanvasTexture() const { return _renderTexture; }
    /// Also shows and clears it.
    void SetCanvasTexture(std::shared_ptr<RenderTexture> texture);
    /// Only stores it.
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture) { _renderTexture = std::move(texture); }
    std::shared_ptr<RenderTexture> GetPaintedTexture() const;
    /// A readable copy of the painting. It waits for the graphics device, so keep it out of touch handlers.
    std::shared_ptr<Texture2D> GetTexture2D() const;
    eRenderTextureFormat GetRenderTextureFormat() const { return _renderTextureFormat; }
    void SetRenderTextureFormat(eRenderTextureFormat format) { _renderTextureFormat = format; }
    /// What `Clear` fills it with.
    Color GetCanvasColor() const { return _canvasColor; }
    void SetCanvasColor(Color color) { _canvasColor = color; }

    // The brush

    const std::shared_ptr<Texture2D>& GetBrushTexture() const { return _brushTexture; }
    void SetBrushTexture(std::shared_ptr<Texture2D> texture);
    /// A stamp is as large as the brush texture times this.
    float GetBrushScale() const { return _brushScale; }
    void SetBrushScale(float scale);
    /// In world units. A stamp is square in the canvas's pixels, so on a quad stretched wider than its texture it
    /// is wider than it is high, unless the canvas keeps its stamps round.
    float GetBrushWorldWidth() const;
    float GetBrushWorldHeight() const;
    /// How much narrower and lower a stamp is drawn in the canvas's pixels than the brush: 1 by 1, unless the canvas
    /// keeps its stamps round on a quad stretched more one way than the other.
    Vector2 GetStampStretch() const;
    Color GetBrushColor() const { return _brushColor; }
    /// Turns stamp rotation off.
    void SetBrushColor(Color color);
    /// Glitter: a grey stamp in three colours, each one turned differently.
    void SetBrushColor(Color highlightColor, Color baseColor, Color outlineColor);
    const std::shared_ptr<Material>& GetCustomBrush() const { return _customBrush; }
    /// Counts only before the canvas is created.
    void SetCustomBrush(std::shared_ptr<Material> material) { _customBrush = std::move(material); }
    void SwitchBrushMode(Drawing::BrushMode newMode);
    void EnableBrushRotation(bool enabled);
    /// The source blend factors of the two modes.
    virtual int DefaultBlendMode() const { return 1; }
    virtual int EraseBlendMode() const { return 0; }

    // Painting

    virtual void Clear();
    virtual void Clear(Color color);
    /// The end is left to the next segment, which starts there.
    virtual void RenderLine(Vector2 start, Vector2 end);
    virtual void RenderSmoothLine(Vector2 start, Vector2 end);
    /// Rounds the corner between this segment and the last one of a stroke, whose state the two directions hold.
    virtual void RenderSmoothLine(Vector2 start, Vector2 end, Vector2& bezierLastDirection, Vector2& lastDirection);
    /// Readies the device for the strokes, without painting: the first one costs its frame no more than the rest.
    virtual void PrepareBrush();
    /// For a subclass whose texture shows something besides the strokes; the canvas itself has nothing to redo.
    virtual void RefreshTexture() {}
    void ResetRenderSmoothLine() { ResetRenderSmoothLine(BezierLastDirection, LastDirection); }
    static void ResetRenderSmoothLine(Vector2& bezierLastDirection, Vector2& lastDirection);

    /// Takes the other's size and look, with a blank texture of its own.
    virtual void ApplyCanvasProperties(const Canvas& originalCanvas);
    Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture) const;
    Vector2 WorldPositionToTexturePosition(Vector3 worldPosition, Ref<Camera> camera, bool& isInsideTexture,
                                           int textureWidth, int textureHeight, Vector2 textureScale) const;
    /// The point of the world at the middle of one of its pixels.
    Vector3 TexturePositionToWorldPosition(Vector2 texturePosition) const;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    virtual Ref<Drawing::CanvasCamera> CreateCamera();
    // Moments of a render for a subclass to hook into; the companion camera does all of it for the canvas itself.
    virtual void OnDraw() {}
    virtual void SetupUniforms() {}
    virtual void UpdateBrushTexture();
    virtual void UpdateBrushColor();
    virtual void UpdateCanvasRenderTexture();
    virtual void UpdateCanvasTexture() {}
    virtual void UpdateModelViewProjectionMatrix() {}
    /// For a subclass that needs `GetCanvasTexture` although its texture is automatic. Call it before `WhenCreated`.
    void CreateSquareCanvasTexture();

    Vector2 BezierLastDirection{0};
    Vector2 LastDirection{0};

private:
    /// Stamp centres. All canvases share it, since each render uses it up at once.
    static inline std::vector<Vector2> VertexBuffer;

    std::shared_ptr<RenderTexture> _renderTexture;
    eRenderTextureFormat _renderTextureFormat = eRenderTextureFormat::ARGB32;
    Color _canvasColor = Color::White();
    std::shared_ptr<Texture2D> _brushTexture;
    Color _brushColor{1, 0, 0, 1};
    float _brushScale = 1;
    std::shared_ptr<Material> _customBrush;
};

}
