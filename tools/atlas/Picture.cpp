#include "Picture.h"

#include "SourceError.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace Atlas {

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
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = m_Width;
    image.height = m_Height;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, m_Pixels.data(), 0, nullptr))
        throw SourceError(file, image.message);
}

}
