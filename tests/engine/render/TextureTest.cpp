#include "engine/platform/Window.h"
#include "engine/render/Compositor.h"
#include "engine/render/PictureDecoding.h"
#include "engine/render/PictureHold.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/TexelCoverage.h"
#include "engine/resources/HeapReturn.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/FileSystem.h"
#include "support/RenderTest.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace Testing {

namespace {

class TextureTest : public RenderTest {
protected:
    /// The picture drawn whole, in white, onto a target of the given size.
    static std::vector<Color32> DrawnOnto(const std::shared_ptr<Texture2D>& texture, int width, int height) {
        const auto material = MakeMaterial(WHITE);
        material->SetMainTexture(texture);
        RenderTexture target(width, height);
        Blit(texture, target, material);
        return target.ReadPixels();
    }
};

TEST_F(TextureTest, PngAndJpegDecodeBottomRowFirstAndRejectDamage) {
    const std::string jpeg = Content::Find("resources/Render/RedOverBlue.jpg")->ReadAll();
    Texture2D photo;
    ASSERT_TRUE(photo.Decode(jpeg));
    EXPECT_THAT(photo.GetPixel(0, 0), IsColor(BLUE));
    EXPECT_THAT(photo.GetPixel(7, 15), IsColor(RED));

    const auto original = MakeTexture({RED, BLUE.WithAlpha(0.4f), GREEN, CLEAR}, 2);
    const std::string png = original->EncodeToPng();
    Texture2D icon(0, 0, eTextureFormat::RGB565);
    ASSERT_TRUE(icon.Decode(png));
    for (const std::string& bad :
         {std::string(), std::string("<html>"), png.substr(0, png.size() - 24), jpeg.substr(0, jpeg.size() - 8)})
        EXPECT_FALSE(icon.Decode(bad));
    EXPECT_EQ(icon.GetPixels32(), original->GetPixels32());

    Texture2D mask(0, 0, eTextureFormat::ALPHA8);
    ASSERT_TRUE(mask.Decode(png));
    EXPECT_THAT(mask.GetPixel(1, 0), IsColor({1, 1, 1, 0.4f}));
    EXPECT_FALSE(Window::HasContext());
}

TEST_F(TextureTest, ASideLongerThanAllowedIsRefusedFromTheHeader) {
    // A few kilobytes that would take a quarter of a gigabyte once decoded.
    const std::string huge = Content::Find("resources/Render/HugeSides.png")->ReadAll();
    const auto wide = MakeTexture({RED, BLUE, GREEN}, 1)->EncodeToPng();
    Texture2D icon;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(icon.Decode(huge, 4096));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05);
    EXPECT_FALSE(icon.Decode(wide, 2));
    EXPECT_EQ(icon.GetWidth(), 0);
    ASSERT_TRUE(icon.Decode(wide, 3));
    EXPECT_EQ(icon.GetWidth(), 3);
}

TEST_F(TextureTest, SamplingFollowsTheWrapMode) {
    const auto texture = MakeTexture({RED, BLUE});
    EXPECT_THAT(texture->GetPixelBilinear(0.375f, 0.5f), IsColor({0.75f, 0, 0.25f}));
    EXPECT_THAT(texture->GetPixelBilinear(0, 0), IsColor(RED));
    texture->SetWrap(eTextureWrap::REPEAT);
    EXPECT_THAT(texture->GetPixelBilinear(0, 0), IsColor({0.5f, 0, 0.5f}));
    EXPECT_THROW(texture->SetPixel(2, 0, RED), ArgumentError);
    EXPECT_EQ(Texture2D().GetPixel(0, 0), CLEAR);
}

TEST_F(TextureTest, EdgesShowNoDarkFringe) {
    AddCamera()->SetBackgroundColor(WHITE);
    const auto texture = MakeTexture({WHITE, CLEAR});
    texture->SetFilter(eTextureFilter::BILINEAR);
    AddQuad({0, 0, 0}, {200, 200}, MakeMaterial(WHITE))->GetMaterial()->SetMainTexture(texture);
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(WHITE));
}

TEST_F(TextureTest, FineLinesStaySharpDownToHalfSizeAndEvenOutBelow) {
    std::vector<Color> stripes(200 * 200, CLEAR);
    for (size_t i = 0; i < stripes.size(); i += 2)
        stripes[i] = WHITE;
    WriteContent("resources/Stripes.png", MakeTexture(stripes, 200)->EncodeToPng());
    const auto material = MakeMaterial(WHITE);
    material->SetMainTexture(Resources::Load<Texture>("Stripes"));
    const auto brightestAtSize = [&](int size) {
        RenderTexture target(size, size);
        Blit(material->GetMainTexture(), target, material);
        return std::ranges::max(target.ReadPixels(), {}, &Color32::a).a;
    };
    EXPECT_GT(brightestAtSize(120), 230);
    EXPECT_NEAR(brightestAtSize(60), 128, 2);
}

TEST_F(TextureTest, AFileReadyForTheDeviceAheadDrawsAsTheSamePixelsSetHere) {
    // Opaque, see-through and clear pixels, at full size and at a quarter, which draws from the half-size level.
    std::vector<Color> pixels;
    for (int index = 0; index < 16 * 12; ++index)
        pixels.push_back(index % 3 == 0 ? BLUE.WithAlpha(0.4f) : index % 3 == 1 ? RED : CLEAR);
    WriteContent("resources/Mixed.png", MakeTexture(pixels, 12)->EncodeToPng());
    const auto file = Resources::Load<Texture2D>("Mixed");
    auto here = std::make_shared<Texture2D>(16, 12, eTextureFormat::RGBA32, true);
    here->SetPixels(pixels);
    for (const auto& [width, height] : {std::pair{16, 12}, std::pair{4, 3}}) {
        const std::vector<Color32> expected = DrawnOnto(here, width, height);
        EXPECT_EQ(DrawnOnto(file, width, height), expected) << width << " by " << height;
        EXPECT_NE(std::ranges::count(expected, expected.front()), std::ssize(expected)) << "a picture of one colour";
    }
    EXPECT_FALSE(file->IsOpaque());
}

