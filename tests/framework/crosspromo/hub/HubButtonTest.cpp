/*
 * Checks the hub button at three depths: in the whole game played by touch, through its manager
 * alone in a bare engine, and as a template object whose methods are called directly. The game
 * tests set up servers and documents before the boot, wait in real time until the button is
 * displayed, then tap it and follow the hub or gate that comes. Listeners and telemetry recorders
 * are attached before the action they observe. The manager and the icon index are reached through
 * static functions and shared by all buttons, so tests that depend on them set them first.
 */
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/audio/AudioManager.h"
#include "framework/crosspromo/hub/HubGameTest.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/crosspromo/hub/KeltoNetworkHubMoreKelto.h"
#include "framework/crosspromo/hub/KeltoNetworkHubWrapper.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButton.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUIEffect.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUIPanel.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

#include <fstream>

namespace Kelto::KeltoNetwork::Hub::Button {
namespace {

using Status = KeltoNetworkHubButton::Status;
using Manager = KeltoNetworkHubButtonManager;

// Callable even where nothing has set up a manager yet, which the bare-engine tests rely on.
Ref<Manager> TheManager() { return Manager::Instance(); }
// Asks whether a manager exists before fetching it, so polling for the button does not bring a
// manager into being. It is empty while there is no button.
Ref<KeltoNetworkHubButton> TheButton() {
    return Manager::IsInstanceNull() ? nullptr : TheManager()->GetKeltoNetworkHubButton();
}

/// The game against the local servers with the maker's network on, played by touch.
class HubButton : public HubGameTest {
protected:
    /// Waits until the button has slid in and can be touched.
    [[nodiscard]] bool ButtonIsDisplayed(float seconds = 30) {
        // The button may not exist yet on the first rounds, so it is checked before its status.
        // The result is returned and not asserted, which lets each test say what the missing
        // button means.
        return StepUntilReal(
            [] {
                return TheButton() && TheButton()->GetCurrentStatus() == Status::DISPLAYED && TheButton()->IsVisible();
            },
            seconds);
    }

    // Needs a button, so wait with ButtonIsDisplayed first.
    static Vector2 ButtonPoint() { return Vector2(TheButton()->GetButton()->GetObject().GetPosition()); }

    static std::shared_ptr<Texture> ShownIcon() {
        // A button without a material gives no texture, so the caller's assertion can report it
        // instead of crashing.
        const auto material = TheButton()->GetButtonRendererMaterial();
        return material ? material->GetMainTexture() : nullptr;
    }

