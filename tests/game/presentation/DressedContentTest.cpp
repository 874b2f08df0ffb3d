#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/Shadow.h"
#include "game/recipe/RecipeItem.h"
#include "support/EngineTest.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

using DressedContentTest = Testing::EngineTest;

/// The templates of what stands on the counter or what the child picks up, taps or drags: what the child uses nudges
/// when left alone, and what stands on the counter casts its shadow there.
struct Folder {
    const char* Path;
    bool Nudges;
    bool CastsShadows;
};
constexpr Folder USABLE_ITEMS[] = {
    {"Prefabs/GameScene/Ingredient/", true, true},
    {"Prefabs/GameScene/IngredientObject/", true, true},
    {"Prefabs/GameScene/DessertLayerIngredients/", true, false},
    {"Prefabs/GameScene/FoodColoringIngredientObject/", true, false},
    {"Prefabs/GameScene/PaperCup/", true, false},
    {"Prefabs/GameScene/Bowl/", false, true},
};
struct Tool {
    const char* Name;
    bool Nudges;
};
constexpr Tool HAND_TOOLS[] = {
    {"CakeKnife", true}, {"FruitKnife", true}, {"IcingBag", true},   {"Spatula", true},
    {"Butter", true},    {"SprayCan", true},   {"IcingPen", false},  {"IcingPress", false},
    {"Spoon", false},    {"Whisk", false},     {"HandMixer", false}, {"CakePopSpoon", false},
};

Ref<SceneObject> Load(const std::string& key) {
    const Ref<SceneObject> item = Instantiate(Resources::Load<SceneObject>(key));
    EXPECT_TRUE(item) << key;
    return item;
}

float AlphaOf(const Ref<Shadow>& shadow) {
    return shadow->GetObject().GetComponent<Renderer>()->GetMaterial()->GetColor().a;
}

TEST_F(DressedContentTest, EveryItemTheChildUsesNudgesAndWhatStandsOnTheCounterCastsAShadow) {
    int items = 0;
    for (const Folder& folder : USABLE_ITEMS)
        for (const std::string& key : Resources::ListKeys(folder.Path)) {
            // The cut and dropped fruit lie on the board and in the bowl, not on the counter.
            if (key.find("/Cuttable/") != std::string::npos || key.find("/Droppable/") != std::string::npos) continue;
            // The stand-ins of the test content are not the game's.
            if (key.find("/Test") != std::string::npos) continue;
            const Ref<SceneObject> item = Load(key);
            if (!item) continue;
            ++items;
            if (folder.Nudges) {
                EXPECT_TRUE(item->GetComponent<InactivityObject>()) << key << " never nudges";
            }
            if (!folder.CastsShadows) continue;
            const Ref<RecipeItem> recipeItem = item->GetComponent<RecipeItem>();
            ASSERT_TRUE(recipeItem) << key;
            EXPECT_TRUE(recipeItem->GetShadow()) << key << " casts no shadow";
        }
    EXPECT_GE(items, 80);
    // The powders puff as they pour, with sparkles.
    for (const char* powder : {"Flour", "Sugar"}) {
        const Ref<SceneObject> item = Load(fmt::format("Prefabs/GameScene/Ingredient/{}", powder));
        if (item) {
            EXPECT_TRUE(item->GetComponentInChildren<PowderAnimation>()) << powder;
            EXPECT_TRUE(item->GetComponentInChildren<SparkleManager>()) << powder;
        }
    }
    for (const Tool& tool : HAND_TOOLS) {
        const Ref<SceneObject> item = Load(fmt::format("Prefabs/GameScene/ApplianceTool/{}", tool.Name));
        if (!item) continue;
        if (tool.Nudges) {
            EXPECT_TRUE(item->GetComponent<InactivityObject>()) << tool.Name << " never nudges";
        }
        const Ref<RecipeItem> recipeItem = item->GetComponent<RecipeItem>();
        ASSERT_TRUE(recipeItem) << tool.Name;
        EXPECT_TRUE(recipeItem->GetShadow()) << tool.Name << " casts no shadow";
    }
}

