/*
 * Drives the two screens that ask for the player's age around ads: the older gate view and the
 * gate the warning opens. The fixture writes a facade configuration and the exit view's scene,
 * then boots a flow in which GO_TO_MAIN_MENU leads to AFTER_GATE, so that key is the sign that a
 * screen has let the player on. Arriving there says nothing about the answer, because a failed
 * gate leads to it too. The verdict is read from the saved PASSED_AGEGATE_KEY.
 */
#include "AdTestService.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/views/AdvertisementAgeGate.h"
#include "framework/ads/views/AdvertisementWarningView.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/gates/agegates/AgeGate.h"
#include "support/Pictures.h"

namespace Kelto::Advertising::Testing {
namespace {

using AgeGates::AgeGateChallengeResult;

constexpr std::string_view MenuFlow = R"(<flow>
  <view key="AFTER_GATE" name="AfterGate" />
  <action key="GO_TO_MAIN_MENU" view="AFTER_GATE" />
</flow>)";

class AdGate : public AdsTest {
protected:
    void BootWith(const std::string& json) {
        WriteAdvertisementHelper(json);
        WriteViewScene("AfterGate");
        Boot(MenuFlow);
    }

    // Works out each key's place in the scene from its digit: 1 to 5 lie in Row1 and the rest, 0
    // included, in Row2, so '7' gives Row2/Key7. A missing key ends this helper alone; the calling
    // test goes on.
    void TapDigits(const std::string& root, const std::string& digits) {
        for (const char digit : digits) {
            const int value = digit - '0';
            const Ref<SceneObject> key = SceneObject::Find(
                fmt::format("{}/Canvas/Card/Keys/Numbers/Row{}/Key{}", root, value >= 1 && value <= 5 ? 1 : 2, value));
            ASSERT_TRUE(key) << digit;
            Tap(key->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        }
    }

    /// The warning's gate is the real one: typed by touch, it records the answer and the screen moves on.
    /// An empty `typed` types the challenge's answer with its first digit changed.
    void AnswerTheWarningsGate(AgeGates::AgeGateChallengeType type, std::string typed, bool passes) {
        BootWith(R"({"Enabled": true, "ListOfAdServices": [], "AdvertisementWarningEnabled": true,
                     "WarningViewAction": "AGE_GATE", "ChallengeType": )" +
                 std::to_string(static_cast<int>(type)) + "}");
        Go("GO_TO_ADVERTISEMENT_WARNING");
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "AGE_GATE") << "no birth year is known";
        const Ref<AgeGates::AgeGate> gate = FindComponent<AgeGates::AgeGate>();
        ASSERT_TRUE(gate && gate->GetChallenge());
        EXPECT_EQ(gate->ChallengeType, type);
        // With one try allowed, a single wrong answer ends the gate, which is why the failing case
        // can also wait for AFTER_GATE.
        EXPECT_EQ(gate->GetChallenge()->MaxRetryCount, 1);
        StepSeconds(0.3f);
        if (passes) ::Testing::Screenshot("ads-warning-real-gate");
        if (typed.empty()) {
            // Changing one digit keeps the answer's length: 42 becomes 52, and 91 becomes 11,
            // since a 9 has no higher digit to move to.
            typed = gate->GetChallenge()->GetAnswer();
            ASSERT_FALSE(typed.empty());
            typed[0] = typed[0] == '9' ? '1' : static_cast<char>(typed[0] + 1);
        }
        TapDigits("AgeGate", typed);
        ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "AFTER_GATE"; }));
        EXPECT_EQ(Passed(), passes);
    }

    static bool Passed() {
        // A key that was never saved also reads as false, so a test that expects a failed gate has
        // to check ContainsKey as well.
        return Saving::SaveManager::Instance()->Load(AdvertisementWarningView::PASSED_AGEGATE_KEY, false);
    }
};

}

TEST_F(AdGate, TheOlderGateScreenHidesItsGateAndLetsEveryoneThroughAsPassed) {
    BootWith(R"({"Enabled": true, "ListOfAdServices": []})");
    // A stored "no" comes first, so the "yes" read at the end must have been written by the
    // screen.
    Saving::SaveManager::Instance()->Save(AdvertisementWarningView::PASSED_AGEGATE_KEY, false);
    ASSERT_TRUE(GetFlow()->TriggerAction("GO_TO_ADVERTISEMENT_AGE_GATE"));
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(SceneObject::Find("AdvertisementAgeGate")); }));
    const Ref<AdvertisementAgeGate> screen = FindComponent<AdvertisementAgeGate>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetAgeGate()->ChallengeType, AgeGates::AgeGateChallengeType::BirthYear);
    for (const char* hidden : {"Pad", "MessageBox"}) {
        const Ref<SceneObject> part = screen->GetObject().FindChild(hidden);
        ASSERT_TRUE(part) << hidden;
        EXPECT_FALSE(part->IsActiveInHierarchy()) << hidden;
    }
    ::Testing::Screenshot("ads-age-gate");
    // A tap on the shade, which would cancel a shown gate, changes nothing.
    Tap(Vector2(-470, -350));

    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "AFTER_GATE"; }));
    EXPECT_TRUE(Passed());
    StepSeconds(0.5f);
    EXPECT_EQ(GetViewKey(), "AFTER_GATE") << "one move on, not one a frame";
}

TEST_F(AdGate, AYearTypedOnTheWarningsBirthYearGatePassesItAndIsKept) {
    AnswerTheWarningsGate(AgeGates::AgeGateChallengeType::BirthYear, "1980", true);
    // The default of 0 could not match, so this shows that the typed text was saved as a number.
    EXPECT_EQ(Saving::SaveManager::Instance()->Load(AdvertisementWarningView::BIRTHYEAR_SAVE_KEY, 0), 1980);
}

TEST_F(AdGate, AWrongAnswerOnTheWarningsGateFailsItAtOnceAndTheGameGoesOn) {
    AnswerTheWarningsGate(AgeGates::AgeGateChallengeType::Multiplication, "", false);
    EXPECT_TRUE(Saving::SaveManager::Instance()->ContainsKey(AdvertisementWarningView::PASSED_AGEGATE_KEY))
        << "a failed gate is recorded as not passed";
}

}
