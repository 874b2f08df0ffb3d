#include "framework/flow/views/Prompts.h"

#include "engine/platform/SettingsFile.h"
#include "engine/text/TextMesh.h"
#include "framework/flow/localization/LocalizationService.h"
#include "support/EngineTest.h"

namespace Kelto::Flow {

class PromptsTest : public Testing::EngineTest {
protected:
    /// The texts of Title, Message, SingleMessage, YesButton and NoButton after the view has loaded.
    std::vector<std::string> Show(const FlowParameters& parameters) {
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
        root->DestroyNow();
        return texts;
    }
};

TEST_F(PromptsTest, TheDialogViewPlacesItsTextsByWhatTheActionGives) {
    WriteContent("resources/Configs/Localization/en/strings.json", R"({"ASK": "Leave?", "YES": "Yes please"})");
    CoreServices::Set<Localization::ILocalizationService>(std::make_shared<Localization::LocalizationService>());
    using Texts = std::vector<std::string>;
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
