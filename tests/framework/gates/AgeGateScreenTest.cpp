#include "engine/core/Strings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/gates/agegates/AgeGate.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::AgeGates;

namespace {

/// The real gate screen, asked for by touch-free code and answered by taps.
class AgeGateScreenTest : public FlowTest {
protected:
    void SetUp() override {
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)");
        Go("GO_HOME");
    }

    void Request(AgeGateChallengeType type, int maxAttempts = 2) {
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->ChallengeType = type;
        Builder->ForceBuilderChallengeType = true;
        Builder->MaxAttempts = maxAttempts;
        Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder->ShowAgeGate();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
    }

    static Ref<AgeGate> GetGate() { return FindComponent<AgeGate>(); }

    /// At the centre, or for the dimmed screen, which the card covers in the middle, near a corner.
    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find("AgeGate/Canvas/" + path);
        ASSERT_TRUE(object) << path;
        const Rect area = object->GetComponent<RectTransform>()->GetWorldRect();
        Tap(path == "Overlay" ? area.GetCenter() * 0.1f + area.GetMin() * 0.9f : area.GetCenter());
    }

    void TapDigits(const std::string& digits) {
        for (const char digit : digits) {
            const int value = digit - '0';
            TapObject(fmt::format("Card/Keys/Numbers/Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
        }
    }

    static std::string Label(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find("AgeGate/Canvas/Card/" + path + "/Text");
        return object ? object->GetComponent<UI::KUIText>()->GetValue() : "";
    }

    /// Past the result message.
    void WaitForMessage() {
        StepSeconds(1.2f);
        WaitForFlow();
    }

    std::unique_ptr<AgeGateBuilder> Builder;
    std::vector<AgeGateChallengeResult> Results;
};

}

TEST_F(AgeGateScreenTest, ARightAnswerByTouchPassesTheGateAndInputComesBack) {
    for (const auto type : {AgeGateChallengeType::Multiplication, AgeGateChallengeType::Sequence,
                            AgeGateChallengeType::AccessCode, AgeGateChallengeType::BirthYear}) {
        Results.clear();
        Request(type);
        StepSeconds(0.3f);
        Screenshot("age-gate-" + Engine::Strings::ToLower(EnumName(type)));
        const std::string answer =
            type == AgeGateChallengeType::BirthYear ? std::string("1980") : GetGate()->GetChallenge()->GetAnswer();
        ASSERT_FALSE(answer.empty()) << EnumName(type);
        TapDigits(answer);
        EXPECT_EQ(Label("Input"), "Thank you!") << EnumName(type);
        WaitForMessage();
        EXPECT_EQ(GetViewKey(), "HOME") << EnumName(type);
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Success}) << EnumName(type);
        EXPECT_TRUE(EventSystem::IsCurrentEnabled());
    }
}

TEST_F(AgeGateScreenTest, TwoWrongAnswersByTouchFailTheGate) {
    for (const auto type : {AgeGateChallengeType::Multiplication, AgeGateChallengeType::Sequence,
                            AgeGateChallengeType::AccessCode, AgeGateChallengeType::BirthYear}) {
        Results.clear();
        Request(type);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::string answer = GetGate()->GetChallenge()->GetAnswer();
            std::string wrong = type == AgeGateChallengeType::BirthYear ? "2024" : answer;
            if (type != AgeGateChallengeType::BirthYear)
                wrong[0] = wrong[0] == '9' ? '8' : static_cast<char>(wrong[0] + 1);
            TapDigits(wrong);
            EXPECT_EQ(Label("Input"), attempt == 0 ? "Try again" : "Not this time") << EnumName(type);
            WaitForMessage();
        }
        EXPECT_EQ(GetViewKey(), "HOME") << EnumName(type);
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Failed}) << EnumName(type);
    }
}

TEST_F(AgeGateScreenTest, RandomTappingDoesNotPassTheDefaultGate) {
    // The shipped gate: the default request, which the configuration turns into the number sequence.
    RandomSource taps(7);
    int passes = 0;
    for (int gate = 0; gate < 20; ++gate) {
        Results.clear();
        Builder = std::make_unique<AgeGateBuilder>();
        Builder->Closed.Add(Unowned([this](AgeGateChallengeResult result) { Results.push_back(result); }));
        Builder->ShowAgeGate();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        for (int tap = 0; tap < 40 && GetViewKey() == "AGE_GATE"; ++tap) {
            const int value = taps.Range(0, 10);
            TapObject(fmt::format("Card/Keys/Numbers/Row{}/Key{}", value >= 1 && value <= 5 ? 1 : 2, value));
            if (GetGate() && !GetGate()->GetKeypad()->IsInteractable()) WaitForMessage();
        }
        WaitForMessage();
        passes += !Results.empty() && Results[0] == AgeGateChallengeResult::Success;
        if (GetViewKey() == "AGE_GATE") TapObject("Card/Close"), WaitForFlow();
    }
    EXPECT_LE(passes, 1) << "two tries at a 1 in 10000 guess";
}

TEST_F(AgeGateScreenTest, TheCloseButtonAndTheDimmedScreenCancel) {
    TelemetryRecorder telemetry;
    for (const char* path : {"Card/Close", "Overlay"}) {
        Results.clear();
        Request(AgeGateChallengeType::Multiplication);
        EXPECT_FALSE(Label("Title").empty());
        EXPECT_EQ(Label("Note"), "This may lead out of Doughvale.");
        TapObject(path);
        WaitForFlow();
        EXPECT_EQ(GetViewKey(), "HOME") << path;
        EXPECT_EQ(Results, std::vector{AgeGateChallengeResult::Cancelled}) << path;
    }
    EXPECT_EQ(telemetry.Parameters["AgeGate"].at("result"), "Cancelled");
    EXPECT_EQ(telemetry.Count("AgeGate.Multiplication.Open"), 2);
}

}
