/*
 * Drives the on-screen video controls by their buttons alone, with no player attached. A tap on
 * the full-screen button shows the controls or asks for a skip, depending on which buttons are
 * enabled, and time then hides them again. The tests count SkipAction and read visibility and
 * opacity after stepping frames.
 */
#include "framework/audio/video/ui/VideoPlayerControls.h"

#include "support/EngineTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Videos;

namespace {

/// The controls without pictures; a tap is a release of the button.
class VideoControls : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The attributes name child objects, so the names in both places have to agree.
        Controls = Build(R"(<Object><VideoPlayerControls fullscreenButton="Screen" skipButton="Skip" pauseButton="Pause"
                                                            videoSlider="Seek" />
                              <Object name="Screen"><VideoPlayerButton fadeTime="0" /></Object>
                              <Object name="Skip"><VideoPlayerButton /></Object>
                              <Object name="Pause"><VideoPlayerButton /></Object>
                              <Object name="Seek"><VideoPlayerSlider /></Object></Object>)")
                       ->GetComponent<VideoPlayerControls>();
        Controls->SkipAction.Add(Unowned([this] { ++Skips; }));
    }

    void TapScreen() {
        // Fires the button directly, without a touch, then gives the controls a frame to react.
        Controls->GetFullscreenButton()->OnButtonFire();
        Step();
    }

    Ref<VideoPlayerControls> Controls;
    int Skips = 0;
};

}

TEST_F(VideoControls, ATapShowsWhatThereIsToShowAndSkipsOnlyWhenAllowed) {
    struct Case {
        const char* Name;
        bool Fullscreen, Skip, Pause;
        std::vector<int> SkipsAfterEachTap;
    };
    // With full-screen and skip the first tap shows the skip button and the second skips: 0, 1.
    // With full-screen alone there is nothing to show, so each tap skips: 1, 2. Without the
    // full-screen button a tap on the screen skips nothing.
    const Case cases[] = {
        {"full-screen and skip", true, true, false, {0, 1}}, {"skip only", false, true, false, {0, 0}},
        {"full-screen only", true, false, false, {1, 2}},    {"nothing", false, false, false, {0, 0}},
        {"pause only", false, false, true, {0, 0}},
    };
    for (const Case& test : cases) {
        // All cases share one set of controls, so what the last case showed or counted has to be
        // cleared first.
        Controls->Hide();
        Skips = 0;
        Controls->SetFullscreenButtonEnabled(test.Fullscreen);
        Controls->SetSkipButtonEnabled(test.Skip);
        Controls->SetPauseButtonEnabled(test.Pause);
        std::vector<int> skips;
        for (size_t i = 0; i < test.SkipsAfterEachTap.size(); ++i) {
            TapScreen();
            skips.push_back(Skips);
        }
        EXPECT_EQ(skips, test.SkipsAfterEachTap) << test.Name;
        EXPECT_EQ(Controls->AreControlsVisible(), test.Skip || test.Pause) << test.Name;
    }
}

TEST_F(VideoControls, ShownControlsHideAfterTheirDelayAndADelayedShowingGivesWayToATap) {
    Controls->SetSkipButtonEnabled(true);
    TapScreen();
    StepSeconds(0.5f);
    EXPECT_GT(Controls->GetSkipButton()->GetOpacity(), 0.99f);
    // By now 3.4 s have passed since the tap, enough for the default delay and the fade that
    // follows it.
    StepSeconds(2.9f);
    EXPECT_FALSE(Controls->AreControlsVisible());
    EXPECT_EQ(Controls->GetSkipButton()->GetOpacity(), 0);
    EXPECT_FALSE(Controls->GetSkipButton()->OnButtonDown()) << "a hidden button takes no touch";

    // The showing is due after 2 s. At 1 s nothing is visible yet, and the tap must show the
    // controls without waiting for the rest.
    Controls->Show(2);
    StepSeconds(1);
    EXPECT_FALSE(Controls->AreControlsVisible());
    TapScreen();
    EXPECT_TRUE(Controls->AreControlsVisible());
    Controls->SetAutoHideDelay(0);
    Controls->Show();
    // Well beyond the 3.4 s that were enough to hide them above.
    StepSeconds(5);
    EXPECT_TRUE(Controls->AreControlsVisible()) << "no delay, no hiding";
}

TEST_F(VideoControls, ThePauseButtonTogglesBetweenPauseAndResume) {
    std::string heard;
    Controls->PauseAction.Add(Unowned([&] { heard += "pause "; }));
    Controls->ResumeAction.Add(Unowned([&] { heard += "resume "; }));
    // Nothing answers the actions here, so the button has to remember by itself which of the two
    // comes next.
    for (int i = 0; i < 3; ++i)
        Controls->GetPauseButton()->OnButtonFire();
    EXPECT_EQ(heard, "pause resume pause ");
}

}
