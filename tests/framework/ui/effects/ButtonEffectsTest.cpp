/*
 * Checks that button effects authored as XML react to the events of the button beside them, and
 * that a JSON configuration can override what they do. The fixture builds a canvas that holds a
 * widget and its effects. The tests raise the widget's events by hand through IKUIButton, then
 * read back the scale or the recorded telemetry. Configuration entries are looked up by name,
 * which an effect gives as its configID, and reach the effects through
 * KUIInitializer::ConfigurationUpdated.
 */
#include "framework/data/json/JsonFile.h"
#include "framework/ui/KeltoUIConfiguration.h"
#include "framework/ui/effects/KUIButtonEffect.h"
#include "framework/ui/widgets/KUIButton.h"
#include "framework/ui/widgets/KUIToggle.h"
#include "support/EngineTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::UI {

namespace {

JsonFile Parse(std::string_view json) {
    JsonFile file;
    file.ParseFromString(std::string(json));
    return file;
}

}

class ButtonEffectsTest : public Testing::EngineTest {
protected:
    // The effects markup follows the widget's inside one object, so both become components of it.
    // With a scale other than 1, a test can tell an effect that multiplies the scale from one that
    // overwrites it.
    Ref<SceneObject> MakeButton(std::string_view widget, std::string_view effects) {
        return Build(fmt::format(R"(<Object name="Button" scale="2 2 1"><UiCanvas />{}{}</Object>)", widget, effects));
    }

    static std::shared_ptr<KeltoUIConfiguration> Configure(std::string_view json) {
        auto configuration = DynamicConfiguration::Create<KeltoUIConfiguration>();
        configuration->LoadFromJsonFile(Parse(json));
        return configuration;
    }
};

TEST(KeltoUIConfigurationTest, ADocumentWithoutTheSectionKeepsTheEntriesAndAnEmptyOneClearsThem) {
    auto configuration = DynamicConfiguration::Create<KeltoUIConfiguration>();
    configuration->LoadFromJsonFile(Parse(
        R"({"ButtonEffects": {"Play": {"FlowAction": "GO_TO_MENU", "UseAgeGate": false}, "Odd": 3, "Rate": {"UseAgeGate": "yes"}}})"));
    ASSERT_TRUE(configuration->Find("Play"));
    EXPECT_EQ(configuration->Find("Play")->FlowAction, "GO_TO_MENU");
    // UseAgeGate writes into its argument, so the variable starts at the opposite of the
    // configured false; a call that wrote nothing would leave true and fail.
    bool gate = true;
    configuration->Find("Play")->UseAgeGate(gate);
    EXPECT_FALSE(gate);
    gate = true;
    configuration->Find("Rate")->UseAgeGate(gate);
    EXPECT_TRUE(gate) << "a gate that is not a boolean is ignored";
    EXPECT_EQ(configuration->Find("Odd")->FlowAction, "");

    configuration->LoadFromJsonFile(Parse(R"({"Other": 1})"));
    EXPECT_TRUE(configuration->Find("Play"));
    configuration->LoadFromJsonFile(Parse(R"({"ButtonEffects": {}})"));
    EXPECT_FALSE(configuration->Find("Play"));
}

TEST_F(ButtonEffectsTest, TheConfigurationRetargetsAFlowEffectButCannotClearIt) {
    const Ref<SceneObject> button =
        MakeButton("<KUIButton />", R"(<FlowButtonEffect configID="Play" action="GO_TO_MENU" />)");
    const Ref<FlowButtonEffect> effect = button->GetComponent<FlowButtonEffect>();
    // The shared pointer from Configure is a temporary that lives until the end of this statement,
    // so it outlasts the call that reads it.
    KUIInitializer::ConfigurationUpdated(
        *Configure(R"({"ButtonEffects": {"Play": {"FlowAction": "GO_TO_DIALOG_PROMPT"}}})"));
    EXPECT_EQ(effect->GetAction(), "GO_TO_DIALOG_PROMPT");
    // An empty FlowAction counts as no override: the action stays at the one from the previous
    // update and does not fall back to the authored GO_TO_MENU.
    KUIInitializer::ConfigurationUpdated(*Configure(R"({"ButtonEffects": {"Play": {"FlowAction": ""}}})"));
    EXPECT_EQ(effect->GetAction(), "GO_TO_DIALOG_PROMPT");
}

TEST_F(ButtonEffectsTest, AScaleEffectShrinksByItsFactorWhileHeld) {
    const Ref<SceneObject> button =
        MakeButton("<KUIButton />", R"(<ScaleButtonEffect useScaleByFactor="true" scaleByFactor="0.9" />)");
    auto& events = static_cast<IKUIButton&>(*button->GetComponent<KUIButton>());
    events.Pressed(events);
    EXPECT_EQ(button->GetLocalScale(), Vector3(1.8f, 1.8f, 0.9f));
    // The first pass presses a button still held from above. Coming back to 2 2 1 shows that the
    // second press did not take the shrunken 1.8 as the scale to restore.
    for (Event<IKUIButton&>* leave : {&events.Released, &events.Selected, &events.Deselected}) {
        events.Pressed(events);
        (*leave)(events);
        EXPECT_EQ(button->GetLocalScale(), Vector3(2, 2, 1));
    }
    button->GetComponent<ScaleButtonEffect>()->SetEnabled(false);
    events.Pressed(events);
    EXPECT_EQ(button->GetLocalScale(), Vector3(2, 2, 1)) << "a disabled effect hears nothing";
}

TEST_F(ButtonEffectsTest, TelemetryNamesTheEventAndTellsWhatAToggleIsAboutToBecome) {
    Testing::TelemetryRecorder recorder;
    const Ref<SceneObject> toggle =
        MakeButton("<KUIToggle />",
                   R"(<TelemetryButtonEffect eventName="Music" logPressedEvent="true" logReleasedEvent="false" />)");
    auto& events = static_cast<IKUIButton&>(*toggle->GetComponent<KUIToggle>());
    events.Pressed(events);
    events.Released(events);
    // The whole list is compared, so the release must add nothing. The name is built from the user
    // type, the eventName and a suffix for the event.
    EXPECT_EQ(recorder.Names, std::vector<std::string>{"Paid.Music_Tapped"});
    EXPECT_EQ(recorder.Parameters["Paid.Music_Tapped"].at("Toggled"), "True");

    const Ref<SceneObject> plain =
        MakeButton("<KUIButton />", R"(<TelemetryButtonEffect prependUserType="false" logSelectedEvent="true" />)");
    auto& plainEvents = static_cast<IKUIButton&>(*plain->GetComponent<KUIButton>());
    plainEvents.Selected(plainEvents);
    // With no eventName and no user type, the suffix is all that remains.
    EXPECT_EQ(recorder.Names.back(), "_Selected");
}

}
