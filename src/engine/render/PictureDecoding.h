#pragma once

#include "engine/render/ImageCodec.h"

#include <memory>
#include <optional>
#include <string>

/// Picture files read and decoded ahead, on threads of their own, while the screen that will draw them is still being
/// set up; the frame that draws one first then only hands its pixels to the device.
namespace Engine::PictureDecoding {

/// One file on its way. A decoded picture that nobody takes within a few seconds is dropped, so that what is loaded
/// and never drawn holds no pixels.
class Pending;

/// Starts reading and decoding the file.
std::shared_ptr<Pending> Start(const std::string& path);
/// The picture, waiting for it when it is being decoded, or decoding it here when no thread has begun it yet. None
/// when the file could not be read or decoded, or when the picture was dropped: the caller then reads it itself.
std::optional<ImageCodec::Picture> Take(Pending& pending);

}
