#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "game/props/grease/GreaseTools.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/revealing/IcingStepView.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "support/Pictures.h"

namespace Kelto::Baking::GreaseStepTests {

/// The real empty tin and the grease tools, in a small recipe that starts right before the greasing.
class GreaseStepTest : public Testing::StepRecipeTest {
protected:
    Ref<GreaseStepViewBase> Open(const std::string& tool) {
        StartRecipe("Greasing", fmt::format(R"(
            <recipe>
              <Components><Component name="Tin" prefabName="EmptyCakeTin" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <Grease stepNickName="Grease">
                  <components><component name="Tin" tag="GreaseObject" /></components>
                  <Appliances applianceType="Grease"><Appliance name="{}" /></Appliances>
                  <VoiceOvers>
                    <IntroVoiceOver><VoiceOver path="Grease_Intro" /></IntroVoiceOver>
                    <PromptVoiceOver key="GREASING" promptTime="7"><VoiceOver path="Grease_Prompt" /></PromptVoiceOver>
                  </VoiceOvers>
                </Grease>
                <Empty stepNickName="After"><components><component name="Tin" /></components></Empty>
              </steps>
            </recipe>)",
                                            tool));
        Ref<GreaseStepViewBase> view;
        const bool playing = StepUntil([&] {
            view = GetFlow()->GetCurrentView().As<GreaseStepViewBase>();
            return view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING && view->GetRevealingTool();
        });
        return playing ? view : nullptr;
    }
};

TEST_F(GreaseStepTest, TheChildRubsTheButterOverTheTinItWearsDownAndTheGreasedTinGoesOn) {
    const Ref<GreaseStepViewBase> view = Open("Butter");
    ASSERT_TRUE(view);
    const Ref<GreaseButter> butter = view->GetRevealingTool().As<GreaseButter>();
    ASSERT_TRUE(butter);
    ASSERT_FALSE(view->GetCanvas().empty());
    const Ref<RevealingCanvas> tin = view->GetCanvas().front();
    StepSeconds(1);
    Testing::Screenshot("grease-start");

    const Vector2 middle(tin->GetObject().GetPosition());
    const float width = tin->GetObject().GetWorldScale().x;
    Press(Vector2(butter->GetObject().GetPosition()));
    MoveTo(middle + Vector2(width * 0.4f, 0), 0.3f);
    MoveTo(middle, 0.3f);
    Testing::Screenshot("grease-middle");
    ASSERT_EQ(GetNickName(), "Grease") << "one stroke is not enough";
    EXPECT_LT(butter->GetObject().GetLocalScale().x, butter->GetOriginalToolScale().x) << "the butter wears down";
    EXPECT_GT(tin->GetEvaluation()->GetPercentage(), 0);
    for (int i = 0; i < 3 && GetNickName() == "Grease"; ++i) {
        Testing::Screenshot("grease-end");
        MoveTo(middle + Vector2(width * 0.4f, 10), 0.4f);
        MoveTo(middle - Vector2(width * 0.4f, -10), 0.4f);
    }
    Release();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "the greased tin goes on";
}

}
