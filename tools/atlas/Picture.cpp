#include "Picture.h"

#include "SourceError.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace Atlas {

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A picture's pixels in one of the file's own layouts: its rows of bytes before filtering, and its colour table.
struct Layout {
    std::uint8_t ColourType = 6;
    std::uint8_t BitDepth = 8;
    /// How far back filtering looks for "the pixel to the left": a whole pixel, and at least a byte.
    int Step = 4;
    size_t RowBytes = 0;
    Bytes Rows;
    Bytes Palette, Alphas;
};

constexpr std::uint8_t GREY_ALPHA = 4, TRUE_COLOUR_ALPHA = 6, INDEXED = 3;

Layout TrueColour(const Picture& picture) {
    Layout layout{TRUE_COLOUR_ALPHA, 8, 4, size_t(picture.GetWidth()) * 4, {}, {}, {}};
    layout.Rows.reserve(layout.RowBytes * picture.GetHeight());
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const Pixel& pixel = picture.At(x, y);
            layout.Rows.insert(layout.Rows.end(), {pixel.Red, pixel.Green, pixel.Blue, pixel.Alpha});
        }
    }
    return layout;
}

/// Grey with alpha, where every pixel is a shade of grey.
std::optional<Layout> Grey(const Picture& picture) {
    Layout layout{GREY_ALPHA, 8, 2, size_t(picture.GetWidth()) * 2, {}, {}, {}};
    layout.Rows.reserve(layout.RowBytes * picture.GetHeight());
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const Pixel& pixel = picture.At(x, y);
            if (pixel.Red != pixel.Green || pixel.Red != pixel.Blue) return std::nullopt;
            layout.Rows.insert(layout.Rows.end(), {pixel.Red, pixel.Alpha});
        }
    }
    return layout;
}

std::uint32_t Key(const Pixel& pixel) {
    return std::uint32_t(pixel.Red) << 24 | pixel.Green << 16 | pixel.Blue << 8 | pixel.Alpha;
}

/// A colour table of the picture's own colours, most used first, where it has no more than a table holds; the
/// indices take as few bits as the number of colours allows. Each entry keeps its alpha, so the pixels stay exact.
std::optional<Layout> Indexed(const Picture& picture) {
    std::map<std::uint32_t, size_t> counts;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (++counts[Key(picture.At(x, y))] == 1 && counts.size() > 256) return std::nullopt;
        }
    }
    std::vector<std::pair<size_t, std::uint32_t>> colours;
    for (const auto& [colour, count] : counts)
        colours.emplace_back(count, colour);
    std::ranges::stable_sort(colours, std::greater{}, &std::pair<size_t, std::uint32_t>::first);

    const std::uint8_t depth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
    const size_t width = size_t(picture.GetWidth());
    Layout layout{INDEXED, depth, 1, (width * depth + 7) / 8, {}, {}, {}};
    std::map<std::uint32_t, std::uint8_t> indices;
    for (const auto& [count, colour] : colours) {
        indices[colour] = std::uint8_t(indices.size());
        layout.Palette.insert(layout.Palette.end(),
                              {std::uint8_t(colour >> 24), std::uint8_t(colour >> 16), std::uint8_t(colour >> 8)});
        layout.Alphas.push_back(std::uint8_t(colour));
    }
    layout.Rows.assign(layout.RowBytes * picture.GetHeight(), 0);
    const int perByte = 8 / depth;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        std::uint8_t* row = layout.Rows.data() + size_t(y) * layout.RowBytes;
        for (size_t x = 0; x < width; ++x) {
            const int shift = 8 - depth * int(x % perByte + 1);
            row[x / perByte] |= std::uint8_t(indices[Key(picture.At(int(x), y))] << shift);
        }
    }
    return layout;
}

enum Filter : std::uint8_t { NONE, SUB, UP, AVERAGE, PAETH };

std::uint8_t Predict(Filter filter, int left, int above, int aboveLeft) {
    switch (filter) {
    case NONE: return 0;
    case SUB: return std::uint8_t(left);
    case UP: return std::uint8_t(above);
    case AVERAGE: return std::uint8_t((left + above) / 2);
    case PAETH: {
        const int guess = left + above - aboveLeft;
        const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above),
                  toAboveLeft = std::abs(guess - aboveLeft);
        if (toLeft <= toAbove && toLeft <= toAboveLeft) return std::uint8_t(left);
        return std::uint8_t(toAbove <= toAboveLeft ? above : aboveLeft);
    }
    }
    return 0;
}

/// Writes the filter's byte and the row as it leaves the filter.
void FilterRow(Filter filter, const std::uint8_t* row, const std::uint8_t* above, size_t size, int step,
               std::uint8_t* out) {
    *out++ = filter;
    for (size_t i = 0; i < size; ++i) {
        const int left = i >= size_t(step) ? row[i - step] : 0;
        const int up = above ? above[i] : 0;
        const int upLeft = above && i >= size_t(step) ? above[i - step] : 0;
        out[i] = std::uint8_t(row[i] - Predict(filter, left, up, upLeft));
    }
}

