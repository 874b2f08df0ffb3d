/*
 * Finds the signed save file to work with and moves the values of a legacy file into it. The
 * signed file is opened, or restored from a backup whose signature holds, before a legacy file is
 * read, copied over and deleted. With a null signed file nothing is copied and the legacy files
 * stay. A preference entry records across starts that legacy values were already taken in.
 */
#include "framework/data/saving/files/SaveFileSelection.h"

#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/saving/SaveManagerTelemetry.h"
#include "framework/data/saving/files/AndroidFileStorage.h"
#include "framework/data/saving/files/EncryptedSaveFile.h"
#include "framework/data/saving/files/SignedSaveFile.h"

namespace Kelto::Saving::SaveFileSelection {

using namespace Engine;
using enum SavingTelemetryEventType;

namespace {

constexpr const char* SignedTag = SaveManager::SignedSaveFileDebugTag;
/// Set while legacy files whose values were already taken in are still on disk.
constexpr const char* MigratedPreference = "SaveManager.LegacyFileMigrated";

// Null when the path is empty or loading throws. A missing file is no error: it gives an object
// with an empty data table.
std::unique_ptr<SignedSaveFile> OpenSignedFile(const std::string& path) {
    std::unique_ptr<SignedSaveFile> file;
    const bool isOpen = SaveManagerTelemetry::Attempt(SignedTag, SaveFileReadException, [&] {
        if (path.empty()) throw ArgumentError("There is no folder for the save file.", "path");
        file = std::make_unique<SignedSaveFile>(path, std::vector{DeviceFacts::GetUniqueIdentifier()});
        file->Load();
    });
    return isOpen ? std::move(file) : nullptr;
}

/// Whether the file's signature holds. A failure here is not reported: what follows from it is.
bool IsTrustedFile(const std::string& path) {
    try {
        SignedSaveFile file(path, std::vector{DeviceFacts::GetUniqueIdentifier()});
        // This load may write: a version 1 backup that can be upgraded is signed anew in its own
        // place and then counts as trusted.
        file.Load();
        return file.IsTrusted();
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<SignedSaveFile> OpenOrRestore(const std::string& path) {
    std::unique_ptr<SignedSaveFile> file = OpenSignedFile(path);
    const std::string backup = Paths::ChangeExtension(path, SignedSaveFile::BackupExtension);
    // An object can be open yet untrusted, as when nothing was on disk; a backup then goes before
    // it.
    if ((file && file->IsTrusted()) || !FileSystem::FileExists(backup)) return file;

    // In each failure no file is held, because saving a fresh one would write over the backup.
    if (!IsTrustedFile(backup)) {
        Log::Write(eLogLevel::WARNING, SignedTag,
                   "The save file is missing or damaged, and its backup is damaged too; both are left as they are.");
        return nullptr;
    }
    if (!SaveManagerTelemetry::Attempt(SignedTag, SaveFileReadException, [&] { FileSystem::Copy(backup, path); })) {
        Log::Write(eLogLevel::WARNING, SignedTag,
                   "The save file is missing or damaged, and its backup could not be copied in its place.");
        return nullptr;
    }
    Log::Write(eLogLevel::WARNING, SignedTag, "The save file was missing or damaged; its backup is restored.");
    return OpenSignedFile(path);
}

bool LegacyFileExists() {
    const auto pathUnder = [](const std::string& folder) {
        return Paths::Combine(
            folder, SaveManager::SaveFileDirectoryName,
            Paths::ChangeExtension(SaveManager::EncryptedSaveFileName, EncryptedSaveFile::DataExtension));
    };
    if (!DeviceFacts::IsAndroid()) return FileSystem::FileExists(pathUnder(DataFolders::GetPersistent()));

    const auto holdsIt = [&](const std::string& folder) {
        // An empty folder means no answer from Android; joined to the names it would give a
        // relative path.
        return !folder.empty() && AndroidFileStorage::FileExists(pathUnder(folder));
    };
    return holdsIt(AndroidFileStorage::GetInternalFilesPath()) || holdsIt(AndroidFileStorage::GetExternalFilesPath());
}

bool CopyAndVerify(const Hashtable& values, SignedSaveFile& destination) {
    if (Preferences::HasKey(MigratedPreference)) {
        // What the signed file holds by now is newer.
        for (const auto& [key, value] : values) {
            if (!destination.ContainsKey(key)) destination.Save(key, value);
        }
    } else {
        // The first time, the legacy values replace the whole table. The entry is stored before
        // the file is written: if the write fails, the next start adds just the keys that the
        // signed file lacks. With legacy coins 5 and level 2 and signed coins 9, such a merge
        // gives coins 9 and level 2.
        destination.SetSignedData(values);
        Preferences::SetInt(MigratedPreference, 1);
        Preferences::Save();
    }
    // Reading the file back tests what is on disk. Keys alone are compared, because a value kept
    // from the signed file may differ from the legacy one.
    destination.Save();
    destination.Load();
    return std::ranges::all_of(values, [&](const auto& entry) { return destination.ContainsKey(entry.first); });
}

}

std::unique_ptr<SignedSaveFile> Select() {
    std::unique_ptr<SignedSaveFile> file = OpenOrRestore(SaveManager::GetSignedSaveFilePath());
    if (LegacyFileExists()) {
        EncryptedSaveFile legacy(SaveManager::SaveFileDirectoryName, SaveManager::EncryptedSaveFileName);
        SaveManagerTelemetry::Attempt(EncryptedSaveFile::DebugTag, SaveFileReadException, [&] { legacy.Load(); });
        AttemptFileFormatUpgrade(legacy, file.get());
    }
    return file;
}

void AttemptFileFormatUpgrade(EncryptedSaveFile& source, SignedSaveFile* destination) {
    const Hashtable values = source.CopyData();
    bool isCopied = false;
    try {
        // A null destination or an empty table counts as not copied, so the legacy files are kept.
        isCopied = destination && !values.empty() && CopyAndVerify(values, *destination);
    } catch (const std::exception& error) {
        SaveManagerTelemetry::LogException(SignedTag, ModuleUpdateFailure, error);
    }
    SaveManagerTelemetry::LogEvent(SignedTag, isCopied ? ModuleUpdateSuccess : ModuleUpdateFailure);
    if (!isCopied) return;

    // `Delete` removes only the copy that was read. While another remains the entry stays, so that
    // the next start merges that copy and does not replace newer values with it.
    SaveManagerTelemetry::Attempt(EncryptedSaveFile::DebugTag, SaveFileWriteException, [&] {
        source.Delete();
        // A second copy may lie on external storage.
        if (!LegacyFileExists()) Preferences::DeleteKey(MigratedPreference);
    });
}

}
