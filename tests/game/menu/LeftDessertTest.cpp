/*
 * Checks that going back from a dessert to the menu frees what only the dessert used. The test
 * boots the game, notes the atlases held at the menu, enters a recipe and collects the atlases its
 * sprites add. Back at the menu, those that no sprite uses any more must be gone along with their
 * pictures, while the ones in use must be intact.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "game/recipe/RecipeManager.h"
#include "support/FlowTest.h"

#include <unordered_map>
#include <unordered_set>

namespace Testing {

using Engine::Ref;
using Kelto::Sprites::KeltoSprite;
using Kelto::Sprites::KeltoSpriteAtlasData;

namespace {

using LeftDessertTest = FlowTest;

/// The atlas of each sprite in the scenes, hidden ones too, with the picture that it draws with.
std::unordered_map<Ref<KeltoSpriteAtlasData>, std::weak_ptr<Engine::Texture>> FindAtlasesInUse() {
    // The pictures are held weakly, so that the check itself keeps none of them alive.
    std::unordered_map<Ref<KeltoSpriteAtlasData>, std::weak_ptr<Engine::Texture>> atlases;
    for (const Ref<KeltoSprite>& sprite : Engine::FindComponents<KeltoSprite>(Engine::eSearch::INCLUDE_INACTIVE)) {
        const Ref<Engine::MeshRenderer> renderer = sprite->GetMeshRenderer();
        const std::shared_ptr<Engine::Material> material = renderer ? renderer->GetMaterial() : nullptr;
        // Sprites that share an atlas write the same entry, and the last one visited sets its
        // picture. A sprite without a material leaves an empty pointer, which counts as expired.
        if (sprite->GetAtlasData()) atlases[sprite->GetAtlasData()] = material ? material->GetMainTexture() : nullptr;
    }
    return atlases;
}

TEST_F(LeftDessertTest, TheDessertsAtlasesAndPicturesGoWhenTheMenuComesBackAndTheMenusOwnStay) {
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15));
    WaitForFlow();
    // Those loaded by the menu, also for what is not a sprite, such as its sparkles.
    std::unordered_set<Ref<KeltoSpriteAtlasData>> atMenu;
    for (const Ref<KeltoSpriteAtlasData>& atlas :
         Engine::World::GetTemplateShelf().GetComponentsInChildren<KeltoSpriteAtlasData>(
             Engine::eSearch::INCLUDE_INACTIVE))
        atMenu.insert(atlas);
    ASSERT_TRUE(Kelto::Baking::RecipeManager::Instance()->LoadRecipe("Cupcakes2"));
    WaitForFlow();
    Kelto::Baking::RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    StepSeconds(1);
    std::unordered_map<Ref<KeltoSpriteAtlasData>, std::weak_ptr<Engine::Texture>> dessertOnly;
    for (const auto& [atlas, picture] : FindAtlasesInUse())
        if (!atMenu.contains(atlas)) dessertOnly.emplace(atlas, picture);
    // With nothing collected, the loop over these atlases would pass without checking anything.
    ASSERT_FALSE(dessertOnly.empty()) << "the dessert's first step shows atlases of its own";

    PressKey(Engine::eKey::BACK);
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 5)) << "still at " << GetViewKey();
    WaitForFlow();
    StepSeconds(1);
    const auto inUse = FindAtlasesInUse();
    for (const auto& [atlas, picture] : dessertOnly) {
        // An atlas that a sprite uses now may stay; the last loop checks it instead.
        if (inUse.contains(atlas)) continue;
        // The Ref tests false once its atlas is destroyed, although the map still holds it. The
        // name is read only when the check fails, and then the atlas is still there.
        EXPECT_FALSE(atlas) << atlas->GetObject().GetName() << " outlives the dessert";
        EXPECT_TRUE(picture.expired()) << "a picture of the dessert outlives it";
    }
    // What the menu still shows keeps its atlas and its picture, however it came to hold them.
    for (const auto& [atlas, picture] : inUse) {
        EXPECT_TRUE(atlas) << "a sprite of the menu lost its atlas";
        EXPECT_FALSE(picture.expired());
    }
}

}

}
