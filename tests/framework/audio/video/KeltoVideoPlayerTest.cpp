/*
 * Tests the video player component, the resources it plays, the sprite target it can draw on and
 * the arithmetic that fits a picture into a space. The component tests write a resource around the
 * test clip, play it and wait in real time until a frame is reached or an event has come. Sound is
 * judged by pitch, which tells the two tracks of the clip apart. The scaling tests need no player
 * and call the methods directly.
 */
#include "framework/audio/video/KeltoVideoPlayer.h"

#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/video/output/VideoTarget.h"
#include "support/FlowTest.h"
#include "support/SoundRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Videos;

namespace {

/// A player as the video screen has it, on the test clip: a second of red, then one of green, with tones of 600 Hz
/// on its first sound track and 1200 Hz on its second. Its tracks are in French and English, and the game runs in
/// English.
class VideoPlayerComponent : public FlowTest {
protected:
    void SetUp() override {
        Boot();
        // The paths "." point back at the object itself, so the player and its audio target are
        // found among the components beside it.
        Player = Build(R"(<Object name="Player"><VideoPlayer /><AudioManagerTarget />
                          <KeltoVideoPlayer player="." audioTarget="." /></Object>)")
                     ->GetComponent<KeltoVideoPlayer>();
        // Each event appends its word to Heard, so one comparison checks the order and the number
        // of events together.
        Player->PlaybackLooped.Add(Unowned([this](const ResourcePtr&) { Heard += "looped "; }));
        Player->PlaybackCompleted.Add(Unowned([this](const ResourcePtr&) { Heard += "completed "; }));
        Player->PlaybackSkipped.Add(Unowned([this](const ResourcePtr&) { Heard += "skipped "; }));
        Player->PlaybackStarted.Add(Unowned([this](const ResourcePtr&) { Heard += "started "; }));
    }

    // The arguments go into the XML as they are: attributes into the opening tag, content between
    // the tags. The file has to be written before the load, and each call writes to the same path.
    ResourcePtr LoadResource(std::string_view attributes, std::string_view content = "") {
        WriteContent(
            "resources/Videos/Test.xml",
            fmt::format(R"(<VideoResource clip="Videos/RedThenGreen" {}>{}</VideoResource>)", attributes, content));
        return Resources::Load<VideoResource>("Videos/Test");
    }

    // A failed ASSERT leaves this helper but not the test that called it, so the checks after it
    // still run.
    void PlayToFrame(int frame) {
        ASSERT_TRUE(StepUntilReal([&] { return Player->IsVideoPlaying() && Player->GetFrame() >= frame; }));
    }

    Ref<KeltoVideoPlayer> Player;
    std::string Heard;
};

}

TEST_F(VideoPlayerComponent, TheTrackInTheUsersLanguageIsHeardAndFollowsTheMusicSwitch) {
    const auto resource = LoadResource("", R"(<audioTracks><Item volume="0.5" /></audioTracks>)");
    // The clip has two tracks, but the authored list of one is not filled up. Its language is
    // still taken from the clip, and as that is French, English is not found.
    ASSERT_EQ(resource->GetAudioTracks().size(), 1) << "an authored list keeps its length";
    EXPECT_EQ(resource->GetAudioTracks()[0].Language, "fre");
    EXPECT_EQ(resource->GetAudioLanguageIndex("ENG"), VideoResource::ErrorCodes::IndexNotFound);
    // With the list emptied, setting the same clip again builds it anew from the clip, now with
    // both tracks.
    resource->SetAudioTracks({});
    resource->SetClip(resource->GetClip());
    ASSERT_EQ(resource->GetAudioTracks().size(), 2);
    EXPECT_EQ(resource->GetControlledAudioTrackCount(), 2);
    EXPECT_EQ(resource->GetAudioLanguageIndex("ENG"), 1);
    EXPECT_EQ(resource->GetAudioLanguageIndex(""), VideoResource::ErrorCodes::IndexNotFound);

    SoundRecorder sound;
    Player->Play(resource);
    PlayToFrame(10);
    // 1200 Hz is the second, English track. The French one at 600 Hz has to stay below the lower
    // limit.
    EXPECT_GT(sound.GetLevel(1200, 0.1f), 0.02f);
    EXPECT_LT(sound.GetLevel(600, 0.1f), 0.01f);

    Player->Stop();
    Audio::AudioManager::Instance()->MuteMusic(true);
    Player->Play(resource);
    PlayToFrame(10);
    EXPECT_EQ(sound.GetPeak(0.1f), 0) << "video sound goes with the music";
}

