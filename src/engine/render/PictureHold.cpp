#include "engine/render/PictureHold.h"

#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/render/Compositor.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/HeapReturn.h"

namespace Engine::PictureHold {

namespace {

/// The frames after a build in which the scene's new renderers usually draw first: some start in the frame after it.
constexpr int WATCHED_FRAMES = 10;
/// A held frame draws nothing: it can spend a part of a frame's time waiting for a picture still being decoded, which
/// a frame paced by the clock would spend waiting for its turn anyway.
constexpr double DECODE_WAIT_SECONDS = 0.008;

int s_WatchedFrom = -1;
int s_WatchedUntil = -1;
int s_HeldInARow = 0;
double s_HeldSince = 0;
int s_HeldCount = 0;

void Forget() {
    s_WatchedFrom = s_WatchedUntil = -1;
    s_HeldInARow = 0;
    s_HeldCount = 0;
}

REGISTER_HOOK(ENGINE_START, Forget);

}

void Watch() {
    s_WatchedFrom = Time::Frame();
    s_WatchedUntil = s_WatchedFrom + WATCHED_FRAMES;
}

bool IsHeld() {
    // A run of held frames goes on past the frames watched, until what it waits for is there or it has lasted long
    // enough: otherwise the frame after them would wait for every picture still decoding and hand it over whole.
    if (Time::Frame() > s_WatchedUntil && s_HeldInARow == 0) {
        s_HeldInARow = 0;
        return false;
    }
    // What the screen that left drew goes first, so that its pictures and the new ones are not on the device together.
    HeapReturn::GiveBackUnshownWhenDue();
    // The frame that builds the scene has enough to do: it hands nothing over, and is held if anything is missing.
    const size_t band = Time::Frame() == s_WatchedFrom ? 0 : BAND_BYTES;
    bool isAnyLeft = false;
    const int sent = Texture2D::HandOverDecoded(Compositor::ListTexturesToDraw(), band, isAnyLeft, DECODE_WAIT_SECONDS);
    const bool isHeldTooLong =
        s_HeldInARow >= MAX_HELD || (s_HeldInARow > 0 && Time::Real() - s_HeldSince >= MAX_HELD_SECONDS);
    // A frame that handed some over is not drawn as well: the next draws with all that is ready.
    if ((sent == 0 && !isAnyLeft) || isHeldTooLong) {
        s_HeldInARow = 0;
        return false;
    }
    if (s_HeldInARow++ == 0) s_HeldSince = Time::Real();
    ++s_HeldCount;
    return true;
}

int CountHeld() { return s_HeldCount; }

}
