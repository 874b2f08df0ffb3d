/*
 * Checks the colours and shapes of a saucepan of crispy squares, from the pan's average tint down
 * to the swirl on the cereal mix. The first two tests go through the pan, which weighs the melted
 * base and blends in food colouring. The others drive the mixture directly:
 * UpdateContentAverageTint takes the liquid ratio, the cereal ratio and the base's colour, and the
 * first call with cereal in it turns the melted look into the mix look. Several tests therefore do
 * their checks without cereal before that call.
 */
#include "game/props/sweets/SaucerPanCrispySquares.h"

#include "SweetsFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/MixtureLayer.h"
#include "game/items/mixtures/SpecialIngredient.h"

namespace Kelto::Baking::SweetsTests {

class SaucerPanCrispySquaresTest : public SweetsTest {};

TEST_F(SaucerPanCrispySquaresTest, TheTintCountsTheMeltedBaseOnlyAsFarAsItIsStirredIn) {
    AddColoringToRecipe();
    const Ref<SaucerPanCrispySquares> pan = Build(R"(
        <Object name="Saucepan"><SaucerPanCrispySquares /><BowlContentController bowlContents="Content" />
          <Object name="Content"><BowlContent /></Object>
        </Object>)")
                                                ->GetComponent<SaucerPanCrispySquares>();
    Step();
    pan->AddIngredient("Syrup", 250);
    ExpectColor(pan->GetAverageTint(), SYRUP);
    // Neither the cereal nor a marshmallow that has not begun to melt changes the colour.
    pan->AddIngredient("Cereal", 1);
    pan->AddIngredient("Marshmallow", 100, true);
    // Amount and piece come in separately: the 100 is what can count towards the colour, and the
    // piece's mixed ratio says how much of it does, which is none so far.
    pan->AddSpecialIngredient("Marshmallow", 1, false);
    ExpectColor(pan->GetAverageTint(), SYRUP);

    // 100 ml stirred in half way weigh 50 against 250: a sixth of the way to blue.
    const auto& pieces = pan->GetBowlContentController()->GetSpecialIngredients();
    ASSERT_TRUE(pieces.contains("Marshmallow"));
    pieces.at("Marshmallow").front()->SetMixedRatio(0.5f);
    // The share is 50 / (250 + 50) = 1/6. The cereal is in the pan but not in that sum.
    ExpectColor(pan->GetAverageTint(), SYRUP + (MARSHMALLOW - SYRUP) * (1.0f / 6));

    // Colouring blends in as in any bowl: three drops go 80 % of the way.
    const Color melted = pan->GetAverageTint();
    pan->AddFoodColoring("FoodColoringPink", 3);
    const Color pink = m_Manager->FindIngredient("FoodColoringPink")->GetTint();
    ExpectColor(pan->GetAverageTint(), melted + (pink - melted) * 0.8f);
}

TEST_F(SaucerPanCrispySquaresTest, PouredCerealKeepsTheColourOfItsFoodColouringUntilItIsStirredIn) {
    AddColoringToRecipe();
    const Ref<SaucerPanCrispySquares> pan = Build(R"(
        <Object name="Saucepan"><SaucerPanCrispySquares /><BowlContentController bowlContents="Content" />
          <Object name="Content">
            <SaucerPanMixtureCrispySquare liquidVolume="Liquid" powderVolume="Cereal" />
            <Object name="Liquid"><Volume volume="Picture" full="Full" empty="Empty" />
              <Object name="Picture" /><Object name="Full" /><Object name="Empty" scale="0" />
            </Object>
            <Object name="Cereal"><CrispySquaresSaucerPanPowderVolume volume="Picture" full="Full" empty="Empty" emptyTransfer="Empty" />
              <Object name="Picture"><KeltoSprite atlasData="SpriteAtlas/CrispySquares/CrispySquaresData" currentSprite="CerealHeap" color="#F4D08A" /></Object>
              <Object name="Full" scale="2" /><Object name="Empty" scale="0" />
            </Object>
          </Object>
        </Object>)")
                                                ->GetComponent<SaucerPanCrispySquares>();
    Step();
    const auto mixture = pan->GetObject().FindChild("Content")->GetComponent<SaucerPanMixtureCrispySquare>();
    const auto heap = pan->GetObject().FindChild("Content/Cereal/Picture")->GetComponent<Sprites::KeltoSprite>();
    // Taken before the first update, as the base for both blends below.
    const Color plain = heap->GetColor();
    // Uncoloured cereal keeps its own colour.
    mixture->UpdateContentAverageTint(0.5f, 0.25f, SYRUP);
    ExpectColor(heap->GetColor(), plain);
    // Cereal coloured in its pan comes in as coloured as it was there, the way any bowl blends colouring in.
    pan->AddFoodColoring("FoodColoringPink", 3);
    // The colouring is added to the pan, not to the mixture, and reaches the heap with this
    // update.
    mixture->UpdateContentAverageTint(0.5f, 0.5f, SYRUP);
    const Color pink = m_Manager->FindIngredient("FoodColoringPink")->GetTint();
    ExpectColor(heap->GetColor(), plain + (pink - plain) * 0.8f);
    // The colouring is blended in once, from the heap's own colour, however often the pour updates it.
    mixture->UpdateContentAverageTint(0.5f, 0.6f, SYRUP);
    ExpectColor(heap->GetColor(), plain + (pink - plain) * 0.8f);
}

/// A saucepan whose cereal mix has its own swirl; the liquid's swirl and the mix's both tint through `_Color`.
constexpr const char* MIXTURE = R"(
    <Object name="Content">
      <SaucerPanMixtureCrispySquare liquidVolume="Liquid" powderVolume="Cereal" liquidVortex="LiquidSwirl"
                                    mixVolume="Mix" mixVortex="MixSwirl" mixLayer="Mix/Picture" />
      <Object name="Liquid"><Volume volume="Picture" full="Full" empty="Empty" />
        <Object name="Picture" /><Object name="Full" /><Object name="Empty" scale="0" />
      </Object>
      <Object name="Cereal"><CrispySquaresSaucerPanPowderVolume volume="Picture" full="Full" empty="Empty" emptyTransfer="Pouring" />
        <Object name="Picture" /><Object name="Full" scale="2" /><Object name="Empty" scale="0" /><Object name="Pouring" scale="1" />
      </Object>
      <Object name="Mix"><Volume volume="Picture" full="Full" empty="Empty" />
        <Object name="Picture"><MeshRenderer mesh="Quad"><material><Material _Color="#FFFFFF" /></material></MeshRenderer>
          <CrispySquaresMixtureLayer />
        </Object>
        <Object name="Full" /><Object name="Empty" scale="0" />
      </Object>
      <Object name="LiquidSwirl"><MeshRenderer mesh="Quad"><material><Material _Color="#FFFFFF" /></material></MeshRenderer>
        <MixtureLayer />
      </Object>
      <Object name="MixSwirl"><MeshRenderer mesh="Quad" enabled="false"><material><Material _Color="#FFFFFF" /></material></MeshRenderer>
        <MixtureLayer canTintChange="false" rotationScale="2" />
      </Object>
    </Object>)";