TEST_F(TextureTest, PicturesMadeHereReachTheDeviceEachWithItsOwnPixelsAndLevels) {
    // Red on the left and, on the right, red that is wholly clear, which must add nothing over what lies behind; then
    // a smaller plain picture, then one changed row of the first: each goes to the device after the other.
    constexpr int SIDE = 64;
    std::vector<Color> halves;
    for (int index = 0; index < SIDE * SIDE; ++index)
        halves.push_back(index % SIDE < SIDE / 2 ? RED : RED.WithAlpha(0));
    const auto first = std::make_shared<Texture2D>(SIDE, SIDE, eTextureFormat::RGBA32, true);
    first->SetPixels(halves);
    const auto second = MakeTexture(std::vector<Color>(16 * 8, GREEN), 8);
    const auto drawn = [](const std::shared_ptr<Texture2D>& texture, int width, int height) {
        const auto material = MakeMaterial(WHITE);
        material->SetMainTexture(texture);
        RenderTexture target(width, height);
        target.Clear(BLUE);
        Blit(texture, target, material);
        std::vector<Color32> pixels = target.ReadPixels();
        // One row, which at every size crosses both halves.
        return std::vector(pixels.begin(), pixels.begin() + width);
    };
    const Color32 red = Color32::FromColor(RED);
    const Color32 blue = Color32::FromColor(BLUE);
    const auto halvesOf = [&](int width) {
        std::vector<Color32> row(width, blue);
        std::fill_n(row.begin(), width / 2, red);
        return row;
    };
    // At a quarter of its size it is drawn from a smaller level, which must be halved from its own rows.
    for (const int width : {SIDE, SIDE / 4})
        EXPECT_EQ(drawn(first, width, width), halvesOf(width)) << width;
    EXPECT_THAT(drawn(second, 16, 8), testing::Each(Color32::FromColor(GREEN)));

    const std::vector<Color32> greenRow(SIDE, Color32::FromColor(GREEN));
    first->SetPixels32(0, 0, SIDE, 1, greenRow);
    EXPECT_EQ(drawn(first, SIDE, SIDE), greenRow) << "the changed row";
    EXPECT_THAT(drawn(second, 16, 8), testing::Each(Color32::FromColor(GREEN)));
    const std::vector<Color32> rows = [&] {
        const auto material = MakeMaterial(WHITE);
        material->SetMainTexture(first);
        RenderTexture target(SIDE, SIDE);
        target.Clear(BLUE);
        Blit(first, target, material);
        return target.ReadPixels();
    }();
    EXPECT_EQ(std::vector(rows.begin() + SIDE, rows.begin() + 2 * SIDE), halvesOf(SIDE))
        << "the rows left as they were";

    // A file's picture whose device copy was handed back is read from the file again when it shows once more.
    const std::string path = GetFolder() / "Halves.png";
    FileSystem::Write(path, MakeTexture(halves, SIDE)->EncodeToPng());
    const auto file = Texture2D::FromFile(path);
    for (const bool isHandedBack : {false, true}) {
        if (isHandedBack) {
            ASSERT_EQ(Texture2D::GiveBackPicturesBut({}), 1);
        }
        for (const int width : {SIDE, SIDE / 4})
            EXPECT_EQ(drawn(file, width, width), halvesOf(width)) << "from the file, " << width;
    }
}

TEST_F(TextureTest, ABlockReadBackIsThatPartOfTheWholeTarget) {
    // Every pixel of the picture its own, so that a block taken from the wrong place or in the wrong order shows.
    std::vector<Color> pixels;
    for (int index = 0; index < 8 * 6; ++index)
        pixels.push_back(Color((index % 8) / 8.0f, (index / 8) / 6.0f, index % 2 ? 1.0f : 0.0f));
    const auto texture = MakeTexture(pixels, 6);
    RenderTexture target(8, 6);
    EXPECT_THAT(target.ReadPixels(1, 1, 2, 2), testing::Each(Color32{0, 0, 0, 0})) << "before anything is drawn";
    Blit(texture, target, MakeMaterial(WHITE));
    const std::vector<Color32> whole = target.ReadPixels();
    ASSERT_EQ(whole, texture->GetPixels32());
    const std::vector<Color32> block = target.ReadPixels(5, 2, 3, 4);
    ASSERT_EQ(block.size(), 12u);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(block[row * 3 + column], whole[(2 + row) * 8 + 5 + column]) << column << ", " << row;
    // Memory kept from an earlier, larger read holds exactly the block afterwards, and a target cleared since reads
    // as its colour, whatever that memory held.
    std::vector<Color32> kept = whole;
    target.ReadPixels(5, 2, 3, 4, kept);
    EXPECT_EQ(kept, block);
    target.Clear(Color(0, 0, 1, 1));
    target.ReadPixels(0, 0, 8, 6, kept);
    EXPECT_THAT(kept, testing::AllOf(testing::SizeIs(48), testing::Each(Color32{0, 0, 255, 255})));
    EXPECT_THROW(target.ReadPixels(6, 0, 3, 1), ArgumentError);
    EXPECT_THROW(target.ReadPixels(0, -1, 1, 1), ArgumentError);
}

TEST_F(TextureTest, APictureReadLaterHoldsThePixelsDrawnBeforeTheReadAndArrivesWithinTheNextFrames) {
    // Half see-through, so that coming back premultiplied or not shows.
    std::vector<Color> pixels;
    for (int index = 0; index < 8 * 6; ++index)
        pixels.push_back(Color((index % 8) / 8.0f, (index / 8) / 6.0f, 0.5f, index % 3 ? 1.0f : 0.5f));
    RenderTexture target(8, 6);
    Blit(MakeTexture(pixels, 6), target, MakeMaterial(WHITE));
    Texture2D atOnce;
    atOnce.ReadPixels(target);
    atOnce.Unpremultiply();
    Texture2D later;
    later.ReadPixelsLater(target, true);
    Texture2D premultiplied;
    premultiplied.ReadPixelsLater(target, false);
    EXPECT_TRUE(later.IsReading());
    EXPECT_EQ(later.GetWidth(), 8);
    EXPECT_EQ(later.GetHeight(), 6);
    // What is drawn after the read is not in it.
    target.Clear(Color(0, 0, 1, 1), Rect{1, 1, 6, 4});
    auto lost = std::make_unique<Texture2D>();
    lost->ReadPixelsLater(target, false);
    Texture2D resized;
    resized.ReadPixelsLater(target, false);
    resized.Resize(2, 2, eTextureFormat::RGBA32);
    EXPECT_FALSE(resized.IsReading()) << "a new size is a new picture";
    lost.reset();
    for (int frame = 0; frame < 20 && later.IsReading(); ++frame)
        Step();
    EXPECT_FALSE(later.IsReading()) << "the frames take what the device has handed back";
    EXPECT_EQ(later.GetPixels32(), atOnce.GetPixels32());
    // Taken before it arrived, a read waits for the device.
    Texture2D waited;
    waited.ReadPixelsLater(target, false);
    EXPECT_EQ(waited.GetPixels32(), target.ReadPixels());
    EXPECT_NE(waited.GetPixels32(), premultiplied.GetPixels32());
    EXPECT_EQ(premultiplied.GetPixels32()[1], target.ReadPixels()[1]) << "the border kept its colour";
    // A target holding only the colour it was cleared to needs no device to read it.
    RenderTexture cleared(3, 2);
    cleared.Clear(GREEN);
    Texture2D plain;
    plain.ReadPixelsLater(cleared, true);
    EXPECT_THAT(plain.GetPixels32(), testing::AllOf(testing::SizeIs(6), testing::Each(Color32{0, 255, 0, 255})));
}

