#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "framework/data/saving/files/ISaveFile.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Engine {
class IoError;
}

namespace Kelto::Saving {

/// One JSON document with a salted SHA-256 digest, so that a file edited outside the app, or copied from another
/// device, is refused.
class SignedSaveFile : public ISaveFile {
public:
    struct Format {
        static constexpr const char* SignatureKey = "Signature";
        static constexpr const char* SignedKey = "Signed";
        static constexpr const char* DataKey = "Data";
        static constexpr const char* VersionKey = "Version";
        static constexpr int Version = 2;
    };
    static constexpr const char* BackupExtension = ".ssfbackup";

    SignedSaveFile(std::string filePath, std::vector<std::string> salts);
    ~SignedSaveFile() override;

    Engine::Event<SignedSaveFile&> FileLoaded;
    Engine::Event<SignedSaveFile&> FileSaved;
    Engine::Event<SignedSaveFile&, const std::string&> KeyRemoved;
    Engine::Event<SignedSaveFile&, const std::string&> ValueSet;

    std::string GetFilePath() const override { return m_FilePath; }
    /// True after a load with a valid signature or a successful write.
    bool IsTrusted() const { return m_IsTrusted; }
    /// -1 for a document without its signed part.
    int GetVersion() const;
    bool ContainsKey(const std::string& key) const override;

    /// Changes nothing when the file is missing or is no JSON object. Throws `InvalidSignatureException` or `IoError`.
    void Load() override;
    float Load(const std::string& key, float defaultValue) const override;
    int Load(const std::string& key, int defaultValue) const override;
    std::string Load(const std::string& key, const std::string& defaultValue) const override;

    /// Replaces the file in one step, or throws `IoError` and leaves it as it was. Waits for a write on its way.
    bool Save() override;
    /// Signs the content now and leaves the writing to the background thread: the file, then its backup copy with the
    /// same bytes, each replaced in one step. The saves reach the disk in the order they were made; one made while
    /// another is being written follows it, and those that pile up meanwhile are written once, as the last of them.
    /// Reading the file waits for them. A failure comes to `failed` on the main thread and leaves what it did not
    /// replace as it was; `IsTrusted` and `FileSaved` follow the write there too.
    void SaveInBackground(Engine::Callback<void(const Engine::IoError&)> failed);
    /// Refuses a number that is not finite, since JSON cannot hold one.
    void Save(const std::string& key, JsonValue value) override;
    void Remove(const std::string& key) override;
    void Clear() { SetSignedData({}); }
    void SetSignedData(Hashtable table);

private:
    struct Writer;

    std::string ComputeSignature(const Hashtable& document) const;
    bool HasValidSignature(const Hashtable& document) const;
    bool CanUpgrade(const Hashtable& document) const;
    /// Sets the signature of the content, and gives the bytes of the file that holds it.
    std::string Sign();
    Hashtable* FindWritableData();

    Hashtable m_Content;
    std::vector<std::string> m_Salts;
    std::string m_FilePath;
    bool m_IsTrusted = false;
    /// Held for every change of the content.
    std::mutex m_Lock;
    /// Shared with the writes on their way, which may outlast the file.
    std::shared_ptr<Writer> m_Writer;
};

}
