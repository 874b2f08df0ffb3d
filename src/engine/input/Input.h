#pragma once

#include "engine/core/Enums.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class eFingerPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };
ENUM_NAMES(eFingerPhase, BEGAN, MOVED, STATIONARY, ENDED, CANCELED)

/// One finger in one frame. Positions are in pixels from the bottom left.
struct Finger {
    /// The lowest number that was free when it came down.
    int Id = 0;
    eFingerPhase Phase = eFingerPhase::BEGAN;
    Vector2 Position{0};
    Vector2 Delta{0};
    /// The frame's length: never zero.
    float DeltaTime = 0;
    int TapCount = 1;
    /// The frame whose picture was on the screen when this phase came in: what the player saw under the finger. A
    /// slow machine draws the next picture before it reads the finger, so a moving scene may have gone on since.
    int SeenFrame = 0;
    /// When this phase was reported, in real time: a slow machine takes in what came while it drew all at once, in
    /// frames that follow each other at once, and only this keeps how far apart in time the finger's doings were.
    double ReportedAt = 0;
    /// When the window was looked at before the look that brought this phase: the finger did it at some moment
    /// between the two. The same as `ReportedAt` where nothing tells of the window's looks.
    double LookedBefore = 0;

    bool IsLifted() const { return Phase == eFingerPhase::ENDED || Phase == eFingerPhase::CANCELED; }
};

struct MouseState {
    Vector2 Position{0};
    Vector2 Wheel{0};
    bool IsHeld = false;
    bool WasPressed = false;
    /// Not set when the press was cancelled.
    bool WasReleased = false;
};

/// `BACK` is Escape; `LEFT` also tilts the device; `CONTROL` gives the mouse a mirrored second finger.
enum class eKey { BACK, LEFT, RIGHT, UP, DOWN, SUBMIT, SPACE, TAB, BACKSPACE, CONTROL };

/// What the player did, fixed for the length of a frame. A finger changes phase once a frame at most, so even the
/// quickest tap shows as a frame of `BEGAN` and a frame of `ENDED`.
class Input {
public:
    /// Everything that touches the screen, the pressed mouse included.
    static const std::vector<Finger>& GetPointers();
    /// The same, but empty while the mouse is alone. With its mirrored twin it is listed, as finger 0.
    static const std::vector<Finger>& GetTouches();
    static const MouseState& GetMouse();

    /// While off, a finger that comes down beside another is ignored.
    static bool IsMultiTouchEnabled();
    static void SetMultiTouchEnabled(bool isEnabled);

    static bool IsKeyHeld(eKey key);
    /// Keys do not repeat.
    static bool WasKeyPressed(eKey key);
    static bool WasKeyReleased(eKey key);
    static const std::string& GetTypedText();

    /// Gravity, in g: x is negative while the device is tilted to the left.
    static Vector3 GetAcceleration();
};

/// Where the window, or a test, reports what happens. It shows in `Input` from the next frame on.
class InputFeed {
public:
    /// `source` is any number that tells this finger from the others that are down.
    static void FingerDown(std::int64_t source, Vector2 position);
    static void FingerMove(std::int64_t source, Vector2 position);
    static void FingerUp(std::int64_t source, Vector2 position);
    static void CancelAll();
    /// The picture of that frame is now on the screen: what is reported from here on was done to it.
    static void PictureShown(int frame);
    /// The window is about to hand over what came in since it was last looked at.
    static void Look();
    /// Hides this frame's input from here on, for something that lies above the game. Cancelled fingers still show.
    static void Withhold();

    static void MouseMove(Vector2 position);
    static void MouseButton(bool isDown);
    static void MouseWheel(Vector2 turn);
    static void Key(eKey key, bool isDown);
    static void Text(std::string_view text);

private:
    friend class Application;

    static void BeginFrame();
};

}
