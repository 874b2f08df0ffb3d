#pragma once

#include "engine/core/Event.h"
#include "framework/data/saving/files/ISaveFile.h"

#include <mutex>
#include <optional>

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

    /// Replaces the file in one step, or throws `IoError` and leaves it as it was.
    bool Save() override;
    /// Refuses a number that is not finite, since JSON cannot hold one.
    void Save(const std::string& key, JsonValue value) override;
    void Remove(const std::string& key) override;
    void Clear() { SetSignedData({}); }
    void SetSignedData(Hashtable table);

private:
    std::string ComputeSignature(const Hashtable& document) const;
    bool HasValidSignature(const Hashtable& document) const;
    bool CanUpgrade(const Hashtable& document) const;
    void SignAndWrite();
    Hashtable* FindWritableData();

    Hashtable m_Content;
    std::vector<std::string> m_Salts;
    std::string m_FilePath;
    bool m_IsTrusted = false;
    /// Held for every change of the content.
    std::mutex m_Lock;
};

}
