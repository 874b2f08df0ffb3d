/*
 * Saves pictures to the Android photo gallery, renders cameras into textures, and keeps textures
 * as files. A gallery save builds a free file name, writes the PNG and then hands it either to the
 * media provider, on newer Android, or to the older scanner. Where storage permission is still
 * lacking, the picture is held and the permission requested, and the answer comes back by method
 * name. Results end in one callback, and those that go through the report queue are delivered by a
 * task posted to the main thread.
 */
#include "framework/flow/permissions/NativeImageManager.h"

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Strings.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

namespace Kelto {

REGISTER_TYPE(NativeImageManager, SingletonComponentBase);

// True from SDK level 29 on. Off Android the level reads as 0, so the answer is false without a
// call into Java.
bool AndroidMediaProvider::IsSupported() { return !DeviceFacts::IsEditor() && GetAndroidSdkInt() > 28; }

int AndroidMediaProvider::GetAndroidSdkInt() {
    return DeviceFacts::IsAndroid() ? Bridge::GetClass("android.os.Build$VERSION")->Get<int>("SDK_INT") : 0;
}

AndroidMediaProvider::AndroidMediaProvider() : m_JavaObject(Bridge::New(JavaClassName)) {
    // Both handlers are defined before the proxy is handed to Java, so an early callback finds
    // them. They capture `this`, which is why `Dispose` has to release the proxy before the object
    // goes away.
    m_Proxy.Define("OnAddImageSucceeded", [this] { AddImageSucceeded(); });
    m_Proxy.Define("OnAddImageFailed", [this] { AddImageFailed(); });
    m_JavaObject->Call("setProxy", m_Proxy.GetHandle());
}

void AndroidMediaProvider::AddImageToMediaStore(const std::string& filePath) {
    if (filePath.empty()) throw ArgumentNullError("filePath");
    m_JavaObject->Call("addImageToMediaStore", filePath);
}

void AndroidMediaProvider::Dispose() {
    m_Proxy.Release();
    // `AddImageToMediaStore` must not be called after this, since it goes through this object.
    m_JavaObject = nullptr;
}

void AndroidNativeImageWorker::Init(const std::string& objectName) {
    Bridge::GetClass(JavaClassName)->Call("InitCallback", objectName);
}

std::string AndroidNativeImageWorker::GetPhotoGalleryPath() {
    // Java may return null here; it becomes an empty path, which `SaveImageToLibrary` reports as a
    // failure.
    return Bridge::GetClass(JavaClassName)->Call<std::optional<std::string>>("GetPhotoGalleryPath").value_or("");
}

void AndroidNativeImageWorker::ScanImage(const std::string& path) {
    Bridge::GetClass(JavaClassName)->Call("ScanImage", path);
}

void AndroidNativeImageWorker::SaveImageToLibrary(const std::string& path) {
    Bridge::GetClass(JavaClassName)->Call("SavePhotoToLibrary", path);
}

void NativeImageManager::Describe(Fields<NativeImageManager>& fields) {
    // The name must equal the text that `SaveImageToLibrary` passes with its permission request,
    // because the answer is delivered by that name.
    fields.Method("OnAuthorizationCallback", &NativeImageManager::OnAuthorizationCallback);
    fields.Method("SaveResult", &NativeImageManager::SaveResult);
}

void NativeImageManager::Initialize() {
    SingletonComponent::Initialize();
    AndroidNativeImageWorker::Init(GetObject().GetName());
    // On older systems the provider stays null, and that null is what later selects the permission
    // check and the scanner.
    if (!AndroidMediaProvider::IsSupported()) return;
    m_AndroidMediaProvider = std::make_unique<AndroidMediaProvider>();
    m_AndroidMediaProvider->AddImageFailed.Add(this, &NativeImageManager::OnAddImageFailed);
    m_AndroidMediaProvider->AddImageSucceeded.Add(this, &NativeImageManager::OnAddImageSucceeded);
}

void NativeImageManager::Clear() {
    SingletonComponent::Clear();
    if (m_AndroidMediaProvider) {
        // Handlers are removed and the proxy released while the provider still exists; only then
        // is it destroyed.
        m_AndroidMediaProvider->AddImageFailed.Remove(this, &NativeImageManager::OnAddImageFailed);
        m_AndroidMediaProvider->AddImageSucceeded.Remove(this, &NativeImageManager::OnAddImageSucceeded);
        m_AndroidMediaProvider->Dispose();
        m_AndroidMediaProvider.reset();
    }
    ImageToSave.reset();
    ImageToSaveName.clear();
}

// For a stem s it tries s.png, then s_2.png, s_3.png and so on. The name is not reserved: it
// counts as taken only once the file has been written.
std::string NativeImageManager::MakeImagePath(const std::string& galleryPath, const std::string& imageName) {
    const std::string stem = imageName + Clock::LocalNow().ToString("yyyy-MM-dd_HH-mm-ss");
    const std::string folder = Paths::Combine(galleryPath, SharingFolder);
    std::string path = Paths::Combine(folder, stem + ".png");
    // Two pictures within one second would otherwise share a name.
    for (int counter = 2; FileSystem::FileExists(path); ++counter)
        path = Paths::Combine(folder, fmt::format("{}_{}.png", stem, counter));
    return path;
}

// The image must not be null, as it is dereferenced when it can be saved at once.
void NativeImageManager::SaveImageToLibrary(const std::shared_ptr<Texture2D>& image, const std::string& imageName) {
    const std::string gallery = AndroidNativeImageWorker::GetPhotoGalleryPath();
    if (gallery.empty()) return Report(ImageSaveResult::Failure);

    const std::string path = MakeImagePath(gallery, imageName);
    // With a media provider the storage permission is not even queried, because the left side
    // decides.
    if (m_AndroidMediaProvider ||
        Permissions::GetDeviceStatus(PermissionMediaType::Storage) == PermissionStatusType::Granted) {
        // The file has to be on disk before it is imported, since the import receives just its
        // path. Nothing is reported at this point.
        SaveImage(path, *image);
        ImportImage(path);
        return;
    }
    // There is a single slot, so a second call that also has to wait replaces the first picture.
    // The name is held instead of the path.
    ImageToSave = image;
    ImageToSaveName = imageName;
    Permissions::RequestPermission(PermissionMediaType::Storage, GetObject().GetName(), "OnAuthorizationCallback");
}

void NativeImageManager::SaveImage(const std::string& filePath, const Texture2D& image) {
    if (filePath.empty()) throw ArgumentNullError("filePath");
    FileSystem::CreateDirectory(Paths::GetDirectoryName(filePath));
    FileSystem::Write(filePath, image.EncodeToPng());
}

void NativeImageManager::ImportImage(const std::string& filePath) {
    if (m_AndroidMediaProvider)
        m_AndroidMediaProvider->AddImageToMediaStore(filePath);
    else
        AndroidNativeImageWorker::ScanImage(filePath);
}

void NativeImageManager::OnAuthorizationCallback(const std::string& result) {
    // The gallery's answer names a status exactly; any other text says nothing.
    const auto status = ParseEnum<PermissionStatusType>(result).value_or(PermissionStatusType::Unknown);
    OnPhotosAuthorization(status);
}

void NativeImageManager::SaveResult(const std::string& saveResult) {
    const std::optional<ImageSaveResult> result = ParseEnum<ImageSaveResult>(saveResult);
    // Unknown text still counts as a failure, so that the caller gets an answer.
    if (!result) Log::Warning("The result: {} for saving an image on the device isn't valid", saveResult);
    Report(result.value_or(ImageSaveResult::Failure));
}

// Queues the result under the lock and leaves the delivery to the main thread, so it can be called
// from another thread.
void NativeImageManager::ReportLater(ImageSaveResult result) {
    {
        const std::lock_guard lock(m_ReportMutex);
        m_Reports.push_back(result);
    }
    MainThread::Post(Callback<>(this, &NativeImageManager::RunReports));
}

void NativeImageManager::RunReports() {
    std::vector<ImageSaveResult> reports;
    {
        const std::lock_guard lock(m_ReportMutex);
        // Swapping empties the queue under the lock, and the callbacks run after it is released;
        // one that calls `ReportLater` would otherwise block on the same mutex. If two results are
        // queued before the first run, that run delivers both and the second finds nothing.
        reports.swap(m_Reports);
    }
    for (const ImageSaveResult result : reports)
        Report(result);
}

void NativeImageManager::Report(ImageSaveResult result) const { ImageSaveResultCallback(result); }

ImageManager::RenderOptions::RenderOptions()
    : Format(eTextureFormat::RGB24), RenderTextureFormat(eRenderTextureFormat::DEFAULT) {}

std::shared_ptr<Texture2D> ImageManager::RenderToTexture(const Ref<Camera>& cameraToRender, int textureWidth,
                                                         int textureHeight, const RenderOptions& options) {
    // Without a camera the destination comes back untouched, and it may be null.
    if (!cameraToRender) return options.Destination;
    // An empty path means a target made for this call, which is released at the end. A named one
    // is a loaded resource and is neither released nor detached from the camera.
    const bool isTemporary = options.RenderTexturePath.empty();
    const std::shared_ptr<RenderTexture> target =
        isTemporary ? std::make_shared<RenderTexture>(textureWidth, textureHeight, options.DepthBuffer,
                                                      options.RenderTextureFormat)
                    : Resources::Load<RenderTexture>("Textures/" + options.RenderTexturePath);
    if (!target) throw Error("There is no render texture Textures/" + options.RenderTexturePath);
    target->SetName("ImageManager");
    if (options.ClearColourBuffer) target->Clear(Color{0, 0, 0, 0});
    // The conversion to float comes before the division: 800 by 600 gives about 1.33, where
    // integers would give 1.
    if (options.RespectAspect)
        cameraToRender->SetAspect(static_cast<float>(textureWidth) / static_cast<float>(textureHeight));

    cameraToRender->SetTargetTexture(target);
    cameraToRender->Render();

    // A destination supplied by the caller is reused as it is, so `Format` applies only to a newly
    // created texture.
    std::shared_ptr<Texture2D> texture = options.Destination;
    if (!texture) texture = std::make_shared<Texture2D>(textureWidth, textureHeight, options.Format, false);
    texture->ReadPixels(*target);
    if (isTemporary) {
        // The camera lets go of the target before it is released, so that it does not go on
        // pointing at a released texture.
        cameraToRender->SetTargetTexture(nullptr);
        target->Release();
    }
    if (options.GarbageCollect) Resources::UnloadUnused();
    return texture;
}

void ImageManager::SaveTextureToDisk(const std::string& directory, const std::string& filename,
                                     const Texture2D& texture) {
    FileSystem::CreateDirectory(directory);
    // The content is PNG whatever extension the file name has.
    FileSystem::Write(Paths::Combine(directory, filename), texture.EncodeToPng());
}

std::shared_ptr<Texture2D> ImageManager::LoadTextureFromDisk(const std::string& directory,
                                                             const std::string& filename) {
    const std::string path = Paths::Combine(directory, filename);
    // Null means that there is no file; a damaged one still gives a texture object.
    if (!FileSystem::FileExists(path)) return nullptr;
    auto texture = std::make_shared<Texture2D>(0, 0, eTextureFormat::RGB24, false);
    // What shows is then empty, as for a picture that is missing; only the log can tell the two apart.
    if (!texture->Decode(FileSystem::ReadBytes(path)))
        Log::Warning("The picture {} is damaged, and shows as empty.", path);
    return texture;
}

void ImageManager::DeleteFileFromDisk(const std::string& directory, const std::string& filename) {
    FileSystem::DeleteFile(Paths::Combine(directory, filename));
}

void ImageManager::RenameFileFromDisk(const std::string& oldDirectory, const std::string& oldFilename,
                                      const std::string& newDirectory, const std::string& newFilename) {
    const std::string from = Paths::Combine(oldDirectory, oldFilename);
    // A missing source is silently ignored. The new directory is not created here, unlike in
    // `SaveTextureToDisk`.
    if (FileSystem::FileExists(from)) FileSystem::Move(from, Paths::Combine(newDirectory, newFilename));
}

}
