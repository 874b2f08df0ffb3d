/*
 * Feeds raw finger, mouse and key events, then steps frames to see which pointers the game is
 * shown. Events queue up so that a quick touch still passes through its phases over several
 * frames.
 */
#include "support/EngineTest.h"

namespace Engine {
namespace {

class Fingers : public Testing::EngineTest {
protected:
    /// Steps one frame, and describes its fingers.
    std::string Next() {
        Step();
        std::string text;
        for (const Finger& finger : Input::GetPointers())
            text += fmt::format("{} {} {};", finger.Id, EnumName(finger.Phase), finger.Position.x);
        return text;
    }
};

TEST_F(Fingers, EachPhaseGetsAFrameHoweverQuickTheFinger) {
    InputFeed::FingerDown(71, {1, 0});
    InputFeed::FingerMove(71, {2, 0});
    // Both moves merge into one MOVED frame, but neither merges with the press or the lift.
    InputFeed::FingerMove(71, {3, 0});
    InputFeed::FingerUp(71, {3, 0});
    InputFeed::FingerDown(72, {9, 0});

    EXPECT_EQ(Next(), "0 BEGAN 1;1 BEGAN 9;");
    EXPECT_EQ(Next(), "0 MOVED 3;1 STATIONARY 9;");
    EXPECT_EQ(Next(), "0 ENDED 3;1 STATIONARY 9;");

    // The repeated press first cancels the old finger. The new one then takes 0, the lowest free
    // id.
    InputFeed::FingerDown(72, {5, 0});
    EXPECT_EQ(Next(), "1 CANCELED 9;") << "a lift that was never reported";
    EXPECT_EQ(Next(), "0 BEGAN 5;");
}

TEST_F(Fingers, TheMouseIsFingerZeroWithAMirroredTwinUntilFocusIsLost) {
    InputFeed::MouseMove({100, 50});
    InputFeed::MouseButton(true);
    EXPECT_EQ(Next(), "0 BEGAN 100;");
    EXPECT_TRUE(Input::GetMouse().WasPressed && Input::GetTouches().empty());

    InputFeed::Key(eKey::CONTROL, true);
    // The twin is mirrored across the 1024 pixel width: 1024 - 100 = 924.
    EXPECT_EQ(Next(), "0 STATIONARY 100;1 BEGAN 924;");
    EXPECT_EQ(Input::GetTouches().size(), 2u);

    Application::SetFocused(false);
    EXPECT_EQ(Next(), "0 CANCELED 100;1 CANCELED 924;");
    // Losing focus must not look like a click, so no release is reported.
    EXPECT_FALSE(Input::GetMouse().WasReleased || Input::IsKeyHeld(eKey::CONTROL));
    EXPECT_EQ(Next(), "");
}

}
}