TEST_F(TextureTest, TheHalfSizeLevelFollowsAChangeOfOneRow) {
    WriteContent("resources/Blank.png", MakeTexture(std::vector<Color>(8 * 12, CLEAR), 12)->EncodeToPng());
    const auto material = MakeMaterial(WHITE);
    const auto texture = Resources::Load<Texture2D>("Blank");
    material->SetMainTexture(texture);
    // At a quarter of its size it is drawn from the half-size level alone, each pixel between two of its rows.
    const auto alphaAtQuarterSize = [&] {
        RenderTexture target(2, 3);
        Blit(texture, target, material);
        std::vector<int> alphas;
        for (const Color32& pixel : target.ReadPixels())
            alphas.push_back(pixel.a);
        return alphas;
    };
    EXPECT_THAT(alphaAtQuarterSize(), testing::Each(0));

    // Row 5 pairs with row 4 in the smaller level, whose row 2 so turns half opaque; the middle row of the picture
    // shows half of that.
    const std::vector<Color32> row(8, Color32::FromColor(WHITE));
    texture->SetPixels32(0, 5, 8, 1, row);
    EXPECT_THAT(alphaAtQuarterSize(), testing::ElementsAre(0, 0, 64, 64, 0, 0));
}

TEST_F(TextureTest, APictureThatTurnsSeeThroughIsDrawnSmallFromItsHalfSizeLevel) {
    // Opaque, it is read from its full size alone, which the drawing program may count on; once a row turns clear,
    // a drawing at a quarter of its size reads the half-size level again, each pixel between two of its rows.
    const auto texture = std::make_shared<Texture2D>(8, 12, eTextureFormat::RGBA32, true);
    texture->SetPixels(std::vector<Color>(8 * 12, WHITE));
    const auto material = MakeMaterial(WHITE);
    material->SetMainTexture(texture);
    const auto alphaAtQuarterSize = [&] {
        RenderTexture target(2, 3);
        Blit(texture, target, material);
        std::vector<int> alphas;
        for (const Color32& pixel : target.ReadPixels())
            alphas.push_back(pixel.a);
        return alphas;
    };
    EXPECT_THAT(alphaAtQuarterSize(), testing::Each(255));
    ASSERT_TRUE(texture->IsOpaque());

    texture->SetPixels32(0, 5, 8, 1, std::vector<Color32>(8, Color32::FromColor(CLEAR)));
    // Read from the full size alone, the middle row would fall half-way between the clear row and the next.
    EXPECT_THAT(alphaAtQuarterSize(), testing::ElementsAre(255, 255, 192, 192, 255, 255));
    EXPECT_FALSE(texture->IsOpaque());
}

TEST_F(TextureTest, AHalvedCopyAveragesWithoutDarkeningTheEdgesAndKeepsTheFormat) {
    // Rows from the bottom: red, green, red and clear, then blue all along.
    Texture2D texture(4, 2, eTextureFormat::RGBA32);
    texture.SetPixels(std::vector<Color>{RED, GREEN, RED, CLEAR, BLUE, BLUE, BLUE, BLUE});
    const auto half = texture.MakeHalvedCopy(1);
    ASSERT_EQ(half->GetWidth(), 2);
    ASSERT_EQ(half->GetHeight(), 1);
    EXPECT_THAT(half->GetPixel(0, 0), IsColor({0.25f, 0.25f, 0.5f, 1}));
    EXPECT_THAT(half->GetPixel(1, 0), IsColor({1 / 3.0f, 0, 2 / 3.0f, 0.75f})) << "the clear pixel adds no black";
    const auto least = texture.MakeHalvedCopy(5);
    EXPECT_EQ(least->GetWidth(), 1);
    EXPECT_EQ(least->GetHeight(), 1);

    Texture2D opaque(2, 2, eTextureFormat::RGB24);
    opaque.SetPixels(std::vector<Color>{RED, CLEAR, RED, RED});
    EXPECT_EQ(opaque.MakeHalvedCopy(1)->GetFormat(), eTextureFormat::RGB24);
    EXPECT_THAT(opaque.MakeHalvedCopy(1)->GetPixel(0, 0), IsColor({0.75f, 0, 0, 1}));
}

TEST_F(TextureTest, AFileDecodedAheadGivesItsPixelsWhetherTakenAtOnceOrLongAfter) {
    const std::string file = GetFolder() / "Ahead.png";
    FileSystem::Write(file, MakeTexture({RED, BLUE}, 2)->EncodeToPng());
    const auto early = Texture2D::FromFile(file);
    const auto late = Texture2D::FromFile(file);
    EXPECT_THAT(early->GetPixel(0, 1), IsColor(BLUE));
    // A picture that waits too long for its first use is let go of, and read again when it is needed.
    StepSeconds(6);
    EXPECT_THAT(late->GetPixel(0, 0), IsColor(RED));
    EXPECT_THAT(late->GetPixel(0, 1), IsColor(BLUE));
}

TEST_F(TextureTest, ADecodedPictureWaitsForItsFirstDrawThroughTheFramesOfASlowScreenChange) {
    const std::string file = GetFolder() / "Slow.png";
    FileSystem::Write(file, MakeTexture(std::vector<Color>(64 * 64, RED), 64)->EncodeToPng());
    const auto texture = Texture2D::FromFile(file);
    const auto waiting = [] { return PictureDecoding::CountWaitingBytes(); };
    ASSERT_TRUE(StepUntilReal([&] { return waiting() > 0; }, 5)) << "never decoded ahead";
    // Six seconds of the clock in a few frames, as on a loaded machine: still there for the frame that draws it.
    Step(3, 2.0f);
    EXPECT_GT(waiting(), 0u);
    StepSeconds(6);
    EXPECT_EQ(waiting(), 0u) << "never drawn, so let go of in the end";
    EXPECT_THAT(texture->GetPixel(10, 10), IsColor(RED));
}

TEST_F(TextureTest, APictureNoLongerDrawnGoesBackAndIsReadAgainWhenItShowsOnceMore) {
    WriteContent("resources/Shown.png", MakeTexture({RED, RED}, 2)->EncodeToPng());
    WriteContent("resources/Hidden.png", MakeTexture({RED, BLUE}, 2)->EncodeToPng());
    WriteContent("resources/Painted.png", MakeTexture({RED, BLUE}, 2)->EncodeToPng());
    AddCamera()->SetBackgroundColor(GREEN);
    const auto quadOf = [&](const char* key, float x) {
        const auto quad = AddQuad({x, 0, 0}, {100, 200}, MakeMaterial(WHITE));
        quad->GetMaterial()->SetMainTexture(Resources::Load<Texture>(key));
        return quad;
    };
    quadOf("Shown", -200);
    const auto hidden = quadOf("Hidden", 0);
    const auto painted = quadOf("Painted", 200);
    DrawScreen();
    Resources::Load<Texture2D>("Painted")->SetPixel(0, 1, GREEN);
    hidden->GetObject().SetActive(false);
    painted->GetObject().SetActive(false);
    Step();
    const int frame = Time::Frame();
    EXPECT_THAT(DrawScreen().At({-200, 90}), IsColor(RED));
    EXPECT_EQ(Texture2D::GiveBackUndrawnPictures(frame), 1) << "only the hidden file's picture, as read, goes back";
    EXPECT_EQ(Texture2D::GiveBackUndrawnPictures(frame), 0);

    hidden->GetObject().SetActive(true);
    painted->GetObject().SetActive(true);
    const ScreenPicture screen = DrawScreen();
    EXPECT_THAT(screen.At({0, 90}), IsColor(BLUE)) << "read again from its file";
    EXPECT_THAT(screen.At({0, -90}), IsColor(RED));
    EXPECT_THAT(screen.At({200, 90}), IsColor(GREEN)) << "a changed picture keeps its change";
    EXPECT_THAT(screen.At({-200, 90}), IsColor(RED));
}

