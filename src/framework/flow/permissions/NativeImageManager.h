#pragma once

#include "engine/platform/BridgeProxy.h"
#include "framework/flow/permissions/Permissions.h"

#include <mutex>

namespace Engine {
class Camera;
class RenderTexture;
class Texture2D;
enum class eRenderTextureFormat;
enum class eTextureFormat;
}

namespace Kelto {

enum class ImageSaveResult { Success = 0, Failure = 1 };
ENUM_NAMES(ImageSaveResult, Success, Failure)

using SaveResultCallback = Callback<void(ImageSaveResult)>;

/// The device's media store, on systems that take pictures through it. Its answers may come from another thread.
class AndroidMediaProvider {
public:
    static constexpr const char* JavaClassName = "com.kelto.images.MediaProvider";
    static constexpr const char* ProxyName = "com.kelto.images.MediaProviderProxy";

    /// From the tenth release of the system on.
    static bool IsSupported();
    static int GetAndroidSdkInt();

    AndroidMediaProvider();

    Event<> AddImageFailed;
    Event<> AddImageSucceeded;

    void AddImageToMediaStore(const std::string& filePath);
    void Dispose();

private:
    BridgeProxy m_Proxy{ProxyName};
    BridgeHandle m_JavaObject;
};

/// The calls of the device's image class.
class AndroidNativeImageWorker {
public:
    static constexpr const char* JavaClassName = "com.kelto.images.NativeImageManager";

    /// Which scene object hears the answers.
    static void Init(const std::string& objectName);
    static std::string GetPhotoGalleryPath();
    static void ScanImage(const std::string& path);
    static void SaveImageToLibrary(const std::string& path);
    static void Destroy() {}
};

/// Saves pictures into the device's photo gallery, and reports how it went on the main thread.
class NativeImageManager : public SingletonComponent<NativeImageManager> {
public:
    static constexpr const char* SharingFolder = "Sharing/";

    static void Describe(Fields<NativeImageManager>& fields);

    Callback<void(PermissionStatusType)> OnPhotosAuthorization;
    SaveResultCallback ImageSaveResultCallback;
    std::string ImageToSaveName;
    std::shared_ptr<Texture2D> ImageToSave;

    /// Writes the picture into the gallery's "Sharing" folder, named after `imageName` and the time. Without the
    /// storage permission it keeps the picture and asks for the permission instead.
    void SaveImageToLibrary(const std::shared_ptr<Texture2D>& image, const std::string& imageName);
    static void SaveImage(const std::string& filePath, const Texture2D& image);
    void ImportImage(const std::string& filePath);
    /// The path for a picture taken now; a counter goes into the name when that file exists.
    static std::string MakeImagePath(const std::string& galleryPath, const std::string& imageName);

    void OnAuthorizationCallback(const std::string& result);
    void SaveResult(const std::string& saveResult);
    static PermissionMediaType GetMediaType() { return PermissionMediaType::Storage; }

protected:
    void Initialize() override;
    void Clear() override;

private:
    void OnAddImageSucceeded() { ReportLater(ImageSaveResult::Success); }
    void OnAddImageFailed() { ReportLater(ImageSaveResult::Failure); }
    void ReportLater(ImageSaveResult result);
    void RunReports();
    void Report(ImageSaveResult result) const;

    std::unique_ptr<AndroidMediaProvider> m_AndroidMediaProvider;
    std::mutex m_ReportMutex;
    std::vector<ImageSaveResult> m_Reports;
};

/// Renders cameras into textures, and keeps textures as picture files.
class ImageManager {
public:
    struct RenderOptions {
        eTextureFormat Format;
        eRenderTextureFormat RenderTextureFormat;
        std::shared_ptr<Texture2D> Destination;
        bool Apply = true;
        bool RespectAspect = false;
        /// Under "Textures/"; empty for a temporary target.
        std::string RenderTexturePath;
        int DepthBuffer = 0;
        bool ClearColourBuffer = false;
        bool GarbageCollect = true;

        RenderOptions();
    };

    static std::shared_ptr<Texture2D> RenderToTexture(const Ref<Camera>& cameraToRender, int textureWidth,
                                                      int textureHeight, const RenderOptions& options = {});
    static void SaveTextureToDisk(const std::string& directory, const std::string& filename, const Texture2D& texture);
    /// None when there is no such file.
    static std::shared_ptr<Texture2D> LoadTextureFromDisk(const std::string& directory, const std::string& filename);
    static void DeleteFileFromDisk(const std::string& directory, const std::string& filename);
    static void RenameFileFromDisk(const std::string& oldDirectory, const std::string& oldFilename,
                                   const std::string& newDirectory, const std::string& newFilename);
};

}