// Builds the mixture alone, without a pan, so the tests set ratios and colours themselves. Of the
// two swirls, m_Swirl is the one that belongs to the cereal mix and starts with its renderer off.
class SaucerPanMixtureCrispySquareTest : public SweetsTest {
protected:
    void SetUp() override {
        SweetsTest::SetUp();
        m_Mixture = Build(MIXTURE)->GetComponent<SaucerPanMixtureCrispySquare>();
        m_Swirl = m_Mixture->GetObject().FindChild("MixSwirl")->GetComponent<MixtureLayer>();
        Step();
    }
    Color SwirlColor() const { return m_Swirl->GetSharedMaterial()->GetColor("_Color"); }

    Ref<SaucerPanMixtureCrispySquare> m_Mixture;
    Ref<MixtureLayer> m_Swirl;
};

TEST_F(SaucerPanMixtureCrispySquareTest, CerealTurnsTheMeltedLookIntoTheMixLook) {
    // The melted base fades in as the melting raises it, measured before the change.
    m_Mixture->UpdateContentAverageTint(0.5f, 0, SYRUP);
    EXPECT_FALSE(m_Mixture->IsCerealAdded());
    EXPECT_EQ(m_Mixture->GetMixColor().a, 0);
    // The next call passes the same values as the first, yet alpha goes from 0 to 0.5. Only the
    // volume's level differs, 0 before and 0.1 now, so the fade depends on that level and not on
    // the ratio passed in.
    m_Mixture->GetLiquidVolume()->SetRatio(0.1f);
    m_Mixture->UpdateContentAverageTint(0.5f, 0, SYRUP);
    EXPECT_FLOAT_EQ(m_Mixture->GetMixColor().a, 0.5f);
    m_Mixture->GetLiquidVolume()->SetRatio(0.4f);

    // The first cereal switches the look. The mix colour still reports the base's SYRUP, while the
    // mix's material takes the cereal's own colour and its swirl the same colour darkened by 0.2.
    m_Mixture->UpdateContentAverageTint(0.5f, 0.25f, SYRUP);
    ASSERT_TRUE(m_Mixture->IsCerealAdded());
    ExpectColor(m_Mixture->GetMixColor(), SYRUP);
    const Ref<MixtureLayer> mix = m_Mixture->GetObject().FindChild("Mix/Picture")->GetComponent<MixtureLayer>();
    ExpectColor(mix->GetSharedMaterial()->GetColor("_Color"), CEREAL);
    ExpectColor(SwirlColor(), ColorExtensions::Darken(CEREAL, 0.2f));
    EXPECT_EQ(m_Mixture->GetPowderVolume()->GetRatio(), 0.25f);
}

