/*
 * Runs the legal notice through whole launches of the program: when it appears, what it says,
 * which gates stand before it and before its links, and what it stores once confirmed. Launch()
 * writes the flow, the notice's configuration and its strings, starts the program, goes to the
 * notice's step and then runs the test's body. What one launch saves is there in the next, so
 * several launches in a row show whether a notice comes back. A launch that ends at MENU showed no
 * notice, and one at LEGAL_PROMPT or AGE_GATE had one to show.
 */
#include "device/panels/PagePanel.h"
#include "engine/platform/SettingsFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/description/ViewNode.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/gates/legal/LegalLinks.h"
#include "framework/gates/legal/LegalPopupConfiguration.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Legal;

namespace {

/// The notice's step between a plain first view and a plain "menu", as the launch runs it, answered by taps.
class LegalNoticeTest : public FlowTest {
protected:
    // NEXT_ACTION is taken both after the notice is confirmed and when there is none to show,
    // which is why MENU stands for both.
    static constexpr const char* Flow = R"(<flow>
        <view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" />
        <view key="MENU" name="TestMenu" /><action key="GO_MENU" view="MENU" />
        <view key="LEGAL" name="Legal"><parameter key="NEXT_ACTION">GO_MENU</parameter></view>
      </flow>)";

    // TEST_TERMS is the id of a link in the text as well as the key of its label. TEST_NOWHERE has
    // no entry among the configured links, on purpose.
    static constexpr const char* Strings = R"({"TEST_LEGAL_TITLE": "Before baking", "TEST_LEGAL_A": "Plain notice A",
        "TEST_LEGAL_B": "Plain notice B", "TEST_LEGAL_RICH": "Read the <link=\"TEST_TERMS\">terms</link> first.",
        "TEST_LEGAL_UPDATE": "The <link=\"TEST_TERMS\">terms</link> changed.", "TEST_TERMS": "Terms",
        "TEST_PRIVACY": "Privacy", "TEST_LEGAL_ODD": "Ask <link=\"TEST_NOWHERE\">somebody</link> else."})";

    /// A document of the notice with these keys over the defaults of a shipped one.
    static std::string Document(const std::string& keys) {
        // A default rich message is added only if the caller brings none, so the key never stands
        // twice in the document.
        const bool hasMessage = keys.find("ModernMessageKey") != std::string::npos;
        // Doubled braces are literal ones for fmt; the two single pairs take the default message,
        // with its own comma, and the caller's keys. Those keys follow a comma, so they must not
        // be empty and must not end with one. The tags are given once by name and once by number,
        // to cover both spellings.
        return fmt::format(R"({{"Enabled": true, "TitleKey": "TEST_LEGAL_TITLE", {}
            "Links": [{{"Text": "TEST_TERMS", "URL": {{"DEFAULT": "https://doughvale.example/terms"}}, "LinkTag": "Eula"}},
                      {{"Text": "TEST_PRIVACY", "URL": {{"DEFAULT": "https://doughvale.example/privacy"}}, "LinkTag": 1}}],
            {}}})",
                           hasMessage ? "" : R"("ModernMessageKey": "TEST_LEGAL_RICH",)", keys);
    }

    /// One run of the program in its own process, on the same data: the first view, then the notice's step.
    void Launch(const std::string& document, const std::function<void()>& body) {
        // All files are written before the launch starts, because it reads them on its way up. The
        // override puts the plain TestHome scene in place of the splash view.
        WriteContent("resources/XML/Flow/0Test.xml", Flow);
        WriteContent("resources/XML/FlowOverrides.xml",
                     R"(<flow><view key="SPLASH" name="TestHome" trackTelemetry="false" /></flow>)");
        WriteContent("resources/Configs/LegalPopup_GooglePlay.json", document);
        WriteContent("resources/Configs/Localization/en/legal.json", Strings);
        WriteViewScene("TestHome");
        WriteViewScene("TestMenu");
        RunLaunch([&] {
            // The step is asked for only once a first view is up and the flow has settled. What
            // follows may be a gate, the notice or the menu, so that check is left to the body.
            ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
            WaitForFlow();
            Go("GO_TO_LEGAL");
            StepSeconds(0.5f);
            WaitForFlow();
            body();
        });
    }

    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << path;
        Tap(object->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        StepSeconds(0.3f);
        WaitForFlow();
    }

    static std::string Text(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        // Returns the raw value, with the link tags still in it, and an empty string if the object
        // is absent or hidden.
        return object && object->IsActiveInHierarchy() ? object->GetComponent<Kelto::UI::KUIText>()->GetValue() : "";
    }

    /// Types the gate's answer on its keys.
    void AnswerGate(bool rightly) {
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        const Ref<AgeGates::AgeGate> gate = FindComponent<AgeGates::AgeGate>();
        // Asked of the challenge itself, so the test works whatever question the gate has drawn.
        std::string answer = gate->GetChallenge()->GetAnswer();
        ASSERT_FALSE(answer.empty());
        // Only the first digit changes, so the answer keeps its length and still has a key for
        // each digit: 42 becomes 52, and 97 becomes 87 since nothing follows 9.
        if (!rightly) answer[0] = answer[0] == '9' ? '8' : static_cast<char>(answer[0] + 1);
        for (const char digit : answer) {
            const int value = digit - '0';
            // Row1 holds the keys 1 to 5 and Row2 holds 6 to 9 and also 0, hence the lower bound
            // in the test.
            TapObject(
                fmt::format("AgeGate/Canvas/Card/Keys/Numbers/Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
        }
        // No confirming key is pressed: the gate judges the answer by itself once the digits are
        // in, and this gives it the time.
        StepSeconds(1.2f);
        WaitForFlow();
    }

    /// Where on the screen the rich notice shows the link, searched for as a finger would.
    static Vector2 FindLink(const std::string& id) {
        const auto text =
            SceneObject::Find("LegalPrompt/Canvas/Card/Message/Links/Rich")->GetComponent<Kelto::UI::KUIText>();
        // The text's area is searched in steps of 4 units, each point turned into pixels for the
        // lookup. The first hit lies on the link's edge, so the point returned is moved a little
        // further into the word.
        const Rect area = text->GetRectTransform()->GetWorldRect();
        for (float y = area.GetMin().y; y < area.GetMax().y; y += 4)
            for (float x = area.GetMin().x; x < area.GetMax().x; x += 4)
                if (text->FindLinkAt(ToPixels({x, y})) == id) return {x + 6, y + 2};
        // Records the failure without ending the test; the caller goes on with a zero position.
        ADD_FAILURE() << id << " is nowhere in the text";
        return {};
    }

    static std::string Stored(const std::string& key) {
        // A key that was never saved reads as an empty string.
        return Saving::SaveManager::Instance()->Load(key, std::string());
    }
};

}

