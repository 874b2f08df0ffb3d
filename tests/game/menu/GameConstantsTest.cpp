/*
 * Checks the lookups that give a request type its category and tray atlas path and that say
 * whether a type fits a recipe, then that a message box without an action dismisses itself. The
 * lookups are called straight away with no game booted, while the message box test boots a tiny
 * flow whose HOME view is where closing the box must lead back to.
 */
#include "engine/ui/RectTransform.h"
#include "framework/ui/widgets/KUIText.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/DoughvaleUtilities.h"
#include "support/FlowTest.h"

namespace Testing {

using Doughvale::DoughvaleConstants;
using Doughvale::GenericFunctions;
using Engine::RectTransform;
using Engine::Ref;
using Engine::SceneObject;

TEST(GameConstants, RequestTypesHaveTheirCategoryAtlasAndRecipeRules) {
    struct Case {
        const char* type;
        const char* category;
        const char* path;
    };
    // FLOWERS and JUICE belong to a category of another name, while ICING and PUDDING are their
    // own category and have an empty path.
    for (const Case& row :
         {Case{"FLOWERS", "DECORATION", "SpriteAtlases/Tray/Icons/Decoratives/Decorations/DecorationsData"},
          Case{"JUICE", "FLAVOR", "SpriteAtlases/Tray/Icons/JuiceIcons/JuiceIconsData"}, Case{"ICING", "ICING", ""},
          Case{"PUDDING", "PUDDING", ""}}) {
        EXPECT_EQ(DoughvaleConstants::GetCategory(row.type), row.category) << row.type;
        EXPECT_EQ(DoughvaleConstants::GetRewardPath(row.type), row.path) << row.type;
    }
    // The recipe decides as well as the pair: the same FRUIT and FRUIT_FILLING are refused here
    // and accepted for FruitPops.
    EXPECT_FALSE(DoughvaleConstants::IsValidTypeInRecipe("FRUIT", "FRUIT_FILLING", "PometteTarvelle2"));
    EXPECT_TRUE(DoughvaleConstants::IsValidTypeInRecipe("FRUIT", "FRUIT_FILLING", "FruitPops"));
    EXPECT_TRUE(DoughvaleConstants::IsValidTypeInRecipe("FLAVOR", "FOOD_COLOURING", "Cupcakes2"));
    EXPECT_FALSE(DoughvaleConstants::IsValidTypeInRecipe("FLAVOR", "JUICE", "Cupcakes2"));
    EXPECT_TRUE(DoughvaleConstants::IsValidTypeInRecipe("FRUIT", "ANYTHING", "Cupcakes2")) << "no rule for the pair";
}

class GameMessageBoxTest : public FlowTest {};

TEST_F(GameMessageBoxTest, AMessageBoxWithoutAnActionClosesItself) {
    // The flow declares HOME alone, so the DIALOG_PROMPT seen below comes from the popup call.
    Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
    Go("GO_HOME");
    GenericFunctions::ShowPhotosRestrictedPopup();
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    const Ref<SceneObject> confirm = SceneObject::Find("DialogPrompt/Canvas/Card/Buttons/Confirm");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->GetComponentInChildren<Kelto::UI::KUIText>()->GetText(), "OK");
    Tap(confirm->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME");
}

}
