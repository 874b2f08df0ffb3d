/*
 * Gives the app a photo gallery that is a plain folder, and a photo picker that always picks the
 * file named in the settings. The image manager and the media provider both save through
 * `AddToGallery` and differ in how they answer: the manager sends a message to a named scene
 * object, the provider calls its proxy back. The gallery kind chosen at the launch is copied into
 * their lambdas, while the folder itself is worked out anew at each use.
 */
#include "device/Plugins.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/Messages.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <cstdlib>

namespace DesktopDevice {

namespace {

std::string GetEnvironmentText(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as missing, or the paths built on it would lose
    // their first part.
    return value && *value ? value : fallback;
}

/// The folder that the desktop calls "Pictures" in the user's language.
std::string FindUserPictures() {
    constexpr std::string_view OPENING = "XDG_PICTURES_DIR=\"";
    const std::string home = GetEnvironmentText("HOME", DataFolders::GetRoot());
    const std::string list = Paths::Combine(GetEnvironmentText("XDG_CONFIG_HOME", home + "/.config"), "user-dirs.dirs");
    // With /home/user as the home, the line XDG_PICTURES_DIR="$HOME/Bilder" splits at its quotes
    // into the name, $HOME/Bilder and the rest, and the middle part becomes /home/user/Bilder. The
    // tested opening contains a quote, so part 1 exists. Without the file or such a line, the
    // folder is "Pictures" in the home.
    if (FileSystem::FileExists(list))
        for (const std::string& line : Strings::Split(FileSystem::ReadText(list), '\n'))
            if (line.starts_with(OPENING)) return Strings::Replace(Strings::Split(line, '"')[1], "$HOME", home);
    return Paths::Combine(home, "Pictures");
}

std::string GetGalleryFolder(eGallery gallery) {
    // The setting wins over both kinds of gallery and is taken as it stands, with no product name
    // added.
    if (SettingsFile::IsSet("device.galleryFolder")) return SettingsFile::GetText("device.galleryFolder");
    if (gallery == eGallery::DATA_FOLDER) return Paths::Combine(DataFolders::GetRoot(), "Pictures");
    return Paths::Combine(FindUserPictures(), AppInfo::GetProductName());
}

/// A picture is in the gallery once it lies in the gallery folder, so one from elsewhere is copied there.
bool AddToGallery(eGallery gallery, const std::string& path) {
    const std::string folder = GetGalleryFolder(gallery);
    try {
        if (!FileSystem::FileExists(path)) throw FileNotFoundError("There is no file " + path + ".");
        // Only the file name is kept: /tmp/cake.png becomes cake.png directly in the gallery
        // folder.
        if (!path.starts_with(folder)) FileSystem::Copy(path, Paths::Combine(folder, Paths::GetFileName(path)));
        Log::Info("Saved the picture {}", path);
        return true;
    } catch (const IoError& error) {
        // A failed file operation becomes a plain false, which the callers turn into their own
        // failure answer.
        Log::Warning("The picture was not saved: {}", error.what());
        return false;
    }
}

void InstallImageManager(eGallery gallery) {
    BridgeObject& manager = Bridge::DefineClass("com.kelto.images.NativeImageManager");
    // Shared by the lambdas below, so a name given to `InitCallback` also reaches the saves. It is
    // empty until then.
    const auto listener = std::make_shared<std::string>();
    const auto save = [=](const std::string& path) {
        Messages::Send(*listener, "SaveResult", AddToGallery(gallery, path) ? "Success" : "Failure");
    };
    manager.Define("InitCallback", [=](const std::string& objectName) { *listener = objectName; });
    manager.Define("GetPhotoGalleryPath", [=] { return GetGalleryFolder(gallery); });
    manager.Define("ScanImage", save);
    manager.Define("SavePhotoToLibrary", save);
}

BridgeHandle MakeMediaProvider(eGallery gallery) {
    auto provider = std::make_shared<BridgeObject>("com.kelto.images.MediaProvider");
    const auto proxy = std::make_shared<BridgeHandle>();
    provider->Define("setProxy", [=](const BridgeHandle& given) { *proxy = given; });
    provider->Define("addImageToMediaStore", [=](const std::string& path) {
        // The picture is saved at once, as the argument is worked out before the call; only the
        // answer waits.
        CallBackLater(*proxy, AddToGallery(gallery, path) ? "OnAddImageSucceeded" : "OnAddImageFailed");
    });
    return provider;
}

void InstallPhotoPicker() {
    BridgeObject& picker = Bridge::DefineClass("com.kelto.hardware.AndroidPhotoLibrary");
    const auto proxy = std::make_shared<BridgeHandle>();
    picker.Define("initializeCallbacks", [=](const BridgeHandle& given) { *proxy = given; });
    // The limit spares a phone's memory; here the picture is handed over as it is.
    picker.Define("setMaxImageQuality", [](const std::string&) {});
    picker.Define("openDeviceLibrary", [=] {
        // Without a picture in the settings nothing is picked, and the proxy hears nothing.
        if (!SettingsFile::IsSet("device.pickedPhoto")) return;
        const std::string picture = FileSystem::ReadBytes(SettingsFile::GetText("device.pickedPhoto"));
        // The raw bytes of the file travel as Base64 text.
        CallBackLater(*proxy, "OnPhotoSelected", {Encoding::ToBase64(picture)});
    });
}

}

void InstallImageClasses(eGallery gallery) {
    InstallImageManager(gallery);
    // Each construction makes a provider with a proxy cell of its own, whereas the manager and the
    // picker have one for the whole class.
    Bridge::DefineClass("com.kelto.images.MediaProvider").Define(Bridge::Constructor, [=] {
        return MakeMediaProvider(gallery);
    });
    InstallPhotoPicker();
}

}
