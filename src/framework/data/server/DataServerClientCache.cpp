/*
 * Keeps the text of downloaded configurations in memory and, where there is room, on disk. `Read`
 * looks in memory first and fills it from the file; `Write` and the keyed `Delete` change memory
 * first and then the file. Disk errors are logged and not passed on, so a caller sees a failed
 * read as an empty text. Signatures are not checked here: that is left to the caller.
 */
#include "framework/data/server/DataServerClientCache.h"

#include "engine/platform/AppInfo.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/IoError.h"
#include "engine/storage/Paths.h"
#include "framework/data/IDiskSpaceService.h"
#include "framework/data/server/DataServerClientLocale.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto {

namespace {

constexpr const char* CacheTag = "DataServerClientCache";

}

DataServerClientCache::DataServerClientCache(std::string path, const DataServerClientLocale& locale)
    : m_Locale(locale), m_Path(std::move(path)) {
    // Tests the member, because the parameter has been moved from by now.
    if (m_Path.empty()) throw ArgumentError("The cache needs a folder.", "path");
    Create();
}

std::int64_t DataServerClientCache::GetAvailableFreeSpace(const IDiskSpaceService* service) {
    RequireArgument(service, "service");
    return service->GetAvailableFreeSpace();
}

// With version 1.2, key `shop`, country `DE` and region `Bavaria`, the file is
// `1.2/shop/DE/Bavaria/shop.json` under the cache folder, so each version and place has its own
// copy. An empty key gives an empty path.
std::string DataServerClientCache::GetFilePath(const std::string& key) const {
    if (key.empty()) return {};
    return Paths::Combine(m_Path, AppInfo::GetVersion(), key, m_Locale.GetCountryCode(), m_Locale.GetRegionCode(),
                          Paths::ChangeExtension(key, ".json"));
}

std::string DataServerClientCache::Read(const std::string& key) {
    if (m_CachedConfigurations.contains(key)) return m_CachedConfigurations.at(key);
    const std::string path = GetFilePath(key);
    if (!FileSystem::FileExists(path)) return {};
    try {
        // Only a successful read is remembered; after a failure the next call tries the disk
        // again.
        return m_CachedConfigurations.emplace(key, FileSystem::ReadText(path)).first->second;
    } catch (const IoError& error) {
        Vevazez::LogExceptionFormat(CacheTag, "Unable to read config from disk: {0}", error.what());
        return {};
    }
}

void DataServerClientCache::Write(const std::string& key, const std::string& text) {
    // Stored before the disk is tried, so the text can be read during this run even if the write
    // is skipped or fails.
    m_CachedConfigurations[key] = text;
    // Where the free space is unknown (no storage service, or one without a storage device) the copy stays in memory.
    if (const auto disk = CoreServices::Get<IDiskSpaceService>();
        !disk || std::ssize(text) >= GetAvailableFreeSpace(disk.get()))
        return;
    try {
        DeleteOlderLayoutFile(key);
        FileSystem::Write(GetFilePath(key), text);
    } catch (const IoError& error) {
        Vevazez::LogErrorFormat(CacheTag, "Unable to save config to disk: {0}", error.what());
    }
}

void DataServerClientCache::Delete(const std::string& key) {
    // Must go as well as the file, or `Read` would keep returning the deleted text from memory.
    m_CachedConfigurations.erase(key);
    const std::string path = GetFilePath(key);
    if (path.empty()) return Vevazez::LogErrorFormat(CacheTag, "Unable to delete config from disk. Key: {0}", key);
    try {
        DeleteOlderLayoutFile(key);
        FileSystem::DeleteFile(path);
    } catch (const IoError& error) {
        Vevazez::LogExceptionFormat(CacheTag, "Unable to delete config from disk: {0}", error.what());
    }
}

void DataServerClientCache::Delete() {
    try {
        // Removes the whole folder, so the files of all versions, countries and regions go
        // together.
        FileSystem::DeleteDirectory(m_Path);
    } catch (const IoError& error) {
        Vevazez::LogException(CacheTag, error);
    }
}

void DataServerClientCache::Create() const {
    constexpr std::int64_t Megabyte = 1024 * 1024;
    constexpr std::int64_t NearlyFullMegabytes = 5;
    try {
        // A failure is logged and does not stop the constructor, so the cache can still serve from
        // memory.
        FileSystem::CreateDirectory(m_Path);
    } catch (const IoError&) {
        std::string message = "Could not create new directory.";
        const auto disk = CoreServices::Get<IDiskSpaceService>();
        const std::int64_t freeBytes = disk ? disk->GetAvailableFreeSpace() : -1;
        // Zero or more means the space is known; without that test, -1 would divide to 0 and be
        // reported as a full disk. The division rounds down, so 6,200,000 bytes count as 5 MB and
        // are still mentioned.
        if (freeBytes >= 0 && freeBytes / Megabyte <= NearlyFullMegabytes)
            message += fmt::format(" Available disk space: {} MB.", freeBytes / Megabyte);
        Vevazez::LogException(CacheTag, message);
    }
}

// Removes a file that lies directly in the cache folder under the bare key, a place `GetFilePath`
// does not use. An `IoError` from here reaches the `catch` in `Write` or `Delete`, which then
// skips its own file step.
void DataServerClientCache::DeleteOlderLayoutFile(const std::string& key) const {
    const std::string path = Paths::Combine(m_Path, key);
    if (FileSystem::FileExists(path)) FileSystem::DeleteFile(path);
}

}
