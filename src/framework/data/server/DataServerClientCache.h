#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Kelto {

class DataServerClientLocale;
class IDiskSpaceService;

/// Signed payloads on disk, at root/version/key/country/region/key.json, and in memory once read or written. It checks
/// no signatures: readers do.
class DataServerClientCache {
public:
    /// The locale must outlive the cache.
    DataServerClientCache(std::string path, const DataServerClientLocale& locale);

    /// In bytes; -1 without a storage device. Throws without a service.
    static std::int64_t GetAvailableFreeSpace(const IDiskSpaceService* service);

    /// Empty for an empty key.
    std::string GetFilePath(const std::string& key) const;
    /// Empty when there is no copy.
    std::string Read(const std::string& key);
    /// Keeps the text in memory only, when the disk has no room for it.
    void Write(const std::string& key, const std::string& text);
    /// Both leave this run's copies in memory.
    void Delete(const std::string& key);
    void Delete();

private:
    void Create() const;
    void DeleteOlderLayoutFile(const std::string& key) const;

    const DataServerClientLocale& m_Locale;
    std::string m_Path;
    std::unordered_map<std::string, std::string> m_CachedConfigurations;
};

}