/// Left alone on the counter, the sugar shakes after five seconds, for 0.8 s, and its shadow stays where it lay.
TEST_F(DressedContentTest, ASackLeftAloneShakesOnTimeOverItsShadow) {
    const Ref<SceneObject> sugar = Load("Prefabs/GameScene/Ingredient/Sugar");
    ASSERT_TRUE(sugar);
    const Ref<RecipeItem> item = sugar->GetComponent<RecipeItem>();
    const Ref<Shadow> shadow = item->GetShadow();
    ASSERT_TRUE(shadow);
    StepSeconds(0.4f);
    EXPECT_EQ(AlphaOf(shadow), 0) << "it waits for the sack to be shown";
    item->ActivateShadow();
    StepSeconds(0.4f);
    EXPECT_EQ(AlphaOf(shadow), 1);

    InactivityManager* prompts = InactivityManager::Instance();
    prompts->ClearList();
    prompts->AddInactivityObject(sugar);
    prompts->StartInactivityObject();
    const Vector3 rest = sugar->GetPosition();
    float farthest = 0;
    for (float t = 0; t < 4.9f; t += 0.1f) {
        StepSeconds(0.1f);
        farthest = std::max(farthest, glm::distance(sugar->GetPosition(), rest));
    }
    EXPECT_EQ(farthest, 0) << "it waits five seconds";
    for (float t = 0; t < 0.7f; t += 0.05f) {
        StepSeconds(0.05f);
        farthest = std::max(farthest, glm::distance(sugar->GetPosition(), rest));
    }
    EXPECT_GT(farthest, 1);
    StepSeconds(0.4f);
    EXPECT_LT(glm::distance(sugar->GetPosition(), rest), 0.01f) << "and settles back where it stood";
    prompts->StopAllInactivityObjects();
    prompts->ClearList();

    // Held and lifted, the sack leaves its shadow on the counter line; the shadow never turns with it.
    const float counterLine = shadow->GetObject().GetPosition().y;
    shadow->IsDragged = true;
    Step();
    sugar->SetPosition(rest + Vector3(120, 80, 0));
    StepSeconds(0.1f);
    EXPECT_NEAR(shadow->GetObject().GetPosition().y, counterLine, 0.01f);
    EXPECT_NEAR(shadow->GetObject().GetPosition().x, rest.x + 120, 1);
    sugar->SetRotation(glm::angleAxis(0.6f, Vector3(0, 0, 1)));
    Step();
    EXPECT_NEAR(glm::angle(shadow->GetObject().GetRotation()), 0, 1e-4f);
}

/// Once shown, the step screens' next button breathes by a twentieth of its size about every 1.26 s, and it is one
/// of the things that nudge when the child waits.
TEST_F(DressedContentTest, TheNextButtonBreathesOnceShown) {
    const Ref<SceneObject> scene = Load("Prefabs/GameScene/Step/StepScene");
    ASSERT_TRUE(scene);
    const Ref<SceneObject> button = scene->FindChild("NextButton");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->GetComponent<InactivityObject>());
    ASSERT_TRUE(button->GetComponent<PulseNextButtonAnimation>());
    button->SetActive(true);
    Step();
    float smallest = 2, largest = 0;
    std::vector<float> scales;
    const auto period = static_cast<size_t>(std::lround(1.2566f / Time::FRAME));
    for (size_t frame = 0; frame < 2 * period; ++frame) {
        Step();
        scales.push_back(button->GetLocalScale().x);
        smallest = std::min(smallest, scales.back());
        largest = std::max(largest, scales.back());
    }
    EXPECT_NEAR(largest, 1.05f, 0.005f);
    EXPECT_NEAR(smallest, 0.95f, 0.005f);
    // A period later it is as large as it was.
    EXPECT_NEAR(scales[10], scales[10 + period], 0.005f);
    EXPECT_NEAR(scales[40], scales[40 + period], 0.005f);
}

}
