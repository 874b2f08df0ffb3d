/*
 * Decodes real sound files and checks their rate, length and peak, that reading past the end gives
 * silence, and that a seek finds the same frames as reading straight through. A second test cuts
 * an Opus file down to its header and expects an error.
 */
#include "engine/audio/OggDecoder.h"

#include "engine/core/Errors.h"
#include "support/EngineTest.h"

#include <fstream>

namespace Testing {

using namespace Engine;

namespace {

using OggDecoderTest = EngineTest;

std::filesystem::path SoundFile(const std::string& key) {
    return Application::GetProgramFolder() / "content/resources/Audio" / (key + ".ogg");
}

std::vector<AudioFrame> ReadFrames(OggDecoder& decoder, size_t count) {
    std::vector<AudioFrame> frames(count);
    decoder.Read(frames);
    return frames;
}

}

TEST_F(OggDecoderTest, EachKindOfSoundComesAtItsOwnRateAndSeeksToTheSameFramesAsItReadsThrough) {
    // The music and the loops are Vorbis; the voice and the other effects are Opus, the voice made at 24 kHz and the
    // effects at 44.1.
    const std::pair<const char*, int> files[] = {{"Music/Music_PayOff", 44100},
                                                 {"SFX/PourLoop", 44100},
                                                 {"VO/Recipes_Common_Overmix", 24000},
                                                 {"SFX/Plop", 48000}};
    for (const auto& [key, frequency] : files) {
        OggDecoder decoder(SoundFile(key));
        // Opus has no 44.1 kHz rate, so an effect made at that rate comes out at 48000.
        EXPECT_EQ(decoder.GetFrequency(), frequency) << key;
        const int count = decoder.GetFrameCount();
        // This also makes room for the seeks below: at the lowest rate, 24000, there are more than
        // 6000 frames, enough to read 300 from 5000.
        ASSERT_GT(count, frequency / 4) << key;
        const std::vector<AudioFrame> whole = ReadFrames(decoder, count + 100);
        float peak = 0;
        for (int i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(whole[i].Left));
        EXPECT_GT(peak, 0.05f) << key;
        EXPECT_LT(peak, 1) << key;
        for (int i = count; i < count + 100; ++i)
            ASSERT_EQ(whole[i].Left, 0) << key << " goes on past its end";

        for (const int start : {0, 1, 5000, count - 300}) {
            decoder.Seek(start);
            const std::vector<AudioFrame> part = ReadFrames(decoder, 300);
            for (int i = 0; i < 300; ++i)
                ASSERT_NEAR(part[i].Left, whole[start + i].Left, 1e-4) << key << " from " << start << " at " << i;
        }
    }
}

TEST_F(OggDecoderTest, AnOpusFileCutShortAfterItsHeaderIsAnError) {
    std::ifstream voice(SoundFile("VO/Recipes_Common_Overmix"), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(voice), {});
    ASSERT_NE(bytes.find("OpusHead"), std::string::npos);
    const auto cut = GetFolder() / "Cut.ogg";
    // Searching from 4 skips the first page's own mark and finds the second page, so just the page
    // with the header is kept. The temporary stream closes at the end of this statement, before
    // the decoder opens the file.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.find("OggS", 4));
    // The braces matter: OggDecoder(cut) as a statement would declare a variable named cut.
    EXPECT_THROW(OggDecoder{cut}, FormatError);
}

}
