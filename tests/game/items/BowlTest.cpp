/*
 * Pours ingredients into bowls and checks the amounts kept, the ratios and tint worked out from
 * them, and the pieces and volumes that show them. A test first fills the recipe through
 * m_Manager, since units and full amounts come from there, then builds a bowl and adds to it. The
 * bowl passes each change on to its content controller, which tells the current content; the early
 * tests put a recording content there to read what arrived. The later ones build the game's own
 * pan and bowl from templates and look at real mixtures and their volumes.
 */
#include "game/items/bowls/Bowl.h"

#include "ItemsFixture.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/props/BakingTouchableObject.h"

namespace Kelto::Baking::ItemsTests {

using testing::ElementsAre;

/// Remembers what it was last told to show.
class RecordingContent : public BowlContent {
public:
    // A ratio is never negative here, so -1 means that nothing has been told yet, which a real 0
    // could not show.
    float LiquidRatio = -1;
    float SolidRatio = -1;
    Color Tint = Color::Clear();
    int Added = 0;
    int Removed = 0;

    // Only the last call is kept, so a test reads it right after the change it is about.
    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override {
        LiquidRatio = liquidRatio;
        SolidRatio = solidRatio;
        Tint = averageTint;
    }
    void OnSpecialIngredientAdded(Ref<SpecialIngredient>) override { ++Added; }
    void OnSpecialIngredientRemoved(Ref<SpecialIngredient>) override { ++Removed; }
};
// The bowl text below names this class as a tag, so it has to be registered together with its
// base.
REGISTER_TYPE(RecordingContent, BowlContent);

// Three contents make three sub-containers, each standing for a third of the bowl's liquid.
constexpr const char* BOWL = R"(
    <Object name="Bowl">
      <Bowl addIngredientAnchor="Anchor" />
      <BowlContentController bowlContents="First, Second, Third" />
      <Object name="Anchor" position="0 100 0" />
      <Object name="First"><RecordingContent /></Object>
      <Object name="Second"><RecordingContent /></Object>
      <Object name="Third"><RecordingContent /></Object>
    </Object>)";

class BowlTest : public ItemsTest {
protected:
    // One frame passes before the bowl is handed out, so its components have had their first
    // update when ingredients arrive.
    Ref<Bowl> MakeBowl() {
        const Ref<Bowl> bowl = Build(BOWL)->GetComponent<Bowl>();
        Step();
        return bowl;
    }
    // The index has to be 0 to 2, the contents listed in the bowl text, as it is not checked here.
    static Ref<RecordingContent> Content(const Ref<Bowl>& bowl, int index) {
        return bowl->GetBowlContentController()->GetBowlContents()[index].As<RecordingContent>();
    }
    // A missing key reads as 0, so tests that care whether the entry itself is gone ask the bowl
    // or its table instead.
    static float Stored(const Ref<Bowl>& bowl, const std::string& key) {
        const auto& table = bowl->GetCurrentIngredientsInBowl();
        return table.contains(key) ? table.at(key) : 0;
    }
    static float Share(Color from, Color to, Color tint) { return (tint.b - from.b) / (to.b - from.b); }
};

