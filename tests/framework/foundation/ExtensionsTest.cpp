/*
 * Checks two sets of pure helpers with tables of inputs and expected results: one turns
 * identifiers into words and text into enum values, the other turns parsed XML into
 * SecurityElement trees. No engine is started, so plain TEST is enough. A failed parse is seen
 * both in the returned bool and in the value left in the output.
 */
#include "framework/foundation/extensions/StringExtensions.h"
#include "framework/foundation/extensions/XmlNodeExtensions.h"

#include <gtest/gtest.h>

namespace Kelto::ExtensionsTests {

// The values are single bits, so that "Sweet, Sour" can combine to 1 | 2 = 3. The one-byte type
// sets the limit that the number 300 exceeds.
enum class eTaste : std::uint8_t { None = 0, Sweet = 1, Sour = 2 };
ENUM_NAMES(eTaste, None, Sweet, Sour)

TEST(StringExtensions, SplitsIdentifiersIntoWords) {
    // In a run of capitals the last one starts the next word if a small letter follows, so
    // HTTPServer splits before "Server" while ABC stays whole. Neighbouring separators count as
    // one, but a leading one still leaves a space.
    const std::pair<const char*, const char*> cases[] = {{"ToTitleCaseInvariant", "To Title Case Invariant"},
                                                         {"HTTPServer", "Http Server"},
                                                         {"level2Boss", "Level 2 Boss"},
                                                         {"my_var--name", "My Var Name"},
                                                         {"ABC", "Abc"},
                                                         {"_x", " X"},
                                                         {"", ""},
                                                         {"crèmeÉclair", "Crème Éclair"}};
    for (const auto& [text, words] : cases)
        EXPECT_EQ(StringExtensions::ToTitleCaseInvariant(text), words);
    EXPECT_EQ(StringExtensions::ToTitleCaseInvariant("fooBar", '_'), "Foo_Bar");
}

TEST(StringExtensions, ParsesNamesFlagsAndNumbers) {
    // An expected 0 also means that parsing must fail, so a case that successfully yields None
    // does not fit this table. One bad part, such as the nothing after "Sweet,", spoils the whole
    // text, while the number 7 passes without having a name.
    const std::tuple<const char*, bool, int> cases[] = {
        {"Sour", false, 2},   {"sour", true, 2}, {"sour", false, 0}, {"Sweet, Sour", false, 3},
        {"Sweet,", false, 0}, {"7", false, 7},   {"300", false, 0},  {"", true, 0}};
    for (const auto& [text, ignoreCase, expected] : cases) {
        // Starts from a value other than None, to prove that a failure resets the output to 0.
        eTaste taste = eTaste::Sweet;
        EXPECT_EQ(StringExtensions::TryParse(text, ignoreCase, taste), expected != 0) << text;
        EXPECT_EQ(static_cast<int>(taste), expected) << text;
    }
}

TEST(XmlNodeExtensions, ElementsKeepTheirOrderAndTheLastText) {
    const SecurityElement sticker = XmlNodeExtensions::ToSecurityElement(XmlNode::Parse(
        R"(<sticker kind="star" id="7">first<at x="1.5" y="-2"/><!-- a note --><layer>top</layer> last <tail/>
           </sticker>)"));
    EXPECT_EQ(sticker.GetTag(), "sticker");
    EXPECT_EQ(sticker.GetAttributes(),
              (std::vector<std::pair<std::string, std::string>>{{"kind", "star"}, {"id", "7"}}));
    // Later text replaces "first", and its spaces are kept. The line break and blanks after the
    // tail element do not count as text, or they would have replaced " last ".
    EXPECT_EQ(sticker.GetText(), " last ");
    // The comment is not a child; only the three elements are.
    ASSERT_EQ(sticker.GetChildren().size(), 3u);
    EXPECT_EQ(*sticker.GetChildren()[0].FindAttribute("y"), "-2");
    EXPECT_EQ(sticker.GetChildren()[1].GetText(), "top");
    EXPECT_EQ(sticker.GetChildren()[2].FindAttribute("x"), nullptr);

    // Markup in a value and a repeated name are refused, however deep.
    for (const char* xml : {R"(<a b="&lt;c"/>)", R"(<a b='"'/>)", R"(<a b="1" b="2"/>)", R"(<a><b c="&gt;"/></a>)"})
        EXPECT_THROW(XmlNodeExtensions::ToSecurityElement(XmlNode::Parse(xml)), ArgumentError) << xml;
}

}
