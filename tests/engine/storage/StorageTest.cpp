/*
 * Exercises paths, file operations and the preferences built on them, against real files in the
 * data folder of the test. Most preference tests set values, bring about a save, and then call
 * Reload, so that what they read next comes from the disk and not from memory. Failures are staged
 * with a fault hook, which sees each file operation and makes it fail by returning true. The hook
 * stays in place until it is replaced by an empty one, so each test takes it off before it checks
 * the files.
 */
#include "engine/core/BackgroundWork.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

#include <unistd.h>

#include <atomic>
#include <cfloat>
#include <fstream>
#include <thread>

namespace Engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class Storage : public Testing::EngineTest {
protected:
    static std::string InData(std::string_view name) { return Paths::Combine(DataFolders::GetRoot(), name); }
};

using StorageLaunches = Testing::ManualEngineTest;

TEST(Paths, TakesPathsApartAndJoinsThem) {
    EXPECT_EQ(Paths::Combine("a/", "b", "", "c.png"), "a/b/c.png");
    // An absolute part drops everything before it.
    EXPECT_EQ(Paths::Combine("a", "/b"), "/b");
    EXPECT_EQ(Paths::GetDirectoryName("/a"), "/");
    // The dot in the folder name starts no extension, so ".json" is added instead of replacing
    // ".4/Menus".
    EXPECT_EQ(Paths::ChangeExtension("v1.4/Menus", ".json"), "v1.4/Menus.json");
    EXPECT_EQ(Paths::GetFileNameWithoutExtension("a/b.debug.json"), "b.debug");
    // Only a part that is exactly ".." climbs; "..b" is an ordinary name.
    EXPECT_TRUE(Paths::IsSafeRelative("a/..b/c"));
    for (const char* path : {"/etc", "..", "a/../../b"})
        EXPECT_FALSE(Paths::IsSafeRelative(path)) << path;
}