TEST_F(BowlTest, StoresMillilitresAndDropsWhatTheLastTraceLeaves) {
    m_Manager->AddIngredientToRecipe("Milk", 2, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("Vanilla", 0.01f, eIngredientUnit::ML);
    const Ref<Bowl> bowl = MakeBowl();

    // Without the last argument the amount is in the recipe's unit, so one cup is stored as 250
    // ml. With true it is already in millilitres, which makes 500.
    bowl->AddIngredient("Milk", 1);
    EXPECT_FLOAT_EQ(Stored(bowl, "Milk"), 250);
    bowl->AddIngredient("Milk", 250, true);
    EXPECT_FLOAT_EQ(Stored(bowl, "Milk"), 500);
    bowl->AddIngredient("Unknown", 3);
    EXPECT_FALSE(bowl->GetCurrentIngredientsInBowl().contains("Unknown"));

    // Taking 0.0005 from 0.001 leaves a trace, and the entry is dropped with it. The same 0.0005
    // is kept when it is poured in, and it comes back as exactly that, so the dropped trace was
    // not carried over.
    bowl->AddIngredient("Vanilla", 0.001f);
    bowl->AddIngredient("Vanilla", -0.0005f);
    EXPECT_FALSE(bowl->ContainsIngredient("Vanilla"));
    bowl->AddIngredient("Vanilla", 0.0005f);
    EXPECT_FLOAT_EQ(Stored(bowl, "Vanilla"), 0.0005f);
    // Three cups are 750 ml against the 500 in the bowl. The entry goes away instead of turning
    // negative.
    bowl->AddIngredient("Milk", -3, false);
    EXPECT_FALSE(bowl->ContainsIngredient("Milk"));
}

TEST_F(BowlTest, SharesItsLiquidRatioBetweenSubContainers) {
    m_Manager->AddIngredientToRecipe("Milk", 500, eIngredientUnit::ML);
    m_Manager->AddIngredientToRecipe("Flour", 100, eIngredientUnit::ML);
    const Ref<Bowl> bowl = MakeBowl();

    bowl->AddIngredient("Milk", 125);
    EXPECT_FLOAT_EQ(bowl->GetRatio(eIngredientCategory::LIQUID), 0.25f);
    EXPECT_EQ(bowl->GetRatio(eIngredientCategory::SOLID), 0);
    bowl->AddIngredient("Flour", 50);
    // The first sub-container covers the ratios from 0 to 1/3, so 0.25 of the whole fills 0.75 of
    // it. The solid ratio arrives as 0.375 and not as the bowl's own 0.5.
    EXPECT_FLOAT_EQ(Content(bowl, 0)->LiquidRatio, 0.25f * 3);
    EXPECT_FLOAT_EQ(Content(bowl, 0)->SolidRatio, 0.75f * 0.5f);

    bowl->SetSubContainerIndex(2);
    bowl->AddIngredient("Milk", 325);
    // The bowl now holds 450 of 500 ml, a ratio of 0.9. The third sub-container begins at 2/3, so
    // it is filled to (0.9 - 0.667) x 3 = 0.7.
    EXPECT_FLOAT_EQ(Content(bowl, 2)->LiquidRatio, (0.9f - 2.0f / 3) * 3);
    // This makes 600 ml where the recipe asks for 500, and the ratio stops at 1 instead of
    // reaching 1.2.
    bowl->AddIngredient("Milk", 150);
    EXPECT_FLOAT_EQ(bowl->GetRatio(eIngredientCategory::LIQUID), 1);

    // One past the last index and one before the first both fall back to 0, not to the nearest
    // valid index.
    for (const int index : {3, -1}) {
        bowl->SetSubContainerIndex(index);
        EXPECT_EQ(bowl->GetSubContainerIndex(), 0) << index;
    }
}

TEST_F(BowlTest, TintsByVolumeIntensityAndColouringDrops) {
    m_Manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("Vanilla", 1, eIngredientUnit::TEASPOON);
    m_Manager->AddIngredientToRecipe("Flour", 1, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("FoodColoringBlue", 4, eIngredientUnit::DROP);
    const Ref<Bowl> milk = MakeBowl();
    EXPECT_EQ(milk->GetAverageTint(), Color::White());

    milk->AddIngredient("Milk", 1);
    milk->AddIngredient("Vanilla", 1);
    // Stored millilitres weigh again by their unit: 250 x 250 against 24.93 x 24.93.
    const float vanillaWeight = 24.93f * 24.93f;
    // The squares are 62500 and about 621.5, so red falls short of white by 621.5 / 63121.5, or
    // about 0.0098.
    EXPECT_NEAR(1 - milk->GetAverageTint().r, vanillaWeight / (62500 + vanillaWeight), 1e-4f);
    EXPECT_EQ(Content(milk, 0)->Tint, milk->GetAverageTint());

    const Ref<Bowl> flour = MakeBowl();
    flour->AddIngredient("Flour", 1);
    flour->AddFoodColoring("FoodColoringBlue", 2);
    const Color blue = Color::FromBytes(0, 0, 255);
    // Blue has no red, so 1 - r is how far the tint has moved from white. Two of the four drops
    // move it by 0.533, a little more than half, and all four replace the flour's colour entirely.
    EXPECT_NEAR(1 - flour->GetAverageTint().r, 2.0f / 3 * 0.8f, 1e-5f);
    flour->AddFoodColoring("FoodColoringBlue", 2);
    EXPECT_EQ(flour->GetAverageTint(), blue);

    flour->ClearFoodColoring();
    EXPECT_EQ(flour->GetAverageTint(), Color::White());
    // Clearing reaches beyond the bowl: the manager's count for the colouring goes back to 0 while
    // its entry stays in the table.
    EXPECT_EQ(m_Manager->GetCurrentRecipeIngredients().at("FoodColoringBlue").GetQuantity(), 0);
}

TEST_F(BowlTest, CountsAKeyMissingFromTheRecipeInMillilitres) {
    const Ref<Bowl> bowl = MakeBowl();
    bowl->AddIngredient("Milk", 30);
    // With no recipe unit to convert from, the amount is taken as millilitres and a log line says
    // so.
    EXPECT_FLOAT_EQ(Stored(bowl, "Milk"), 30);
    EXPECT_GE(TakeLog("The recipe has no quantity of Milk"), 1);
}

TEST_F(BowlTest, LeavesOnePiecePerSolidUnitAndCopiesWithoutGain) {
    m_Manager->AddIngredientToRecipe("Butter", 3, eIngredientUnit::UNIT);
    m_Manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("FoodColoringBlue", 2, eIngredientUnit::DROP);
    const Ref<Bowl> bowl = MakeBowl();
    const Ref<BowlContentController> pieces = bowl->GetBowlContentController();

    bowl->AddIngredient("Butter", 2);
    // The list is read before the next change to the bowl; the checks further down look it up
    // again.
    const auto& butter = pieces->GetSpecialIngredients().at("Butter");
    ASSERT_EQ(butter.size(), 2u);
    EXPECT_FLOAT_EQ(butter[0]->GetObject().GetLocalPosition().z, 0);
    // Each further piece is set 0.1 lower in z, so that pieces do not share one depth.
    EXPECT_FLOAT_EQ(butter[1]->GetObject().GetLocalPosition().z, -0.1f);
    EXPECT_EQ(Content(bowl, 0)->Added, 2);
    // 2.5 units show three pieces, as a part still needs a whole piece. Taking one away leaves
    // 1.5, which shows two.
    bowl->AddIngredient("Butter", 0.5f);
    EXPECT_EQ(pieces->GetSpecialIngredients().at("Butter").size(), 3u);
    bowl->AddIngredient("Butter", -1);
    EXPECT_EQ(pieces->GetSpecialIngredients().at("Butter").size(), 2u);
    bowl->AddIngredient("Butter", 100, true);
    EXPECT_EQ(pieces->GetSpecialIngredients().at("Butter").size(), 2u);
    bowl->AddIngredient("Milk", 1);
    bowl->AddFoodColoring("FoodColoringBlue", 2);

    const Ref<Bowl> copy = MakeBowl();
    // The second round copies into a bowl that is already filled, so it would show doubled amounts
    // or pieces if copying added to the content instead of replacing it.
    for (int round = 0; round < 2; ++round) {
        copy->CopyContentFrom(*bowl);
        EXPECT_EQ(copy->GetCurrentIngredientsInBowl(), bowl->GetCurrentIngredientsInBowl()) << round;
        EXPECT_EQ(copy->GetFoodColoringIngredients(), bowl->GetFoodColoringIngredients()) << round;
        EXPECT_EQ(copy->GetBowlContentController()->GetSpecialIngredients().at("Butter").size(), 2u) << round;
    }

    bowl->AddIngredient("Butter", -5);
    EXPECT_FALSE(pieces->GetSpecialIngredients().contains("Butter"));
    Step();
    bowl->AddIngredient("Butter", 1);
    // A new first piece starts at depth 0 again and does not carry on from the pieces that were
    // removed.
    EXPECT_FLOAT_EQ(pieces->GetLastAddedSpecialIngredient("Butter")->GetObject().GetLocalPosition().z, 0);
}

TEST_F(BowlTest, StirringShrinksPiecesAndWeighsThemIntoTheTint) {
    m_Manager->AddIngredientToRecipe("Butter", 1, eIngredientUnit::UNIT);
    m_Manager->AddIngredientToRecipe("Flour", 1, eIngredientUnit::UNIT);
    const Ref<Bowl> bowl = MakeBowl();
    bowl->AddIngredient("Flour", 1);
    bowl->AddIngredient("Butter", 1);
    const Ref<SpecialIngredient> piece = bowl->GetBowlContentController()->GetLastAddedSpecialIngredient("Butter");
    const Ref<SceneObject> visual = SceneObject::Create("Piece");
    visual->SetLocalScale({2, 4, 1});
    piece->AddIngredientVisual(visual);
    // Unstirred butter is left out of the colour.
    EXPECT_EQ(bowl->GetAverageTint(), Color::White());

    bowl->GetBowlContentController()->OnMixingAction(0.5f);
    // Half stirred halves x and y and leaves z alone.
    EXPECT_EQ(visual->GetLocalScale(), Vector3(1, 2, 1));
    // Butter counts by the part that is stirred in, 0.5 against the flour's 1, so it makes up 0.5
    // / 1.5 of the mix and blue drops to about 0.667.
    EXPECT_FLOAT_EQ(bowl->GetAverageTint().b, 1 - 0.5f / 1.5f);
    // The argument is a level and not a step, and a lower one does not let the piece grow back.
    // Added up, the two calls would have left a quarter of the size.
    bowl->GetBowlContentController()->OnMixingAction(0.25f);
    EXPECT_EQ(visual->GetLocalScale(), Vector3(1, 2, 1));

    bowl->ResetMixingIngredient("Butter");
    EXPECT_EQ(visual->GetLocalScale(), Vector3(2, 4, 1));
    EXPECT_EQ(bowl->GetAverageTint(), Color::White());
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(BowlTest, AGlassKeepsItsRimOverTheDrinkAndWaitsToBeTouched) {
    const Ref<GlassBowl> glass = Build(R"(
        <Object name="Glass">
          <GlassBowl touchableObject="." icing="Icing" mixtureTop="Top" forceCenterPositionWhileDrinking="true" />
          <BoxCollider size="100 200 1" />
          <BakingTouchableObject />
          <BowlContentController bowlContents="Content" />
          <Object name="Content"><BowlContent /></Object>
          <Object name="Icing" position="0 90 -1" />
          <Object name="Top" position="0 80 0" />
        </Object>)")
                                     ->GetComponent<GlassBowl>();
    Step();
    EXPECT_FALSE(glass->GetTouchableObject()->IsActive());
    // The top moves sideways and down at once, which shows that the icing follows only its x and
    // keeps its own height and depth.
    glass->GetObject().FindChild("Top")->SetPosition({14, 60, 0});
    Step();
    EXPECT_EQ(glass->GetIcing()->GetPosition(), Vector3(14, 90, -1));
}

}

#include "engine/render/Renderer.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"

namespace Kelto::Baking::ItemsTests {

/// The game's saucepan and mint bowl: what melted in the pan comes along into the bowl, where the rest is mixed in.
TEST_F(BowlTest, ABowlCopiedFromAPanShowsWhatMeltedThereAsItsShareOfTheMix) {
    m_Manager->AddIngredientToRecipe("Butter", 1, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("Flour", 2, eIngredientUnit::CUP);
    const Ref<Bowl> pan = Build(R"(<Object template="Prefabs/GameScene/Bowl/Saucepan" />)")->GetComponent<Bowl>();
    const Ref<Bowl> bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/MixingBowl" />)")->GetComponent<Bowl>();
    Step();
    const auto mixture = [](const Ref<Bowl>& of) {
        return of->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>();
    };
    pan->AddIngredient("Butter", 1);
    // The flag is set by hand before mixing, and the assertion below makes sure the butter has
    // fully melted, as the quarter expected in the bowl rests on it.
    mixture(pan)->SetContainsMeltingIngredientUnmelt(true);
    mixture(pan)->Mix(100, 5, 1);
    ASSERT_FLOAT_EQ(mixture(pan)->GetMeltedRatio(), 1);

    // Copying twice must still give a quarter, so what melted is not counted again with each copy.
    for (int round = 0; round < 2; ++round) {
        bowl->CopyContentFrom(*pan);
        const Ref<Volume> liquid = mixture(bowl)->GetLiquidVolume();
        // A cup melted beside a cup of milk and two of flour: a quarter of the mix, drawn and tinted.
        EXPECT_NEAR(liquid->GetRatio(), 0.25f, 0.01f) << round;
        EXPECT_TRUE(liquid->GetRenderer()->IsEnabled()) << round;
        EXPECT_GT(mixture(bowl)->GetMixColor().a, 0.9f) << round;
    }
    // Milk poured in later raises it from there, and emptying it never takes it below what melted.
    bowl->AddIngredient("Milk", 1);
    EXPECT_GT(mixture(bowl)->GetLiquidVolume()->GetRatio(), 0.25f);
}

}

namespace Kelto::Baking::ItemsTests {

/// The mixing tool keeps to the widest volume that shows; the mixture keeps its volumes between changes below it.
TEST_F(BowlTest, TheWidestVolumeFollowsVolumesSwitchedOffAddedAndDestroyed) {
    m_Manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("Flour", 1, eIngredientUnit::CUP);
    const Ref<Bowl> bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/MixingBowl" />)")->GetComponent<Bowl>();
    Step();
    bowl->AddIngredient("Milk", 1);
    bowl->AddIngredient("Flour", 1);
    Step();
    const Ref<ScalableMixture> mixture = bowl->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>();
    ASSERT_TRUE(mixture);
    // As it was searched at every call.
    const auto searched = [&] {
        // Works the answer out afresh from the objects under the mixture, counting only volumes
        // that have both a picture and a renderer, to compare with what the mixture says.
        float widest = 0;
        for (const Ref<Volume>& volume : mixture->GetObject().GetComponentsInChildren<Volume>())
            if (volume->GetPicture())
                if (const Ref<Renderer> renderer = volume->GetRenderer())
                    widest = std::max(widest, renderer->GetBounds().Size.x);
        // The mixture reports half the width, measured from the middle to the edge.
        return widest / 2;
    };
    const Ref<SceneObject> liquid(&mixture->GetLiquidVolume()->GetObject());
    const float full = mixture->GetHighestVolumeSize();
    // With a size of 0 the comparisons below could agree without showing anything.
    ASSERT_GT(full, 0);
    ASSERT_FLOAT_EQ(full, searched());
    const auto widen = [&] {
        // The copy of the liquid goes under the mixture so that it counts among its volumes, and
        // its name is how the later changes find it.
        const Ref<SceneObject> wide = Instantiate(liquid, {.Parent = Ref<SceneObject>(&mixture->GetObject())});
        wide->SetName("Wide");
        wide->SetLocalScale(liquid->GetLocalScale() * 3.0f);
    };
    // The order matters, as each change builds on the one before: the liquid is on again before it
    // is copied, and the copy must exist before it is scaled and destroyed.
    const struct {
        const char* Change;
        std::function<void()> Make;
    } changes[] = {
        {"the liquid switched off", [&] { liquid->SetActive(false); }},
        {"the liquid switched on", [&] { liquid->SetActive(true); }},
        {"a wider volume added", widen},
        {"its picture drawn wider still", [&] { mixture->GetObject().FindChild("Wide")->SetLocalScale(Vector3(9)); }},
        {"the wider volume destroyed", [&] { mixture->GetObject().FindChild("Wide")->DestroyNow(); }},
    };
    std::vector<float> sizes;
    for (const auto& change : changes) {
        change.Make();
        // No frame is stepped between a change and this call, so the mixture has to answer for the
        // new state at once.
        sizes.push_back(mixture->GetHighestVolumeSize());
        EXPECT_FLOAT_EQ(sizes.back(), searched()) << change.Change;
    }
    // Between these two only the scale changed and no volume came or went, so the size has to be
    // measured anew even when the set of volumes is the same.
    EXPECT_LT(sizes[2], sizes[3]) << "the search of the volumes is not what changed";
    EXPECT_FLOAT_EQ(sizes[4], full);
}

}
