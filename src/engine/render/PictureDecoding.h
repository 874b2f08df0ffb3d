#pragma once

#include "engine/render/ImageCodec.h"
#include "engine/render/TexelCoverage.h"
#include "engine/resources/Content.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Picture files read and decoded ahead, on threads of their own, while the screen that will draw them is still being
/// set up; the frame that draws one first then only hands its pixels to the device.
namespace Engine::PictureDecoding {

/// One file on its way. A decoded picture that nobody takes within a few seconds is dropped, so that what is loaded
/// and never drawn holds no pixels.
class Pending;

/// A picture as the device takes it: premultiplied, with each smaller level that its texture has.
struct DevicePicture {
    int Width = 0;
    int Height = 0;
    bool IsOpaque = false;
    /// Of the full size; not known for an opaque picture, all of which shows.
    TexelCoverage Coverage;
    /// The full size first, then each level half as wide and high, as the device sizes them.
    std::vector<std::vector<Color32>> Levels;
};

/// Starts reading and decoding the file, and with `levels` also making ready that many levels for the device, so that
/// the frame that first draws the picture only hands them over.
std::shared_ptr<Pending> Start(const FileSpan& file, int levels = 0);
/// The picture with straight alpha, waiting for it when it is being decoded, or decoding it here when no thread has
/// begun it yet. None when the file could not be read or decoded, when the picture was dropped, or when it was made
/// ready for the device: the caller then reads it itself.
std::optional<ImageCodec::Picture> Take(Pending& pending);
/// The same, made ready for the device with the levels asked for at the start, here if need be.
std::optional<DevicePicture> TakeForDevice(Pending& pending);
/// Whether a thread has finished with the file, so that taking it waits for nothing.
bool IsDone(const Pending& pending);
/// Waits until a thread has finished with any of the files, for `seconds` at most. Answers whether one has.
bool WaitForAny(const std::vector<std::shared_ptr<Pending>>& pendings, double seconds);

/// The bytes of the pictures decoded and not yet taken, for telling where the memory goes.
size_t CountWaitingBytes();
/// The pictures queued or being decoded now, whose files and pixels are on their way into memory.
int CountInFlight();

/// Turns straight alpha into premultiplied, which filters without a fringe around a shape. Answers whether all the
/// pixels are opaque.
bool Premultiply(Color32* pixel, const Color32* end);
/// Back to straight alpha from premultiplied.
void Unpremultiply(Color32* pixel, const Color32* end);
/// Pixels with straight alpha, half as wide and high `halvings` times over, each the mean of those it covers without
/// darkening the edges; `width` and `height` become the new size. Touches no engine object, so any thread may call it.
std::vector<Color32> HalveStraight(std::vector<Color32> pixels, int& width, int& height, int halvings);
/// The next smaller level of premultiplied rows: each pixel is the mean of the two by two below it, and an odd last
/// row or column is left out, as the device sizes its levels.
std::vector<Color32> HalveRows(const std::vector<Color32>& rows, int width, int height);

}