TEST_F(Storage, WritesListsAndDeletesFiles) {
    // The folders a and a/b don't exist yet, so Write has to make them. The three leading bytes
    // are the UTF-8 byte order mark, which ReadText leaves out.
    FileSystem::Write(InData("a/b/one"), "\xEF\xBB\xBFtext");
    FileSystem::Append(InData("a/two"), std::string(100'000, 'x'));
    FileSystem::Append(InData("a/two"), "y");

    EXPECT_EQ(FileSystem::ReadText(InData("a/b/one")), "text");
    EXPECT_EQ(FileSystem::ReadBytes(InData("a/two")), std::string(100'000, 'x') + "y");
    EXPECT_THAT(FileSystem::ListFiles(InData("a")), ElementsAre(InData("a/two")));
    EXPECT_THAT(FileSystem::ListFiles(InData("a"), true), ElementsAre(InData("a/b/one"), InData("a/two")));
    // "a/two" is a file, so nothing can be created below it.
    EXPECT_THROW(FileSystem::Write(InData("a/two/below"), ""), IoError);

    FileSystem::DeleteDirectory(InData("a"));
    // Already gone with its folder: deleting a missing file isn't an error, while reading one is.
    FileSystem::DeleteFile(InData("a/two"));
    EXPECT_THROW(FileSystem::ReadBytes(InData("a/two")), FileNotFoundError);
}

TEST_F(StorageLaunches, PreferencesKeepTheirTypesAcrossRuns) {
    // The s suffix keeps the zero byte inside the string. The newline, the spaces and the percent
    // sign would break a line-based file if they weren't escaped, and 0xFF is never valid UTF-8.
    const std::string odd = "two\nlines, 100% \0\xFF"s;
    RunLaunch([&] {
        Preferences::SetInt("stars", -3);
        Preferences::SetFloat("volume", 0.1f);
        Preferences::SetFloat("largest", FLT_MAX);
        Preferences::SetString(odd, odd);
        Preferences::SetString("", "");
        Preferences::SetInt("gone", 1);
        Preferences::DeleteKey("gone");
    });
    RunLaunch([&] {
        EXPECT_EQ(Preferences::GetInt("stars"), -3);
        // Stored as an int, so asking for a float gives the fallback.
        EXPECT_EQ(Preferences::GetFloat("stars", 7), 7);
        EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
        EXPECT_EQ(Preferences::GetFloat("largest"), FLT_MAX);
        EXPECT_EQ(Preferences::GetString(odd), odd);
        EXPECT_TRUE(Preferences::HasKey(""));
        EXPECT_FALSE(Preferences::HasKey("gone"));
        EXPECT_EQ(TakeLog("damaged"), 0);
    });
}

TEST_F(StorageLaunches, PreferencesAreReadAheadAndNeverTakenTornOrStale) {
    // Longer than one read from the disk, so that a write can fall between two reads of it.
    const auto makeFile = [](int value) {
        std::string text = fmt::format("int first {}\n", value);
        for (int line = 0; line < 3000; ++line)
            text += fmt::format("text filler{} {}\n", line, std::string(40, 'a'));
        return text + fmt::format("int last {}\nend\n", value);
    };
    const std::filesystem::path file = Options.DataFolder / "preferences.txt";
    std::filesystem::create_directories(Options.DataFolder);
    std::ofstream(file, std::ios::binary) << makeFile(1);
    // Another program writes the file in place while it is read ahead, at the read given, or never.
    int writesAtRead = 2;
    std::atomic<int> readsAhead = 0;
    std::atomic<bool> isReadByMainThread = false;
    // The hook runs on the main thread and on the one that reads ahead, hence the atomics. It
    // returns false throughout: it watches and interferes but lets every operation go on. Its own
    // writes use std::ofstream, which doesn't pass through FileSystem and so can't call the hook
    // again.
    FileSystem::SetFaultHook([&](FileSystem::Operation operation, const std::string& path) {
        if (!path.ends_with("/preferences.txt")) return false;
        // On Linux the two ids are equal only on the main thread of a process.
        if (gettid() == getpid())
            isReadByMainThread = isReadByMainThread || operation == FileSystem::Operation::Open;
        else if (operation == FileSystem::Operation::Read && ++readsAhead == writesAtRead)
            std::ofstream(file, std::ios::binary) << makeFile(2);
        return false;
    });
    RunLaunch([&] {
        EXPECT_EQ(Preferences::GetInt("first"), 2) << "read again whole";
        EXPECT_EQ(Preferences::GetInt("last"), 2);
        EXPECT_FALSE(isReadByMainThread) << "the first read takes what was read ahead";
    });

    // Written anew once it has been read ahead, and before the first read.
    writesAtRead = 0;
    RunLaunch([&] {
        const int fileReads = 1 + (static_cast<int>(makeFile(2).size()) >> 16) + 1;
        for (int wait = 0; wait < 1000 && readsAhead < fileReads; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Replaces what was read ahead, with a file of the same length. Both values must then come
        // from the new file.
        std::ofstream(file, std::ios::binary) << makeFile(3);
        EXPECT_EQ(Preferences::GetInt("first"), 3);
        EXPECT_EQ(Preferences::GetInt("last"), 3);
    });
    // The hook refers to locals of this test and must not outlive them.
    FileSystem::SetFaultHook({});
}

TEST_F(Storage, PreferencesReachTheDiskUnaskedAndOnPause) {
    Preferences::SetInt("stars", 1);
    // No Save or Flush is called: a little over a second of frames has to be enough.
    StepSeconds(1.1f);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stars"), 1);

    Preferences::SetInt("stars", 2);
    // No frame runs between the change and the pause, so the pause itself has to save.
    Application::SetPaused(true);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stars"), 2);
}

TEST_F(Storage, AFailureAtAnyStepOfASaveLeavesTheOldOrTheNewData) {
    int failures = 0;
    // Round n lets operation n of the save fail, counted from 0. The rounds go on until a save
    // runs out of operations before reaching that number: with four operations, failures 0 to 3
    // each hit one, and with 4 the hook counts step up to 4, didFail becomes false and the loop
    // ends with failures still at 4.
    for (bool didFail = true; didFail; failures += didFail) {
        Preferences::SetString("cake", "old");
        Preferences::Flush();

        Preferences::SetString("cake", "new");
        int step = 0;
        // Only one operation fails; any that follow it, such as a clean-up, go through.
        FileSystem::SetFaultHook([&](auto, auto&) { return step++ == failures; });
        Preferences::Flush();
        FileSystem::SetFaultHook({});
        didFail = step > failures;

        Preferences::Reload();
        EXPECT_EQ(Preferences::GetString("cake"), didFail ? "old" : "new");
        EXPECT_EQ(TakeLog("Saving the preferences"), didFail ? 1 : 0);
        // The half-made file must be gone after a failed save as well as after a good one.
        EXPECT_FALSE(FileSystem::FileExists(InData("preferences.txt.writing")));
    }
    EXPECT_GE(failures, 4) << "open, write, sync and rename";
}

TEST_F(Storage, ASaveIsWrittenBesideTheFramesAndAFailedOneIsTriedAgain) {
    // A large file: its save returns long before the file is written.
    for (int key = 0; key < 2000; ++key)
        Preferences::SetString(fmt::format("line{}", key), std::string(1000, 'x'));
    // Rename is the step that puts the finished file in its place, so everything before it
    // succeeds and still no preferences.txt appears.
    FileSystem::SetFaultHook([](auto operation, auto&) { return operation == FileSystem::Operation::Rename; });
    Preferences::Save();
    Preferences::SetInt("stars", 4);
    Preferences::Save();
    // Waits for both saves; the hook must stay until then, or the second could succeed.
    BackgroundWork::Finish();
    FileSystem::SetFaultHook({});
    EXPECT_EQ(TakeLog("Saving the preferences"), 1) << "the second failure is counted, not logged again";
    EXPECT_FALSE(FileSystem::FileExists(InData("preferences.txt")));

    // The changes wait for the next save, which the frames bring about on their own.
    Step();
    // Longer than the second or so that an ordinary change waits, as this is a retry after
    // failures.
    StepSeconds(31);
    BackgroundWork::Finish();
    ASSERT_TRUE(FileSystem::FileExists(InData("preferences.txt")));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stars"), 4);
    EXPECT_EQ(Preferences::GetString("line1999"), std::string(1000, 'x'));
}

TEST_F(Storage, EachSaveLeavesTheWholeFileThatItsChangesMake) {
    // A save hands over only what changed since the one before it, and the file still holds every value.
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    Preferences::Save();
    Preferences::DeleteKey("b");
    Preferences::SetInt("c", 4);
    Preferences::Save();
    Preferences::Flush();
    // "a" wasn't touched after the first save, yet the second one still writes it. Each value
    // takes one line of type, key and value, and "end" closes the file.
    EXPECT_EQ(FileSystem::ReadText(InData("preferences.txt")), "int a 1\nint c 4\nend\n");

    Preferences::SetInt("a", 5);
    // Changes apply in their order: the 5 just given to "a" goes with the rest, and "d", set
    // afterwards, stays.
    Preferences::DeleteAll();
    Preferences::SetString("d", "x y");
    Preferences::Save();
    Preferences::SetFloat("e", 0.5f);
    Preferences::Flush();
    EXPECT_EQ(FileSystem::ReadText(InData("preferences.txt")), "text d x%20y\nfloat e 0.5\nend\n");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("d"), "x y");
}

TEST_F(Storage, DamagedPreferencesAreSetAsideAndWhatIsReadableIsKept) {
    int copies = 0;
    // The first text has no closing "end", so its last line may be cut short: "int level 1" could
    // have been 12, and it is dropped although it parses. The second is complete but has a value
    // that is no number. In both, the sound line is kept.
    for (const std::string& damaged : {"int stars 3\nint level 1"s, "int level x\nint stars 3\nend\n"s}) {
        FileSystem::Write(InData("preferences.txt"), damaged);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("stars"), 3);
        EXPECT_FALSE(Preferences::HasKey("level"));
        EXPECT_EQ(TakeLog("set aside"), 1);
        // The second damaged file gets a name of its own, so the first copy isn't overwritten.
        EXPECT_EQ(FileSystem::ReadBytes(InData(++copies == 1 ? "preferences.txt.damaged" : "preferences.txt.damaged2")),
                  damaged);
    }
}

TEST_F(Storage, AnAppendThatFailsHalfWayLeavesTheFileAsItWas) {
    FileSystem::Append(InData("log.jsonl"), "{\"first\":1}\n");
    // The disk fills after the first part of a long record.
    int writes = 0;
    FileSystem::SetFaultHook(
        [&](auto operation, auto&) { return operation == FileSystem::Operation::Write && writes++ == 1; });
    EXPECT_THROW(FileSystem::Append(InData("log.jsonl"), std::string(200'000, 'x') + "\n"), IoError);
    FileSystem::SetFaultHook({});
    // The record needs more than one write, and none is tried after the failure. The part already
    // written must be cut off again, or the next record would continue its line.
    EXPECT_EQ(writes, 2);
    FileSystem::Append(InData("log.jsonl"), "{\"next\":2}\n");
    EXPECT_EQ(FileSystem::ReadBytes(InData("log.jsonl")), "{\"first\":1}\n{\"next\":2}\n");
}

TEST_F(Storage, DamagedPreferencesComeBackWholeFromTheirLastGoodCopy) {
    Preferences::SetString("privateId", "ann-42");
    Preferences::SetInt("favourite.cupcakes", 1);
    Preferences::Flush();
    const std::string saved = FileSystem::ReadBytes(InData("preferences.txt"));
    std::string random(saved.size(), ' ');
    // Noise that is the same in each run: 0, 138, 25 and so on.
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>(i * 7919 % 251);
    // Zeroed, cut in half, and filled with noise. Since the values were saved properly beforehand,
    // all of them come back, not just the readable lines.
    for (const std::string& damaged : {std::string(saved.size(), '\0'), saved.substr(0, saved.size() / 2), random}) {
        FileSystem::Write(InData("preferences.txt"), damaged);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetString("privateId"), "ann-42");
        EXPECT_EQ(Preferences::GetInt("favourite.cupcakes"), 1);
        EXPECT_EQ(TakeLog("Their last good copy is restored"), 1);
        EXPECT_EQ(FileSystem::ReadBytes(InData("preferences.txt")), saved) << "written again at once";
    }
}

TEST_F(Storage, ASaveThatFailsAgainAndAgainIsLoggedOnceWithACount) {
    Preferences::SetInt("stars", 1);
    // Reads still work; every other operation fails.
    FileSystem::SetFaultHook([](auto operation, auto&) { return operation != FileSystem::Operation::Read; });
    for (int attempt = 0; attempt < 5; ++attempt)
        Preferences::Flush();
    FileSystem::SetFaultHook({});
    EXPECT_EQ(TakeLog("Saving the preferences"), 1);
    Preferences::Flush();
    // The first save that succeeds reports how many failed before it.
    EXPECT_EQ(TakeLog("Saving the preferences: Done after 5 failures."), 1);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stars"), 1);
}

TEST_F(Storage, PreferencesThatCouldNotBeReadAreNotOverwritten) {
    Preferences::SetInt("stars", 3);
    Preferences::Flush();
    const std::string saved = FileSystem::ReadBytes(InData("preferences.txt"));

    FileSystem::SetFaultHook([](auto operation, auto&) { return operation == FileSystem::Operation::Read; });
    Preferences::Reload();
    // Set while the contents of the file are unknown. Saving now would replace "stars" with a file
    // that holds only "level".
    Preferences::SetInt("level", 1);
    Preferences::Flush();
    FileSystem::SetFaultHook({});
    EXPECT_EQ(TakeLog("Could not read"), 2);
    EXPECT_EQ(FileSystem::ReadBytes(InData("preferences.txt")), saved);

    Preferences::Flush();
    // Once reading works again, the save may go ahead, but the file that couldn't be loaded is
    // kept under another name.
    EXPECT_EQ(FileSystem::ReadBytes(InData("preferences.txt.damaged")), saved);
}

TEST_F(Storage, ASecondCopyOfTheGameIsRefused) {
    const std::string command =
        fmt::format("'{}' --data-dir '{}' 2>'{}'", (Application::GetProgramFolder() / "doughvale").string(),
                    DataFolders::GetRoot(), InData("output"));
    // The engine of this test already uses the folder given to the second process. std::system
    // waits until that process ends, so its error output is complete when it is read.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_THAT(FileSystem::ReadText(InData("output")), testing::HasSubstr("Another copy of the game is using"));
}

}
}
