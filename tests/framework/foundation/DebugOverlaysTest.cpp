/*
 * Checks the text that the debugging components draw over the screen. Build makes the components
 * from XML, Step runs frames, and DrawTexts draws a screen and reads back what DebugGui collected.
 * The overlays also react to the mouse while drawing, so a click has to be spread over several
 * drawings.
 */
#include "engine/debug/DebugGui.h"
#include "engine/platform/SettingsFile.h"
#include "framework/foundation/Kelto.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::DebugOverlaysTests {

using testing::ElementsAre;
using DebugOverlays = Testing::EngineTest;

std::vector<std::string> DrawTexts() {
    Testing::DrawScreen();
    std::vector<std::string> texts;
    for (const DebugGui::Item& item : DebugGui::GetItems())
        texts.push_back(item.Text);
    return texts;
}

TEST_F(DebugOverlays, ShowOnlyInDevelopmentBuildsAndCanBeSwitchedOff) {
    Build("<Object name='Debug'><Camera backgroundColor='#FFF3E0'/><FPSDisplay/><DisplayDebugButtons/></Object>");
    EXPECT_THAT(DrawTexts(), testing::IsEmpty());

    // The objects were built before this changes, so the overlays must look the setting up while
    // running and not only when created.
    SettingsFile::Set("app.developmentBuild", "true");
    Step(100);
    Testing::Screenshot("debug-overlays");
    EXPECT_THAT(DrawTexts(), ElementsAre("16.7 ms (60 fps)", "Debug Buttons: ON"));

    InputFeed::MouseMove({900, 730});
    // A click is up, down, up, with a drawing after each change so that the button sees it.
    // Turning the buttons off also removes the frame time, which leaves one text.
    for (const bool isDown : {false, true, false}) {
        InputFeed::MouseButton(isDown);
        DrawTexts();
    }
    EXPECT_THAT(DrawTexts(), ElementsAre("Debug Buttons: OFF"));
}

TEST_F(DebugOverlays, TheFrameRateAppearsAfterItsFirstInterval) {
    Build("<Object name='Debug'><ShowFPS showFPS='true'/></Object>");
    EXPECT_THAT(DrawTexts(), testing::IsEmpty());
    // Frames of 0.25 s make the current rate 1 / 0.25 = 4.00 fps.
    Step(6, 0.25f);
    EXPECT_THAT(DrawTexts(), ElementsAre("4.00 fps 12.00 avg fps"));
}

TEST_F(DebugOverlays, AnUntrustedClockIsRed) {
    Build("<Object name='Debug'><Camera backgroundColor='#FFF3E0'/><ValidatedTimeDebugGUI/><ShowFPS "
          "showFPS='true'/></Object>");
    Step(40);
    Testing::Screenshot("debug-clock");
    // The clock stands before ShowFPS in the object, so its item comes first.
    EXPECT_THAT(DebugGui::GetItems().at(0).Text, testing::StartsWith("IsTrusted=\"False\""));
    EXPECT_EQ(DebugGui::GetItems().at(0).Tint, (Color{1, 0, 0, 1}));
}

}
