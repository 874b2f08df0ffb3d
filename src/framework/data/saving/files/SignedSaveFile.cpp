/*
 * Holds a JSON document of data, a version and a signature, which it checks on load and renews on
 * save. Setting and removing values changes memory only. `Save` writes on the calling thread;
 * `SaveInBackground` signs there too, but leaves the finished bytes to a background write whose
 * outcome returns on the main thread. The shared `Writer` links the two and can outlive the file
 * object. Reading and direct saving first let background work finish, so that disk writes keep the
 * order of the calls.
 */
#include "framework/data/saving/files/SignedSaveFile.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/IoError.h"
#include "engine/storage/Paths.h"
#include "framework/data/json/JsonWriter.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/files/InvalidSignatureException.h"
#include "framework/data/saving/files/SaltTokens.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

#include <cmath>
#include <map>

namespace Kelto::Saving {

using namespace Engine;
using Json::KeltoJson;

namespace {

using Format = SignedSaveFile::Format;

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

const Hashtable* FindData(const Hashtable& document) {
    const Hashtable* signedPart = FindTable(document, Format::SignedKey);
    return signedPart ? FindTable(*signedPart, Format::DataKey) : nullptr;
}

// -1 means no signed part, 0 a signed part without a version.
int ReadVersion(const Hashtable& document) {
    const Hashtable* signedPart = FindTable(document, Format::SignedKey);
    return signedPart ? GetValue(*signedPart, Format::VersionKey, 0) : -1;
}

// Empty for a missing, empty or undecodable signature; an empty optional never equals a computed
// digest.
std::optional<std::string> ReadSignature(const Hashtable& document) {
    const std::string text = GetValue(document, Format::SignatureKey, "");
    return text.empty() ? std::nullopt : Encoding::TryFromBase64(text);
}

template <class T>
T ReadData(const Hashtable& document, const std::string& key, const T& defaultValue) {
    const Hashtable* data = FindData(document);
    return data ? GetValue(*data, key, defaultValue) : defaultValue;
}

// Nothing for a missing file or a text that is no JSON table, in which case `Load` keeps the
// content it has. A file that is there but cannot be read throws.
std::optional<Hashtable> ReadDocument(const std::string& path) {
    // A save on its way is what the disk is about to hold.
    BackgroundWork::Finish();
    if (!FileSystem::FileExists(path)) return std::nullopt;
    try {
        JsonValue document = KeltoJson::JSONDecode(FileSystem::ReadText(path));
        if (document.AsTable()) return std::move(*document.AsTable());
        return std::nullopt;
    } catch (const IoError& cause) {
        throw IoError(fmt::format("Failed to read content from file (\"{}\"): {}", path, cause.what()));
    }
}

std::string DescribeWriteFailure(const std::string& path, const std::exception& cause) {
    return fmt::format("Failed to write content to file (\"{}\"): {}", path, cause.what());
}

}

/// What a file shares with its writes on the background thread.
struct SignedSaveFile::Writer {
    struct Request {
        std::string Bytes;
        Callback<void(const IoError&)> Failed;
    };

    std::mutex Lock;
    /// The last save that no write has taken yet; a write is posted for it.
    std::optional<Request> Waiting;
    /// None once the file is gone. Only the main thread uses it.
    SignedSaveFile* File = nullptr;

