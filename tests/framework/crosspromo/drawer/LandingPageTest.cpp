/*
 * Plays the game by touch from boot to the landing page and checks the promotion tray there: its
 * icons, its tab, the gate in front of store pages, its telemetry, and that play goes on when the
 * servers stop. The fixture's handler collects every address the game opens in a list, so the
 * outcome of an icon tap is read from that list. Tests wait in real time for the page and its
 * icons, then tap, step the game and look again. Helpers with fatal assertions are called through
 * ASSERT_NO_FATAL_FAILURE, because such an assertion ends just the helper and not the test.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/UrlOpener.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/crosspromo/drawer/CrossPromoItem.h"
#include "framework/crosspromo/drawer/CrossPromoUI.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Online.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

#include <filesystem>

namespace Kelto::CrossPromo {
namespace {

using Testing::FlowTest;

// Follows the link to the running program, so the served content is found whatever the working
// directory is. The link exists on Linux; where it cannot be read, read_symlink throws.
std::string ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

/// The game from its start, against the local servers with the maker's network switched on, played by touch.
class LandingPage : public FlowTest {
protected:
    void SetUp() override {
        Servers.ServeNetwork(ProgramFolder());
        // Addresses are appended in the order they are opened, so Opened.back() is the one from
        // the latest tap.
        UrlOpener::SetHandler([this](const std::string& url) { Opened.push_back(url); });
    }

    /// Waits, in real time, for the landing page and for its tray to show every promoted app.
    void BootToTheDrawer() {
        BootGame();
        // The page and the tray are waited for separately, each for up to 30 seconds, so a failure
        // tells which of the two did not come.
        ASSERT_TRUE(StepUntilReal([] { return GetViewKey() == "LANDING_PAGE"; }, 30)) << "on " << GetViewKey();
        ASSERT_TRUE(StepUntilReal([] { return CountShownIcons() == 6; }, 30)) << CountShownIcons() << " icons";
        StepSeconds(1.2f);
    }

    // Gives an empty reference while there is no drawer, without calling Instance() then. Tests
    // can therefore use the result as a condition, also after the landing page has been left.
    static Ref<CrossPromoDrawer> Drawer() {
        return CrossPromoDrawer::IsInstanceNull() ? Ref<CrossPromoDrawer>() : CrossPromoDrawer::Instance();
    }

    // Counts the entries in the scroller's data. Each missing link on the way there counts as 0,
    // so the boot can poll this before the drawer, its controller or its scroller exists.
    static int CountShownIcons() {
        const auto drawer = Drawer();
        if (!drawer || !drawer->GetController()) return 0;
        const auto scroller = drawer->GetController()->GetScrollItemController();
        return scroller && scroller->GetScrollData() ? static_cast<int>(scroller->GetScrollData()->ComponentList.size())
                                                     : 0;
    }

    /// The icon of an app, where the tray shows it.
    Vector2 IconOf(const std::string& appCode) {
        // Needs a drawer with a controller, so call it after BootToTheDrawer. An unknown code is
        // recorded as a failure and gives the origin, because a fatal assertion cannot be used in
        // a function that returns a value.
        const auto& items = Drawer()->GetController()->GetItems();
        const auto found = items.find(appCode);
        EXPECT_NE(found, items.end()) << appCode;
        return found == items.end() ? Vector2(0) : Vector2(found->second->GetObject().GetPosition());
    }

    /// Answers the gate on top as a grown-up would: the keys of digits, or the picture that it asks for.
    void TapGateAnswer() {
        const Ref<AgeGates::AgeGate> gate = FindComponent<AgeGates::AgeGate>();
        ASSERT_TRUE(gate);
        // The answer comes from the gate's own challenge, so the helper works for whichever
        // question was drawn.
        const std::string answer = gate->GetChallenge()->GetAnswer();
        const auto tap = [this](const Ref<SceneObject>& key) {
            Tap(key->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        };
        const Ref<SceneObject> numbers = SceneObject::Find("AgeGate/Canvas/Card/Keys/Numbers");
        if (numbers && numbers->IsActiveInHierarchy()) {
            for (const char digit : answer) {
                const int value = digit - '0';
                // Digits 1 to 5 lie in Row1 and the others in Row2: '3' gives Row1/Key3, while '7'
                // gives Row2/Key7 and '0' gives Row2/Key0.
                const Ref<SceneObject> key =
                    numbers->FindChild(fmt::format("Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
                ASSERT_TRUE(key) << digit;
                tap(key);
            }
        } else {
            // Ends the search over both kinds of picture. Once a shirt has matched, the inner
            // loop's condition also fails at once for the shapes, so one key at most is tapped.
            bool picked = false;
            for (const char* kind : {"Shirts/Shirt", "Shapes/Shape"})
                for (int index = 0; index < 4 && !picked; ++index) {
                    const Ref<SceneObject> key =
                        SceneObject::Find(fmt::format("AgeGate/Canvas/Card/Keys/{}{}", kind, index));
                    // Absent and hidden keys are passed over before their text is read, so a
                    // picture that is not on show cannot be taken for the answer.
                    if (!key || !key->IsActiveInHierarchy()) continue;
                    if (key->GetComponent<UI::KUIButton>()->GetText()->GetValue() != answer) continue;
                    tap(key);
                    picked = true;
                }
            ASSERT_TRUE(picked) << "no key shows " << answer;
        }
        StepSeconds(1.2f);
        WaitForFlow();
    }

    void TapPlay() {
        const Ref<SceneObject> play = SceneObject::Find("LandingPage/Play");
        ASSERT_TRUE(play);
        Tap(Vector2(play->GetPosition()));
        WaitForFlow();
    }

    /// Whether the landing page's tune is what the music plays.
    static bool IsLandingMusicPlaying() {
        const auto audio = Audio::AudioManager::Instance();
        // Either of the two sources may be the one that plays, so both are asked. The clip is
        // checked before its name is read, and a name matches if it contains the tune's name
        // anywhere.
        for (const auto& source : {audio->GetMusicAudioSource1(), audio->GetMusicAudioSource2()})
            if (source && source->IsPlaying() && source->GetClip() &&
                source->GetClip()->GetName().find("KLT_CP_LandingMusic") != std::string::npos)
                return true;
        return false;
    }

    Testing::Online Servers{*this};
    std::vector<std::string> Opened;
};

TEST_F(LandingPage, ItsDrawerOpensWithEveryAppAndATapPassesTheGateToTheAppsStorePage) {
    // Recording starts before the boot, because the tray opens during it and sends the display
    // event that is checked below.
    Testing::TelemetryRecorder telemetry;
    ASSERT_NO_FATAL_FAILURE(BootToTheDrawer());
    EXPECT_EQ(Drawer()->GetCurrentLocationName(), "LandingPage");
    EXPECT_EQ(Drawer()->GetCurrentState(), CrossPromoController::eState::SHOW) << "a first launch starts open here";
    EXPECT_TRUE(Drawer()->GetUI()->IsTrayOpen());
    // The at() call throws when the parameter was not sent, so a missing reason fails the test
    // instead of reading as empty text.
    EXPECT_EQ(telemetry.Parameters["DisplayCrossPromoDrawer"].at("open_reason"), "startOpen");
    EXPECT_TRUE(IsLandingMusicPlaying());
    Testing::Screenshot("crosspromo/landing-page");

    Tap(IconOf("TCZ"));
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "AGE_GATE") << "the store is behind the gate";
    // Nothing may be opened while the gate is still unanswered; the address has to appear after
    // the answer.
    EXPECT_TRUE(Opened.empty());
    EXPECT_EQ(telemetry.Parameters["TapIconCrossPromoDrawer"].at("app"), "TCZ");
    Testing::Screenshot("crosspromo/landing-page-gate");
    ASSERT_NO_FATAL_FAILURE(TapGateAnswer());
    EXPECT_EQ(GetViewKey(), "LANDING_PAGE");
    ASSERT_EQ(Opened.size(), 1u);
    // The closing ampersand makes the whole app id count: a longer id that merely begins the same
    // way would not match.
    EXPECT_THAT(Opened[0],
                testing::StartsWith("https://play.store.example/store/apps/details?id=com.kelto.teacupzoo&"));
    EXPECT_THAT(Opened[0], testing::HasSubstr("_Ico_Dra_LandingPage&utm_medium=Ico&utm_source=Drawer"));

    // A passed gate lets the next taps through: each icon that the tray shows opens its own app's page.
    int tapped = 0;
    for (const auto& [code, item] : Drawer()->GetController()->GetItems()) {
        const Vector2 place = IconOf(code);
        // Taps go to icons that are active and within 600 units of the middle on either side; one
        // at x = -650 is skipped like one at 650.
        if (!item->GetObject().IsActiveInHierarchy() || std::abs(place.x) > 600) continue;
        Tap(place);
        WaitForFlow();
        EXPECT_EQ(GetViewKey(), "LANDING_PAGE") << code;
        // One address came from the tap through the gate and one comes from each tap here, so the
        // first pass expects 2 and the third expects 4.
        ASSERT_EQ(Opened.size(), 2u + tapped) << code;
        EXPECT_THAT(Opened.back(), testing::HasSubstr("id=" + item->GetStore() + "&")) << code;
        EXPECT_EQ(telemetry.Parameters["TapIconCrossPromoDrawer"].at("app"), code);
        ++tapped;
    }
    EXPECT_GE(tapped, 4) << "most of the tray is in sight";

    ASSERT_NO_FATAL_FAILURE(TapPlay());
    EXPECT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "on " << GetViewKey();
    EXPECT_FALSE(Drawer()) << "leaving ends the drawer";
    EXPECT_FALSE(IsLandingMusicPlaying()) << "the menu has its own music";
    // A tray that opened before any of its pictures had come closed by itself and opened again with them; each opening
    // is closed once.
    const int opened = telemetry.Count("DisplayCrossPromoDrawer");
    EXPECT_TRUE(opened == 1 || opened == 2) << opened;
    EXPECT_EQ(telemetry.Count("CloseCrossPromoDrawer"), opened);
}

TEST_F(LandingPage, ItsTabStandsOnTheTraysEdgeAndClosesTheTrayToATabThatOpensItAgain) {
    ASSERT_NO_FATAL_FAILURE(BootToTheDrawer());
    const Ref<SceneObject> panel = Drawer()->GetUI()->GetObject().FindChild("BottomAnchor/Root/Panel");
    ASSERT_TRUE(panel);
    const Ref<SceneObject> close = panel->FindChild("TopButtons/Panel/Close");
    const Ref<SceneObject> open = panel->FindChild("TopButtons/Panel/Open");
    const float trayTop = panel->FindChild("Lip")->GetPosition().y;
    ASSERT_TRUE(close->IsActiveInHierarchy());
    EXPECT_GT(close->GetPosition().y, trayTop) << "the tab stands above the icons, not over them";
    EXPECT_GT(close->GetPosition().y, IconOf("TCZ").y + 100);
    const auto label = panel->FindChild("WhileOpen/AdLabel")->GetComponent<Engine::TextMesh>();
    const Ref<SceneObject> backdrop = panel->FindChild("WhileOpen/AdBackdrop");
    EXPECT_NEAR(backdrop->GetPosition().x, label->GetBounds().Center.x, 1) << "the label's backdrop lies behind it";
    // The backdrop's scale is compared directly with the label's width, so the scale itself is
    // read as a size.
    EXPECT_GT(backdrop->GetLocalScale().x, label->GetBounds().Size.x);

    Tap(Vector2(close->GetPosition()));
    // The tray needs time to move, so its state and the other tab are looked at after 1.5 seconds.
    StepSeconds(1.5f);
    EXPECT_FALSE(Drawer()->GetUI()->IsTrayOpen());
    ASSERT_TRUE(open->IsActiveInHierarchy()) << "a closed tray keeps its tab";
    // The lower screen edge is at y = -384, so the tab has to stand above -364. A tab that slid
    // down with the tray would fail here.
    EXPECT_GT(open->GetPosition().y, -384 + 20) << "in sight above the screen's edge";
    Testing::Screenshot("crosspromo/landing-page-closed");

    Tap(Vector2(open->GetPosition()));
    StepSeconds(1.5f);
    EXPECT_TRUE(Drawer()->GetUI()->IsTrayOpen()) << "the tab opens the tray again";
    EXPECT_EQ(Drawer()->GetCurrentState(), CrossPromoController::eState::SHOW);
}

TEST_F(LandingPage, StoppedServersLeaveAPlayableGame) {
    ASSERT_NO_FATAL_FAILURE(BootToTheDrawer());
    // The servers stop once all icons are listed, so this covers losing them in the middle of a
    // visit.
    Servers.StopWeb();
    Tap(Vector2(Drawer()->GetUI()->GetObject().GetPosition()) + Vector2(0, -300));
    StepSeconds(2);
    ASSERT_NO_FATAL_FAILURE(TapPlay());
    EXPECT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "on " << GetViewKey();
}

TEST_F(LandingPage, ServersStoppedAtStartLeaveAPlayableGame) {
    BootGame();
    Servers.StopWeb();
    // With the servers stopped right after the boot, either view may come first. Play is tapped
    // only if the landing page did, and both ways must end in the menu.
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU" || GetViewKey() == "LANDING_PAGE"; }, 10));
    if (GetViewKey() == "LANDING_PAGE") {
        ASSERT_NO_FATAL_FAILURE(TapPlay());
    }
    EXPECT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "on " << GetViewKey();
}

}
}
