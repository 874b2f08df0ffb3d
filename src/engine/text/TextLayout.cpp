/*
 * Turns text into glyphs with positions, in three stages. Shape fills the glyph list once, with
 * measures for a text of size 1. BreakLines and Measure change nothing in it, so best fit can try
 * many sizes without shaping again. Place then scales the glyphs to the chosen size, sets them on
 * their lines and cuts off what truncation dropped, so it may run only once and after all the
 * measuring.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"

#include <algorithm>

namespace Engine {

namespace {

/// Lets a text fit an area that was sized from its own measure.
constexpr float FIT_TOLERANCE = 0.01f;
constexpr char32_t ZERO_WIDTH_SPACE = 0x200B;

bool IsBreakingSpace(char32_t code) { return code == ' ' || code == '\t' || code == ZERO_WIDTH_SPACE; }
bool TakesNoRoom(char32_t code) { return (code < ' ' && code != '\t') || code == ZERO_WIDTH_SPACE; }
bool IsIdeographic(char32_t code) { return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF); }

bool CanBreakBetween(char32_t before, char32_t after) {
    // A break comes after the last of several spaces, never before one, so a wrapped line does not
    // start with a space.
    if (IsBreakingSpace(after)) return false;
    return IsBreakingSpace(before) || before == '-' || IsIdeographic(before) || IsIdeographic(after);
}

}

Rect TextLayout::Glyph::GetCell() const {
    // At size 20 the cell reaches from 5 below the baseline to 20 above it.
    return {Position.x, Position.y - (LINE_HEIGHT - ASCENT) * Size, Advance, LINE_HEIGHT * Size};
}

TextLayout::TextLayout(std::string_view text, const TextSettings& settings) {
    const RichText richText(text, settings);
    m_Links = richText.Links;
    if (!richText.Characters.empty()) Shape(richText, settings.Typeface ? *settings.Typeface : *Font::GetDefault());
    m_Size = settings.BestFit ? FindBestSize(settings) : settings.Size;

    std::vector<Span> spans = BreakLines(settings, m_Size);
    // The first line stays even when it is too high by itself.
    while (settings.Truncates && spans.size() > 1 &&
           Measure(spans, settings.LineSpacing).y > settings.Area.height + FIT_TOLERANCE)
        spans.pop_back();
    Place(spans, settings, richText.SourceLength);
}

int TextLayout::FindLinkAt(Vector2 point) const {
    const auto found = std::ranges::find_if(
        m_Glyphs, [&](const Glyph& glyph) { return glyph.Source.Look.Link >= 0 && glyph.GetCell().Contains(point); });
    return found == m_Glyphs.end() ? -1 : found->Source.Look.Link;
}

void TextLayout::Shape(const RichText& text, const Font& font) {
    const std::vector<RichText::Character>& characters = text.Characters;
    std::u32string codes;
    std::vector<Font::Choice> choices;
    for (const RichText::Character& character : characters) {
        const bool isBlank = IsBreakingSpace(character.Code) || TakesNoRoom(character.Code);
        // Controls and spaces ask for a space, so a line break or tab does not send the search to
        // a fallback font.
        const char32_t shown = isBlank ? U' ' : character.Code;
        // The shaper hides a zero-width space in any font, and kerns across it.
        codes += character.Code == ZERO_WIDTH_SPACE ? ZERO_WIDTH_SPACE : shown;
        choices.push_back(font.Choose(shown, character.Look.IsBold));
    }

    // Neighbours with the same face and thickening are shaped together; a change of colour or size
    // alone does not part them.
    for (size_t first = 0, end = 0; first < codes.size(); first = end) {
        while (end < codes.size() && choices[end] == choices[first])
            ++end;
        const Font::Choice& choice = choices[first];
        for (const FontFace::ShapedGlyph& shaped : choice.Face->Shape(codes.substr(first, end - first))) {
            // The shaper counts from the start of its run, so the run's start is added.
            const RichText::Character& character = characters[first + shaped.Character];
            const float scale = character.Look.Scale;
            m_Glyphs.push_back({choice.Face, shaped.Id, choice.IsThickened, character, shaped.Offset * scale,
                                TakesNoRoom(character.Code) ? 0 : shaped.Advance * scale, scale});
        }
    }
}

std::vector<TextLayout::Span> TextLayout::BreakLines(const TextSettings& settings, float size) const {
    std::vector<Span> spans;
    const auto codeAt = [&](size_t index) { return m_Glyphs[index].Source.Code; };
    const auto addLine = [&](size_t first, size_t end, bool isWrapped, bool splitsWord) {
        // A line without glyphs, as after a final line break, takes its height from the text size.
        Span span{first, end, 0, first == end ? size : 0, splitsWord};
        // The spaces at which a line was wrapped hang outside it.
        size_t measuredEnd = end;
        while (isWrapped && measuredEnd > first && IsBreakingSpace(codeAt(measuredEnd - 1)))
            --measuredEnd;
        for (size_t index = first; index < end; ++index) {
            if (index < measuredEnd) span.Width += m_Glyphs[index].Advance * size;
            span.Size = std::max(span.Size, m_Glyphs[index].Size * size);
        }
        spans.push_back(span);
    };

    size_t first = 0;
    size_t lastBreak = 0;
    float width = 0;
    for (size_t index = 0; index < m_Glyphs.size();) {
        const char32_t code = codeAt(index);
        const float advance = m_Glyphs[index].Advance * size;
        if (index > first && CanBreakBetween(codeAt(index - 1), code)) lastBreak = index;
        // A line takes at least one glyph, so even one wider than the area moves the loop on.
        // Spaces never overflow; they run past the edge, and the next word wraps.
        const bool overflows = settings.Wraps && index > first && advance > 0 && !IsBreakingSpace(code) &&
                               width + advance > settings.Area.width + FIT_TOLERANCE;
        if (code != '\n' && !overflows) {
            width += advance;
            ++index;
            continue;
        }
        // Without a break since the line's start, the word alone is too wide and is cut before
        // this glyph. Otherwise the line ends at the last break, and the glyphs after it are
        // measured again on the next line. A line break character belongs to the line that it
        // ends.
        const bool splitsWord = overflows && lastBreak == first;
        const size_t end = !overflows ? index + 1 : splitsWord ? index : lastBreak;
        addLine(first, end, overflows, splitsWord);
        index = first = lastBreak = end;
        width = 0;
    }
    if (!m_Glyphs.empty()) addLine(first, m_Glyphs.size(), false, false);
    return spans;
}

// Searches by halving, which relies on smaller sizes fitting whenever a larger one does. MinSize
// is the answer when nothing fits, and is never tried itself.
float TextLayout::FindBestSize(const TextSettings& settings) const {
    const auto fits = [&](int size) {
        const std::vector<Span> spans = BreakLines(settings, static_cast<float>(size));
        const Vector2 excess = Measure(spans, settings.LineSpacing) - settings.Area.GetSize();
        return std::max(excess.x, excess.y) <= FIT_TOLERANCE && std::ranges::none_of(spans, &Span::SplitsWord);
    };
    int low = settings.MinSize;
    for (int high = settings.MaxSize; low < high;) {
        // Rounding up matters: between 10 and 11 it tries 11, whereas trying 10 again would never
        // end the loop.
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return static_cast<float>(low);
}

Vector2 TextLayout::Measure(const std::vector<Span>& spans, float lineSpacing) {
    Vector2 size(0);
    for (const Span& span : spans) {
        size.x = std::max(size.x, span.Width);
        // Spacing stretches all lines but the last: two lines of size 20 with spacing 1.5 take
        // 37.5 + 25 = 62.5.
        size.y += span.Size * LINE_HEIGHT * (&span == &spans.back() ? 1 : lineSpacing);
    }
    return size;
}

void TextLayout::Place(const std::vector<Span>& spans, const TextSettings& settings, int sourceLength) {
    const auto [row, column] = std::div(static_cast<int>(settings.Anchor), 3);
    const Vector2 size = Measure(spans, settings.LineSpacing);
    // Anchor 5 gives row 1 and column 2: all the free width goes to the left, and half the free
    // height below. The row is subtracted because y points up.
    const Vector2 corner = settings.Area.GetMin() + (settings.Area.GetSize() - size) * Vector2(column, 2 - row) / 2.0f;
    m_Bounds = {corner.x, corner.y, size.x, size.y};
    const float alignment = (settings.Alignment ? static_cast<int>(*settings.Alignment) : column) / 2.0f;

    float top = corner.y + size.y;
    for (const Span& span : spans) {
        const float height = span.Size * LINE_HEIGHT;
        Vector2 pen(corner.x + (size.x - span.Width) * alignment, top - span.Size * ASCENT);
        // The first line starts at 0 even when tags come before its first glyph; an empty last
        // line starts at the end of the source.
        const int firstCharacter = span.First == 0                ? 0
                                   : span.First < m_Glyphs.size() ? m_Glyphs[span.First].Source.Index
                                                                  : sourceLength;
        m_Lines.push_back({firstCharacter, {pen.x, top - height, span.Width, height}, pen.y});
        for (size_t index = span.First; index < span.End; ++index) {
            Glyph& glyph = m_Glyphs[index];
            // Until now Position held the shaper's offset for size 1.
            glyph.Position = pen + glyph.Position * m_Size;
            glyph.Advance *= m_Size;
            glyph.Size *= m_Size;
            glyph.LineIndex = static_cast<int>(m_Lines.size()) - 1;
            pen.x += glyph.Advance;
        }
        top -= height * settings.LineSpacing;
    }
    // Glyphs of truncated lines were neither scaled nor placed, so they must go.
    m_Glyphs.resize(spans.empty() ? 0 : spans.back().End);
}

}
