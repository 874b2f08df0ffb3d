#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "support/EngineTest.h"

#include <functional>

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

using ItemKindsContentTest = Testing::EngineTest;

Ref<SceneObject> Load(const std::string& key) {
    const auto original = Resources::Load<SceneObject>(key);
    EXPECT_TRUE(original) << key;
    return original ? Instantiate(original.Get()) : nullptr;
}

template <class Kind>
bool Carries(const SceneObject& item) {
    return static_cast<bool>(item.GetComponentInChildren<Kind>(eSearch::INCLUDE_INACTIVE));
}

/// A saucepan's content comes down to a fixed point inside the pan, where what is dipped goes into the sauce.
bool HasItsBottomInside(const SceneObject& pan) {
    const Ref<SaucerPanContentController> content = pan.GetComponent<SaucerPanContentController>();
    const Ref<Bowl> bowl = pan.GetComponent<Bowl>();
    if (!content || !bowl || !bowl->GetDraggingZone()) return false;
    const Bounds zone = bowl->GetDraggingZone()->GetBounds();
    const Vector3 bottom = content->GetBottomPosition();
    return zone.Contains({bottom.x, bottom.y, zone.Center.z});
}

/// The templates whose item behaves in its own way, with the kind that gives it that way.
struct Placed {
    const char* Key;
    const char* Kind;
    std::function<bool(const SceneObject&)> Has;
};
const Placed PLACED[] = {
    {"Prefabs/GameScene/SpecialIngredient/Butter", "butter that lies and melts in", Carries<DoughvaleButterLayer>},
    {"Prefabs/GameScene/Bowl/Saucepan", "a pan with a bottom", HasItsBottomInside},
    {"Prefabs/GameScene/Bowl/CrispySaucepan", "a pan with a bottom", HasItsBottomInside},
    {"Prefabs/GameScene/Bowl/CandyPot", "a pan with a bottom", HasItsBottomInside},
    {"Prefabs/GameScene/Bowl/ChocolatePot", "a pan with a bottom", HasItsBottomInside},
};

TEST_F(ItemKindsContentTest, EachItemCarriesTheKindThatMakesItBehaveAsItLooks) {
    for (const Placed& placed : PLACED) {
        const Ref<SceneObject> item = Load(placed.Key);
        if (!item) continue;
        Step();
        EXPECT_TRUE(placed.Has(*item)) << placed.Key << " is not " << placed.Kind;
    }
}

int ShownSprites(const SceneObject& holder) {
    int shown = 0;
    for (const Ref<Sprites::KeltoSprite>& sprite : holder.GetComponentsInChildren<Sprites::KeltoSprite>())
        if (const Ref<Renderer> renderer = sprite->GetObject().GetComponent<Renderer>();
            renderer && renderer->IsEnabled())
            ++shown;
    return shown;
}

/// Butter in a bowl shows nothing as it lands, lies there half a second later, and fades as it is stirred in.
TEST_F(ItemKindsContentTest, ButterInABowlLiesThereAndFadesAsItIsStirredIn) {
    const Ref<SceneObject> butter = Load("Prefabs/GameScene/SpecialIngredient/Butter");
    ASSERT_TRUE(butter);
    const Ref<DoughvaleButterLayer> layer = butter->GetComponent<DoughvaleButterLayer>();
    ASSERT_TRUE(layer);
    Step();
    EXPECT_EQ(ShownSprites(*butter), 0);
    layer->OnDropped();
    StepSeconds(0.3f);
    EXPECT_EQ(ShownSprites(*butter), 0);
    StepSeconds(0.3f);
    EXPECT_GE(ShownSprites(*butter), 1) << "it never shows";
    // The stirring comes in the next step.
    StepSeconds(2);
    layer->OnMixed(0.5f);
    for (const Ref<Sprites::KeltoSprite>& sprite : butter->GetComponentsInChildren<Sprites::KeltoSprite>())
        EXPECT_NEAR(sprite->GetAlpha(), 0.5f, 0.01f);
    // Stirred in, it is gone for good, however long the bowl stands.
    layer->OnMixingEnded();
    StepSeconds(3);
    EXPECT_EQ(ShownSprites(*butter), 0);
}

}
