#pragma once

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Engine {

class Painter;
class RenderTexture;
class Texture;
class Texture2D;

/// Puts each frame on the screen: the cameras' picture, then the overlay renderers, then `OverlayDrawing`.
class Compositor {
public:
    /// For what lies above everything, such as the device's own dialogs. The painter's world is the screen's pixels.
    static inline Event<Painter&> OverlayDrawing;

    /// What the cameras have drawn to the screen. It stays up for as long as none of them draws again.
    /// Nothing until a frame has been drawn.
    static RenderTexture* GetCameraPicture();
    /// Whether the cameras that draw to the screen draw straight into the window in this frame.
    static bool IsDrawingToWindow();
    /// Takes the cameras' last picture out of the window, where they drew it straight, before anything can draw over
    /// it or the cameras stop drawing to the screen.
    static void KeepPicture();
    /// How many times the cameras' picture has been copied out of the window, a screen's worth of work each on the
    /// software renderer.
    static int CountCopiesOutOfWindow();
    /// The pixels that the cameras drew again in the last frame drawn, where they drew only what had changed since
    /// the frame before: none when nothing had. Nothing when they drew it all.
    static const std::optional<std::vector<Rect>>& GetLastRedrawn();

    /// The frame just drawn. Call it before the window shows it, or at any time without a display.
    static std::shared_ptr<Texture2D> ReadScreen();

    /// The step of the RENDER phase. It leaves the screen bound as the device's target.
    static void DrawFrame();
    /// The textures that the next frame will draw with, as far as the scene's renderers tell, drawing nothing.
    static std::unordered_set<const Texture*> ListTexturesToDraw();
};

}
