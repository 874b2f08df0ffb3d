/*
 * Loads the UiWidgets scene once and drives it as a player would, in a single test over a small
 * fixture. It lays the scene out at two window shapes, then taps and drags widgets at places read
 * from their laid-out rectangles, so a widget that moves needs no new coordinates here. The steps
 * share one scene, and the touches run at the wider shape, which the loop leaves behind.
 */
#include "engine/platform/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/RenderTest.h"

namespace Testing {
namespace {

class WidgetSceneTest : public RenderTest {
protected:
    static Rect RectOf(std::string_view path) {
        return SceneObject::Find(path)->GetComponent<RectTransform>()->GetWorldRect();
    }
};

TEST_F(WidgetSceneTest, EveryWidgetFitsTheMiddleAtBothShapesAndAnswersTouches) {
    Scenes::Load("UiWidgets");
    for (const auto& [name, size] :
         {std::pair("ui-widgets-4x3", Vector2Int(1024, 768)), std::pair("ui-widgets-19x9", Vector2Int(1664, 768))}) {
        Window::Resize(size);
        Step(2);
        Screenshot(name);
        for (const char* path : {"Canvas/Panel", "Canvas/Shelf", "Canvas/Keepsake", "Canvas/Timer"}) {
            const Rect area = RectOf(path);
            // The bounds are the 1024 x 768 middle around the origin. At 1664 wide that leaves 320
            // units on either side which these four must stay out of.
            EXPECT_GE(area.x, -512) << path;
            EXPECT_LE(area.GetMax().x, 512) << path;
            EXPECT_GE(area.y, -384) << path;
            EXPECT_LE(area.GetMax().y, 384) << path;
        }
        EXPECT_FLOAT_EQ(RectOf("Canvas/Backdrop").width, size.x) << "the backdrop fills the screen";
        EXPECT_FLOAT_EQ(RectOf("Canvas/Timer").width, 150);
    }

    const auto cherries = SceneObject::Find("Canvas/Panel/Toppings/Cherries")->GetComponent<Toggle>();
    Tap(RectOf("Canvas/Panel/Toppings/Cherries/Box").GetCenter());
    EXPECT_TRUE(cherries->IsOn());
    EXPECT_FALSE(SceneObject::Find("Canvas/Panel/Toppings/Sprinkles")->GetComponent<Toggle>()->IsOn());

    const Rect track = RectOf("Canvas/Panel/Oven/Slide");
    Tap({track.x + track.width * 0.2f, track.GetCenter().y});
    EXPECT_EQ(SceneObject::Find("Canvas/Panel/Oven")->GetComponent<Slider>()->GetValue(), 1);

    // Copied before the drag, as the position that the scrolled grid is measured against.
    const Rect grid = RectOf("Canvas/Shelf/View/Grid");
    Drag(RectOf("Canvas/Shelf/View").GetCenter(), RectOf("Canvas/Shelf/View").GetCenter() + Vector2(0, 120), 0.3f);
    EXPECT_GT(RectOf("Canvas/Shelf/View/Grid").y, grid.y + 60) << "the shelf scrolls";

    Tap(RectOf("Canvas/Panel/Flavour").GetCenter());
    Step(10);
    Screenshot("ui-widgets-open");
    const auto dropdown = SceneObject::Find("Canvas/Panel/Flavour")->GetComponent<Dropdown>();
    ASSERT_TRUE(dropdown->IsExpanded());
}

}
}
