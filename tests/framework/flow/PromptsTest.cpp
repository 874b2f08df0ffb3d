/*
 * Checks the two ready-made prompts: the dialog view, which spreads an action's parameters over
 * its text objects, and the permissions guide, which surrounds the system's camera popup and
 * closes after the answer. The dialog tests build the view and call OnViewLoaded directly. The
 * guide needs a booted flow, because its closing is part of what is checked.
 */
#include "framework/flow/views/Prompts.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/SettingsFile.h"
#include "engine/scene/Messages.h"
#include "engine/text/TextMesh.h"
#include "framework/flow/localization/LocalizationService.h"
#include "framework/flow/permissions/Permissions.h"
#include "support/EngineTest.h"
#include "support/FlowTest.h"

namespace Kelto::Flow {

class PromptsTest : public Testing::EngineTest {
protected:
    /// The texts of Title, Message, SingleMessage, YesButton and NoButton after the view has loaded.
    std::vector<std::string> Show(const FlowParameters& parameters) {
        // Title starts with a text of its own, so an empty result shows that the view clears a
        // field for which it has no value.
        const Ref<SceneObject> root = Build(R"(
            <Object name="Prompt">
              <DialogView title="Title" message="Message" singleMessage="SingleMessage" yesButton="Yes" noButton="No" />
              <Object name="Title"><TextMesh text="placeholder" /></Object>
              <Object name="Message"><TextMesh /></Object>
              <Object name="SingleMessage"><TextMesh /></Object>
              <Object name="Yes"><TextMesh /></Object>
              <Object name="No"><TextMesh /></Object>
            </Object>)");
        root->GetComponent<DialogView>()->OnViewLoaded(parameters);
        std::vector<std::string> texts;
        for (const char* name : {"Title", "Message", "SingleMessage", "Yes", "No"})
            texts.push_back(root->Find(name)->GetComponent<TextMesh>()->GetText());
        // Removes the objects at once, so the next case doesn't build its prompt beside this one.
        root->DestroyNow();
        return texts;
    }
};

TEST_F(PromptsTest, TheDialogViewPlacesItsTextsByWhatTheActionGives) {
    WriteContent("resources/Configs/Localization/en/strings.json", R"({"ASK": "Leave?", "YES": "Yes please"})");
    CoreServices::Set<Localization::ILocalizationService>(std::make_shared<Localization::LocalizationService>());
    using Texts = std::vector<std::string>;
    // A message without a title goes to SingleMessage; with a title it goes to Message. A
    // backslash followed by n in the text becomes a line break. A key without a translation is
    // shown as it stands. Types count: IS_LOCALIZED as the string "true" doesn't translate, and
    // the number 3 as a title is treated as no title.
    const std::vector<std::pair<FlowParameters, Texts>> cases = {
        {{{"MESSAGE", std::string("Only this")}}, {"", "", "Only this", "", ""}},
        {{{"TITLE", std::string("Hi")}, {"MESSAGE", std::string("One\\nTwo")}}, {"Hi", "One\nTwo", "", "", ""}},
        {{{"IS_LOCALIZED", true},
          {"MESSAGE", std::string("ASK")},
          {"YES_BUTTON", std::string("YES")},
          {"NO_BUTTON", std::string("NOT_A_KEY")}},
         {"", "", "Leave?", "Yes please", "NOT_A_KEY"}},
        {{{"IS_LOCALIZED", std::string("true")}, {"MESSAGE", std::string("ASK")}}, {"", "", "ASK", "", ""}},
        {{{"TITLE", 3}}, {"", "", "", "", ""}},
    };
    for (const auto& [parameters, expected] : cases)
        EXPECT_EQ(Show(parameters), expected);
}

}

namespace Kelto::Flow {

class PermissionsGuideTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        // The colliders give both texts a size, which is needed to place their edges against the
        // popup.
        WriteViewScene("SceneGuide", R"(
            <PermissionsGuide topText="Top" bottomText="Bottom" />
            <Object name="Top"><BoxCollider /></Object>
            <Object name="Bottom"><BoxCollider /></Object>)");
        Boot(R"(<flow>
            <view key="GUIDE" name="SceneGuide" defaultAction="CLOSE" trackTelemetry="false" />
            <action key="GUIDE" view="GUIDE" popup="true" />
        </flow>)");
    }
};

TEST_F(PermissionsGuideTest, ClosesAtOnceWhenTheCameraIsAllowed) {
    // No permission is listed as unasked here, so the camera counts as granted and the guide has
    // nothing to wait for.
    GetFlow()->TriggerAction("GUIDE");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "SPLASH");
}

TEST_F(PermissionsGuideTest, FramesThePopupAndClosesOnceTheAnswerComes) {
    // Must be set before the guide opens, or it would close at once as in the test above.
    SettingsFile::Set("device.unaskedPermissions", "Camera");
    // The system's popup stays up until the test answers for it.
    Bridge::GetClass(Permissions::JavaClassName)
        ->Define("RequestPermission", [](int, const std::string&, const std::string&) {});
    EXPECT_EQ(Go("GUIDE")->GetKey(), "GUIDE");
    const Bounds popup = Permissions::GetNativePopupBounds();
    const auto top = SceneObject::Find("SceneGuide/Top");
    ASSERT_TRUE(top);
    EXPECT_GT(top->GetPosition().y, popup.GetMax().y);
    // The position is the middle of the text's box, so half its height is taken off to get the
    // lower edge. That edge must meet the popup's upper edge within half a unit.
    EXPECT_NEAR(top->GetPosition().y - top->GetComponent<BoxCollider>()->GetSize().y / 2, popup.GetMax().y, 0.5f);

    // Sends the answer by object name, so the guide's root must be called SceneGuide.
    Messages::Send("SceneGuide", "OnPermissionsComplete", Permissions::PermissionCallbackGranted);
    // Gives the answer a frame to be handled, so that the closing has begun before the wait for
    // its end.
    Step();
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "SPLASH") << "the answer arrives as a message, and the guide closes";
}

}
