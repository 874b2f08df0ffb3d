/*
 * Checks how voice-over assets find their clip, how they compare, and how random and sequence
 * assets pick the next item. Before the game boots, the fixture stores two recordings of different
 * length under one line name, one in the English folder and one in the plain folder. A clip's
 * length then tells which folder it came from, so the lookup tests compare lengths instead of
 * listening. The assets are built in code and named after those files.
 */
#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/assets/AddressableVoiceover.h"
#include "framework/audio/voiceovers/assets/RandomVoiceover.h"
#include "framework/audio/voiceovers/assets/Voiceover.h"
#include "framework/audio/voiceovers/assets/VoiceoverSequence.h"
#include "support/FlowTest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Testing {

using namespace Kelto;
using namespace Kelto::Audio::Voiceovers;

namespace {

/// The game running in English, with a line "Hello" in the English folder and another one, of another length, in
/// the plain folder.
class VoiceoverAssets : public FlowTest {
protected:
    void SetUp() override {
        WriteContent("resources/Audio/VO/en/Hello.ogg", ReadLine("Recipes_Common_Overmix"));
        WriteContent("resources/Audio/VO/Hello.ogg", ReadLine("DVQS_Instruction_confirm_arrow"));
        Boot();
    }

    // Returns the file's raw bytes; binary mode keeps them unaltered on platforms that translate
    // line ends. A file that fails to open gives an empty string and no error.
    static std::string ReadLine(const std::string& name) {
        std::ifstream file("content/resources/Audio/VO/" + name + ".ogg", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    template <class T>
    static std::shared_ptr<T> Named(const std::string& name) {
        auto asset = Asset::Create<T>();
        asset->SetName(name);
        asset->Reset();
        return asset;
    }
};

}

TEST_F(VoiceoverAssets, ALineIsFoundInItsLanguageFirstAndInThePlainFolderLast) {
    const float english = Resources::Load<AudioClip>("Audio/VO/en/Hello")->GetLength();
    const float plain = Resources::Load<AudioClip>("Audio/VO/Hello")->GetLength();
    // Equal lengths would let the comparisons below pass whichever folder was used.
    ASSERT_NE(english, plain);

    const auto localized = Named<Voiceover>("Hello");
    ASSERT_TRUE(localized->GetAudioClip());
    EXPECT_FLOAT_EQ(localized->GetPlaybackDuration(), english);
    EXPECT_EQ(localized->LocalizationKey, "en");

    const auto unlocalized = Named<Voiceover>("Hello");
    unlocalized->SetLocalized(false);
    EXPECT_FLOAT_EQ(unlocalized->GetAudioClip()->GetLength(), plain);

    // The fixture writes no French file, so the lookup falls back to the English clip and not to
    // the plain one.
    const auto overridden = Named<Voiceover>("Hello");
    overridden->SetLocaleOverride("fr");
    EXPECT_FLOAT_EQ(overridden->GetAudioClip()->GetLength(), english) << "an override without a clip changes nothing";

    const auto addressed = Named<AddressableVoiceover>("Hello");
    ASSERT_TRUE(addressed->GetAudioClip());
    EXPECT_FLOAT_EQ(addressed->GetPlaybackDuration(), english);
    EXPECT_FALSE(Named<AddressableVoiceover>("Goodbye")->GetAudioClip());
    EXPECT_EQ(Named<Voiceover>("Goodbye")->GetAudioClip(), nullptr);
}

TEST_F(VoiceoverAssets, TheVoiceChannelTakesALineFromTheLanguageFolderFirstAndTellsWhichLineStarted) {
    const float english = Resources::Load<AudioClip>("Audio/VO/en/Hello")->GetLength();
    EXPECT_FLOAT_EQ(AudioManager::FindVO("Hello", true)->GetLength(), english);
    EXPECT_NE(AudioManager::FindVO("Hello", false)->GetLength(), english);

    const Ref<AudioManager> audio = AudioManager::Instance();
    std::vector<std::string> started;
    audio->VOSFXStarted.Add(Unowned([&](const std::string& line) { started.push_back(line); }));
    audio->PlayVOSFX("Hello");
    audio->PlayVOSFX("Goodbye");
    EXPECT_EQ(started, std::vector<std::string>{"Hello"}) << "a line without a clip never starts";
    EXPECT_EQ(TakeLog("There is no voice-over clip \"Goodbye\""), 1);
    // The handler holds a reference to the local `started`, so it has to go before that vector
    // does.
    audio->VOSFXStarted.Clear();
}

TEST_F(VoiceoverAssets, EqualityLeavesOutForcingButNotPriority) {
    const auto first = Named<Voiceover>("Hello");
    const auto forced = Named<Voiceover>("Hello");
    forced->SetForced(true);
    // The delay after playback stays out of equality as well, and assets that are equal must also
    // hash alike.
    forced->SetPostPlaybackDelayDuration(3);
    EXPECT_TRUE(first->Equals(*forced));
    EXPECT_EQ(first->GetHash(), forced->GetHash());
    forced->SetPriority(static_cast<int>(VoiceoverInterruptPriority::High));
    EXPECT_FALSE(first->Equals(*forced));
    EXPECT_FALSE(first->Equals(*Named<AddressableVoiceover>("Hello")));
}

TEST_F(VoiceoverAssets, RandomLinesDrawByTheirModeAndSequencesMoveByPosition) {
    const std::vector<VoiceoverPtr> items{Named<Voiceover>("A"), Named<Voiceover>("B"), Named<Voiceover>("C")};
    const auto random = Named<RandomVoiceover>("Cheer");
    random->SetVoiceovers(items);

    random->SetRandomMode(RandomVoiceoverMode::Exhaustive);
    random->Reset();
    // The set compares pointers, so three entries after three draws mean that no item came twice;
    // a fourth draw then finds nothing left.
    std::set<VoiceoverPtr> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.insert(random->GetNext());
    EXPECT_EQ(drawn.size(), 3);
    EXPECT_FALSE(random->GetNext());

    random->SetRandomMode(RandomVoiceoverMode::PreviousExcluded);
    random->Reset();
    VoiceoverPtr previous;
    // The first draw is compared with null. A uniform draw that ignored the previous item would
    // pass the other 29 comparisons with a chance of (2/3)^29, less than one in 100,000.
    for (int i = 0; i < 30; ++i) {
        const VoiceoverPtr next = random->GetNext();
        ASSERT_TRUE(next);
        EXPECT_NE(next, previous);
        previous = next;
    }

    // With a single item the exclusion gives way, or there would be nothing to return.
    random->SetVoiceovers({items[0]});
    random->Reset();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(random->GetNext(), items[0]);

    const auto sequence = Named<VoiceoverSequence>("Story");
    sequence->SetVoiceovers(items);
    // Index 2 is the last of three and index 0 the first, so without looping both ends stop; with
    // it, previous wraps from 0 to 2 and next from 2 to 0.
    sequence->SetCurrentIndex(2);
    EXPECT_FALSE(sequence->GetNext());
    sequence->SetCurrentIndex(0);
    EXPECT_FALSE(sequence->GetPrevious());
    sequence->SetLooping(true);
    EXPECT_EQ(sequence->GetPrevious(), items[2]);
    sequence->SetCurrentIndex(2);
    EXPECT_EQ(sequence->GetNext(), items[0]);
}

}
