/*
 * Checks the built sounds against their source lists and measures how loud music, effects and
 * voice are beside each other. Keys come from the names of the music files and from the tables of
 * effects and voice lines, and each has to load as a clip.
 */
#include "engine/audio/AudioChannel.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/SoundRecorder.h"

#include <numeric>

namespace Testing {

using namespace Engine;

namespace {

using SoundContent = EngineTest;

// A table line gives its key before the first '|', or as the whole line when there is none. Lines
// that start with # are skipped.
std::vector<std::string> ListSoundSourceKeys() {
    const auto filesIn = [](const char* folder) {
        return std::filesystem::directory_iterator(Application::GetProgramFolder() / "content/sound" / folder);
    };
    std::vector<std::string> keys;
    for (const auto& score : filesIn("music"))
        keys.push_back("Audio/Music/" + score.path().stem().string());
    for (const auto& [tables, folder] : {std::pair{"effects", "Audio/SFX/"}, {"voice", "Audio/VO/"}})
        for (const auto& table : filesIn(tables))
            for (const std::string& line : Strings::SplitList(ContentFile{.Path = table}.ReadAll(), '\n'))
                if (!line.starts_with('#')) keys.push_back(folder + Strings::Trim(line.substr(0, line.find('|'))));
    return keys;
}

/// Of the loudest quarter of a second, in decibels below full scale.
double MeasureLoudness(const std::vector<float>& samples) {
    constexpr size_t WINDOW = 11025;
    // The window moves by a fifth of its length, so that a loud stretch is not split between two.
    // The mean square becomes decibels: a steady 0.1 gives 0.01, hence -20. Silence, or less than
    // one window of samples, gives minus infinity.
    double loudest = 0;
    for (auto start = samples.begin(); start + WINDOW <= samples.end(); start += WINDOW / 5)
        loudest = std::max(loudest, std::inner_product(start, start + WINDOW, start, 0.0) / WINDOW);
    return 10 * std::log10(loudest);
}

}

TEST_F(SoundContent, EverySourceIsBuilt) {
    const std::vector<std::string> keys = ListSoundSourceKeys();
    // The count also catches a built sound that no source names, which loading by key would miss.
    EXPECT_EQ(keys.size(), Resources::LoadAll<AudioClip>("Audio").size());
    for (const std::string& key : keys)
        EXPECT_TRUE(Resources::Load<AudioClip>(key)) << key << " is missing: run ./run sounds";
}

TEST_F(SoundContent, TheVoiceIsAboveEffectsAndMusicAndTogetherTheyNeedNoLimiting) {
    const std::pair<const char*, double> levels[] = {
        {"Audio/Music/DVQS_MM_Music_LOOP", -33}, {"Audio/SFX/Ding", -22}, {"Audio/VO/Recipes_Common_Overmix", -16}};
    SoundRecorder output;
    AudioChannel channel;
    for (const auto& [key, level] : levels) {
        channel.PlayOneShot(Resources::Load<AudioClip>(key));
        StepSeconds(4);
        // The 3 dB allowed either way keep the order: music ends at -30, effects lie between -25
        // and -19, and the voice begins at -19.
        EXPECT_NEAR(MeasureLoudness(output.Left), level, 3) << key;
        channel.Stop();
        // Without this the next measurement could find its loudest stretch in an earlier sound.
        output.Clear();
    }
    for (const auto& [key, level] : levels)
        channel.PlayOneShot(Resources::Load<AudioClip>(key));
    StepSeconds(4);
    EXPECT_LT(output.GetPeak(4), 0.8);
}

}
