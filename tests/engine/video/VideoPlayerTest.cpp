/*
 * Plays a short two-colour clip through VideoPlayer and checks its pictures, sound and reports for
 * each kind of source and target used here. The fixture's listeners add a word to one string for
 * each event, and Await compares that string with the expected order and empties it for the next
 * stretch. Decoding runs in real time, so the tests step until a condition holds and do not count
 * on a fixed number of steps. Two tests look at the loading of the video libraries and depend on
 * nothing else in the process having loaded them before.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/BackgroundWork.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "support/Online.h"
#include "support/Pictures.h"
#include "support/SoundRecorder.h"

#include <fstream>
#include <future>

namespace Engine {
namespace {

using Testing::IsColor;

constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1};

/// The clip is 64 x 32 at 20 frames a second: a second of red, then one of green, under a blue band. Its two mono sound
/// tracks are tones of 600 Hz, marked French, and 1200 Hz, marked English.
class Videos : public Testing::EngineTest {
protected:
    void SetUp() override {
        Start();
        Player = SceneObject::Create("Screen")->AddComponent<VideoPlayer>();
        Player->Clip = Resources::Load<VideoClip>("Videos/RedThenGreen");
        // Each word ends in a space, so that reports can be joined and compared as one text.
        Player->PrepareCompleted.Add(Unowned([this] { Heard += "prepared "; }));
        Player->Started.Add(Unowned([this] { Heard += "started "; }));
        Player->SeekCompleted.Add(Unowned([this] { Heard += "sought "; }));
        Player->EndReached.Add(Unowned([this] { Heard += "end "; }));
        Player->ErrorReceived.Add(Unowned([this](const std::string&) { Heard += "error "; }));
    }

    // Waits by length and not by content, so a wrong report of sufficient length ends the wait and
    // shows up in the comparison. Taking the string out leaves it empty, and later reports belong
    // to the next call.
    void Await(const std::string& reports) {
        EXPECT_TRUE(StepUntilReal([&] { return Heard.size() >= reports.size(); }));
        EXPECT_EQ(std::exchange(Heard, {}), reports);
    }

    void PlayToFrame(int frame) {
        Player->Play();
        // A failed assertion leaves only this helper. The calling test goes on.
        ASSERT_TRUE(StepUntilReal([&] { return Player->GetFrame() >= frame; }));
    }

    Ref<VideoPlayer> Player;
    std::string Heard;
};

TEST_F(Videos, PlaySeekAndEndInATexture) {
    Player->RenderTarget = VideoRenderTarget::Texture;
    Player->TargetTexture = std::make_shared<RenderTexture>(64, 64);
    // The picture fills the middle 32 of the 64 rows, 16 to 47. Row 28 is in the coloured part, 45
    // in the blue band and 60 in the empty border.
    const auto shownAt = [&](int y) { return Player->TargetTexture->ReadPixels()[y * 64 + 32].ToColor(); };
    EXPECT_NEAR(Player->Clip->GetLength(), 2, 0.05);

    PlayToFrame(2);
    Await("prepared started ");
    EXPECT_THAT(shownAt(28), IsColor(RED, 0.1f));
    EXPECT_THAT(shownAt(45), IsColor(BLUE, 0.1f));
    EXPECT_THAT(shownAt(60), IsColor(Color::Black()));

    Player->Pause();
    // At 20 frames a second 1.52 s is 30.4 frames, so frame 30 is shown, which is in the green
    // second. The 30 steps that follow must not move it while paused.
    Player->SetTime(1.52);
    Await("sought ");
    Step(30);
    EXPECT_TRUE(Player->IsPaused());
    EXPECT_EQ(Player->GetFrame(), 30);
    EXPECT_THAT(shownAt(28), IsColor(GREEN, 0.1f));

    Player->Play();
    // Resuming reports a start but no new preparation. The last of the 40 frames is number 39, and
    // it stays current after the end.
    Await("started end ");
    EXPECT_EQ(Player->GetFrame(), 39);
    EXPECT_FALSE(Player->IsPlaying() || Player->IsPaused());
}

TEST_F(Videos, OneOpenedWhileTheLibrariesLoadAheadPlays) {
    // Nothing in this process has loaded them yet: the load on the background thread races the opening on this one.
    VideoFile::LoadLibrariesAhead();
    EXPECT_NEAR(Player->Clip->GetLength(), 2, 0.05);
    PlayToFrame(2);
    Await("prepared started ");
}

TEST_F(Videos, TheLibrariesLoadAheadBesideTheFilesBeingWritten) {
    // Looks for the library among the files mapped into this process, which Linux lists under
    // /proc/self/maps.
    const auto isLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find("libavformat") != std::string::npos) return true;
        return false;
    };
    ASSERT_FALSE(isLoaded());
    // A long write on the background thread neither holds up the load nor is held up by it.
    std::promise<void> written;
    // The shared future can be copied along with the lambda, where a plain one could only be
    // moved. The task blocks until the promise is kept below, which has to come before Finish.
    BackgroundWork::Post([done = written.get_future().share()] { done.wait(); });
    VideoFile::LoadLibrariesAhead();
    EXPECT_TRUE(StepUntilReal(isLoaded, 10));
    written.set_value();
    BackgroundWork::Finish();
}

TEST_F(Videos, EachAspectModeFitsThePictureAndAMaterialShowsItWhole) {
    // The 64 x 32 picture on a 96 x 96 texture: 1.5 times its width, 3 times its height.
    struct Case {
        VideoAspectMode Mode;
        bool FillsTheSides, FillsTopAndBottom;
    };
    // Unscaled, the picture covers x 16 to 79 and y 32 to 63 and reaches neither probe. Fitted to
    // the width it is 96 x 48, which reaches the side but not the bottom. Fitted to the height it
    // is 192 x 96 and covers both, cut off at the sides.
    const Case cases[] = {{VideoAspectMode::NoScaling, false, false}, {VideoAspectMode::FitHorizontally, true, false},
                          {VideoAspectMode::FitInside, true, false},  {VideoAspectMode::FitVertically, true, true},
                          {VideoAspectMode::FitOutside, true, true},  {VideoAspectMode::Stretch, true, true}};
    Player->RenderTarget = VideoRenderTarget::Texture;
    PlayToFrame(2);
    Player->Pause();
    for (const auto& [mode, fillsTheSides, fillsTopAndBottom] : cases) {
        Player->AspectMode = mode;
        // A new texture for each mode, so that the wait below cannot be met by the picture of the
        // mode before. The seek makes the paused player draw into it.
        Player->TargetTexture = std::make_shared<RenderTexture>(96, 96);
        Player->SetTime(0.1);
        ASSERT_TRUE(StepUntilReal([&] { return Player->TargetTexture->ReadPixels()[48 * 96 + 48].a > 0; }));
        const auto shownAt = [&](int x, int y) { return Player->TargetTexture->ReadPixels()[y * 96 + x].ToColor(); };
        EXPECT_THAT(shownAt(48, 48), IsColor(RED, 0.1f)) << EnumName(mode);
        EXPECT_EQ(shownAt(8, 48) != Color::Black(), fillsTheSides) << EnumName(mode);
        EXPECT_EQ(shownAt(48, 8) != Color::Black(), fillsTopAndBottom) << EnumName(mode);
    }

    const auto screen = SceneObject::Create("Screen")->AddComponent<MeshRenderer>();
    screen->SetMaterial(std::make_shared<Material>());
    Player->RenderTarget = VideoRenderTarget::Material;
    Player->TargetRenderer = screen;
    Player->TargetMaterialProperty = "_Detail";
    Player->SetTime(1.5);
    // The material gets the player's own texture, at the size of the clip, so the pixel at 32, 16
    // is its middle. The aspect mode left by the loop has no part in it.
    ASSERT_TRUE(StepUntilReal([&] { return screen->GetMaterial()->GetTexture("_Detail") != nullptr; }));
    EXPECT_EQ(screen->GetMaterial()->GetTexture("_Detail"), Player->GetTexture());
    EXPECT_THAT(Player->GetTexture()->GetPixel(32, 16), IsColor(GREEN, 0.1f));
}

TEST_F(Videos, LoopOnACameraFromAnAddress) {
    Testing::Online servers(*this);
    servers.Content.SetFile("loop.webm", Player->Clip->GetFile().ReadAll());
    Player->Source = VideoSourceKind::Url;
    Player->Url = servers.GetUrl("loop.webm");
    Player->IsLooping = true;
    // At three times the speed a pass over the two seconds takes about 0.7 s, so two ends come
    // soon.
    Player->PlaybackSpeed = 3;
    Player->RenderTarget = VideoRenderTarget::NearPlane;
    Player->TargetCamera = SceneObject::Create("Camera")->AddComponent<Camera>();

    Player->Play();
    // Going round reports an end each time and no further start.
    Await("prepared started end end ");
    // Frames 0 to 19 are red. Waiting for one below 10 leaves some room before the picture turns
    // green.
    ASSERT_TRUE(StepUntilReal([&] { return Player->GetFrame() < 10; }));
    EXPECT_THAT(Testing::DrawScreen().At({500, -200}), IsColor(RED, 0.1f));
    Player->Stop();
    EXPECT_THAT(Testing::DrawScreen().At({500, -200}), IsColor(Color::Black()));
}

TEST_F(Videos, OnlyTheRoutedTrackIsHeard) {
    const std::vector<VideoAudioTrackFacts>& tracks = Player->Clip->GetFacts().AudioTracks;
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].Language, "fre");
    EXPECT_EQ(tracks[1].Language, "eng");
    EXPECT_EQ(tracks[1].ChannelCount, 1);
    EXPECT_EQ(tracks[1].SampleRate, 44100);

    Testing::SoundRecorder sound;
    Player->AudioRouting = VideoAudioRouting::ThroughSource;
    Player->ControlledAudioTrackCount = 2;
    // Both tracks are controlled, but only the second, of 1200 Hz, is given a source. The first
    // has nowhere to go and must stay silent.
    Player->SetTargetAudioSource(1, Player->GetObject().AddComponent<AudioSource>());

    PlayToFrame(15);
    EXPECT_GT(sound.GetLevel(1200, 0.1f), 0.02f);
    EXPECT_LT(sound.GetLevel(600, 0.1f), 0.01f);

    Player->Pause();
    StepSeconds(0.5f);
    EXPECT_EQ(sound.GetPeak(), 0);
}

TEST_F(Videos, DamagedAndMissingOnesReportAnErrorAndTheNextPlays) {
    // The first 300 bytes of a real clip, then a text playlist in FFmpeg's concat format under a
    // video's name. The file none.webm is never written.
    WriteContent("cut.webm", Player->Clip->GetFile().ReadAll().substr(0, 300));
    WriteContent("list.webm", "ffconcat version 1.0\nfile cut.webm\n");
    const std::string folder = GetFolder() / "content/";
    Player->Source = VideoSourceKind::Url;
    for (const std::string& url : {folder + "cut.webm", folder + "list.webm", folder + "none.webm", std::string(),
                                   std::string("https://videos.example/a.webm")}) {
        Player->Url = url;
        Player->Play();
        // Play itself reports nothing: the error arrives in a later step. This also shows that the
        // address before left no second report behind.
        EXPECT_EQ(Heard, "");
        Await("error ");
    }

    // The clip stayed set all along, so switching the source back is enough to play after the
    // failures.
    Player->Source = VideoSourceKind::Clip;
    Player->Play();
    Await("prepared started ");
}

}
}
