#pragma once

#include "framework/data/saving/files/ISaveFile.h"

#include <optional>

namespace Kelto::Saving {

/// The save file of earlier releases: plain JSON with its digest in a second file. It is only read and deleted.
class EncryptedSaveFile : public ISaveFile {
public:
    static constexpr const char* DataExtension = ".ksesf";
    static constexpr const char* HashExtension = ".sfh";
    static constexpr const char* DebugTag = "EncryptedSaveFile";

    EncryptedSaveFile(std::string folder, const std::string& name);
    explicit EncryptedSaveFile(const std::string& name) : EncryptedSaveFile("AppSaveFile", name) {}

    std::string GetFilePath() const override { return GetFullPath(m_Filename); }
    bool ContainsKey(const std::string& key) const override { return m_Hashtable.contains(key); }
    Hashtable CopyData() const { return m_Hashtable; }

    /// Throws `InvalidSignatureException` for a wrong digest, but keeps the values that it read.
    void Load() override;
    float Load(const std::string& key, float defaultValue) const override;
    int Load(const std::string& key, int defaultValue) const override;
    std::string Load(const std::string& key, const std::string& defaultValue) const override;

    /// This format is never written again.
    bool Save() override { return false; }
    void Save(const std::string& key, JsonValue value) override { m_Hashtable[key] = std::move(value); }
    void Remove(const std::string& key) override { m_Hashtable.erase(key); }
    void Delete();

protected:
    virtual std::string GetDeviceUniqueIdentifier() const;

private:
    std::string GetFullPath(const std::string& fileName) const;
    std::string ReadDataText();
    std::optional<std::string> ReadHash() const;
    void Check(const std::string& text) const;

    std::string m_Folder;
    std::string m_Filename;
    std::string m_Hashname;
    /// Set when the data file was found on external storage.
    std::string m_ExternalFilePath;
    Hashtable m_Hashtable;
    bool m_UseUniqueIdentifier;
};

}
