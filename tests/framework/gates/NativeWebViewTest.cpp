/*
 * Opens pages through NativeWebViewManager on a booted one-view flow and checks them from three
 * sides: the desktop panel on top of the stack, the manager's own state and the messages its
 * callbacks bring. A page takes input away while it is up and gives it back at its close. The
 * domain lists and the network decide whether it stays up at all. The tests step a few frames
 * after opening or closing before they look, since the panel and the callbacks are read as the
 * state after those frames.
 */
#include "device/panels/PagePanel.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/platform/SettingsFile.h"
#include "engine/ui/EventSystem.h"
#include "framework/gates/webviews/NativeWebViewManager.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::WebViews;

namespace {

class NativeWebViewTest : public FlowTest {
protected:
    // The network status is set to "local" before a page is opened, because a status of "none"
    // ends a page with a timeout.
    void SetUp() override {
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
        SettingsFile::Set("network.status", "local");
        Manager = NativeWebViewManager::Instance();
    }

    // Null stands for two states: no panel is up, or the top panel is of another kind. A page that
    // lies under another panel is not found.
    static std::shared_ptr<DesktopDevice::PagePanel> GetPage() {
        return std::dynamic_pointer_cast<DesktopDevice::PagePanel>(DesktopDevice::Panel::GetTop());
    }

    /// Opens with a callback for each message, which count into `Heard`.
    void Open(const std::string& url) {
        Manager->OpenNativeWebView(url,
                                   {NativeWebViewOption::OnClose(Unowned([this] { Heard.push_back("close"); })),
                                    NativeWebViewOption::OnTimeout(Unowned([this] { Heard.push_back("timeout"); })),
                                    NativeWebViewOption::OnPageLoad(Unowned([this] { Heard.push_back("load"); }))});
    }

    Ref<NativeWebViewManager> Manager;
    // Holds the messages in order of arrival, across pages, so a test that opens several has to
    // clear it to judge one alone.
    std::vector<std::string> Heard;
};

}

TEST_F(NativeWebViewTest, APageHoldsTheGamesInputUntilItClosesOnce) {
    // Switched on by hand so that the check at the end proves a return to the earlier state.
    Input::SetMultiTouchEnabled(true);
    TelemetryRecorder telemetry;
    Open("https://doughvale.example/privacy");
    Step(2);
    ASSERT_TRUE(GetPage());
    EXPECT_EQ(GetPage()->GetContent().Address, "https://doughvale.example/privacy");
    EXPECT_TRUE(Manager->IsInputSuspended());
    EXPECT_FALSE(EventSystem::IsCurrentEnabled());
    EXPECT_FALSE(Input::IsMultiTouchEnabled());
    EXPECT_EQ(telemetry.Count("MainMenu_PrivacyPolicy"), 1) << "the shipped privacy address";
    Screenshot("web-view-page");

    // A second page before the first closed speaks for the page; the first one's state is what comes back.
    Open("https://doughvale.example/terms");
    Step(2);
    // Two panels are stacked now. The tap takes away the upper one, and GetPage() then finds the
    // first, which has to be closed separately.
    Tap(GetPage()->GetCloseArea().GetCenter());
    ASSERT_TRUE(GetPage()) << "the first page is still there";
    GetPage()->Close();
    Step(2);
    // Two panels loaded and two were closed, yet one "close" is heard, as both count as one page
    // to the caller.
    EXPECT_EQ(Heard, (std::vector<std::string>{"load", "load", "close"}));
    EXPECT_FALSE(Manager->IsInputSuspended());
    EXPECT_TRUE(EventSystem::IsCurrentEnabled());
    EXPECT_TRUE(Input::IsMultiTouchEnabled());

    // A known name, an unknown one and a number all arrive late. The count stays at 3, the two
    // loads and the close from above.
    Manager->HandleWebViewCallback("Close");
    Manager->HandleWebViewCallback("Nonsense");
    Manager->HandleWebViewCallback("2");
    EXPECT_EQ(Heard.size(), 3u) << "callbacks end with the page";
}

