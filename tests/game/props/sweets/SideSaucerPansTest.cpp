/*
 * Tests the two side saucepans: one pours cereal into the main pan, the other holds a sauce to dip
 * things in. Ingredients and colourings are given to the pan, which works out an average tint and
 * passes it on to the materials of the heap, the falling particles, the sauce and the splash,
 * where the tests read it back. Both kinds also copy another bowl by name, which works only for a
 * bowl entered in the recipe's map.
 */
#include "SweetsFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/props/sweets/SideSaucerPan.h"
#include "game/props/sweets/SideSaucerPanCrispySquares.h"

namespace Kelto::Baking::SweetsTests {

/// The side saucepan and its cereal: a straight-walled pan 200 wide and 100 deep, pouring to the left.
constexpr const char* SIDE_PAN = R"(
    <Object name="SidePan"><SideSaucerPanCrispySquares /><BowlContentController bowlContents="Cereal" />
      <Object name="Cereal">
        <SideSaucerPanCrispySquaresMixture pouringAnimation="." pouringInAnimation="In" refPath="Left" facingPath="Right"
            rotationComponent="Turn" liquidTopObject="Point" liquidTopAsset="Top" liquidAsset="Body"
            transferParticleSystem="Falling" />
        <ClipPlayer><Clip name="In" length="2"><Track of="Turn" rotation="0, 40" /></Clip></ClipPlayer>
        <Object name="Turn" />
        <Object name="Left"><EdgeCollider2D points="-100 100, -100 0" /></Object>
        <Object name="Right"><EdgeCollider2D points="100 100, 100 0" /></Object>
        <Object name="Point" />
        <Object name="Top"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
          <MeshRenderer><material><Material shader="Engine/Tinted" /></material></MeshRenderer>
        </Object>
        <Object name="Body"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Falling">
          <ParticleSystem lifetime="1.2 1.2" emission="false"><material><Material shader="Engine/Tinted" /></material></ParticleSystem>
        </Object>
      </Object>
    </Object>)";

// Builds the cereal pan after the colouring has been added to the recipe and keeps hold of its
// mixture and its falling particles, as the tests read the particles' lifetime and tint directly.
class SideSaucerPanCrispySquaresTest : public SweetsTest {
protected:
    void SetUp() override {
        SweetsTest::SetUp();
        AddColoringToRecipe();
        m_Pan = Build(SIDE_PAN)->GetComponent<SideSaucerPanCrispySquares>();
        m_Cereal = m_Pan->GetObject().FindChild("Cereal")->GetComponent<SideSaucerPanCrispySquaresMixture>();
        m_Falling = m_Cereal->GetObject().FindChild("Falling")->GetComponent<ParticleSystem>();
        Step();
    }
    // Looks the material up at each call, so a check reads the one the renderer has at that
    // moment.
    Material& TopMaterial() const {
        return *m_Cereal->GetObject().FindChild("Top")->GetComponent<MeshRenderer>()->GetMaterial();
    }

    Ref<SideSaucerPanCrispySquares> m_Pan;
    Ref<SideSaucerPanCrispySquaresMixture> m_Cereal;
    Ref<ParticleSystem> m_Falling;
};

TEST_F(SideSaucerPanCrispySquaresTest, TheFallingCerealLivesShorterAsThePanEmptiesButNeverBelowTwoThirds) {
    ASSERT_FLOAT_EQ(m_Cereal->GetParticleLifeTime(), 1.2f);
    struct Case {
        float Ratio;
        float Lifetime;
    };
    // The lifetime is 1.2 times the ratio, held between two thirds of 1.2 and 1.2 itself: 0.75
    // gives 0.9, 0.1 would give 0.12 and is raised to 0.8, and 3 counts as 1. The last case
    // follows the shortest ones and has to return to 1.2, so each value must come from the first
    // lifetime and not from the current one.
    for (const Case& row : {Case{1, 1.2f}, Case{0.75f, 0.9f}, Case{0.1f, 0.8f}, Case{0, 0.8f}, Case{3, 1.2f}}) {
        m_Cereal->SetMixtureRatio(row.Ratio);
        EXPECT_NEAR(m_Falling->GetStartLifetime(), row.Lifetime, 1e-5f) << row.Ratio;
    }
}

TEST_F(SideSaucerPanCrispySquaresTest, TheCerealFallsInItsOwnColourUntilItIsColoured) {
    // White is no colour at all: the cereal falls in its own.
    m_Cereal->UpdateParticleColors(Color::White());
    // The falling cereal is always a little see-through: whatever the colour, its alpha is set to
    // 0.65.
    ExpectColor(m_Falling->GetMaterial()->GetColor("_TintColor"), CEREAL.WithAlpha(0.65f));
    m_Cereal->UpdateParticleColors(SYRUP);
    ExpectColor(m_Falling->GetMaterial()->GetColor("_TintColor"), SYRUP.WithAlpha(0.65f));

    // The pan's fill is its cereal, and so is its colour until it is coloured.
    m_Pan->AddIngredient("Cereal", 2);
    ExpectColor(TopMaterial().GetColor("_Color"), CEREAL);
    EXPECT_GT(m_Cereal->GetCurrentMixtureRatio(), 0.9f);

    // A colouring tints the heap's top at once; the falling cereal takes it at the next update.
    m_Pan->AddFoodColoring("FoodColoringPink", 3);
    const Color tint = m_Pan->GetAverageTint();
    // The heap's top takes the colouring in _TintColor with an alpha of 0.75, apart from its own
    // _Color, which is checked after the update below.
    ExpectColor(TopMaterial().GetColor("_TintColor"), tint.WithAlpha(0.75f));
    m_Pan->UpdateAverageTint();
    ExpectColor(m_Falling->GetMaterial()->GetColor("_TintColor"), tint.WithAlpha(0.65f));
    ExpectColor(TopMaterial().GetColor("_Color"), tint);

    // Sprinkles are no food colouring, so the call must leave no entry for them even though the
    // amount is positive.
    m_Pan->AddFoodColoring("Sprinkles", 3);
    EXPECT_FALSE(m_Pan->GetFoodColoringIngredients().contains("Sprinkles"));
}

