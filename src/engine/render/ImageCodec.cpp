/*
 * Turns PNG and JPEG bytes into bottom-up RGBA pixels, and such pixels into PNG bytes. `Decode`
 * chooses by the PNG signature and hands everything else to the JPEG decoder, which refuses what
 * it cannot read. Both decoders read the header first, pass its size through `Allocate`, and only
 * then decode straight into the picture's pixels. `ReadPngHeader` stops at the size and leaves the
 * pixels empty.
 */
#include "engine/render/ImageCodec.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

namespace Engine::ImageCodec {

namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";
// The libraries read and write the pixel vector as raw bytes, four to a pixel, so a `Color32` must
// have no padding.
static_assert(sizeof(Color32) == 4);

bool SetSize(Picture& picture, unsigned width, unsigned height, int largestSide = LARGEST_SIDE) {
    picture.Width = static_cast<int>(width);
    picture.Height = static_cast<int>(height);
    // A negative limit becomes 0 and refuses every size; cast as it is, it would turn into a huge
    // unsigned number.
    const auto largest = static_cast<unsigned>(std::clamp(largestSide, 0, LARGEST_SIDE));
    return width > 0 && height > 0 && width <= largest && height <= largest;
}

/// The size comes from the file's header, and is checked before any memory is taken for the pixels.
bool Allocate(Picture& picture, unsigned width, unsigned height, int largestSide) {
    if (!SetSize(picture, width, height, largestSide)) {
        return false;
    }
    picture.Pixels.resize(static_cast<size_t>(width) * height);
    return true;
}

bool DecodePng(std::string_view bytes, Picture& picture, int largestSide) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    bool decoded = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) &&
                   Allocate(picture, png.width, png.height, largestSide);
    if (decoded) {
        // This has to come before `format` is overwritten with the wanted layout, which has alpha
        // for every file.
        picture.HasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        png.format = PNG_FORMAT_RGBA;
        png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        // A negative stride makes libpng store the top row last. For a width of 3 it is -12, while
        // the pointer still names the start of the buffer.
        decoded = png_image_finish_read(&png, nullptr, picture.Pixels.data(), -4 * picture.Width, nullptr);
    }
    png_image_free(&png);
    return decoded;
}

/// The library reports an error by a call that must not return. It only warns of a cut or damaged file, which counts
/// too.
struct JpegErrors : jpeg_error_mgr {
    std::jmp_buf escape;

    JpegErrors() {
        // This fills in all the handlers, so the two replacements must follow it.
        jpeg_std_error(this);
        error_exit = [](j_common_ptr jpeg) { std::longjmp(static_cast<JpegErrors*>(jpeg->err)->escape, 1); };
        output_message = [](j_common_ptr) {};
    }
};

bool ReadJpeg(jpeg_decompress_struct& jpeg, JpegErrors& errors, std::string_view bytes, Picture& picture,
              int largestSide) {
    // An error in a library call below comes back here with a value other than 0. The jump runs no
    // destructors, so this function holds nothing that needs one: the picture and the decoder's
    // state belong to the caller, which destroys the state whether this returns true or false.
    if (setjmp(errors.escape) != 0) {
        return false;
    }
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    if (!Allocate(picture, jpeg.image_width, jpeg.image_height, largestSide)) {
        return false;
    }
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    // The library gives rows from the top down, so the first goes into the last place: with a
    // height of 3, y runs 2, 1, 0.
    for (size_t y = jpeg.output_height; y-- > 0;) {
        auto* row = reinterpret_cast<JSAMPROW>(&picture.Pixels[y * jpeg.output_width]);
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    return errors.num_warnings == 0;
}

bool DecodeJpeg(std::string_view bytes, Picture& picture, int largestSide) {
    JpegErrors errors;
    jpeg_decompress_struct jpeg{};
    jpeg.err = &errors;
    const bool decoded = ReadJpeg(jpeg, errors, bytes, picture, largestSide);
    jpeg_destroy_decompress(&jpeg);
    return decoded;
}

}

std::optional<Picture> Decode(std::string_view bytes, int largestSide) {
    Picture picture;
    if (bytes.starts_with(PNG_SIGNATURE) ? DecodePng(bytes, picture, largestSide)
                                         : DecodeJpeg(bytes, picture, largestSide)) {
        return picture;
    }
    return std::nullopt;
}

std::optional<Picture> ReadPngHeader(std::string_view bytes) {
    const auto numberAt = [&](int offset) {
        return png_get_uint_32(reinterpret_cast<png_const_bytep>(bytes.data() + offset));
    };
    Picture picture;
    // The length is tested first, so `numberAt` never reads past the end. After the signature's 8
    // bytes come the first chunk's length and type, 4 bytes each, which puts the width at 16 and
    // the height at 20.
    if (bytes.size() >= PNG_HEADER_SIZE && bytes.starts_with(PNG_SIGNATURE) &&
        SetSize(picture, numberAt(16), numberAt(20))) {
        return picture;
    }
    return std::nullopt;
}

std::string EncodePng(const Picture& picture) {
    if (picture.Pixels.empty()) {
        return {};
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(picture.Width);
    png.height = static_cast<png_uint_32>(picture.Height);
    png.format = PNG_FORMAT_RGBA;
    // Photos are saved while the child waits.
    png.flags = PNG_IMAGE_FLAG_FAST;
    // This is an upper bound. Writing replaces `size` with the bytes really used, and the string
    // is then cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    const bool written =
        png_image_write_to_memory(&png, bytes.data(), &size, 0, picture.Pixels.data(), -4 * picture.Width, nullptr);
    bytes.resize(written ? size : 0);
    return bytes;
}

}
