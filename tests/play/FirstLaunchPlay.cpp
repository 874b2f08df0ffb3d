#include "engine/platform/SettingsFile.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/video/ui/VideoPlayerControls.h"
#include "framework/audio/video/views/VideoPlayerView.h"
#include "framework/data/saving/SaveManager.h"
#include "play/RecipePlayer.h"
#include "support/Online.h"
#include "support/Pictures.h"
#include "support/SoundRecorder.h"
#include "support/TelemetryRecorder.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace Testing {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Kelto::Videos::VideoPlayerView;

namespace {

/// The game's first launch against the local servers, played by touch from the title to the menu.
class FirstLaunch : public FlowTest {
protected:
    void SetUp() override {
        Servers.ServeNetwork(std::filesystem::read_symlink("/proc/self/exe").parent_path());
        // The offer is read as the title after the intro videos shows, by when the server's document has come.
        Servers.Configuration.SetDocument("Updates", R"({"IsEnabled": true, "MinOperatingSystemVersion": "26"})");
        Servers.Configuration.SetDocument("LegalPopup", R"({"Enabled": true, "UseNewPopup": false,
            "TitleKey": "LEGAL_POPUP_TITLE", "MessageKey": "LEGAL_POPUP_MESSAGE", "Links": []})");
        Engine::SettingsFile::Set("device.sdkLevel", "26");
    }

    /// Notes the screen on top when it is another than the last one noted.
    void NoteShown() {
        const std::string shown = GetViewKey();
        if (!shown.empty() && (Seen.empty() || Seen.back() != shown)) Seen.push_back(shown);
    }

    /// Steps in real time, as the servers answer in it, noting each screen that comes on top.
    [[nodiscard]] bool StepUntilShown(const std::string& key, float seconds = 30) {
        return StepUntilReal(
            [&] {
                NoteShown();
                return GetViewKey() == key && !GetFlow()->IsBusy();
            },
            seconds);
    }

    /// Waits, noting the screens, until the video of that name has played a second, then taps its picture as a child
    /// does: a first launch offers no skip button, and the video goes on. It must be heard.
    void WatchIntroVideo(const std::string& name, const std::string& shot) {
        SoundRecorder sound;
        Ref<VideoPlayerView> screen;
        ASSERT_TRUE(StepUntilReal(
            [&] {
                NoteShown();
                screen = GetFlow()->GetCurrentView().As<VideoPlayerView>();
                return screen && screen->Resource && screen->Resource->GetName() == name && screen->Player &&
                       screen->Player->IsVideoPlaying() && screen->Player->GetFrame() >= 24;
            },
            20))
            << name << " did not play, on " << GetViewKey();
        Screenshot(shot);
        EXPECT_GT(sound.GetPeak(1), 0.02f) << name << " is silent";
        Press({0, 100});
        EXPECT_TRUE(Kelto::AudioManager::Instance()->IsUISFXPlaying())
            << "a tap on " << name << " is silent, though it offers nothing yet";
        Step(2);
        Release();
        StepSeconds(0.4f);
        ASSERT_TRUE(screen) << name << " ended at a tap";
        EXPECT_FALSE(screen->Controls->IsSkipButtonEnabled()) << name;
        EXPECT_EQ(screen->Controls->GetSkipButton()->GetOpacity(), 0) << name << " shows a skip button";
    }

    void TapWidget(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(object && object->IsActiveInHierarchy()) << path;
        Tap(object->GetComponent<Engine::RectTransform>()->GetWorldRect().GetCenter());
        StepSeconds(0.3f);
    }

    Testing::Online Servers{*this};
    std::vector<std::string> Seen;
};

}