TEST_F(VideoPlayerComponent, ALoopingVideoCountsEachPassAndASkipCountsNone) {
    // The clip lasts 2 s, so at four times the speed one pass takes about half a second.
    const auto resource = LoadResource(R"(isLooping="true" playbackSpeed="4")");
    // The test compares with the count found here, so it does not need the views to start at 0.
    const int before = resource->GetViewCount();
    Player->Play(resource);
    ASSERT_TRUE(StepUntilReal([&] { return Heard == "started looped looped looped "; }));
    EXPECT_EQ(resource->GetViewCount(), before + 3);
    // The key comes from the name of the clip, not from that of the resource, which is Test.
    EXPECT_EQ(resource->GetViewCountKey(), "RedThenGreen_ViewCount");

    Player->Skip();
    // Long enough for about one more pass, so a player still running after the skip would add a
    // loop and a view.
    StepSeconds(0.5f);
    EXPECT_EQ(Heard, "started looped looped looped skipped ");
    EXPECT_EQ(resource->GetViewCount(), before + 3);
}

TEST_F(VideoPlayerComponent, FocusPausesAndComingBackPlaysAgain) {
    Player->Play(LoadResource(""));
    PlayToFrame(2);
    Application::SetFocused(false);
    // The change of focus is followed by a frame before the check, so that the player can react to
    // it.
    Step();
    EXPECT_TRUE(Player->IsPaused());
    Application::SetFocused(true);
    Step();
    EXPECT_TRUE(Player->IsVideoPlaying());

    Player->Pause();
    // Focus goes and comes back before a frame runs, and the player still resumes.
    Application::SetFocused(false);
    Application::SetFocused(true);
    Step();
    EXPECT_TRUE(Player->IsVideoPlaying()) << "also what the user had paused";

    Player->Pause();
    Application::SetFocused(false);
    Step();
    EXPECT_TRUE(Player->IsPaused()) << "losing focus while paused does nothing";
}

TEST_F(VideoPlayerComponent, ASpriteTargetShowsNothingUntilThePictureIsKnownAndThenFitsIt) {
    const auto screen = Build(R"(<Object name="Screen"><RectTransform sizeDelta="400 300" /><SpriteRenderer />
                                   <SpriteRendererVideoTarget renderer=".:SpriteRenderer" /></Object>)");
    const auto target = screen->GetComponent<SpriteRendererVideoTarget>();
    EXPECT_EQ(target->GetRenderMode(), VideoRenderTarget::Material);
    EXPECT_EQ(target->GetTargetMaterialRenderer(), screen->GetComponent<Engine::SpriteRenderer>());
    // Until a picture size is known the scale is zero, which hides the one pixel wide texture the
    // sprite starts with.
    EXPECT_EQ(screen->GetLocalScale(), Vector3(0));
    const auto sprite = screen->GetComponent<Engine::SpriteRenderer>()->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->GetWidth(), 1);

    target->Resize({1920, 1080}, VideoAspectMode::FitInside);
    // The width allows a factor of 400 / 1920 = 0.208 and the height 300 / 1080 = 0.278. Fitting
    // inside takes the smaller, which gives 400 by 225. The scale holds the size itself, and its z
    // stays 0.
    EXPECT_EQ(screen->GetLocalScale(), Vector3(400, 225, 0));
}

TEST(ScalingMethods, EachModeFitsThePictureItsWay) {
    const Vector2 source{1920, 1080}, target{1024, 768};
    // To reach the height of 768 the width becomes 1920 * 768 / 1080 = 1365.33, and to reach the
    // width of 1024 the height becomes 576. FitInside takes the smaller of the two results and
    // FitOutside the larger, which overlaps the target. Stretch gives up the proportions.
    const std::pair<VideoAspectMode, Vector2> cases[] = {
        {VideoAspectMode::NoScaling, {1920, 1080}},      {VideoAspectMode::FitVertically, {1365.33f, 768}},
        {VideoAspectMode::FitHorizontally, {1024, 576}}, {VideoAspectMode::FitInside, {1024, 576}},
        {VideoAspectMode::FitOutside, {1365.33f, 768}},  {VideoAspectMode::Stretch, {1024, 768}},
    };
    for (const auto& [mode, expected] : cases) {
        const Vector2 scaled = ScalingMethods::GetMethod(mode)(source, target);
        EXPECT_NEAR(scaled.x, expected.x, 0.01f) << EnumName(mode);
        EXPECT_NEAR(scaled.y, expected.y, 0.01f) << EnumName(mode);
    }
    // An empty target has to give a size of exactly zero, with no division that leaves something
    // undefined.
    for (const VideoAspectMode mode : {VideoAspectMode::FitInside, VideoAspectMode::FitOutside,
                                       VideoAspectMode::FitVertically, VideoAspectMode::Stretch}) {
        const Vector2 scaled = ScalingMethods::GetMethod(mode)(source, {0, 0});
        EXPECT_EQ(scaled, Vector2(0, 0)) << EnumName(mode) << " into nothing";
    }
    // A value that names no mode yields no method instead of a fallback, so a caller with an
    // unchecked value has to test the result before calling it.
    EXPECT_FALSE(ScalingMethods::GetMethod(static_cast<VideoAspectMode>(6)));
}

}
