/*
 * Follows one batter picture through the life of the bowl it names: not registered, registered but
 * empty, coloured, then erased. The same batter and bowl serve throughout, so the order of the
 * stages matters, and a Step after each change lets the batter take it up before its material's
 * colour is read.
 */
#include "game/props/desserts/BatterTint.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/ItemsFixture.h"
#include "game/items/bowls/Bowl.h"

namespace Kelto::Baking::ItemsTests {

class BatterTintTest : public ItemsTest {
protected:
    static Color Tint(const Ref<SceneObject>& batter) {
        return batter->FindChild("Picture")->GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_Color");
    }
};

TEST_F(BatterTintTest, ASpoonfulFollowsItsBowlWhileItShowsAndKeepsItsOwnColourWithoutOne) {
    m_Manager->AddIngredientToRecipe("FoodColoringBlue", 4, eIngredientUnit::DROP);
    const Ref<Bowl> bowl = Build("<Object><Bowl /></Object>")->GetComponent<Bowl>();
    Step();
    const Ref<SceneObject> batter = Build(R"(<Object><BatterTint bowl="Mixing" sprites="Picture" />
        <Object name="Picture"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        </Object>)");
    Step();
    EXPECT_EQ(Tint(batter), Color::White()) << "no bowl of that id yet: its own colour";

    m_Manager->GetBowlsInRecipe()["Mixing"] = bowl;
    Step();
    EXPECT_EQ(Tint(batter), Color::White()) << "the bowl is still empty";

    // Shown before the colouring went in, it takes the new colour without being shown again.
    bowl->AddFoodColoring("FoodColoringBlue", 4);
    // Without this, a bowl whose average stayed white would let the next comparison pass with a
    // batter that was never tinted.
    ASSERT_NE(bowl->GetAverageTint(), Color::White());
    Step();
    EXPECT_EQ(Tint(batter), bowl->GetAverageTint());

    m_Manager->GetBowlsInRecipe().erase("Mixing");
    // Read after the erase but before the step, so it still holds the blue that the step must
    // leave alone.
    const Color last = Tint(batter);
    Step();
    EXPECT_EQ(Tint(batter), last) << "the bowl's last colour stays once the bowl is gone";
}

}
