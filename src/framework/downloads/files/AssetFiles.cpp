#include "framework/downloads/files/AssetFiles.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/downloads/settings/AssetDownloaderConfiguration.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Downloads::FileIO {

namespace {

constexpr const char* TAG = "PersistentAssets";

std::string GetContentDirectory() {
    const auto configuration = Settings::AssetDownloaderConfiguration::Instance();
    return configuration ? configuration->GetContentDirectory() : "Content";
}

}

const PersistentAssets Files::PersistentAssets{};
const StreamingAssets Files::StreamingAssets{};

std::string AssetDirectory::Path() const { return Combine(PathDirectory(), GetContentDirectory()); }

bool AssetDirectory::Exists(const std::string& relativePath) const {
    const std::string path = RelativeToAbsolutePath(relativePath);
    return !path.empty() && FileExists(path);
}

std::string AssetDirectory::RelativeToAbsolutePath(const std::string& path) const {
    return Paths::IsSafeRelative(path) ? Combine(Path(), path) : std::string();
}

std::string AssetDirectory::AbsoluteToRelativePath(const std::string& absolutePath) const {
    if (absolutePath.empty()) return {};
    std::string relative = absolutePath;
    const std::string folder = Path();
    for (size_t found; (found = relative.find(folder)) != std::string::npos;)
        relative.erase(found, folder.size());
    return relative;
}

std::string AssetDirectory::Combine(const std::string& path1, const std::string& path2) {
    return Paths::Combine(path1, path2);
}

std::string PersistentAssets::PathDirectory() const { return DataFolders::GetPersistent(); }

bool PersistentAssets::FileExists(const std::string& path) const { return FileSystem::FileExists(path); }

void PersistentAssets::Delete(const std::string& relativePath) const {
    const std::string full = RelativeToAbsolutePath(relativePath);
    if (full.empty()) {
        Vevazez::LogErrorFormat(TAG, "Refusing to delete a file outside the content folder: {0}", relativePath);
        return;
    }
    if (!FileSystem::FileExists(full)) {
        Vevazez::LogWarningFormat(TAG, "Trying to delete File which doesn't exist! ({0})", full);
        return;
    }
    try {
        FileSystem::DeleteFile(full);
    } catch (const IoError& error) {
        Vevazez::LogError(TAG, error.what());
    }
}

std::string StreamingAssets::PathDirectory() const { return DataFolders::GetStreamingAssets(); }

bool StreamingAssets::FileExists(const std::string& path) const {
    return DeviceFacts::IsAndroid() ? AndroidFileHelper::Exists(path) : FileSystem::FileExists(path);
}

bool Files::Exists(const std::string& relativePath) {
    return PersistentAssets.Exists(relativePath) || StreamingAssets.Exists(relativePath);
}

std::string Files::GetLocalPath(const std::string& relativePath) {
    if (PersistentAssets.Exists(relativePath)) return PersistentAssets.RelativeToAbsolutePath(relativePath);
    if (StreamingAssets.Exists(relativePath)) return StreamingAssets.RelativeToAbsolutePath(relativePath);
    return {};
}

bool AndroidFileHelper::Exists(const std::string& path) {
    if (!DeviceFacts::IsAndroid()) return false;
    return Bridge::GetClass("com.kelto.downloads.AssetDownloader")->Call<bool>("fileExists", path);
}

}

namespace Kelto::Downloads {

std::string CryptographyHelper::Md5(const std::string& filename) {
    if (!FileSystem::FileExists(filename)) return {};
    return Encoding::ToLowerHex(Digest::OfFile(DigestKind::Md5, filename));
}

}
