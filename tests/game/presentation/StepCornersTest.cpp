#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "support/Drawn.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

#include <fmt/format.h>

#include <algorithm>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Vector2;

namespace {

/// The step's top left corner on each screen shape: the home button in the corner, Pomette's window beside it.
struct Shape {
    const char* Name;
    Engine::Vector2Int Size;
};

class StepCornersTest : public ManualEngineTest, public testing::WithParamInterface<Shape> {};

/// The middle of the kitchen, where the large desserts and the appliances stand, and how high the tallest of them,
/// the freezer, reaches up the wall.
constexpr float MIDDLE_HALF_WIDTH = 300;
constexpr float TALLEST_TOP = 180;

}

TEST_P(StepCornersTest, TheHomeButtonKeepsItsCornerAndPometteStandsBesideItClearOfTheDessert) {
    Options.WindowSize = GetParam().Size;
    Start();
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    const auto panel =
        Engine::Instantiate(Engine::Resources::Load<Engine::SceneObject>("Prefabs/GameScene/PausePanelContainer"));
    const auto puppet =
        Engine::Instantiate(Engine::Resources::Load<Engine::SceneObject>("Prefabs/VOController/VOAnimation"))
            ->GetComponent<SpriteVOAnimation>();
    puppet->Display();
    StepSeconds(1.5f);
    const float halfWidth = 384.0f * static_cast<float>(GetParam().Size.x) / static_cast<float>(GetParam().Size.y);

    const Engine::Bounds home = GetDrawnBounds(*panel->FindChild("HomeButton"));
    EXPECT_LT(home.GetMin().x + halfWidth, 60)
        << "the home button stands " << home.GetMin().x + halfWidth << " from the screen's left edge";
    const Engine::Bounds pomette = GetDrawnBounds(puppet->GetSprite()->GetObject());
    EXPECT_GT(pomette.GetMin().x, home.GetMax().x) << "Pomette's window is drawn over the home button";
    EXPECT_LT(pomette.GetMax().y, 384) << "her hat is cut off by the top of the screen";
    if (pomette.GetMax().x > -MIDDLE_HALF_WIDTH) {
        EXPECT_GT(pomette.GetMin().y, TALLEST_TOP)
            << fmt::format("her window reaches down to {:.0f} over the middle of the kitchen, to {:.0f}",
                           pomette.GetMin().y, pomette.GetMax().x);
    }
}

TEST_P(StepCornersTest, TheCustomersPortraitKeepsClearOfTheWallClockAndOnTheScreen) {
    Options.WindowSize = GetParam().Size;
    Start();
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    const auto panel =
        Engine::Instantiate(Engine::Resources::Load<Engine::SceneObject>("Prefabs/GameScene/PausePanelContainer"));
    // With no order open the card puts itself away; shown here, its bubble comes down to where it is seen.
    const auto card = panel->FindChild("MiniCard");
    const auto bubble = panel->FindChild("MiniCard/PortraitBubble");
    ASSERT_TRUE(card && bubble);
    card->SetActive(true);
    StepSeconds(1);
    const float halfWidth = 384.0f * static_cast<float>(GetParam().Size.x) / static_cast<float>(GetParam().Size.y);
    const Engine::Bounds drawn = GetDrawnBounds(*bubble);
    const Vector2 rest(drawn.Center);
    const Vector2 half(drawn.GetExtents());
    ASSERT_GT(half.x, 40) << "the portrait's frame draws nothing";
    EXPECT_LT(rest.x + half.x, halfWidth) << "the portrait's frame is cut off by the screen's right edge";
    EXPECT_LT(rest.y + half.y, 384) << "the portrait's frame is cut off by the top of the screen";

    // The clock on the kitchen's wall, in the top right of the backdrop: where a screen shows it, the portrait hangs
    // beside it, not over it.
    const Vector2 clock(742, 200);
    constexpr float CLOCK_RADIUS = 52;
    if (clock.x - CLOCK_RADIUS < halfWidth) {
        const Vector2 nearest(std::clamp(clock.x, rest.x - half.x, rest.x + half.x),
                              std::clamp(clock.y, rest.y - half.y, rest.y + half.y));
        EXPECT_GT(glm::length(nearest - clock), CLOCK_RADIUS)
            << fmt::format("the portrait at {:.0f}, {:.0f} is drawn over the wall clock", rest.x, rest.y);
    }
}

TEST_P(StepCornersTest, TheKitchenWallShowsNothingRightUnderTheHomeButton) {
    Options.WindowSize = GetParam().Size;
    Start();
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    Build(
        R"(<Object position="0 0 20"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>)");
    const auto panel =
        Engine::Instantiate(Engine::Resources::Load<Engine::SceneObject>("Prefabs/GameScene/PausePanelContainer"));
    StepSeconds(1);
    const Engine::Bounds home = GetDrawnBounds(*panel->FindChild("HomeButton"));
    const ScreenPicture picture = Screenshot("step-corner-wall");

    // Where the button keeps to the corner of a wide screen, the wall's own pictures hang clear of it: one hung right
    // under it, its string and nail hidden behind the button, read as a card that belonged to the button. Just under
    // the button there is only the striped wallpaper, whose blue is high in both its stripes.
    constexpr float ROOM = 24;
    constexpr float WALLPAPER_LEAST_BLUE = 0.79f;
    for (float y = home.GetMin().y - ROOM; y < home.GetMin().y - 2; y += 3)
        for (float x = home.GetMin().x; x <= home.GetMax().x; x += 3) {
            const Engine::Color seen = picture.At({x, y});
            ASSERT_GT(seen.b, WALLPAPER_LEAST_BLUE)
                << fmt::format("something other than the wallpaper is drawn at {:.0f}, {:.0f}, just under the home "
                               "button, whose foot is at {:.0f}",
                               x, y, home.GetMin().y);
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, StepCornersTest,
                         testing::Values(Shape{"Tablet", {1024, 768}}, Shape{"Wide", {1366, 768}},
                                         Shape{"TallPhone", {1664, 768}}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.Name); });

}
