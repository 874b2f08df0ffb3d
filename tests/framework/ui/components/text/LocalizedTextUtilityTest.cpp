/*
 * Checks the line breaking, joining and lookup functions behind localized text, without any text
 * on screen. Width replaces a real font, so every expected break can be worked out by counting
 * characters. The locale comes from FakeLocalization, and it decides whether words are joined with
 * a space.
 */
#include "framework/ui/components/text/LocalizedTextUtility.h"

#include "engine/core/Strings.h"
#include "framework/ui/components/text/FakeLocalization.h"
#include "support/EngineTest.h"

namespace Testing {
namespace {

using namespace Kelto;
namespace Utility = Kelto::UI::Components::LocalizedTextUtility;

/// Ten units a character, none for a zero-width space.
float Width(const std::string& text) {
    // Counts decoded characters, not bytes: a Chinese character takes three bytes in UTF-8 but is
    // still 10 wide.
    const std::u32string characters = Strings::DecodeUtf8(text);
    return 10.0f * static_cast<float>(std::ranges::count_if(characters, [](char32_t c) { return c != 0x200B; }));
}

class LocalizedTextUtilityTest : public EngineTest {};

TEST_F(LocalizedTextUtilityTest, BreaksBetweenWordsAndNeverInsideOne) {
    struct Case {
        const char* Text;
        float LineWidth;
        const char* Expected;
    };
    // In the first case "two cups" is 80 wide and "two cups of" 110, over the 100 allowed, so the
    // line breaks before "of". In the third, "wonderfully" is 110 wide in a line of 60 and stays
    // whole on a line of its own. Empty lines are kept, while a double space shrinks to one.
    for (const auto& [text, lineWidth, expected] : {
             Case{"two cups of flour", 100, "two cups\nof flour"},
             Case{"two cups of flour", 1000, "two cups of flour"},
             Case{"a wonderfully big word", 60, "a\nwonderfully\nbig\nword"},
             Case{"mix\n\nthen  bake", 1000, "mix\n\nthen bake"},
             Case{"stir well, then pour", 120, "stir well,\nthen pour"},
             // The mark that overflows stays behind, and the rest of its word keeps its space.
             Case{"eggs (two) and milk", 100, "eggs (\ntwo) and\nmilk"},
             Case{"sugar\xE2\x80\x8B\xE6\x92\x92 on top", 60, "sugar\n\xE6\x92\x92 on\ntop"},
             Case{"", 100, ""},
         }) {
        EXPECT_EQ(Utility::FormatMultiline(text, lineWidth, Width), expected) << text;
    }
}

TEST_F(LocalizedTextUtilityTest, ChineseJoinsItsWordsWithoutSpaces) {
    // "Put the flour | into | the bowl, stir it": it breaks only where the zero-width spaces are.
    const std::string text = "\xE6\x8A\x8A\xE9\x9D\xA2\xE7\xB2\x89\xE2\x80\x8B\xE5\x80\x92\xE8\xBF\x9B"
                             "\xE2\x80\x8B\xE7\xA2\x97\xE9\x87\x8C\xEF\xBC\x8C\xE6\x90\x85\xE4\xB8\x80\xE6\x90\x85";
    // The first two words are 3 + 2 characters, 50 wide, and share a line. The last is six
    // characters with its comma, exactly 60, and a line that is just full is allowed.
    const std::string joined = "\xE6\x8A\x8A\xE9\x9D\xA2\xE7\xB2\x89\xE5\x80\x92\xE8\xBF\x9B\n"
                               "\xE7\xA2\x97\xE9\x87\x8C\xEF\xBC\x8C\xE6\x90\x85\xE4\xB8\x80\xE6\x90\x85";
    for (const char* locale : {"zh", "zh-Hant"}) {
        FakeLocalization::Install(locale);
        EXPECT_EQ(Utility::FormatMultiline(text, 60, Width), joined) << locale;
    }
    FakeLocalization::Install("en");
    EXPECT_NE(Utility::FormatMultiline(text, 60, Width), joined) << "other languages put a space after each word";
}

TEST_F(LocalizedTextUtilityTest, RefusesMissingMeasuresAndNegativeWidths) {
    EXPECT_THROW(Utility::FormatMultiline("a", 10, nullptr), ArgumentNullError);
    EXPECT_THROW(Utility::SplitLines("a", -1, Width), ArgumentOutOfRangeError);
    // Only the outer ends are trimmed: the space before the break stays.
    EXPECT_EQ(Utility::JoinLines({" one ", "two "}), "one \ntwo");
    // Has to come before the Install below, since it checks the lookup with no service registered.
    EXPECT_EQ(Utility::GetLocalizedText("Title", "fallback"), "fallback") << "without a service";
    FakeLocalization::Install()->Texts["Title"] = "Doughvale";
    EXPECT_EQ(Utility::GetLocalizedText("Title", "fallback"), "Doughvale");
}

}
}