    /// The dessert in the middle of the strip, then the first appliance if one is asked for, to the first step.
    void PlayIntoARecipe() {
        const Ref<Doughvale::MainMenu::MainMenuView> menu =
            GetFlow()->GetCurrentView().As<Doughvale::MainMenu::MainMenuView>();
        ASSERT_TRUE(menu);
        Ref<Doughvale::MainMenu::MainMenuDessert> nearest;
        // Picks the active dessert with the smallest distance from x = 0: of -300, 40 and 350 it
        // takes the one at 40. On a tie the first one stays.
        for (const auto& dessert : menu->GetMainMenuContext()->GetDesserts())
            if (dessert->GetObject().IsActiveInHierarchy() &&
                (!nearest || std::abs(dessert->GetAssetAnchor()->GetObject().GetPosition().x) <
                                 std::abs(nearest->GetAssetAnchor()->GetObject().GetPosition().x)))
                nearest = dessert;
        ASSERT_TRUE(nearest);
        Tap(Vector2(nearest->GetAssetAnchor()->GetObject().GetPosition()) + Vector2(0, 20));
        WaitForFlow();
        // The condition acts as well as checks: while appliance buttons are on view it taps the
        // first one and lets the flow settle, then asks whether a recipe step is showing. A recipe
        // that offers no appliances passes without a tap.
        ASSERT_TRUE(StepUntil(
            [&] {
                if (const auto buttons =
                        GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<Baking::ApplianceButton>();
                    !buttons.empty()) {
                    Tap(Vector2(buttons.front()->GetObject().GetPosition()));
                    WaitForFlow();
                }
                return bool(GetFlow()->GetCurrentView().As<Baking::RecipeStepViewBase>());
            },
            20))
            << "no step after the menu, on " << GetViewKey();
    }
};

TEST_F(HubButton, TheMenusButtonSlidesInCyclesItsIconsAndOpensTheHub) {
    Servers.ServeNetwork(ProgramFolder());
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    std::vector<Status> statuses;
    TheManager()->KeltoNetworkHubButtonStatusChanged.Add(Unowned([&](Status status) { statuses.push_back(status); }));
    Testing::TelemetryRecorder shown;
    ASSERT_TRUE(ButtonIsDisplayed()) << "the menu's button never came";
    EXPECT_EQ(TheButton()->GetLocationName(), "MainMenu");
    const auto& apps = TheManager()->GetConfiguration()->GetApps();
    EXPECT_EQ(shown.Parameters["DisplayKNButton"]["nb_icon_displayed"], std::to_string(apps.size()));
    // Each code takes three letters and a comma, except that the last has no comma: three apps
    // give 3 * 4 - 1 = 11 characters.
    EXPECT_EQ(shown.Parameters["DisplayKNButton"]["list_icon_displayed"].size(), apps.size() * 4 - 1)
        << "three-letter codes joined by commas";
    // The legal notices' step stands between the landing page and the menu.
    EXPECT_EQ(shown.Parameters["DisplayKNButton"]["entry_point"], "GameLoop");
    EXPECT_EQ(shown.Count("KeltoNetworkHubButton.ButtonServed"), 1);
    EXPECT_EQ(Manager::GetCurrentButtonAnimationName(), "Icon_Sparkle");
    EXPECT_GT(TheManager()->GetKeltoNetworkHubButtonWidth(), 100);
    ASSERT_TRUE(ShownIcon()) << "an icon is on before the button moves";
    Testing::Screenshot("crosspromo/hub-button-menu");

    // The served timing: 2 s of start delay, then 4 s an icon. The first change comes after both.
    const int first = KeltoNetworkHubButton::GetCurrentImageIndex();
    const auto firstIcon = ShownIcon();
    // After 5 s the first change, due at 2 + 4 = 6 s, must not have come. Two more seconds make 7,
    // which is past it but before the next change at 10 s.
    StepSeconds(5);
    EXPECT_EQ(KeltoNetworkHubButton::GetCurrentImageIndex(), first) << "the start delay was skipped";
    StepSeconds(2);
    EXPECT_NE(KeltoNetworkHubButton::GetCurrentImageIndex(), first);
    EXPECT_NE(ShownIcon(), firstIcon) << "the flash put the next icon on";
    EXPECT_THAT(statuses, testing::Contains(Status::SWITCH_ICON));
    StepSeconds(0.5f);
    Testing::Screenshot("crosspromo/hub-button-menu-next-icon");

    // The app is noted before the tap, because the events and the hub must report the icon that
    // was showing at that moment.
    const std::string shownApp = TheButton()->GetCurrentImage();
    // A second recorder starts here, so the counts below cover the tap and not the button's
    // display.
    Testing::TelemetryRecorder telemetry;
    Tap(ButtonPoint());
    ASSERT_TRUE(StepUntilReal([] { return KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 20))
        << "the tap opened no hub";
    EXPECT_EQ(telemetry.Parameters["KeltoNetworkHubButton.ButtonTapped"]["location"], "MainMenu");
    EXPECT_EQ(telemetry.Count("KeltoNetworkHubButton." + shownApp + "_Tapped"), 1);
    EXPECT_EQ(telemetry.Parameters["OpenHub"]["icon_button_tapped"], shownApp) << "the hub knows which icon was tapped";
    EXPECT_EQ(telemetry.Parameters["OpenHub"]["button_animation"], "Icon_Sparkle");
    EXPECT_EQ(telemetry.Parameters["OpenHub"]["open_reason"], "Player");
    EXPECT_EQ(KeltoNetworkHubWrapper::HubTrigger, eHubTrigger::HUB_BUTTON_TAPPED);
    // The opening flag has to be down again once the hub shows.
    EXPECT_FALSE(TheManager()->IsOpeningHub());
    StepSeconds(0.5f);
    const auto* owner = KeltoNetworkHubAdService::GetMoreKeltoAdService();
    ASSERT_TRUE(owner && owner->GetMoreKeltoHub());
    const Ref<SceneObject> close = owner->GetMoreKeltoHub()->GetCloseButton();
    // Aims at the middle of the button's rectangle, since an object's position follows its pivot
    // and need not be the middle.
    Tap(close->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
    ASSERT_TRUE(StepUntil([] { return !KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 3));
    EXPECT_TRUE(ButtonIsDisplayed(10)) << "the button comes back after the hub";
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    Testing::Screenshot("crosspromo/hub-button-back");
}

TEST_F(HubButton, AStepShowsItsOwnButtonAndStoppedServersTakeItAwayLeavingAPlayableGame) {
    Servers.ServeNetwork(ProgramFolder());
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    ASSERT_TRUE(ButtonIsDisplayed());
    // Leaving the menu replaces the button, so it is waited for again in the recipe step before
    // its location is checked.
    ASSERT_NO_FATAL_FAILURE(PlayIntoARecipe());
    ASSERT_TRUE(ButtonIsDisplayed()) << "no button in " << GetViewKey();
    EXPECT_EQ(TheManager()->GetLocationCache(), "InGame");
    StepSeconds(0.5f);
    Testing::Screenshot("crosspromo/hub-button-step");

    Servers.StopWeb();
    // Reachability is set by hand, so the test does not depend on when the game would notice the
    // stopped servers.
    KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::NotReachable);
    StepSeconds(1);
    EXPECT_FALSE(TheButton()) << "offline, the button goes";
    EXPECT_EQ(TheManager()->GetLocationCache(), "InGame") << "but the request stays for when the network is back";
    const Ref<Baking::RecipeStepViewBase> step = GetFlow()->GetCurrentView().As<Baking::RecipeStepViewBase>();
    ASSERT_TRUE(step);
    // Losing the button must not disturb the recipe: the view is still a step and still active.
    EXPECT_TRUE(step->GetObject().IsActiveInHierarchy()) << "the recipe goes on";
}

TEST_F(HubButton, WithItsGateOnATapAsksAGrownUpFirstAndACancelledGateGivesTheButtonBack) {
    Servers.ServeNetwork(ProgramFolder());
    std::ifstream file(ProgramFolder() + "/content/network/configs/KeltoNetworkHubButton.json");
    std::string document{std::istreambuf_iterator<char>(file), {}};
    // Inserts the setting right after the first brace, so {"A": 1} becomes {"UseButtonAgeGate":
    // true,"A": 1}. If the file could not be read, the document is empty, find gives npos and
    // replace throws.
    document.replace(document.find('{'), 1, R"({"UseButtonAgeGate": true,)");
    // The changed document has to be in place before the boot, which is when the game starts to
    // ask for it.
    Servers.Configuration.SetDocument("KeltoNetworkHubButton", document);
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    ASSERT_TRUE(ButtonIsDisplayed());
    int finished = 0;
    // Counts how often the tap is reported as finished: a cancelled gate has to do so exactly
    // once.
    TheManager()->KeltoNetworkHubButtonFinished.Add(Unowned([&] { ++finished; }));
    Tap(ButtonPoint());
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "MORE_APPS_BUTTON_VERIFICATION");
    EXPECT_FALSE(KeltoNetworkHubAdService::MoreKeltoHubIsShowing()) << "no hub before the gate is passed";
    const Ref<SceneObject> close = SceneObject::Find("AgeGate/Canvas/Card/Close");
    ASSERT_TRUE(close);
    Tap(close->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
    StepSeconds(1);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(KeltoNetworkHubAdService::MoreKeltoHubIsShowing());
    // Cancelling must leave the button displayed and ready, not just return to the menu.
    EXPECT_TRUE(ButtonIsDisplayed(5)) << "the button stays for the next tap";
}

TEST_F(HubButton, ALocationWhoseAnimationTypeNamesNoKindShowsNoButtonAndSaysWhy) {
    Servers.ServeNetwork(ProgramFolder());
    std::ifstream file(ProgramFolder() + "/content/network/configs/KeltoNetworkHubButton.json");
    std::string document{std::istreambuf_iterator<char>(file), {}};
    const std::string simple = R"("ButtonTypes": ["Simple"])";
    // Replaces every occurrence. Searching from the start each time still ends, because the new
    // text does not contain the old. The search text has to match the file's spacing exactly.
    for (size_t at = document.find(simple); at != std::string::npos; at = document.find(simple))
        document.replace(at, simple.size(), R"("ButtonTypes": ["Wobbly"])");
    Servers.Configuration.SetDocument("KeltoNetworkHubButton", document);
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    // The log line is what the test waits for, as it shows that the game has tried to set the
    // button up; before that, a missing button would prove nothing.
    EXPECT_TRUE(StepUntilReal([this] { return TakeLog("Button Animation is not set") > 0; }, 30));
    // Gives a late button time to appear before its absence is checked.
    StepSeconds(2);
    EXPECT_FALSE(TheButton());
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
}

// No network content is served here, and the menu must still come.
TEST_F(HubButton, OfflineTheMenuComesWithoutAButtonAndWaitsForNothing) {
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    StepSeconds(3);
    EXPECT_FALSE(TheButton());
    // The manager is asked about its button only if it is initialized; an uninitialized one passes
    // as showing none.
    EXPECT_FALSE(Manager::IsInitialized() && TheManager()->IsKeltoNetworkHubButtonVisible());
}

/// The manager alone, in a bare engine.
class HubButtonManager : public Testing::EngineTest {};

TEST_F(HubButtonManager, AFailedPreloadAfterATapEndsTheTap) {
    // The manager has to believe it is online, so that the tap fails at the preload and not
    // earlier for want of a network.
    KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
    int openings = 0;
    TheManager()->KeltoNetworkHubButtonOpening.Add(Unowned([&] { ++openings; }));
    TheManager()->ShowHubButton("MainMenu", nullptr);
    // Without the hub's ad service the tap's preload fails.
    TheManager()->OpenKeltoNetworkHub();
    Step(10);
    EXPECT_FALSE(TheManager()->IsOpeningHub());
    // Plays the part of a successful preload that arrives after the tap has already ended. If the
    // tap were still pending, this would raise the opening event.
    Advertising::AdvertisementHelper::OnPreloadResult(true, "MainMenuHubButton");
    EXPECT_EQ(openings, 0) << "a later preload must not open the hub by itself";
    // The event is static and outlives the test, so its listeners are removed before another test
    // can reach them.
    Advertising::AdvertisementHelper::OnPreloadResult.Clear();
}

TEST_F(HubButtonManager, BackOnlineTheButtonIsAskedForWhereTheScreenHadAskedForIt) {
    KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
    TheManager()->Initialize(true);
    ASSERT_TRUE(Manager::IsInitialized());
    const Ref<SceneObject> corner = SceneObject::Create("Corner");
    // The request carries both a location and a parent object; both have to survive the loss of
    // the network.
    TheManager()->ShowHubButton("InGame", corner);
    TheManager()->InternetStatusChange(false);
    EXPECT_EQ(TheManager()->GetLocationCache(), "InGame") << "offline keeps the request";
    TheManager()->InternetStatusChange(true);
    EXPECT_EQ(TheManager()->GetLocationCache(), "InGame");
    // Checks the parent as well as the location, because a button asked for again under another
    // object would show in the wrong place.
    EXPECT_EQ(TheManager()->GetParentObject(), corner) << "not under the manager's own object";
    EXPECT_TRUE(TheManager()->CanShowHubButton());
}

TEST_F(HubButtonManager, ResumingGivesBackTheSoundAndPauseThatThePlayerHad) {
    const auto audio = Audio::AudioManager::Instance();
    // Both starting states are needed: with sound on, resuming has to bring it back, and with
    // sound off it must not switch it on.
    for (const bool muted : {false, true}) {
        audio->MuteMusic(muted);
        audio->MuteSFX(muted);
        audio->EnableVO(!muted);
        TheManager()->Pause(true);
        // Whatever the player had chosen, everything is silent during the pause, voices included.
        EXPECT_TRUE(audio->IsMusicMuted() && audio->IsSFXMuted() && !audio->IsVOEnabled());
        EXPECT_TRUE(PauseManager::Instance()->IsPaused());
        TheManager()->Pause(false);
        EXPECT_EQ(audio->IsMusicMuted(), muted);
        EXPECT_EQ(audio->IsSFXMuted(), muted);
        EXPECT_EQ(audio->IsVOEnabled(), !muted);
        EXPECT_FALSE(PauseManager::Instance()->IsPaused());
    }
    // The game is already paused by someone else, so the manager's own pause and resume must leave
    // that pause standing.
    PauseManager::Instance()->Pause();
    TheManager()->Pause(true);
    TheManager()->Pause(false);
    EXPECT_TRUE(PauseManager::Instance()->IsPaused()) << "a pause that was there before stays";
}

/// The button's template, on its own.
class HubButtonTemplate : public Testing::EngineTest {
protected:
    // Makes a fresh copy of the prefab on each call, so no position or effect carries over from an
    // earlier case. The reference is empty if the prefab holds no button.
    Ref<KeltoNetworkHubButton> Make() {
        const Ref<SceneObject> object =
            Instantiate(Resources::Load<SceneObject>("Prefabs/KeltoNetworkHubButton/Icon_Sparkle"));
        return object->GetComponentInChildren<KeltoNetworkHubButton>();
    }
};

TEST_F(HubButtonTemplate, TheOffsetMovesTheButtonByAShareOfItsPlaceAndNonsenseLeavesItThere) {
    struct Case {
        const char* offset;
        float x;
        float hiddenX;
    };
    // For "10,0" the button moves by 10 % of its x: 200 - 20 = 180. The hidden offset gains the
    // same 20, from -240 to -220, so the hidden place stays at -40. Text that is not two numbers
    // changes neither value.
    for (const Case& test : {Case{"10,0", 180, -240 + 20}, Case{"abc", 200, -240}, Case{"5", 200, -240},
                             Case{"x,7", 200, -240}, Case{"", 200, -240}}) {
        const Ref<KeltoNetworkHubButton> button = Make();
        ASSERT_TRUE(button);
        // The place has to be set before InitializeButton, because the offset is a share of it.
        button->GetObject().SetLocalPosition(Vector3(200, 50, 0));
        auto entry = KeltoNetworkHubButtonConfig::LocationEntry::Empty();
        entry.ButtonOffsetPercentage = test.offset;
        button->InitializeButton(entry, "MainMenu");
        EXPECT_FLOAT_EQ(button->GetObject().GetLocalPosition().x, test.x) << test.offset;
        EXPECT_FLOAT_EQ(button->GetKeltoNetworkHubButtonUIPanel()->HiddenPositionDiff.x, test.hiddenX) << test.offset;
        EXPECT_FLOAT_EQ(button->GetKeltoNetworkHubButtonUIPanel()->HiddenPositionDiff.y, 0) << test.offset;
    }
}

TEST_F(HubButtonTemplate, TheIconPositionSurvivesAsItsCycleTypeSaysAndNeverPointsPastTheList) {
    // The saved index stands for an earlier session and the current one for this session; the
    // cycle type decides which of them counts.
    struct Case {
        const char* cycle;
        int apps;
        int saved;
        int current;
        int expected;
    };
    // ResumeCycle takes the saved index, so 2 stays 2 among five apps, but becomes 0 among two,
    // where the last index is 1. SessionCycle does the same with the current index. NoCycle and an
    // unknown type start at 0.
    for (const Case& test :
         {Case{"ResumeCycle", 2, 2, 0, 0}, Case{"ResumeCycle", 5, 2, 0, 2}, Case{"SessionCycle", 5, 0, 3, 3},
          Case{"SessionCycle", 2, 0, 4, 0}, Case{"NoCycle", 5, 0, 3, 0}, Case{"Sideways", 5, 0, 3, 0}}) {
        auto configuration = DynamicConfiguration::Create<KeltoNetworkHubButtonConfiguration>();
        const std::vector<std::string> codes{"AAA", "BBB", "CCC", "DDD", "EEE"};
        std::vector<std::string> quoted;
        quoted.reserve(static_cast<std::size_t>(test.apps));
        // The codes above set the limit: a case may ask for five apps at most.
        for (int index = 0; index < test.apps; ++index)
            quoted.push_back('"' + codes[index] + '"');
        // Doubled braces come out of the format as single ones. Two apps give "Apps": ["AAA",
        // "BBB"].
        configuration->LoadFromJsonString(
            fmt::format(R"({{"CycleType": "{}", "Apps": [{}]}})", test.cycle, Strings::Join(quoted, ", ")));
        // The manager's configuration, the saved position and the current index are all set before
        // LoadCycleSettings. The index is static and would otherwise carry over from the case
        // before.
        TheManager()->SetConfiguration(configuration);
        Saving::SaveManager::Instance()->Save(KeltoNetworkHubButton::AppPositionSaveKey, test.saved);
        KeltoNetworkHubButton::SetCurrentImageIndex(test.current);
        Make()->LoadCycleSettings();
        EXPECT_EQ(KeltoNetworkHubButton::GetCurrentImageIndex(), test.expected) << test.cycle << " " << test.apps;
    }
}

TEST_F(HubButtonTemplate, TheSparkleSwitchesTheIconOnlyNearItsBrightestFlash) {
    const Ref<KeltoNetworkHubButton> button = Make();
    std::vector<Status> statuses;
    button->GetKeltoNetworkHubButtonService().HubButtonStatusChanged.Add(
        Unowned([&](Status status) { statuses.push_back(status); }));
    const auto sparkle = button->GetObject().GetComponent<KeltoNetworkHubButtonUISparkle>();
    ASSERT_TRUE(sparkle);
    sparkle->StartEffect();
    int frames = 0;
    std::vector<int> switchFrames;
    // Steps frame by frame until the flash ends; the limit of 60 keeps an effect that never ends
    // from hanging the test.
    while (sparkle->IsShining() && frames < 60) {
        const size_t before = statuses.size();
        Step();
        ++frames;
        // A frame counts as a switch when at least one status arrived during it, whichever status
        // that was.
        if (statuses.size() > before) switchFrames.push_back(frames);
    }
    // The switch is signalled on several frames around the peak and not just once, so a range of 4
    // to 6 is accepted.
    EXPECT_GE(switchFrames.size(), 4u);
    EXPECT_LE(switchFrames.size(), 6u);
    // Checked fatally, because front() on an empty list is undefined.
    ASSERT_FALSE(switchFrames.empty());
    // Taking frame 24 as six tenths puts the whole flash at 24 / 0.6 = 40 frames, well inside the
    // loop's limit.
    EXPECT_GE(switchFrames.front(), 24) << "not before six tenths of the flash";
    EXPECT_FALSE(sparkle->IsShining());
    // The progress has to be back at exactly 0, the state of an effect that is not running.
    EXPECT_EQ(sparkle->GetShineLerp(), 0);
}

}
}
