/*
 * Draws a debug window over a rendered scene and drives it with fed mouse input. The fixture
 * subscribes its drawing method to DebugGui::Drawn, and the controls are declared anew on each
 * pass, where a button returns true if it was clicked. Tests change the fixture's fields to steer
 * the next pass, then read the clicks, the item areas or a screenshot.
 */
#include "engine/debug/DebugGui.h"

#include "support/DebugWindows.h"
#include "support/RenderTest.h"

namespace Testing {
namespace {

class DebugGuiTest : public RenderTest, public Tracked {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The screenshot test looks for this colour where no control covers the scene.
        AddCamera()->SetBackgroundColor({0.6f, 0.8f, 0.9f});
        DebugGui::Drawn.Add(this, &DebugGuiTest::DrawControls);
    }

    void DrawControls() {
        // One GUI unit becomes two screen pixels, so sizes given here are half of those measured
        // in the tests.
        DebugGui::SetScale({2, 2});
        DebugGui::Label({0, 0, 512, 20}, "16.7 ms (60 fps)", {.Tint = {0, 0, 0.5f}});
        if (DebugGui::Button({420, 0, 90, 36}, "Open\nWindow")) Clicks += "open ";
        // Dragging the title writes the new position back into Place, so the field must outlive
        // the pass.
        DebugGui::Window("log", "Console", Place, [&] {
            DebugGui::Row([&] {
                if (DebugGui::Button("Clear")) Clicks += "clear ";
                if (DebugGui::Button("Locked", {}, false)) Clicks += "locked ";
                DebugGui::FlexibleSpace();
                if (DebugGui::Button("<color=red>Hide</color>", {60, 0})) Clicks += "hide ";
            });
            DebugGui::ScrollView("lines", ShowsEnd, [&] {
                DebugGui::Box([&] { DebugGui::ProgressBar(0.4f, "40%", 24); });
                for (int line = 0; line < 30; ++line)
                    DebugGui::Label(fmt::format("<b>Line:</b> {}", line));
                // Thrown from inside nested row, scroll and window calls, so that all of them have
                // to be unwound.
                if (Throws) throw Error("Broken tab");
            });
        });
    }

    // Draws afresh before searching, since areas are those of the latest pass. The text must be on
    // show and given with its markup.
    static Rect AreaOf(std::string_view text) {
        ReadDebugTexts();
        return std::ranges::find(DebugGui::GetItems(), text, &DebugGui::Item::Text)->Area;
    }

    // A pass runs after each change, so that the controls see press, move and release one by one.
    static void DragMouse(Vector2 from, Vector2 to) {
        InputFeed::MouseMove(from);
        InputFeed::MouseButton(true);
        ReadDebugTexts();
        InputFeed::MouseMove(to);
        ReadDebugTexts();
        InputFeed::MouseButton(false);
        ReadDebugTexts();
    }

    Rect Place{50, 50, 400, 300};
    bool ShowsEnd = false;
    bool Throws = false;
    std::string Clicks;
};

TEST_F(DebugGuiTest, DrawsOverTheGameAndTakesClicks) {
    for (const char* caption : {"Hide", "Locked", "Open", "Clear"})
        ClickDebugButton(caption);
    // The disabled button leaves no trace, and the order is that of the clicks.
    EXPECT_EQ(Clicks, "hide open clear ");
    // The window ends at 50 + 400 = 450 units, which is pixel 900, less a small margin.
    EXPECT_NEAR(AreaOf("<color=red>Hide</color>").GetMax().x, 900, 12);

    const ScreenPicture picture = Screenshot("debug-windows");
    const Rect bar = AreaOf("40%");
    // Subtracting half the 1024 by 768 screen turns a corner-based position into one measured from
    // the centre. Twenty pixels in lies within the filled 40 percent.
    EXPECT_THAT(picture.At(bar.GetMin() + Vector2(20, 20) - Vector2(512, 384)), IsColor(BLUE));
    EXPECT_THAT(picture.At({-490, -360}), IsColor({0.6f, 0.8f, 0.9f}));
}

TEST_F(DebugGuiTest, DraggingMovesAWindowOrScrollsItsList) {
    const Vector2 title = AreaOf("Console").GetCenter();
    DragMouse(title, title + Vector2(40, -20));
    // The drag of 40 by -20 pixels is 20 by 10 units. The y sign flips because the mouse counts
    // upwards and the window downwards.
    EXPECT_EQ(Place, (Rect{70, 60, 400, 300}));

    const Rect line = AreaOf("<b>Line:</b> 5");
    DragMouse(line.GetCenter(), line.GetCenter() + Vector2(0, 100));
    EXPECT_NEAR(AreaOf("<b>Line:</b> 5").y, line.y + 100, 1);
    EXPECT_EQ(Place, (Rect{70, 60, 400, 300}));

    ShowsEnd = true;
    // The window ends 360 units or 720 pixels from the top, and so 48 from the bottom, where the
    // last line must now be.
    EXPECT_NEAR(AreaOf("<b>Line:</b> 29").y, 768 - 720, 30);
}

TEST_F(DebugGuiTest, AnErrorInsideAWindowLeavesTheRestWorking) {
    Throws = true;
    ClickDebugButton("Clear");
    EXPECT_EQ(Clicks, "clear ");
    // The error may be logged again on each pass, so the count is not fixed.
    EXPECT_GT(TakeLog("Broken tab"), 0);
}

}
}