    /// On the background thread: writes the waiting save and hands the outcome to the main thread.
    static void WriteWaiting(const std::shared_ptr<Writer>& writer, const std::string& path) {
        Request save;
        {
            // Emptied before the slow write, so that a save requested meanwhile posts a write of
            // its own. Each posted write finds a request here, because one is posted only when
            // `Waiting` was empty.
            const std::scoped_lock lock(writer->Lock);
            save = std::move(*writer->Waiting);
            writer->Waiting.reset();
        }
        bool isWritten = false;
        std::optional<std::string> failure;
        try {
            // The backup comes second: if the first write fails, the last backup is untouched. If
            // only the backup fails, the file still counts as saved, and the failure is reported
            // as well.
            FileSystem::Write(path, save.Bytes);
            isWritten = true;
            FileSystem::Write(Paths::ChangeExtension(path, BackupExtension), save.Bytes);
        } catch (const std::exception& cause) {
            failure = isWritten ? std::string(cause.what()) : DescribeWriteFailure(path, cause);
        }
        MainThread::Post(Unowned([writer, isWritten, failure, failed = std::move(save.Failed)] {
            if (SignedSaveFile* file = writer->File) {
                file->m_IsTrusted = isWritten;
                if (isWritten) file->FileSaved(*file);
            }
            if (failure) failed(IoError(*failure));
        }));
    }
};

SignedSaveFile::SignedSaveFile(std::string filePath, std::vector<std::string> salts)
    : m_Salts(std::move(salts)), m_FilePath(std::move(filePath)), m_Writer(std::make_shared<Writer>()) {
    // A signed, empty document, so that lookups and writes find a data table before anything is
    // loaded. The signature needs `m_Salts`, which is set by then.
    m_Content[Format::SignedKey] = Hashtable{{Format::DataKey, Hashtable()}, {Format::VersionKey, Format::Version}};
    m_Content[Format::SignatureKey] = Encoding::ToBase64(ComputeSignature(m_Content));
    m_Writer->File = this;
}

// A posted write still goes ahead, since it owns its path and shares the writer; it just no longer
// reports to this object.
SignedSaveFile::~SignedSaveFile() { m_Writer->File = nullptr; }

int SignedSaveFile::GetVersion() const { return ReadVersion(m_Content); }

bool SignedSaveFile::ContainsKey(const std::string& key) const {
    const Hashtable* data = FindData(m_Content);
    return data && data->contains(key);
}

void SignedSaveFile::Load() {
    std::optional<Hashtable> document = ReadDocument(m_FilePath);
    if (!document) return;

    // On a failed check that allows no upgrade, the old content stays in place, but the file is no
    // longer trusted.
    m_IsTrusted = HasValidSignature(*document);
    if (m_IsTrusted) {
        m_Content = std::move(*document);
        FileLoaded(*this);
    } else if (CanUpgrade(*document)) {
        m_Content = std::move(*document);
        // `at` finds its entry, because `CanUpgrade` has just read version 1 from it. `Save` then
        // signs under the current version.
        m_Content[Format::SignedKey].AsTable()->at(Format::VersionKey) = Format::Version;
        Save();
    } else {
        const Hashtable* data = FindData(*document);
        throw InvalidSignatureException(ComputeSignature(*document), ReadSignature(*document),
                                        KeltoJson::JSONEncode(data ? JsonValue(*data) : JsonValue()));
    }
}

float SignedSaveFile::Load(const std::string& key, float defaultValue) const {
    return ReadData(m_Content, key, defaultValue);
}

int SignedSaveFile::Load(const std::string& key, int defaultValue) const {
    return ReadData(m_Content, key, defaultValue);
}

std::string SignedSaveFile::Load(const std::string& key, const std::string& defaultValue) const {
    return ReadData(m_Content, key, defaultValue);
}

bool SignedSaveFile::Save() {
    // Cleared first, so that an exception from signing or writing leaves the file untrusted. This
    // path writes no backup; `WriteWaiting` does.
    m_IsTrusted = false;
    // A write on its way would land after this one.
    BackgroundWork::Finish();
    try {
        FileSystem::Write(m_FilePath, Sign());
    } catch (const Error& cause) {
        throw IoError(DescribeWriteFailure(m_FilePath, cause));
    }
    m_IsTrusted = true;
    FileSaved(*this);
    return true;
}

void SignedSaveFile::SaveInBackground(Callback<void(const IoError&)> failed) {
    std::string bytes;
    try {
        // Signed on the calling thread, so the bytes hold the values of this moment, and a signing
        // failure is thrown here and not passed to `failed`.
        bytes = Sign();
    } catch (const Error& cause) {
        throw IoError(DescribeWriteFailure(m_FilePath, cause));
    }
    {
        const std::scoped_lock lock(m_Writer->Lock);
        // The newest request wins. With A being written, B waits and posts a write; C then
        // replaces B, so A and C are written, and B's callback never runs.
        const bool isPosted = m_Writer->Waiting.has_value();
        m_Writer->Waiting = Writer::Request{std::move(bytes), std::move(failed)};
        if (isPosted) return;
    }
    BackgroundWork::Post([writer = m_Writer, path = m_FilePath] { Writer::WriteWaiting(writer, path); });
}

std::string SignedSaveFile::Sign() {
    // Sign the document as it will be read back: writing repairs malformed UTF-8, which would break the signature.
    JsonValue written = KeltoJson::JSONDecode(KeltoJson::JSONEncode(m_Content));
    Hashtable* document = written.AsTable();
    if (!document) throw FormatError("The content would not read back.");
    const std::string signature = Encoding::ToBase64(ComputeSignature(*document));
    (*document)[Format::SignatureKey] = signature;
    {
        // Only the signature goes back into memory; strings repaired on the way stay there as they
        // were.
        const std::scoped_lock lock(m_Lock);
        m_Content[Format::SignatureKey] = signature;
    }
    return ByteOrderMark + KeltoJson::JSONEncode(written);
}

void SignedSaveFile::Save(const std::string& key, JsonValue value) {
    // JSON has no form for NaN or infinity. The old value stays, and `ValueSet` is not raised.
    if (value.AsNumber() && !std::isfinite(*value.AsNumber())) {
        Log::Write(eLogLevel::ERROR, "SignedSaveFile",
                   fmt::format("Refusing to save {} under \"{}\".", value.ToString(), key));
        return;
    }
    {
        const std::scoped_lock lock(m_Lock);
        Hashtable* data = FindWritableData();
        if (!data) return;
        (*data)[key] = std::move(value);
    }
    // Raised after the lock is released, so that a handler can set another value.
    ValueSet(*this, key);
}

void SignedSaveFile::Remove(const std::string& key) {
    if (!ContainsKey(key)) return;
    {
        const std::scoped_lock lock(m_Lock);
        FindWritableData()->erase(key);
    }
    KeyRemoved(*this, key);
}

void SignedSaveFile::SetSignedData(Hashtable table) {
    const std::scoped_lock lock(m_Lock);
    if (Hashtable* data = FindWritableData()) *data = std::move(table);
}

Hashtable* SignedSaveFile::FindWritableData() { return const_cast<Hashtable*>(FindData(m_Content)); }

// Joins prefix, version, sorted entries, salts and suffix, and hashes the result. The sort makes
// the digest independent of the table's own order: keys "b", "B", "a" go in as "B", "a", "b".
std::string SignedSaveFile::ComputeSignature(const Hashtable& document) const {
    std::string input = SaltTokens::GetPrefix();
    if (FindTable(document, Format::SignedKey)) input += std::to_string(ReadVersion(document));
    if (const Hashtable* data = FindData(document)) {
        // Byte order and invariant numbers, so that the signature outlasts a change of the device's language.
        for (const auto& [key, value] : std::map(data->begin(), data->end()))
            input += key + (value.AsNumber() ? Json::JsonWriter::FormatNumber(*value.AsNumber()) : value.ToString());
    }
    for (const std::string& salt : m_Salts)
        input += salt;
    return Digest::Of(DigestKind::Sha256, input + SaltTokens::GetSuffix());
}

bool SignedSaveFile::HasValidSignature(const Hashtable& document) const {
    return ReadSignature(document) == ComputeSignature(document);
}

bool SignedSaveFile::CanUpgrade(const Hashtable& document) const {
    // Version 1 signed its numbers in a form that cannot be checked any more.
    const Hashtable* data = FindData(document);
    const auto holdsNumber = [](const auto& entry) { return entry.second.AsNumber() != nullptr; };
    // Without numbers the old signature can still be checked, so its failure counts: {skin: "red"}
    // is refused, {coins: 5} goes on.
    if (ReadVersion(document) != 1 || !data || std::ranges::none_of(*data, holdsNumber)) return false;

    // A valid backup in the current format shows that the upgrade is long done, and that this file was edited.
    const std::optional<Hashtable> backup = ReadDocument(Paths::ChangeExtension(m_FilePath, BackupExtension));
    // A missing, older or invalid backup allows the upgrade; one that cannot be read throws out of
    // `Load`.
    return !(backup && ReadVersion(*backup) == Format::Version && HasValidSignature(*backup));
}

}