TEST_F(NativeWebViewTest, TheDomainListsAndAMissingConnectionEndThePageAtOnce) {
    struct Case {
        const char* Document;
        const char* Url;
        bool Opens;
    };
    // The first address is covered by both lists and still opens, so a whitelist match outweighs
    // the blacklist, and a listed domain covers its subdomains. A filled whitelist refuses
    // whatever it does not name. An empty one leaves the choice to the blacklist, where the entry
    // 7 is logged and skipped while its neighbour still bars the page.
    const Case cases[] = {
        {R"({"Whitelist": ["doughvale.example"], "Blacklist": ["help.doughvale.example"]})",
         "https://help.doughvale.example/a", true},
        {R"({"Whitelist": ["doughvale.example"]})", "https://elsewhere.example/", false},
        {R"({"Whitelist": [], "Blacklist": ["elsewhere.example", 7]})", "https://elsewhere.example/", false},
        {R"({"Whitelist": [], "Blacklist": ["elsewhere.example"]})", "https://doughvale.example/", true},
    };
    for (const Case& test : cases) {
        Manager->GetConfiguration()->LoadFromJsonString(test.Document);
        Heard.clear();
        Open(test.Url);
        Step(2);
        EXPECT_EQ(GetPage() != nullptr, test.Opens) << test.Document << " " << test.Url;
        if (GetPage()) Tap(GetPage()->GetCloseArea().GetCenter());
        Step(2);
        // A refused page reports its close too, so a caller who waits for that message is answered
        // in both outcomes.
        EXPECT_EQ(Heard.back(), "close") << test.Url;
        EXPECT_FALSE(Manager->IsInputSuspended());
    }
    EXPECT_GT(TakeLog("an entry of \"Blacklist\" is not text"), 0);

    // The lists of the last case are still loaded and they allow this address, so the lost
    // connection alone ends the page. The timeout is heard before the close.
    SettingsFile::Set("network.status", "none");
    Heard.clear();
    Open("https://doughvale.example/");
    WaitForFlow();
    Step(2);
    EXPECT_EQ(Heard, (std::vector<std::string>{"timeout", "close"}));
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT") << "the offline notice";
    EXPECT_FALSE(Manager->IsInputSuspended());
}

TEST_F(NativeWebViewTest, ThePageTellsItsAddressAndScrollsAndZoomsOnlyAsItsOptionsAllow) {
    EXPECT_EQ(Manager->GetCurrentURL(), "") << "no page is up";
    struct Case {
        bool Scrolls;
        bool Zooms;
    };
    for (const auto& [scrolls, zooms] : {Case{true, true}, Case{false, false}}) {
        // The script is 11 characters long but 12 bytes in UTF-8, because of the accented letter.
        // The log line expected below therefore counts characters.
        Manager->OpenNativeWebView("https://doughvale.example/help", {NativeWebViewOption::SetScrollable(scrolls),
                                                                      NativeWebViewOption::SetZoomable(zooms),
                                                                      NativeWebViewOption::Javascript("var sé = 1;")});
        Step(2);
        ASSERT_TRUE(GetPage());
        EXPECT_EQ(Manager->GetCurrentURL(), "https://doughvale.example/help");
        EXPECT_EQ(TakeLog("The page's script (11 characters) is not run"), 1) << "once, as the page loads";

        // The zoom buttons, then the wheel and a finger that pushes the page up.
        const auto page = GetPage();
        // Eight taps have to arrive at the largest zoom and stop there. On a page without zoom the
        // same taps leave the factor at 1.
        for (int tap = 0; tap < 8; ++tap)
            Tap(page->GetZoomArea(true).GetCenter());
        EXPECT_EQ(page->GetZoom(), zooms ? DesktopDevice::PagePanel::LARGEST_ZOOM : 1.0f) << zooms;
        if (zooms) {
            // One tap out takes off exactly one step, and the tap after it restores the largest
            // zoom for the scrolling below.
            Tap(page->GetZoomArea(false).GetCenter());
            EXPECT_EQ(page->GetZoom(), DesktopDevice::PagePanel::LARGEST_ZOOM - DesktopDevice::PagePanel::ZOOM_STEP);
            Tap(page->GetZoomArea(true).GetCenter());
        }
        InputFeed::MouseWheel({0, -1});
        Step();
        EXPECT_EQ(page->GetFirstLine(), scrolls ? 1 : 0) << "a turn towards the reader brings the next line";
        const Vector2 body = page->GetBodyArea().GetCenter();
        Drag(body, body + Vector2(0, 200));
        EXPECT_EQ(page->GetFirstLine() > 1, scrolls) << page->GetFirstLine() << " of " << page->GetLineCount();
        if (scrolls) Screenshot("web-view-page-zoomed");

        Tap(page->GetCloseArea().GetCenter());
        Step(2);
        EXPECT_FALSE(GetPage());
        EXPECT_EQ(Manager->GetCurrentURL(), "");
    }

    // Without options a page scrolls but does not zoom. The passes above set both to true or both
    // to false, so this mixed result cannot be left over from either.
    Manager->OpenNativeWebView("https://doughvale.example/");
    Step(2);
    EXPECT_EQ(GetPage()->GetContent().AllowsScrolling, true) << "what one page was given is not the next one's";
    EXPECT_EQ(GetPage()->GetContent().AllowsZooming, false);
}

}
