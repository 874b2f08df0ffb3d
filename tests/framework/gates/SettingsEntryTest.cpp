/*
 * Boots a three-view flow of plain scenes, HOME, AGE_GATE and SETTINGS, and presses the settings
 * button to see which view ends on top. The fixture opens HOME and builds the button; EndGate then
 * plays the part of the gate's own view by firing the flow action and the stored closing callback.
 * The configuration and the advertisement hook outlive a single test, so the tests change them and
 * TearDown puts them back. The last test builds label components on their own and checks what they
 * show or hide.
 */
#include "framework/gates/settings/entry/SettingsEntry.h"

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/settings/SettingsConfiguration.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Settings::UI;
using Kelto::Settings::Initialization::SettingsInitializer;

namespace {

class SettingsEntryTest : public FlowTest {
protected:
    void SetUp() override {
        WriteViewScene("TestGate");
        WriteViewScene("TestSettings");
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" />
                  <view key="AGE_GATE" name="TestGate" /><action key="GO_TO_AGE_GATE" view="AGE_GATE" popup="true" />
                  <view key="SETTINGS" name="TestSettings" /><action key="GO_TO_SETTINGS" view="SETTINGS" popup="true" />
                </flow>)");
        Go("GO_HOME");
        Button = Build(R"(<Object name="Settings"><UiCanvas /><KUISettingsButton /></Object>)")
                     ->GetComponent<KUISettingsButton>();
    }

    // A changed ShouldUseAgeGate or a hook left behind would carry over into the next test of this
    // process, so the gate is switched back on and the hook removed before the base class tears
    // the flow down.
    void TearDown() override {
        SettingsInitializer::GetConfiguration()->ShouldUseAgeGate = true;
        SettingsHooks::IsAttemptingToShowAd = nullptr;
        FlowTest::TearDown();
    }

    /// Ends the gate on top as its view would, with that result.
    void EndGate(AgeGates::AgeGateChallengeResult result) {
        ASSERT_EQ(GetViewKey(), "AGE_GATE");
        // The callback is copied out before the flow moves: once the action has run, the current
        // view may no longer be the gate, and its parameters would be out of reach.
        const auto closed = std::any_cast<AgeGates::AgeGateFlow::ClosedAction>(
            GetFlow()->GetCurrentView()->GetParameters().at(AgeGates::AgeGateFlow::FlowParameterKeys::ClosedAction));
        GetFlow()->TriggerAction(result == AgeGates::AgeGateChallengeResult::Success ? "SUCCESS" : "CLOSE");
        closed(result);
        WaitForFlow();
    }

    Ref<KUISettingsButton> Button;
};

}

TEST_F(SettingsEntryTest, TheSettingsOpenOnlyAfterAPassedGate) {
    // Both refusals run on the same button in turn, so the second pass also shows that a refused
    // gate leaves the button usable.
    for (const auto result : {AgeGates::AgeGateChallengeResult::Cancelled, AgeGates::AgeGateChallengeResult::Failed}) {
        Button->ButtonPressed();
        WaitForFlow();
        EndGate(result);
        EXPECT_EQ(GetViewKey(), "HOME") << EnumName(result);
    }
    Button->ButtonPressed();
    WaitForFlow();
    EndGate(AgeGates::AgeGateChallengeResult::Success);
    EXPECT_EQ(GetViewKey(), "SETTINGS");
}

TEST_F(SettingsEntryTest, WithoutAGateTheSettingsOpenAtOnceButNotDuringAnAdvertisement) {
    SettingsInitializer::GetConfiguration()->ShouldUseAgeGate = false;
    SettingsHooks::IsAttemptingToShowAd = [] { return true; };
    // A dragged release, which the button itself does not count as a tap, still opens the settings.
    PointerEventData release;
    release.PressPosition = {0, 0};
    release.Position = {400, 0};
    Button->OnPointerUp(release);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "HOME") << "an advertisement is on its way";
    SettingsHooks::IsAttemptingToShowAd = nullptr;
    Button->OnPointerUp(release);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "SETTINGS");
}

TEST_F(SettingsEntryTest, TheLabelsShowTheVersionAndTheBoardTagAsConfigured) {
    const auto version =
        Build(R"(<Object name="Version"><UiCanvas /><KUIText /><SettingsVersionText text="." /></Object>)");
    const std::string shown = version->GetComponent<UI::KUIText>()->GetText();
    EXPECT_FALSE(shown.empty());
    Build(
        R"(<Object name="Board"><UiCanvas /><ESRBTag tag="Tag" /><Object name="Tag"><RectTransform /></Object></Object>)");
    const auto configuration = SettingsInitializer::GetConfiguration();
    // No frame is stepped between a load and its check, so the load itself has to update the tag
    // that was built before it.
    configuration->LoadFromJsonString(R"({"ShowESRB": true, "Filler": 1})");
    EXPECT_TRUE(SceneObject::Find("Board/Tag"));
    configuration->LoadFromJsonString(R"({"ShowESRB": false, "Filler": 2})");
    EXPECT_FALSE(SceneObject::Find("Board/Tag"));
    const auto device =
        Build(R"(<Object name="Device"><UiCanvas /><KUIText /><InternalDeviceText text="." /></Object>)");
    EXPECT_FALSE(device->IsActiveInHierarchy()) << "not one of the team's devices";
}

}
