#include "game/props/sweets/CrispySquares.h"

#include "SweetsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "game/props/sweets/SaucerPanCrispySquares.h"
#include "game/steps/finishing/BiteLeftovers.h"
#include "game/steps/slicing/SlicingSequence.h"
#include "support/Drawn.h"

#include <set>

namespace Kelto::Baking::SweetsTests {

/// A dessert of three sprites: icing-style art, cereal and a plain picture.
constexpr const char* DESSERT = R"(
    <Object name="{0}"><{0} defaultColor="#FFD45E" useDefaultColor="true" lightenAmount="0.3" darkenAmount="0.4"
                           assetsAffectedByAverageColor="Icing, Cereal, Plain" />
      <Object name="Icing"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
        <MeshRenderer><material><Material shader="Kelto Studios/Icing" _Color="0 0 0 0.5" /></material></MeshRenderer></Object>
      <Object name="Cereal"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
        <MeshRenderer><material><Material shader="Engine/Tinted" _Color="0 0 0 0.5" /></material></MeshRenderer></Object>
      <Object name="Plain"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
    </Object>)";

class CrispySquaresTest : public SweetsTest {
protected:
    template <class T>
    Ref<T> MakeDessert(const char* type) {
        return Build(fmt::format(DESSERT, type))->template GetComponent<T>();
    }
    static Material& MaterialOf(const Ref<Dessert>& dessert, const char* sprite) {
        return *dessert->GetObject().FindChild(sprite)->GetComponent<MeshRenderer>()->GetMaterial();
    }
    Ref<SaucerPanCrispySquares> MakeSaucepan() {
        const Ref<SaucerPanCrispySquares> pan = Build(R"(
            <Object name="Saucepan"><SaucerPanCrispySquares /><BowlContentController bowlContents="Content" />
              <Object name="Content"><BowlContent /></Object>
            </Object>)")
                                                    ->GetComponent<SaucerPanCrispySquares>();
        m_Manager->GetBowlsInRecipe()["Saucepan"] = pan;
        return pan;
    }
};

TEST_F(CrispySquaresTest, TheCrispyRulePaintsIcingCerealAndPlainPictures) {
    const Ref<CrispySquares> squares = MakeDessert<CrispySquares>("CrispySquares");
    Step();
    const Color pink(1, 0.4f, 0.8f, 1);
    // Without colouring in the recipe the default colour wins.
    squares->UpdateDessertColor(pink);
    ExpectColor(squares->GetDessertMainColor(), Color::FromBytes(0xFF, 0xD4, 0x5E, 0xFF));
    AddColoringToRecipe();

    ASSERT_TRUE(m_Manager->ContainsFoodColoring());
    squares->UpdateDessertColor(pink);
    ExpectColor(squares->GetDessertMainColor(), pink);
    const Material& icing = MaterialOf(squares, "Icing");
    ExpectColor(icing.GetColor("_Color"), Color::White());
    ExpectColor(icing.GetColor("_BaseColor"), pink);
    ExpectColor(icing.GetColor("_HighlightColor"), ColorExtensions::Lighten(pink, 0.3f));
    ExpectColor(icing.GetColor("_OutlineColor"), ColorExtensions::Darken(pink, 0.4f));
    const Material& cereal = MaterialOf(squares, "Cereal");
    ExpectColor(cereal.GetColor("_Color"), Color::White());
    ExpectColor(cereal.GetColor("_TintColor"), pink.WithAlpha(0.5f));
    ExpectColor(MaterialOf(squares, "Plain").GetColor("_Color"), pink);
}

TEST_F(CrispySquaresTest, ThePanCopiesTheSaucepanAndTheSquaresCopyThePan) {
    AddColoringToRecipe();
    const Ref<SaucerPanCrispySquares> saucepan = MakeSaucepan();
    const Ref<CrispySquaresPan> pan = MakeDessert<CrispySquaresPan>("CrispySquaresPan");
    const Ref<CrispySquares> squares = MakeDessert<CrispySquares>("CrispySquares");
    Step();
    m_Manager->GetDessertsInRecipe()["Pan"] = pan;
    saucepan->AddIngredient("Syrup", 250);
    saucepan->AddFoodColoring("FoodColoringPink", 3);

    pan->SetCopyFromID("Saucepan");
    pan->Copy();
    ExpectColor(pan->GetDessertMainColor(), saucepan->GetAverageTint());
    squares->SetCopyFromID("Pan");
    squares->Copy();
    ExpectColor(squares->GetDessertMainColor(), saucepan->GetAverageTint());
    ExpectColor(MaterialOf(squares, "Icing").GetColor("_BaseColor"), saucepan->GetAverageTint());
}

TEST_F(CrispySquaresTest, CopyingFromAnIdThatNamesNothingIsLoggedAndLeavesTheColour) {
    MakeSaucepan();
    const Ref<CrispySquaresPan> pan = MakeDessert<CrispySquaresPan>("CrispySquaresPan");
    const Ref<CrispySquares> squares = MakeDessert<CrispySquares>("CrispySquares");
    Step();
    // No copy at all is asked for: nothing happens, and nothing is logged.
    pan->Copy();
    squares->Copy();
    // The squares look for a dessert, the pan for a bowl: the saucepan is no dessert.
    pan->SetCopyFromID("Missing");
    pan->Copy();
    squares->SetCopyFromID("Saucepan");
    squares->Copy();
    EXPECT_EQ(TakeLog("copies \"Missing\", which names no bowl"), 1);
    EXPECT_EQ(TakeLog("copies \"Saucepan\", which names no dessert"), 1);
    EXPECT_TRUE(pan->GetDessertColors().empty());
    EXPECT_TRUE(squares->GetDessertColors().empty());
}

