/*
 * Runs the video screens inside the real flow: the intros, the controls over a playing video, and
 * launchers or resources with nothing to play. A test triggers an action or TriggerVideoView,
 * waits until the expected view and frame are there, and then taps, seeks or skips. Pictures are
 * compared between screenshots to tell a moving video from a still one. Telemetry and view counts
 * show how a video ended, and the flow has to reach the next view in each case.
 */
#include "engine/render/RenderTexture.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/video/KeltoVideoPlayer.h"
#include "framework/audio/video/ui/VideoPlayerControls.h"
#include "framework/audio/video/views/VideoPlayerView.h"
#include "framework/audio/video/views/VideoView.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Videos;

namespace {

/// The game's own video screens, with a screen for the intro to end on.
class VideoScreens : public FlowTest {
protected:
    void SetUp() override {
        // The scene has to exist before the boot, because the flow given to Boot names it. Both
        // actions lead to this plain view, where a test can see that the video has let go of the
        // flow.
        WriteViewScene("TestMenu");
        Boot(R"(<flow><view key="TEST_MENU" name="TestMenu" />
                      <action key="GO_TO_MAIN_MENU" view="TEST_MENU" queue="true" />
                      <action key="GO_TO_POST_SPLASH_VIDEO" view="TEST_MENU" queue="true" /></flow>)");
    }

    /// Waits in real time, since the pictures are decoded on another thread.
    void WaitUntil(const std::function<bool()>& condition, const std::string& what) {
        // The ASSERT ends this helper alone. The test goes on, so a failed wait can bring further
        // failures after it.
        ASSERT_TRUE(StepUntilReal(condition)) << what;
    }

    // Null while another kind of view is current, which is why the helpers below test it before
    // they use the player.
    Ref<VideoPlayerView> GetPlayerView() const { return GetFlow()->GetCurrentView().As<VideoPlayerView>(); }
    Ref<KeltoVideoPlayer> GetPlayer() const { return GetPlayerView() ? GetPlayerView()->Player : nullptr; }
    bool IsPlayingFrom(int frame) const {
        return GetPlayer() && GetPlayer()->IsVideoPlaying() && GetPlayer()->GetFrame() >= frame;
    }

    static Vector2 PositionOf(const Ref<Component>& control) {
        const Vector3 position = control->GetObject().GetPosition();
        return {position.x, position.y};
    }

    // As a member it exists before SetUp runs, so it is already there during the boot.
    TelemetryRecorder Telemetry;
};

}

TEST_F(VideoScreens, TheIntroPlaysFullScreenAndItsControlsPauseAndSkipIt) {
    // Starts at 1, so the check at the end can tell an unchanged count from one that was raised or
    // reset.
    Resources::Load<VideoResource>("Videos/Intro")->SetViewCount(1);
    GetFlow()->TriggerAction("GO_TO_INTRO_VIDEO");
    // Waits for the frame as well as the view, since the screen opens before its first picture is
    // decoded.
    WaitUntil([&] { return GetViewKey() == "NATIVE_MOVIE_PLAYER" && IsPlayingFrom(10); }, "the intro did not play");
    const ScreenPicture early = Screenshot("video-intro-playing");
    WaitUntil([&] { return IsPlayingFrom(40); }, "the intro stopped");
    // Compares a 1024 by 768 area around the origin between frame 10 or later and frame 40 or
    // later.
    EXPECT_GT(Screenshot("video-intro-later").GetChangeFrom(early, {-512, -384, 1024, 768}), 0.05f)
        << "the picture does not move";
    EXPECT_EQ(Telemetry.Count("Intro.Game_Started"), 1);

    const Ref<VideoPlayerControls> controls = GetPlayerView()->Controls;
    EXPECT_FALSE(controls->AreControlsVisible());
    // The first tap only brings up the controls. The wait after it lets them fade in before their
    // opacity is read.
    Tap({0, 100});
    StepSeconds(0.4f);
    EXPECT_TRUE(controls->AreControlsVisible());
    Screenshot("video-intro-controls");
    EXPECT_GT(controls->GetSkipButton()->GetOpacity(), 0.99f);
    EXPECT_EQ(controls->GetPauseButton()->GetOpacity(), 0) << "the resource offers no pause button";

    Tap(PositionOf(controls->GetSkipButton()));
    WaitUntil([&] { return GetViewKey() == "TEST_MENU"; }, "the skip did not lead on to the menu");
    WaitForFlow();
    EXPECT_EQ(Telemetry.Parameters["Intro.Game_Completed"].at("result"), "skipped");
    EXPECT_EQ(Resources::Load<VideoResource>("Videos/Intro")->GetViewCount(), 1) << "a skip counts no view";
}

