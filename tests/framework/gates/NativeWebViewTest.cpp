#include "device/panels/DialogPanel.h"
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
    void SetUp() override {
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
        SettingsFile::Set("network.status", "local");
        Manager = NativeWebViewManager::Instance();
    }

    static std::shared_ptr<DesktopDevice::DialogPanel> GetPage() {
        return std::dynamic_pointer_cast<DesktopDevice::DialogPanel>(DesktopDevice::Panel::GetTop());
    }

    /// Opens with a callback for each message, which count into `Heard`.
    void Open(const std::string& url) {
        Manager->OpenNativeWebView(url,
                                   {NativeWebViewOption::OnClose(Unowned([this] { Heard.push_back("close"); })),
                                    NativeWebViewOption::OnTimeout(Unowned([this] { Heard.push_back("timeout"); })),
                                    NativeWebViewOption::OnPageLoad(Unowned([this] { Heard.push_back("load"); }))});
    }

    Ref<NativeWebViewManager> Manager;
    std::vector<std::string> Heard;
};

}

TEST_F(NativeWebViewTest, APageHoldsTheGamesInputUntilItClosesOnce) {
    Input::SetMultiTouchEnabled(true);
    TelemetryRecorder telemetry;
    Open("https://doughvale.example/privacy");
    Step(2);
    ASSERT_TRUE(GetPage());
    EXPECT_EQ(GetPage()->GetContent().Message, "https://doughvale.example/privacy");
    EXPECT_TRUE(Manager->IsInputSuspended());
    EXPECT_FALSE(EventSystem::IsCurrentEnabled());
    EXPECT_FALSE(Input::IsMultiTouchEnabled());
    EXPECT_EQ(telemetry.Count("MainMenu_PrivacyPolicy"), 1) << "the shipped privacy address";
    Screenshot("web-view-page");

    // A second page before the first closed speaks for the page; the first one's state is what comes back.
    Open("https://doughvale.example/terms");
    Step(2);
    GetPage()->GetContent().OnPressed(0);
    GetPage()->Close();
    GetPage()->Close();
    Step(2);
    EXPECT_EQ(Heard, (std::vector<std::string>{"load", "load", "close"}));
    EXPECT_FALSE(Manager->IsInputSuspended());
    EXPECT_TRUE(EventSystem::IsCurrentEnabled());
    EXPECT_TRUE(Input::IsMultiTouchEnabled());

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
        if (GetPage()) GetPage()->GetContent().OnPressed(0), GetPage()->Close();
        Step(2);
        EXPECT_EQ(Heard.back(), "close") << test.Url;
        EXPECT_FALSE(Manager->IsInputSuspended());
    }
    EXPECT_GT(TakeLog("an entry of \"Blacklist\" is not text"), 0);

    SettingsFile::Set("network.status", "none");
    Heard.clear();
    Open("https://doughvale.example/");
    WaitForFlow();
    Step(2);
    EXPECT_EQ(Heard, (std::vector<std::string>{"timeout", "close"}));
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT") << "the offline notice";
    EXPECT_FALSE(Manager->IsInputSuspended());
}

TEST_F(NativeWebViewTest, WhatThePageOnTheDeviceCannotDoIsSaidAndLeftUndone) {
    EXPECT_EQ(Manager->GetCurrentURL(), "");
    EXPECT_EQ(TakeLog("Method GetCurrentURL is not implemented on this platform"), 1);
}

}
