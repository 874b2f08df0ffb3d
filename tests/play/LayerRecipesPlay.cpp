/*
 * Each recipe named at the bottom becomes a test of its own, registered before main runs. The test
 * boots a flow that holds just a menu, loads its recipe directly, then plays whichever step view
 * is current until none is left.
 */
#include "game/recipe/RecipeManager.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;

namespace {

constexpr const char* FLOW = R"(
    <flow>
      <view key="MAIN_MENU" name="TestRecipeMenu" trackTelemetry="false" />
      <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
    </flow>)";

/// A small layered recipe, started straight away and played by the touch scripts alone, step after step, until it
/// leaves its steps. Pictures go to "build/shots/<recipe>/".
class LayerRecipePlay : public RecipePlayer {
public:
    // The base is initialised before m_Key, so it takes a copy; moving the string there would
    // leave m_Key without the name to load.
    explicit LayerRecipePlay(std::string recipe) : RecipePlayer(recipe, false), m_Key(std::move(recipe)) {}

    void TestBody() override {
        Boot(FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(m_Key));
        WaitForFlow();
        int count = 0;
        for (Ref<RecipeStepViewBase> view = GetStepView(); view && !HasFatalFailure(); view = GetStepView()) {
            ASSERT_TRUE(StepUntil([&] {
                return !view || view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING;
            })) << "a step never began";
            const std::string name = fmt::format("{:02}-{}", ++count, view->GetRecipeStep()->GetStepNickName());
            Shot(name, "1-start");
            PlayStep(view, name);
            // The reference reads as null once the step's view is gone, which marks the step's
            // end.
            ASSERT_TRUE(StepUntil([&] { return !view; }, 20)) << "the step " << name << " never ended";
            WaitForFlow();
        }
        // Had no step come up, the loop would be skipped and the menu check alone could still
        // pass.
        EXPECT_GT(count, 1);
        EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    }

private:
    std::string m_Key;
};

const bool s_Registered = [] {
    for (const char* recipe : {"TestSundae", "TestLayerCake", "TestFruitSalad"})
        testing::RegisterTest("PlayLayers", recipe, nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> LayerRecipePlay* { return new LayerRecipePlay(recipe); });
    return true;
}();

}

}
