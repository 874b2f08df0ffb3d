/*
 * Covers text from layout to pixels. The layout tests need no picture: they build a TextLayout and
 * look at its lines, glyphs, links and bounds. The last two draw the screen and measure the lit
 * pixels or compare two pictures. Expected widths are mostly measured with the same layout code
 * instead of written as numbers, so they don't depend on the shapes in the font.
 */
#include "engine/core/Strings.h"
#include "engine/platform/Window.h"
#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"
#include "support/RenderTest.h"

namespace Testing {
namespace {

using testing::ElementsAre;

class TextTest : public RenderTest {
protected:
    static float WidthOf(std::string_view text) { return TextLayout(text, {}).GetBounds().width; }

    // Puts each glyph's character back on the line it was laid out on. Tags that were understood
    // leave no glyph and so vanish, while spaces, line breaks and zero-width spaces show.
    static std::vector<std::string> LinesOf(const TextLayout& layout) {
        std::vector<std::string> lines(layout.GetLines().size());
        for (const TextLayout::Glyph& glyph : layout.GetGlyphs())
            Strings::AppendUtf8(lines[glyph.LineIndex], glyph.Source.Code);
        return lines;
    }

    /// The box, in pixels, around whatever is not black; and the share of those pixels that is only partly lit.
    static std::pair<Bounds, float> FindInk(const Texture2D& picture) {
        std::optional<Bounds> box;
        float lit = 0, soft = 0;
        for (int i = 0; const Color32& pixel : picture.GetPixels32()) {
            // Pixels come row by row: in a picture 1024 wide, number 1025 is the point (1, 1).
            const Vector3 point(i % picture.GetWidth(), i / picture.GetWidth(), 0);
            ++i;
            if (pixel.r < 20) continue;
            box = box.value_or(Bounds{point});
            box->Encapsulate(point);
            ++lit;
            soft += pixel.r < 235;
        }
        // With nothing lit the box is empty and value() throws, so a blank picture fails the test.
        return {box.value(), soft / lit};
    }
};

TEST_F(TextTest, BoundsFollowEveryChangeAtOnce) {
    const auto text = Build(R"(<Object position="100 50 0"><TextMesh anchor="UpperLeft" fontSize="40" /></Object>)")
                          ->GetComponent<TextMesh>();
    const auto measure = [&](const char* content) {
        text->SetText(content);
        return text->GetBounds().Size;
    };
    EXPECT_EQ(measure(""), Vector3(0));
    EXPECT_NEAR(measure("a a").x - 2 * measure("a").x, measure(" ").x, 0.01f);
    EXPECT_GT(measure(" ").x, 5);
    EXPECT_EQ(measure("a\u200Ba"), measure("aa"));
    EXPECT_EQ(measure("<color=red>cake</color>"), measure("cake"));
    EXPECT_GT(measure("<b>cake</b>").x, measure("cake").x);
    // Two ideographs, each as wide as the font size of 40.
    EXPECT_FLOAT_EQ(measure("蛋糕").x, 80) << "from the fallback font";

    const Vector3 size = measure("Cup\ncake");
    // Two lines of 50, which is 1.25 times the font size.
    EXPECT_FLOAT_EQ(size.y, 100);
    // With the upper left anchor the text starts at the object's x of 100 and hangs down from its
    // y of 50.
    EXPECT_NEAR(text->GetBounds().GetMin().x, 100, 0.01f);
    EXPECT_NEAR(text->GetBounds().GetMax().y, 50, 0.01f);
    text->SetCharacterSize(5);
    EXPECT_NEAR(text->GetBounds().Size.x, size.x / 2, 0.01f);
}

TEST_F(TextTest, WrapsAtSpacesHintsAndIdeographsAndSplitsOnlyWhatCannotFit) {
    const auto wrap = [](std::string_view text, float width) {
        return TextLayout(text, {.Area = {0, 0, width, 100}, .Wraps = true});
    };
    // The space at the break stays at the end of its line.
    EXPECT_THAT(LinesOf(wrap("mix the batter well", WidthOf("batter well"))), ElementsAre("mix the ", "batter well"));
    // The hint is taken although "cupca" would fit, and the empty line holds only its line break.
    EXPECT_THAT(LinesOf(wrap("cup\u200Bcake\n\nx", WidthOf("cupca"))), ElementsAre("cup\u200B", "cake\n", "\n", "x"));
    EXPECT_THAT(LinesOf(wrap("ooooo", WidthOf("oo") + 1)), ElementsAre("oo", "oo", "o"));
    // Even with no width at all each line takes one glyph, so the layout always moves on.
    EXPECT_THAT(LinesOf(wrap("ab", 0)), ElementsAre("a", "b"));

    const TextLayout chinese = wrap("<b>蛋糕</b>好吃。", 64);
    EXPECT_THAT(LinesOf(chinese), ElementsAre("蛋糕", "好吃", "。"));
    // 3 for the opening tag, 2 ideographs and 4 for the closing tag.
    EXPECT_EQ(chinese.GetLines()[1].FirstCharacter, 9) << "in characters, tags included";
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFitsAndTruncationDropsLines) {
    TextSettings settings{.Area = {0, 0, 200, 90}, .Wraps = true, .BestFit = true, .MinSize = 5, .MaxSize = 99};
    const char* text = "Sprinkles make everything better";
    const TextLayout fitted(text, settings);
    EXPECT_LE(fitted.GetBounds().height, 90);

    settings.BestFit = false;
    // One size larger must not fit. If it did, truncation would drop nothing and the two counts
    // would be equal.
    settings.Size = fitted.GetSize() + 1;
    const size_t lineCount = TextLayout(text, settings).GetLines().size();
    settings.Truncates = true;
    EXPECT_LT(TextLayout(text, settings).GetLines().size(), lineCount);
}

TEST_F(TextTest, ReadsMarkupAndLeavesOtherBracketsAlone) {
    const TextLayout layout(R"(1<2 <x></b><link="terms"><color=#00FF0080><size=64>A</size></color></link>B)", {});
    EXPECT_THAT(LinesOf(layout), ElementsAre("1<2 <x></b>AB"));
    // The unknown tag and the stray closing tag stay as text: "1<2 <x></b>" fills glyphs 0 to 10,
    // so A is 11 and B is 12.
    const TextLayout::Glyph& linked = layout.GetGlyphs()[11];
    EXPECT_THAT(linked.Source.Look.Tint, IsColor({0, 1, 0, 0.5f}));
    EXPECT_EQ(linked.Size, 64);
    EXPECT_EQ(layout.GetLinks().at(layout.FindLinkAt(linked.GetCell().GetCenter())), "terms");
    EXPECT_EQ(layout.FindLinkAt(layout.GetGlyphs()[12].GetCell().GetCenter()), -1);
    EXPECT_THAT(LinesOf(TextLayout("<b>", {.IsRich = false})), ElementsAre("<b>"));
}

TEST_F(TextTest, InkStaysInsideTheBoundsAndSharpensWithTheWindow) {
    AddCamera();
    const auto text = Build(R"(<Object position="-100 80 0"><TextMesh text="Happy baking" fontSize="90" /></Object>)")
                          ->GetComponent<TextMesh>();
    const auto [ink, softness] = FindInk(*DrawScreen().Pixels);
    // Moves the bounds from the world, with its origin in the middle of the window, to pixels of a
    // 1024 by 768 picture.
    const Bounds bounds{text->GetBounds().Center + Vector3(512, 384, 0), text->GetBounds().Size};
    EXPECT_TRUE(bounds.Contains(ink.GetMin()) && bounds.Contains(ink.GetMax()));
    EXPECT_GT(ink.Size.x, bounds.Size.x * 0.95f);

    Window::Resize({2048, 1536});
    const auto [largeInk, largeSoftness] = FindInk(*DrawScreen().Pixels);
    EXPECT_NEAR(largeInk.Size.x, ink.Size.x * 2, 4);
    // At twice the size a sharp edge takes about half its former share of the ink. A picture
    // merely stretched would keep the same share.
    EXPECT_LT(largeSoftness, softness * 0.7f);
}

TEST_F(TextTest, TextsSurviveAFullGlyphPage) {
    AddCamera()->SetBackgroundColor({1, 0.95f, 0.88f});
    Build(R"(<Object>
        <Object position="0 200 0"><TextMesh text="Doughvale" fontStyle="Bold" fontSize="120" color="#C44A6C" /></Object>
        <Object><TextMesh color="#4A2B18" fontSize="40" text="Crème brûlée, &lt;b&gt;bold&lt;/b&gt;, &lt;i&gt;slanted&lt;/i&gt;, &lt;u&gt;underlined&lt;/u&gt;&#10;Пирог 蛋糕 &lt;b&gt;蛋糕&lt;/b&gt; 케이크 ケーキ" /></Object>
        <Object position="0 -120 0"><TextMesh text="Two cups of flour" font="Fonts/Reading" color="#257F7D" /></Object>
        <Object position="0 -180 0"><TextMesh text="Small print for grown-ups" fontSize="14" color="#4A2B18" /></Object>
    </Object>)");
    const ScreenPicture before = Screenshot("text");

    const auto firstPage = Font::GetDefault()->GetTexture();
    std::u32string many;
    for (char32_t code = 0x4E00; code < 0x4E00 + 60; ++code)
        many += code;
    // Sixty glyphs of this size don't fit on the current page, so the font has to start another.
    const TextGeometry huge(TextLayout(Strings::EncodeUtf8(many), {.Size = 380}), 1);
    EXPECT_NE(huge.Glyphs, firstPage);
    EXPECT_EQ(huge.Quads.GetVertexCount(), 60 * 4);
    // The earlier texts must still find their glyphs after the change of page.
    EXPECT_EQ(DrawScreen().GetChangeFrom(before, {-500, -380, 1000, 760}), 0);
}

}
}
