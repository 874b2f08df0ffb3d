/*
 * Resizes a texture on the CPU, pixel by pixel, into a new ARGB32 texture. Process checks its
 * argument and hands the stored size to SampleBicubic, which builds one AxisTaps for each row and
 * one for each pixel and blends two readings of the source. Four bilinear reads take the place of
 * the sixteen texel reads of a full bicubic filter.
 */
#include "framework/crosspromo/network/BicubicTexture2DProcessor.h"

#include "engine/render/Texture2D.h"

#include <cmath>

namespace Kelto::CrossPromo::Textures {

namespace {

/// Catmull-Rom weights and tap positions along one axis, for the position p in output pixels.
struct AxisTaps {
    // s0 and s1 are the merged weights of the two taps and sum to 1; t0 and t1 are the tap
    // positions as fractions of the size.
    float s0, s1, t0, t1;

    AxisTaps(float p, float size) {
        // For a whole p, f is 0.5: w0 and w3 are -0.0625 and w1 is 0.5625, so s0 and s1 are both
        // 0.5 and the taps lie at p - 0.375 and p + 0.375 before the division.
        const float tc = std::floor(p - 0.5f) + 0.5f;
        const float f = p - tc;
        const float f2 = f * f, f3 = f2 * f;
        const float w0 = f2 - (f + f3) / 2;
        const float w1 = 1.5f * f3 - 2.5f * f2 + 1;
        const float w3 = (f3 - f2) / 2;
        s0 = w0 + w1;
        s1 = 1 - w0 - w1;
        t0 = (tc - 1 + w1 / s0) / size;
        t1 = (tc + 1 + w3 / s1) / size;
    }
};

/// Clamps to 0..1 and rounds to the nearest byte, halves to even.
Color Quantize(Color color) { return Color32::FromColor(color).ToColor(); }

}

std::shared_ptr<Texture2D> BicubicTexture2DProcessor::Process(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) throw ArgumentNullError("texture");
    return SampleBicubic(texture, m_Size);
}

std::shared_ptr<Texture2D> BicubicTexture2DProcessor::SampleBicubic(const std::shared_ptr<Texture2D>& source,
                                                                    Vector2 size) {
    if (!source) throw ArgumentNullError("texture");
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    auto result = std::make_shared<Texture2D>(std::max(width, 0), std::max(height, 0), eTextureFormat::ARGB32, false);
    // Leaving here keeps a zero width or height out of the divisions below.
    if (width <= 0 || height <= 0) return result;
    const std::vector<Color32>& pixels = source->GetPixels32();
    const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
    std::vector<Color32> output(static_cast<std::size_t>(width) * height);

    for (int y = 0; y < height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(height);
        const AxisTaps ty(size.y * v, size.y);
        const int iy = static_cast<int>(v * static_cast<float>(sourceHeight));
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const AxisTaps tx(size.x * u, size.x);
            // u stays below 1, so truncation picks a column inside the source: four output columns
            // over a source two wide give 0, 0, 1, 1.
            const int ix = static_cast<int>(u * static_cast<float>(sourceWidth));
            const Color nearest = pixels[static_cast<std::size_t>(iy) * sourceWidth + ix].ToColor();

            const Color a = Quantize(nearest * (tx.s0 * ty.s0 + tx.s1 * ty.s0 + tx.s0 * ty.s1 + tx.s1 * ty.s1));
            // The four products sum to 1 apart from rounding, so this is the nearest pixel itself.
            const Color b = source->GetPixelBilinear(tx.t0, ty.t0) * (tx.s0 * ty.s0) +
                            source->GetPixelBilinear(tx.t1, ty.t0) * (tx.s1 * ty.s0) +
                            source->GetPixelBilinear(tx.t0, ty.t1) * (tx.s0 * ty.s1) +
                            source->GetPixelBilinear(tx.t1, ty.t1) * (tx.s1 * ty.s1);
            output[static_cast<std::size_t>(y) * width + x] = Color32::FromColor(a + (b - a) * 0.5f);
        }
    }
    result->SetPixels32(output);
    return result;
}

}