TEST_F(LegalNoticeTest, ThePlainNoticeShowsUntilConfirmedAndAgainWhenItsMessageChanges) {
    // With the new popup off, the notice appears directly, with no gate in front.
    const std::string first = Document(R"("UseNewPopup": false, "MessageKey": "TEST_LEGAL_A")");
    Launch(first, [this] {
        ASSERT_EQ(GetViewKey(), "LEGAL_PROMPT");
        EXPECT_EQ(Text("LegalPrompt/Canvas/Card/Message/Text"), "Plain notice A");
        // Each configured document gets a copy of the link template; the one found here carries
        // the first document's label.
        EXPECT_EQ(Text("LegalPrompt/Canvas/Card/Links/LinkTemplate(Clone)/Label"), "Terms");
        Screenshot("legal-plain");
        TapObject("LegalPrompt/Canvas/Card/Buttons/Confirm");
        EXPECT_EQ(GetViewKey(), "MENU");
        EXPECT_TRUE(EventSystem::IsCurrentEnabled()) << "input comes back";
        // The message's key is stored as the mark of what was confirmed. That is why the same
        // document stays silent in the second launch, while TEST_LEGAL_B, which differs from the
        // stored TEST_LEGAL_A, brings the notice back in the third.
        EXPECT_EQ(Stored(LegalRequirementsManager::Keys::LastShownConfigKey), "TEST_LEGAL_A");
    });
    Launch(first, [] { EXPECT_EQ(GetViewKey(), "MENU") << "confirmed once is enough"; });
    Launch(Document(R"("UseNewPopup": false, "MessageKey": "TEST_LEGAL_B")"), [] {
        ASSERT_EQ(GetViewKey(), "LEGAL_PROMPT");
        EXPECT_EQ(Text("LegalPrompt/Canvas/Card/Message/Text"), "Plain notice B");
    });
}