TEST_F(CrispySquaresTest, TheMixLayerTintsCerealThroughItsTintColour) {
    const Ref<CrispySquaresMixtureLayer> layer = Build(R"(
        <Object><MeshRenderer mesh="Quad"><material><Material shader="Engine/Tinted" /></material></MeshRenderer>
          <CrispySquaresMixtureLayer /></Object>)")
                                                     ->GetComponent<CrispySquaresMixtureLayer>();
    Step();
    layer->SetTint(SYRUP.WithAlpha(0.4f));
    ExpectColor(layer->GetSharedMaterial()->GetColor("_Color"), Color(1, 1, 1, 0.4f));
    ExpectColor(layer->GetSharedMaterial()->GetColor("_TintColor"), SYRUP.WithAlpha(0.5f));
    // A cereal material has no base colour: its tint reads as its plain colour.
    ExpectColor(layer->GetTint(), Color(1, 1, 1, 0.4f));
}

TEST_F(CrispySquaresTest, TheSlabIsDrawnWholeUntilTheCutAcrossPartsIt) {
    const Ref<SceneObject> slab = Build(R"(<Object name="Slab" template="Prefabs/GameScene/Dessert/CrispySlab" />)");
    Step();
    const auto drawn = [&](const char* path) {
        bool any = false;
        for (const Ref<Renderer>& part : slab->FindChild(path)->GetComponentsInChildren<Renderer>())
            any = any || Testing::IsDrawn(*part);
        return any;
    };
    // Pressed and set in the freezer, the mix shows no line between the strips it is yet to be cut into.
    EXPECT_TRUE(drawn("Whole"));
    EXPECT_FALSE(drawn("Strips"));
    EXPECT_FALSE(drawn("Squares"));

    slab->GetComponent<PanSlicingSequence>()->OnSlicingSectionFinished();
    Step();
    // Cut across, it shows the pieces that it now is.
    EXPECT_FALSE(drawn("Whole"));
    EXPECT_TRUE(drawn("Strips") || drawn("Squares"));
}

/// The squares stand as they were cut, two rows of two, large enough to ice, decorate and bite one by one: together
/// a third of the screen's height high, each its own piece on the plate, and the icing's four marks each on the top of
/// one of them.
TEST_F(CrispySquaresTest, TheFourSquaresStandLargeOnTheirPlateInTwoRowsApart) {
    const Ref<SceneObject> squares =
        Build(R"(<Object name="Squares" template="Prefabs/GameScene/Dessert/CrispySquares" />)");
    const Ref<SceneObject> icing =
        Build(R"(<Object name="Icing" template="Prefabs/GameScene/IcingCanvas/CrispyIcing" />)");
    icing->SetPosition(squares->FindChild("Decorations/IcingAnchor")->GetPosition());
    Step();
    const Bounds plate = Testing::GetDrawnBounds(*squares->FindChild("Plate"));
    std::vector<Bounds> drawn;
    for (const Ref<SceneObject>& square : squares->FindChild("Decorations/Squares")->GetChildren())
        drawn.push_back(Testing::GetDrawnBounds(*square));
    ASSERT_EQ(drawn.size(), 4U);
    float low = drawn.front().GetMin().y, high = drawn.front().GetMax().y;
    for (size_t i = 0; i < drawn.size(); ++i) {
        low = std::min(low, drawn[i].GetMin().y);
        high = std::max(high, drawn[i].GetMax().y);
        // Its foot stands on the plate's face, below the far rim: not in the air over the wall behind the plate.
        EXPECT_GT(drawn[i].GetMin().y, plate.GetMin().y) << i;
        EXPECT_LT(drawn[i].GetMin().y, plate.GetMax().y - 10) << i;
        EXPECT_GT(drawn[i].GetMin().x, plate.GetMin().x) << i;
        EXPECT_LT(drawn[i].GetMax().x, plate.GetMax().x) << i;
        EXPECT_GT(drawn[i].Size.x, 150) << i;
        // Each lies apart from the others, across more than the seam that joins two parts of a bitten picture, so
        // that each stands on its own foot as it is eaten.
        for (size_t other = 0; other < i; ++other) {
            const bool isBeside = drawn[other].GetMax().x + 10 < drawn[i].GetMin().x ||
                                  drawn[i].GetMax().x + 10 < drawn[other].GetMin().x;
            const bool isBehind = drawn[other].GetMax().y + BiteLeftovers::SEAM < drawn[i].GetMin().y ||
                                  drawn[i].GetMax().y + BiteLeftovers::SEAM < drawn[other].GetMin().y;
            EXPECT_TRUE(isBeside || isBehind) << i << " and " << other;
        }
    }
    EXPECT_GT(high - low, 768.0f / 3);
    // Each mark that counts the icing lies on the top of one square, and no two on the same one.
    std::set<size_t> iced;
    for (const Ref<SceneObject>& mark : icing->FindChild("Canvas/Evaluation")->GetChildren()) {
        const Bounds box = mark->GetComponent<BoxCollider>()->GetBounds();
        const auto under = std::ranges::find_if(drawn, [&](const Bounds& square) {
            return box.GetMin().x > square.GetMin().x && box.GetMax().x < square.GetMax().x &&
                   box.GetMin().y > square.Center.y - 10 && box.GetMax().y < square.GetMax().y;
        });
        ASSERT_NE(under, drawn.end()) << mark->GetName();
        EXPECT_TRUE(iced.insert(static_cast<size_t>(under - drawn.begin())).second) << mark->GetName();
    }
}
}
