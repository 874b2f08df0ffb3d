/*
 * Builds a one-dessert recipe around a decorating step and offers the moves to play through it.
 * Play writes the cupcake's prefab first, since the recipe it then starts names that prefab, and
 * sets the given step between Before and After. WaitForStep and GoBack then move through the
 * flow's views by nickname or pause menu.
 */
#pragma once

#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "game/steps/StepRecipeFixture.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::FinishingTests {

/// A cupcake whose edible art sits under its decorating anchor, as every dessert's does, between two empty steps. The
/// dessert's own attributes, when given, go on its component.
class FinishingTest : public Testing::StepRecipeTest {
protected:
    // The step and the children are pasted in as whole XML text, and the attributes fill the
    // Dessert tag. An argument left empty adds nothing to the prefab.
    void Play(std::string_view step, std::string_view dessertChildren = {}, std::string_view cakeLayer = "Eatable",
              std::string_view besideDecorations = {}, std::string_view dessertAttributes = {}) {
        WriteContent("resources/Prefabs/GameScene/Dessert/TestCupcake.xml",
                     fmt::format(R"(
            <Object name="TestCupcake"><Dessert decoratingAnchor="Decorations" {} />
              <Object name="Decorations">
                <Object name="Cake" layer="{}" scale="1.6 1.6 1"><KeltoSprite
                  atlasData="SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData" currentSprite="Cupcakes2" />
                </Object>{}
              </Object>{}
            </Object>)",
                                 dessertAttributes, cakeLayer, dessertChildren, besideDecorations));
        StartRecipe("Finishing", fmt::format(R"(
            <recipe>
              <Components><Component name="Cupcake" prefabName="TestCupcake" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="Cupcake" /></components></Empty>
                {}
                <Empty stepNickName="After"><components><component name="Cupcake" /></components></Empty>
              </steps>
            </recipe>)",
                                             step));
    }

    static Ref<RecipeStepViewBase> GetStepView() { return GetFlow()->GetCurrentView().As<RecipeStepViewBase>(); }
    // Falls back on the view's key when the current view is no recipe step or has no step yet, so
    // a wait can go on polling between screens.
    static std::string GetNickName() {
        const Ref<RecipeStepViewBase> view = GetStepView();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }
    template <class T>
    Ref<T> WaitForStep(const std::string& nickName) {
        // A timeout of ten seconds records a failure but does not stop the test, so the caller
        // must check the reference it gets back.
        EXPECT_TRUE(StepUntil([&] { return GetNickName() == nickName; }, 10)) << "stuck on " << GetNickName();
        WaitForFlow();
        return GetStepView().As<T>();
    }
    void GoBack() {
        Go("TEST_PAUSE");
        Go("TEST_STEP_BACK");
        WaitForFlow();
    }
};

}
