/*
 * Drives the manager that saves pictures to the device's gallery, asks for photo permission, keeps
 * textures as picture files and renders a camera into a texture. The gallery setting points into
 * the test's own folder, and two callbacks gather save results and permission answers into lists
 * in order of arrival. A test therefore fetches the manager through the fixture, triggers an
 * action, steps the engine where the answer comes later, and compares the whole list.
 */
#include "engine/platform/Bridge.h"
#include "engine/platform/SettingsFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "framework/flow/permissions/NativeImageManager.h"
#include "support/EngineTest.h"

namespace Kelto {

using testing::ElementsAre;

class NativeImagesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SettingsFile::Set("device.galleryFolder", (GetFolder() / "gallery").string());
    }

    // Points both callbacks of the shared manager at this fixture's lists. A test must come
    // through here before it saves or asks, or Results and Statuses stay empty.
    Ref<NativeImageManager> Manager() {
        const Ref<NativeImageManager> manager = NativeImageManager::Instance();
        manager->ImageSaveResultCallback = Unowned([this](ImageSaveResult result) { Results.push_back(result); });
        manager->OnPhotosAuthorization = Unowned([this](PermissionStatusType status) { Statuses.push_back(status); });
        return manager;
    }

    std::shared_ptr<Texture2D> Picture = std::make_shared<Texture2D>(4, 4);
    std::vector<ImageSaveResult> Results;
    std::vector<PermissionStatusType> Statuses;
};

TEST_F(NativeImagesTest, TwoPicturesInOneSecondKeepBothFiles) {
    const auto manager = Manager();
    manager->SaveImageToLibrary(Picture, "Cake");
    manager->SaveImageToLibrary(Picture, "Cake");
    Step(2);
    EXPECT_THAT(Results, ElementsAre(ImageSaveResult::Success, ImageSaveResult::Success));
    const auto files = FileSystem::ListFiles((GetFolder() / "gallery" / "Sharing").string());
    ASSERT_EQ(files.size(), 2u);
    // Both saves fall on 12-00-00, so the name and time alone would collide and the second picture
    // takes the suffix _2. Checking by index also needs the plain name listed first, as in byte
    // order, where a dot sorts before an underscore.
    EXPECT_THAT(files[0], testing::EndsWith("Cake2024-03-11_12-00-00.png"));
    EXPECT_THAT(files[1], testing::EndsWith("Cake2024-03-11_12-00-00_2.png"));
}

TEST_F(NativeImagesTest, WithoutAGalleryTheSaveFails) {
    // Replaces the Java method with one that answers no path at all, which is how a device without
    // a gallery looks to the worker.
    Bridge::GetClass(AndroidNativeImageWorker::JavaClassName)->Define("GetPhotoGalleryPath", [] {
        return std::optional<std::string>();
    });
    Manager()->SaveImageToLibrary(Picture, "Cake");
    // No step comes before this check: the failure has to reach the callback before
    // SaveImageToLibrary returns.
    EXPECT_THAT(Results, ElementsAre(ImageSaveResult::Failure));
}

TEST_F(NativeImagesTest, OlderSystemsAskForStorageFirstAndKeepThePicture) {
    SettingsFile::Set("device.sdkLevel", "28");
    SettingsFile::Set("device.unaskedPermissions", "Storage");
    const auto manager = Manager();
    manager->SaveImageToLibrary(Picture, "Bread");
    // While the storage question is open the manager holds both the picture and its name. This
    // must be checked before stepping, as the answer arrives during the steps below.
    EXPECT_EQ(manager->ImageToSave, Picture);
    EXPECT_EQ(manager->ImageToSaveName, "Bread");
    Step(2);
    EXPECT_THAT(Statuses, ElementsAre(PermissionStatusType::Granted));
    // The grant is reported through Statuses alone; no save result has come by this point.
    EXPECT_TRUE(Results.empty());
}

TEST_F(NativeImagesTest, ReadsTheDevicesAnswersByName) {
    const auto manager = Manager();
    // The names match by exact case: Granted and Denied are known, while GRANTED, denied and yes
    // each give Unknown. Every answer still raises the callback, so five answers give five
    // statuses.
    for (const char* answer : {"Granted", "GRANTED", "Denied", "denied", "yes"})
        manager->OnAuthorizationCallback(answer);
    EXPECT_THAT(Statuses,
                ElementsAre(PermissionStatusType::Granted, PermissionStatusType::Unknown, PermissionStatusType::Denied,
                            PermissionStatusType::Unknown, PermissionStatusType::Unknown));

    manager->SaveResult("Success");
    // A result name that isn't known is logged and reported as Failure, so the caller still gets
    // an answer.
    manager->SaveResult("Saved");
    EXPECT_EQ(TakeLog("The result: Saved for saving an image on the device isn't valid"), 1);
    EXPECT_THAT(Results, ElementsAre(ImageSaveResult::Success, ImageSaveResult::Failure));
}

TEST_F(NativeImagesTest, KeepsTexturesAsPictureFiles) {
    const std::string folder = (GetFolder() / "cards").string();
    // A file that isn't there gives null, unlike the damaged file further down, which gives a
    // texture of width 0.
    EXPECT_FALSE(ImageManager::LoadTextureFromDisk(folder, "missing.png"));
    Picture->SetPixel(1, 1, Color{1, 0, 0, 1});
    ImageManager::SaveTextureToDisk(folder, "card.png", *Picture);
    ImageManager::RenameFileFromDisk(folder, "card.png", folder, "renamed.png");
    const auto loaded = ImageManager::LoadTextureFromDisk(folder, "renamed.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetWidth(), 4);
    EXPECT_GT(loaded->GetPixel(1, 1).r, 0.9f);
    ImageManager::DeleteFileFromDisk(folder, "renamed.png");
    EXPECT_FALSE(ImageManager::LoadTextureFromDisk(folder, "renamed.png"));
    // Loading a missing or deleted file must not be logged as damage.
    EXPECT_EQ(TakeLog("is damaged"), 0);

    // A damaged photo still gives a card, and says why it shows empty.
    FileSystem::Write(folder + "/damaged.png", "\x89PNG\x13\x07random bytes");
    const auto damaged = ImageManager::LoadTextureFromDisk(folder, "damaged.png");
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->GetWidth(), 0);
    EXPECT_EQ(TakeLog("The picture " + folder + "/damaged.png is damaged"), 1);
}

}

namespace Kelto {

TEST_F(NativeImagesTest, RendersACameraIntoTheGivenTexture) {
    const auto camera =
        Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FF0000" /></Object>)")->GetComponent<Camera>();
    const auto destination = std::make_shared<Texture2D>(32, 16, eTextureFormat::RGB24);
    ImageManager::RenderOptions options;
    options.Destination = destination;
    const auto rendered = ImageManager::RenderToTexture(camera, 32, 16, options);
    EXPECT_EQ(rendered, destination);
    EXPECT_GT(rendered->GetPixel(16, 8).r, 0.9f);
    EXPECT_LT(rendered->GetPixel(16, 8).g, 0.1f);
    // Rendering sets a target on the camera for its own use and has to clear it, or the camera
    // would go on drawing into that texture.
    EXPECT_FALSE(camera->GetTargetTexture()) << "a temporary target is let go";

    // Without a camera the given destination comes back, so a caller that passes one needn't
    // expect null.
    EXPECT_EQ(ImageManager::RenderToTexture(nullptr, 32, 16, options), destination);
}

}