TEST_F(LegalNoticeTest, TheRichNoticeWaitsBehindAGateThatOnlyAnAnswerPassesAndShowsOncePerNoticeDate) {
    // This notice date has already passed for the tests' clock. On a first launch the ordinary
    // rich message is still shown, not the update's words, because nothing has been confirmed
    // before.
    const std::string dated =
        Document(R"("UseNewPopup": true, "MessageKey": "TEST_LEGAL_A", "Update": {"NoticeDate": "03/01/2024 00:00:00",
                                          "UpdateMessageKey": "TEST_LEGAL_UPDATE"})");
    Launch(dated, [this] {
        TelemetryRecorder telemetry;
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        EXPECT_EQ(Text("AgeGate/Canvas/Card/Detail/Text"), "A grown-up is needed before we start");
        EXPECT_FALSE(SceneObject::Find("AgeGate/Canvas/Card/Close")) << "no way past";
        Screenshot("legal-gate");
        // Held beyond the life of the gate, because the flag set on this node has to be undone
        // once the gate is passed; the gates for the links use the same view.
        const auto gateNode = GetFlow()->GetCurrentViewNode();
        EXPECT_TRUE(gateNode->ExitsOnBack) << "back asks to quit";
        AnswerGate(false);
        AnswerGate(false);
        ASSERT_EQ(GetViewKey(), "AGE_GATE") << "wrong answers never fail this gate";
        EXPECT_EQ(telemetry.Count("CloseMathGate"), 0);
        // The third answer is the first right one, so the attempt count below is 3 and the only
        // close reason is "Success".
        AnswerGate(true);
        ASSERT_EQ(GetViewKey(), "LEGAL_PROMPT");
        EXPECT_FALSE(gateNode->ExitsOnBack) << "later gates go back as usual";
        EXPECT_EQ(telemetry.Parameters["AttemptMathGate"].at("attempt_count"), "3");
        EXPECT_EQ(telemetry.Parameters["CloseMathGate"].at("close_reason"), "Success");
        EXPECT_EQ(Text("LegalPrompt/Canvas/Card/Message/Links/Rich"),
                  "Read the <link=\"TEST_TERMS\">terms</link> first.");
        EXPECT_FALSE(SceneObject::Find("LegalPrompt/Canvas/Card/Links/LinkTemplate(Clone)"))
            << "the documents are linked in the text";
        Screenshot("legal-rich");
        // The terms, by a tap on their word in the text, behind the grown-ups' question, twice.
        SettingsFile::Set("network.status", "local");
        // Two rounds show that the question is asked again for each tap, and that the taps add up
        // in the closing event.
        for (int time = 0; time < 2; ++time) {
            Tap(FindLink("TEST_TERMS"));
            // Checked before the flow is waited for, while the short sound is still playing.
            EXPECT_TRUE(Audio::AudioManager::Instance()->IsUISFXPlaying()) << "the link answers the finger";
            WaitForFlow();
            AnswerGate(true);
            Step(2);
            // The cast gives null both when no panel is open and when the top one is not a page.
            const auto page = std::dynamic_pointer_cast<DesktopDevice::PagePanel>(DesktopDevice::Panel::GetTop());
            ASSERT_TRUE(page) << "the page opens";
            EXPECT_EQ(page->GetContent().Address, "https://doughvale.example/terms");
            // The page has to be closed and some frames run before the notice is the current view
            // again for the next round.
            page->Close();
            Step(2);
            ASSERT_EQ(GetViewKey(), "LEGAL_PROMPT");
        }
        EXPECT_EQ(telemetry.Parameters["Link"].at("Link"), "Eula");
        TapObject("LegalPrompt/Canvas/Card/Buttons/Confirm");
        EXPECT_EQ(GetViewKey(), "MENU");
        EXPECT_TRUE(EventSystem::IsCurrentEnabled());
        // Only the terms were tapped, once per round, and each tap is counted under its own
        // document.
        EXPECT_EQ(telemetry.Parameters["CloseLegalPopup"].at("nb_eula_tapped"), "2");
        EXPECT_EQ(telemetry.Parameters["CloseLegalPopup"].at("nb_privacy_tapped"), "0");
        EXPECT_EQ(telemetry.Count(LegalPopupTelemetry::ConfirmPressed), 1);
        // The flag's name contains the notice date exactly as written in the configuration, so
        // every new date starts unconfirmed.
        EXPECT_TRUE(Saving::SaveManager::Instance()->Load("Update-03/01/2024 00:00:00", false));
    });
    Launch(dated, [] { EXPECT_EQ(GetViewKey(), "MENU"); });
    // A later date that has also passed finds no flag of its own, so the gate and the notice
    // return. Both now speak of a change, since an earlier notice was confirmed.
    Launch(
        Document(R"("UseNewPopup": true, "MessageKey": "TEST_LEGAL_A", "Update": {"NoticeDate": "03/10/2024 00:00:00",
                        "UpdateMessageKey": "TEST_LEGAL_UPDATE"})"),
        [this] {
            EXPECT_EQ(Text("AgeGate/Canvas/Card/Detail/Text"), "A grown-up is needed to read what changed");
            AnswerGate(true);
            EXPECT_EQ(Text("LegalPrompt/Canvas/Card/Message/Links/Rich"),
                      "The <link=\"TEST_TERMS\">terms</link> changed.")
                << "the plain marker was confirmed, so the update's words";
        });
    Launch(
        Document(
            R"("UseNewPopup": true, "MessageKey": "TEST_LEGAL_A", "Update": {"NoticeDate": "03/12/2024 00:00:00"}})"),
        [] { EXPECT_EQ(GetViewKey(), "MENU") << "a notice dated tomorrow waits"; });
}

