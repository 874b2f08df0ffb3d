/*
 * Plays the settings screen by touch and checks what this changes in the stored preferences, the
 * audio, the language and the list of rows. Some tests go through Launch, which runs the program
 * in a process of its own on shared data, so a second Launch sees only what the first one stored;
 * the others Boot within the test. Open then brings the screen up over HOME, and the helpers
 * address rows by names such as Row04, which stand for places in the list. SettingsRowsTest adds
 * rows before booting, which shifts those names.
 */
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
#include "framework/ui/effects/KUIButtonEffect.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUIToggle.h"
#include "support/FlowTest.h"
#include "support/HeardClips.h"
#include "support/Pictures.h"

#include <cstring>
#include <set>

namespace Testing {

using namespace Kelto;
using namespace Kelto::Settings;
using Configurations::SettingsConfiguration;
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
        // The override puts the plain TestHome scene behind the SPLASH key, with its telemetry
        // off, so the first view needs nothing but the scene written below.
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

    // Taps the middle of the object's rectangle, so the object has to be scrolled into sight
    // first. A failed ASSERT leaves only this helper; the calling test still goes on.
    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << path;
        Tap(object->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        StepSeconds(0.5f);
    }

    void TapRow(const std::string& row, const std::string& part) { TapObject(Rows + row + "/" + part); }

    // A missing object gives an empty string, so a wrong path shows up as a failed comparison
    // instead of a crash. An object that is found must carry a KUIText.
    static std::string Text(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        return object ? object->GetComponent<UI::KUIText>()->GetValue() : "";
    }

    // Only for rows that have a Back/Switch, such as Row00 to Row02: neither the lookup nor the
    // component is checked before use.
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

    // Row04 is the languages' place in the list without extra rows. With a Row02 added, as in
    // SettingsRowsTest, the section moves down to Row05 and this lookup would miss it.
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
        // The voice switch goes off and on again while the other two end up off, so the next run
        // has to bring back a mix and not one value for all three.
        TapRow("Row02", "Back/Switch");
        EXPECT_FALSE(Audio::AudioManager::Instance()->IsVOEnabled());
        TapRow("Row02", "Back/Switch");
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsVOEnabled()) << "and back on";
        TapRow("Row01", "Back/Switch");
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsSFXMuted());
    });
    Launch([this] {
        // Checked before the screen is opened: the stored switches must reach the audio during
        // start-up, not when the rows are built.
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsMusicMuted()) << "applied at start-up";
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsSFXMuted());
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsVOEnabled());
        Open();
        EXPECT_FALSE(IsOn("Row00"));
        EXPECT_FALSE(IsOn("Row01"));
        EXPECT_TRUE(IsOn("Row02"));
    });
}

// The effects switch's own press is heard both ways: it finishes before the effects go quiet, and it plays again once
// they are back, since the finger went down while they were off.
TEST_F(SettingsScreenTest, TheEffectsSwitchIsHeardAsItTurnsOffAndAsItTurnsOn) {
    Launch([this] {
        Open();
        const Engine::Vector2 knob = SceneObject::Find(std::string(Rows) + "Row01/Back/Switch")
                                         ->GetComponent<RectTransform>()
                                         ->GetWorldRect()
                                         .GetCenter();
        const auto audio = Audio::AudioManager::Instance();
        Press(knob);
        Step(1);
        Release();
        // Two steps after the release the preference already reads off while the effects are still
        // unmuted: storing and muting happen at different times, with the rest of the press sound
        // in between.
        Step(2);
        EXPECT_FALSE(UserPreferences::IsSoundEffectsEnabled()) << "stored at once";
        EXPECT_TRUE(audio->IsUISFXPlaying() && !audio->IsSFXMuted()) << "the press is heard to its end";
        StepSeconds(1);
        EXPECT_TRUE(audio->IsSFXMuted());

        HeardClips heard;
        Press(knob);
        Step(1);
        // Cleared between press and release, so a clip found later must have started on the
        // release or after it.
        heard.Clear();
        Release();
        Step(2);
        EXPECT_FALSE(audio->IsSFXMuted());
        EXPECT_TRUE(heard.Has("Switch")) << "played again once the effects are on";

        // Off and on again within the press: the late quiet does not undo the second touch.
        Tap(knob);
        // Only two steps pass between the touches, so the mute from the first is still waiting
        // when the second turns the effects on. The full second afterwards gives a leftover mute
        // time to strike.
        Step(2);
        Tap(knob);
        StepSeconds(1);
        EXPECT_TRUE(UserPreferences::IsSoundEffectsEnabled());
        EXPECT_FALSE(audio->IsSFXMuted());
    });
}

}

