/*
 * Drives the save manager against real files and checks what a later start finds in them. A
 * typical test saves values, calls Save, waits for the background work and then reads the file's
 * bytes or reopens the manager so that it must load from disk. Trouble is injected through the
 * fault hook of FileSystem, which is asked about file operations and can delay them, fail them or
 * kill the process. Telemetry events and log lines show which path was taken, and taking the
 * events empties their queue, so a check covers what happened since the last one.
 */
#include "engine/core/BackgroundWork.h"
#include "engine/core/Strings.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/saving/SaveManagerTelemetry.h"
#include "framework/data/saving/files/EncryptedPreferences.h"
#include "framework/data/saving/files/SaltTokens.h"
#include "framework/data/userdata/GoogleBackupInterop.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "support/EngineTest.h"

#include <sys/wait.h>

#include <climits>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace Kelto {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Base of the tests that run inside one engine and imitate a restart by replacing the save
// manager. The helpers are static because they work on global state: the manager, the event queue
// and the fault hook.
class Saves : public Testing::EngineTest {
protected:
    static std::string PathOf(const char* extension) {
        return Paths::ChangeExtension(SaveManager::GetSignedSaveFilePath(), extension);
    }

    /// A new save manager that knows only what is on disk, with "LEVEL" and "NAME" secure.
    static Ref<SaveManager> Reopen() {
        // Without this the next Instance call would return the old manager, whose values in memory
        // would hide what the disk holds. The secure keys are added again below because a new
        // manager does not know them.
        if (!SaveManager::IsInstanceNull()) SaveManager::Instance()->GetObject().DestroyNow();
        SaveManager::Instance()->AddEncryptedKey("LEVEL");
        SaveManager::Instance()->AddEncryptedKey("NAME");
        return SaveManager::Instance();
    }

    /// Returns once the file and its backup are on the disk.
    static void WriteLevel(int level) {
        const auto saves = Reopen();
        saves->Save("LEVEL", level);
        saves->Save();
        // Save hands the write to the background thread, so the files may be read or damaged only
        // after this wait.
        Engine::BackgroundWork::Finish();
    }

    static std::vector<std::string> TakeEvents() {
        std::vector<std::string> types;
        // The exchange leaves an empty queue behind, so events are returned once. A trailing "!"
        // marks those that carry an EXCEPTION parameter, as in "SaveFileWriteException!".
        for (auto& event : std::exchange(SaveManagerTelemetry::GetQueuedEvents(), {}))
            types.push_back(event.Parameters["eventType"] + (event.Parameters.contains("EXCEPTION") ? "!" : ""));
        return types;
    }

    // A hook that returns true makes the operation fail. It stays in place for every later
    // operation of that kind until another hook is set, so a test that wants to recover must clear
    // it first.
    static void FailOperation(FileSystem::Operation failing) {
        FileSystem::SetFaultHook(
            [failing](FileSystem::Operation operation, const std::string&) { return operation == failing; });
    }

    // Runs before the destructor of the base fixture. The hook is global and may refer to local
    // variables of the test that set it, so it must not outlive the test, even one that returned
    // early from an ASSERT.
    ~Saves() override { FileSystem::SetFaultHook({}); }
};

using Launches = Testing::ManualEngineTest;

TEST_F(Launches, SavesSurviveARestartEvenFromTheThreadSafeQueue) {
    RunLaunch([] {
        const auto saves = SaveManager::Instance();
        EXPECT_TRUE(saves->IsFirstLaunch());
        saves->Save("FirstLaunch", false);
        // Saved while its key is still a plain one, so that adding the key below has to take the
        // value out of the preferences without losing it.
        saves->Save("BIGGEST", INT_MAX);
        for (const char* key : {"BIGGEST", "RATIO", "NAME"})
            saves->AddEncryptedKey(key);
        EXPECT_FALSE(Preferences::HasKey("BIGGEST"));
        // The raw pointer is enough because the thread is joined while the manager is still
        // referenced here. No frame is stepped after the join, so the end of the launch has to
        // apply the queue and write it.
        std::thread([manager = saves.Get()] {
            manager->SaveThreadSafe("RATIO", 0.1f);
            manager->SaveThreadSafe("NAME", "Zoë \xFF");
            manager->SaveThreadSafe("PLAIN", 7);
        }).join();
    });
    RunLaunch([] {
        const auto saves = SaveManager::Instance();
        for (const char* key : {"BIGGEST", "RATIO", "NAME"})
            saves->AddEncryptedKey(key);
        EXPECT_FALSE(saves->IsFirstLaunch());
        EXPECT_EQ(saves->Load("BIGGEST", 0), INT_MAX);
        EXPECT_EQ(saves->Load("RATIO", 0.0f), 0.1f);
        // The byte FF is not valid UTF-8 and comes back as the replacement character, while the
        // rest of the string is kept.
        EXPECT_EQ(saves->Load("NAME", ""), "Zoë \uFFFD");
        EXPECT_EQ(saves->Load("PLAIN", 0), 7);
    });
}

