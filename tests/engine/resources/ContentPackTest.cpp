/*
 * Packs folders of files with Content::WritePack, adds them as content roots and checks that they
 * read back as the loose files do. Each test builds a loose tree under its own folder, writes the
 * pack elsewhere under Content::PACK_NAME, and calls Content::AddRoot on the folder holding the
 * pack or a damaged copy. Content::Find and Content::List then answer from it until RemoveRoot, so
 * the tests take their roots away again. The last test edits the pack's bytes by hand and depends
 * on the layout of its table.
 */
#include "engine/audio/OggDecoder.h"
#include "engine/core/Errors.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Content.h"
#include "support/EngineTest.h"

#include <fstream>

namespace Testing {

using namespace Engine;

namespace {

using ContentPackTest = EngineTest;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The sound's samples from a frame on, one after the other.
std::vector<float> Decode(const FileSpan& file, int from) {
    OggDecoder decoder(file);
    // The start may not lie past the last frame: a negative difference would turn into a huge
    // size_t here.
    std::vector<AudioFrame> frames(static_cast<size_t>(decoder.GetFrameCount() - from));
    decoder.Seek(from);
    decoder.Read(frames);
    std::vector<float> samples;
    for (const AudioFrame& frame : frames)
        samples.insert(samples.end(), {frame.Left, frame.Right});
    return samples;
}

}

TEST_F(ContentPackTest, APackedRootReadsAsItsLooseFilesDidAndALaterRootStillHidesIt) {
    const std::filesystem::path sounds = Application::GetProgramFolder() / "content/resources/Audio";
    const std::filesystem::path loose = GetFolder() / "loose";
    // The 3000 spaces give deflate something to shrink, which the comparison of StoredSize with
    // Size below relies on.
    const std::string scene = "<Scene>\n" + std::string(3000, ' ') + "<Object name=\"Jar\" />\n</Scene>\n";
    WriteFile(loose / "scenes/Pantry.xml", scene);
    WriteFile(loose / "resources/Settings/Empty.json", "");
    WriteFile(loose / "resources/Pantry/Music.ogg", ReadFile(sounds / "Music/Music_PayOff.ogg"));
    WriteFile(loose / "resources/Pantry/Voice.ogg", ReadFile(sounds / "VO/Recipes_Common_Overmix.ogg"));
    WriteFile(loose / "resources/Pictures/Jar.jpg", "not packed");
    const std::filesystem::path picture = Content::List("resources/Textures").front()->Path;
    ASSERT_EQ(picture.extension(), ".png");
    WriteFile(loose / "resources/Pantry/Jar.png", ReadFile(picture));
    // Left.json has one of the packed endings, yet it is missing from the expected list, so the
    // folder a file lies in counts as well as its ending.
    WriteFile(loose / "streaming/Left.json", "{}");

    const std::filesystem::path packed = GetFolder() / "packed";
    std::filesystem::create_directories(packed);
    // The first list of endings is for files kept deflated, the second for files kept byte for
    // byte, which is what lets GetSpan hand the decoders a piece of the pack. The names come back
    // sorted, not in the order written above.
    EXPECT_THAT(Content::WritePack(loose, packed / Content::PACK_NAME, {".xml", ".json"}, {".ogg", ".png"}),
                testing::ElementsAre("resources/Pantry/Jar.png", "resources/Pantry/Music.ogg",
                                     "resources/Pantry/Voice.ogg", "resources/Settings/Empty.json",
                                     "scenes/Pantry.xml"));
    Content::AddRoot(packed);

    const ContentFile* pantry = Content::Find("scenes/Pantry.xml");
    ASSERT_TRUE(pantry);
    EXPECT_EQ(pantry->ReadAll(), scene);
    EXPECT_LT(pantry->StoredSize, pantry->Size) << "the text is kept deflated";
    EXPECT_EQ(pantry->Path.stem(), "Pantry");
    EXPECT_THROW(pantry->GetSpan(), LoadError) << "deflated bytes cannot be read as they go";
    EXPECT_EQ(Content::Find("resources/Settings/Empty.json")->ReadAll(), "");
    EXPECT_FALSE(Content::Find("resources/Pictures/Jar.jpg")) << "only the chosen kinds are packed";
    EXPECT_EQ(Content::List("resources/Pantry").size(), 3u);

    // A picture decodes from within the pack as from its own file.
    const ContentFile* jar = Content::Find("resources/Pantry/Jar.png");
    ASSERT_TRUE(jar);
    const auto packedJar = Texture2D::FromFile(jar->GetSpan(), jar->Path.string());
    const auto looseJar = Texture2D::FromFile((loose / "resources/Pantry/Jar.png").string());
    EXPECT_GT(packedJar->GetWidth(), 0);
    EXPECT_EQ(packedJar->GetPixels32(), looseJar->GetPixels32());

    // Both kinds of sound decode from within the pack as from their own files, also after a seek.
    for (const char* name : {"Music", "Voice"}) {
        const ContentFile* sound = Content::Find(fmt::format("resources/Pantry/{}.ogg", name));
        ASSERT_TRUE(sound) << name;
        EXPECT_EQ(sound->StoredSize, sound->Size) << name;
        // From 3000 the decoder must seek within the span, so its positions have to count from the
        // sound's start and not from the pack's.
        for (const int from : {0, 3000}) {
            const std::vector<float> samples = Decode(sound->GetSpan(), from);
            EXPECT_GT(samples.size(), 3000u) << name;
            EXPECT_EQ(samples, Decode(loose / "resources/Pantry" / fmt::format("{}.ogg", name), from))
                << name << " from " << from;
        }
    }

    const std::filesystem::path later = GetFolder() / "later";
    WriteFile(later / "scenes/Pantry.xml", "<Scene />");
    Content::AddRoot(later);
    EXPECT_EQ(Content::Find("scenes/Pantry.xml")->ReadAll(), "<Scene />");
    Content::RemoveRoot(later);
    Content::RemoveRoot(packed);
    EXPECT_FALSE(Content::Find("scenes/Pantry.xml")) << "removing the root takes its packed files away";
}

TEST_F(ContentPackTest, FilesAlikeAreStoredOnceAndEachReadsWhole) {
    const std::filesystem::path loose = GetFolder() / "loose";
    const std::string sound(5000, 's');
    const std::string scene = "<Scene>" + std::string(4000, ' ') + "</Scene>";
    WriteFile(loose / "resources/Pantry/Tap.ogg", sound);
    WriteFile(loose / "resources/Oven/Tap.ogg", sound);
    // Ding differs from Tap by one byte at its end, so sharing on a common beginning would read
    // back wrong.
    WriteFile(loose / "resources/Oven/Ding.ogg", sound + "!");
    WriteFile(loose / "scenes/Pantry.xml", scene);
    WriteFile(loose / "scenes/Oven.xml", scene);
    const std::filesystem::path root = GetFolder() / "packed";
    std::filesystem::create_directories(root);
    Content::WritePack(loose, root / Content::PACK_NAME, {".xml"}, {".ogg"});
    // Unshared, the sounds alone would take 5000 + 5000 + 5001 = 15001 bytes. With the two Taps
    // stored once they take 10001, which leaves just under 1000 of the allowed 11000 for the table
    // and the deflated scene.
    EXPECT_LT(std::filesystem::file_size(root / Content::PACK_NAME), 2 * sound.size() + 1000);

    Content::AddRoot(root);
    for (const char* name : {"resources/Pantry/Tap.ogg", "resources/Oven/Tap.ogg"}) {
        ASSERT_TRUE(Content::Find(name)) << name;
        EXPECT_EQ(Content::Find(name)->ReadAll(), sound) << name;
    }
    EXPECT_EQ(Content::Find("resources/Oven/Ding.ogg")->ReadAll(), sound + "!");
    EXPECT_EQ(Content::Find("scenes/Pantry.xml")->ReadAll(), scene);
    EXPECT_EQ(Content::Find("scenes/Oven.xml")->ReadAll(), scene);
    Content::RemoveRoot(root);
}

TEST_F(ContentPackTest, ADamagedPackIsAnErrorAndNoneOfItsFilesAreTaken) {
    const std::filesystem::path loose = GetFolder() / "loose";
    WriteFile(loose / "scenes/Pantry.xml", std::string(500, 'x'));
    const std::filesystem::path pack = GetFolder() / "whole" / Content::PACK_NAME;
    std::filesystem::create_directories(pack.parent_path());
    Content::WritePack(loose, pack, {".xml"}, {});
    const std::string whole = ReadFile(pack);
    const size_t name = whole.find("scenes/Pantry.xml");
    ASSERT_NE(name, std::string::npos);

    std::string outside = whole;
    // The seven characters of "scenes/" give way to seven others, so the name keeps its length of
    // 17 and the rest of the table stays where it was; just the name is bad.
    outside.replace(name, 7, "../../x");
    std::string pastTheEnd = whole;
    // The name is 17 bytes long and the offset follows it in 8 bytes, lowest first, so name + 17 +
    // 7 is its highest. With 0x7f there the offset lies far past the pack's end, yet stays
    // positive even when read as signed.
    pastTheEnd[name + 17 + 7] = '\x7f'; // the top byte of the offset
    std::string oversized = whole;
    // The size begins after the 8 bytes of the offset. Its byte 6 set to 0x7f makes it at least
    // 127 * 2^48, far more than the pack holds.
    oversized[name + 17 + 8 + 6] = '\x7f'; // a high byte of the size
    const std::pair<const char*, std::string> damages[] = {{"not a pack", "<Scene />"},
                                                           {"cut in its table", whole.substr(0, name + 5)},
                                                           {"naming a file outside", outside},
                                                           {"placing a file past its end", pastTheEnd},
                                                           {"giving a file a size beyond its bytes", oversized}};
    for (const auto& [damage, bytes] : damages) {
        const std::filesystem::path root = GetFolder() / damage;
        WriteFile(root / Content::PACK_NAME, bytes);
        EXPECT_THROW(Content::AddRoot(root), LoadError) << damage;
        EXPECT_FALSE(Content::Find("scenes/Pantry.xml")) << damage;
        // The root is removed even though adding it threw, so that no round can affect the next.
        Content::RemoveRoot(root);
    }

    // A damaged checksum of deflated bytes behind a table that reads well fails only when the file is read.
    std::string garbled = whole;
    // The pack holds one file, so the last four bytes of the pack are the end of that file's data.
    // Inverting them changes each one, whatever it was.
    for (size_t i = whole.size() - 4; i < whole.size(); ++i)
        garbled[i] = static_cast<char>(~garbled[i]);
    const std::filesystem::path root = GetFolder() / "garbled";
    WriteFile(root / Content::PACK_NAME, garbled);
    Content::AddRoot(root);
    ASSERT_TRUE(Content::Find("scenes/Pantry.xml"));
    EXPECT_THROW(Content::Find("scenes/Pantry.xml")->ReadAll(), LoadError);
    Content::RemoveRoot(root);
}

}
