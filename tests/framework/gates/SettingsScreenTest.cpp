#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/settings/SettingsConfiguration.h"
#include "framework/gates/settings/UserPreferences.h"
#include "framework/gates/settings/languages/LanguageSection.h"
#include "framework/gates/settings/sections/SettingsSections.h"
#include "framework/gates/settings/views/SettingsView.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUIToggle.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Settings;
using Configurations::UserPreferences;
using Initialization::SettingsInitializer;

namespace {

constexpr const char* Rows = "Settings/Canvas/Card/List/Viewport/Content/";

/// The real settings screen over a plain first view, played by touch.
class SettingsScreenTest : public FlowTest {
protected:
    static constexpr const char* Home =
        R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" /></flow>)";

    /// One run of the whole program in a process of its own, on the same data, up to the first view.
    void Launch(const std::function<void()>& body) {
        WriteContent("resources/XML/Flow/0Test.xml", Home);
        WriteContent("resources/XML/FlowOverrides.xml",
                     R"(<flow><view key="SPLASH" name="TestHome" trackTelemetry="false" /></flow>)");
        WriteViewScene("TestHome");
        RunLaunch([&] {
            ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
            WaitForFlow();
            body();
        });
    }

    void Open() {
        Go("GO_HOME");
        Go("GO_TO_SETTINGS");
        ASSERT_EQ(GetViewKey(), "SETTINGS");
        StepSeconds(0.5f);
    }

    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << path;
        Tap(object->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        StepSeconds(0.5f);
    }

    void TapRow(const std::string& row, const std::string& part) { TapObject(Rows + row + "/" + part); }

    static std::string Text(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        return object ? object->GetComponent<UI::KUIText>()->GetValue() : "";
    }

    static bool IsOn(const std::string& row) {
        return SceneObject::Find(Rows + row + "/Back/Switch")->GetComponent<UI::KUIToggleSwitch>()->IsOn();
    }

    /// Every label under the row's shown text, joined.
    static std::string Body(const std::string& row) {
        std::string text;
        for (const Ref<UI::KUIText>& label :
             SceneObject::Find(Rows + row + "/Body/Content")->GetComponentsInChildren<UI::KUIText>())
            text += label->GetValue() + "\n";
        return text;
    }

    static Ref<Views::Sections::LanguageSection> GetLanguages() {
        return SceneObject::Find(std::string(Rows) + "Row04")->GetComponent<Views::Sections::LanguageSection>();
    }
};

}

TEST_F(SettingsScreenTest, TheSwitchesTakeEffectAtOnceByTouchAndSurviveARestart) {
    Launch([this] {
        Open();
        Screenshot("settings-en");
        for (const char* row : {"Row00", "Row01", "Row02"})
            EXPECT_TRUE(IsOn(row)) << row;
        TapRow("Row00", "Back/Switch");
        EXPECT_FALSE(IsOn("Row00"));
        EXPECT_FALSE(UserPreferences::IsMusicEnabled());
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsMusicMuted()) << "at once";
        TapRow("Row02", "Back/Switch");
        EXPECT_FALSE(Audio::AudioManager::Instance()->IsVOEnabled());
        TapRow("Row02", "Back/Switch");
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsVOEnabled()) << "and back on";
        TapRow("Row01", "Back/Switch");
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsSFXMuted());
    });
    Launch([this] {
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsMusicMuted()) << "applied at start-up";
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsSFXMuted());
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsVOEnabled());
        Open();
        EXPECT_FALSE(IsOn("Row00"));
        EXPECT_FALSE(IsOn("Row01"));
        EXPECT_TRUE(IsOn("Row02"));
    });
}

}

namespace Testing {

TEST_F(SettingsScreenTest, ChoosingALanguageByTouchChangesEveryTextAtOnceAndIsKeptForTheNextStart) {
    Launch([this] {
        Open();
        TapRow("Row04", "Header");
        TapRow("Row05", "Header");
        EXPECT_THAT(Body("Row05"), testing::HasSubstr("<b>How do I play on a computer?</b>"));
        EXPECT_THAT(Body("Row05"), testing::HasSubstr("press Escape to go back"));
        const auto& buttons = GetLanguages()->GetButtons();
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[0]->GetText(), "English");
        EXPECT_TRUE(buttons[0]->IsOn());
        Screenshot("settings-languages");
        Tap(buttons[1]->GetRectTransform()->GetWorldRect().GetCenter());
        StepSeconds(0.5f);
        EXPECT_EQ(CoreServices::Get<Localization::ILocalizationService>()->GetLocale()->GetID(), "fr");
        EXPECT_EQ(Text("Settings/Canvas/Card/Header/Title"), "Le coin des adultes");
        EXPECT_EQ(Text(std::string(Rows) + "Row00/Back/Label"), "Musique");
        EXPECT_THAT(Body("Row05"), testing::HasSubstr("<b>Comment jouer sur un ordinateur ?</b>")) << "the open row";
        EXPECT_TRUE(buttons[1]->IsOn());
        EXPECT_FALSE(buttons[0]->IsOn());
        Screenshot("settings-fr");
    });
    Launch([this] {
        EXPECT_EQ(CoreServices::Get<Localization::ILocalizationService>()->GetLocale()->GetID(), "fr");
        Open();
        EXPECT_EQ(Text(std::string(Rows) + "Row01/Back/Label"), "Bruitages");
        EXPECT_TRUE(GetLanguages()->GetButtons()[1]->IsOn());
    });
}

}
