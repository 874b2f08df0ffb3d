#pragma once

#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"

#include <functional>
#include <string>

namespace Testing {

/// The flow of the step tests: a menu to end on, a pause popup, and a way back.
inline constexpr const char* STEP_FLOW = R"(
    <flow>
      <view key="MAIN_MENU" name="TestRecipeMenu" trackTelemetry="false" />
      <view key="TEST_PAUSE" name="TestRecipePause" trackTelemetry="false" />
      <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
      <action key="TEST_PAUSE" view="TEST_PAUSE" popup="true" />
      <action key="TEST_STEP_BACK"><parameter key="STEP_NAVIGATION_KEY">PREVIOUS_STEP</parameter></action>
    </flow>)";

/// The real flow, with a test recipe of its own that starts right before the steps under test.
class StepRecipeTest : public FlowTest {
protected:
    /// Writes the recipe under its name and plays it.
    void StartRecipe(const std::string& name, const std::string& recipe) {
        WriteContent("resources/XML/Recipes/" + name + ".xml", recipe);
        PlayRecipe(name);
    }

    /// Starts the game on the recipe of that name and goes past its first step.
    void PlayRecipe(const std::string& name) {
        Boot(STEP_FLOW);
        ASSERT_TRUE(Kelto::Baking::RecipeManager::Instance()->LoadRecipe(name));
        WaitForFlow();
        NextStep();
    }

    void NextStep() {
        Kelto::Baking::RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
    }

    /// The step screen of that kind once it plays, or null.
    template <class T>
    Engine::Ref<T> WaitForScreen() {
        Engine::Ref<T> view;
        const bool playing = StepUntil([&] {
            view = GetFlow()->GetCurrentView().As<T>();
            return view && view->GetStepState() == Kelto::Baking::RecipeStepViewBase::eStepState::PLAYING;
        });
        return playing ? view : nullptr;
    }

    /// Waits for the hand that carried an item's picture to come again, takes the item where the hand holds it and
    /// moves it a little: the item must stay under the finger. The finger is left down, a little beside where it took.
    void TakeWhereTheHandHoldsIt(const Engine::SceneObject& view, const std::function<Engine::Vector2()>& picture,
                                 const HandCarry& carry, const std::string& what) {
        ASSERT_TRUE(StepUntil(
            [&] {
                const std::optional<Engine::Vector2> finger = FindDrawnFinger(view);
                return finger && glm::distance(*finger, carry.PressedAt) > carry.Furthest * 0.6f;
            },
            15))
            << "the hand did not come again";
        const Engine::Vector2 takenAt = picture() - carry.Grip;
        Press(takenAt);
        MoveTo(takenAt + Engine::Vector2(-10, 0), 0.1f);
        EXPECT_LT(glm::distance(picture() - (takenAt + Engine::Vector2(-10, 0)), carry.Grip), 6)
            << "taken where the hand held it, the " << what << " jumped back away from the finger";
    }

    /// The current step's nickname, or the view's key outside the steps.
    static std::string GetNickName() {
        const Engine::Ref<Kelto::Baking::RecipeStepViewBase> view =
            GetFlow()->GetCurrentView().As<Kelto::Baking::RecipeStepViewBase>();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }
};

}