TEST_F(Launches, PausingAndQuittingWaitForTheSaveOnItsWay) {
    // A slow disk, on which each write of the save file takes a while.
    FileSystem::SetFaultHook([](FileSystem::Operation operation, const std::string& path) {
        // Only the sync is slowed, and only for the save file and its backup. Returning false
        // afterwards lets the operation go ahead, so this is a delay and not a failure.
        if (operation == FileSystem::Operation::Sync && path.find("appSaveFile") != std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return false;
    });
    const std::string path = Options.DataFolder / "files/SaveManager/appSaveFile.ssf";
    const auto holds = [&](const char* extension, int level) {
        const std::string file = Paths::ChangeExtension(path, extension);
        // A missing file counts as empty, so the check fails with a plain false instead of trying
        // to read a file that is not there.
        const std::string bytes = FileSystem::FileExists(file) ? FileSystem::ReadBytes(file) : "";
        return bytes.find(fmt::format(R"("LEVEL":{})", level)) != std::string::npos;
    };
    RunLaunch([&] {
        const auto saves = SaveManager::Instance();
        saves->AddEncryptedKey("LEVEL");
        saves->Save("LEVEL", 1);
        saves->Save();
        // Nothing here calls BackgroundWork::Finish: the check on the next line passes only if
        // pausing itself waits for both files. The second save, made just before the launch ends,
        // tests quitting in the same way.
        Application::SetPaused(true);
        EXPECT_TRUE(holds(".ssf", 1) && holds(".ssfbackup", 1));
        Application::SetPaused(false);
        saves->Save("LEVEL", 2);
        saves->Save();
    });
    EXPECT_TRUE(holds(".ssf", 2) && holds(".ssfbackup", 2));
    FileSystem::SetFaultHook({});
}

TEST_F(Saves, TheFileHasItsExactForm) {
    const auto saves = Reopen();
    saves->Save("NAME", "Ann");
    saves->Save("LEVEL", 0.1f);
    // A refused value must leave the earlier one in place, which is why the expected file still
    // holds 0.1.
    saves->Save("LEVEL", NAN);
    EXPECT_EQ(TakeLog("Refusing to save NaN"), 1);
    // Pausing writes the file without an explicit Save call.
    Application::SetPaused(true);

    // The signed text is the version, then the keys in sorted order, each followed by its value,
    // then the device's identifier, all between prefix and suffix. The file itself keeps the order
    // of saving, so NAME comes first there and LEVEL comes first here. The float is widened to
    // double, hence 0.10000000149011612.
    const std::string input = SaltTokens::GetPrefix() + "2LEVEL0.10000000149011612NAMEAnn" +
                              DeviceFacts::GetUniqueIdentifier() + SaltTokens::GetSuffix();
    const std::string expected =
        "\xEF\xBB\xBF"
        R"({"Signed":{"Data":{"NAME":"Ann", "LEVEL":0.10000000149011612}, "Version":2}, "Signature":")" +
        Encoding::ToBase64(Digest::Of(DigestKind::Sha256, input)) + "\"}";
    EXPECT_EQ(FileSystem::ReadBytes(DataFolders::GetPersistent() + "/SaveManager/appSaveFile.ssf"), expected);
    EXPECT_EQ(FileSystem::ReadBytes(PathOf(".ssfbackup")), expected);
}