TEST_F(TextureTest, WhatTheNextFrameDoesNotDrawGoesBackBeforeItDrawsItsOwn) {
    WriteContent("resources/Staying.png", MakeTexture({RED, RED}, 2)->EncodeToPng());
    WriteContent("resources/Leaving.png", MakeTexture({RED, BLUE}, 2)->EncodeToPng());
    AddCamera()->SetBackgroundColor(GREEN);
    const auto quadOf = [&](const char* key, float x) {
        const auto quad = AddQuad({x, 0, 0}, {100, 200}, MakeMaterial(WHITE));
        quad->GetMaterial()->SetMainTexture(Resources::Load<Texture>(key));
        return quad;
    };
    quadOf("Staying", -200);
    const auto leaving = quadOf("Leaving", 200);
    const auto onDevice = [](std::string_view file) {
        size_t bytes = 0;
        for (const TextureMemory& texture : Texture::CountMemory())
            if (texture.File.ends_with(file)) bytes += texture.DeviceBytes;
        return bytes;
    };
    DrawScreen();
    EXPECT_GT(onDevice("Leaving.png"), 0u);

    leaving->GetObject().SetActive(false);
    HeapReturn::GiveBackUnshownPictures();
    EXPECT_THAT(DrawScreen().At({-200, 90}), IsColor(RED));
    EXPECT_EQ(onDevice("Leaving.png"), 0u) << "left out of the frame, so handed back before it drew";
    EXPECT_GT(onDevice("Staying.png"), 0u);
    leaving->GetObject().SetActive(true);
    EXPECT_THAT(DrawScreen().At({200, 90}), IsColor(BLUE)) << "read again from its file";
}