TEST_F(SideSaucerPanCrispySquaresTest, ThePreparationOfAPourIsAQuarterOfItsTiltIn) {
    m_Pan->AddIngredient("Cereal", 2);
    // Pouring starts only after the pan has been filled. The tilt-in clip is 2 long, and a quarter
    // of that is 0.5.
    m_Cereal->BeginPouring();
    EXPECT_FLOAT_EQ(m_Cereal->GetTotalPrepAnimationTime(), 0.5f);
}

/// A pan of sauce with a splash of two drops.
constexpr const char* SAUCE_PAN = R"(
    <Object name="SaucePan"><SideSaucerPan sauceLayer="Sauce" dipSplashAnimation="Splash" />
      <BowlContentController bowlContents="Content" />
      <Object name="Content"><BowlContent /></Object>
      <Object name="Sauce"><MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Icing" /></material></MeshRenderer></Object>
      <Object name="Splash"><KeltoAnimator /><Animator><Clip name="dipping_splash" length="0.5" /></Animator>
        <Object name="Drop1"><MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer></Object>
        <Object name="Drop2"><MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer></Object>
      </Object>
    </Object>)";

class SideSaucerPanTest : public SweetsTest {};

TEST_F(SideSaucerPanTest, TheSauceTakesTheColourOfWhatIsInItAndSplashesInItWhenDipped) {
    AddColoringToRecipe();
    const Ref<SideSaucerPan> pan = Build(SAUCE_PAN)->GetComponent<SideSaucerPan>();
    Step();
    const Ref<SceneObject> splash = pan->GetObject().FindChild("Splash");
    // The splash is part of the layout from the start and has to stay hidden until something is
    // dipped.
    EXPECT_FALSE(splash->IsActiveSelf());

    pan->AddIngredient("Syrup", 250);
    // The material is fetched once and read again after each change, so the pan has to recolour
    // this same material and not put a new one in its place.
    const Material& sauce = *pan->GetObject().FindChild("Sauce")->GetComponent<MeshRenderer>()->GetMaterial();
    ExpectColor(sauce.GetColor("_BaseColor"), SYRUP);
    ExpectColor(sauce.GetColor("_OutlineColor"), ColorExtensions::Darken(SYRUP, 0.1f));
    pan->AddFoodColoring("FoodColoringPink", 3);
    const Color pink = pan->GetAverageTint();
    ExpectColor(sauce.GetColor("_BaseColor"), pink);
    // Without the colouring the sauce goes back to the tint of its ingredients, which is also the
    // colour the splash must have below.
    pan->ClearFoodColoring();
    ExpectColor(sauce.GetColor("_BaseColor"), SYRUP);

    pan->OnObjectDipped();
    EXPECT_TRUE(splash->IsActiveSelf());
    for (const char* drop : {"Drop1", "Drop2"}) {
        const Material& material = *splash->FindChild(drop)->GetComponent<MeshRenderer>()->GetMaterial();
        // The layout gives the drops a plain material, so the Icing shader can only come from the
        // pan, together with the sauce's colour and a highlight lightened by 0.2.
        EXPECT_EQ(material.GetShader(), Shader::Find("Kelto Studios/Icing")) << drop;
        ExpectColor(material.GetColor("_BaseColor"), SYRUP);
        ExpectColor(material.GetColor("_HighlightColor"), ColorExtensions::Lighten(SYRUP, 0.2f));
    }
}

TEST_F(SideSaucerPanTest, CopyingAMissingBowlIsLoggedAndCopiesNothing) {
    const Ref<SideSaucerPan> source = Build(SAUCE_PAN)->GetComponent<SideSaucerPan>();
    const Ref<SideSaucerPan> copy = Build(SAUCE_PAN)->GetComponent<SideSaucerPan>();
    const Ref<SideSaucerPanCrispySquares> cereal = Build(SIDE_PAN)->GetComponent<SideSaucerPanCrispySquares>();
    Step();
    source->AddIngredient("Syrup", 250);
    // Entered under a name of its own, so that a copy can find it; the first attempts below ask
    // for a name that is not in the map.
    m_Manager->GetBowlsInRecipe()["Sauce"] = source;

    copy->SetCopyFromID("Nothing");
    copy->Copy();
    cereal->SetCopyFromID("Nothing");
    cereal->Copy();
    // Both kinds of pan are asked to copy the unknown bowl, so the message is expected twice.
    EXPECT_EQ(TakeLog("copies \"Nothing\", which names no bowl"), 2);
    EXPECT_TRUE(copy->GetCurrentIngredientsInBowl().empty());

    // The pan whose copy failed is used again, which shows that the failure leaves it able to copy
    // a bowl that exists. The colour arrives along with the ingredient.
    copy->SetCopyFromID("Sauce");
    copy->Copy();
    EXPECT_TRUE(copy->ContainsIngredient("Syrup"));
    ExpectColor(
        copy->GetObject().FindChild("Sauce")->GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_BaseColor"),
        SYRUP);
}

}