TEST_F(Saves, ADamagedFileIsRestoredFromItsBackup) {
    WriteLevel(3);
    const std::string good = FileSystem::ReadBytes(PathOf(".ssf"));
    const std::string edited = Strings::Replace(good, ":3", ":99");
    // In turn: an empty file, one cut off in the middle, valid JSON of the wrong shape, a changed
    // value, and a changed value that also claims the older version. The last must not slip
    // through as a file without a signature.
    for (const std::string& damaged : {std::string(), good.substr(0, 30), std::string("[1]"), edited,
                                       Strings::Replace(edited, R"("Version":2)", R"("Version":1)")}) {
        FileSystem::Write(PathOf(".ssf"), damaged);
        EXPECT_EQ(Reopen()->Load("LEVEL", 0), 3) << damaged;
        EXPECT_EQ(TakeLog("its backup is restored"), 1);
    }
    // Five damaged files give two events: the two edited ones can still be parsed and fail on
    // their hash, the other three do not get that far.
    EXPECT_THAT(TakeEvents(), ElementsAre("MismatchedHash", "MismatchedHash"));

    // With both damaged, the log says so, and neither is touched.
    FileSystem::Write(PathOf(".ssf"), edited);
    FileSystem::Write(PathOf(".ssfbackup"), good.substr(0, 30));
    const auto saves = Reopen();
    EXPECT_EQ(saves->Load("LEVEL", 0), 0);
    EXPECT_EQ(TakeLog("its backup is damaged too"), 1);
    // With nothing readable on disk, a save must not replace either file, or data that might still
    // be recovered would be gone.
    saves->Save("LEVEL", 4);
    saves->Save();
    EXPECT_EQ(TakeLog("its backup is restored"), 0);
    EXPECT_EQ(FileSystem::ReadBytes(PathOf(".ssf")), edited);
    EXPECT_EQ(FileSystem::ReadBytes(PathOf(".ssfbackup")), good.substr(0, 30));
}

TEST_F(Saves, AKillOrAFailureAtAnyStepOfAWriteLeavesTheOldOrTheNewValue) {
    for (const bool isKilled : {true, false}) {
        int step = 0;
        for (bool isCutShort = true; isCutShort; ++step) {
            WriteLevel(1);
            // WriteLevel has finished its background work by now, which matters because a fork
            // copies only the calling thread. The child inherits the loaded manager and does the
            // write that is cut short, so the test itself survives the kill.
            const pid_t writer = fork();
            if (writer == 0) {
                int left = step;
                SaveManager::Instance()->Save("LEVEL", 2);
                FileSystem::SetFaultHook([&](FileSystem::Operation, const std::string&) {
                    // Fires at the operation with index step. With step 2, left goes 2, 1, 0 and
                    // the third operation is hit, after which left is -1. In one round the process
                    // dies right there; in the other the operation reports failure and the code
                    // after it carries on.
                    return left-- == 0 && (!isKilled || raise(SIGKILL) == 0);
                });
                SaveManager::Instance()->Save();
                Engine::BackgroundWork::Finish();
                // Exit code 0 means the write needed no more than step operations and so was not
                // disturbed, which ends the loop. _Exit skips the destructors and exit handlers
                // that the child has inherited from the test program.
                std::_Exit(left < 0 ? 1 : 0);
            }
            int status = 0;
            waitpid(writer, &status, 0);
            isCutShort = status != 0;
            // The old value is accepted only after a write that was cut short; an undisturbed one
            // must give 2.
            EXPECT_THAT(Reopen()->Load("LEVEL", 0), testing::AnyOf(2, isCutShort ? 1 : 2)) << step;
            EXPECT_EQ(TakeLog("its backup"), 0);
        }
        // The step is raised once more after the undisturbed write, so more than 6 means that at
        // least six operations were interrupted in turn. It guards against a hook that is hardly
        // ever called.
        EXPECT_GT(step, 6);
    }
}