TEST_F(TextureTest, ANewScreenIsHeldBackWhileItsPicturesGoToTheDeviceABandAFrame) {
    // Two pictures that the band cannot take in one frame, and one that nothing draws.
    constexpr int SIDE = 1024;
    static_assert(size_t{SIDE} * SIDE * 4 * 2 > PictureHold::BAND_BYTES);
    for (const char* name : {"Left", "Right", "Unused"})
        WriteContent(fmt::format("resources/{}.png", name),
                     MakeTexture(std::vector<Color>(SIDE * SIDE, name[0] == 'L' ? RED : BLUE), SIDE)->EncodeToPng());
    AddCamera()->SetBackgroundColor(GREEN);
    std::vector<std::shared_ptr<Texture2D>> drawn;
    for (const auto& [key, x] : {std::pair{"Left", -200.0f}, std::pair{"Right", 200.0f}}) {
        drawn.push_back(Resources::Load<Texture2D>(key));
        AddQuad({x, 0, 0}, {100, 200}, MakeMaterial(WHITE))->GetMaterial()->SetMainTexture(drawn.back());
    }
    const auto unused = Resources::Load<Texture2D>("Unused");
    const auto countOnDevice = [&] {
        return std::ranges::count_if(
            drawn, [](const auto& picture) { return picture->IsOnDevice() && !picture->IsPartlyOnDevice(); });
    };
    const auto waitForDecoding = [] {
        for (int wait = 0; wait < 500 && PictureDecoding::CountWaitingBytes() < size_t{3} * SIDE * SIDE * 4; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    waitForDecoding();

    EXPECT_FALSE(PictureHold::IsHeld()) << "no scene built lately";
    EXPECT_EQ(countOnDevice(), 0);
    PictureHold::Watch();
    EXPECT_TRUE(PictureHold::IsHeld());
    EXPECT_EQ(countOnDevice(), 0) << "the frame that builds the scene hands nothing over";
    Step();
    EXPECT_TRUE(PictureHold::IsHeld());
    EXPECT_EQ(countOnDevice(), 1) << "one band";
    Step();
    EXPECT_TRUE(PictureHold::IsHeld());
    EXPECT_EQ(countOnDevice(), 2);
    Step();
    EXPECT_FALSE(PictureHold::IsHeld()) << "all there, so drawn";
    EXPECT_FALSE(unused->IsOnDevice());
    const ScreenPicture screen = DrawScreen();
    EXPECT_THAT(screen.At({-200, 0}), IsColor(RED));
    EXPECT_THAT(screen.At({200, 0}), IsColor(BLUE));

    // Pictures that are still decoding hold it back only so long.
    Texture2D::GiveBackPicturesBut({});
    PictureHold::Watch();
    Step();
    int held = 0;
    while (PictureHold::IsHeld())
        ++held;
    EXPECT_LE(held, PictureHold::MAX_HELD);
    EXPECT_EQ(PictureHold::CountHeld(), 3 + held);

    Texture2D::GiveBackPicturesBut({});
    Step(20);
    for (const std::shared_ptr<Texture2D>& picture : drawn)
        picture->DecodeAhead();
    waitForDecoding();
    EXPECT_FALSE(PictureHold::IsHeld()) << "the scene's first frames are over";
    EXPECT_EQ(countOnDevice(), 0);
}

TEST_F(TextureTest, APictureLargerThanABandGoesInRowsOverTheFramesHeldAndDrawsAsTheWholeOne) {
    constexpr int WIDTH = 2048, HEIGHT = 1024;
    constexpr size_t ROW = size_t{WIDTH} * 4, LEVELS = ROW * HEIGHT + ROW / 2 * HEIGHT / 2;
    static_assert(ROW * HEIGHT > PictureHold::BAND_BYTES && LEVELS < 2 * PictureHold::BAND_BYTES);
    // Each row and column differs, and some pixels are see-through so that drawing small reads the half-size level: a
    // row sent twice, to the wrong place or not at all shows.
    std::vector<Color> pixels;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            pixels.emplace_back(static_cast<float>(x % 256) / 255, static_cast<float>(y % 256) / 255,
                                static_cast<float>(x / 256 + y / 256 * 8) / 31, (x + y) % 3 == 0 ? 0.5f : 1.0f);
    WriteContent("resources/Wide.png", MakeTexture(pixels, HEIGHT)->EncodeToPng());
    auto here = std::make_shared<Texture2D>(WIDTH, HEIGHT, eTextureFormat::RGBA32, true);
    here->SetPixels(pixels);
    const auto isDrawnAsWhole = [&](const std::shared_ptr<Texture2D>& texture) {
        for (const auto& [width, height] : {std::pair{WIDTH, HEIGHT}, std::pair{WIDTH / 4, HEIGHT / 4}})
            if (DrawnOnto(texture, width, height) != DrawnOnto(here, width, height)) return false;
        return true;
    };
    const auto wide = Resources::Load<Texture2D>("Wide");
    AddCamera();
    AddQuad({0, 0, 0}, {200, 100}, MakeMaterial(WHITE))->GetMaterial()->SetMainTexture(wide);
    const auto waitForDecoding = [] {
        for (int wait = 0; wait < 500 && PictureDecoding::CountWaitingBytes() < LEVELS; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };

    waitForDecoding();
    PictureHold::Watch();
    EXPECT_TRUE(PictureHold::IsHeld());
    std::vector<size_t> bands;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        const size_t before = Texture::CountUploads().Bytes;
        if (!PictureHold::IsHeld()) break;
        bands.push_back(Texture::CountUploads().Bytes - before);
    }
    ASSERT_EQ(bands.size(), 2u) << "one band of its rows a frame, then drawn";
    EXPECT_LE(bands[0], PictureHold::BAND_BYTES + ROW);
    EXPECT_EQ(bands[0] + bands[1], LEVELS) << "each row of each level once";
    EXPECT_FALSE(wide->IsPartlyOnDevice());
    EXPECT_TRUE(isDrawnAsWhole(wide));

    // Drawn before its last rows went, as when the screen was held too long, it takes them all then.
    Texture2D::GiveBackPicturesBut({});
    wide->DecodeAhead();
    waitForDecoding();
    PictureHold::Watch();
    EXPECT_TRUE(PictureHold::IsHeld());
    Step();
    EXPECT_TRUE(PictureHold::IsHeld());
    EXPECT_TRUE(wide->IsPartlyOnDevice());
    EXPECT_TRUE(isDrawnAsWhole(wide));
    EXPECT_FALSE(wide->IsPartlyOnDevice());
}

TEST_F(TextureTest, ASpriteTintedClearDrawsNothingAndItsPictureReachesTheDeviceOnlyOnceItShows) {
    AddCamera()->SetBackgroundColor(GREEN);
    const auto onlyCorner = std::vector{CLEAR, CLEAR, CLEAR, WHITE};
    struct Case {
        const char* Name;
        Color Colour;
        std::vector<Color> VertexColours;
        bool IsDrawn;
    };
    int number = 0;
    for (const auto& [name, colour, vertexColours, isDrawn] : std::vector<Case>{
             {"the material's colour clear", CLEAR, {}, false},
             {"every vertex clear", WHITE, {CLEAR, CLEAR, CLEAR, CLEAR}, false},
             {"one vertex showing", WHITE, onlyCorner, true},
             {"faint", WHITE.WithAlpha(0.01f), {}, true},
         }) {
        SCOPED_TRACE(name);
        const std::string key = fmt::format("Faded{}", number++);
        WriteContent("resources/" + key + ".png", MakeTexture({RED, BLUE}, 2)->EncodeToPng());
        const auto quad = AddQuad({0, 0, 0}, {100, 200}, MakeMaterial(colour));
        const auto picture = Resources::Load<Texture2D>(key);
        quad->GetMaterial()->SetMainTexture(picture);
        auto mesh = std::make_shared<Mesh>(*Mesh::Quad());
        mesh->SetColors(vertexColours);
        quad->SetMesh(mesh);
        const int triangles = Painter::GetTriangleCount();
        const ScreenPicture screen = DrawScreen();
        EXPECT_EQ(Painter::GetTriangleCount() > triangles, isDrawn);
        EXPECT_EQ(picture->IsOnDevice(), isDrawn);
        if (!isDrawn) {
            EXPECT_THAT(screen.At({0, 90}), IsColor(GREEN));
            EXPECT_THAT(screen.At({0, -90}), IsColor(GREEN));
        }
        quad->GetObject().DestroyNow();
    }

    // Once on the device, a sprite faded out counts as drawn, and its picture is not handed back for it.
    WriteContent("resources/Fading.png", MakeTexture({RED, BLUE}, 2)->EncodeToPng());
    const auto quad = AddQuad({0, 0, 0}, {100, 200}, MakeMaterial(WHITE));
    const auto fading = Resources::Load<Texture2D>("Fading");
    quad->GetMaterial()->SetMainTexture(fading);
    EXPECT_THAT(DrawScreen().At({0, 90}), IsColor(BLUE));
    quad->GetMaterial()->SetColor(CLEAR);
    Step();
    const int frame = Time::Frame();
    EXPECT_THAT(DrawScreen().At({0, 90}), IsColor(GREEN));
    Texture2D::GiveBackUndrawnPictures(frame);
    EXPECT_TRUE(fading->IsOnDevice());
}

TEST_F(TextureTest, AFileStaysReadableAndWritableAfterItIsDrawn) {
    WriteContent("resources/Rows.png", MakeTexture({RED, BLUE}, 2)->EncodeToPng());
    auto texture = Resources::Load<Texture2D>("Rows");
    AddCamera()->SetBackgroundColor(GREEN);
    const auto quad = AddQuad({0, 0, 0}, {200, 200}, MakeMaterial(WHITE));
    quad->GetMaterial()->SetMainTexture(Resources::Load<Texture>("Rows"));
    EXPECT_THAT(DrawScreen().At({0, 90}), IsColor(BLUE));
    EXPECT_TRUE(texture->IsOpaque());

    texture->SetPixel(0, 1, CLEAR);
    EXPECT_THAT(texture->GetPixel(0, 0), IsColor(RED));
    EXPECT_THAT(DrawScreen().At({0, 90}), IsColor(GREEN)) << "it is blended now";
    EXPECT_THAT(DrawScreen().At({0, -90}), IsColor(RED));

    const std::weak_ptr<Texture> watcher = std::exchange(texture, nullptr);
    quad->GetMaterial()->SetMainTexture(std::make_shared<Texture2D>());
    Resources::UnloadUnused();
    EXPECT_TRUE(watcher.expired());
    EXPECT_THAT(DrawScreen().At({0, -90}), IsColor(GREEN)) << "an empty texture draws nothing";
}

// A scene that is loaded again finds the pictures that its first frames drew decoded before it is built, whether they
// were forgotten since or only handed back; a picture that one of its loads did not draw is left out from then on.
TEST_F(TextureTest, ASceneLoadedAgainFindsThePicturesThatItDrewDecodedAhead) {
    WriteContent("resources/Wall.png", MakeTexture(std::vector<Color>(64 * 64, RED), 64)->EncodeToPng());
    WriteContent("resources/Poster.png", MakeTexture(std::vector<Color>(32 * 32, BLUE), 32)->EncodeToPng());
    const auto quad = [](const char* name, int x) {
        return fmt::format(R"(<Object name="{0}" position="{1} 0 0" scale="200 200 1"><MeshRenderer mesh="Quad">
            <material><Material shader="Engine/Sprite" _MainTex="{0}" /></material></MeshRenderer></Object>)",
                           name, x);
    };
    WriteContent("scenes/Room.xml", "<Scene>" + quad("Wall", -150) + quad("Poster", 150) + "</Scene>");
    AddCamera()->SetBackgroundColor(GREEN);
    // Each picture with its half-size level, as the device takes it.
    constexpr size_t WALL = (64 * 64 + 32 * 32) * 4;
    constexpr size_t POSTER = (32 * 32 + 16 * 16) * 4;
    // The decoding threads go on without frames: what they have done by the time that a frame would build the scene.
    const auto waitingBytes = [](size_t expected) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (PictureDecoding::CountWaitingBytes() < expected && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return PictureDecoding::CountWaitingBytes();
    };
    const auto visit = [&](size_t decodedAhead, bool showsPoster) {
        const auto load = Scenes::Load("Room");
        EXPECT_FALSE(SceneObject::Find("Wall")) << "built only in the next frame";
        EXPECT_EQ(waitingBytes(decodedAhead), decodedAhead);
        Step();
        if (!showsPoster) SceneObject::Find("Poster")->SetActive(false);
        const ScreenPicture screen = DrawScreen();
        EXPECT_THAT(screen.At({-150, 0}), IsColor(RED));
        EXPECT_THAT(screen.At({150, 0}), IsColor(showsPoster ? BLUE : GREEN));
        Step(ScenePictures::FIRST_FRAMES + 1);
        static_cast<void>(Scenes::Unload(load->Result));
        Step();
    };

    visit(0, true);
    EXPECT_THAT(ScenePictures::GetNoted("Room"), testing::ElementsAre("Wall", "Poster"));
    Resources::UnloadUnused();
    visit(WALL + POSTER, false);
    EXPECT_THAT(ScenePictures::GetNoted("Room"), testing::ElementsAre("Wall"));

    // The wall kept, but handed back to the system; the poster forgotten.
    const auto wall = Resources::Load<Texture2D>("Wall");
    Resources::UnloadUnused();
    EXPECT_EQ(Texture2D::GiveBackUndrawnPictures(Time::Frame()), 1);
    ASSERT_EQ(PictureDecoding::CountWaitingBytes(), 0u);
    visit(WALL, true);
}

TEST_F(TextureTest, CoverageFindsWhatShowsAndReadsTheEdgeForPlacesOutside) {
    // Rows from the bottom: a run in the middle of row 1, one at the left edge of row 2, nothing in rows 0 and 3.
    std::vector<Color32> pixels(4 * 16, Color32{0, 0, 0, 0});
    for (int x = 6; x < 9; ++x)
        pixels[16 + x].a = 1;
    pixels[2 * 16].a = 255;
    const TexelCoverage coverage(pixels.data(), 16, 4);
    using Runs = std::vector<TexelCoverage::Run>;
    struct Case {
        int Bottom, Top, Left, Right, Margin;
        Runs Expected;
    };
    for (const auto& [bottom, top, left, right, margin, expected] : std::vector<Case>{
             {1, 1, 0, 15, 0, {{6, 9}}},
             {1, 1, 0, 15, 2, {{0, 3}, {4, 11}}},
             {1, 1, 7, 7, 0, {{7, 8}}},
             {0, 0, 0, 15, 0, {}},
             {0, 0, 0, 15, 1, {{5, 10}}},
             {3, 3, 0, 15, 0, {}},
             {-9, -5, 0, 15, 1, {}},
             {2, 2, -8, 3, 0, {{-8, 1}}},
             {4, 6, 0, 15, 2, {{0, 3}}},
             {1, 2, 3, 12, 3, {{3, 12}}},
         })
        EXPECT_EQ(coverage.GetShownRuns(bottom, top, left, right, margin), expected)
            << "rows " << bottom << "-" << top << ", columns " << left << "-" << right << ", margin " << margin;
    EXPECT_EQ(TexelCoverage().GetShownRuns(0, 1, 2, 5, 1), (Runs{{2, 6}})) << "not known: all of it";
}

/// Clear texels are passed over eight at a time, so runs that start, end or lie alone next to such a block, or at a
/// row's edges, are where a walk over whole blocks goes wrong.
TEST_F(TextureTest, CoverageKeepsEveryRunWhereverItLiesAgainstTheBlocksOfClearTexels) {
    constexpr int WIDTH = 21;
    // Each row as letters from the left: '.' clear, 'h' half see-through, 'O' opaque.
    const std::vector<std::string> rows{
        ".....................", "OOOOOOOOOOOOOOOOOOOOO", "hhhhhhhhhhhhhhhhhhhhh", "........O............",
        "........h...........O", "OhOhOhOhOhOhOhOhOhOhO", ".......OOOOOOOOh.....", "hOOOOOOO........OOOOh",
        "...............h....O", "O....................", "........OOOOOOOO.....",
    };
    std::vector<Color32> pixels;
    for (const std::string& row : rows)
        for (const char texel : row)
            pixels.push_back({9, 9, 9, static_cast<std::uint8_t>(texel == 'O' ? 255 : texel == 'h' ? 128 : 0)});
    const TexelCoverage coverage(pixels.data(), WIDTH, static_cast<int>(rows.size()));
    using Runs = std::vector<TexelCoverage::Run>;
    const auto runsOf = [](const std::string& row, const std::string& kinds) {
        Runs runs;
        for (int x = 0; x < std::ssize(row); ++x)
            if (kinds.find(row[x]) != std::string::npos) {
                if (runs.empty() || runs.back().second != x) runs.emplace_back(x, x);
                runs.back().second = x + 1;
            }
        return runs;
    };
    for (int y = 0; y < std::ssize(rows); ++y) {
        EXPECT_EQ(coverage.GetShownRuns(y, y, 0, WIDTH - 1, 0), runsOf(rows[y], "hO")) << "shown in row " << rows[y];
        EXPECT_EQ(coverage.GetOpaqueRuns(y, y, 0, WIDTH - 1, 0), runsOf(rows[y], "O")) << "opaque in row " << rows[y];
    }
}

TEST_F(TextureTest, CoverageFindsWhereALookupReadsOnlyOpaqueTexelsAndTheLargestOpaqueRectangle) {
    // Rows from the bottom: row 0 opaque from the left edge to column 5, rows 1 to 3 in columns 2 to 9 with a half
    // clear texel beside them, row 4 clear.
    constexpr int WIDTH = 12;
    std::vector<Color32> pixels(5 * WIDTH, Color32{0, 0, 0, 0});
    for (int x = 0; x < 6; ++x)
        pixels[x].a = 255;
    for (int y = 1; y < 4; ++y) {
        for (int x = 2; x < 10; ++x)
            pixels[y * WIDTH + x].a = 255;
        pixels[y * WIDTH + 10].a = 128;
    }
    const TexelCoverage coverage(pixels.data(), WIDTH, 5);
    using Runs = std::vector<TexelCoverage::Run>;
    struct Case {
        int Bottom, Top, Left, Right, Margin;
        Runs Expected;
    };
    for (const auto& [bottom, top, left, right, margin, expected] : std::vector<Case>{
             {1, 3, 0, 11, 0, {{2, 10}}},
             {1, 3, 0, 11, 1, {}},
             {2, 2, 0, 11, 1, {{3, 9}}},
             {2, 2, 4, 6, 1, {{4, 7}}},
             {0, 0, -5, 11, 0, {{-5, 6}}},
             {0, 0, 0, 11, 1, {{3, 5}}},
             {-3, -1, 0, 11, 0, {{0, 6}}},
             {4, 4, 0, 11, 0, {}},
         })
        EXPECT_EQ(coverage.GetOpaqueRuns(bottom, top, left, right, margin), expected)
            << "rows " << bottom << "-" << top << ", columns " << left << "-" << right << ", margin " << margin;
    using Area = TexelCoverage::Area;
    EXPECT_EQ(coverage.FindOpaqueArea(0, 4, 0, 11), (Area{2, 1, 10, 4}));
    EXPECT_EQ(coverage.FindOpaqueArea(0, 4, 0, 4), (Area{2, 0, 5, 4})) << "within the columns asked";
    EXPECT_EQ(coverage.FindOpaqueArea(4, 9, -3, 20), std::nullopt);
    EXPECT_EQ(TexelCoverage().FindOpaqueArea(0, 4, 0, 4), std::nullopt) << "not known: nothing";
    const TexelCoverage opaque = TexelCoverage::MakeOpaque(8, 4);
    EXPECT_EQ(opaque.GetOpaqueRuns(1, 2, -2, 9, 3), (Runs{{-2, 10}}));
    EXPECT_EQ(opaque.FindOpaqueArea(-1, 5, -1, 9), (Area{0, 0, 8, 4}));
}

TEST_F(TextureTest, ALargePictureGivesAnOpaqueRectangleNearlyAsLargeAsTheLargest) {
    // Screen-sized pictures, each with the largest opaque rectangle known: opaque throughout; a disc, whose largest is
    // the square within it; opaque but for a clear column and a clear texel in a corner, at sides that no block meets.
    using Area = TexelCoverage::Area;
    struct Case {
        const char* Name;
        int Width, Height;
        std::function<bool(int, int)> IsOpaque;
        Area Asked;
        long long Largest;
    };
    constexpr int RADIUS = 150;
    const std::vector<Case> cases{
        {"opaque", 1667, 771, [](int, int) { return true; }, {0, 0, 1666, 770}, 1667LL * 771},
        {"disc",
         400,
         400,
         [](int x, int y) { return glm::length(Vector2(x + 0.5f - 200, y + 0.5f - 200)) < RADIUS; },
         {0, 0, 399, 399},
         2LL * RADIUS * RADIUS},
        {"split",
         701,
         203,
         [](int x, int y) { return x != 300 && !(x == 700 && y == 0); },
         {0, 0, 700, 202},
         399LL * 203},
        {"asked within", 701, 203, [](int x, int) { return x != 300; }, {350, 10, 689, 180}, 340LL * 171},
    };
    for (const Case& test : cases) {
        std::vector<Color32> pixels(static_cast<size_t>(test.Width) * test.Height, Color32{0, 0, 0, 0});
        for (int y = 0; y < test.Height; ++y)
            for (int x = 0; x < test.Width; ++x)
                if (test.IsOpaque(x, y)) pixels[static_cast<size_t>(y) * test.Width + x].a = 255;
        const TexelCoverage coverage(pixels.data(), test.Width, test.Height);
        const std::optional<Area> area =
            coverage.FindOpaqueArea(test.Asked.Bottom, test.Asked.Top, test.Asked.Left, test.Asked.Right);
        ASSERT_TRUE(area) << test.Name;
        EXPECT_TRUE(area->Left >= test.Asked.Left && area->Right <= test.Asked.Right + 1 &&
                    area->Bottom >= test.Asked.Bottom && area->Top <= test.Asked.Top + 1)
            << test.Name << ": outside what was asked";
        long long clear = 0;
        for (int y = area->Bottom; y < area->Top; ++y)
            for (int x = area->Left; x < area->Right; ++x)
                clear += test.IsOpaque(x, y) ? 0 : 1;
        EXPECT_EQ(clear, 0) << test.Name << ": clear texels in it";
        const long long size = static_cast<long long>(area->Right - area->Left) * (area->Top - area->Bottom);
        EXPECT_GE(size, test.Largest * 95 / 100) << test.Name;
        EXPECT_LE(size, test.Largest * 102 / 100) << test.Name;
    }
    EXPECT_EQ(TexelCoverage::MakeOpaque(1664, 768).FindOpaqueArea(0, 767, 0, 1663), (Area{0, 0, 1664, 768}))
        << "opaque throughout: all of it";
    std::vector<Color32> strip(400 * 400, Color32{0, 0, 0, 0});
    for (size_t texel = 100 * 400; texel < 110 * 400; ++texel)
        strip[texel].a = 255;
    EXPECT_EQ(TexelCoverage(strip.data(), 400, 400).FindOpaqueArea(0, 399, 0, 399), std::nullopt)
        << "a strip too thin to hide much behind it";
}

TEST_F(TextureTest, ASpriteDrawnOnlyWhereItShowsLooksAsDrawnWhole) {
    // A soft disc and a faint speck on a page with a clear border, so that a wrapped lookup reads what a clamped one
    // does: only the clamped page tells the painter where it shows.
    constexpr int WIDTH = 96;
    constexpr int HEIGHT = 64;
    std::vector<Color> pixels;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const float alpha = std::clamp(20 - glm::length(Vector2(x - 30, y - 32)), 0.0f, 1.0f);
            pixels.emplace_back(static_cast<float>(x) / WIDTH, static_cast<float>(y) / HEIGHT, 0.5f, alpha);
        }
    pixels[10 * WIDTH + 80].a = 1;
    const auto page = std::make_shared<Texture2D>(WIDTH, HEIGHT, eTextureFormat::RGBA32, true);
    page->SetPixels(pixels);
    const auto material = MakeMaterial(WHITE);
    material->SetMainTexture(page);
    Mesh sprite;
    sprite.AddQuad({-0.5f, -0.5f, 1, 1}, {2.0f / WIDTH, 2.0f / HEIGHT, 92.0f / WIDTH, 60.0f / HEIGHT});
    const auto draw = [&](eTextureWrap wrap, Vector2 place, Vector2 size, float angle) {
        page->SetWrap(wrap);
        RenderTexture target(160, 120);
        target.Clear({0.2f, 0.4f, 0.9f, 1});
        const int before = Painter::GetTriangleCount();
        {
            Painter painter(target);
            const Matrix4 transform =
                glm::rotate(glm::translate(Matrix4(1), {place, 0}), glm::radians(angle), {0, 0, 1});
            painter.Draw(sprite, material, {.Transform = glm::scale(transform, {size, 1})});
        }
        return std::pair{target.ReadPixels(), Painter::GetTriangleCount() - before};
    };
    draw(eTextureWrap::CLAMP, {80, 60}, {92, 60}, 0);

    struct Case {
        const char* Name;
        Vector2 Place, Size;
        float Angle;
        int LeastTriangles, MostTriangles;
    };
    for (const auto& [name, place, size, angle, least, most] : std::vector<Case>{
             {"as large as its texels, between pixels", {80.3f, 60.6f}, {90, 60}, 0, 3, 200},
             {"enlarged", {79.5f, 61.25f}, {150, 100}, 0, 3, 200},
             {"drawn small, from its smaller level", {80.4f, 60}, {30, 20}, 0, 3, 200},
             {"mirrored", {80.2f, 60}, {-90, 60}, 0, 3, 200},
             {"partly outside", {150, 20.5f}, {90, 60}, 0, 3, 200},
             {"turned, drawn whole", {80, 60}, {90, 60}, 30, 2, 2},
             {"wholly outside", {400, 60}, {90, 60}, 0, 0, 0},
         }) {
        const auto [whole, wholeTriangles] = draw(eTextureWrap::REPEAT, place, size, angle);
        const auto [shown, shownTriangles] = draw(eTextureWrap::CLAMP, place, size, angle);
        EXPECT_EQ(wholeTriangles, 2) << name;
        EXPECT_GE(shownTriangles, least) << name;
        EXPECT_LE(shownTriangles, most) << name;
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            differing += whole[i] == shown[i] ? 0 : 1;
        EXPECT_EQ(differing, 0) << name;
    }
}

