/*
 * Checks when puffs of powder rise over a well-filled mixing bowl and how they follow one another.
 * In the first test the bowl's fill starts them by itself when its ratio is set, unless the
 * liquid's picture is enabled; in the second they are started by hand to follow their timing. Both
 * tests judge by how many puff pictures are active.
 */
#include "game/items/mixtures/PowderMixAnimation.h"

#include "ItemsFixture.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/steps/ingredients/BowlTransferStepView.h"

namespace Kelto::Baking::ItemsTests {

/// A mixing bowl's powder fill with two puff pictures above it, and a liquid picture that may show.
constexpr const char* POWDER_BOWL = R"(
    <Object name="Bowl">
      <Object name="Fill">
        <PowderVolumeMixingBowl volume="Picture" full="Full" empty="Empty" emptyTransfer="Empty"
                                liquidRenderer="../Liquid:MeshRenderer" powderMixture="../Puffs" />
        <Object name="Picture" />
        <Object name="Empty" scale="0.1 0.1 1" />
        <Object name="Full" position="0 40 0" />
      </Object>
      <Object name="Liquid"><KeltoSprite sprite="Ingredients/Batter" /></Object>
      <Object name="Powder"><KeltoSprite sprite="Ingredients/PowderHeap" /><MixtureLayer /></Object>
      <Object name="Puffs" position="0 30 0">
        <DoughvalePowderMixAnimation powderAssets="A, B" mixturePowder="../Powder" />
        <Object name="A"><KeltoSprite sprite="Ingredients/PowderHeap" /></Object>
        <Object name="B"><KeltoSprite sprite="Ingredients/PowderHeap" /></Object>
      </Object>
    </Object>)";

class PowderMixAnimationTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        m_Bowl = Build(POWDER_BOWL);
        m_Fill = m_Bowl->FindDescendant("Fill")->GetComponent<PowderVolumeMixingBowl>();
        m_Liquid = m_Bowl->FindDescendant("Liquid")->GetComponent<Renderer>();
        // The liquid starts hidden, because a liquid that shows holds the puffs back.
        m_Liquid->SetEnabled(false);
    }

    // Counts the puff pictures that are active along with their parents, so a result of 0 to 2
    // tells how many puffs are in the air.
    int Puffing() const {
        int shown = 0;
        for (const char* name : {"Puffs/A", "Puffs/B"})
            shown += m_Bowl->FindChild(name)->IsActiveInHierarchy() ? 1 : 0;
        return shown;
    }

    Ref<SceneObject> m_Bowl;
    Ref<PowderVolumeMixingBowl> m_Fill;
    Ref<Renderer> m_Liquid;
};

TEST_F(PowderMixAnimationTest, AWellFilledBowlPuffsUnlessItsLiquidShows) {
    EXPECT_EQ(Puffing(), 0) << "the puffs wait hidden";
    m_Fill->SetRatio(0.59f);
    EXPECT_EQ(Puffing(), 0);
    m_Liquid->SetEnabled(true);
    m_Fill->SetRatio(0.8f);
    Step();
    EXPECT_EQ(Puffing(), 0) << "no powder shows through the liquid";
    m_Liquid->SetEnabled(false);
    // The limit counts as filled: 0.59 gave no puff and 0.6 gives one. The ratio comes down from
    // 0.8 here, so a puff does not need a rising fill.
    m_Fill->SetRatio(0.6f);
    Step();
    EXPECT_EQ(Puffing(), 1);
}

TEST_F(PowderMixAnimationTest, APuffLetsTheNextOneStartOnceItHasRisenAndThenGoes) {
    const Ref<DoughvalePowderMixAnimation> puffs =
        m_Bowl->FindDescendant("Puffs")->GetComponent<DoughvalePowderMixAnimation>();
    puffs->CreateAnimation();
    // The second call is ignored while the first puff is still low. It is not saved up either: a
    // new call is needed once the first has risen.
    puffs->CreateAnimation();
    Step();
    EXPECT_EQ(Puffing(), 1) << "one at a time while the first is low";
    const Ref<KeltoSprite> first = m_Bowl->FindChild("Puffs/A")->GetComponent<KeltoSprite>();
    const Vector3 start = first->GetObject().GetLocalPosition();
    // 0.9 of the two seconds is 0.45 of a puff's time, enough to pass 0.3 of its way while it is
    // still in sight.
    StepSeconds(0.9f);
    EXPECT_TRUE(puffs->CanCreateAnimation()) << "risen past 0.3 of its way";
    EXPECT_GT(first->GetObject().GetLocalPosition().y, start.y + 20);
    EXPECT_GT(first->GetColor().a, 0.3f);
    puffs->CreateAnimation();
    Step();
    EXPECT_EQ(Puffing(), 2);
    // Longer than a puff's two seconds, so the one just started is over as well as the older one.
    StepSeconds(2.5f);
    EXPECT_EQ(Puffing(), 0) << "each goes after its two seconds";
    puffs->CreateAnimation();
    Step();
    // No frame is stepped before the count, so stopping must hide the pictures at once.
    puffs->StopAll();
    EXPECT_EQ(Puffing(), 0);
}

}
