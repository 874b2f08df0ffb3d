/*
 * Checks the age screen by typing ages on its keypad: which ages pass, what is saved, and how the
 * keys lock and clear. SetUp() fills a builder, opens the gate through it and waits for the view,
 * so each test starts at an empty input. The outcome arrives through the builder's Closed callback
 * and collects in Results, while the screen returns to HOME by itself.
 */
#include "framework/gates/agegates/MixedAudienceAgeGate.h"

#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/UserInfo.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::AgeGates;

namespace {

/// The age screen of the advertisement choices, asked for as the advertisements ask and answered by taps.
class MixedAudienceAgeGateTest : public FlowTest {
protected:
    void SetUp() override {
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
        Builder.FlowAction = "GO_TO_MIXED_AUDIENCE_AGE_GATE";
        Builder.ChallengeType = AgeGateChallengeType::CustomMixedAudienceGate;
        Builder.SaveBirthYear = true;
        // The gate reports long after SetUp() has returned, so the results go into a member and
        // not a local.
        Builder.Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder.ShowAgeGate();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "MIXED_AUDIENCE_AGE_GATE");
        // The component can be found only once its view is open, hence after the wait.
        Gate = FindComponent<MixedAudienceAgeGate>();
        ASSERT_TRUE(Gate && Gate->GetChallenge());
    }

    void TapKey(const std::string& name) {
        const Ref<SceneObject> key = SceneObject::Find("MixedAudienceAgeGate/Canvas/Card/Keys/Numbers/" + name);
        ASSERT_TRUE(key) << name;
        // Nothing is waited for after the tap, so a test can check the state right away and step
        // the frames itself.
        Tap(key->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
    }

    // The keys 1 to 5 are in Row1; the others, 0 included, are in Row2.
    void TapDigits(const std::string& digits) {
        for (const char digit : digits)
            TapKey(fmt::format("Row{}/Key{}", digit >= '1' && digit <= '5' ? 1 : 2, digit));
    }

    static std::string Typed() {
        return SceneObject::Find("MixedAudienceAgeGate/Canvas/Card/Input/Text")
            ->GetComponent<UI::KUIText>()
            ->GetValue();
    }

    AgeGateBuilder Builder;
    Ref<MixedAudienceAgeGate> Gate;
    std::vector<AgeGateChallengeResult> Results;
};

}

TEST_F(MixedAudienceAgeGateTest, AnAgeWithinTheBoundsPassesKeepsTheBirthYearAndCountsAsAnAdult) {
    TelemetryRecorder telemetry;
    EXPECT_EQ(Gate->GetChallenge()->GetName(), "Age") << "whatever kind the request names";
    TapDigits("42");
    EXPECT_EQ(Typed(), "42");
    // Two digits could still become three, so the tick is not expected at once but after the next
    // frames.
    Step(2);
    EXPECT_TRUE(Gate->IsValidateButtonLit()) << "the delay is 0, so the next frame";
    StepSeconds(0.2f);
    Screenshot("mixed-audience-age-gate");
    TapKey("Row2/Validate");
    // The result message is shown before the screen closes, so the test steps until HOME is back.
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "HOME"; }));
    EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Success});
    // The year is worked out from the typed age: in 2024, 42 gives 1982.
    EXPECT_EQ(UserInfo::Current().GetBirthYear(), Clock::LocalNow().GetYear() - 42);
    // The default is false, so this passes only if the flag was really saved.
    EXPECT_TRUE(Saving::SaveManager::Instance()->Load(MixedAudienceAgeGate::PassedMixedAudienceAgeGate, false));
    // Read before the result message took the place of the typed age; told once the screen is gone.
    ASSERT_TRUE(StepUntil([&] { return telemetry.Count("AgeGate.UserType") == 1; }));
    EXPECT_EQ(telemetry.Parameters["AgeGate.UserType"].at("result"), "True");
}

TEST_F(MixedAudienceAgeGateTest, ThreeDigitsLockTheKeysAndAnAgeOutsideTheBoundsFails) {
    TapDigits("120");
    EXPECT_TRUE(Gate->IsValidateButtonLit()) << "at once with three digits";
    // The lock covers the digits but not the tick, which is tapped below while it holds.
    EXPECT_FALSE(Gate->GetKeypad()->IsInteractable());
    TapDigits("5");
    EXPECT_EQ(Typed(), "120") << "a fourth key is ignored";
    TapKey("Row2/Validate");
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "HOME"; }));
    EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Failed});
    // A failed age leaves no birth year behind, although the builder asked for it to be saved.
    EXPECT_EQ(UserInfo::Current().GetBirthYear(), 0);
}

TEST_F(MixedAudienceAgeGateTest, TheClearKeyEmptiesTheInputUnlocksTheKeysAndDimsTheTick) {
    TapDigits("120");
    // The clear key, too, has to work while the digits are locked, or a wrong entry could not be
    // corrected.
    TapKey("Row1/Clear");
    EXPECT_EQ(Gate->GetUserInput(), "");
    EXPECT_TRUE(Gate->GetKeypad()->IsInteractable());
    EXPECT_FALSE(Gate->IsValidateButtonLit());
    // 120 fails and 35 passes, so the success below shows that nothing of the first entry
    // remained.
    TapDigits("35");
    TapKey("Row2/Validate");
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "HOME"; }));
    EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Success});
}

}
