/*
 * Drives the number-pad age gate from a request, through taps on its keys, to the result that the
 * request reports. Request opens the screen and keeps it in Screen, the tap helpers press its
 * objects, and Results collects each reported result. Tests compare the whole list, so a doubled
 * result fails as well as a wrong one. The last two tests go around the taps: one calls the keypad
 * directly, the other builds two gate views outside the flow.
 */
#include "engine/text/TextMesh.h"
#include "framework/ads/legacy/LegacyAgeGates.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateChallenges.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::AgeGates;
using namespace Kelto::AgeGates::Legacy;

namespace {

/// The older number-pad screen, opened by a request and answered on its round world keys.
class LegacyAgeGateTest : public FlowTest {
protected:
    // HOME is the view beneath the gate, and the tests take its return as the sign that the gate
    // has closed.
    void SetUp() override {
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
    }

    // Can be called again in the same test once the former gate has closed: it empties Results and
    // replaces the former builder. The handler is added before ShowAgeGate so that no result is
    // missed.
    void Request() {
        Results.clear();
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->FlowAction = "GO_TO_LEGACY_AGE_GATE";
        Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder->ShowAgeGate();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "LEGACY_AGE_GATE");
        Screen = FindComponent<MultiplicationAgeGateView>();
        ASSERT_TRUE(Screen && Screen->GetAgeGate()->GetChallenge());
    }

    // Taps the object's own world position with its depth dropped. The path is relative to the
    // pad.
    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find("LegacyAgeGate/Pad/" + path);
        ASSERT_TRUE(object) << path;
        Tap(Vector2(object->GetPosition()));
    }

    // Typing "42" taps Key4 and then Key2.
    void TapDigits(const std::string& digits) {
        for (const char digit : digits)
            TapObject(fmt::format("Key{}", digit));
    }

    static std::string Text(const std::string& path) {
        return SceneObject::Find("LegacyAgeGate/Pad/" + path)->GetComponent<TextMesh>()->GetText();
    }

    std::unique_ptr<AgeGateBuilder> Builder;
    Ref<MultiplicationAgeGateView> Screen;
    std::vector<AgeGateChallengeResult> Results;
};

}

TEST_F(LegacyAgeGateTest, TheProductTypedOnTheRoundKeysPassesAndWrongOnesFail) {
    Request();
    EXPECT_EQ(Screen->GetAgeGate()->ChallengeType, AgeGateChallengeType::Multiplication) << "fixed by the screen";
    StepSeconds(0.3f);
    Screenshot("legacy-age-gate-multiplication");
    const std::string answer = Screen->GetAgeGate()->GetChallenge()->GetAnswer();
    EXPECT_EQ(Text("Code"), Screen->GetAgeGate()->GetChallenge()->Prompt);
    TapDigits(answer);
    EXPECT_EQ(Text("Input"), "Thank you!");
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "HOME"; }));
    EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Success});

    Request();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The answer is read anew for each attempt, so the test does not rely on the challenge
        // staying the same after a failure.
        std::string wrong = Screen->GetAgeGate()->GetChallenge()->GetAnswer();
        // Changing just the first digit keeps the length, so the pad receives a complete answer. A
        // '4' becomes '5', while '9' becomes '1' because adding one would give a character that is
        // no digit.
        wrong[0] = wrong[0] == '9' ? '1' : static_cast<char>(wrong[0] + 1);
        TapDigits(wrong);
        StepSeconds(1.2f);
    }
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "HOME"; }));
    // Two wrong answers together give a single Failed, not one for each attempt.
    EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Failed}) << "the request's two attempts";
}

TEST_F(LegacyAgeGateTest, TheCloseButtonAndTheShadeCancel) {
    for (const char* path : {"Close", "Shade"}) {
        Request();
        // The shade is hit at a fixed world point instead of at the position of an object under
        // the pad.
        if (std::string(path) == "Shade")
            Tap(Vector2(-470, -350));
        else
            TapObject(path);
        ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "HOME"; })) << path;
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Cancelled}) << path;
    }
}

TEST_F(LegacyAgeGateTest, ThePadReportsButtonIdsAndSkipsWhatIsMissing) {
    Request();
    const Ref<LegacyAgeGateKeypad> keypad = Screen->GetObject().GetComponent<LegacyAgeGateKeypad>();
    ASSERT_TRUE(keypad);
    std::vector<std::string> released;
    keypad->ButtonReleased.Add(Unowned([&](const std::string& id, const std::string&) { released.push_back(id); }));
    // No button has the number 10. It is pressed first, so a list holding just "3" shows that it
    // was skipped without a report and without disturbing the next press.
    keypad->PressButton(10);
    keypad->PressButton(3);
    EXPECT_EQ(released, std::vector<std::string>{"3"});
    keypad->SetInteractable(false);
    for (const Ref<UI::Components::UIButton>& button : keypad->GetButtons())
        EXPECT_FALSE(button->IsEnabled);
}

TEST_F(LegacyAgeGateTest, TheScreensSettingsReachTheChallengeOnceTheGateMakesIt) {
    // Both screens are made with their settings before the gate has a challenge.
    const Ref<SceneObject> sequenceObject = SceneObject::Create("Sequence");
    const Ref<SequenceAgeGateView> sequence = sequenceObject->AddComponent<SequenceAgeGateView>();
    sequence->InputLength = 6;
    sequence->GetAgeGate()->ActivateChallenge();
    EXPECT_EQ(sequence->GetAgeGate()->GetChallenge()->GetAnswer().size(), 6u);
    EXPECT_EQ(sequence->GetAgeGate()->GetMaxRetryCount(), 1);

    const Ref<SceneObject> ageObject = SceneObject::Create("YearsOld");
    const Ref<YearsAgeOldGateView> age = ageObject->AddComponent<YearsAgeOldGateView>();
    age->GetAgeGate()->ActivateChallenge();
    // The cast gives null for any other kind of challenge, so the assertion below also checks
    // which kind the view has set up.
    const auto* challenge = dynamic_cast<Challenges::MixedAudienceChallenge*>(age->GetAgeGate()->GetChallenge());
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->MinAge, age->GetMinimumAge());
}

}
