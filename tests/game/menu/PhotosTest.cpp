#include "engine/render/Texture2D.h"
#include "game/menu/photos/BakingPhotoManager.h"
#include "game/recipe/RecipeHooks.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto::Baking;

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
}

}

}
