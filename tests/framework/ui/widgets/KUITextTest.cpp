/*
 * Tests what KUIText does to a string before it is shown: looking up a localization key,
 * upper-casing, treating zero-width spaces by locale, and moving line breaks so that no line
 * begins with closing punctuation. The break mover is tried first on its own with given line
 * starts, then through a Chinese label that has been laid out. Tests that depend on a locale call
 * Speak before they build their labels, so that the service is in place when the components come
 * up. A last test checks the width of a curved label.
 */
#include "framework/ui/widgets/KUIText.h"

#include "engine/core/Strings.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/localization/LocalizationService.h"
#include "support/Pictures.h"
#include "support/RenderTest.h"

namespace Kelto::UI {

class KUITextTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        AddCamera();
    }

    /// A localization service that speaks English, French and Chinese, starting in `locale`.
    void Speak(const char* locale) {
        // The files are written before the service is made and given a locale, so they exist
        // whenever it reads them. Chinese gets no table of its own, since the Chinese test sets
        // its text directly and uses no key.
        WriteContent("resources/Configs/Localization_GooglePlay.json",
                     R"({"SupportedLocales": ["en", "fr", "zh"], "LocaleFallbacks": {"fr": "en", "zh": "en"}})");
        WriteContent("resources/Configs/Localization/en/ui.json", R"({"OVEN": "The oven is hot"})");
        WriteContent("resources/Configs/Localization/fr/ui.json", R"({"OVEN": "Le four est chaud"})");
        const auto service = std::make_shared<Localization::LocalizationService>();
        CoreServices::Set<Localization::ILocalizationService>(service);
        service->SetLocale(*Localization::Locale::Parse(locale));
    }

    // Returns the first character of each laid-out line. FirstCharacter is used as an index into
    // whole characters, not bytes, hence the decoding. A line that starts at the very end of the
    // text holds no character and is left out.
    static std::vector<char32_t> LineStarts(const Ref<KUIText>& text) {
        const std::u32string content = Strings::DecodeUtf8(text->GetText());
        std::vector<char32_t> starts;
        for (const TextLayout::Line& line : text->GetLayout().GetLines())
            if (line.FirstCharacter < std::ssize(content)) starts.push_back(content[line.FirstCharacter]);
        return starts;
    }
};

TEST(TextLineBreakFormatterTest, ABreakCarriesTheLastAllowedCharacterDownWithThePunctuation) {
    // LineStarts holds the index at which the layout begins each line, counted in Content before
    // any edit. IsSettled is the expected return value: true when the text was left as it is,
    // false when a break was put in.
    struct Case {
        std::u32string Content;
        std::vector<int> LineStarts;
        std::u32string Expected;
        bool IsSettled;
    };
    // In the first case the line start at 3 is a full stop, so the break goes before index 2 and 三
    // moves down with the mark. In the third the mark stands at index 0 with nothing before it to
    // take along. In the fourth the start at 3 goes back over two marks to 1, and the start at 6
    // goes back to 5, which is index 6 once the first break is in.
    const std::vector<Case> cases{
        {U"一二三。四五", {0, 3}, U"一二\n三。四五", false},
        // The closing bracket may not start the line either, so the break goes one further back.
        {U"一二」。四", {0, 3}, U"一\n二」。四", false},
        {U"。一二", {0}, U"。一二", true},
        // Two breaks in one pass: the second lands one place on for the first, however far back that one looked.
        {U"甲乙」。丙丁。戊", {0, 3, 6}, U"甲\n乙」。丙\n丁。戊", false},
        // Nothing before the mark may start a line, back to a line break: that line stays.
        {U"甲\n」。乙", {0, 2, 3}, U"甲\n」。乙", true},
    };
    for (const Case& test : cases) {
        // GenerateText edits its argument, so each case works on a copy and the source text stays
        // available for the message.
        std::u32string content = test.Content;
        EXPECT_EQ(TextLineBreakFormatter::GenerateText(test.LineStarts, content), test.IsSettled)
            << Strings::EncodeUtf8(test.Content);
        EXPECT_EQ(Strings::EncodeUtf8(content), Strings::EncodeUtf8(test.Expected));
    }
}