TEST_F(VideoScreens, ThePauseButtonHoldsThePictureAndTheSeekBarMovesIt) {
    // Works on a copy, so the changed controls do not stay on the loaded resource that other tests
    // use too.
    const auto resource = Asset::Copy(Resources::Load<VideoResource>("Videos/Intro"));
    resource->SetUIControlsMask(VideoResourceControlFlags::PauseButton | VideoResourceControlFlags::Slider);
    // Passes no callbacks, which the call has to accept.
    KeltoVideoPlayer::TriggerVideoView(resource, nullptr);
    WaitUntil([&] { return GetViewKey() == "NATIVE_MOVIE_PLAYER" && IsPlayingFrom(5); }, "the video did not play");
    const Ref<VideoPlayerControls> controls = GetPlayerView()->Controls;
    // The mask leaves out the skip button, and the back key must then not skip either.
    PressKey(eKey::BACK);
    StepSeconds(0.2f);
    EXPECT_EQ(GetViewKey(), "NATIVE_MOVIE_PLAYER") << "the back key skipped a video without a skip button";
    Tap({0, 100});
    StepSeconds(0.4f);
    Tap(PositionOf(controls->GetPauseButton()));
    StepSeconds(0.3f);
    EXPECT_TRUE(GetPlayer()->IsPaused());
    const ScreenPicture paused = Screenshot("video-paused");
    StepSeconds(0.5f);
    // Half a second of running video would change the picture far more than this limit allows.
    EXPECT_LT(DrawScreen().GetChangeFrom(paused, {-512, -384, 1024, 768}), 0.01f);

    const Vector2 track = PositionOf(controls->GetVideoSlider());
    // The 0.75 fits a bar that reaches 350 to either side of its centre: (175 + 350) / 700.
    Drag(track + Vector2(-350, 0), track + Vector2(175, 0));
    EXPECT_NEAR(GetPlayer()->GetNormalizedTime(), 0.75f, 0.05f);
    WaitUntil(
        [&] {
            // The area starts at -200 instead of -384, so a change in the strip below it does not
            // count as the picture having moved.
            return DrawScreen().GetChangeFrom(paused, {-512, -200, 1024, 600}) > 0.05f;
        },
        "the picture did not follow the seek");
    EXPECT_TRUE(GetPlayer()->IsPaused()) << "a seek while paused stays paused";
    Screenshot("video-sought");

    Tap(PositionOf(controls->GetPauseButton()));
    WaitUntil([&] { return GetPlayer() && GetPlayer()->IsVideoPlaying(); }, "the play button did not resume");
}

TEST_F(VideoScreens, AVideoWatchedToTheEndCountsAViewAndTheLauncherMovesOn) {
    const auto splash = Resources::Load<VideoResource>("Videos/KeltoSplashScreen");
    ASSERT_EQ(splash->GetViewCount(), 0);
    GetFlow()->TriggerAction("GO_TO_KELTO_SPLASH_VIDEO");
    // Nothing is tapped here, so the video has to reach its end by itself and report that it was
    // not skipped.
    WaitUntil([&] { return Telemetry.Count("Intro.Kelto_Completed") == 1; }, "the maker's intro did not end");
    EXPECT_EQ(Telemetry.Parameters["Intro.Kelto_Completed"].at("result"), "not skipped");
    EXPECT_EQ(splash->GetViewCount(), 1);
    // Both intros use the same view key, so the telemetry is what shows that the second one has
    // begun.
    WaitUntil([&] { return Telemetry.Count("Intro.Game_Started") == 1; }, "the game's intro did not follow");
    EXPECT_EQ(GetViewKey(), "NATIVE_MOVIE_PLAYER");
}

