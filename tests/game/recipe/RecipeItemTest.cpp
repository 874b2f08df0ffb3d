/*
 * Builds recipe items from inline XML and checks that their paired calls reach the components
 * around them. Shadow calls go to the Shadow on the child object that the shadow attribute names,
 * and idle calls go to the InactivityObject on the item's own object. An item with neither must
 * accept the same calls quietly.
 */
#include "game/recipe/RecipeItem.h"

#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/Shadow.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::RecipeItemTests {

class RecipeItemTest : public Testing::EngineTest {};

TEST_F(RecipeItemTest, SwitchesItsOwnShadowAndIdleNudge) {
    const Ref<SceneObject> bowl = Build(R"(<Object><RecipeItem shadow="Shadow" /><InactivityObject />
        <Object name="Shadow"><Shadow /></Object></Object>)");
    const Ref<RecipeItem> item = bowl->GetComponent<RecipeItem>();
    const Ref<Shadow> shadow = item->GetShadow();
    ASSERT_TRUE(shadow) << "named by the template";

    // Deactivating shows in two flags: the shadow counts as moving and stops expanding. Activating
    // has to turn both back.
    item->DesactivateShadow();
    EXPECT_TRUE(shadow->IsMoving);
    EXPECT_FALSE(shadow->GetExpandShadow());
    item->ActivateShadow();
    EXPECT_FALSE(shadow->IsMoving);
    EXPECT_TRUE(shadow->GetExpandShadow());

    const Ref<InactivityObject> idle = bowl->GetComponent<InactivityObject>();
    item->EnableInactivityAnimation(InactivityAnimation::PULSE_ANIMATION);
    EXPECT_EQ(idle->GetInactivityAnimation(), InactivityAnimation::PULSE_ANIMATION);
    EXPECT_TRUE(idle->IsPlaying());
    item->DisableInactivityAnimation();
    EXPECT_EQ(idle->GetInactivityAnimation(), InactivityAnimation::NONE);
    EXPECT_FALSE(idle->IsPlaying());

    // Without either, both pairs do nothing.
    const Ref<RecipeItem> bare = Build("<Object><RecipeItem /></Object>")->GetComponent<RecipeItem>();
    bare->ActivateShadow();
    bare->EnableInactivityAnimation(InactivityAnimation::SHAKE_ANIMATION);
    EXPECT_FALSE(bare->GetShadow());
}

}
