#pragma once

#include "engine/core/Enums.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

class Graphic;
class Mask;
class RectTransform;

/// `OVERLAY` lies over every camera in screen pixels; `CAMERA` fills the view of `worldCamera`, `planeDistance` in
/// front of it; `WORLD` is an ordinary object with the size of its own rectangle.
enum class eRenderMode { OVERLAY, CAMERA, WORLD };
ENUM_NAMES(eRenderMode, OVERLAY, CAMERA, WORLD)

/// The root of a tree of screen-space elements, which it lays out and draws, in hierarchy order, as one renderer. A
/// canvas inside another is drawn by the outer one.
class UiCanvas : public Renderer {
public:
    static void Describe(Fields<UiCanvas>& fields);

    /// What one element of the tree looks like in this frame's drawing, and which touches it may take.
    struct Entry {
        Ref<Graphic> Source;
        /// Nothing shows outside it, in world space.
        std::optional<Rect> Clip;
        float Alpha = 1;
        bool BlocksRaycasts = true;
        /// False for the graphic of a mask that hides it: it still takes touches.
        bool IsShown = true;
        /// The shaped masks above it, the innermost last.
        std::vector<Ref<Mask>> Masks;
    };

    /// Enabled root canvases, the one drawn last first: the order in which they take touches.
    static std::vector<Ref<UiCanvas>> GetRootsByTouchOrder();

    eRenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(eRenderMode mode);
    /// Draws a `CAMERA` canvas, and turns the screen's pixels into a `WORLD` canvas's plane. Without one, the first
    /// enabled camera serves.
    Ref<Camera> GetWorldCamera() const;
    void SetWorldCamera(Ref<Camera> camera) { m_WorldCamera = std::move(camera); }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    /// Units of the canvas per screen pixel of an overlay, or per world unit of a camera canvas.
    float GetScaleFactor() const;
    /// An overlay scales so that the screen is this many of its units high; 0 keeps it at one unit a pixel.
    float GetReferenceHeight() const { return m_ReferenceHeight; }
    void SetReferenceHeight(float height) { m_ReferenceHeight = height; }

    bool IsRootCanvas() const;
    Ref<UiCanvas> GetRootCanvas() const;
    Ref<RectTransform> GetRectTransform() const;

    /// The elements as last drawn or refreshed, in drawing order.
    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    /// Lays out, sizes and collects the tree now, as each frame does before drawing.
    void Refresh();

    /// A point of the screen, in pixels, on the plane of an element of this canvas. Nothing when it misses the plane.
    std::optional<Vector3> ScreenToWorld(Vector2 screenPoint) const;
    Vector2 WorldToScreen(Vector3 worldPoint) const;

    Bounds GetLocalBounds() const override;
    bool IsSeenBy(const Camera& camera) const override;
    bool IsOverlay() const override;
    void Draw(Painter& painter) override;

    /// Lays out and refreshes every root canvas; the engine runs it in the layout phase of each frame.
    static void RefreshAll();

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void PlaceOnScreen();
    void Collect(SceneObject& object, std::optional<Rect> clip, float alpha, bool blocks, std::vector<Ref<Mask>> masks);
    /// Draws the entries from `first` that share its innermost mask into a picture of the mask's area, then that
    /// picture cut by the mask. Answers the index after them.
    size_t DrawMasked(Painter& painter, size_t first);

    eRenderMode m_RenderMode = eRenderMode::OVERLAY;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100;
    float m_ReferenceHeight = 0;
    std::vector<Entry> m_Entries;
};

}