namespace Testing {

// The list opens on whole rows: none sticks out past its bottom edge.
TEST_F(SettingsScreenTest, TheListOpensOnWholeRows) {
    Launch([this] {
        Open();
        const Engine::Rect list =
            SceneObject::Find("Settings/Canvas/Card/List/Viewport")->GetComponent<RectTransform>()->GetWorldRect();
        int whole = 0;
        for (const Ref<SceneObject>& row :
             SceneObject::Find(std::string(Rows).substr(0, std::strlen(Rows) - 1))->GetChildren()) {
            if (!row->IsActiveInHierarchy()) continue;
            const Engine::Rect rect = row->GetComponent<RectTransform>()->GetWorldRect();
            // Leaves out rows wholly below or above the list; y grows upwards, so GetMin is the
            // bottom edge. With a list bottom at 100, a row from 40 to 100 is skipped, while one
            // from 90 to 150 stays and fails the check below, as 90 is under 99.5.
            if (rect.GetMax().y <= list.GetMin().y || rect.GetMin().y >= list.GetMax().y) continue;
            EXPECT_GE(rect.GetMin().y, list.GetMin().y - 0.5f) << row->GetName() << " is cut by the list's bottom edge";
            ++whole;
        }
        // Without a lower bound the test would pass on a list that shows no rows at all.
        EXPECT_GE(whole, 5) << "the list opens on too few rows";
    });
}

// Every control in sight answers a finger at once, with a sound as it goes down: first the switches, then the
// languages' buttons. The finger then slides off, so that nothing fires.
TEST_F(SettingsScreenTest, EveryControlInSightAnswersTheFingerWithASound) {
    Launch([this] {
        Open();
        std::set<std::string> pressed;
        const auto pressAllInSight = [&] {
            const Engine::Rect list =
                SceneObject::Find("Settings/Canvas/Card/List/Viewport")->GetComponent<RectTransform>()->GetWorldRect();
            const Ref<SceneObject> screen = SceneObject::Find("Settings/Canvas");
            std::vector<Ref<SceneObject>> controls;
            for (const Ref<UI::KUIButton>& button : screen->GetComponentsInChildren<UI::KUIButton>())
                controls.emplace_back(&button->GetObject());
            for (const Ref<UI::KUIToggle>& toggle : screen->GetComponentsInChildren<UI::KUIToggle>())
                controls.emplace_back(&toggle->GetObject());
            for (const Ref<SceneObject>& control : controls) {
                const Engine::Vector2 center = control->GetComponent<RectTransform>()->GetWorldRect().GetCenter();
                const bool isInList = control->GetPath().find("/List/") != std::string::npos;
                // Outside the list, as in the header, being active is enough. Inside it the centre
                // must also lie within the viewport, as a control that is scrolled out can still
                // be active, but a press there would miss it.
                if (!control->IsActiveInHierarchy() || (isInList && !list.Contains(center))) continue;
                // Silences the previous control's sound; otherwise its tail could pass for an
                // answer to this press.
                Audio::AudioManager::Instance()->StopUISFX();
                Press(center);
                Step(2);
                EXPECT_TRUE(Audio::AudioManager::Instance()->IsUISFXPlaying()) << control->GetPath();
                MoveTo({0, 1000});
                Release();
                StepSeconds(0.3f);
                // The path alone may not tell controls apart, so the centre's x is added: two
                // buttons on one path at x 120.4 and 300.8 count as two, under 120 and 300. A
                // control met in both passes at the same x counts once.
                pressed.insert(control->GetPath() + " " + std::to_string(static_cast<int>(center.x)));
            }
        };
        pressAllInSight();
        TapRow("Row04", "Header");
        StepSeconds(1);
        pressAllInSight();
        EXPECT_GE(pressed.size(), 8u) << "the close button, the switches, the headers and the languages";
    });
}

TEST_F(SettingsScreenTest, ChoosingALanguageByTouchChangesEveryTextAtOnceAndIsKeptForTheNextStart) {
    Launch([this] {
        Open();
        TapRow("Row04", "Header");
        // Opened before the language changes, so its body has to be rewritten while it is on show.
        TapRow("Row05", "Header");
        EXPECT_THAT(Body("Row05"), testing::HasSubstr("<b>How do I play on a computer?</b>"));
        EXPECT_THAT(Body("Row05"), testing::HasSubstr("press Escape to go back"));
        const auto& buttons = GetLanguages()->GetButtons();
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[0]->GetText(), "English");
        EXPECT_TRUE(buttons[0]->IsOn());
        EXPECT_EQ(buttons[2]->GetComponent<UI::TelemetryButtonEffect>()->GetParameters().at("Localization"), "Español")
            << "the button's own label, not the template's";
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
        // Nothing is chosen in this run, and the first one started in English, so fr has to come
        // from what was stored.
        EXPECT_EQ(CoreServices::Get<Localization::ILocalizationService>()->GetLocale()->GetID(), "fr");
        Open();
        EXPECT_EQ(Text(std::string(Rows) + "Row01/Back/Label"), "Bruitages");
        EXPECT_TRUE(GetLanguages()->GetButtons()[1]->IsOn());
    });
}

}

