/*
 * Plays the hub end to end in a booted game: reach the menu, prepare a location through the ad
 * framework, show it, then tap, wait or press keys and look at the view, the music, the addresses
 * opened and the counters. The location decides what appears: the menu's button gives a grid of
 * icons, Payoff a picture popup and MoreApps a video. The order matters, since a hub can be
 * prepared only once its service and campaigns are there, and shown only once it is prepared.
 * Waits in real time cover work such as fetching and decoding, while stepped waits cover the
 * game's own timers.
 */
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/audio/AudioManager.h"
#include "framework/crosspromo/hub/HubGameTest.h"
#include "framework/crosspromo/hub/KeltoNetworkHardwareSettings.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/crosspromo/hub/KeltoNetworkHubMoreKelto.h"
#include "framework/crosspromo/hub/KeltoNetworkHubWrapper.h"
#include "framework/crosspromo/hub/MoreKeltoView.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/Pictures.h"

namespace Kelto::KeltoNetwork::Hub {
namespace {

/// The game against the local servers with the maker's network on, the hub opened through the ad framework as the
/// game's own requests open it, and played by touch.
class HubScreen : public HubGameTest {
protected:
    // The network has to be served before the game boots, so it is done here and not in the boot
    // helper. The handler keeps each address given to UrlOpener, which lets a test check both that
    // a page was asked for and that none was asked for too early.
    void SetUp() override {
        Servers.ServeNetwork(ProgramFolder());
        UrlOpener::SetHandler([this](const std::string& url) { Opened.push_back(url); });
    }

    /// Boots past the landing page to the menu, with the hub's service ready.
    void BootToTheMenu() {
        // The base method is named in full because this one hides it, and a bare call would
        // recurse. A fatal assertion returns only from the function it stands in, so the wrapper
        // is what stops this method when the boot fails; the tests wrap their helper calls for the
        // same reason.
        ASSERT_NO_FATAL_FAILURE(HubGameTest::BootToTheMenu());
        ASSERT_TRUE(StepUntilReal([] { return Advertising::AdWrapper::IsInitialized<KeltoNetworkHubWrapper>(); }, 30))
            << "the hub's service starts once its first icon is in";
        // A started service does not mean that the campaigns have arrived. The configuration may
        // still be null or hold no location, so both are checked on each step.
        ASSERT_TRUE(StepUntilReal(
            [] {
                auto* campaigns = KeltoNetworkHubAdService::GetConfiguration();
                return campaigns && !campaigns->GetLocations().empty();
            },
            30))
            << "the campaigns come from the server";
    }

