/*
 * Builds a settings card of labels, buttons, toggles, switches, a slider and a dropdown, once for
 * each language, and checks that the texts fit their boxes and that the switches take the style's
 * colours. Sheet is the markup, which names its words by localization key; Languages supplies the
 * words and the dropdown's options. Each round sets the locale, builds the card, applies the
 * style, fills the dropdown, lets time pass, measures, takes a screenshot and destroys the card.
 * The tables and the service have to be in place before the first card is built, since its labels
 * look their words up there.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/flow/localization/LocalizationService.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUIToggle.h"
#include "framework/ui/widgets/KUIWidgets.h"
#include "support/Pictures.h"
#include "support/RenderTest.h"

namespace Kelto::UI {

namespace {

/// One of every widget, styled with the default style, as a settings card would hold them.
constexpr std::string_view Sheet = R"(<Object name="Sheet"><UiCanvas />
  <Object name="Backdrop"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0" /><Image color="#EDBE86" /></Object>
  <Object name="Card"><RectTransform sizeDelta="940 720" /><Image sprite="UI/Sprites/Card" type="SLICED" />
    <VerticalLayoutGroup spacing="14" childForceExpandHeight="false"><padding left="48" right="48" top="32" bottom="32" /></VerticalLayoutGroup>
    <Object name="Title"><RectTransform /><LayoutElement preferredHeight="70" />
      <KUIText localizationKey="SHEET_TITLE" fontStyle="Bold" color="#4A2B18" alignment="MiddleCenter" wrap="false"
               bestFit="true" minSize="24" maxSize="52" /></Object>
    <Object name="Buttons"><RectTransform /><LayoutElement preferredHeight="100" />
      <HorizontalLayoutGroup spacing="32" childAlignment="MiddleCenter" childForceExpandWidth="false"
                             childForceExpandHeight="false" childControlHeight="false" />
      <Object name="Bake"><RectTransform sizeDelta="300 96" /><LayoutElement minWidth="150" preferredWidth="300" />
        <Image sprite="UI/Sprites/Confirm" type="SLICED" />
        <KUIButton targetGraphic="." text="Label" defaultStyleMask="2147483647" /><ButtonStyler />
        <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-48 -16" />
          <KUIText localizationKey="SHEET_BAKE" color="#4A2B18" fontStyle="Bold" alignment="MiddleCenter" wrap="false" bestFit="true"
                   minSize="20" maxSize="44" /></Object></Object>
      <Object name="Wait"><RectTransform sizeDelta="300 96" /><LayoutElement minWidth="150" preferredWidth="300" />
        <Image sprite="UI/Sprites/Cancel" type="SLICED" />
        <KUIButton targetGraphic="." text="Label" defaultStyleMask="2147483647" interactable="false" /><ButtonStyler />
        <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-48 -16" />
          <KUIText localizationKey="SHEET_WAIT" color="#4A2B18" fontStyle="Bold" alignment="MiddleCenter" wrap="false" bestFit="true"
                   minSize="20" maxSize="44" /></Object></Object>
    </Object>
    <Object name="Toppings"><RectTransform /><LayoutElement preferredHeight="84" />
      <HorizontalLayoutGroup spacing="32" childAlignment="MiddleCenter" childForceExpandWidth="false"
                             childForceExpandHeight="false" childControlHeight="false" />
      <Object name="Sprinkles"><RectTransform sizeDelta="300 80" /><LayoutElement minWidth="150" preferredWidth="300" />
        <Image sprite="UI/Sprites/Track" type="SLICED" />
        <KUIToggleButton targetGraphic="." text="Label" isOn="true" />
        <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-40 -12" />
          <KUIText localizationKey="SHEET_SPRINKLES" fontStyle="Bold" alignment="MiddleCenter" wrap="false" bestFit="true"
                   minSize="20" maxSize="38" /></Object></Object>
      <Object name="Cherries"><RectTransform sizeDelta="300 80" /><LayoutElement minWidth="150" preferredWidth="300" />
        <Image sprite="UI/Sprites/Track" type="SLICED" />
        <KUIToggleButton targetGraphic="." text="Label" />
        <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-40 -12" />
          <KUIText localizationKey="SHEET_CHERRIES" fontStyle="Bold" alignment="MiddleCenter" wrap="false" bestFit="true"
                   minSize="20" maxSize="38" /></Object></Object>
    </Object>
    <Object name="Music"><RectTransform /><LayoutElement preferredHeight="76" />
      <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="0.7 1" sizeDelta="0 0" />
        <KUIText localizationKey="SHEET_MUSIC" color="#4A2B18" alignment="MiddleLeft" wrap="false" bestFit="true"
                 minSize="20" maxSize="38" /></Object>
      <Object name="Switch"><RectTransform anchorMin="1 0.5" anchorMax="1 0.5" pivot="1 0.5" sizeDelta="132 68" />
        <KUIImage sprite="UI/Sprites/Track" type="SLICED" />
        <KUIToggleSwitch targetGraphic="." background="." foreground="Knob" stateIndicator="Knob" offPositionAnchor="Off"
                         onPositionAnchor="On" isOn="true" transition="NONE" />
        <Object name="Off"><RectTransform anchorMin="0 0.5" anchorMax="0 0.5" anchoredPosition="34 0" /></Object>
        <Object name="On"><RectTransform anchorMin="1 0.5" anchorMax="1 0.5" anchoredPosition="-34 0" /></Object>
        <Object name="Knob"><RectTransform sizeDelta="60 60" /><KUIImage sprite="UI/Sprites/Knob" /></Object></Object>
    </Object>
    <Object name="Sounds"><RectTransform /><LayoutElement preferredHeight="76" />
      <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="0.7 1" sizeDelta="0 0" />
        <KUIText localizationKey="SHEET_SOUNDS" color="#4A2B18" alignment="MiddleLeft" wrap="false" bestFit="true"
                 minSize="20" maxSize="38" /></Object>
      <Object name="Switch"><RectTransform anchorMin="1 0.5" anchorMax="1 0.5" pivot="1 0.5" sizeDelta="132 68" />
        <KUIImage sprite="UI/Sprites/Track" type="SLICED" />
        <KUIToggleSwitch targetGraphic="." background="." foreground="Knob" stateIndicator="Knob" offPositionAnchor="Off"
                         onPositionAnchor="On" transition="NONE" />
        <Object name="Off"><RectTransform anchorMin="0 0.5" anchorMax="0 0.5" anchoredPosition="34 0" /></Object>
        <Object name="On"><RectTransform anchorMin="1 0.5" anchorMax="1 0.5" anchoredPosition="-34 0" /></Object>
        <Object name="Knob"><RectTransform sizeDelta="60 60" /><KUIImage sprite="UI/Sprites/Knob" /></Object></Object>
    </Object>
    <Object name="Oven"><RectTransform /><LayoutElement preferredHeight="76" />
      <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="0.4 1" sizeDelta="0 0" />
        <KUIText localizationKey="SHEET_OVEN" color="#4A2B18" alignment="MiddleLeft" wrap="false" bestFit="true"
                 minSize="20" maxSize="38" /></Object>
      <Object name="Slider"><RectTransform anchorMin="0.42 0" anchorMax="1 1" sizeDelta="0 0" />
        <KUISlider fillRect="Track/Fill" handleRect="Slide/Knob" maxValue="4" wholeNumbers="true" value="3"
                   targetGraphic="Slide/Knob" background="Track" fill="Track/Fill" handle="Slide/Knob" />
        <Object name="Track"><RectTransform anchorMin="0 0.5" anchorMax="1 0.5" sizeDelta="-40 32" />
          <KUIImage sprite="UI/Sprites/Track" type="SLICED" color="#F3E6D6" />
          <Object name="Fill"><RectTransform anchorMin="0 0" anchorMax="0.5 1" sizeDelta="0 0" />
            <KUIImage sprite="UI/Sprites/Track" type="SLICED" color="#FF8FA8" /></Object></Object>
        <Object name="Slide"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-40 0" />
          <Object name="Knob"><RectTransform sizeDelta="60 60" /><KUISliderHandle sprite="UI/Sprites/Knob" /></Object></Object>
      </Object>
    </Object>
    <Object name="Flavour"><RectTransform /><LayoutElement preferredHeight="76" />
      <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="0.4 1" sizeDelta="0 0" />
        <KUIText localizationKey="SHEET_FLAVOUR" color="#4A2B18" alignment="MiddleLeft" wrap="false" bestFit="true"
                 minSize="20" maxSize="38" /></Object>
      <Object name="Dropdown"><RectTransform anchorMin="0.42 0.1" anchorMax="1 0.9" sizeDelta="0 0" />
        <KUIImage sprite="UI/Sprites/Track" type="SLICED" />
        <KUIDropdown template="List" captionText="Caption" itemText="List/Item/Label" />
        <Object name="Caption"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-60 -8" anchoredPosition="-10 0" />
          <KUIText color="#4A2B18" alignment="MiddleLeft" wrap="false" bestFit="true" minSize="20" maxSize="34" /></Object>
        <Object name="Arrow"><RectTransform anchorMin="1 0.5" anchorMax="1 0.5" anchoredPosition="-32 0" sizeDelta="36 36" />
          <KUIImage sprite="UI/Sprites/Knob" color="#FFD45E" raycastTarget="false" /></Object>
        <Object name="List" active="false"><RectTransform anchorMin="0 0" anchorMax="1 0" pivot="0.5 1" sizeDelta="0 200" />
          <KUIImage sprite="UI/Sprites/Card" type="SLICED" />
          <VerticalLayoutGroup childForceExpandHeight="false"><padding left="12" right="12" top="12" bottom="12" /></VerticalLayoutGroup>
          <Object name="Item"><RectTransform /><LayoutElement preferredHeight="56" /><Image color="#FFFFFF00" /><Toggle />
            <Object name="Label"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-24 0" />
              <KUIText fontSize="30" color="#4A2B18" alignment="MiddleLeft" wrap="false" /></Object></Object>
        </Object>
      </Object>
    </Object>
  </Object>
</Object>)";

// One language of the card. Strings is the JSON that the test writes out as this language's
// sheet.json, and it needs all nine SHEET_ keys that the markup uses. A new label in the markup
// therefore means a new entry in each language.
struct Language {
    // Serves as the code given to Locale::Parse, as the folder of the table and as part of the
    // screenshot's name. It also has to appear under SupportedLocales in the configuration that
    // the test writes.
    const char* Locale;
    const char* Strings;
    // The dropdown's options, which are handed over as they stand and not looked up by key, so
    // they are already translated here. The list may not be empty, because the test reads its
    // front element as the expected selection.
    std::vector<std::string> Flavours;
};

// The same boxes are tried with short and long words: the title has 15 characters in English, 26
// in French and 5 in Chinese. A language added here is picked up by both loops of the test, but
// the configuration with the supported locales is written separately and has to be extended by
// hand.
const std::vector<Language> Languages{
    {"en",
     R"({"SHEET_TITLE": "Bakery settings", "SHEET_BAKE": "Bake!", "SHEET_WAIT": "Later", "SHEET_SPRINKLES": "Sprinkles",
         "SHEET_CHERRIES": "Cherries", "SHEET_MUSIC": "Music", "SHEET_SOUNDS": "Sounds", "SHEET_OVEN": "Oven heat",
         "SHEET_FLAVOUR": "Flavour"})",
     {"Strawberry", "Vanilla"}},
    {"fr",
     R"({"SHEET_TITLE": "Réglages de la boulangerie", "SHEET_BAKE": "Au four !", "SHEET_WAIT": "Plus tard",
         "SHEET_SPRINKLES": "Vermicelles", "SHEET_CHERRIES": "Cerises", "SHEET_MUSIC": "Musique", "SHEET_SOUNDS": "Bruitages",
         "SHEET_OVEN": "Chaleur du four", "SHEET_FLAVOUR": "Parfum"})",
     {"Fraise", "Vanille"}},
    {"zh",
     R"({"SHEET_TITLE": "面包店设置", "SHEET_BAKE": "烤吧！", "SHEET_WAIT": "等一下", "SHEET_SPRINKLES": "彩色糖针",
         "SHEET_CHERRIES": "樱桃", "SHEET_MUSIC": "音乐", "SHEET_SOUNDS": "音效", "SHEET_OVEN": "烤箱温度",
         "SHEET_FLAVOUR": "口味"})",
     {"草莓", "香草"}},
};

}

// Adds nothing to RenderTest and only gives the test its suite name.
class WidgetSheetTest : public Testing::RenderTest {};

TEST_F(WidgetSheetTest, EveryWidgetInEveryLanguageFitsItsTextAndTakesTheStyle) {
    AddCamera();
    WriteContent("resources/Configs/Localization_GooglePlay.json",
                 R"({"SupportedLocales": ["en", "fr", "zh"], "LocaleFallbacks": {"fr": "en", "zh": "en"}})");
    // Every table is written before the service is made, so the main loop only has to switch
    // locales. The folder is the locale's code: the French words go to
    // resources/Configs/Localization/fr/sheet.json.
    for (const Language& language : Languages)
        WriteContent(fmt::format("resources/Configs/Localization/{}/sheet.json", language.Locale), language.Strings);
    // One service lasts through all the rounds. It is registered under its interface, and the
    // local pointer is kept for the SetLocale calls in the loop.
    const auto service = std::make_shared<Localization::LocalizationService>();
    CoreServices::Set<Localization::ILocalizationService>(service);

    for (const Language& language : Languages) {
        // Comes before Build, so that the new labels start out in this language and not in that of
        // the round before. Each code in Languages has to be one that Parse accepts, since its
        // result is dereferenced straight away.
        service->SetLocale(*Localization::Locale::Parse(language.Locale));
        // The count that TakeLog returns is not compared with anything: whether a fallback was
        // logged is no concern of this test.
        TakeLog("Using fallback");
        // A new card for each language, so that no options, fitted sizes or switch states carry
        // over from the last one.
        const Ref<SceneObject> sheet = Build(Sheet);
        const auto style = Resources::Load<KUIStyleResource>("UI/Styles/DefaultStyle");
        // The card holds no KUIView, so the test hands the style to each stylable component
        // itself. Inactive objects have to be searched too: the dropdown's List is built with
        // active="false", and a search of active objects alone would miss whatever can be styled
        // inside it.
        for (const Ref<IKUIStylable>& stylable :
             sheet->GetComponentsInChildren<IKUIStylable>(eSearch::INCLUDE_INACTIVE))
            stylable->SetStyle(style);
        const Ref<KUIDropdown> dropdown = sheet->FindChild("Card/Flavour/Dropdown")->GetComponent<KUIDropdown>();
        // Starting from an empty list makes the options exactly those of this language, with its
        // first flavour in front.
        dropdown->ClearOptions();
        dropdown->AddOptions(language.Flavours);
        // Everything below reads a settled state. Layout groups size the rows, labels fit their
        // words to the boxes, and the switches colour their backgrounds and place their knobs, so
        // measuring right after Build would be too early.
        StepSeconds(0.5f);

        // Nothing has been chosen yet, so the dropdown has to show its first option: Strawberry,
        // Fraise or 草莓.
        EXPECT_EQ(dropdown->CurrentSelection(), language.Flavours.front());
        // Unlike the styling above, this search does not ask for inactive objects, so it is about
        // the texts on show and not about those in the closed dropdown list.
        for (const Ref<KUIText>& text : sheet->GetComponentsInChildren<KUIText>()) {
            // A label without words has nothing that could be cut.
            if (text->GetText().empty()) continue;
            // The room is the box that the layout gave the label, and the used area is what its
            // laid-out text takes up. The markup sets wrap="false" on each label, so words that
            // are too long run out at the sides instead of going on to a second line. The labels
            // on show also use bestFit, so their size has had its chance to shrink before this
            // comparison.
            const Vector2 room = text->GetRectTransform()->GetSize();
            const Rect used = text->GetLayout().GetBounds();
            // The half unit takes up rounding. A label on a button that gets its preferred width
            // of 300 has 300 - 48 = 252 units of room, so text up to 252.5 wide passes.
            EXPECT_LE(used.width, room.x + 0.5f)
                << language.Locale << ": " << text->GetText() << " is cut at the sides";
            EXPECT_LE(used.height, room.y + 0.5f) << language.Locale << ": " << text->GetText() << " is cut at the top";
        }
        const auto switches = sheet->GetComponentsInChildren<KUIToggleSwitch>();
        // The checks below index into the list, so a wrong count has to end the test here; an
        // EXPECT would let it run on. The first entry is the Music switch, which the markup turns
        // on, and the second is the Sounds switch, which it leaves off.
        ASSERT_EQ(switches.size(), 2u);
        EXPECT_THAT(switches[0]->GetTargetBackgroundColor(), Testing::IsColor(style->ToggleSwitchColors.NormalColor));
        // For a switch, DisabledColor is the background of the off state. Neither switch is made
        // uninteractable in the markup, so the colour says nothing here about whether it can be
        // used.
        EXPECT_THAT(switches[1]->GetTargetBackgroundColor(), Testing::IsColor(style->ToggleSwitchColors.DisabledColor));
        // Gives the signed distance of the knob from the middle of its switch, positive to the
        // right. The switch is 132 units wide and each anchor lies 34 in from its end, so the knob
        // should stand 66 - 34 = 32 units to one side. Only the sign is checked, which holds at
        // any scale of the canvas.
        const auto knobX = [&](int index) {
            return switches[index]->GetObject().FindChild("Knob")->GetPosition().x -
                   switches[index]->GetRectTransform()->GetWorldRect().GetCenter().x;
        };
        EXPECT_GT(knobX(0), 0) << "on: the knob sits to the right";
        EXPECT_LT(knobX(1), 0) << "off: to the left";
        Testing::Screenshot(fmt::format("widgets-{}", language.Locale));
        // Comes after the screenshot and before the next Build, so that two cards are never on
        // screen together and the next picture shows one language only.
        sheet->DestroyNow();
    }
}

}
