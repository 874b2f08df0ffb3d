/*
 * Encodes generated pictures with Atlas::Picture, decodes the bytes with the engine's own codec
 * and demands every channel of every pixel back unchanged. Each case paints pixels that suit one
 * PNG layout, and the colour type is read from the encoded bytes before the pixels are compared,
 * so a case fails if the encoder picks another layout even when the picture survives.
 */
#include "atlas/Picture.h"
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace Testing {
namespace {

using Atlas::Pixel;

struct Case {
    const char* Name;
    int Width, Height;
    std::function<Pixel(int x, int y)> PixelAt;
    /// The PNG colour type that keeps these pixels smallest: 3 a colour table, 4 grey with alpha, 6 full colour.
    int ColourType;
};

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 255); }

/// The same scattered number for the same place, so that no layout wins by a pattern that deflate finds.
int Scatter(int x, int y) {
    // The casts to unsigned make the multiplications wrap instead of overflowing. The result lies
    // between 0 and 65535, so the remainders taken by the cases are never negative.
    std::uint32_t value = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    value ^= value >> 13;
    value *= 0x5bd1e995u;
    return int(value >> 15 & 0xffff);
}

}

TEST(AtlasPicture, EveryLayoutGivesBackTheSamePixelsAndAlpha) {
    const Case cases[] = {
        {"two colours, a row ending inside a byte", 13, 9,
         [](int x, int y) {
             return Scatter(x, y) % 3 ? Pixel{200, 40, 90, 255} : Pixel{};
         },
         3},
        {"sixteen colours of soft edges", 37, 21,
         [](int x, int y) {
             const int colour = Scatter(x, y) % 16;
             return Pixel{Byte(colour % 4 * 60), 120, Byte(colour / 4 * 70), Byte(255 - colour % 3 * 50)};
         },
         3},
        {"a table just full", 128, 40,
         [](int x, int y) {
             // Red and green take 128 values together and alpha takes two, which allows at most
             // 256 different pixels: 4 and 5 share red 2 and green 253 but differ in alpha, 128
             // against 255.
             const int colour = Scatter(x, y) % 256;
             return Pixel{Byte(colour / 2), Byte(255 - colour / 2), 7, Byte(colour % 2 ? 255 : 128)};
         },
         3},
        {"greys past a table", 300, 60,
         [](int x, int y) {
             const std::uint8_t grey = Byte(Scatter(x, y));
             return Pixel{grey, grey, grey, Byte(Scatter(y, x))};
         },
         4},
        {"a drawing's many colours", 120, 80,
         [](int x, int y) {
             // The first ten columns are fully transparent yet still carry colour, and the
             // comparison below checks their colour too.
             return Pixel{Byte(x * 2), Byte(y * 3), Byte(Scatter(x, y)), Byte(x < 10 ? 0 : 255)};
         },
         6},
        {"opaque", 64, 64,
         [](int x, int y) {
             return Pixel{Byte(Scatter(x, y)), Byte(y * 4), Byte(x ^ y), 255};
         },
         6},
    };
    for (const Case& test : cases) {
        Atlas::Picture picture(test.Width, test.Height);
        for (int y = 0; y < test.Height; ++y)
            for (int x = 0; x < test.Width; ++x)
                picture.At(x, y) = test.PixelAt(x, y);
        const std::vector<std::uint8_t> png = picture.ToPng();
        // A PNG starts with 8 bytes of signature, then 4 of length, 4 of chunk name, 4 of width
        // and 4 of height. Byte 24 is the bit depth and byte 25 the colour type, so the size must
        // be checked before indexing.
        ASSERT_GT(png.size(), 26u) << test.Name;
        EXPECT_EQ(png[25], test.ColourType) << test.Name;

        const auto decoded = Engine::ImageCodec::Decode({reinterpret_cast<const char*>(png.data()), png.size()});
        ASSERT_TRUE(decoded) << test.Name;
        ASSERT_EQ(decoded->Width, test.Width);
        ASSERT_EQ(decoded->Height, test.Height);
        // A texture of alpha alone reads the alpha of a picture that has it, so every layout keeps it.
        EXPECT_TRUE(decoded->HasAlpha) << test.Name;
        int wrong = 0;
        for (int y = 0; y < test.Height; ++y) {
            for (int x = 0; x < test.Width; ++x) {
                const Pixel want = picture.At(x, y);
                // The decoder's rows run from the bottom up, so row 0 of the picture is the last
                // row of the decoded pixels.
                const Engine::Color32 got = decoded->Pixels[size_t(test.Height - 1 - y) * test.Width + x];
                wrong += got.r != want.Red || got.g != want.Green || got.b != want.Blue || got.a != want.Alpha;
            }
        }
        EXPECT_EQ(wrong, 0) << test.Name;
    }
}

}
