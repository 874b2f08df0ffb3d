#pragma once

#include "engine/core/Color32.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// PNG and JPEG. Pixels have straight alpha and come in rows from the bottom up.
namespace Engine::ImageCodec {

struct Picture {
    int Width = 0;
    int Height = 0;
    bool HasAlpha = false;
    std::vector<Color32> Pixels;
};

/// The longest side that a texture may have.
inline constexpr int LARGEST_SIDE = 8192;

/// Nothing for damaged bytes, another kind of file, or a picture with a side longer than `largestSide`.
std::optional<Picture> Decode(std::string_view bytes, int largestSide = LARGEST_SIDE);
/// The size, without pixels, from the first `PNG_HEADER_SIZE` bytes of a PNG file.
std::optional<Picture> ReadPngHeader(std::string_view bytes);
inline constexpr int PNG_HEADER_SIZE = 24;

/// Empty for an empty picture.
std::string EncodePng(const Picture& picture);

}
