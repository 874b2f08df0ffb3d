/*
 * Saves sticker creations into the numbered slots of a store on disk and checks how slots are
 * filled, closed up, refused and recycled. A creation is first set on the static Record, which
 * then writes it to a slot, and the tests read it back through Store or by loading it into Record
 * again. Filled slots stay together from slot 0 with the oldest first. A fault hook on the file
 * system stands for a failing disk.
 */
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "framework/drawing/stickers/CreationPersistencyManager.h"
#include "framework/drawing/stickers/StickerGameCreationData.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::Gameplay::Stickers {
namespace {

using Store = CreationPersistencyManager;
using Record = StickerGameCreationData;

class Creations : public Testing::EngineTest {
protected:
    // The hook comes off first because the tests' hooks refer to a local counter that no longer
    // exists by now. Doing it here also covers a test that stopped early at a failed assertion.
    // Record is static and would carry its creation into the next test.
    void TearDown() override {
        FileSystem::SetFaultHook({});
        Record::Clear();
        EngineTest::TearDown();
    }

    /// A creation whose stickers and pictures carry its name.
    static void Make(const std::string& name, bool withBackground = true) {
        // Fills Record and writes nothing to disk. Background and thumbnail differ in size, so a
        // test can tell which picture it got back.
        Record::SetCreationAsXML(fmt::format(R"(<Stickers><Sticker id="{}" /></Stickers>)", name));
        Record::SetBackgroundTexture(withBackground ? Picture(64, 48) : nullptr);
        Record::SetCreationThumbnailAsTexture(Picture(256, 192));
    }

    static std::shared_ptr<Texture2D> Picture(int width, int height) {
        auto picture = std::make_shared<Texture2D>(width, height, eTextureFormat::RGB24);
        picture->SetPixel(0, 0, Color::FromBytes(255, 143, 168));
        return picture;
    }

    // Gives one letter per slot and a dot for a slot without stickers. The offset 4 skips the four
    // characters up to and including the opening quote, so a sticker with id "b" yields b.
    static std::string Names() {
        std::string names;
        for (int slot = 0; slot < Store::MaximumCreations; ++slot) {
            const std::string xml = Store::GetCreationXML(slot);
            const auto start = xml.find("id=\"");
            names += start == std::string::npos ? "." : xml.substr(start + 4, xml.find('"', start + 4) - start - 4);
        }
        return names;
    }
};

TEST_F(Creations, FillSlotsInOrderAndCloseUpWhenOneGoes) {
    EXPECT_FALSE(Record::LoadDataFromLastCreationSlot());
    // With nothing stored, the answer is the slot count, one past the last valid slot. Callers
    // must check for it before using it as a slot.
    EXPECT_EQ(Store::GetLastCreationSlot(), Store::MaximumCreations);

    for (const char* name : {"a", "b", "c"}) {
        Make(name);
        EXPECT_TRUE(Record::SaveDataInFirstEmptyCreationSlot(false));
    }
    EXPECT_EQ(Names(), "abc.........");
    // Removing slot 1 moves c down from slot 2, so no gap is left and the next free slot is 2.
    Store::DeleteCreationToDisk(1);
    EXPECT_EQ(Names(), "ac..........");
    EXPECT_EQ(Store::GetLastCreationSlot(), 1);
    EXPECT_EQ(Store::GetFirstEmptyCreationSlot(), 2);

    // Empties Record so that what is read next can come only from disk.
    Record::Clear();
    Record::SetCreationAsXML("");
    ASSERT_TRUE(Record::LoadDataFromLastCreationSlot());
    EXPECT_THAT(Record::GetCreationAsXML(), testing::HasSubstr("\"c\""));
    ASSERT_TRUE(Record::GetCreationAsTexture()) << "the small picture stands for the scene";
    EXPECT_EQ(Record::GetCreationAsTexture()->GetWidth(), 256);
    EXPECT_EQ(Record::GetBackgroundTexture()->GetHeight(), 48);
    EXPECT_THAT(Record::GetBackgroundTexture()->GetPixel(0, 0), Testing::IsColor(Color::FromBytes(255, 143, 168)));

    // Saving without a background drops the old one.
    Make("c", false);
    Record::SaveData(1);
    EXPECT_FALSE(Store::GetCreationBackgroundTexture2D(1));
    EXPECT_TRUE(Store::GetCreationThumbnailTexture2D(1));
}

TEST_F(Creations, AFullStoreRefusesOrMakesRoomByForgettingTheOldest) {
    const std::string twelve = "abcdefghijkl";
    for (const char name : twelve) {
        Make(std::string(1, name));
        ASSERT_TRUE(Record::SaveDataInFirstEmptyCreationSlot(false));
    }
    Make("m");
    EXPECT_FALSE(Record::SaveDataInFirstEmptyCreationSlot(false));
    EXPECT_EQ(Names(), twelve);

    // With the flag set, a full store gives up slot 0, the others move down by one and m lands in
    // slot 11.
    EXPECT_TRUE(Record::SaveDataInFirstEmptyCreationSlot(true));
    EXPECT_EQ(Names(), "bcdefghijklm");

    // A disk that fails mid-write keeps every creation, the oldest too.
    int writes = 0;
    // Returning true makes the operation fail. The second write is chosen so that one file of the
    // new creation is already on disk when the save breaks off.
    FileSystem::SetFaultHook([&](FileSystem::Operation operation, const std::string&) {
        return operation == FileSystem::Operation::Write && ++writes == 2;
    });
    Make("n");
    EXPECT_FALSE(Record::SaveDataInFirstEmptyCreationSlot(true));
    EXPECT_EQ(TakeLog("The creation could not be saved"), 1);
    FileSystem::SetFaultHook({});
    EXPECT_EQ(Names(), "bcdefghijklm");
    // This slot is one past the last, where Names does not look, so a leftover there would
    // otherwise go unnoticed.
    EXPECT_FALSE(Store::IsCreationDirectoryExisting(Store::MaximumCreations));

    // On a store that is not full, a failed save leaves no half creation behind.
    Store::DeleteCreationToDisk(11);
    // The counter must start again: it has already reached 2, and the hook compares for exactly
    // that number.
    writes = 0;
    FileSystem::SetFaultHook([&](FileSystem::Operation operation, const std::string&) {
        return operation == FileSystem::Operation::Write && ++writes == 2;
    });
    EXPECT_FALSE(Record::SaveDataInFirstEmptyCreationSlot(false));
    EXPECT_EQ(TakeLog("The creation could not be saved"), 1);
    FileSystem::SetFaultHook({});
    // A directory left behind here would hold half a creation in slot 11, the one freed above.
    EXPECT_FALSE(Store::IsCreationDirectoryExisting(11));
}

TEST_F(Creations, ADamagedPictureReadsAsNone) {
    Make("a");
    ASSERT_TRUE(Record::SaveDataInFirstEmptyCreationSlot(false));
    FileSystem::Write(Store::GetCreationThumbnailFilePath(0), "not a picture");
    // Content that cannot be decoded gives null, the same as no picture, and the creation's other
    // picture remains readable.
    EXPECT_FALSE(Store::GetCreationThumbnailTexture2D(0));
    EXPECT_TRUE(Store::GetCreationBackgroundTexture2D(0));
}

}
}