TEST_F(FirstLaunch, GoesFromTheTitleThroughTheVideosTheUpdateTheLandingPageAndTheNoticeToTheMenuAndItsNewDesserts) {
    TelemetryRecorder telemetry;
    Start();
    ASSERT_NO_FATAL_FAILURE(WatchIntroVideo("KeltoSplashScreen", "FirstLaunch_MakersVideo"));
    ASSERT_NO_FATAL_FAILURE(WatchIntroVideo("Intro", "FirstLaunch_GamesVideo"));
    ASSERT_TRUE(StepUntilShown("DIALOG_PROMPT")) << "no update was offered, on " << GetViewKey();
    for (const char* video : {"Intro.Kelto_Completed", "Intro.Game_Completed"})
        EXPECT_EQ(telemetry.Parameters[video].at("result"), "not skipped") << video;
    StepSeconds(0.5f);
    Screenshot("FirstLaunch_Update");
    TapWidget("DialogPrompt/Canvas/Card/Buttons/Cancel");

    ASSERT_TRUE(StepUntilShown("LANDING_PAGE")) << "on " << GetViewKey();
    StepSeconds(1.5f);
    Screenshot("FirstLaunch_LandingPage");
    const Ref<SceneObject> play = SceneObject::Find("LandingPage/Play");
    ASSERT_TRUE(play);
    Tap(Vector2(play->GetPosition()));

    ASSERT_TRUE(StepUntilShown("LEGAL_PROMPT")) << "the notice was passed by, on " << GetViewKey();
    StepSeconds(0.5f);
    Screenshot("FirstLaunch_Notice");
    TapWidget("LegalPrompt/Canvas/Card/Buttons/Confirm");

    ASSERT_TRUE(StepUntilShown("NEW_DESSERTS_POPUP")) << "on " << GetViewKey();
    StepSeconds(0.5f);
    Screenshot("FirstLaunch_NewDesserts");
    PassTheNewDessertsCard();
    Screenshot("FirstLaunch_Menu");
    EXPECT_THAT(Seen, testing::ElementsAre("SPLASH", "KELTO_SPLASH_VIDEO", "NATIVE_MOVIE_PLAYER", "INTRO",
                                           "NATIVE_MOVIE_PLAYER", "POST_SPLASH_VIDEO", "UPDATES", "DIALOG_PROMPT",
                                           "LANDING_PAGE", "LEGAL", "LEGAL_PROMPT", "MAIN_MENU", "NEW_DESSERTS_POPUP"));
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
}

/// The update offer at the launch, by the device's system version and the configuration's minimum.
using LaunchUpdate = FlowTest;

TEST_F(LaunchUpdate, IsOfferedFromTheMinimumOnAndAForcedOneOffersNoWayOn) {
    struct Case {
        const char* SdkLevel;
        bool IsForced;
        bool IsOffered;
    };
    for (const Case& test : {Case{"25", false, false}, Case{"26", false, true}, Case{"26", true, true}}) {
        WriteContent(
            "resources/Configs/Updates_GooglePlay.json",
            fmt::format(R"({{"IsEnabled": true, "IsForced": {}, "MinOperatingSystemVersion": "26"}})", test.IsForced));
        Engine::SettingsFile::Set("device.sdkLevel", test.SdkLevel);
        const std::string what = fmt::format("API level {}, forced {}", test.SdkLevel, test.IsForced);
        RunLaunch([&] {
            ASSERT_TRUE(StepUntil([] { return GetViewKey() == "DIALOG_PROMPT" || GetViewKey() == "MAIN_MENU"; }, 15))
                << what;
            WaitForFlow();
            ASSERT_EQ(GetViewKey(), test.IsOffered ? "DIALOG_PROMPT" : "MAIN_MENU") << what;
            if (!test.IsOffered) return;
            const auto shown = [](const std::string& path) {
                const Ref<SceneObject> object = SceneObject::Find("DialogPrompt/Canvas/Card/" + path);
                return object && object->IsActiveInHierarchy();
            };
            EXPECT_EQ(shown("Buttons/Cancel"), !test.IsForced) << what;
            EXPECT_EQ(shown("Close"), !test.IsForced) << what;
            if (!test.IsForced) return;
            PressKey(Engine::eKey::BACK);
            StepSeconds(2);
            EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT") << "a required update lets nobody on";
        });
    }
}

/// The intro videos of the launch, which a child may skip once each has been watched to its end.
using IntroVideos = FlowTest;

TEST_F(IntroVideos, AreWatchedToTheEndAtTheFirstLaunchAndOfferTheirSkipButtonFromTheNextOn) {
    // Each launch is a process of its own, which starts with what this one has.
    TelemetryRecorder telemetry;
    RunLaunch([&] {
        EXPECT_EQ(SkippedVideos, 0) << "a first launch offered a skip button";
        EXPECT_GE(Engine::Time::Real(), 6) << "the title and both videos, watched through";
    });
    RunLaunch([&] {
        EXPECT_EQ(SkippedVideos, 2);
        EXPECT_LT(Engine::Time::Real(), 4) << "the skips did not cut the videos short";
        for (const char* video : {"Intro.Kelto_Completed", "Intro.Game_Completed"})
            EXPECT_EQ(telemetry.Parameters[video].at("result"), "skipped") << video;
        EXPECT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "on " << GetViewKey();
    });
}