TEST_F(Saves, SavesLeaveTheFrameInTheirOrderAndNoneIsLostWhileAnotherIsWritten) {
    WriteLevel(1);
    auto saves = Reopen();
    // The disk holds the first write at its sync until the frame has gone on and saved twice more.
    std::mutex lock;
    std::condition_variable changed;
    bool isHeld = false;
    bool isReleased = false;
    bool wasReleasedInTime = false;
    int writes = 0;
    FileSystem::SetFaultHook([&](FileSystem::Operation operation, const std::string& path) {
        // The ending picks the main file's temporary file, so syncs of the backup neither count as
        // writes nor wait.
        if (operation != FileSystem::Operation::Sync || !path.ends_with(".ssf.writing")) return false;
        std::unique_lock held(lock);
        if (++writes == 1) {
            isHeld = true;
            changed.notify_all();
            // Waiting gives up the lock, so the frame can set isReleased. If Save blocked the
            // frame until the disk was done, the frame would never get that far, and the wait
            // would end after five seconds with false.
            wasReleasedInTime = changed.wait_for(held, std::chrono::seconds(5), [&] { return isReleased; });
        }
        return false;
    });
    saves->Save("LEVEL", 2);
    saves->Save();
    {
        // Makes sure the first write has already taken its values before 3 and 4 are saved;
        // otherwise all three saves could end up in one write.
        std::unique_lock held(lock);
        ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(5), [&] { return isHeld; }));
    }
    for (const int level : {3, 4}) {
        saves->Save("LEVEL", level);
        saves->Save();
    }
    {
        const std::scoped_lock held(lock);
        isReleased = true;
        changed.notify_all();
    }
    // A read of the disk waits for the writes on their way.
    saves = Reopen();
    EXPECT_EQ(saves->Load("LEVEL", 0), 4);
    EXPECT_TRUE(wasReleasedInTime) << "the frame waited for the disk";
    EXPECT_EQ(writes, 2) << "the saves made meanwhile are written once, after the first";
    EXPECT_EQ(FileSystem::ReadBytes(PathOf(".ssfbackup")), FileSystem::ReadBytes(PathOf(".ssf")));

    // A failed write is reported in a frame, and leaves the values for the next save.
    FailOperation(FileSystem::Operation::Rename);
    saves->Save("LEVEL", 5);
    saves->Save();
    // The hook must stay until the write has run; cleared earlier, it could let the rename
    // succeed.
    Engine::BackgroundWork::Finish();
    FileSystem::SetFaultHook({});
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("SaveFileWriteException!"));
    EXPECT_THAT(FileSystem::ReadBytes(PathOf(".ssf")), testing::HasSubstr(R"("LEVEL":4)"));
    // LEVEL is not set again: the failed write must have left 5 marked as unsaved for this call to
    // write it.
    saves->Save();
    EXPECT_EQ(Reopen()->Load("LEVEL", 0), 5);
}

TEST_F(Saves, ABackupThatCannotBeRestoredIsNotWrittenOver) {
    WriteLevel(3);
    FileSystem::Write(PathOf(".ssf"), "{");
    FailOperation(FileSystem::Operation::Rename);
    // Loading finds the main file broken and tries to restore the backup, which fails at the
    // rename. The save below then works on a manager without the old values, and writing these
    // would destroy the only good copy.
    const auto saves = Reopen();
    FileSystem::SetFaultHook({});
    saves->Save();
    EXPECT_EQ(Reopen()->Load("LEVEL", 0), 3);
}

TEST_F(Saves, AFileOfAnotherDeviceStaysUntouchedAndPreferencesStandIn) {
    WriteLevel(3);
    const std::string foreign = FileSystem::ReadBytes(PathOf(".ssf"));
    // The identifier is part of the signed text, so a file written under the old one no longer
    // matches its signature.
    SettingsFile::Set("device.uniqueIdentifier", "0123456789abcdef0123456789abcdef");
    const auto saves = Reopen();
    EXPECT_EQ(saves->Load("LEVEL", 0), 0);
    saves->Save("LEVEL", 1 / 3.0f);
    saves->Save("NAME", "Zoë");
    // Drops the events of loading, so that the next check sees only those of the save.
    TakeEvents();
    saves->Save();
    EXPECT_EQ(TakeEvents().back(), "SaveFileWriteException!");
    EXPECT_EQ(FileSystem::ReadBytes(PathOf(".ssf")), foreign);

    EXPECT_EQ(saves->Load("LEVEL", 0.0f), 1 / 3.0f);
    EXPECT_EQ(saves->Load("NAME", ""), "Zoë");
    const std::string entry = EncryptedPreferences::GetHashString("NAME");
    EXPECT_EQ(EncryptedPreferences::Decrypt(Preferences::GetString(entry)), "4Zoë0123456789abcdef0123456789abcdef");
    // In turn: text that is not Base64, Base64 that was never encrypted, and properly encrypted
    // text without a value in it. All of them must lead to the default instead of an error.
    for (const std::string& damaged : {std::string("*"), std::string("AAAA"), EncryptedPreferences::Encrypt("4")}) {
        Preferences::SetString(entry, damaged);
        EXPECT_EQ(saves->Load("NAME", "none"), "none");
    }
}

