/*
 * Builds a small canvas from XML, checks the rectangle its box is given, then takes a screenshot
 * and samples one point inside the box, so that layout and drawing both run once end to end.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"

namespace Testing {
namespace {

TEST_F(UiTest, Smoke) {
    const auto root = BuildCanvas(R"(
      <Object name="Box"><RectTransform anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="100 100" sizeDelta="200 100" /><Image color="#FF0000" /></Object>
      <Object name="Label"><RectTransform sizeDelta="400 100" /><Text text="Hello &lt;b&gt;cake&lt;/b&gt;" fontSize="40" color="#FFFFFF" /></Object>)");
    EXPECT_EQ(RectOf(root, "Box"), (Rect{100, 100, 200, 100}));
    const ScreenPicture picture = Screenshot("ui-smoke");
    EXPECT_THAT(picture.At(AtPixel({150, 150})), IsColor(RED));
}

}
}