TEST_F(IntroVideos, TheGamesEndsOnTheTitleThatComesAfterIt) {
    Options.WindowSize = {1280, 720};
    Start();
    ASSERT_TRUE(StepUntilReal(
        [] {
            const Ref<VideoPlayerView> screen =
                Kelto::FlowManager::IsInstanceNull() ? nullptr : GetFlow()->GetCurrentView().As<VideoPlayerView>();
            return screen && screen->Resource && screen->Resource->GetName() == "Intro" &&
                   screen->Player->GetFrame() >= 76;
        },
        20));
    const ScreenPicture ending = DrawScreen();
    ASSERT_TRUE(StepUntilReal([] { return GetViewKey() == "POST_SPLASH_VIDEO"; }, 20));
    EXPECT_LT(DrawScreen().GetChangeFrom(ending, {-682, -384, 1364, 768}), 0.08f)
        << "Pomette and the title jump when the video gives way to the title";
}

// Frame by frame, from the last pictures of a video until the screen after it is over: the player screen that closes
// leaves its picture up until the next screen has drawn, and the title stays behind the legal step, never a frame of
// bare background.
TEST_F(IntroVideos, HandOverToTheScreensAfterThemWithoutAFrameOfBareBackground) {
    Options.WindowSize = {1280, 720};
    Start();
    const auto playing = [](const std::string& name) -> Ref<VideoPlayerView> {
        const Ref<VideoPlayerView> screen =
            Kelto::FlowManager::IsInstanceNull() ? nullptr : GetFlow()->GetCurrentView().As<VideoPlayerView>();
        return screen && screen->Resource && screen->Resource->GetName() == name && screen->Player ? screen : nullptr;
    };
    struct HandOver {
        const char* Video;
        std::int64_t FromFrame;
        std::function<bool()> IsOver;
    };
    const HandOver handOvers[] = {
        {"KeltoSplashScreen", 57,
         [&] {
             const Ref<VideoPlayerView> next = playing("Intro");
             return next && next->Player->GetFrame() >= 3;
         }},
        // Offline, the title goes on to the legal step, and that to the menu.
        {"Intro", 81, [] { return GetViewKey() == "MAIN_MENU"; }},
    };
    const Engine::Rect screen{-682, -384, 1364, 768};
    for (const HandOver& handOver : handOvers) {
        ASSERT_TRUE(StepUntilReal(
            [&] {
                const Ref<VideoPlayerView> video = playing(handOver.Video);
                return video && video->Player->GetFrame() >= handOver.FromFrame;
            },
            20))
            << handOver.Video;
        ScreenPicture last = DrawScreen();
        int frame = 0;
        for (; !handOver.IsOver() && frame < 300; ++frame) {
            std::this_thread::sleep_for(std::chrono::duration<float>(Engine::Time::FRAME / 2));
            const ScreenPicture shown = DrawScreen();
            if (handOver.IsOver()) break;
            const float change = shown.GetChangeFrom(last, screen);
            EXPECT_LT(change, 0.08f) << "frame " << frame << " after the end of " << handOver.Video << ", on "
                                     << GetViewKey();
            if (change >= 0.08f) return SaveShot(std::string("HandOver_") + handOver.Video, *shown.Pixels);
            last = shown;
        }
        EXPECT_LT(frame, 300) << "the screen after " << handOver.Video << " never came";
    }
}

/// Six recipes in a run, played to their cards by touch: the sixth asks for a rating, once.
class RatingAfterSixRecipes : public RecipePlayer {
public:
    RatingAfterSixRecipes() : RecipePlayer("RainbowSlush", false) {}

    void TestBody() override {
        Testing::Online servers(*this);
        BootGame();
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15));
        WaitForFlow();
        PassTheNewDessertsCard();
        TelemetryRecorder telemetry;
        for (int played = 1; played <= 6; ++played) {
            ASSERT_NO_FATAL_FAILURE(PlayFromMenu()) << "recipe " << played;
            StepSeconds(1);
            EXPECT_EQ(telemetry.Count("RequestRatingPrompt"), played == 6 ? 1 : 0) << "after recipe " << played;
        }
        EXPECT_EQ(Kelto::Saving::SaveManager::Instance()->Load("RateThisAppLoopsComplete", 0), 6);
    }

protected:
    std::string GetShotFolder() const override { return ""; }
};

const bool s_Registered = [] {
    testing::RegisterTest("RatingPrompt", "ComesAfterTheSixthFinishedRecipeOfARun", nullptr, nullptr, __FILE__,
                          __LINE__, []() -> RecipePlayer* { return new RatingAfterSixRecipes; });
    return true;
}();

}