TEST_F(KUITextTest, InChineseZeroWidthSpacesVanishAndNoLineStartsWithClosingPunctuation) {
    Speak("zh");
    const Ref<SceneObject> canvas = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Card"><RectTransform sizeDelta="420 300" /><Image color="#FFF3E0" /></Object>
        <Object name="Label"><RectTransform sizeDelta="400 300" />
          <KUIText font="Fonts/Chinese" fontSize="40" color="#4A2B18" /></Object></Object>)");
    const Ref<KUIText> label = canvas->FindChild("Label")->GetComponent<KUIText>();
    const float advance = label->GetAdvance(U'烤');
    // A zero advance would make the label one unit wide and the checks below meaningless, so the
    // test stops here.
    ASSERT_GT(advance, 0);
    // Exactly five ideographs a line, so the engine's own breaks put the full stops at the starts of lines.
    label->GetRectTransform()->SetSizeDelta({advance * 5 + 1, 300});
    // Once the zero-width space is gone, 小熊烤面包 fills the first line exactly, and the full stop
    // after it would begin the second.
    label->SetValue("小熊\xE2\x80\x8B烤面包。蛋糕和饼干，都很好吃。");
    // Moving a break needs the line starts of a finished layout and then changes the text, so a
    // second step lets the new text be laid out before its lines are read.
    Step();
    Step();
    EXPECT_EQ(label->GetText().find(std::string(KUIText::ZeroWidthSpace)), std::string::npos);
    const auto& avoid = TextLineBreakFormatter::GetAvoidAtStartOfLine();
    for (const char32_t start : LineStarts(label))
        EXPECT_EQ(std::find(avoid.begin(), avoid.end(), start), avoid.end())
            << Strings::EncodeUtf8(std::u32string(1, start));
    EXPECT_NE(label->GetText().find('\n'), std::string::npos) << "a break was moved";
    Testing::Screenshot("text-line-breaks-zh");
}

TEST_F(KUITextTest, KeysShowTheirTextUpperCasedWhereAskedAndSpacesReplaceTheBreakHints) {
    Speak("fr");
    const Ref<SceneObject> canvas = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Title"><RectTransform sizeDelta="600 80" /><KUIText localizationKey="OVEN" isUppercase="true"
          text="Hot!" /></Object>
        <Object name="Unknown"><RectTransform sizeDelta="600 80" /><KUIText localizationKey="NO_SUCH_KEY" text="Kept" />
        </Object></Object>)");
    const Ref<KUIText> title = canvas->FindChild("Title")->GetComponent<KUIText>();
    Step();
    EXPECT_EQ(title->GetText(), "LE FOUR EST CHAUD");
    EXPECT_EQ(canvas->FindChild("Unknown")->GetComponent<KUIText>()->GetText(), "Kept");

    title->SetLocalizationKey("");
    // The m after the escape is no hex digit, so the escape ends there. A letter from a to f in
    // its place would be read as part of it.
    title->SetValue("deux\xE2\x80\x8Bmots");
    // In French the zero-width space turns into a plain space, where Chinese drops it.
    // Upper-casing applies to text set directly just as it does to looked-up text.
    EXPECT_EQ(title->GetText(), "DEUX MOTS");

    CoreServices::Get<Localization::ILocalizationService>()->SetLocale(*Localization::Locale::Parse("en"));
    Step();
    EXPECT_EQ(title->GetText(), "DEUX MOTS") << "a label without a key no longer follows the locale";
}

}

namespace Kelto::UI {

TEST_F(KUITextTest, ACurvedLabelIsAsWideAsItsShareOfTheCircleAndBendsRoundIt) {
    const Ref<SceneObject> canvas = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Badge"><RectTransform sizeDelta="100 60" />
          <KUICurvedText text="Doughvale" fontSize="40" color="#4A2B18" alignment="MiddleCenter" wrap="false"
                         wrapAngle="180" /></Object></Object>)");
    const Ref<KUICurvedText> badge = canvas->FindChild("Badge")->GetComponent<KUICurvedText>();
    Step();
    Step();
    // A wrapAngle of 180 is half a circle, and 157.08 is half the circumference of one 100 units
    // across: 3.1416 × 100 / 2. The height in the markup plays no part in it.
    EXPECT_NEAR(badge->GetRectTransform()->GetSize().x, 157.08f, 0.01f);
    Testing::Screenshot("text-curved");
}

}
