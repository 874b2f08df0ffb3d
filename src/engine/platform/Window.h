#pragma once

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

#include <string>

namespace Engine {

struct ApplicationOptions;

/// The one window and its OpenGL ES 3.0 context. Without a display (in tests) both are made only when first drawn to.
class Window {
public:
    static inline Event<> Resized;
    /// Raised before the game itself changes the window's size, while the window still holds its last picture.
    static inline Event<> Resizing;

    /// In pixels; never zero.
    static Vector2Int GetSize();
    static float GetAspect();
    /// 132 at a height of 768 pixels or less, and in proportion above.
    static float GetDpi();
    static Rect GetSafeArea();
    static void Resize(Vector2Int size);
    static bool IsFullscreen();
    static void SetFullscreen(bool isFullscreen);
    /// To the background, as the task bar would; restoring the window brings the program back where it was.
    static void Minimize();

    /// Makes the context current, creating it if need be. Throws `Error` when there can be none.
    static void MakeCurrent();
    static bool HasContext();
    static void* GetGlFunction(const char* name);

    static bool IsScreenSleepAllowed();
    static void SetScreenSleepAllowed(bool isAllowed);

private:
    friend class Application;

    static void Open(const ApplicationOptions& options);
    static void Close();
    /// Passes on what has happened, waiting this long for something to.
    static void PumpEvents(int waitMilliseconds);
    static void Present();
};

}