/// How far a filtered row is from all zeros, reading each byte as signed: the smaller, the better it usually deflates.
size_t Spread(const std::uint8_t* row, size_t size) {
    size_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += std::abs(int(std::int8_t(row[i])));
    return sum;
}

/// The rows with one filter throughout, or with `ADAPTIVE` the filter that leaves each row smallest.
constexpr int ADAPTIVE = 5;

Bytes Filtered(const Layout& layout, int choice) {
    const size_t height = layout.Rows.size() / layout.RowBytes, stride = layout.RowBytes + 1;
    Bytes filtered(height * stride);
    Bytes trial(stride);
    for (size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = layout.Rows.data() + y * layout.RowBytes;
        const std::uint8_t* above = y > 0 ? row - layout.RowBytes : nullptr;
        std::uint8_t* out = filtered.data() + y * stride;
        if (choice != ADAPTIVE) {
            FilterRow(Filter(choice), row, above, layout.RowBytes, layout.Step, out);
            continue;
        }
        size_t best = SIZE_MAX;
        for (const Filter filter : {NONE, SUB, UP, AVERAGE, PAETH}) {
            FilterRow(filter, row, above, layout.RowBytes, layout.Step, trial.data());
            if (const size_t spread = Spread(trial.data() + 1, layout.RowBytes); spread < best) {
                best = spread;
                std::ranges::copy(trial, out);
            }
        }
    }
    return filtered;
}

Bytes Deflate(const Bytes& data, int level) {
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(level), &libdeflate_free_compressor);
    Bytes packed(libdeflate_zlib_compress_bound(compressor.get(), data.size()));
    packed.resize(libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), packed.data(), packed.size()));
    return packed;
}

void PutNumber(Bytes& bytes, std::uint32_t number) {
    bytes.insert(bytes.end(), {std::uint8_t(number >> 24), std::uint8_t(number >> 16), std::uint8_t(number >> 8),
                               std::uint8_t(number)});
}

void PutChunk(Bytes& file, const char* type, const Bytes& data) {
    PutNumber(file, std::uint32_t(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    PutNumber(file, libdeflate_crc32(0, file.data() + start, file.size() - start));
}

Bytes FileOf(const Picture& picture, const Layout& layout, const Bytes& pixelData) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutNumber(header, std::uint32_t(picture.GetWidth()));
    PutNumber(header, std::uint32_t(picture.GetHeight()));
    header.insert(header.end(), {layout.BitDepth, layout.ColourType, 0, 0, 0});
    PutChunk(file, "IHDR", header);
    if (!layout.Palette.empty()) {
        PutChunk(file, "PLTE", layout.Palette);
        PutChunk(file, "tRNS", layout.Alphas);
    }
    PutChunk(file, "IDAT", pixelData);
    PutChunk(file, "IEND", {});
    return file;
}

/// Levels of the deflater: a quick one to compare layouts and filters by, and its slowest and smallest for the file.
constexpr int TRIAL_LEVEL = 6, FINAL_LEVEL = 12;

}

/// Drawn art is mostly flat colour and clear margins. Each layout that keeps its pixels exactly is tried with each
/// filter throughout and with the filter that suits each row, and the smallest is deflated at the slowest level: a
/// twentieth smaller than rows left unfiltered at zlib's highest level, and a picture of greys or few colours often a
/// quarter.
std::vector<std::uint8_t> Picture::ToPng() const {
    std::vector<Layout> layouts;
    if (std::optional<Layout> indexed = Indexed(*this)) layouts.push_back(std::move(*indexed));
    if (std::optional<Layout> grey = Grey(*this)) layouts.push_back(std::move(*grey));
    layouts.push_back(TrueColour(*this));

    const Layout* bestLayout = nullptr;
    Bytes bestRows;
    size_t bestSize = SIZE_MAX;
    for (const Layout& layout : layouts) {
        for (int choice = NONE; choice <= ADAPTIVE; ++choice) {
            Bytes rows = Filtered(layout, choice);
            const size_t size = Deflate(rows, TRIAL_LEVEL).size() + layout.Palette.size() + layout.Alphas.size();
            if (size < bestSize) {
                bestSize = size;
                bestLayout = &layout;
                bestRows = std::move(rows);
            }
        }
    }
    return FileOf(*this, *bestLayout, Deflate(bestRows, FINAL_LEVEL));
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
    const Bytes bytes = ToPng();
    std::FILE* output = std::fopen(file.c_str(), "wb");
    if (!output) throw SourceError(file, std::strerror(errno));
    const bool isWritten = std::fwrite(bytes.data(), 1, bytes.size(), output) == bytes.size();
    if (std::fclose(output) != 0 || !isWritten) throw SourceError(file, "the picture could not be written");
}

}