namespace Testing {

namespace {

/// The settings asset with two extra rows: one that names its place, one that does not.
class SettingsRowsTest : public SettingsScreenTest {
protected:
    void SetUp() override {
        WriteContent("resources/Prefabs/Test/Row02.xml",
                     R"(<Object name="Row02"><RectTransform /><LayoutElement preferredHeight="60" /></Object>)");
        WriteContent("resources/Prefabs/Test/Extra.xml",
                     R"(<Object name="Extra"><RectTransform /><LayoutElement preferredHeight="60" /></Object>)");
        WriteContent("resources/DynamicConfigs/Settings.xml", R"(<SettingsConfiguration>
            <customButtons><Item>@Prefabs/Test/Row02</Item><Item>@Prefabs/Test/Extra</Item></customButtons>
          </SettingsConfiguration>)");
        WriteContent("resources/Configs/Settings_GooglePlay.json",
                     R"({"DisabledSections": ["CREDITS", "ADVERTISEMENTS"]})");
        Boot(Home);
    }

    // The handler is static and its callback refers to a local counter of the test; dropping it
    // here keeps it from being called after that counter is gone.
    void TearDown() override {
        SettingsConfiguration::SetResetHandler(nullptr);
        SettingsScreenTest::TearDown();
    }

    static std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& row :
             SceneObject::Find("Settings/Canvas/Card/List/Viewport/Content")->GetChildren())
            names.push_back(row->GetName());
        return names;
    }

    // Hidden sections are inactive, so the search has to include them, and IsActiveSelf asks about
    // the section's own container whatever its parents do. An unknown id is reported with
    // ADD_FAILURE, because the ASSERT macros cannot be used in a function that returns a value.
    static bool IsShown(const std::string& sectionId) {
        for (const auto& section : FindComponents<Views::Sections::SettingsSection>(eSearch::INCLUDE_INACTIVE))
            if (section->SectionId == sectionId) return section->SectionContainer->GetObject().IsActiveSelf();
        ADD_FAILURE() << sectionId;
        return false;
    }
};

}

