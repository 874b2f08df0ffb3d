#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Atlas {

struct Pixel {
    std::uint8_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
};

/// A rectangle of whole pixels or units, with y pointing down as in SVG.
struct Area {
    int X = 0, Y = 0, Width = 0, Height = 0;

    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
};

/// Pixels with straight alpha, top row first.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height) : m_Width(width), m_Height(height), m_Pixels(size_t(width) * height) {}

    /// Converts a surface in Cairo's premultiplied ARGB form.
    static Picture FromPremultiplied(const unsigned char* rows, int stride, int width, int height);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    Pixel& At(int x, int y) { return m_Pixels[size_t(y) * m_Width + x]; }
    const Pixel& At(int x, int y) const { return m_Pixels[size_t(y) * m_Width + x]; }

    bool IsOpaque() const;
    /// The smallest area that holds every visible pixel; empty for a blank picture.
    Area GetVisibleArea() const;

    /// Copies `source` in at (x, y) and repeats its edges `border` pixels outwards, so filtering reads no neighbour.
    void Paste(const Picture& source, int x, int y, int border);

    /// The picture as a PNG file: in the smallest of the layouts that keep every pixel, alpha included.
    std::vector<std::uint8_t> ToPng() const;
    void SavePng(const std::filesystem::path& file) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<Pixel> m_Pixels;
};

}
