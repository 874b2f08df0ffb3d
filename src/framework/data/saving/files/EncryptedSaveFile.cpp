/*
 * Reads the older save format into a table, with the data text and its digest in two files in one
 * folder. `Load` fills the table and then, except on Android, compares digests. Where the data was
 * found decides the path of both files from then on, so `Delete` removes the copy that was read.
 */
#include "framework/data/saving/files/EncryptedSaveFile.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/saving/SaveManagerTelemetry.h"
#include "framework/data/saving/files/AndroidFileStorage.h"
#include "framework/data/saving/files/InvalidSignatureException.h"
#include "framework/data/saving/files/SaltTokens.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto::Saving {

using namespace Engine;

EncryptedSaveFile::EncryptedSaveFile(std::string folder, const std::string& name)
    : m_Folder(std::move(folder)), m_Filename(name + DataExtension), m_Hashname(name + HashExtension),
      m_UseUniqueIdentifier(SaveManager::UseUniqueIdentifierInEncryption) {}

// The table is filled before the check, so that a caller who catches the exception can still copy
// the values.
void EncryptedSaveFile::Load() {
    m_Hashtable.clear();
    const std::string text = ReadDataText();
    m_Hashtable = CastValue<Hashtable>(Json::KeltoJson::JSONDecode(text));
    if (!text.empty() && !DeviceFacts::IsAndroid()) Check(text);
}

// Asks for the text first, with "" for a missing key, and falls back on `defaultValue` when that
// text does not convert.
float EncryptedSaveFile::Load(const std::string& key, float defaultValue) const {
    return ConvertValue<float>(Load(key, "")).value_or(defaultValue);
}

int EncryptedSaveFile::Load(const std::string& key, int defaultValue) const {
    return Conversion::ParseWholeNumber(Load(key, "")).value_or(defaultValue);
}

std::string EncryptedSaveFile::Load(const std::string& key, const std::string& defaultValue) const {
    return GetValue(m_Hashtable, key, defaultValue);
}

void EncryptedSaveFile::Delete() {
    FileSystem::DeleteFile(GetFullPath(m_Filename));
    FileSystem::DeleteFile(GetFullPath(m_Hashname));
    m_Hashtable.clear();
}

std::string EncryptedSaveFile::GetDeviceUniqueIdentifier() const { return DeviceFacts::GetUniqueIdentifier(); }

std::string EncryptedSaveFile::GetFullPath(const std::string& fileName) const {
    // The external folder already contains the save directory, so `m_Folder` is not added again.
    if (!m_ExternalFilePath.empty()) return Paths::Combine(m_ExternalFilePath, fileName);
    const std::string base =
        DeviceFacts::IsAndroid()
            ? Bridge::GetClass("com.kelto.saving.Saving")->Call<std::string>("getPersistentDataPath")
            : DataFolders::GetPersistent();
    return Paths::Combine(base, m_Folder, fileName);
}

std::string EncryptedSaveFile::ReadDataText() {
    std::string text;
    SaveManagerTelemetry::Attempt(DebugTag, SavingTelemetryEventType::SaveFileReadException, [&] {
        if (FileSystem::FileExists(GetFilePath())) text = FileSystem::ReadText(GetFilePath());
    });
    // Only Android goes on to external storage, and only when the usual file is missing,
    // unreadable or empty.
    if (!text.empty() || !DeviceFacts::IsAndroid()) return text;

    SaveManagerTelemetry::Attempt(DebugTag, SavingTelemetryEventType::SaveFileReadException, [&] {
        const std::string folder =
            Paths::Combine(AndroidFileStorage::GetExternalFilesPath(), SaveManager::SaveFileDirectoryName);
        text = FileSystem::ReadText(Paths::Combine(folder, m_Filename));
        // Set only for a non-empty text, so a failed fallback leaves later paths on the usual
        // folder.
        if (!text.empty()) m_ExternalFilePath = folder;
    });
    return text;
}

std::optional<std::string> EncryptedSaveFile::ReadHash() const {
    std::optional<std::string> hash;
    SaveManagerTelemetry::Attempt(DebugTag, SavingTelemetryEventType::HashReadException, [&] {
        if (FileSystem::FileExists(GetFullPath(m_Hashname))) hash = FileSystem::ReadBytes(GetFullPath(m_Hashname));
    });
    return hash;
}

void EncryptedSaveFile::Check(const std::string& text) const {
    // Order, salts and the UTF-16 form are part of the format: a change to one of them makes
    // existing files fail the check.
    const std::string input = SaltTokens::GetPrefix() + (m_UseUniqueIdentifier ? GetDeviceUniqueIdentifier() : "") +
                              text + SaltTokens::GetSuffix();
    const std::string digest = Digest::Of(DigestKind::Sha256, Encoding::ToUtf16LittleEndian(input));
    const std::optional<std::string> hashOnDisk = ReadHash();
    // A missing or unreadable hash file leaves the optional empty, which equals no digest and so
    // throws too.
    if (hashOnDisk != digest) throw InvalidSignatureException(digest, hashOnDisk, text);
}

}
