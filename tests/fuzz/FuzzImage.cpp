#include "engine/render/ImageCodec.h"

#include <cstdint>
#include <cstdlib>

using namespace Engine;

/// Any bytes give a picture whose pixels fill its size, or nothing; a decoded picture survives being written and read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small enough that a hostile header cannot take more memory than the fuzzer allows.
    constexpr int LARGEST_SIDE = 1024;
    const auto picture = ImageCodec::Decode({reinterpret_cast<const char*>(data), size}, LARGEST_SIDE);
    if (!picture) return 0;
    if (picture->Width > LARGEST_SIDE || picture->Height > LARGEST_SIDE ||
        picture->Pixels.size() != std::size_t(picture->Width) * std::size_t(picture->Height))
        std::abort();
    const auto again = ImageCodec::Decode(ImageCodec::EncodePng(*picture));
    if (!again || again->Width != picture->Width || again->Height != picture->Height) std::abort();
    return 0;
}