TEST_F(SettingsRowsTest, ExtraRowsGoWhereTheirNamesSayOnceAndTheConfigurationHidesRows) {
    Open();
    // The added Row02 claims index 2, so the former Row02 to Row11 each move down one and become
    // Row03 to Row12. Extra names no place: it goes in just before the last row and takes no
    // number, which turns 12 rows into 14.
    const std::vector<std::string> expected{"Row00", "Row01", "Row02(Clone)", "Row03", "Row04",
                                            "Row05", "Row06", "Row07",        "Row08", "Row09",
                                            "Row10", "Row11", "Extra(Clone)", "Row12"};
    EXPECT_EQ(RowNames(), expected) << "the later rows are renamed after their new places";
    EXPECT_TRUE(SceneObject::Find(std::string(Rows) + "Row03")->GetComponent<Views::Sections::VoiceoversSection>())
        << "the voice row moved down one";
    // A reload of the configuration while the area is open brings the rows again, but never twice.
    SettingsInitializer::ConfigurationUpdated(SettingsInitializer::GetConfiguration());
    EXPECT_EQ(RowNames().size(), expected.size());

    EXPECT_FALSE(IsShown("CREDITS"));
    EXPECT_TRUE(IsShown("HOW_TO_PLAY"));
    EXPECT_FALSE(IsShown("RESET")) << "no reset is registered";
    int resets = 0;
    SettingsConfiguration::SetResetHandler(
        std::make_shared<Configurations::ResetHandler>(std::vector<Callback<>>{Unowned([&] { ++resets; })}));
    // A dialog opened and closed over the settings makes the area lose and regain focus, which is
    // when the row is expected back.
    Go("GO_TO_DIALOG_PROMPT");
    Go("CLOSE");
    ASSERT_EQ(GetViewKey(), "SETTINGS");
    ASSERT_TRUE(IsShown("RESET")) << "shown again when the area regains focus";
    StepSeconds(0.3f);
    const Ref<SceneObject> reset = FindComponent<Views::Sections::ResetSection>()->GetObject().FindChild("Back");
    // Scrolls the list to its bottom, position 0, to bring the reset row into sight for the tap.
    // The row's rectangle is read only after the scroll, since its place on screen moves with the
    // list.
    GetFlow()
        ->GetCurrentView()
        ->GetObject()
        .FindChild("Canvas/Card/List")
        ->GetComponent<UI::KUIScrollRect>()
        ->SetVerticalNormalizedPosition(0);
    StepSeconds(0.3f);
    Tap(reset->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    EXPECT_EQ(resets, 0) << "only after the grown-up confirms";
    TapObject("DialogPrompt/Canvas/Card/Buttons/Confirm");
    WaitForFlow();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(GetViewKey(), "SETTINGS");
}

TEST_F(SettingsScreenTest, TheHelpTextBoldsEachQuestionLineAndLeavesOutPairsWithoutText) {
    WriteContent(
        "resources/Configs/Localization/en/help.json",
        R"({"Q_ONE": "Where is the flour?\nAnd the sugar?", "A_ONE": "On the shelf.", "Q_TWO": "Missing answer",
                     "Q_THREE": "Who bakes?", "A_THREE": "You do."})");
    Boot(Home);
    OrderedMap<std::string, std::string> pairs;
    pairs["Q_ONE"] = "A_ONE";
    // A_NONE names no text in the file above, so this pair has a question but no answer.
    pairs["Q_TWO"] = "A_NONE";
    pairs["Q_THREE"] = "A_THREE";
    // Both lines of Q_ONE get their own bold tags, and the answer follows on the next line. Three
    // line breaks part the pairs; Q_TWO leaves neither text nor a gap of its own, so a single gap
    // stands between the first answer and the last question.
    EXPECT_EQ(Views::Sections::HowToPlaySection::BuildText(pairs),
              "<b>Where is the flour?</b>\n<b>And the sugar?</b>\nOn the shelf.\n\n\n<b>Who bakes?</b>\nYou do.");
    pairs.clear();
    pairs["Q_TWO"] = "A_NONE";
    EXPECT_EQ(Views::Sections::HowToPlaySection::BuildText(pairs), "");
}

