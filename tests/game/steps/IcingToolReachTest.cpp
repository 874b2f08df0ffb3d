#include "engine/physics/Collider.h"
#include "game/props/appliances/ApplianceMenu.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/revealing/DoughvaleIcingStepView.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "game/steps/revealing/RevealingTool.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <optional>

namespace Kelto::Baking::IcingToolReachTests {

/// A dessert's icing step: its recipe and how many steps come before it.
struct IcingStep {
    const char* Recipe;
    int StepsBefore;
};

/// The tablet's screen and a tall phone's.
const Engine::Vector2Int SCREENS[] = {{1024, 768}, {1560, 720}};

/// Each icing dessert with each tool of its choice, at each screen: the place of the tool in the choice is the bag's,
/// the pen's or the press's.
class IcingToolReachTest : public Testing::StepRecipeTest,
                           public testing::WithParamInterface<std::tuple<IcingStep, int, Engine::Vector2Int>> {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        Options.WindowSize = std::get<2>(GetParam());
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(std::get<0>(GetParam()).Recipe));
        WaitForFlow();
        // The steps before are passed with the first tool of each choice, which later steps may use again.
        for (int step = 0; step < std::get<0>(GetParam()).StepsBefore; ++step) {
            Choose(0);
            NextStep();
        }
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }, 10)) << "no choice of tools";
        Choose(std::get<1>(GetParam()));
        ASSERT_TRUE(StepUntil([this] {
            return (m_View = GetFlow()->GetCurrentView().As<DoughvaleIcingStepViewBase>()) &&
                   m_View->GetRevealingTool();
        }));
        StepSeconds(1.5f);
    }

    /// Takes the tool at that place of the choice of tools, when one shows.
    void Choose(int tool) {
        StepSeconds(0.5f);
        if (GetViewKey() != "APPLIANCE_MENU") return;
        WaitForFlow();
        const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
        ASSERT_TRUE(menu);
        Tap(Vector2(menu->GetButtons().at(tool)->GetObject().GetPosition()));
        WaitForFlow();
    }

    /// The part of the dessert that takes icing, as the canvases' touch areas span it, up to the top of the dessert
    /// drawn.
    std::optional<Engine::Bounds> IcingArea() const {
        std::optional<Engine::Bounds> area;
        Ref<RecipeItem> dessert;
        for (const Ref<RevealingCanvas>& canvas : m_View->GetCanvas())
            if (const Ref<Collider> zone = canvas ? canvas->GetObject().GetComponent<Collider>() : nullptr) {
                if (!area)
                    area = zone->GetBounds();
                else
                    area->Encapsulate(zone->GetBounds());
                if (!dessert) dessert = canvas->GetObject().GetComponentInParent<RecipeItem>();
            }
        if (area && dessert) {
            const float top =
                Testing::GetDrawnBounds(dessert->GetObject(), Testing::eDrawnParts::OwnPicture).GetMax().y;
            if (top < area->GetMax().y)
                area = Engine::Bounds::FromMinMax(area->GetMin(), {area->GetMax().x, top, area->GetMax().z});
        }
        return area;
    }

    Ref<DoughvaleIcingStepViewBase> m_View;
};

TEST_P(IcingToolReachTest, TheToolHeldAlongTheBackOfTheIcingIsSeenWholeUnderTheTopOfTheScreen) {
    const std::optional<Engine::Bounds> area = IcingArea();
    ASSERT_TRUE(area) << "nothing to ice";
    // A child ices the back edge too, from one side to the other.
    const float back = area->GetMax().y - 6;
    const float left = area->GetMin().x + 10, right = area->GetMax().x - 10;
    std::vector<std::string> faults;
    Press({left, back});
    for (int step = 0; step <= 20; ++step) {
        MoveTo({left + (right - left) * static_cast<float>(step) / 20, back}, 0.05f);
        for (const std::string& fault : Testing::FindHeldToolsCutByTop())
            if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(fault);
    }
    if (!faults.empty()) Testing::Screenshot("icing-tool-cut-by-top");
    Release();
    EXPECT_THAT(faults, testing::IsEmpty()) << "the finger along the back of the icing, at " << back;
    // Let go, it stands up again.
    StepSeconds(1);
    EXPECT_EQ(m_View->GetRevealingTool()->GetToolVisual()->GetLocalAngle(), 0);
}

std::string NameOf(const testing::TestParamInfo<std::tuple<IcingStep, int, Engine::Vector2Int>>& info) {
    static const char* const TOOLS[] = {"Bag", "Pen", "Press"};
    const Engine::Vector2Int screen = std::get<2>(info.param);
    return fmt::format("{}{}_{}x{}", std::get<0>(info.param).Recipe, TOOLS[std::get<1>(info.param)], screen.x,
                       screen.y);
}

INSTANTIATE_TEST_SUITE_P(Desserts, IcingToolReachTest,
                         testing::Combine(testing::Values(IcingStep{"ChocolateCake2", 8},
                                                          IcingStep{"BerryDoughnuts", 6}, IcingStep{"BerrySmoothie", 6},
                                                          IcingStep{"CrispySquares", 10}),
                                          testing::Values(0, 1, 2), testing::ValuesIn(SCREENS)),
                         NameOf);

}
