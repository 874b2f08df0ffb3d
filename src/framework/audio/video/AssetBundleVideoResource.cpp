/*
 * Finds a bundle, loads a video clip from it by key and keeps both for later calls. GetVideoClip
 * looks among the bundles already loaded, then for a file in the persistent folder, then among the
 * packaged files. Bundle and clip are mutable members, so that a const request can fill them.
 * Unload drops only the clip, which the next request loads again from the bundle still held.
 */
#include "framework/audio/video/AssetBundleVideoResource.h"

#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "engine/video/VideoClip.h"
#include "framework/flow/platform/AndroidPlatformService.h"
#include "framework/flow/platform/IApplicationService.h"

namespace Kelto::Videos {

REGISTER_TYPE(AssetBundleVideoResource, VideoResource);

void AssetBundleVideoResource::Describe(Fields<AssetBundleVideoResource>& fields) {
    fields.Optional("assetBundlePath", &AssetBundleVideoResource::_assetBundlePath);
    fields.Optional("assetKey", &AssetBundleVideoResource::_assetKey);
}

std::shared_ptr<AssetBundle> AssetBundleVideoResource::GetLoadedAssetBundle(const std::string& name) {
    if (name.empty()) throw ArgumentNullError("name");
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles())
        if (Strings::EqualsIgnoreCase(bundle->GetName(), name)) return bundle;
    return nullptr;
}

std::optional<std::string> AssetBundleVideoResource::GetAssetBundlePath(const std::string& relativePath) {
    if (relativePath.empty()) throw ArgumentNullError("relativePath");
    // Filled in before either folder is searched, so both are asked for the same relative path.
    const std::string path =
        Strings::Replace(relativePath, PlatformPlaceholder,
                         Platforms::PlatformDirectoryResolver::GetPlatformName(DeviceFacts::GetPlatform()));
    // The persistent folder comes first, so a bundle there takes the place of a packaged one with
    // the same path.
    if (const std::string file = Paths::Combine(DataFolders::GetPersistent(), path); FileSystem::FileExists(file))
        return file;
    // Packaged files need a check of their own: on Android they can lie inside the APK, where an
    // ordinary file test does not see them.
    if (const std::string file = Paths::Combine(DataFolders::GetStreamingAssets(), path);
        FileExistsInStreamingAssets(file))
        return file;
    return std::nullopt;
}

bool AssetBundleVideoResource::FileExistsInStreamingAssets(const std::string& uri) {
    return Platforms::IApplicationService::HasPackagedFile(uri);
}

std::shared_ptr<VideoClip> AssetBundleVideoResource::GetVideoClip() const {
    // A failed search is not remembered, so a bundle that arrives later is found by the next call.
    if (!_assetBundle && !_assetBundlePath.empty()) {
        // GetLoadedAssetBundle throws on an empty name, so a path without a file name must skip
        // it.
        if (const std::string name = Paths::GetFileName(_assetBundlePath); !name.empty())
            _assetBundle = GetLoadedAssetBundle(name);
        if (!_assetBundle)
            if (const std::optional<std::string> file = GetAssetBundlePath(_assetBundlePath))
                _assetBundle = AssetBundle::LoadFromFile(*file);
    }
    if (_assetBundle && !_videoClip) _videoClip = _assetBundle->Load<VideoClip>(_assetKey);
    return _videoClip;
}

void AssetBundleVideoResource::Dispose() {
    // The clip goes first, so that this object does not hold on to one whose bundle has been
    // unloaded.
    Unload();
    if (_assetBundle) _assetBundle->Unload(true);
}

}