TEST_F(LegalNoticeTest, ABrokenLogoTextCostsNothingElseAndAnUnknownLinkOpensNothing) {
    // The logo is configured as a text that itself holds JSON, so it can be broken while the
    // document around it still parses. Both gates are off, so a tap on a link would reach its page
    // without a question in between.
    Launch(Document(R"("UseNewPopup": true, "UseAgeGate": false, "LinksUseAgeGate": false, "ESRB": "{not json",
                        "ModernMessageKey": "TEST_LEGAL_ODD")"),
           [this] {
               EXPECT_GE(TakeLog("\"ESRB\" text is not a JSON object"), 1);
               const auto& configuration = LegalRequirementsManager::GetConfiguration();
               EXPECT_TRUE(configuration->GetEsrbLogo().UseAgeGate) << "the default logo";
               EXPECT_EQ(configuration->GetLinks().size(), 2u) << "the keys after it still read";
               ASSERT_EQ(GetViewKey(), "LEGAL_PROMPT") << "no gate asked for";
               // The tag was given as the number 1 in the document.
               EXPECT_EQ(configuration->GetLinks()[1].GetTag(), LegalRequirementsManager::LinkTag::PrivacyPolicy);
               EXPECT_TRUE(Legal::UI::LinkHandler::FindLink("TEST_TERMS"));
               // The same network setting under which the rich notice's link opens its page, so it
               // is not the reason that nothing opens here.
               SettingsFile::Set("network.status", "local");
               TelemetryRecorder telemetry;
               // The text does contain this link, so the tap hits it; it is the lookup among the
               // configured links that fails, with one message and no telemetry.
               Tap(FindLink("TEST_NOWHERE"));
               Step(2);
               EXPECT_EQ(TakeLog("names no configured link"), 1);
               EXPECT_FALSE(DesktopDevice::Panel::GetTop()) << "no other document opens in its place";
               EXPECT_EQ(telemetry.Count("Link"), 0);
               EXPECT_EQ(GetViewKey(), "LEGAL_PROMPT");
           });
}

}