    /// Asks for the location's hub as the game does, and waits for it on screen.
    void OpenHubAt(const std::string& location) {
        bool preloaded = false;
        Advertising::AdvertisementHelper::OnPreloadResult.Add(
            Unowned([&](bool success, const std::string&) { preloaded = success; }));
        // Preparing finishes some steps later, once the result is reported, and showing has to
        // wait for it. The long limit in real time leaves room for fetching the pictures or the
        // film.
        Advertising::AdvertisementHelper::PreloadAdvertisement(location, true);
        ASSERT_TRUE(StepUntilReal([&] { return preloaded; }, 30)) << "the hub at " << location << " was not cached";
        Advertising::AdvertisementHelper::ShowAdvertisement(location, 0, "", true);
        ASSERT_TRUE(StepUntil([] { return KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 5));
        // Gives the hub half a second on screen before the caller taps or photographs it. Tests of
        // the closing wait must count this time in.
        StepSeconds(0.5f);
    }

    // Null until the ad service exists, so tests dereference the result only after a hub has been
    // seen showing.
    static Ref<KeltoNetworkHubMoreKelto> Hub() {
        const auto* owner = KeltoNetworkHubAdService::GetMoreKeltoAdService();
        return owner ? owner->GetMoreKeltoHub() : nullptr;
    }

    // The tap lands on the centre of the object's world rectangle as it stands at the call, so the
    // object must already be laid out on screen. The pause and the wait afterwards let whatever
    // the tap started, such as the gate, arrive before the caller looks.
    void TapObject(const Ref<SceneObject>& object) {
        ASSERT_TRUE(object);
        Tap(object->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        StepSeconds(0.3f);
        WaitForFlow();
    }

    /// The icons of the grid that are shown, by app code.
    static std::map<std::string, Ref<UIIcon>> ShownIcons() {
        // Keyed by app code, so two shown icons of one app would count once and an icon with no
        // code would sit under the empty string. The size is therefore the number of different
        // apps on display.
        std::map<std::string, Ref<UIIcon>> icons;
        for (const Ref<UIIcon>& icon : FindComponents<UIIcon>())
            if (icon->GetObject().IsActiveInHierarchy() && icon->GetIconMetadata())
                icons[icon->GetIconMetadata()->AppAcronym.value_or("")] = icon;
        return icons;
    }

    /// Answers the picture gate as a grown-up would.
    void AnswerTheGate() {
        const Ref<AgeGates::AgeGate> gate = FindComponent<AgeGates::AgeGate>();
        ASSERT_TRUE(gate);
        // The expected text is read from the challenge in play, so the test does not depend on
        // which question the gate has drawn.
        const std::string answer = gate->GetChallenge()->GetAnswer();
        for (const char* kind : {"Shirts/Shirt", "Shapes/Shape"})
            for (int index = 0; index < 4; ++index) {
                // Keys are named by kind and index, Shirt0 to Shirt3 and Shape0 to Shape3. Both
                // kinds are tried, and a key that is absent or inactive is passed over, so the
                // search works whichever kind this gate shows.
                const Ref<SceneObject> key =
                    SceneObject::Find(fmt::format("AgeGate/Canvas/Card/Keys/{}{}", kind, index));
                if (!key || !key->IsActiveInHierarchy()) continue;
                if (key->GetComponent<UI::KUIButton>()->GetText()->GetValue() != answer) continue;
                Tap(key->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
                // A longer pause than after an ordinary tap, 1.2 seconds against 0.3, because
                // callers look for the opened address as soon as this returns.
                StepSeconds(1.2f);
                WaitForFlow();
                return;
            }
        FAIL() << "no key shows " << answer;
    }

    // A missing first source gives false, so having no music at all cannot pass for a pause. The
    // second source may be absent, but if it exists it must be silent too.
    static bool IsMusicPaused() {
        const auto audio = Audio::AudioManager::Instance();
        return audio->GetMusicAudioSource1() && !audio->GetMusicAudioSource1()->IsPlaying() &&
               (!audio->GetMusicAudioSource2() || !audio->GetMusicAudioSource2()->IsPlaying());
    }

    std::vector<std::string> Opened;
};

TEST_F(HubScreen, TheMenusHubShowsEveryIconAndATapPassesTheGateToThatAppsStorePage) {
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    // Set by hand because the menu's button is not tapped here. Left at NONE, the trigger would
    // become AUTOMATIC on showing and the hub would count as an ad seen, as it does for Payoff.
    KeltoNetworkHubWrapper::HubTrigger = eHubTrigger::HUB_BUTTON_TAPPED;
    ASSERT_NO_FATAL_FAILURE(OpenHubAt("MainMenuHubButton"));
    ASSERT_TRUE(Hub());
    EXPECT_EQ(KeltoNetworkService::GetUserTelemetry().TotalAdsSeen, 0) << "a hub opened by a tap is no ad seen";
    EXPECT_TRUE(IsMusicPaused()) << "the hub takes the game's sound";
    const auto icons = ShownIcons();
    ASSERT_EQ(icons.size(), 6u);
    // Positions count from one, so the first icon has 1 and the fifth place is 5, not 4.
    EXPECT_EQ(icons.at("SKG")->GetIconMetadata()->AppPosition, 1);
    EXPECT_EQ(icons.at("OWO")->GetIconMetadata()->AppPosition, 5) << "the network's own app keeps fifth place";
    Testing::Screenshot("crosspromo/hub-icons");

    ASSERT_NO_FATAL_FAILURE(TapObject(icons.at("PBP")->GetObject().FindChild("Frame/Image")));
    ASSERT_EQ(GetViewKey(), "AGE_GATE") << "the store is behind the gate";
    EXPECT_TRUE(Opened.empty());
    Testing::Screenshot("crosspromo/hub-icons-gate");
    ASSERT_NO_FATAL_FAILURE(AnswerTheGate());
    EXPECT_EQ(GetViewKey(), "MAIN_MENU") << "the gate has gone; the hub is still over the menu";
    ASSERT_EQ(Opened.size(), 1u);
    // The closing ampersand ends the identifier, so a longer package name with the same beginning
    // would not match.
    EXPECT_THAT(Opened[0], testing::HasSubstr("id=com.kelto.pebblepirates&"));
    EXPECT_THAT(Opened[0], testing::HasSubstr("_Ico_But_Interstitial&utm_medium=Ico&utm_source=Hub"));

    // Kept so that its end can be checked: the reference tests false once the hub is destroyed,
    // whereas Hub() may by then return the next one.
    const Ref<KeltoNetworkHubMoreKelto> shown = Hub();
    ASSERT_NO_FATAL_FAILURE(TapObject(Hub()->GetCloseButton()));
    EXPECT_TRUE(StepUntil([] { return !KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 3));
    StepSeconds(0.5f);
    // The hub button has the next one prepared at once, behind the game.
    EXPECT_FALSE(shown) << "a dismissed hub is destroyed";
    EXPECT_FALSE(IsMusicPaused()) << "closing gives the sound back";
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    EXPECT_EQ(KeltoNetworkHubWrapper::HubTrigger, eHubTrigger::NONE) << "the tapped hub has finished";
}

TEST_F(HubScreen, AnAdvertisementMomentShowsOneAppsPictureWhoseButtonLeadsToItsPage) {
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenHubAt("Payoff"));
    EXPECT_EQ(KeltoNetworkHubWrapper::HubTrigger, eHubTrigger::AUTOMATIC);
    EXPECT_EQ(KeltoNetworkService::GetUserTelemetry().TotalAdsSeen, 1);
    const Ref<MoreKeltoView> view = Hub()->GetViews().at(0);
    const auto* popup = dynamic_cast<MoreKeltoImagePopupView*>(view.Get());
    ASSERT_TRUE(popup) << "Payoff is an interstitial: a picture popup";
    // The served app is read from the view instead of being written here, and its store key is
    // looked up from the same code below. The test thus holds for whichever app the campaign's
    // cycle has reached.
    const std::string app = view->GetCachedAdvertisement()->App->Name;
    EXPECT_TRUE(view->GetCachedAdvertisement()->Image.Texture) << "its picture was fetched";
    Testing::Screenshot("crosspromo/hub-image");

    ASSERT_NO_FATAL_FAILURE(TapObject(view->GetObject().FindChild("Side/Download")));
    ASSERT_EQ(GetViewKey(), "AGE_GATE");
    ASSERT_NO_FATAL_FAILURE(AnswerTheGate());
    ASSERT_EQ(Opened.size(), 1u);
    const auto* metadata = KeltoNetworkCreativesConfiguration::GetAppMetadata(app);
    ASSERT_TRUE(metadata);
    EXPECT_THAT(Opened[0], testing::HasSubstr("id=" + metadata->StoreKey.value_or("") + "&"));
    // The tail tells the kinds of hub apart: a picture popup reports Img and HubInterstitial where
    // the icon grid reports Ico and Hub.
    EXPECT_THAT(Opened[0], testing::HasSubstr("_Img_Int_Interstitial&utm_medium=Img&utm_source=HubInterstitial"));
}

TEST_F(HubScreen, AVideoMomentPlaysOneAppsFilmOverTheHiddenGameEvenOnceTheServersHaveGone) {
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    // Preparing and showing are written out instead of calling OpenHubAt, because the servers have
    // to stop between the two.
    bool preloaded = false;
    Advertising::AdvertisementHelper::OnPreloadResult.Add(
        Unowned([&](bool success, const std::string&) { preloaded = success; }));
    Advertising::AdvertisementHelper::PreloadAdvertisement("MoreApps", true);
    ASSERT_TRUE(StepUntilReal([&] { return preloaded; }, 30));
    // The film is on the device by now; the player must not need the network to show it.
    Servers.StopWeb();
    Advertising::AdvertisementHelper::ShowAdvertisement("MoreApps", 0, "", true);
    ASSERT_TRUE(StepUntil([] { return KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 5));
    const Ref<MoreKeltoView> view = Hub()->GetViews().at(0);
    ASSERT_TRUE(dynamic_cast<MoreKeltoVideoTriggerView*>(view.Get())) << "MoreApps is a video moment";
    EXPECT_TRUE(view->GetCachedAdvertisement()->Video.IsReady);
    EXPECT_EQ(view->CloseButtonTimer(), 3);
    EXPECT_FALSE(Hub()->GetCloseButton()->IsActiveInHierarchy()) << "the close button waits for its timer";
    const Ref<VideoPlayer> player = view->GetObject().GetComponentInChildren<VideoPlayer>();
    ASSERT_TRUE(player);
    // The film is decoded on a thread of its own: wait for its pictures in real time.
    EXPECT_TRUE(StepUntilReal([&] { return player->GetFrame() > 5; }, 20)) << "the film shows no picture";
    // Half a second more than the timer's three. Any game time spent waiting for the film only
    // adds to it, so the button is due by now.
    StepSeconds(3.5f);
    EXPECT_TRUE(Hub()->GetCloseButton()->IsActiveInHierarchy());
    Testing::Screenshot("crosspromo/hub-video");
    ASSERT_NO_FATAL_FAILURE(TapObject(Hub()->GetCloseButton()));
    EXPECT_TRUE(StepUntil([] { return !KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 3));
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
}

TEST_F(HubScreen, TheBackKeyClosesTheHubOnceItsCloseButtonShowsAndNotBefore) {
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    // MoreApps is used because its video holds the close button back for three seconds, which
    // leaves time for a key press before the button shows.
    ASSERT_NO_FATAL_FAILURE(OpenHubAt("MoreApps"));
    ASSERT_FALSE(Hub()->GetCloseButton()->IsActiveInHierarchy());
    PressKey(Engine::eKey::BACK);
    StepSeconds(0.5f);
    EXPECT_TRUE(KeltoNetworkHubAdService::MoreKeltoHubIsShowing()) << "the back key went past the close button's wait";
    ASSERT_TRUE(StepUntil([] { return Hub()->GetCloseButton()->IsActiveInHierarchy(); }, 5));
    PressKey(Engine::eKey::BACK);
    EXPECT_TRUE(StepUntil([] { return !KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 3))
        << "the back key does what the close button does";
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    // With the hub gone, the same key must reach the menu and raise its prompt. Staying on the
    // menu would mean that the press was still being swallowed.
    PressKey(Engine::eKey::BACK);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT") << "and the menu's own back key is its again";
}

TEST_F(HubScreen, EveryShapeOfScreenHasItsOwnHubsAndLayouts) {
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    struct Shape {
        Vector2Int size;
        const char* aspect;
    };
    // Each size divides exactly into the aspect beside it: 1280 by 720 is 16:9, and 720 by 1280 is
    // the same pair upright. The name read back is thus not a matter of rounding.
    for (const Shape& shape : {Shape{{1024, 768}, "_4x3"}, Shape{{1280, 720}, "_16x9"}, Shape{{1440, 720}, "_2x1"},
                               Shape{{768, 1024}, "_3x4"}, Shape{{720, 1280}, "_9x16"}, Shape{{720, 1440}, "_1x2"}}) {
        Window::Resize(shape.size);
        StepSeconds(0.2f);
        ASSERT_EQ(KeltoNetworkHardwareSettings::GetPlayerAspectName(KeltoNetworkHardwareSettings::GetPlayerAspect()),
                  shape.aspect);
        const bool portrait = KeltoNetworkHardwareSettings::IsPortrait();
        const std::string orientation = portrait ? "Portrait" : "Landscape";
        // The hub button's hub always takes the landscape pattern; upright, the one of 3:4 serves every upright shape.
        EXPECT_TRUE(Resources::Exists(
            fmt::format("Prefabs/Hub/Landscape/{}/KeltoNetworkHubMoreKelto", portrait ? "_3x4" : shape.aspect)));
        // At 1280 by 720 this asks for
        // Prefabs/Hub/Landscape/_16x9/KeltoNetworkHubMoreKelto_VideoAd, and at 720 by 1280 for
        // Prefabs/Hub/Portrait/_9x16/KeltoNetworkHubMoreKelto, with no suffix.
        EXPECT_TRUE(Resources::Exists(fmt::format("Prefabs/Hub/{}/{}/KeltoNetworkHubMoreKelto{}", orientation,
                                                  shape.aspect, portrait ? "" : "_VideoAd")));
        for (const char* section : {"LargeIcons", "ImagePopup", "VideoPopupTrigger"})
            EXPECT_TRUE(Resources::Exists(fmt::format("Prefabs/Layouts/{}/{}/{}", orientation, shape.aspect, section)))
                << section << " at " << shape.aspect;
        // 4:3 is opened by the tests above, and the narrower upright shapes share the 3:4 hub's arrangement.
        if (shape.aspect == std::string("_4x3") || shape.aspect == std::string("_9x16")) continue;
        // Four shapes get this far, so with three locations each the loop opens and closes twelve
        // hubs in one game.
        for (const char* location : {"MainMenuHubButton", "Payoff", "MoreApps"}) {
            // Set on every pass so that nothing carries over from the previous hub: only the
            // menu's button counts as a player's tap.
            KeltoNetworkHubWrapper::HubTrigger =
                std::string(location) == "MainMenuHubButton" ? eHubTrigger::HUB_BUTTON_TAPPED : eHubTrigger::NONE;
            ASSERT_NO_FATAL_FAILURE(OpenHubAt(location));
            // Together with the half second in OpenHubAt this makes 3.7 seconds, enough for the
            // video's close button to appear before it is tapped.
            StepSeconds(3.2f);
            Testing::Screenshot(fmt::format("crosspromo/hub-{}{}", location, shape.aspect));
            // The game keeps a landscape picture on an upright screen, whose touches this fixture cannot aim.
            if (portrait)
                Hub()->OnCloseTapped();
            else
                ASSERT_NO_FATAL_FAILURE(TapObject(Hub()->GetCloseButton()));
            ASSERT_TRUE(StepUntil([] { return !KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 3));
            StepSeconds(0.5f);
        }
    }
}

TEST_F(HubScreen, StoppedServersWhileTheHubShowsLeaveAPlayableGame) {
    ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
    ASSERT_NO_FATAL_FAILURE(OpenHubAt("MainMenuHubButton"));
    // The hub was prepared and shown before this, so what is tried is closing it and returning to
    // the menu with no server to answer.
    Servers.StopWeb();
    ASSERT_NO_FATAL_FAILURE(TapObject(Hub()->GetCloseButton()));
    EXPECT_TRUE(StepUntil([] { return !KeltoNetworkHubAdService::MoreKeltoHubIsShowing(); }, 3));
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    EXPECT_FALSE(IsMusicPaused());
}

}
}
