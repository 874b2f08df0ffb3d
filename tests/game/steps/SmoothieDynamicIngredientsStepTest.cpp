#include "engine/physics/BoxCollider.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/IngredientObject.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/SmoothieDynamicIngredientsStepView.h"

namespace Kelto::Baking::SmoothieDynamicIngredientsStepTests {

/// A small jar that holds two layers of the smoothie's add-ins, whatever the step's count rule says.
class SmoothieDynamicIngredientsStepTest : public Testing::StepRecipeTest,
                                           public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        WriteContent("resources/Prefabs/GameScene/Bowl/TestJar.xml", R"(
            <Object name="TestJar">
              <SmoothieBowl addIngredientAnchor="AddAnchor" draggingZone="Zone" />
              <BlenderContentController bowlContents="Content" blenderLayerController="Layers" />
              <Object name="Zone" position="0 40 0"><BoxCollider size="300 420 1" /></Object>
              <Object name="AddAnchor" position="0 250 -40" />
              <Object name="Content"><ScalableMixture liquidVolume="Liquid" powderVolume="Powder" />
                <Object name="Liquid"><VolumeMixingBowl /></Object><Object name="Powder"><VolumeMixingBowl /></Object>
              </Object>
              <Object name="Layers"><BlenderLayerController minLayer="Bottom" maxLayer="Top" />
                <Object name="Bottom" position="0 -140 0" /><Object name="Top" position="0 10 0" /></Object>
            </Object>)");
        StartRecipe("Smoothie", fmt::format(R"(
            <recipe>
              <Components><Component name="Jar" prefabName="TestJar" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <SmoothieDynamicIngredients stepNickName="Picks" prefabPath="Ingredient" {}>
                  <components><component name="Jar" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="SmoothieAddIns">
                    <ScrollItem name="Chia" /><ScrollItem name="Honey" /><ScrollItem name="Spinach" /></ScrollData></Tray>
                </SmoothieDynamicIngredients>
                <Empty stepNickName="After"><components><component name="Jar" /></components></Empty>
              </steps>
            </recipe>)",
                                            GetParam()));
        m_View = WaitForScreen<SmoothieDynamicIngredientsStepView>();
        ASSERT_TRUE(m_View);
    }

    bool IsOver() const { return !m_View || m_View->GetRecipeStep()->GetStepNickName() != "Picks"; }

    /// "end" once the step has finished, "tray" when the tray is back for another pick.
    std::string PickAndDrop(const std::string& id) {
        StepSeconds(0.6f);
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        std::optional<Vector2> at;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                at = Vector2(container->GetObject().GetPosition());
        if (!at) return "no " + id;
        Tap(*at);
        if (!StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 2)) return "no pick";
        const Ref<IngredientObject> picked = m_View->GetSelectedIngredientObject();
        if (!StepUntil([&] { return picked->IsActive(); }, 5)) return "not ready";
        Press(Vector2(picked->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(Vector2(m_View->BowlInView()->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
        Release();
        if (!StepUntil([&] { return !picked; }, 10)) return "stays";
        if (!StepUntil([&] { return IsOver() || !m_View->IsItemSelected(); }, 4)) return "stuck";
        return IsOver() ? "end" : "tray";
    }

    Ref<SmoothieDynamicIngredientsStepView> m_View;
};

TEST_P(SmoothieDynamicIngredientsStepTest, TheStepEndsWhenTheJarIsFullWhateverTheCount) {
    EXPECT_FALSE(m_View->IsJarFull());
    EXPECT_EQ(PickAndDrop("Chia"), "tray") << "room for another layer, though the count may be reached";
    EXPECT_EQ(PickAndDrop("Honey"), "end") << "the jar is full, though the count may call for more";
}

INSTANTIATE_TEST_SUITE_P(Rules, SmoothieDynamicIngredientsStepTest,
                         testing::Values(R"(numberToAdd="1")", R"(numberToAdd="5")", ""));

}
