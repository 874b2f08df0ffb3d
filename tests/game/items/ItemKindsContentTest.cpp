#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/MeltingIngredientObject.h"
#include "game/items/MixedFruits.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/BowlTransferAnimation.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/MovementController.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "game/props/sweets/SideSaucerPan.h"
#include "game/props/touch/TouchController.h"
#include "game/steps/ingredients/BowlTransferStepView.h"
#include "game/steps/ingredients/SpoonTransferStepView.h"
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

/// The butter is a block cut by taps, with a hand that shows where to tap.
bool IsCutByTaps(const SceneObject& butter) {
    return Carries<DoughvaleButter>(butter) && Carries<HintAnimation>(butter);
}

/// A container that waits over the bowl until the tablet tilts, of the kind given.
template <class Kind>
bool IsPouredByTheTilt(const SceneObject& item) {
    const Ref<Kind> poured = item.GetComponent<Kind>();
    return poured && poured->GetTilt() && Carries<PouringTilt>(item);
}

/// A block that drops from its tipped plate and is handed to the pan's butter, which has no piece of its own.
bool DropsItsBlockToMelt(const SceneObject& butter) {
    const Ref<MeltingTiltableIngredientObject> dish = butter.GetComponent<MeltingTiltableIngredientObject>();
    return IsPouredByTheTilt<MeltingTiltableIngredientObject>(butter) && dish->GetFallingAnimation();
}

/// A shaker shakes out one shower of grains for each tap, with its rattle.
bool IsShakenByTaps(const SceneObject& shaker) {
    return Carries<TappableParticleIngredientObject>(shaker) && Carries<SaltParticleAnimation>(shaker) &&
           Carries<HintAnimation>(shaker);
}

/// The fruit that the spoon scoops lies in packs of pieces mixed from the fruit cut, a pack a scoop.
bool HoldsPacksOfMixedFruit(const SceneObject& bowlAndSpoon) {
    const Ref<SpoonBowlFruits> bowl = bowlAndSpoon.GetComponentInChildren<SpoonBowlFruits>();
    return bowl && bowl->GetObject().GetComponentsInChildren<MixedFruits>().size() >= 2;
}

/// The block itself drops from its tipped plate into the pot and melts away as it falls.
bool DropsItselfIn(const SceneObject& butter) {
    return Carries<IngredientObject>(butter) && Carries<IngredientDropAnimation>(butter);
}

/// The bowl pours its content as a drawn stream that swells out, hangs while it pours and thins away.
bool PoursADrawnStream(const SceneObject& bowl) {
    const Ref<DynamicMixture> mixture = bowl.GetComponentInChildren<DynamicMixture>(eSearch::INCLUDE_INACTIVE);
    return mixture && mixture->GetTransferAnimation().As<KeltoAnimatedSpriteTransferAnimation>();
}

/// The prop follows the finger that picks it up and, having no place to be put, goes back to where it stood.
bool IsPickedUpAndPutBack(const SceneObject& prop) {
    const Ref<MovementController> movement = prop.GetComponent<MovementController>();
    const Ref<TouchController> touch = movement ? movement->GetTouchController() : nullptr;
    return touch && touch->GetTouchBehaviourType() == TouchController::eTouchBehaviour::Drag &&
           !movement->IsInDraggingZone();
}