TEST_F(VideoScreens, AVideoThatCannotPlayClosesItsScreenAndReleasesItsCaller) {
    // The name ends like a video but the content is plain text, so the clip can be loaded as an
    // asset and fails when it is to play. The other resource has no clip at all.
    WriteContent("resources/Videos/Clips/Broken.webm", "this is no video at all");
    const auto broken = Asset::Create<VideoResource>();
    broken->SetClip(Resources::Load<VideoClip>("Videos/Clips/Broken"));
    const auto missing = Asset::Create<VideoResource>();
    missing->SetName("Missing");

    for (const auto& resource : {broken, missing}) {
        int completions = 0;
        const auto callbacks = std::make_shared<VideoPlayerCallbacks>();
        callbacks->PlaybackCompleted.Add(Unowned([&](const ResourcePtr&) { ++completions; }));
        KeltoVideoPlayer::TriggerVideoView(resource, callbacks);
        // The caller must be told of the completion even though nothing played, or it would wait
        // for ever, and the screen has to close as well.
        WaitUntil([&] { return completions == 1 && GetViewKey() == "SPLASH" && !GetFlow()->IsBusy(); },
                  resource->GetVideoName() + " held the screen");
        // Gives a second completion time to arrive, which would break the count of one.
        StepSeconds(0.5f);
        EXPECT_EQ(completions, 1);
        // Each resource causes one of the two messages, so their sum is 1 in either round.
        EXPECT_EQ(TakeLog("cannot be played") + TakeLog("has no clip"), 1);
        EXPECT_EQ(resource->GetViewCount(), 0);
    }
}

TEST_F(VideoScreens, ALauncherWithoutAVideoToShowMovesOnAtOnce) {
    WriteContent("resources/Videos/Faulty.xml", R"(<VideoResource clip="Videos/Clips/Nowhere" />)");
    // Three ways to have nothing to show: no reference, a key without a resource, and a resource
    // whose clip does not exist. Each launcher still has to run its closing action.
    const std::pair<const char*, const char*> launchers[] = {
        {"NoReference", R"(<VideoView flowActionOnClosed="GO_TO_MAIN_MENU" />)"},
        {"Unknown",
         R"(<VideoView flowActionOnClosed="GO_TO_MAIN_MENU"><resourceReference key="Nowhere" /></VideoView>)"},
        {"Faulty",
         R"(<VideoView flowActionOnClosed="GO_TO_MAIN_MENU"><resourceReference key="Videos/Faulty" /></VideoView>)"},
    };
    for (const auto& [name, view] : launchers) {
        WriteViewScene(name, view);
        OpenScene(name);
        // No video is decoded here, so stepping frames is enough and no real time has to pass.
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "TEST_MENU"; }, 5)) << name << " held the flow";
        WaitForFlow();
    }
    EXPECT_EQ(TakeLog("Videos/Faulty"), 2) << "the faulty resource, and that it did not load";
}

TEST_F(VideoScreens, ClearingTheRenderBufferFillsWhatIsBeingDrawnInto) {
    RenderTexture target(4, 4);
    // The clear takes no target of its own, so the one to be filled has to be bound first.
    target.BindAsTarget();
    VideoView::ClearRenderBuffer(true, true, Color(1, 0, 0, 1), 1);
    // All 16 pixels are read back. A red of 1 as a float becomes 255 in the byte colour.
    for (const Color32 pixel : target.ReadPixels())
        EXPECT_EQ(pixel, Color32(255, 0, 0, 255));
}

}
