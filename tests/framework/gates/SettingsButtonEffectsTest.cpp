/*
 * Releases settings buttons and follows what their effects do: check the connection, raise the age
 * gate, then open the address in the app's web page or outside it. Effects are built from markup
 * beside a real button and given the shared configuration by hand. The tests call
 * OnButtonReleased() themselves and wait for the flow, then pass the gate as its view would. An
 * address opened in the app shows in GetPage(), one that leaves it in OpenedUrls. The help effect
 * is checked by the script it prepares.
 */
#include "framework/gates/settings/effects/SettingsButtonEffects.h"

#include "device/panels/PagePanel.h"
#include "engine/net/Network.h"
#include "engine/platform/SettingsFile.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/settings/SettingsConfiguration.h"
#include "framework/gates/webviews/NativeWebViewManager.h"
#include "framework/ui/widgets/KUIButton.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Settings::ButtonEffects;
using Kelto::Settings::Initialization::SettingsInitializer;

namespace {

class SettingsButtonEffectsTest : public FlowTest {
protected:
    // The network is set in two places, the settings file and the reachability service. The
    // offline part of the link test changes just the service, and that is enough to bring the
    // notice.
    void SetUp() override {
        WriteViewScene("TestGate");
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" />
                  <view key="AGE_GATE" name="TestGate" /><action key="GO_TO_AGE_GATE" view="AGE_GATE" popup="true" />
                </flow>)");
        Go("GO_HOME");
        SettingsFile::Set("network.status", "local");
        KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
    }

    // `T` and the element written in `effect` have to name the same component, since the object is
    // searched for `T` once it is built. The effect sits on the same object as the button it
    // serves.
    template <class T>
    Ref<T> MakeEffect(std::string_view effect) {
        const Ref<SceneObject> button =
            Build(fmt::format(R"(<Object name="Link"><UiCanvas /><KUIButton />{}</Object>)", effect));
        const Ref<T> made = button->GetComponent<T>();
        made->SetConfiguration(SettingsInitializer::GetConfiguration());
        return made;
    }

    /// Passes the gate on top, as its view would.
    void PassGate() {
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        const auto closed = std::any_cast<AgeGates::AgeGateFlow::ClosedAction>(
            GetFlow()->GetCurrentView()->GetParameters().at(AgeGates::AgeGateFlow::FlowParameterKeys::ClosedAction));
        // The callback is read from the view before this action closes it. The result is then
        // reported through it, and the extra steps afterwards give a page time to come up.
        GetFlow()->TriggerAction("SUCCESS");
        closed(AgeGates::AgeGateChallengeResult::Success);
        WaitForFlow();
        Step(2);
    }

    // Gives an empty text when the top panel is no page, so "nothing opened" can be compared like
    // an address.
    static std::string GetPage() {
        const auto page = std::dynamic_pointer_cast<DesktopDevice::PagePanel>(DesktopDevice::Panel::GetTop());
        return page ? page->GetContent().Address : "";
    }
};

}

TEST_F(SettingsButtonEffectsTest, ALinkWaitsForTheGateAndOpensInTheAppsWebPage) {
    const auto privacy =
        MakeEffect<PrivacyPolicyButtonEffect>(R"(<PrivacyPolicyButtonEffect urlType="PrivacyPolicy" />)");
    privacy->OnButtonReleased(*privacy->GetObject().GetComponent<UI::KUIButton>());
    WaitForFlow();
    EXPECT_EQ(GetPage(), "") << "nothing opens before the gate";
    PassGate();
    EXPECT_EQ(GetPage(), "https://doughvale.example/privacy");
    EXPECT_EQ(GetViewKey(), "HOME") << "the gate has closed";
    EXPECT_THAT(privacy->GetText(), testing::StartsWith("Doughvale keeps your bakery"));
    WebViews::NativeWebViewManager::CloseNativeWebView();
    DesktopDevice::Panel::GetTop()->Close();
    Step(2);

    // With both switches off the address goes out of the app at once, past the gate and the web
    // page.
    const auto site = MakeEffect<OpenUrlButtonEffect>(
        R"(<OpenUrlButtonEffect urlType="Kelto" useAgeGate="false" useNativeWebView="false" />)");
    site->OnButtonReleased(*site->GetObject().GetComponent<UI::KUIButton>());
    WaitForFlow();
    // The whole list is compared, which also shows that the privacy page shown earlier was not
    // sent out of the app.
    EXPECT_EQ(OpenedUrls, std::vector<std::string>{"https://doughvale.example/"}) << "no gate was asked for";
    EXPECT_EQ(GetViewKey(), "HOME");

    // The same effect that raised the gate before now stops ahead of it, so a grown-up is not
    // asked to pass a gate for a page that cannot load.
    KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::NotReachable);
    privacy->OnButtonReleased(*privacy->GetObject().GetComponent<UI::KUIButton>());
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "DIALOG_PROMPT") << "offline: the notice, and no gate";
}

TEST_F(SettingsButtonEffectsTest, TheRateButtonOpensTheStoreAfterTheGate) {
    const auto rate = MakeEffect<RateThisAppButtonEffect>("<RateThisAppButtonEffect />");
    rate->OnButtonReleased(*rate->GetObject().GetComponent<UI::KUIButton>());
    WaitForFlow();
    // Checked before the gate is passed, so that an address opened too early cannot pass for one
    // opened by the gate's success.
    EXPECT_TRUE(OpenedUrls.empty());
    PassGate();
    ASSERT_EQ(OpenedUrls.size(), 1u);
    EXPECT_THAT(OpenedUrls[0], testing::StartsWith("https://play.google.com/store/apps/details?id="));
}

TEST_F(SettingsButtonEffectsTest, TheHelpPageLearnsTheDeviceAsAnEscapedScriptText) {
    // The model holds the characters that would break a quoted script text: single quotes, a
    // backslash and a closing script tag.
    SettingsFile::Set("device.model", "Tab 'S'\\2</script>");
    const auto help = MakeEffect<HelpAndFaqOpenUrlButtonEffect>("<HelpAndFaqOpenUrlButtonEffect />");
    const std::string script = help->ProcessJavascript("go();");
    // The quotes and the backslash each gain a backslash, and "<" becomes \x3C, because an HTML
    // parser ends a script at its closing tag even inside a string. The device lines are joined by
    // an escaped \n, while a real line break parts the variable from the page's own script, which
    // runs after it and can read it.
    EXPECT_THAT(script, testing::EndsWith("\\nTab \\'S\\'\\\\2\\x3C/script>';\ngo();"));
    EXPECT_THAT(script, testing::StartsWith("var keltoFormData='"));
}

}
