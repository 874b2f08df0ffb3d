#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/menu/photos/BakingPhotoManager.h"
#include "game/recipe/RecipeHooks.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto::Baking;
using namespace Engine;

namespace {

class PhotosTest : public FlowTest {
protected:
    void SetUp() override {
        WriteViewScene("TestDessert", R"(<View />
            <Object name="Dessert"><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Play" /></Object>
            <Object name="Elsewhere" layer="GUI" position="-400 300 0">
              <KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Home" /></Object>)");
        Boot();
        OpenScene("TestDessert");
    }
};

TEST_F(PhotosTest, TheRecipePhotoHoldsTheDessertOnAClearBackgroundAndNothingElse) {
    RecipeHooks::RecipePhotoRequested();
    const auto photo = RecipeHooks::GetRecipePhoto();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->GetWidth(), BakingPhotoManager::DESSERT_PHOTO_WIDTH);
    EXPECT_EQ(photo->GetHeight(), BakingPhotoManager::DESSERT_PHOTO_HEIGHT);
    EXPECT_GT(photo->GetPixel(512, 384).a, 0.9f) << "the dessert in the middle";
    EXPECT_EQ(photo->GetPixel(5, 5).a, 0) << "no kitchen behind it";
    EXPECT_EQ(photo->GetPixel(112, 684).a, 0) << "nor what another layer shows";

    const auto square = BakingPhotoManager::Instance()->GetFinalRecipePhoto();
    ASSERT_TRUE(square);
    EXPECT_EQ(square->GetWidth(), BakingPhotoManager::FINAL_PHOTO_SIZE);
    EXPECT_EQ(square->GetHeight(), BakingPhotoManager::FINAL_PHOTO_SIZE);
    EXPECT_EQ(RecipeHooks::GetFinalRecipePhoto(), square);
}

/// Once the recipe is over its photos are let go of, a little after the change of screen rather than in its frames;
/// a screen that still shows one keeps its own, and the next recipe takes new ones.
TEST_F(PhotosTest, ARecipesPhotosAreLetGoOfOnceItIsOver) {
    const std::shared_ptr<BakingPhotoManager> photos = BakingPhotoManager::Instance();
    photos->TakeDessertPhoto(LayerMask::Of("Default"));
    RecipeHooks::RecipePhotoRequested();
    std::shared_ptr<Texture2D> shown = photos->GetRecipePhoto();
    const std::vector<std::weak_ptr<Texture2D>> taken{photos->GetDessertPhoto(), shown, photos->GetFinalRecipePhoto()};
    ASSERT_TRUE(std::ranges::none_of(taken, &std::weak_ptr<Texture2D>::expired));

    RecipeHooks::GameManagersUnloading();
    EXPECT_FALSE(photos->GetDessertPhoto() || photos->GetRecipePhoto() || photos->GetFinalRecipePhoto());
    Step(2);
    EXPECT_TRUE(std::ranges::none_of(taken, &std::weak_ptr<Texture2D>::expired)) << "freed in the change's frames";
    StepSeconds(3);
    EXPECT_TRUE(taken[0].expired());
    EXPECT_TRUE(taken[2].expired());
    EXPECT_EQ(taken[1].lock(), shown) << "the card still showing it keeps its own";
    EXPECT_GT(shown->GetPixel(512, 384).a, 0.9f);
    shown.reset();
    EXPECT_TRUE(taken[1].expired());

    RecipeHooks::RecipePhotoRequested();
    ASSERT_TRUE(RecipeHooks::GetRecipePhoto());
    EXPECT_GT(RecipeHooks::GetRecipePhoto()->GetPixel(512, 384).a, 0.9f);
}