/// The templates whose item behaves in its own way, with the kind that gives it that way.
struct Placed {
    const char* Key;
    const char* Kind;
    std::function<bool(const SceneObject&)> Has;
};
const Placed PLACED[] = {
    {"Prefabs/GameScene/Ingredient/Butter", "a block of butter cut into the bowl by taps", IsCutByTaps},
    {"Prefabs/GameScene/Ingredient/Ice", "a bowl of ice tipped by the tilt, counted whole",
     IsPouredByTheTilt<UnitTiltableIngredientObject>},
    {"Prefabs/GameScene/SpecialIngredient/Stove/Marshmallows", "marshmallows that fade into the base as it is stirred",
     Carries<DoughvaleFadeSpecialIngredient>},
    {"Prefabs/GameScene/Bowl/CakePopsProcessorBowl", "a bowl of crumbs pressed into balls, coloured by its powders",
     Carries<PowderMold>},
    {"Prefabs/GameScene/RecipeItem/TartFruitSpoon", "a bowl of mixed fruit to spoon out", HoldsPacksOfMixedFruit},
    {"Prefabs/GameScene/Ingredient/Shaker/Sugar", "a shaker of sugar shaken by taps", IsShakenByTaps},
    {"Prefabs/GameScene/Ingredient/Melting/Butter", "a block of butter that drops into the pot and melts away",
     DropsItselfIn},
    {"Prefabs/GameScene/Ingredient/Stove/Butter", "a block of butter that drops from its plate to melt",
     DropsItsBlockToMelt},
    {"Prefabs/GameScene/SpecialIngredient/Stove/Butter", "butter that melts what is handed to it",
     Carries<MeltingSpecialIngredient>},
    {"Prefabs/GameScene/SpecialIngredient/Butter", "butter that lies and melts in", Carries<DoughvaleButterLayer>},
    {"Prefabs/GameScene/Bowl/Saucepan", "a pan with a bottom", HasItsBottomInside},
    {"Prefabs/GameScene/Bowl/CrispySaucepan", "a pan with a bottom", HasItsBottomInside},
    {"Prefabs/GameScene/Bowl/CandyPot", "a pan with a bottom", HasItsBottomInside},
    {"Prefabs/GameScene/Bowl/ChocolatePot", "a pan with a bottom", HasItsBottomInside},
    {"Prefabs/GameScene/Bowl/CandyPot", "a pan of sauce to dip into", Carries<SideSaucerPan>},
    {"Prefabs/GameScene/Bowl/ChocolatePot", "a pan of sauce to dip into", Carries<SideSaucerPan>},
    {"Prefabs/GameScene/Bowl/TartDoughBowl", "a bowl of dough that pours it in one rope", PoursADrawnStream},
    {"Prefabs/GameScene/Props/KnifeBlock", "a block picked up and put back where it stood", IsPickedUpAndPutBack},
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

/// Powder poured into a mixing bowl that is well filled puffs over its rim, in the powder's colour.
TEST_F(ItemKindsContentTest, AWellFilledMixingBowlPuffsOverItsRim) {
    const Ref<SceneObject> bowl = Load("Prefabs/GameScene/Bowl/MixingBowl");
    ASSERT_TRUE(bowl);
    const Ref<SceneObject> powder = bowl->FindChild("Content/Powder");
    ASSERT_TRUE(powder);
    const Ref<Volume> volume = powder->GetComponent<PowderVolumeMixingBowl>();
    ASSERT_TRUE(volume) << "the powder never puffs";
    Step();
    const auto puffs = [&] {
        int shown = 0;
        for (const char* name : {"Content/Puff1", "Content/Puff2", "Content/Puff3"})
            if (const Ref<SceneObject> puff = bowl->FindChild(name); puff && puff->IsActiveInHierarchy()) ++shown;
        return shown;
    };
    EXPECT_EQ(puffs(), 0);
    volume->SetRatio(0.3f);
    StepSeconds(0.5f);
    EXPECT_EQ(puffs(), 0) << "it puffs with little powder in";
    volume->SetRatio(0.7f);
    StepSeconds(0.5f);
    EXPECT_EQ(puffs(), 1);
    // It rises to just under the drawn rim and fades there: the top of the bowl's front picture, which is 260 units
    // tall and stands on its middle.
    const float rim = bowl->FindChild("Front")->GetPosition().y + 130;
    const Ref<SceneObject> puff = bowl->FindChild("Content/Puff1");
    float highest = puff->GetPosition().y;
    for (float t = 0; t < 2; t += 0.1f) {
        StepSeconds(0.1f);
        highest = std::max(highest, puff->GetPosition().y);
    }
    EXPECT_GT(highest, rim - 60) << "the puff stays down in the bowl";
    EXPECT_LT(highest, rim);
    EXPECT_EQ(puffs(), 0) << "the puff never goes";
}

/// A mixing bowl draws its liquid only once some is in: milk or melted butter shows, and the powder stops puffing.
TEST_F(ItemKindsContentTest, AMixingBowlShowsItsLiquidOnceThereIsSomeAndThenPuffsNoMore) {
    const auto setUp = [&](Ref<ScalableMixture>& mixture, Ref<Renderer>& liquid) {
        const Ref<SceneObject> bowl = Load("Prefabs/GameScene/Bowl/MixingBowl");
        ASSERT_TRUE(bowl);
        mixture = bowl->FindChild("Content")->GetComponent<ScalableMixture>();
        liquid = bowl->FindChild("Content/Liquid/Picture")->GetComponent<Renderer>();
        ASSERT_TRUE(mixture && liquid);
        Step();
        EXPECT_FALSE(liquid->IsEnabled()) << "an empty bowl draws a liquid";
    };
    Ref<ScalableMixture> mixture;
    Ref<Renderer> liquid;
    setUp(mixture, liquid);
    const auto puffs = [&] {
        int shown = 0;
        for (const char* name : {"Puff1", "Puff2", "Puff3"})
            if (mixture->GetObject().FindChild(name)->IsActiveInHierarchy()) ++shown;
        return shown;
    };
    mixture->UpdateContentAverageTint(0, 0.7f, Color::White());
    StepSeconds(0.5f);
    EXPECT_FALSE(liquid->IsEnabled()) << "flour alone draws a liquid";
    EXPECT_EQ(puffs(), 1);
    StepSeconds(3);
    mixture->UpdateContentAverageTint(0.2f, 0.8f, Color::White());
    EXPECT_TRUE(liquid->IsEnabled()) << "the milk poured in is not drawn";
    StepSeconds(0.5f);
    EXPECT_EQ(puffs(), 0) << "the powder puffs through the milk";

    Ref<ScalableMixture> melting;
    Ref<Renderer> melted;
    setUp(melting, melted);
    melting->SetContainsMeltingIngredientUnmelt(true);
    melting->Mix(100, 5, 0.4f);
    EXPECT_TRUE(melted->IsEnabled()) << "butter stirred into a liquid is not drawn";
}

/// Something dipped into the candy pan splashes its syrup up round it, and the splash settles again.
TEST_F(ItemKindsContentTest, WhatIsDippedSplashesTheSauceUp) {
    const Ref<SceneObject> pan = Load("Prefabs/GameScene/Bowl/CandyPot");
    ASSERT_TRUE(pan);
    const Ref<SideSaucerPan> sauce = pan->GetComponent<SideSaucerPan>();
    ASSERT_TRUE(sauce);
    Step();
    const Ref<SceneObject> crown = pan->FindChild("Splash/Root/Crown");
    ASSERT_TRUE(crown);
    EXPECT_FALSE(crown->IsActiveInHierarchy());
    sauce->OnObjectDipped();
    StepSeconds(0.3f);
    EXPECT_TRUE(crown->IsActiveInHierarchy());
    EXPECT_GT(crown->GetLocalScale().y, 0.8f) << "the splash never rises";
    StepSeconds(0.6f);
    EXPECT_FALSE(crown->IsActiveInHierarchy()) << "the splash stays";
}

/// What is dipped goes down into the pan between its walls and passes over its side on the way in: of the pan, only
/// what stays within its mouth's width, as the near wall, is drawn over it, and never the handle out at the side.
TEST_F(ItemKindsContentTest, OnlyThePansNearWallIsDrawnOverWhatIsDipped) {
    for (const char* prefab : {"Prefabs/GameScene/Bowl/CandyPot", "Prefabs/GameScene/Bowl/ChocolatePot"}) {
        SCOPED_TRACE(prefab);
        const Ref<SceneObject> pan = Load(prefab);
        ASSERT_TRUE(pan);
        Step();
        const Ref<SceneObject> back = pan->FindChild("Back"), dipped = pan->FindChild("AddAnchor");
        ASSERT_TRUE(back && dipped);
        const Bounds mouth = back->GetComponent<Renderer>()->GetBounds();
        int inFront = 0;
        for (const Ref<Renderer>& renderer : pan->GetComponentsInChildren<Renderer>()) {
            if (!renderer->IsEnabled() || !renderer->GetObject().IsActiveInHierarchy() ||
                renderer->GetObject().GetPosition().z >= dipped->GetPosition().z)
                continue;
            ++inFront;
            const Bounds drawn = renderer->GetBounds();
            EXPECT_GE(drawn.GetMin().x, mouth.GetMin().x - 2) << renderer->GetObject().GetName() << " reaches out left";
            EXPECT_LE(drawn.GetMax().x, mouth.GetMax().x + 2)
                << renderer->GetObject().GetName() << " reaches out right";
        }
        EXPECT_GT(inFront, 0) << "nothing of the pan is drawn over what is dipped";
        pan->Destroy();
        Step();
    }
}

/// Butter in a bowl shows nothing as it lands, lies there half a second later, and fades as it is stirred in, with the
/// slices cut into it.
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
    // A slice cut from the block lies with it, and fades and goes with it.
    const Ref<SceneObject> block = Load("Prefabs/GameScene/Ingredient/Butter");
    ASSERT_TRUE(block);
    const Ref<SceneObject> slice = block->FindDescendant("Slice");
    ASSERT_TRUE(slice);
    layer->AddIngredientVisual(slice);
    // The stirring comes in the next step.
    StepSeconds(2);
    const int shown = ShownSprites(*butter);
    layer->OnMixed(0.5f);
    for (const Ref<Sprites::KeltoSprite>& sprite : butter->GetComponentsInChildren<Sprites::KeltoSprite>())
        EXPECT_NEAR(sprite->GetAlpha(), 0.5f, 0.01f) << sprite->GetObject().GetName();
    EXPECT_GE(shown, 2) << "the slice does not lie with the butter";
    // Stirred in, it is gone for good, however long the bowl stands.
    layer->OnMixingEnded();
    StepSeconds(3);
    EXPECT_EQ(ShownSprites(*butter), 0);
}

}
