#include "AdTestService.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/views/AdvertisementWarningView.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowParameters.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "support/Pictures.h"

namespace Kelto::Advertising::Testing {
namespace {

using AgeGates::AgeGateChallengeResult;

/// Where the parental gate will be: it answers when the test says so, as the gate does when it closes.
class StandInGateView : public Flow::View {
public:
    // Fetches the closing callback before it triggers CLOSE, so the call that follows no longer
    // needs the view's parameters.
    void Answer(AgeGateChallengeResult result) {
        const auto closed = GetValue(GetParameters(), AgeGates::AgeGateFlow::FlowParameterKeys::ClosedAction,
                                     AgeGates::AgeGateFlow::ClosedAction());
        FlowManager::Instance()->TriggerAction("CLOSE");
        closed(result);
    }
};

REGISTER_TYPE(StandInGateView, Flow::View);

// Reaching AFTER_WARNING is the sign that the warning has moved on, since GO_TO_MAIN_MENU leads
// there.
constexpr std::string_view WarningFlow = R"(<flow>
  <view key="AFTER_WARNING" name="AfterWarning" />
  <view key="STAND_IN_GATE" name="StandInGate" popup="true" />
  <action key="GO_TO_MAIN_MENU" view="AFTER_WARNING" />
  <action key="GO_TO_AGE_GATE" view="STAND_IN_GATE" popup="true" />
</flow>)";

class AdWarning : public AdsTest {
protected:
    // The documents and scenes have to exist before Boot reads them. The action is pasted into the
    // JSON as it stands, so it must not contain characters that need escaping.
    void BootWithWarning(const std::string& action) {
        WriteAdvertisementHelper(R"({"Enabled": true, "ListOfAdServices": [], "AdvertisementWarningEnabled": true,
                                     "WarningViewAction": ")" +
                                 action + R"("})");
        WriteViewScene("AfterWarning");
        WriteViewScene("StandInGate", "<StandInGateView />");
        Boot(WarningFlow);
        AdvertisementWarningView::OnDidPassAdWarningView.Add(Unowned([this] { ++m_Passed; }));
    }

    // The box must already be open. A failed assertion in here ends this helper only, and the
    // calling test runs on.
    void TapConfirm() {
        const Ref<SceneObject> confirm = SceneObject::Find("DialogPrompt/Canvas/Card/Buttons/Confirm");
        ASSERT_TRUE(confirm);
        Tap(confirm->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        WaitForFlow();
    }

    int m_Passed = 0;
};

TEST_F(AdWarning, TheMessageBoxIsReadAndConfirmedByTouchThenTheScreenMovesOnOnce) {
    BootWithWarning("MESSAGE_BOX");
    Go("GO_TO_ADVERTISEMENT_WARNING");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    StepSeconds(0.3f);
    ::Testing::Screenshot("ads-warning-message-box");
    TapConfirm();
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "AFTER_WARNING"; }));
    EXPECT_EQ(m_Passed, 1);
}

TEST_F(AdWarning, APassedGateThatFindsAChildShowsTheBoxAndMovesOnOnlyAfterIt) {
    BootWithWarning("AGE_GATE_MESSAGE_BOX");
    Go("GO_TO_ADVERTISEMENT_WARNING");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "STAND_IN_GATE") << "no birth year is known";
    const FlowParameters& asked = GetFlow()->GetCurrentView()->GetParameters();
    EXPECT_EQ(GetValue(asked, AgeGates::AgeGateFlow::FlowParameterKeys::MaxAttempts, 0), 1);

    // The year is stored before the gate answers, so it is known when the success arrives. 2016
    // makes the player a child here, and 1985 an adult in the next test.
    Saving::SaveManager::Instance()->Save(AdvertisementWarningView::BIRTHYEAR_SAVE_KEY, 2016);
    GetFlow()->GetCurrentView()->GetObject().GetComponent<StandInGateView>()->Answer(AgeGateChallengeResult::Success);
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT") << "the child's year brings the box, and nothing moves on yet";
    EXPECT_EQ(m_Passed, 0);
    EXPECT_TRUE(Saving::SaveManager::Instance()->Load(AdvertisementWarningView::PASSED_AGEGATE_KEY, false));
    StepSeconds(0.3f);
    ::Testing::Screenshot("ads-warning-after-gate");
    TapConfirm();
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "AFTER_WARNING"; }));
    EXPECT_EQ(m_Passed, 1);
}

TEST_F(AdWarning, AGrownUpPassesTheGateStraightToTheNextScreen) {
    BootWithWarning("AGE_GATE");
    Go("GO_TO_ADVERTISEMENT_WARNING");
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "STAND_IN_GATE");
    Saving::SaveManager::Instance()->Save(AdvertisementWarningView::BIRTHYEAR_SAVE_KEY, 1985);
    GetFlow()->GetCurrentView()->GetObject().GetComponent<StandInGateView>()->Answer(AgeGateChallengeResult::Success);
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "AFTER_WARNING"; }));
    // A second move onward could come after the view has changed, so the test lets another second
    // pass before it counts.
    StepSeconds(1);
    EXPECT_EQ(m_Passed, 1) << "the success and the closing move on once between them";
}

}
}