/// The photos taken one after another, in one frame or in frames that follow each other, are drawn into one target
/// that the device makes once, which is cleared for each, and let go of once a frame has passed without a photo.
TEST_F(PhotosTest, ThePhotosOfFollowingFramesShareOneClearedTarget) {
    const std::shared_ptr<BakingPhotoManager> photos = BakingPhotoManager::Instance();
    const LayerMask layers = LayerMask::Of("Default");
    const auto take = [&] { return photos->TakeDessertPhoto(256, 192, layers); };
    // The dessert's own picture and the target reach the device with the first photo.
    ASSERT_TRUE(take());
    Step(1);
    const int before = Texture::CountUploads().Count;
    const auto shown = take();
    const Ref<Renderer> dessert = SceneObject::Find("Dessert")->GetComponent<Renderer>();
    dessert->SetEnabled(false);
    const auto hidden = take();
    dessert->SetEnabled(true);
    Step(1);
    const auto again = take();
    EXPECT_EQ(Texture::CountUploads().Count - before, 0) << "the target of the frames before";
    ASSERT_TRUE(shown && hidden && again);
    EXPECT_GT(shown->GetPixel(128, 96).a, 0.9f);
    EXPECT_EQ(hidden->GetPixel(128, 96).a, 0) << "nothing of the photo before";
    EXPECT_EQ(again->GetPixels32(), shown->GetPixels32());
    Step(2);
    take();
    EXPECT_EQ(Texture::CountUploads().Count - before, 1) << "a frame without a photo lets the target go";
}

/// The step that ends with the photos has their targets made ahead, in a frame of its own: the photos' frame, which
/// also opens the next step, hands the device nothing new, and the photos are the same.
TEST_F(PhotosTest, TargetsMadeReadyAheadTakeTheSamePhotosAndLeaveThePhotosFrameNothingToMake) {
    const auto taken = [] {
        return std::pair{RecipeHooks::GetRecipePhoto()->GetPixels32(),
                         RecipeHooks::GetFinalRecipePhoto()->GetPixels32()};
    };
    // The dessert's own picture reaches the device with the first photos.
    RecipeHooks::RecipePhotoRequested();
    Step(3);
    int before = Texture::CountUploads().Count;
    RecipeHooks::RecipePhotoRequested();
    EXPECT_EQ(Texture::CountUploads().Count - before, 2) << "a target for each photo, made in their frame";
    const auto inNewTargets = taken();
    Step(3);

    RecipeHooks::RecipePhotoComing();
    Step(3);
    before = Texture::CountUploads().Count;
    RecipeHooks::RecipePhotoRequested();
    EXPECT_EQ(Texture::CountUploads().Count - before, 0) << "targets made ready stay until the photos";
    EXPECT_EQ(taken(), inNewTargets);
    EXPECT_GT(RecipeHooks::GetRecipePhoto()->GetPixel(512, 384).a, 0.9f);
    Step(3);
    before = Texture::CountUploads().Count;
    RecipeHooks::RecipePhotoRequested();
    EXPECT_EQ(Texture::CountUploads().Count - before, 2) << "let go of once the photos are taken";
}

/// Each photo is drawn by a camera of its own, which stands where the main camera is and draws nothing by itself; a
/// scene change that takes the cameras away leaves the next photo to make them again.
TEST_F(PhotosTest, ThePhotosAreTakenByTheirOwnCamerasFromTheMainCamerasPlace) {
    const Ref<Camera> main = Kelto::CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(main);
    const LayerMask seen = main->GetCullingMask();
    for (int scene = 0; scene < 2; ++scene) {
        RecipeHooks::RecipePhotoRequested();
        const std::shared_ptr<BakingPhotoManager> photos = BakingPhotoManager::Instance();
        ASSERT_TRUE(photos->GetRecipePhoto());
        for (const auto& [camera, name] : {std::pair{photos->GetDessertPhotoCamera(), "InGamePhotoCamera"},
                                           {photos->GetFinalPhotoCamera(), "FinalPhotoCamera"}}) {
            ASSERT_TRUE(camera) << name;
            EXPECT_TRUE(camera->GetName().starts_with(name)) << camera->GetName();
            EXPECT_FALSE(camera->IsEnabled()) << name;
            EXPECT_EQ(camera->GetObject().GetPosition(), main->GetObject().GetPosition()) << name;
        }
        EXPECT_EQ(main->GetCullingMask(), seen) << "the main camera is left alone";
        for (const Ref<Camera>& camera : {photos->GetDessertPhotoCamera(), photos->GetFinalPhotoCamera()})
            camera->GetObject().DestroyNow();
    }
}

}

}