TEST_F(SaucerPanMixtureCrispySquareTest, WithCerealInTheSwirlKeepsItsColourAndOnlyItsAlphaFollows) {
    m_Mixture->GetLiquidVolume()->SetRatio(0.4f);
    // The tint is half transparent, so the check below can tell the opacity alone from the opacity
    // times the tint's alpha.
    m_Mixture->UpdateContentAverageTint(0.5f, 0.25f, SYRUP.WithAlpha(0.5f));
    const Color swirl = SwirlColor();
    // The values go up, down, past 1 and through 0 before they end at 0.6. If each call scaled the
    // alpha left by the last one, the 0 would stick and the swirl would stay invisible.
    for (const float opacity : {0.3f, 1.0f, 0.7f, 2.0f, 0.0f, 0.6f})
        m_Mixture->SetVortexOpacity(opacity);
    EXPECT_FLOAT_EQ(m_Mixture->GetVortexOpacity(), 0.6f);
    // The alpha is the last opacity times the tint's: 0.6 * 0.5 = 0.3. The colour itself is as it
    // was before the loop.
    ExpectColor(SwirlColor(), swirl.WithAlpha(0.6f * 0.5f));
    // The liquid's swirl is buried under the cereal.
    const Ref<MixtureLayer> liquid = m_Mixture->GetObject().FindChild("LiquidSwirl")->GetComponent<MixtureLayer>();
    EXPECT_EQ(liquid->GetTint().a, 0);
    // Asking for the liquid's swirl has no effect once there is cereal, so its renderer has to
    // stay off.
    m_Mixture->EnableLiquidVortex();
    EXPECT_FALSE(liquid->GetRenderer()->IsEnabled());
}

