#pragma once

#include <memory>

/// What the game frees stays with the C library's heap, which hands little of it back to the system by itself: the
/// memory of a dessert would stay with the game at the menu. This hands it back, on the background thread.
namespace Engine::HeapReturn {

/// Hands the free memory back once the game has run a while without calling again, and no finger is on the screen:
/// the frames of a change of screen, which free the most, are then over.
void GiveBackSoon();
/// The same, and with it the device's copies of the pictures that were not drawn in between and the decoded sounds
/// that were not started, from files that can be read again: for a screen that stays a while, such as a menu, after
/// one that drew and played much else. What the screen lets go of in the seconds after, such as the decoded pictures
/// that it never drew, goes back a few seconds later.
void GiveBackWithPicturesSoon();
/// The same, and with them the drawing programs compiled for what was not drawn in between, and what the device's
/// compiler keeps between compiles: for the menu, to which one dessert after another returns, each leaving the
/// programs of its own pictures and effects behind.
void GiveBackWithProgramsSoon();
/// Hands back, before the next frame draws, the device's copies of the pictures that it will not draw, from files that
/// can be read again: for a screen that has just taken the place of another, so that those of the one that left are
/// gone before its own reach the device.
void GiveBackUnshownPictures();
/// Hands them back now when that was asked for and has not been done yet; the next drawn frame does it otherwise.
void GiveBackUnshownWhenDue();
/// The same for a screen that follows another of a series, such as a dessert's steps: the pictures handed back are
/// those that neither it nor the screen before it has drawn, which the series may well not show again.
void GiveBackEarlierPicturesSoon();
/// Holds what is given until the free memory next goes back, and lets go of it then, on the main thread: for what a
/// screen that has left no longer needs, such as a dessert's photos, whose freeing should not weigh on the frames of
/// the change of screen.
void LetGoWhenDue(std::shared_ptr<const void> held);
/// How many things are held to be let go of, for the tests.
int CountHeld();
/// Whether a return has been asked for, or follows one, and is still to come: until then the memory is on its way back.
bool IsDue();

}
