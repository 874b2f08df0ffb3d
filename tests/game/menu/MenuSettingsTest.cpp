/*
 * Boots the whole game and walks it by taps from the main menu to the age gate, into the settings
 * and back. Every move goes through the same input path: a tap, some time for the flow to settle,
 * then a look at the view key. The single test is one chain, so each screen must be reached before
 * the next tap means anything. Cameras, input, music and voice callbacks are read along the way to
 * show what the menu gives up and gets back.
 */
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/recipe/voice/BakingVOController.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using Engine::Ref;
using Engine::SceneObject;

namespace {

/// The real game from its title: the menu's settings button, the grown-ups' question, the settings and back.
class MenuSettingsTest : public FlowTest {
protected:
    // Finds the object by its scene path and taps the middle of its world rectangle, so the object
    // must carry a RectTransform.
    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(object) << path;
        Tap(object->GetComponent<Engine::RectTransform>()->GetWorldRect().GetCenter());
        StepSeconds(0.3f);
        WaitForFlow();
    }

    // Takes the right answer from the gate's own challenge and types it digit by digit. Keys 1 to
    // 5 are in Row1, 6 to 9 and 0 in Row2: an answer of "27" taps Row1/Key2, then Row2/Key7. No
    // key confirms it, so the wait at the end leaves the gate time to accept it.
    void AnswerGate() {
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        const std::string answer = Engine::FindComponent<Kelto::AgeGates::AgeGate>()->GetChallenge()->GetAnswer();
        for (const char digit : answer) {
            const int value = digit - '0';
            TapObject(
                fmt::format("AgeGate/Canvas/Card/Keys/Numbers/Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
        }
        StepSeconds(1.2f);
        WaitForFlow();
    }
};

}

TEST_F(MenuSettingsTest, TheSettingsButtonAsksAGrownUpThenBackGivesTheMenuWithItsMusic) {
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; })) << "the legal step, switched off, goes on";
    EXPECT_TRUE(Doughvale::MainMenu::MainMenuView::IsFromLaunch()) << "the legal step counts as part of the launch";
    WaitForFlow();
    // A fatal failure inside a helper ends only that helper; the macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
    const auto camera = Kelto::CameraManager::Instance();

    Tap({430, 300});
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "AGE_GATE");
    TapObject("AgeGate/Canvas/Card/Close");
    EXPECT_EQ(GetViewKey(), "MAIN_MENU") << "no answer, no settings";

    // A cue's ending must not call back into the menu from behind the settings.
    const auto voice = Kelto::Baking::BakingVOController::Instance();
    // The empty callback only gives the list something to lose: without it the IsEmpty check below
    // would prove nothing.
    voice->m_OnQueuedVOsEnded.Add(Engine::Unowned([] {}));
    Tap({430, 300});
    WaitForFlow();
    AnswerGate();
    ASSERT_EQ(GetViewKey(), "SETTINGS");
    EXPECT_TRUE(voice->m_OnQueuedVOsEnded.IsEmpty());
    StepSeconds(0.5f);
    EXPECT_FALSE(camera->GetCamera("MainCamera")->IsEnabled()) << "only the interface draws over the menu";
    EXPECT_FALSE(camera->GetCamera("MainMenuCamera")->IsEnabled());
    EXPECT_TRUE(camera->GetGUICamera()->IsEnabled());
    Screenshot("settings-over-menu");

    TapObject("Settings/Canvas/Card/Header/Home");
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    Step();
    EXPECT_TRUE(camera->GetCamera("MainMenuCamera")->IsEnabled()) << "the menu is drawn again, by its own camera";
    EXPECT_FALSE(camera->GetCamera("MainCamera")->IsEnabled()) << "and by it alone";
    EXPECT_TRUE(Engine::EventSystem::IsCurrentEnabled());
    const auto audio = Kelto::Audio::AudioManager::Instance();
    EXPECT_TRUE(audio->IsPlayingMusic());
    EXPECT_EQ(audio->GetPlayingMusicClipName(), "DVQS_MM_Music_LOOP");
    Tap({-430, 300});
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "RECIPE_BOOK") << "the menu answers touches again";
}

}