TEST_F(SaucerPanMixtureCrispySquareTest, TheMixSwirlTurnsAndMirrorsWithTheStirringUntilReset) {
    const Ref<SceneObject> liquid = m_Mixture->GetObject().FindChild("LiquidSwirl");
    SceneObject& swirl = m_Swirl->GetObject();
    // Before the cereal, the liquid's swirl turns with the rest.
    m_Mixture->RotateBy(10);
    const float liquidAngle = liquid->GetLocalAngle();
    EXPECT_GT(liquidAngle, 5);
    EXPECT_FALSE(m_Swirl->GetRenderer()->IsEnabled());

    // With cereal, only the mix's swirl turns, by its own rotation scale.
    m_Mixture->UpdateContentAverageTint(0.5f, 0.25f, SYRUP);
    // Taken after the update that brings the cereal, so the angles below measure only the turns
    // that follow.
    const float swirlAngle = swirl.GetLocalAngle();
    m_Mixture->RotateBy(10);
    EXPECT_TRUE(m_Swirl->GetRenderer()->IsEnabled());
    EXPECT_EQ(swirl.GetLocalScale(), Vector3(1));
    // The mix swirl's rotationScale of 2 makes 20 degrees of a turn by 10, while the liquid's
    // swirl stands still from now on.
    EXPECT_NEAR(swirl.GetLocalAngle(), swirlAngle + 20, 1e-3f);
    EXPECT_NEAR(liquid->GetLocalAngle(), liquidAngle, 1e-3f);
    m_Mixture->RotateBy(-5);
    // Turning the other way mirrors the swirl along x. The angle goes back by 5 * 2 = 10, from 20
    // past the start to 10 past it.
    EXPECT_EQ(swirl.GetLocalScale(), Vector3(-1, 1, 1));
    EXPECT_NEAR(swirl.GetLocalAngle(), swirlAngle + 10, 1e-3f);

    const Ref<Volume> mix = m_Mixture->GetObject().FindChild("Mix")->GetComponent<Volume>();
    // Fills the mix first, so the 0 after the reset comes from the reset and not from a volume
    // that was empty anyway.
    mix->SetRatio(0.8f);
    m_Mixture->Reset();
    EXPECT_FALSE(m_Swirl->GetRenderer()->IsEnabled());
    EXPECT_EQ(mix->GetRatio(), 0);
}

TEST_F(SaucerPanMixtureCrispySquareTest, TheCerealHeapGrowsByScaleFromItsStartMark) {
    const Ref<CrispySquaresSaucerPanPowderVolume> cereal =
        m_Mixture->GetObject().FindChild("Cereal")->GetComponent<CrispySquaresSaucerPanPowderVolume>();
    const Ref<SceneObject> picture = cereal->GetPicture();
    // Half way between the Empty mark's scale of 0 and the Full mark's 2 gives 1.
    cereal->SetRatio(0.5f);
    EXPECT_EQ(picture->GetLocalScale(), Vector3(1));
    EXPECT_EQ(picture->GetLocalPosition(), Vector3(0));
    // While cereal is being transferred, the heap starts from the emptyTransfer mark, whose scale
    // is 1: 1 + (2 - 1) * 0.5 = 1.5. The size changes at once, without a new ratio.
    cereal->SetIsTransfering(true);
    EXPECT_EQ(picture->GetLocalScale(), Vector3(1.5f, 1.5f, 1));
    // Scaling down takes a share of the full size and ignores the start mark: 2 * 0.25 = 0.5. A
    // share over 1 is held at 1, so 4 gives the full 2. The depth stays 1 throughout.
    cereal->ScaleDown(0.25f);
    EXPECT_EQ(picture->GetLocalScale(), Vector3(0.5f, 0.5f, 1));
    cereal->ScaleDown(4);
    EXPECT_EQ(picture->GetLocalScale(), Vector3(2, 2, 1));
}

TEST_F(SaucerPanMixtureCrispySquareTest, TheCerealHeapKeepsItsSizeWhileItIsStirred) {
    // The recipe's only step is a mixing step, so the mixture is being stirred as soon as the
    // recipe is loaded.
    WriteContent("resources/XML/Recipes/StirTest.xml",
                 R"(<recipe><steps><Mixing stepNickName="Stir" /></steps></recipe>)");
    ASSERT_TRUE(m_Manager->LoadRecipe("StirTest"));
    const Ref<CrispySquaresSaucerPanPowderVolume> cereal =
        m_Mixture->GetObject().FindChild("Cereal")->GetComponent<CrispySquaresSaucerPanPowderVolume>();
    const Vector3 before = cereal->GetPicture()->GetLocalScale();
    // Outside a mixing step a ratio of 1 would bring the picture to the Full mark's scale of 2.
    // Here the ratio is still stored, but the picture must not follow it.
    cereal->SetRatio(1);
    EXPECT_EQ(cereal->GetPicture()->GetLocalScale(), before);
    EXPECT_EQ(cereal->GetRatio(), 1);
}

}