TEST_F(Saves, AVersionOneFileIsUpgradedOnlyWhenItHoldsANumber) {
    // Neither version 1 file carries a signature. This one holds only a string and is ignored; the
    // next one holds a number, is accepted and is rewritten as version 2.
    FileSystem::Write(PathOf(".ssf"), R"({"Signed":{"Data":{"NAME":"Ann"}, "Version":1}})");
    EXPECT_EQ(Reopen()->Load("NAME", ""), "");
    FileSystem::Write(PathOf(".ssf"), R"({"Signed":{"Data":{"LEVEL":4}, "Version":1}})");
    Reopen();
    EXPECT_THAT(FileSystem::ReadBytes(PathOf(".ssf")), testing::HasSubstr(R"("Version":2)"));
    EXPECT_EQ(Reopen()->Load("LEVEL", 0), 4);
}

TEST_F(Saves, ALegacyFileWinsOnceAndNeverWipesNewerValues) {
    WriteLevel(1);
    // An empty legacy file cannot be read, and the values already saved must win over it.
    FileSystem::Write(PathOf(".ksesf"), "");
    EXPECT_EQ(Reopen()->Load("LEVEL", 0), 1);
    EXPECT_THAT(TakeEvents(), ElementsAre("SaveFileReadException!", "ModuleUpdateFailure"));

    FileSystem::Write(PathOf(".ksesf"), R"({"LEVEL":3, "NAME":"Ann"})");
    FailOperation(FileSystem::Operation::Rename);
    const auto saves = Reopen();
    // The preferences are written on the background thread: their failure is logged once it is done.
    Engine::BackgroundWork::Finish();
    TakeLog("Saving the preferences");
    EXPECT_THAT(TakeEvents(), ElementsAre("ModuleUpdateFailure!", "ModuleUpdateFailure"));
    // The migration could not be written, yet its values are in use in memory.
    EXPECT_EQ(saves->Load("LEVEL", 0), 3);
    FileSystem::SetFaultHook({});
    saves->Save("LEVEL", 5);
    saves->Save();

    // The legacy file still says LEVEL 3 when this manager starts, but 5 was saved after its
    // values were taken over, so the migration finishes without applying them again. The start
    // after it raises no event, as there is nothing left to migrate.
    EXPECT_EQ(Reopen()->Load("LEVEL", 0), 5);
    EXPECT_THAT(TakeEvents(), ElementsAre("ModuleUpdateSuccess"));
    EXPECT_EQ(Reopen()->Load("NAME", ""), "Ann");
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(Saves, OffAndroidALegacyFileIsCheckedButMigratesEitherWay) {
    SettingsFile::Set("device.platform", "WindowsPlayer");
    const std::string text = R"({"LEVEL":3})";
    // Here the identifier comes before the text, unlike in the signed save file, and the hash is
    // taken over UTF-16 bytes.
    const std::string input =
        SaltTokens::GetPrefix() + DeviceFacts::GetUniqueIdentifier() + text + SaltTokens::GetSuffix();
    for (const std::string& hash :
         {Digest::Of(DigestKind::Sha256, Encoding::ToUtf16LittleEndian(input)), std::string("x")}) {
        FileSystem::Write(PathOf(".ksesf"), text);
        FileSystem::Write(PathOf(".sfh"), hash);
        EXPECT_EQ(Reopen()->Load("LEVEL", 0), 3);
        EXPECT_FALSE(FileSystem::FileExists(PathOf(".sfh")));
    }
    // The wrong hash "x" adds a MismatchedHash event but does not stop the migration.
    EXPECT_THAT(TakeEvents(), ElementsAre("ModuleUpdateSuccess", "MismatchedHash", "ModuleUpdateSuccess"));
}

TEST_F(Saves, OverridesWinQueuedValuesComeOneAFrameAndHooksCannotReenter) {
    const auto saves = Reopen();
    saves->Save("COUNT", -3);
    // The default is true, so false can only come from the stored -3.
    EXPECT_FALSE(saves->Load("COUNT", true));
    saves->GetOverrides() = {{"COUNT", "12"}, {"LEVEL", "many"}};
    EXPECT_EQ(saves->Load("COUNT", 5), 12);
    EXPECT_EQ(saves->LoadLocal("COUNT", 5), -3);
    EXPECT_EQ(saves->Load("LEVEL", 5), 5);
    EXPECT_EQ(TakeLog("Override LEVEL is invalid!"), 1);

    saves->SaveThreadSafe("QUEUED", 1);
    saves->SaveThreadSafe("QUEUED", std::vector{2});
    saves->SaveThreadSafe("QUEUED", 3);
    // One queued value is applied in each frame. The second is a list, which is not taken over but
    // still uses up its frame, so the results are 1, 1 and 3.
    for (const int expected : {1, 1, 3}) {
        Step();
        EXPECT_EQ(saves->Load("QUEUED", 0), expected);
    }

    int runs = 0;
    // The handler saves from within a save; without a guard this would recurse without end.
    saves->SaveImpl.Add(saves, [&] { ++runs, saves->Save(); });
    saves->Save();
    EXPECT_EQ(runs, 1);
    // The handler refers to the local variable runs and must be gone before the test returns.
    saves->SaveImpl.Clear();
}

TEST_F(Saves, UserDataKeepsTheBackupListsAndHidesThePrivateId) {
    int backups = 0;
    Bridge::GetClass(GoogleBackupInterop::JavaClassName)->Define("backupDataChanged", [&backups] { ++backups; });
    const std::string id = KeltoUserData::Instance()->GetPrivateId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(TakeLog(id), 0);
    EXPECT_EQ(TakeLog("Created new Private ID: "), 1);

    UserDataManager::SaveString("KeyList", "a");
    // "Key" is also the beginning of "KeyList", so searching the comma-separated list for a mere
    // substring would hit the wrong entry. This removal puts Key on the removed list, and the save
    // that follows takes it off again.
    UserDataManager::Remove("Key");
    UserDataManager::SaveString("Key", "b");
    UserDataManager::SaveString("Key", "b");
    UserDataManager::Remove("KeyList");
    const auto saves = SaveManager::Instance();
    EXPECT_EQ(saves->Load("PersistentDataAndroidBackupKeys", ""), "KELTO_UNIQUE_USER_ID,Key");
    EXPECT_EQ(saves->Load("PersistentDataAndroidBackupRemovedKeys", ""), "KeyList");
    EXPECT_EQ(saves->Load("PersistentDataAndroidBackupLastEditTime", ""), "1710158400");
    EXPECT_EQ(backups, 5);
}

TEST_F(Saves, TheLastOldPlaceThatHoldsAPrivateIdWins) {
    SaveManager::Instance()->AddEncryptedKey(KeltoUserData::PrivateIdKey);
    SaveManager::Instance()->Save(KeltoUserData::PrivateIdKey, "first");
    SaveManager::Instance()->Save("KeltoNetwork", R"({"KeltoID":"second", "Launches":2})");
    // Has to be defined before KeltoUserData is first used, since that is when the old places are
    // searched.
    Bridge::GetClass(GoogleBackupInterop::JavaClassName)
        ->Define("loadKeltoTelemetrySharedPreferencesValue", [](const std::string&) { return "third"; });

    EXPECT_EQ(KeltoUserData::Instance()->GetPrivateId(), "third");
    EXPECT_FALSE(KeltoUserData::Instance()->IsNewPrivateId());
    EXPECT_FALSE(SaveManager::Instance()->ContainsEncryptedKey(KeltoUserData::PrivateIdKey));
    // Only the ID is cut out of the JSON; the other entry stays.
    EXPECT_EQ(SaveManager::Instance()->Load("KeltoNetwork", ""), R"({"Launches":2})");
    EXPECT_EQ(TakeLog("UserData: Detected") + TakeLog("from old source"), 3);
}

}
}