TEST_F(SettingsScreenTest, ALanguageIsNamedInItsOwnWordsQualifiedOnlyWhenItsLanguageRepeats) {
    WriteContent(
        "resources/Configs/Localization/en/names.json",
        R"json({"LANGUAGE_EN_US": "English (US)", "LANGUAGE_EN_GB": "English (UK)", "LANGUAGE_NAME_EN": "English",
                         "LANGUAGE_NAME_FR": "Français", "LANGUAGE_NAME_PT": "Português"})json");
    Boot(Home);
    using Languages::LanguageData;
    const auto locale = [](const char* tag) { return *Localization::Locale::Parse(tag); };
    const std::vector<Localization::Locale> locales{locale("en-US"), locale("en-GB"), locale("fr")};
    // Counts by language, not by full tag: en-US and en-GB both add to en, which makes 2, and fr
    // alone makes 1.
    const auto occurrences = Views::Sections::LanguageSection::GetLanguageOccurrences(locales);
    EXPECT_EQ(occurrences.at("en"), 2);
    EXPECT_EQ(occurrences.at("fr"), 1);
    struct Case {
        const char* Tag;
        bool IsQualified;
        std::optional<std::string> Name;
    };
    // en-GB is English (UK) when qualified and plain English when not. Qualified tags without a
    // text of their own differ: pt-BR falls back to Português, while en-AU gives no name although
    // LANGUAGE_NAME_EN exists. de has no entry in either form, and a missing name is nullopt, not
    // an empty string.
    for (const Case& test : std::vector<Case>{{"en-US", true, "English (US)"},
                                              {"en-GB", true, "English (UK)"},
                                              {"en-GB", false, "English"},
                                              {"fr", false, "Français"},
                                              {"pt-BR", true, "Português"},
                                              {"en-AU", true, std::nullopt},
                                              {"de", false, std::nullopt}}) {
        const Localization::Locale parsed = locale(test.Tag);
        EXPECT_EQ(LanguageData::GetEndonym(&parsed, test.IsQualified), test.Name) << test.Tag;
    }
    EXPECT_EQ(LanguageData::FindEndonymKey("ZH-hant"), "LANGUAGE_NAME_ZH_HANT") << "without regard to case";
    EXPECT_THROW(LanguageData::GetEndonym(nullptr, false), ArgumentNullError);
}

}

namespace Testing {

// Reads the navigation links themselves instead of sending key presses. They are checked both
// ways, Home with Row00 and Row02 with Row04, because the hidden Row03 has to be passed over going
// up as well as down.
TEST_F(SettingsScreenTest, TheArrowKeysWalkDownTheRowsThatAreShown) {
    Boot(Home);
    Open();
    const auto selectable = [](const std::string& path) {
        return SceneObject::Find(path)->GetComponent<Engine::Selectable>();
    };
    const auto home = selectable("Settings/Canvas/Card/Header/Home");
    const auto music = selectable(std::string(Rows) + "Row00/Back/Switch");
    const auto voice = selectable(std::string(Rows) + "Row02/Back/Switch");
    const auto language = selectable(std::string(Rows) + "Row04/Header");
    EXPECT_EQ(home->GetNavigation().SelectOnDown, music);
    EXPECT_EQ(music->GetNavigation().SelectOnUp, home);
    EXPECT_EQ(voice->GetNavigation().SelectOnDown, language) << "past the hidden advertisements row";
    EXPECT_EQ(language->GetNavigation().SelectOnUp, voice);
}

}
