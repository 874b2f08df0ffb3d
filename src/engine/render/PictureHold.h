#pragma once

/// A screen that has just been built draws pictures whose pixels are often still being decoded on other threads: its
/// first frame would wait for them, and then hand them all to the device at once. For a few frames after a scene is
/// built, a picture that would wait is not drawn, and the one on the screen stays up, the screen that left or the
/// mask over the change, while the pixels that are ready go to the device a band at a time in the frames after the
/// one that built it: a picture larger than a band goes in rows over several frames.
namespace Engine::PictureHold {

/// How long the picture on the screen may stay, at most, by the clock and by the frames held one after another.
constexpr double MAX_HELD_SECONDS = 0.15;
constexpr int MAX_HELD = 30;
/// About how much of the pictures goes to the device in each frame held.
constexpr size_t BAND_BYTES = size_t{6} << 20;

/// Watches the frames that follow, for a scene that is being built.
void Watch();
/// Whether this frame's picture is to be left out, with the last one staying on the screen. Hands the device what it
/// can meanwhile. Call it once a frame, before drawing.
bool IsHeld();
/// How many pictures have been held since the engine started.
int CountHeld();

}
