#include "Picture.h"

#include "SourceError.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace Atlas {

namespace {

/// Rows left unfiltered and deflated at the highest level: for the flat colours and wide clear margins of drawn art,
/// that is a sixth smaller than the filter that libpng picks for each row, and it decodes the same pixels.
bool WritePng(std::FILE* output, int width, int height, const Pixel* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool isWritten = false;
    // libpng reports its errors by jumping back here.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, output);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + size_t(y) * width));
        png_write_end(png, nullptr);
        isWritten = true;
    }
    png_destroy_write_struct(&png, &info);
    return isWritten;
}

}

Picture Picture::FromPremultiplied(const unsigned char* rows, int stride, int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, rows + size_t(y) * stride + x * sizeof argb, sizeof argb);
            const unsigned alpha = argb >> 24;
            if (alpha == 0) continue;
            const auto channel = [&](int shift) {
                const unsigned value = argb >> shift & 255;
                return std::uint8_t(alpha == 255 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha));
            };
            picture.At(x, y) = {channel(16), channel(8), channel(0), std::uint8_t(alpha)};
        }
    }
    return picture;
}

bool Picture::IsOpaque() const {
    return std::ranges::all_of(m_Pixels, [](const Pixel& pixel) { return pixel.Alpha == 255; });
}

Area Picture::GetVisibleArea() const {
    int left = m_Width, top = m_Height, right = 0, bottom = 0;
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            if (At(x, y).Alpha == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return right == 0 ? Area{} : Area{left, top, right - left, bottom - top};
}

void Picture::Paste(const Picture& source, int x, int y, int border) {
    for (int row = -border; row < source.m_Height + border; ++row) {
        const int sourceRow = std::clamp(row, 0, source.m_Height - 1);
        for (int column = -border; column < source.m_Width + border; ++column)
            At(x + column, y + row) = source.At(std::clamp(column, 0, source.m_Width - 1), sourceRow);
    }
}

void Picture::SavePng(const std::filesystem::path& file) const {
    std::FILE* output = std::fopen(file.c_str(), "wb");
    if (!output) throw SourceError(file, std::strerror(errno));
    const bool isWritten = WritePng(output, m_Width, m_Height, m_Pixels.data());
    if (std::fclose(output) != 0 || !isWritten) throw SourceError(file, "the picture could not be written");
}

}
