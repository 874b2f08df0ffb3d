#include "engine/render/Texture2D.h"
#include "framework/crosspromo/network/BicubicTexture2DProcessor.h"
#include "support/EngineTest.h"

namespace Kelto::CrossPromo::Textures {
namespace {

class Bicubic : public Testing::EngineTest {};

TEST_F(Bicubic, AUniformPictureStaysUniformAtAnySize) {
    auto source = std::make_shared<Texture2D>(3, 5);
    const Color32 dough{200, 150, 90, 255};
    source->SetPixels32(std::vector<Color32>(15, dough));
    BicubicTexture2DProcessor processor;
    for (const Vector2& size : {Vector2{8, 8}, Vector2{2, 7}, Vector2{4.7f, 3.2f}}) {
        processor.SetSize(size);
        const auto result = processor.Process(source);
        EXPECT_EQ(result->GetWidth(), static_cast<int>(size.x));
        EXPECT_EQ(result->GetHeight(), static_cast<int>(size.y));
        EXPECT_EQ(result->GetFormat(), eTextureFormat::ARGB32);
        for (const Color32& pixel : result->GetPixels32())
            EXPECT_EQ(pixel, dough) << size.x << "x" << size.y;
    }
}

TEST_F(Bicubic, EachPixelBlendsTheNearestWithItsNeighbours) {
    // A wide source, so that a row walk with the wrong length would pick the wrong pixels.
    auto source = std::make_shared<Texture2D>(4, 1);
    source->SetPixels32(
        std::vector<Color32>{{0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}});
    const auto result = BicubicTexture2DProcessor::SampleBicubic(source, {4, 1});
    const auto& pixels = result->GetPixels32();
    // The taps sit 0.375 pixels either side of each pixel's lower corner, so only the third pixel sees the edge:
    // white blended halfway with a bilinear estimate of one half.
    EXPECT_EQ(pixels[0].r, 0);
    EXPECT_EQ(pixels[1].r, 0);
    EXPECT_EQ(pixels[2].r, 191);
    EXPECT_EQ(pixels[3].r, 255);
    EXPECT_EQ(pixels[2].a, 255);

    EXPECT_THROW(BicubicTexture2DProcessor().Process(nullptr), ArgumentNullError);
    EXPECT_EQ(BicubicTexture2DProcessor().Process(source)->GetWidth(), 0) << "no size, no pixels";
}

}
}