TEST_F(TextureTest, APainterLeavesOutWhatItsOccludersCover) {
    // A picture, and a shade of one colour without one.
    const auto wall = std::make_shared<Texture2D>(8, 8);
    wall->SetPixels(std::vector<Color>(64, GREEN));
    const auto textured = MakeMaterial(WHITE);
    textured->SetMainTexture(wall);
    for (const auto& material : {textured, MakeMaterial(GREEN)}) {
        RenderTexture target(64, 48);
        target.Clear(BLUE);
        {
            Painter painter(target);
            const std::vector<Rect> occluders{{10, 10, 20, 12}, {24, 16, 30, 40}};
            painter.SetOccluders(occluders);
            painter.DrawRect({0, 0, 64, 48}, material);
        }
        const std::vector<Color32> pixels = target.ReadPixels();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool isHidden = (x >= 10 && x < 30 && y >= 10 && y < 22) || (x >= 24 && x < 54 && y >= 16);
                ASSERT_THAT(pixels[y * 64 + x].ToColor(), IsColor(isHidden ? BLUE : GREEN)) << x << ", " << y;
            }
    }
}

/// Keeps what the camera found that it covers with opaque texels.
class ToldOccluder : public MeshRenderer {
public:
    mutable std::optional<Rect> Found;

