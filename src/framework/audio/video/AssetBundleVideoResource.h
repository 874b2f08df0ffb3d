#pragma once

#include "framework/audio/video/VideoResource.h"

#include <optional>

namespace Engine {
class AssetBundle;
}

namespace Kelto::Videos {

/// A video whose clip lies in a bundle file, loaded on first use: from the app's files when the bundle is there, else
/// from the packaged ones. "${Application.platform}" in the path stands for the platform's folder.
class AssetBundleVideoResource : public VideoResource {
public:
    static constexpr const char* PlatformPlaceholder = "${Application.platform}";

    static void Describe(Fields<AssetBundleVideoResource>& fields);

    /// Among the bundles that the app has loaded, the one of this file name, whatever its letter case.
    static std::shared_ptr<AssetBundle> GetLoadedAssetBundle(const std::string& name);
    /// The bundle file, or none when neither place has it.
    static std::optional<std::string> GetAssetBundlePath(const std::string& relativePath);
    static bool FileExistsInStreamingAssets(const std::string& uri);

    std::shared_ptr<VideoClip> GetVideoClip() const override;
    /// Lets go of the clip.
    void Unload() const { _videoClip = nullptr; }
    /// Lets go of the clip, and unloads the bundle with everything loaded from it.
    virtual void Dispose();

private:
    std::string _assetBundlePath;
    std::string _assetKey;
    mutable std::shared_ptr<AssetBundle> _assetBundle;
    mutable std::shared_ptr<VideoClip> _videoClip;
};

}