    std::optional<Rect> FindOpaquePixels(const Painter& painter) const override {
        return Found = MeshRenderer::FindOpaquePixels(painter);
    }
};

TEST_F(TextureTest, WhatOpaqueSpritesCoverIsLeftOutBehindThemAndThePictureStaysTheSame) {
    // A page with a soft-edged opaque block and a clear border, so that a wrapped lookup reads what a clamped one does:
    // only the clamped page tells the painter where it is opaque. Behind two sprites of it, an opaque backdrop and a
    // half clear square; the sprites overlap, the later one's opaque middle over the earlier one's soft edge.
    constexpr int SIDE = 64;
    std::vector<Color> pixels;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const float edge = std::min({x - 4.0f, y - 4.0f, SIDE - 5.0f - x, SIDE - 5.0f - y});
            pixels.emplace_back(static_cast<float>(x) / SIDE, 0.3f, static_cast<float>(y) / SIDE,
                                std::clamp(edge / 6, 0.0f, 1.0f));
        }
    const auto page = std::make_shared<Texture2D>(SIDE, SIDE, eTextureFormat::RGBA32, true);
    page->SetPixels(pixels);
    const auto sprites = MakeMaterial(WHITE);
    sprites->SetMainTexture(page);
    std::vector<Color> stripes;
    for (int i = 0; i < 64; ++i)
        stripes.push_back(i % 3 == 0 ? RED : WHITE);
    const auto backdrop = MakeMaterial(WHITE);
    backdrop->SetMainTexture(MakeTexture(stripes, 8));

    AddCamera();
    const Vector2 screen = Window::GetSize();
    AddQuad({0, 0, 10}, screen, backdrop);
    AddQuad({-20, 10, 5}, {300, 200}, MakeMaterial(BLUE.WithAlpha(0.5f)));
    const Ref<MeshRenderer> back = AddQuad({0, 0, 0}, {1, 1}, sprites);
    const Ref<ToldOccluder> front = SceneObject::Create("Front")->AddComponent<ToldOccluder>();
    front->SetMesh(Mesh::Quad());
    front->SetSharedMaterial(sprites);
    struct Case {
        const char* Name;
        Vector3 Back, Front;
        Vector2 Size;
        bool Occludes;
    };
    for (const auto& [name, backPlace, frontPlace, size, occludes] : std::vector<Case>{
             {"as large as its texels, between pixels", {-30.3f, 10.6f, 0}, {20.2f, -15.7f, -1}, {64, 64}, true},
             {"enlarged", {-100.5f, 40.25f, 0}, {10, 0, -1}, {250, 230}, true},
             {"drawn small, too small to occlude", {-8, 3.4f, 0}, {12.6f, -9, -1}, {24, 20}, false},
             {"mirrored", {-30, 0, 0}, {25.5f, 10, -1}, {-150, 120}, true},
             {"partly outside",
              {screen.x / 2 - 20, 0, 0},
              {screen.x / 2 - 60, -screen.y / 2 + 10, -1},
              {160, 160},
              true},
         }) {
        back->GetObject().SetPosition(backPlace);
        front->GetObject().SetPosition(frontPlace);
        back->GetObject().SetLocalScale({size, 1});
        front->GetObject().SetLocalScale({size, 1});
        // Each drawn whole, rather than only where it changed.
        page->SetWrap(eTextureWrap::REPEAT);
        Compositor::KeepPicture();
        const ScreenPicture whole = DrawScreen();
        page->SetWrap(eTextureWrap::CLAMP);
        Compositor::KeepPicture();
        const ScreenPicture shown = DrawScreen();
        EXPECT_EQ(front->Found.has_value(), occludes) << name;
        EXPECT_EQ(shown.GetChangeFrom(whole, Rect::FromMinMax(-screen / 2.0f, screen / 2.0f)), 0) << name;
    }
}

}

}
